#include "documents/rec11b.h"

Rec11B::Rec11B(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Rec11B")); }
