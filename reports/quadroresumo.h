#pragma once
// The table of a period summary, as the grids show it: per group the revenue, the
// expenses and the result, each with its share of the period's total and its running sum,
// the accumulated result and, where the summary carries it, the balance that follows from
// the balance brought forward.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "reports/varrimentodiario.h"

namespace relatorios {

struct OpcoesQuadro {
  // A group whose revenue and expenses are both exactly 0 gets no row (the daily
  // summary); otherwise every group has its row.
  bool omitirVazios = false;
  // Column 10, the balance: the balance brought forward (to cents, as its label shows it)
  // plus the accumulated result. Without it a row has the ten columns 0 to 9.
  bool comSaldo = true;
  double saldoAnterior = 0;
};

struct LinhaQuadro {
  qint64 grupo = 0;    // the group the row shows
  QStringList celulas;  // columns 0 to 9 (10 with the balance); an empty % has ""
  // The amounts behind columns 1, 4, 9 and 10 (saldo 0 without the balance column), for
  // what is counted and drawn from the table.
  double receita = 0, despesa = 0, acumulado = 0, saldo = 0;
};

struct QuadroResumo {
  std::vector<LinhaQuadro> linhas;
  double saldoAnterior = 0, saldoSeguinte = 0;  // saldoSeguinte = saldoAnterior + accumulated result
  QString textoSaldoAnterior, textoSaldoSeguinte;  // "###,##0.00"
};

// Amounts as "###,##0.00" and shares as "0" followed by " %" (a share whose divisor is 0
// is left empty: revenue total for column 2, expense total for column 5, equal totals
// for column 8). rotulo gives column 0 of a group.
QuadroResumo MontarQuadro(const std::vector<Grupo>& grupos, double totalReceitas, double totalDespesas,
                          const std::function<QString(qint64 grupo)>& rotulo, const OpcoesQuadro& opcoes);
// The table of a pass, column 0 from RotuloGrupo.
QuadroResumo MontarQuadro(const PedidoVarrimento& pedido, const ResultadoVarrimento& resultado,
                          const OpcoesQuadro& opcoes);

}  // namespace relatorios
