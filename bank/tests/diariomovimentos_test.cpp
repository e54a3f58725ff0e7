// The movement query behind the diary, the annulled movements and the annulment's search:
// which records are listed, their cells, their order and totals.
#include <gtest/gtest.h>

#include "bank/ficheiros/diariomovimentos.h"
#include "bank/tests/movimentostestes.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordscan.h"

namespace diariomovimentos_test {

using namespace banco;
using namespace calvtest;
using movtestes::Mv;

QStringList numeros(const DiarioMovimentos& d) {
  QStringList out;
  for (const CelulasMovimento& l : d.linhas) out << l[0];
  return out;
}

// Records 1..8: dates around March 2026, kinds 3 and 21, one annulled, one with sit 0.
const std::vector<Mv> kMovimentos = {
    {"01-03-2026", 1, 3, 100, 0},              // 1 on the lower bound
    {"31-03-2026", 2, 21, 0, 40.5},            // 2 on the upper bound
    {"28-02-2026", 1, 3, 7, 0},                // 3 the day before
    {"01-04-2026", 1, 3, 9, 0},                // 4 the day after
    {"15-03-2026", 1, 21, 0, 3, 2},            // 5 annulled
    {"15-03-2026", 1, 3, 1, 0, 0},             // 6 sit 0
    {"10-03-2026", 1, 0, 5, 5},                // 7 kind 0, both amounts
    {"sem data", 1, 3, 2, 0},                  // 8 no date: day 0
};

TEST(DiarioMovimentos, WhichRecordsAreListed) {
  TempProgramFolder pasta;
  movtestes::escreverContasETipos(pasta);
  movtestes::escreverMovimentos(pasta, kMovimentos);
  const struct {
    const char* nome;
    ConsultaMovimentos c;
    QStringList esperados;
  } casos[] = {
      {"inclusive bounds", {"01-03-2026", "31-03-2026"}, {"1", "7", "2"}},
      {"reversed period", {"31-03-2026", "01-03-2026"}, {}},
      {"empty lower bound", {"", "31-03-2026"}, {"8", "3", "1", "7", "2"}},
      {"invalid lower bound", {"xx", "28-02-2026"}, {"8", "3"}},
      {"annulled only", {"01-01-2026", "31-12-2026", 2}, {"5"}},
      {"kinds 3..3", {"01-01-2026", "31-12-2026", 1, true, 3, 3}, {"3", "1", "4"}},
      {"kinds 21..40", {"01-01-2026", "31-12-2026", 1, true, 21, 40}, {"2"}},
      {"kinds reversed", {"01-01-2026", "31-12-2026", 1, true, 21, 3}, {}},
      {"no kinds: kind 0 only", {"01-01-2026", "31-12-2026", 1, true, 0, 0}, {"7"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    EXPECT_EQ(numeros(ConsultarMovimentos(k.c)), k.esperados);
  }
}

// Cells as the grid shows them; account and kind cells empty where no record stands
// behind the code; a sit-1 record with NReg 0 is listed; value dates kept when no date.
TEST(DiarioMovimentos, CellsOfARow) {
  TempProgramFolder pasta;
  movtestes::escreverContasETipos(pasta);
  movtestes::escreverMovimentos(pasta, {
                                           {"2-3-2026", 2, 21, 0, 1234.5, 1, -1, "05-03-2026", "CH 1001"},
                                           {"03-03-2026", 9, 41, 1, 0, 1, 0, "  "},
                                           {"04-03-2026", 0, 3.5f, 1, 0, 1, -1, "amanhã"},
                                           {"05-03-2026", -1, 4, 1, 0},
                                       });
  const DiarioMovimentos d = ConsultarMovimentos({"01-03-2026", "31-03-2026"});
  ASSERT_EQ(d.linhas.size(), 4u);
  const CelulasMovimento& a = d.linhas[0];
  const QStringList esperado{"1",       "02-03-2026", "05-03-2026", "2",
                             "0022",    "Banco B",    "Cheque",     "CH 1001",
                             plat::FormatCurrency(0), plat::FormatCurrency(1234.5), "1",
                             plat::Format(*plat::dateSerial(2026, 3, 2), QStringLiteral("######"))};
  EXPECT_EQ(QStringList(a.begin(), a.end()), esperado);
  const struct {
    int linha;
    const char *numero, *valor, *conta, *tipo;
  } casos[] = {
      {1, "0", "", "", ""},            // account past the file, kind 41
      {2, "3", "amanhã", "", ""},      // code 0, kind 3.5
      {3, "4", "", "", ""},            // negative code, kind 4 without a description
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha);
    const CelulasMovimento& l = d.linhas[size_t(k.linha)];
    EXPECT_EQ(l[0], QString::fromLatin1(k.numero));
    EXPECT_EQ(l[2], QString::fromUtf8(k.valor));
    EXPECT_EQ(l[4], QString::fromLatin1(k.conta));
    EXPECT_EQ(l[5], QString());
    EXPECT_EQ(l[6], QString::fromLatin1(k.tipo));
  }
}

// The totals are the listed amounts as stored; rows of one date keep their file order and
// a date that is no date comes first. Twice over the same file gives the same result.
TEST(DiarioMovimentos, TotalsOrderAndRepeat) {
  TempProgramFolder pasta;
  movtestes::escreverMovimentos(pasta, {
                                           {"05-03-2026", 1, 3, 1000, 0},
                                           {"04-03-2026", 1, 21, 0, 2500.25},
                                           {"05-03-2026", 1, 21, 0.5, 0.25},
                                           {"", 1, 3, 1, 0},
                                       });
  const ConsultaMovimentos c{"", "31-12-2026"};
  const DiarioMovimentos d = ConsultarMovimentos(c);
  EXPECT_EQ(numeros(d), QStringList({"4", "2", "1", "3"}));
  EXPECT_DOUBLE_EQ(d.totalDebitos, 1001.5);
  EXPECT_DOUBLE_EQ(d.totalCreditos, 2500.5);
  EXPECT_DOUBLE_EQ(d.diferenca(), -1499);
  const DiarioMovimentos outra = ConsultarMovimentos(c);
  EXPECT_EQ(outra.linhas, d.linhas);
  EXPECT_EQ(outra.totalDebitos, d.totalDebitos);
  // No movement file: nothing, and nothing created.
  TempProgramFolder vazia;
  EXPECT_TRUE(ConsultarMovimentos(c).linhas.empty());
  EXPECT_FALSE(vazia.exists(QString::fromLatin1(kFicheiroMovBancarios)));
}

// The progress is told every few thousand records and once at the end, never per record.
TEST(DiarioMovimentos, ProgressNowAndThen) {
  std::vector<Mv> ms(20000, Mv{"01-01-2026", 1, 3, 1, 0});
  const plat::RecordView v(movtestes::ficheiroMovimentos(ms), kRegMovBancario.length());
  std::vector<qint64> vistos;
  const DiarioMovimentos d = ConsultarMovimentos(v, {"01-01-2026", "01-01-2026"}, {},
                                                 [&](qint64 feitos, qint64 total) {
                                                   EXPECT_EQ(total, 20000);
                                                   vistos.push_back(feitos);
                                                 });
  EXPECT_EQ(d.linhas.size(), 20000u);
  EXPECT_EQ(vistos, (std::vector<qint64>{8192, 16384, 20000}));
}

TEST(DiarioMovimentos, KindBoundsAndCellNumbers) {
  const struct {
    const char* entrada;
    double limite;
  } limites[] = {{"03-D-Juros", 3}, {"21-C-Cheque", 21}, {"", 0}, {"x1", 0}, {"7-", 7}, {" 4", 4}};
  for (const auto& k : limites) EXPECT_EQ(LimiteTipoMovimento(QString::fromLatin1(k.entrada)), k.limite) << k.entrada;
  const struct {
    const char* texto;
    qint32 n;
  } celulas[] = {{"12", 12}, {"0", 0}, {"-3", 0}, {"", 0}, {"N_Reg", 0}, {"2,5", 0}};
  for (const auto& k : celulas) EXPECT_EQ(MovimentoDaCelula(QString::fromLatin1(k.texto)), k.n) << k.texto;
  EXPECT_EQ(TextoNumeroMovimento(12), QStringLiteral("12"));
}

}  // namespace diariomovimentos_test
