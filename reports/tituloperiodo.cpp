#include "reports/tituloperiodo.h"

namespace relatorios {

// TODO(h-listfiltro)
const TextosTituloPeriodo& TextosRelatorioContas() {
  static const TextosTituloPeriodo t{QStringLiteral("Relatório de Contas de %1 a %2"),
                                     QStringLiteral("Relatório de Contas do Mês de %1 de %2"),
                                     QStringLiteral("Relatório de Contas do Ano %1")};
  return t;
}

TituloPeriodoTextos TituloPeriodo(const QString& d1, const QString& d2, const TextosTituloPeriodo& textos) {
  return {textos.livre.arg(d1, d2), QStringLiteral("0"), textos.unidades[0]};
}

}  // namespace relatorios
