#include "reports/tituloperiodo.h"

#include "common/datas.h"
#include "platform/dates.h"

namespace relatorios {

const TextosTituloPeriodo& TextosRelatorioContas() {
  static const TextosTituloPeriodo t{QStringLiteral("Relatório de Contas de %1 a %2"),
                                     QStringLiteral("Relatório de Contas do Mês de %1 de %2"),
                                     QStringLiteral("Relatório de Contas do Ano %1")};
  return t;
}

// The bounds are compared as text with what the date routines write, so only a date in
// the full "dd-mm-yyyy" form names a month or a year; anything else keeps the free title.
TituloPeriodoTextos TituloPeriodo(const QString& d1, const QString& d2, const TextosTituloPeriodo& textos) {
  TituloPeriodoTextos r{textos.livre.arg(d1, d2), QStringLiteral("0"), textos.unidades[0]};
  int a1 = 0, m1 = 0, dia1 = 0, a2 = 0, m2 = 0, dia2 = 0;
  if (!plat::parseDateText(d1, a1, m1, dia1) || !plat::parseDateText(d2, a2, m2, dia2) || a1 != a2) return r;
  const QString ano = QString::number(a2);
  if (m1 == m2 && d1 == comum::InicioMes(d1) && d2 == comum::FimMes(d2)) {
    r = {textos.mes.arg(comum::NomeMes(qint16(m1)), ano), QStringLiteral("1"), textos.unidades[1]};
  } else if (d1 == comum::InicioAno(d1) && d2 == comum::FimAno(d2)) {
    r = {textos.ano.arg(ano), QStringLiteral("1"), textos.unidades[2]};
  }
  return r;
}

}  // namespace relatorios
