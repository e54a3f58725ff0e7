#include "bank/bnkjuros.h"

BNKJuros::BNKJuros(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BNKJuros")); }
