#include "documents/rec42.h"

Rec42::Rec42(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Rec42")); }
