#include "bank/bnk23.h"

BNK23::BNK23(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BNK23")); }
