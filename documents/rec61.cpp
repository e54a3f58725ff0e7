#include "documents/rec61.h"

Rec61::Rec61(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Rec61")); }
