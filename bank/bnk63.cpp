#include "bank/bnk63.h"

Bnk63::Bnk63(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Bnk63")); }
