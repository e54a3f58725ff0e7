// The amounts of a document: each line's cells and the five totals, as one table.
#include <gtest/gtest.h>

#include "documents/somargrid.h"
#include "platform/testsupport/testsupport.h"

namespace somargrid_test {

using namespace documentos;

struct Caso {
  const char* nome;
  std::vector<std::array<const char*, 5>> entradas;    // value, discounts, rate (col 1-4)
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
    std::vector<LinhaGrelhaDoc> linhas;
    for (const auto& e : c.entradas) {
      LinhaGrelhaDoc l;
      l[0] = QStringLiteral("item");
      for (int i = 0; i < 4; ++i) l[size_t(i + 1)] = QString::fromUtf8(e[size_t(i)]);
      linhas.push_back(l);
    }
    const TotaisDocumento t = SomarGrid(linhas);
    ASSERT_EQ(linhas.size(), c.celulas.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
      EXPECT_EQ(linhas[i][5], QString::fromUtf8(c.celulas[i][0]));
      EXPECT_EQ(linhas[i][6], QString::fromUtf8(c.celulas[i][1]));
      EXPECT_EQ(linhas[i][7], QString::fromUtf8(c.celulas[i][2]));
      EXPECT_EQ(linhas[i][0], QStringLiteral("item"));
    }
    EXPECT_EQ(t.iliquido, QString::fromUtf8(c.totais[0]));
    EXPECT_EQ(t.descontos, QString::fromUtf8(c.totais[1]));
    EXPECT_EQ(t.liquido, QString::fromUtf8(c.totais[2]));
    EXPECT_EQ(t.iva, QString::fromUtf8(c.totais[3]));
    EXPECT_EQ(t.total, QString::fromUtf8(c.totais[4]));
  }
}

}  // namespace somargrid_test
