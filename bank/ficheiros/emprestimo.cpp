#include "bank/ficheiros/emprestimo.h"

#include <cmath>

#include "platform/format.h"

namespace banco {

namespace {

// Half a cent upwards, as the table rounds its parts.
double centimos(double x) { return std::floor((x + 0.005) * 100) / 100; }

// A step whose result is not a number is skipped: the value keeps what it held.
void guardar(double& alvo, double v) {
  if (std::isfinite(v)) alvo = v;
}

}  // namespace

TabelaEmprestimo CalcularEmprestimo(double P, double r, double n) {
  TabelaEmprestimo t;
  if (!std::isfinite(n) || n > kMesesEmprestimoMax || !std::isfinite(P) || !std::isfinite(r)) return t;
  if (r > 1) r /= 100;
  const double i = r / 12;
  const double A = i != 0 ? P * i / (1 - std::pow(1 + i, -n)) : P / n;
  // A zero divisor (0 months, or a rate too small to tell 1 + i from 1) gives no payment.
  if (!std::isfinite(A)) return t;
  t.calculado = true;
  t.pagamento = std::fabs(A);
  double TP = 0, TC = 0, juros = 0, C = 0, I = 0;
  for (int k = 1; k <= n; ++k) {
    guardar(C, centimos(i != 0 ? A / std::pow(1 + i, n - k + 1) : P / n));
    guardar(I, centimos(t.pagamento - C));
    TP += t.pagamento;
    TC += C;
    // The running interest is read back from its two-decimal text, so it stays in cents.
    guardar(juros, plat::roundHalfAway(juros + I, 2));
    t.meses.push_back({k, t.pagamento, TP, C, TC, P - TC, I, juros});
  }
  return t;
}

QStringList TextosMesEmprestimo(const MesEmprestimo& m) {
  QStringList c{QString::number(m.mes)};
  for (double v : {m.pagamento, m.totalPago, m.abater, m.totalAbatido, m.porAbater, m.juros, m.totalJuros})
    c << plat::Format(v, kFormatoEmprestimo);
  return c;
}

QString TextoPagamentoEmprestimo(const TabelaEmprestimo& t) { return plat::Format(t.pagamento, kFormatoEmprestimo); }

QString TextoJurosEmprestimo(const TabelaEmprestimo& t) {
  return t.meses.empty() ? QStringLiteral("0") : plat::Format(t.meses.back().totalJuros, kFormatoEmprestimo);
}

}  // namespace banco
