#include "reports/ziv43b.h"

Ziv43B::Ziv43B(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Ziv43B")); }
