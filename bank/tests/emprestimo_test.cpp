// The loan table as a plain computation: the worked example to the cent, and the terms
// that compute nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bank/ficheiros/emprestimo.h"
#include "platform/testsupport/testsupport.h"

namespace emprestimo_test {

using namespace banco;

QString linha(const MesEmprestimo& m) { return TextosMesEmprestimo(m).join(QLatin1Char('|')); }

// 1000 at 12 % over 12 months: payment 88,85 (kept whole), rows 1, 2 and 12 as worked out
// by hand, the last one still owing -0,01 since no month is corrected.
TEST(Emprestimo, WorkedExample) {
  const TabelaEmprestimo t = CalcularEmprestimo(1000, 12, 12);
  ASSERT_TRUE(t.calculado);
  EXPECT_NEAR(t.pagamento, 88.84879, 5e-6);
  EXPECT_EQ(TextoPagamentoEmprestimo(t), QStringLiteral("88,85"));
  ASSERT_EQ(t.meses.size(), 12u);
  EXPECT_EQ(linha(t.meses[0]), QStringLiteral("1|88,85|88,85|78,85|78,85|921,15|10,00|10,00"));
  EXPECT_EQ(linha(t.meses[1]), QStringLiteral("2|88,85|177,70|79,64|158,49|841,51|9,21|19,21"));
  EXPECT_EQ(linha(t.meses[11]), QStringLiteral("12|88,85|1.066,19|87,97|1.000,01|-0,01|0,88|66,19"));
  EXPECT_EQ(TextoJurosEmprestimo(t), QStringLiteral("66,19"));
  // The payments add at full precision, the parts at the cent.
  EXPECT_NEAR(t.meses[11].totalPago, 12 * t.pagamento, 1e-9);
  EXPECT_NEAR(t.meses[11].totalAbatido, 1000.01, 1e-9);
}

// Nothing to compute: no payment ("0,00"), no month, the interest the bare "0". A term
// beyond 1200 months or not finite would grow the table without bound. Odd signs compute
// what the formula gives without failing.
TEST(Emprestimo, TermsThatComputeNothingAndOddInputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double P, r, n;
    bool calculado;
    size_t meses;
  } casos[] = {
      {1000, 12, 0, false, 0},     {1000, 0, 0, false, 0},     {0, 0, 0, false, 0},
      {1000, 12, 1201, false, 0},  {1000, 12, nan, false, 0},  {1000, 12, inf, false, 0},
      {1000, 12, -inf, false, 0},  {nan, 12, 12, false, 0},    {1000, nan, 12, false, 0},
      {1000, 1e-20, 12, false, 0},  // 1 + i is 1: the formula divides by zero
      {1000, 12, 1200, true, 1200}, {1000, 12, -3, true, 0},   {-1000, 12, 12, true, 12},
      {1000, -12, 12, true, 12},    // i = -1
      {1000, 12, 0.5, true, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.P << " " << c.r << " " << c.n);
    const TabelaEmprestimo t = CalcularEmprestimo(c.P, c.r, c.n);
    EXPECT_EQ(t.calculado, c.calculado);
    EXPECT_EQ(t.meses.size(), c.meses);
    if (!c.calculado) {
      EXPECT_EQ(TextoPagamentoEmprestimo(t), QStringLiteral("0,00"));
    }
    if (c.meses == 0) {
      EXPECT_EQ(TextoJurosEmprestimo(t), QStringLiteral("0"));
    }
    for (const MesEmprestimo& m : t.meses)
      for (double v : {m.abater, m.juros, m.totalAbatido, m.totalJuros}) EXPECT_TRUE(std::isfinite(v));
  }
  // A negative amount: the payment is its magnitude, the parts keep the formula's sign.
  const TabelaEmprestimo neg = CalcularEmprestimo(-1000, 12, 12);
  EXPECT_EQ(TextoPagamentoEmprestimo(neg), QStringLiteral("88,85"));
  EXPECT_EQ(TextosMesEmprestimo(neg.meses[0])[3], QStringLiteral("-78,85"));
}

}  // namespace emprestimo_test
