#include "bank/bnk61.h"

BNK61::BNK61(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BNK61")); }
