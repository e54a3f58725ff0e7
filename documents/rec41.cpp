#include "documents/rec41.h"

Rec41::Rec41(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Rec41")); }
