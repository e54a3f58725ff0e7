#include "documents/rec51.h"

Rec51::Rec51(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Rec51")); }
