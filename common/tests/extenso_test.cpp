/*
 * Checks the amounts in words that ValorPorExtenso writes in Portuguese, from single cents to just
 * under a thousand million. The word for the cents depends on the current date, so each test holds
 * a FixedClock for its whole length. Tables cover wording, sign and range; the last test compares
 * the words with the figure plat::Format shows, on chosen and on generated amounts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "common/extenso.h"
#include "platform/format.h"
#include "platform/testsupport/testsupport.h"

namespace extenso_test {

using comum::ValorPorExtenso;

struct Caso {
  double valor;
  const char* texto;
};

void verificar(const Caso* casos, size_t n) {
  for (size_t i = 0; i < n; ++i)
    EXPECT_EQ(ValorPorExtenso(casos[i].valor), QString::fromUtf8(casos[i].texto))
        << "amount " << casos[i].valor;
}

TEST(ValorPorExtenso, EuroYears) {
  calvtest::FixedClock relogio(2017, 6, 15);
  // Between groups, "e" stands before a last group below 100 or of round hundreds (1001, 1200) but
  // not before 215, which has an "e" of its own. "de" comes before euros only when no whole euros
  // follow the millions: 1000000.50 has it, 1000001 doesn't. The cents can carry into the euros,
  // so 99.995 gives "Cem euros".
  const Caso casos[] = {
      {0, ""},
      {0.004, ""},
      {0.0049999, ""},
      {0.005, "Um cêntimo"},
      {0.01, "Um cêntimo"},
      {0.02, "Dois cêntimos"},
      {0.11, "Onze cêntimos"},
      {0.5, "Cinquenta cêntimos"},
      {0.99, "Noventa e nove cêntimos"},
      {1, "Um euro"},
      {1.01, "Um euro e um cêntimo"},
      {1.005, "Um euro e um cêntimo"},
      {2, "Dois euros"},
      {3, "Três euros"},
      {14, "Catorze euros"},
      {10.5, "Dez euros e cinquenta cêntimos"},
      {21, "Vinte e um euros"},
      {99.99, "Noventa e nove euros e noventa e nove cêntimos"},
      {99.995, "Cem euros"},
      {100, "Cem euros"},
      {100.5, "Cem euros e cinquenta cêntimos"},
      {101, "Cento e um euros"},
      {121, "Cento e vinte e um euros"},
      {200, "Duzentos euros"},
      {999.99, "Novecentos e noventa e nove euros e noventa e nove cêntimos"},
      {1000, "Mil euros"},
      {1001, "Mil e um euros"},
      {1200, "Mil e duzentos euros"},
      {1215, "Mil duzentos e quinze euros"},
      {1999.99, "Mil novecentos e noventa e nove euros e noventa e nove cêntimos"},
      {2001, "Dois mil e um euros"},
      {11000, "Onze mil euros"},
      {21000, "Vinte e um mil euros"},
      {99999.50,
       "Noventa e nove mil novecentos e noventa e nove euros e cinquenta cêntimos"},
      {100000, "Cem mil euros"},
      {120000, "Cento e vinte mil euros"},
      {200300, "Duzentos mil e trezentos euros"},
      {999999.99,
       "Novecentos e noventa e nove mil novecentos e noventa e nove euros e noventa e nove "
       "cêntimos"},
      {1000000, "Um milhão de euros"},
      {1000000.50, "Um milhão de euros e cinquenta cêntimos"},
      {1000001, "Um milhão e um euros"},
      {1001000, "Um milhão e um mil euros"},
      {1002103, "Um milhão e dois mil cento e três euros"},
      {1200000, "Um milhão e duzentos mil euros"},
      {1250000, "Um milhão duzentos e cinquenta mil euros"},
      {2000000, "Dois milhões de euros"},
      {21000000, "Vinte e um milhões de euros"},
      {123456789.12,
       "Cento e vinte e três milhões quatrocentos e cinquenta e seis mil setecentos e "
       "oitenta e nove euros e doze cêntimos"},
      {999999999.99,
       "Novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e "
       "noventa e nove euros e noventa e nove cêntimos"},
  };
  verificar(casos, std::size(casos));
}

TEST(ValorPorExtenso, BeforeTheEuroTheCentsAreCentavos) {
  calvtest::FixedClock relogio(2001, 12, 31);
  const Caso casos[] = {
      {0.01, "Um centavo"},
      {2.5, "Dois euros e cinquenta centavos"},
      {7, "Sete euros"},
  };
  verificar(casos, std::size(casos));
  // Moving the clock on within the test shows that the word is chosen at each call: a name kept
  // from the first call would fail here.
  relogio.set(QDateTime(QDate(2002, 1, 1), QTime(0, 0)));
  EXPECT_EQ(ValorPorExtenso(2.5), QString::fromUtf8("Dois euros e cinquenta cêntimos"));
}

TEST(ValorPorExtenso, OutsideTheWrittenRange) {
  calvtest::FixedClock relogio(2017, 6, 15);
  // Half cents round away from zero on the negative side too, so -1.005 gives one cent, while
  // -0.004 rounds to nothing and gets no "Menos". The upper limit applies to the rounded amount,
  // which is why 999999999.995 gives an empty text.
  const Caso casos[] = {
      {-1500, "Menos mil e quinhentos euros"},
      {-0.01, "Menos um cêntimo"},
      {-1.005, "Menos um euro e um cêntimo"},
      {-0.004, ""},
      {999999999.995, ""},  // rounds to 1 000 000 000
      {1e9, ""},
      {1e300, ""},
      {-1e300, ""},
      {std::numeric_limits<double>::infinity(), ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
      {std::numeric_limits<double>::denorm_min(), ""},
  };
  verificar(casos, std::size(casos));
}

TEST(ValorPorExtenso, CentsRoundOnTheDecimalValue) {
  calvtest::FixedClock relogio(2017, 6, 15);
  // Sums that carry binary error still give their cents.
  EXPECT_EQ(ValorPorExtenso(0.1 + 0.2), QString::fromUtf8("Trinta cêntimos"));
  EXPECT_EQ(ValorPorExtenso(1.15), QString::fromUtf8("Um euro e quinze cêntimos"));
  // The double nearest 2.675 lies slightly below it, so rounding the binary value would give 67
  // cents; the decimal reading gives 68.
  EXPECT_EQ(ValorPorExtenso(2.675), QString::fromUtf8("Dois euros e sessenta e oito cêntimos"));
  // Each cents value 0.01 to 0.99 on a five-digit amount gives one cents word, singular for 1.
  for (int c = 1; c < 100; ++c) {
    const QString s = ValorPorExtenso(12345 + c / 100.0);
    EXPECT_TRUE(s.endsWith(QString::fromUtf8(c == 1 ? "cêntimo" : "cêntimos"))) << c;
    EXPECT_EQ(s.count(QString::fromUtf8("cêntimo")), 1) << c;
  }
}

// A receipt shows the amount in figures (Format) and in words: both say the same cents,
// also for products whose binary value lies just below a written half cent.
TEST(ValorPorExtenso, WordsAgreeWithTheFigure) {
  calvtest::FixedClock relogio(2017, 6, 15);
  const QString duasCasas = QStringLiteral("0.00");
  // 16.5 x 1.23 is 20.295 on paper, an exact half cent, and has to round up to 20,30 in both
  // forms.
  EXPECT_EQ(plat::Format(16.5 * 1.23, duasCasas), QStringLiteral("20,30"));
  EXPECT_EQ(ValorPorExtenso(16.5 * 1.23), QString::fromUtf8("Vinte euros e trinta cêntimos"));
  EXPECT_EQ(ValorPorExtenso(2.75 * 0.06), QString::fromUtf8("Dezassete cêntimos"));

  // The words of an amount equal the words of the figure it is shown as.
  const auto concorda = [&](double v) {
    bool ok = false;
    const double figura = plat::parseNumber(plat::Format(v, duasCasas), &ok);
    // An unreadable figure counts as a disagreement, so a failed parse can't pass unnoticed.
    return ok && ValorPorExtenso(v) == ValorPorExtenso(figura);
  };
  const double produtos[][2] = {{16.5, 1.23},  {24.5, 1.23}, {2.75, 0.06}, {9.77, 2.5},
                                {9.79, 2.5},   {13.15, 3.3}, {13.25, 3.3}, {14.45, 3.3},
                                {1.005, 1},    {2.675, 1},   {0.1, 3},     {-16.5, 1.23},
                                {1234.5, 0.23}};
  for (const auto& p : produtos) EXPECT_TRUE(concorda(p[0] * p[1])) << p[0] << " x " << p[1];

  // The fixed seed gives the same sequence on each run, so a failing price can be reproduced.
  std::mt19937 gerador(20170615);
  // The top price, 999999.99, times the top quantity, 50, stays under 1e9; beyond that the words
  // would be empty on both sides and the comparison would prove nothing.
  std::uniform_int_distribution<int> centimos(1, 99999999), quantidade(1, 5000),
      taxa(0, 3);
  const double taxas[] = {1.23, 1.13, 1.06, 0.23};
  for (int i = 0; i < 4000; ++i) {
    const double preco = centimos(gerador) / 100.0;
    const double v1 = preco * taxas[taxa(gerador)];        // price with VAT
    const double v2 = preco * (quantidade(gerador) / 100.0);  // price x quantity
    // Puts the amount on a half cent, where the smallest binary error decides between two cents
    // values.
    const double v3 = preco + 0.005;                        // a half cent above the price
    EXPECT_TRUE(concorda(v1)) << preco;
    EXPECT_TRUE(concorda(v2)) << preco;
    EXPECT_TRUE(concorda(v3)) << preco;
  }
}

}  // namespace extenso_test
