// The third parties' diary query: which registers the bounds let through, in file order,
// with their cells and running sum; entity and designation numbers that name nothing give
// empty cells.
#include <gtest/gtest.h>

#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/diarioentidades.h"
#include "terceiros/ficheiros/listaentidades.h"
#include "terceiros/tests/trc32testes.h"

namespace diarioentidades_test {

using namespace terceiros;
using namespace calvtest;
using namespace trc32testes;

// Today is 15-03-2026. Registers 3 (annulled), 4 (entity 0) and 5 (entity -3) are never
// listed; 6 names an entity past the file; 7 to 9 have names outside the default range
// (a digit, an accented capital, nine Z's and more); 10 is of yesterday, 12 has no date.
struct Diario {
  TempProgramFolder pasta;
  Diario() {
    escreverEntidades(pasta, {"Bebidas Ribeirinha", "Zeferino & Filhos", "1.º Torneio", "Águas do Vale",
                              "ZZZZZZZZZA Lda", "mercearia central"});
    escreverDesignacoes(pasta, {"Recibo", "Factura"});
    escreverRegistos(pasta, {
                                {1, "15-03-2026", 1, 2, "F1", 100, 30},
                                {2, "15-03-2026", 2, 1.4f, "R1", 0, 100},
                                {3, "15-03-2026", 1, 2, "F2", 500, 0, kRegistoEntAnulado},
                                {4, "15-03-2026", 0, 2, "F3", 9, 0},
                                {5, "15-03-2026", -3, 2, "F4", 9, 0},
                                {6, "15-03-2026", 99, 2, "F5", 1, 0},
                                {7, "15-03-2026", 3, 2, "F6", 0, 0},
                                {8, "15-03-2026", 4, 2, "F7", 0, 0},
                                {9, "15-03-2026", 5, 2, "F8", 0, 0},
                                {10, "14-03-2026", 1, 2, "F9", 3, 0},
                                {11, "15-03-2026", 6, 0, "X1", 0, 0},
                                {12, "sem data", 1, 2, "F10", 0, 0},
                                {13, "15-03-2026", 2, 7, "X2", 5, 0},
                                {14, "15-03-2026", 1, -1, "X3", 0, 5},
                            });
  }
};

std::vector<qint32> numeros(const ConsultaDiarioEntidades& c) {
  std::vector<qint32> out;
  for (const RegistoDiarioListado& l : c.linhas) out.push_back(l.nreg);
  return out;
}

TEST(DiarioEntidades, BoundsTable) {
  Diario d;
  const struct {
    const char* caso;
    CamposDiarioEntidades campos;
    std::vector<qint32> esperados;
  } casos[] = {
      {"default bounds", {"1", "14", "15-03-2026", "15-03-2026", "AAAAAA", "zzzzzzzzz"}, {1, 2, 11, 13, 14}},
      {"register range", {"2", "11", "15-03-2026", "15-03-2026", "AAAAAA", "zzzzzzzzz"}, {2, 11}},
      {"reversed registers", {"11", "2", "15-03-2026", "15-03-2026", "AAAAAA", "zzzzzzzzz"}, {}},
      {"empty register bounds", {"", " ", "15-03-2026", "15-03-2026", "AAAAAA", "zzzzzzzzz"}, {1, 2, 11, 13, 14}},
      {"from yesterday", {"1", "14", "14-03-2026", "15-03-2026", "AAAAAA", "zzzzzzzzz"}, {1, 2, 10, 11, 13, 14}},
      {"reversed dates", {"1", "14", "15-03-2026", "14-03-2026", "AAAAAA", "zzzzzzzzz"}, {}},
      {"from no date", {"1", "14", "ontem", "15-03-2026", "AAAAAA", "zzzzzzzzz"}, {1, 2, 10, 11, 12, 13, 14}},
      {"to no date", {"1", "14", "15-03-2026", "amanhã", "AAAAAA", "zzzzzzzzz"}, {}},
      {"neither a date", {"1", "14", "", "x", "AAAAAA", "zzzzzzzzz"}, {12}},
      {"every name", {"1", "14", "15-03-2026", "15-03-2026", "", "zzzzzzzzzzzz"}, {1, 2, 6, 7, 9, 11, 13, 14}},
      {"lower-case bounds", {"1", "14", "15-03-2026", "15-03-2026", "bebidas", "bebidas ribeirinha"}, {1, 14}},
      {"accented capital", {"1", "14", "15-03-2026", "15-03-2026", "Á", "ÁZ"}, {8}},
      {"reversed names", {"1", "14", "15-03-2026", "15-03-2026", "Z", "A"}, {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const ConsultaDiarioEntidades c = ConsultarDiarioEntidades(MontarFiltroDiarioEntidades(k.campos));
    EXPECT_EQ(numeros(c), k.esperados);
  }
}

// The default rows' cells: sums 70 then -30 kept from row to row; the designation of the
// nearest whole type (1.4 is "Recibo"); type 0, a designation the file lacks and a
// negative type give an empty cell, as the entity past the file does.
TEST(DiarioEntidades, CellsAndRunningSum) {
  Diario d;
  CamposDiarioEntidades campos{"1", "14", "15-03-2026", "15-03-2026", "", "zzzzzzzzzzzz"};
  const ConsultaDiarioEntidades c = ConsultarDiarioEntidades(MontarFiltroDiarioEntidades(campos));
  ASSERT_EQ(c.linhas.size(), 8u);
  const auto linha = [&](size_t i) {
    const CelulasDiarioEnt k = CelulasDiarioEntidades(c, i);
    return QStringList(k.begin(), k.end()).join(u'|');
  };
  EXPECT_EQ(linha(0), QStringLiteral("1|Bebidas Ribeirinha|15-03-2026|Factura|F1|100,00|30,00|70,00"));
  EXPECT_EQ(linha(1), QStringLiteral("2|Zeferino & Filhos|15-03-2026|Recibo|R1|0,00|100,00|-30,00"));
  EXPECT_EQ(linha(2), QStringLiteral("6||15-03-2026|Factura|F5|1,00|0,00|-29,00"));
  EXPECT_EQ(linha(5), QStringLiteral("11|mercearia central|15-03-2026||X1|0,00|0,00|-29,00"));
  EXPECT_EQ(linha(6), QStringLiteral("13|Zeferino & Filhos|15-03-2026||X2|5,00|0,00|-24,00"));
  EXPECT_EQ(linha(7), QStringLiteral("14|Bebidas Ribeirinha|15-03-2026||X3|0,00|5,00|-29,00"));
  EXPECT_EQ(CelulasDiarioEntidades(c, 8), CelulasDiarioEnt{});
}

// A thousand-euro amount is grouped; the sum keeps full precision from row to row.
TEST(DiarioEntidades, AmountsAndPrecision) {
  const QByteArray his = registo({1, "01-01-2026", 1, 1, "1", 1234.5, 0}) + registo({2, "01-01-2026", 1, 1, "2", 0.1, 0}) +
                         registo({3, "01-01-2026", 1, 1, "3", 0.2, 0}) + registo({4, "01-01-2026", 1, 1, "4", 0, 1234.8});
  const plat::RecordView v(his, kRegEntHis.length());
  RegRecEnt e;
  e.Nome = QStringLiteral("Ana");
  FiltroDiarioEntidades f = MontarFiltroDiarioEntidades({"", "", "01-01-2026", "01-01-2026", "A", "Z"});
  std::vector<std::pair<qint64, qint64>> progresso;
  const ConsultaDiarioEntidades c =
      ConsultarDiarioEntidades(v, f, {e}, Designacoes{}, [&](qint64 l, qint64 t) { progresso.push_back({l, t}); });
  ASSERT_EQ(c.linhas.size(), 4u);
  EXPECT_EQ(CelulasDiarioEntidades(c, 0)[5], QStringLiteral("1.234,50"));
  EXPECT_EQ(c.linhas[3].soma, ((1234.5 + 0.1) + 0.2) - 1234.8);
  EXPECT_EQ(CelulasDiarioEntidades(c, 3)[7], QStringLiteral("0,00"));
  ASSERT_FALSE(progresso.empty());
  EXPECT_EQ(progresso.back(), std::make_pair(qint64(4), qint64(4)));
}

// A first row with neither a date nor a document number has no text to keep: the rows after
// it keep theirs, and no copy is made into a buffer not yet there.
TEST(DiarioEntidades, AFirstRowWithoutTexts) {
  const QByteArray his = registo({1, "", 1, 1, "", 5, 0}) + registo({2, "", 1, 1, "R2", 0, 2});
  const plat::RecordView v(his, kRegEntHis.length());
  RegRecEnt e;
  e.Nome = QStringLiteral("Ana");
  const ConsultaDiarioEntidades c =
      ConsultarDiarioEntidades(v, MontarFiltroDiarioEntidades({"", "", "", "x", "A", "Z"}), {e}, Designacoes{}, {});
  ASSERT_EQ(c.linhas.size(), 2u);
  const auto linha = [&](size_t i) {
    const CelulasDiarioEnt k = CelulasDiarioEntidades(c, i);
    return QStringList(k.begin(), k.end()).join(u'|');
  };
  EXPECT_EQ(linha(0), QStringLiteral("1|Ana||||5,00|0,00|5,00"));
  EXPECT_EQ(linha(1), QStringLiteral("2|Ana|||R2|0,00|2,00|3,00"));

  // Rows without any text at all: none kept, cells still read.
  const plat::RecordView so(registo({1, "", 1, 1, "", 5, 0}), kRegEntHis.length());
  const ConsultaDiarioEntidades d =
      ConsultarDiarioEntidades(so, MontarFiltroDiarioEntidades({"", "", "", "x", "A", "Z"}), {e}, Designacoes{}, {});
  ASSERT_EQ(d.linhas.size(), 1u);
  const CelulasDiarioEnt k = CelulasDiarioEntidades(d, 0);
  EXPECT_EQ(QStringList(k.begin(), k.end()).join(u'|'), QStringLiteral("1|Ana||||5,00|0,00|5,00"));
}

TEST(DiarioEntidades, NameRange) {
  const struct {
    const char *nome, *de, *ate;
    bool dentro;
  } casos[] = {
      {"Bebidas   ", "BEBIDAS", "BEBIDAS", true},  // trailing blanks left out
      {"bebidas", "BEBIDAS", "BEBIDAS", true},
      {" Bebidas", "AAAAAA", "ZZZZZZ", false},     // a leading blank is below "A"
      {"Ábaco", "AAAAAA", "ZZZZZZ", false},
      {"ZZZZZZA", "AAAAAA", "ZZZZZZ", false},      // longer than the bound it begins with
      {"", "", "Z", true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    EXPECT_EQ(NomeEntreLimites(QString::fromUtf8(k.nome), QString::fromUtf8(k.de), QString::fromUtf8(k.ate)), k.dentro);
  }
}

// The upper register bound: the file's next record number less one; a missing file gives 0
// and is not created.
TEST(DiarioEntidades, RegisterCount) {
  TempProgramFolder pasta;
  EXPECT_EQ(ContarRegistosEntidades(), 0);
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroRegistosEntidades)));
  escreverRegistos(pasta, {{1, "01-01-2026", 1, 1, "1", 1, 0}, {2, "01-01-2026", 1, 1, "2", 1, 0}});
  EXPECT_EQ(ContarRegistosEntidades(), 2);
  pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades), QByteArray());
  EXPECT_EQ(ContarRegistosEntidades(), 0);
}

}  // namespace diarioentidades_test
