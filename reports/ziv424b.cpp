#include "reports/ziv424b.h"

// TODO(h-anos)
Ziv424b::Ziv424b(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Ziv424b")); }
