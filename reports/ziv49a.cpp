#include "reports/ziv49a.h"

// TODO(h-ziv49a)
Ziv49a::Ziv49a(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Ziv49a")); }
