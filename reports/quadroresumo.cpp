#include "reports/quadroresumo.h"

#include "platform/format.h"
#include "reports/saldoanterior.h"

namespace relatorios {

namespace {

const QString& padraoValor() {
  static const QString p = QStringLiteral("###,##0.00");
  return p;
}

QString valor(double v) { return plat::Format(v, padraoValor()); }

QString percentagem(double parte, double divisor) {
  if (divisor == 0) return {};
  return plat::Format(parte * 100 / divisor, QStringLiteral("0")) + QStringLiteral(" %");
}

}  // namespace

QuadroResumo MontarQuadro(const std::vector<Grupo>& grupos, double totalReceitas, double totalDespesas,
                          const std::function<QString(qint64)>& rotulo, const OpcoesQuadro& opcoes) {
  QuadroResumo q;
  q.saldoAnterior = Centimos(opcoes.saldoAnterior);
  // The result's divisor: the two totals equal is the zero divisor, whatever a
  // subtraction of floats would leave.
  const double totalResultado = totalReceitas == totalDespesas ? 0.0 : totalReceitas - totalDespesas;
  double somaReceitas = 0, somaDespesas = 0, acumulado = 0;
  for (size_t i = 0; i < grupos.size(); ++i) {
    const Grupo& g = grupos[i];
    if (opcoes.omitirVazios && g.receita == 0 && g.despesa == 0) continue;
    somaReceitas += g.receita;
    somaDespesas += g.despesa;
    const double resultado = g.receita - g.despesa;
    acumulado += resultado;
    LinhaQuadro l;
    l.grupo = qint64(i);
    l.celulas.reserve(opcoes.comSaldo ? 11 : 10);
    l.celulas << (rotulo ? rotulo(qint64(i)) : QString()) << valor(g.receita) << percentagem(g.receita, totalReceitas)
              << valor(somaReceitas) << valor(g.despesa) << percentagem(g.despesa, totalDespesas)
              << valor(somaDespesas) << valor(resultado) << percentagem(resultado, totalResultado)
              << valor(acumulado);
    if (opcoes.comSaldo) l.celulas << valor(q.saldoAnterior + acumulado);
    l.receita = g.receita;
    l.despesa = g.despesa;
    l.acumulado = acumulado;
    l.saldo = opcoes.comSaldo ? q.saldoAnterior + acumulado : 0;
    q.linhas.push_back(std::move(l));
  }
  q.saldoSeguinte = q.saldoAnterior + acumulado;
  q.textoSaldoAnterior = valor(q.saldoAnterior);
  q.textoSaldoSeguinte = valor(q.saldoSeguinte);
  return q;
}

QuadroResumo MontarQuadro(const PedidoVarrimento& pedido, const ResultadoVarrimento& resultado,
                          const OpcoesQuadro& opcoes) {
  return MontarQuadro(
      resultado.grupos, resultado.totalReceitas, resultado.totalDespesas,
      [&](qint64 i) { return RotuloGrupo(pedido.agrupamento, pedido.regra, i); }, opcoes);
}

}  // namespace relatorios
