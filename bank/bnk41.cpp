#include "bank/bnk41.h"

BNK41::BNK41(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BNK41")); }
