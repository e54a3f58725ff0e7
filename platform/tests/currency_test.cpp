/*
 * Checks that currency amounts, held as scaled 64-bit integers, stop at the ends of their range
 * instead of wrapping, and that doing so raises an overflow flag. The flag belongs to the type,
 * not to one amount, and stays up until cleared, so each table case clears it first and reads it
 * after the operation. Conversion from double is held to the same rule, and must agree with the
 * separate question of whether a value fits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/record.h"

namespace currency_test {

using plat::Currency;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

Currency c(qint64 raw) { return Currency::fromRaw(raw); }

// Sums, differences and negation that pass the range are held at the nearest limit and
// raise the flag; those that stay inside are exact and leave it down.
TEST(Currency, ArithmeticAtTheLimitsSaturatesAndFlags) {
  enum Op { Soma, Diferenca, Negacao, SomaAcumulada, DiferencaAcumulada };
  struct Case {
    Op op;
    qint64 a, b;
    qint64 expected;
    bool overflow;
  };
  // Raw values count ten-thousandths: 125000 - 37500 = 87500 stands for 12.5 - 3.75 = 8.75. The
  // range is lopsided, with kMin one further from zero than kMax: 0 - kMin and -kMin overflow by
  // one, while -1 - kMin is exactly kMax.
  const Case cases[] = {
      {Soma, kMax, 1, kMax, true},
      {Soma, kMax, kMax, kMax, true},
      {Soma, kMin, -1, kMin, true},
      {Soma, kMin, kMin, kMin, true},
      {Soma, kMax, kMin, -1, false},
      {Soma, kMax - 1, 1, kMax, false},
      {Soma, 125000, -37500, 87500, false},
      {Diferenca, kMin, 1, kMin, true},
      {Diferenca, kMax, -1, kMax, true},
      {Diferenca, 0, kMin, kMax, true},
      {Diferenca, -1, kMin, kMax, false},
      {Diferenca, kMin, kMin, 0, false},
      {Diferenca, 0, kMax, -kMax, false},
      {Negacao, kMin, 0, kMax, true},
      {Negacao, kMax, 0, -kMax, false},
      {Negacao, -5, 0, 5, false},
      {SomaAcumulada, kMax, 10, kMax, true},
      {SomaAcumulada, kMin, -10, kMin, true},
      {DiferencaAcumulada, kMin, 10, kMin, true},
      {DiferencaAcumulada, kMax, -10, kMax, true},
      {DiferencaAcumulada, kMax, 10, kMax - 10, false},
  };
  for (const Case& t : cases) {
    Currency::clearOverflow();
    Currency r;
    switch (t.op) {
      case Soma: r = c(t.a) + c(t.b); break;
      case Diferenca: r = c(t.a) - c(t.b); break;
      case Negacao: r = -c(t.a); break;
      case SomaAcumulada: r = c(t.a); r += c(t.b); break;
      case DiferencaAcumulada: r = c(t.a); r -= c(t.b); break;
    }
    EXPECT_EQ(r.raw, t.expected) << "op " << t.op << ": " << t.a << ", " << t.b;
    EXPECT_EQ(Currency::overflowed(), t.overflow) << "op " << t.op << ": " << t.a << ", " << t.b;
  }
  // The flag stays raised until cleared.
  Currency::clearOverflow();
  Currency s = c(kMax);
  s += c(1);
  // This step is exact, from the held kMax down to kMax - 1, and must not lower the flag raised by
  // the addition.
  s -= c(1);
  EXPECT_EQ(s.raw, kMax - 1);
  EXPECT_TRUE(Currency::overflowed());
  Currency::clearOverflow();
  EXPECT_FALSE(Currency::overflowed());
}

TEST(Currency, FromDoubleIsDefinedForEveryDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    qint64 expected;
    bool fits;
  };
  // Scaling by 10000 takes 9.3e14 to 9.3e18, past kMax at about 9.22e18, while 9e14 becomes 9e18
  // and fits. NaN is near neither limit, so it becomes 0 and is flagged.
  const Case cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), 0, false},
      {inf, kMax, false},
      {-inf, kMin, false},
      {1e30, kMax, false},
      {-1e30, kMin, false},
      {std::numeric_limits<double>::max(), kMax, false},
      {9.3e14, kMax, false},                   // just past the range
      {double(kMin) / 10000.0, kMin, true},    // the lowest value
      {900000000000000.0, 9000000000000000000, true},
      {12.5, 125000, true},
      {-12.5, -125000, true},
  };
  for (const Case& t : cases) {
    Currency::clearOverflow();
    EXPECT_EQ(Currency::fromDouble(t.value).raw, t.expected) << t.value;
    EXPECT_EQ(Currency::fits(t.value), t.fits) << t.value;
    EXPECT_EQ(Currency::overflowed(), !t.fits) << t.value;
  }
}

}  // namespace currency_test
