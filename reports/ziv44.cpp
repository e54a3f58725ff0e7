#include "reports/ziv44.h"

// TODO(h-ziv44)
Ziv44::Ziv44(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Ziv44")); }
