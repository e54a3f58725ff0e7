// The amounts of a document: each line's cells and the five totals, as one table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "documents/ficheiros/somargrid.h"
#include "platform/format.h"
#include "platform/testsupport/testsupport.h"

namespace somargrid_test {

using namespace documentos;

struct Caso {
  const char* nome;
  std::vector<std::array<const char*, 4>> entradas;    // value, discounts, rate, as typed
  std::vector<std::array<const char*, 3>> celulas;     // cols 5-7 expected
  std::array<const char*, 5> totais;                   // iliq, desc, liq, iva, total
};

TEST(SomarGrid, LinesAndTotalsAsShown) {
  const std::vector<Caso> casos = {
      {"two discounts and VAT", {{"100,00", "10", "5", "20"}}, {{"85,50", "17,10", "102,60"}},
       {"100,00", "14,50", "85,50", "17,10", "102,60"}},
      {"discounts are successive", {{"100,00", "10", "10", "0"}}, {{"81,00", "0,00", "81,00"}},
       {"100,00", "19,00", "81,00", "0,00", "81,00"}},
      {"a whole discount", {{"100,00", "100", "0", "23"}}, {{"0,00", "0,00", "0,00"}},
       {"100,00", "100,00", "0,00", "0,00", "0,00"}},
      {"above a whole discount", {{"100,00", "150", "0", "0"}}, {{"-50,00", "0,00", "-50,00"}},
       {"100,00", "150,00", "-50,00", "0,00", "-50,00"}},
      {"each total rounded after each unrounded line",
       {{"10,00", "0", "0", "0"}, {"-0,05", "0", "0", "10"}},
       {{"10,00", "0,00", "10,00"}, {"-0,05", "-0,01", "-0,06"}},
       {"9,95", "0,00", "9,95", "-0,01", "9,95"}},
      {"thousands grouped", {{"1.234,50", "0", "0", "23"}}, {{"1.234,50", "283,94", "1.518,44"}},
       {"1.234,50", "0,00", "1.234,50", "283,94", "1.518,44"}},
      {"no number counts nought", {{"abc", "x", "", "23"}}, {{"0,00", "0,00", "0,00"}},
       {"0,00", "0,00", "0,00", "0,00", "0,00"}},
      {"no line", {}, {}, {"0", "0", "0", "0", "0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // As the form reads the line editor's texts: no number counts 0.
    std::vector<LinhaDocumento> linhas;
    for (const auto& e : c.entradas) {
      auto n = [&](int i) { return plat::parseNumber(QString::fromUtf8(e[size_t(i)])); };
      linhas.push_back({QStringLiteral("item"), n(0), n(1), n(2), n(3)});
    }
    const TotaisDocumento t = SomarGrid(linhas);
    ASSERT_EQ(linhas.size(), c.celulas.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
      EXPECT_EQ(TextoValor(linhas[i].liquido), QString::fromUtf8(c.celulas[i][0]));
      EXPECT_EQ(TextoValor(linhas[i].valorIva), QString::fromUtf8(c.celulas[i][1]));
      EXPECT_EQ(TextoValor(linhas[i].total), QString::fromUtf8(c.celulas[i][2]));
      // Each amount is the number its cell shows.
      EXPECT_EQ(linhas[i].total, plat::parseNumber(QString::fromUtf8(c.celulas[i][2])));
      EXPECT_EQ(linhas[i].descricao, QStringLiteral("item"));
    }
    const double totais[5] = {t.iliquido, t.descontos, t.liquido, t.iva, t.total};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(totais[k], plat::parseNumber(QString::fromUtf8(c.totais[size_t(k)]))) << k;
  }
}

// The number a cell shows: half a cent away from nought, as its text reads back, never a
// minus nought; a value that is no number shows nothing and counts 0.
TEST(SomarGrid, ValueShown) {
  const double casos[] = {0.005, -0.005, 2.675, 1.005, 0.025, -0.001, 1234.565, 1e15 / 3, 0.0, -0.0};
  for (double v : casos) {
    SCOPED_TRACE(v);
    const double lido = plat::parseNumber(TextoValor(v));
    EXPECT_EQ(ValorMostrado(v), lido);
    EXPECT_FALSE(std::signbit(ValorMostrado(v)) && ValorMostrado(v) == 0);
  }
  EXPECT_EQ(ValorMostrado(std::numeric_limits<double>::quiet_NaN()), 0.0);
  EXPECT_EQ(ValorMostrado(std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(TextoValor(std::numeric_limits<double>::infinity()), QString());
}

}  // namespace somargrid_test
