#include "documents/rec11.h"

Rec11::Rec11(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Rec11")); }
