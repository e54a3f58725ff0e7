/*
 * Turns per-group revenue and expenses into rows of formatted text with the amounts kept beside
 * them. One pass over the groups carries three running sums, so each row depends on the rows
 * before it and the group order matters. The second overload only supplies the labels and totals
 * of a scan and hands over to the first.
 */
#include "reports/quadroresumo.h"

#include "platform/format.h"
#include "reports/saldoanterior.h"

namespace relatorios {

namespace {

// The two patterns of the table, taken once a table: a row alternates them, and the
// formatters' cache keeps only the last one at hand.
struct Formatos {
  const plat::NumberFormat& valor = plat::numberFormat(QStringLiteral("###,##0.00"));
  const plat::NumberFormat& inteiro = plat::numberFormat(QStringLiteral("0"));
};

QString valor(const Formatos& f, double v) { return f.valor.text(v); }

QString percentagem(const Formatos& f, double parte, double divisor) {
  if (divisor == 0) return {};
  QString t;
  t.reserve(8);
  // The sign follows both operands: a result of -20 over a total of -80 gives 25, a loss's share
  // of a loss.
  f.inteiro.append(parte * 100 / divisor, t);
  return t += QStringLiteral(" %");
}

}  // namespace

QuadroResumo MontarQuadro(const std::vector<Grupo>& grupos, double totalReceitas, double totalDespesas,
                          const std::function<QString(qint64)>& rotulo, const OpcoesQuadro& opcoes) {
  const Formatos f;
  QuadroResumo q;
  q.saldoAnterior = Centimos(opcoes.saldoAnterior);
  // The result's divisor: the two totals equal is the zero divisor, whatever a
  // subtraction of floats would leave.
  const double totalResultado = totalReceitas == totalDespesas ? 0.0 : totalReceitas - totalDespesas;
  double somaReceitas = 0, somaDespesas = 0, acumulado = 0;
  for (size_t i = 0; i < grupos.size(); ++i) {
    const Grupo& g = grupos[i];
    // Both amounts are tested, not their difference: revenue 50 against expenses 50 keeps its row.
    if (opcoes.omitirVazios && g.receita == 0 && g.despesa == 0) continue;
    somaReceitas += g.receita;
    somaDespesas += g.despesa;
    const double resultado = g.receita - g.despesa;
    acumulado += resultado;
    LinhaQuadro l;
    // The index in grupos, which runs ahead of the row's own position once a group has been
    // skipped.
    l.grupo = qint64(i);
    l.celulas.reserve(opcoes.comSaldo ? 11 : 10);
    // The order of insertion is the column number, and the sums already include this row.
    l.celulas << (rotulo ? rotulo(qint64(i)) : QString()) << valor(f, g.receita)
              << percentagem(f, g.receita, totalReceitas) << valor(f, somaReceitas) << valor(f, g.despesa)
              << percentagem(f, g.despesa, totalDespesas) << valor(f, somaDespesas) << valor(f, resultado)
              << percentagem(f, resultado, totalResultado) << valor(f, acumulado);
    // With 100 brought forward, results of 30 and -50 show 130, then 80.
    if (opcoes.comSaldo) l.celulas << valor(f, q.saldoAnterior + acumulado);
    l.receita = g.receita;
    l.despesa = g.despesa;
    l.acumulado = acumulado;
    l.saldo = opcoes.comSaldo ? q.saldoAnterior + acumulado : 0;
    q.linhas.push_back(std::move(l));
  }
  // Computed even without the balance column; with no rows it equals the balance brought forward.
  q.saldoSeguinte = q.saldoAnterior + acumulado;
  q.textoSaldoAnterior = valor(f, q.saldoAnterior);
  q.textoSaldoSeguinte = valor(f, q.saldoSeguinte);
  return q;
}

QuadroResumo MontarQuadro(const PedidoVarrimento& pedido, const ResultadoVarrimento& resultado,
                          const OpcoesQuadro& opcoes) {
  return MontarQuadro(
      resultado.grupos, resultado.totalReceitas, resultado.totalDespesas,
      [&](qint64 i) { return RotuloGrupo(pedido.agrupamento, pedido.regra, i); }, opcoes);
}

}  // namespace relatorios
