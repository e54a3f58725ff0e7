#include "bank/bnk.h"

BNK::BNK(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BNK")); }
