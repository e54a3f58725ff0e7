#include "reports/ziv49z.h"

JanelaVariacao::JanelaVariacao(balanco::TipoVariacao tipo, QWidget* parent) : QWidget(parent), tipo_(tipo) {
  setObjectName(tipo == balanco::TipoVariacao::Meses ? QStringLiteral("Ziv49Z") : QStringLiteral("Ziv49ZB"));
}
