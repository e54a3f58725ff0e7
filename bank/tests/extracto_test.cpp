// The statement of one account: which movements it lists and brings forward, their order
// and the running book and available balances, as the grid shows them.
#include <gtest/gtest.h>

#include "bank/ficheiros/extracto.h"
#include "bank/ficheiros/parametrosbanco.h"
#include "bank/tests/extractotestes.h"
#include "platform/counters.h"
#include "platform/format.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"

namespace extracto_test {

using namespace banco;
using namespace calvtest;

using extractotestes::Mov;

// Shared builder under a short name. It numbers records from 1 in table order, so the position of
// a movement in a case's table is also the record number expected in column 0, unless the case
// sets nreg itself.
QByteArray ficheiro(const std::vector<Mov>& ms) { return extractotestes::ficheiroMovimentos(ms); }

// Kind names that carry their own index: a cell reading "K22" proves that entry 22 was looked up.
// Entry 0 is left as the empty string, which is why a movement of kind 0 is expected to show an
// empty kind cell.
TabelaTipos tipos() {
  TabelaTipos t;
  // Runs from 1 up to and including kTiposMovimento, so the table must hold one entry more than
  // that constant.
  for (int k = 1; k <= kTiposMovimento; ++k) t[size_t(k)] = QStringLiteral("K%1").arg(k);
  return t;
}

// Columns 0 to 8 of every row, joined by "|".
QStringList linhas(const Extracto& e) {
  // Columns 9 and 10 are the hidden sort keys; they are left out here and checked in SortKeys.
  // Empty cells stay visible as adjacent bars: "|||Saldo Anterior||||100,00 €|100,00 €" has
  // columns 0 to 2 and 4 to 6 empty, the label in column 3 and the balances in 7 and 8.
  QStringList out;
  for (const LinhaExtracto& l : e.linhas) out << QStringList(l.begin(), l.begin() + 9).join(QLatin1Char('|'));
  return out;
}

// Runs the computation over bytes in memory, with no program folder, no counter file and the
// made-up kind names above. The account asked for is fixed at 5, so a movement that must be
// ignored is simply given another account.
Extracto calcular(const std::vector<Mov>& ms, const char* desde = "01-03-2024", const char* ate = "31-03-2024") {
  const QByteArray b = ficheiro(ms);
  const plat::RecordView v(b, kRegMovBancario.length());
  return CalcularExtracto(v, {5, QString::fromLatin1(desde), QString::fromLatin1(ate)}, tipos());
}

// Account 5 over March 2024, unless a case says otherwise.
TEST(Extracto, Table) {
  // The period stands last and has defaults, so a case gives it only when it needs another one.
  // The case before 1900 and the reversed period do.
  struct Caso {
    const char* nome;
    std::vector<Mov> movs;
    QStringList esperado;
    const char* desde = "01-03-2024";
    const char* ate = "31-03-2024";
  };
  // Debits raise the balance and credits lower it. In the first case 100 is brought forward,
  // record 3 takes 30 off (70) and record 2 adds 20 (90); record 3 comes first because rows go by
  // date and not by file position. In the case of 0.1, 0.2 and 0.3 the sum has to be decimal: in
  // binary doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, and a brought-forward row of "0,00 €"
  // would appear.
  const Caso casos[] = {
      {"both bounds listed, the day before brought forward, the day after left out",
       {{"29-02-2024", "29-02-2024", 5, 100, 0},
        {"31-03-2024", "31-03-2024", 5, 20, 0},
        {"01-03-2024", "01-03-2024", 5, 0, 30, 22},
        {"01-04-2024", "01-04-2024", 5, 999, 0}},
       {QStringLiteral("|||Saldo Anterior||||100,00 €|100,00 €"),
        QStringLiteral("3|01-03-2024|01-03-2024|K22|D3||30,00 €|70,00 €|70,00 €"),
        QStringLiteral("2|31-03-2024|31-03-2024|K2|D2|20,00 €||90,00 €|90,00 €")}},
      {"annulled, status 0 and other accounts count nowhere",
       {{"10-02-2024", "10-02-2024", 5, 50, 0, 2, 2},
        {"10-03-2024", "10-03-2024", 5, 50, 0, 2, 2},
        {"10-03-2024", "10-03-2024", 5, 50, 0, 2, 0},
        {"10-02-2024", "10-02-2024", 6, 50, 0},
        {"10-03-2024", "10-03-2024", 6, 50, 0}},
       {}},
      {"nothing before the period: no brought-forward row, balances from 0",
       {{"05-03-2024", "05-03-2024", 5, 0, 12.5, 21}},
       {QStringLiteral("1|05-03-2024|05-03-2024|K21|D1||12,50 €|-12,50 €|-12,50 €")}},
      {"movements before that sum to 0 exactly leave no row",
       {{"01-02-2024", "", 5, 0.1, 0}, {"02-02-2024", "", 5, 0.2, 0}, {"03-02-2024", "", 5, 0, 0.3},
        {"05-03-2024", "05-03-2024", 5, 1, 0}},
       {QStringLiteral("4|05-03-2024|05-03-2024|K2|D4|1,00 €||1,00 €|1,00 €")}},
      {"brought forward by the movement date, whatever the value date",
       {{"28-02-2024", "", 5, 40, 0}, {"28-02-2024", "10-04-2024", 5, 0, 15}},
       {QStringLiteral("|||Saldo Anterior||||25,00 €|25,00 €")}},
      {"the brought-forward row first, before movements dated before 1900",
       {{"01-01-1850", "01-01-1850", 5, 7, 0}, {"15-06-1870", "15-06-1870", 5, 1, 0}},
       {QStringLiteral("|||Saldo Anterior||||7,00 €|7,00 €"),
        QStringLiteral("2|15-06-1870|15-06-1870|K2|D2|1,00 €||8,00 €|8,00 €")},
       "01-01-1860", "31-12-1899"},
      {"a value date outside the period: empty available cell, running value unchanged",
       {{"02-03-2024", "29-02-2024", 5, 10, 0},
        {"03-03-2024", "01-04-2024", 5, 0, 4},
        {"04-03-2024", "04-03-2024", 5, 1, 0}},
       {QStringLiteral("1|02-03-2024|29-02-2024|K2|D1|10,00 €||10,00 €|"),
        QStringLiteral("2|03-03-2024|01-04-2024|K2|D2||4,00 €|6,00 €|"),
        QStringLiteral("3|04-03-2024|04-03-2024|K2|D3|1,00 €||7,00 €|1,00 €")}},
      {"one movement date: by value date, no date first, ties in file order",
       {{"07-03-2024", "09-03-2024", 5, 1, 0},
        {"07-03-2024", "08-03-2024", 5, 2, 0},
        {"07-03-2024", "", 5, 3, 0},
        {"07-03-2024", "08-03-2024", 5, 4, 0},
        {"06-03-2024", "xx", 5, 5, 0}},
       {QStringLiteral("5|06-03-2024|xx|K2|D5|5,00 €||5,00 €|"),
        QStringLiteral("3|07-03-2024||K2|D3|3,00 €||8,00 €|"),
        QStringLiteral("2|07-03-2024|08-03-2024|K2|D2|2,00 €||10,00 €|2,00 €"),
        QStringLiteral("4|07-03-2024|08-03-2024|K2|D4|4,00 €||14,00 €|6,00 €"),
        QStringLiteral("1|07-03-2024|09-03-2024|K2|D1|1,00 €||15,00 €|7,00 €")}},
      {"both amounts shown, their difference added",
       {{"08-03-2024", "08-03-2024", 5, 100, 30.25}},
       {QStringLiteral("1|08-03-2024|08-03-2024|K2|D1|100,00 €|30,25 €|69,75 €|69,75 €")}},
      {"amounts walked as shown, to the cent; the brought forward unrounded",
       {{"01-02-2024", "", 5, 0.004, 0}, {"09-03-2024", "09-03-2024", 5, 0.005, 0},
        {"10-03-2024", "10-03-2024", 5, 0.005, 0}},
       {QStringLiteral("|||Saldo Anterior||||0,00 €|0,00 €"),
        QStringLiteral("2|09-03-2024|09-03-2024|K2|D2|0,01 €||0,01 €|0,01 €"),
        QStringLiteral("3|10-03-2024|10-03-2024|K2|D3|0,01 €||0,02 €|0,02 €")}},
      {"kinds: nearest whole number, 0 and outside 0..40 empty; NReg 0 still listed",
       {{"11-03-2024", "11-03-2024", 5, 1, 0, 2.5f},
        {"12-03-2024", "12-03-2024", 5, 1, 0, 40.4f},
        {"13-03-2024", "13-03-2024", 5, 1, 0, 41},
        {"14-03-2024", "14-03-2024", 5, 1, 0, 0, 1, 0},
        {"15-03-2024", "15-03-2024", 5, 1, 0, -3}},
       {QStringLiteral("1|11-03-2024|11-03-2024|K2|D1|1,00 €||1,00 €|1,00 €"),
        QStringLiteral("2|12-03-2024|12-03-2024|K40|D2|1,00 €||2,00 €|2,00 €"),
        QStringLiteral("3|13-03-2024|13-03-2024||D3|1,00 €||3,00 €|3,00 €"),
        QStringLiteral("0|14-03-2024|14-03-2024||D4|1,00 €||4,00 €|4,00 €"),
        QStringLiteral("5|15-03-2024|15-03-2024||D5|1,00 €||5,00 €|5,00 €")}},
      {"record numbers as the pattern \"0\" writes them: rounded half away, none negative zero",
       {{"16-03-2024", "16-03-2024", 5, 1, 0, 2, 1, 2.5},
        {"17-03-2024", "17-03-2024", 5, 1, 0, 2, 1, -0.0},
        {"18-03-2024", "18-03-2024", 5, 1, 0, 2, 1, 1e15},
        {"19-03-2024", "19-03-2024", 5, 1, 0, 2, 1, 123456789}},
       {QStringLiteral("3|16-03-2024|16-03-2024|K2|D1|1,00 €||1,00 €|1,00 €"),
        QStringLiteral("0|17-03-2024|17-03-2024|K2|D2|1,00 €||2,00 €|2,00 €"),
        QStringLiteral("1000000000000000|18-03-2024|18-03-2024|K2|D3|1,00 €||3,00 €|3,00 €"),
        QStringLiteral("123456789|19-03-2024|19-03-2024|K2|D4|1,00 €||4,00 €|4,00 €")}},
      {"a movement date that is no date is neither listed nor brought forward",
       {{"", "", 5, 9, 0}, {"31-02-2024", "", 5, 9, 0}}, {}},
      {"dates written otherwise are shown as dd-mm-yyyy",
       {{"2/3/2024", "3.3.24", 5, 1, 0}},
       {QStringLiteral("1|02-03-2024|03-03-2024|K2|D1|1,00 €||1,00 €|1,00 €")}},
      {"a reversed period lists nothing and brings forward what lies before its start",
       {{"10-03-2024", "10-03-2024", 5, 3, 0}, {"20-03-2024", "20-03-2024", 5, 4, 0}},
       {QStringLiteral("|||Saldo Anterior||||3,00 €|3,00 €")},
       "15-03-2024", "01-03-2024"},
  };
  // Rounding differs by column. Kind 2.5 goes to the even neighbour and shows K2, while record
  // number 2.5 goes away from zero and shows 3. Amounts are rounded before they are added: 0.004
  // brought forward plus two movements of 0.005 gives 0.004 + 0.01 + 0.01 = 0.024, shown as 0,02.
  // Adding the stored amounts would give 0.014 and show 0,01.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Whole lists are compared, so a missing row, an extra one or a changed order fails the case
    // as surely as a wrong cell.
    EXPECT_EQ(linhas(calcular(c.movs, c.desde, c.ate)), c.esperado);
  }
}

// The hidden sort keys: the day serials of both dates; "0" for the brought-forward row
// and for a value date that is no date.
TEST(Extracto, SortKeys) {
  // The movement of 29 February lies before the period and only feeds the brought-forward row, at
  // index 0. The other two are listed, the first of them with an empty value date.
  const Extracto e = calcular({{"29-02-2024", "", 5, 1, 0}, {"01-03-2024", "", 5, 1, 0},
                               {"02-03-2024", "02-03-2024", 5, 1, 0}});
  ASSERT_EQ(e.linhas.size(), 3u);
  // Day serials count from 30-12-1899 as day 0, so 01-03-2024 is 45352 and the day after is 45353.
  const auto serial = [](int y, int m, int d) { return QString::number(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
  // Dates before 30-12-1899 have negative serials, so sorting on this key alone would put them
  // above the brought-forward row. The case with movements of 1870 in the table above holds that
  // row in first place.
  EXPECT_EQ(e.linhas[0][9], QStringLiteral("0"));
  // Empty here, unlike the "0" of a listed movement whose value date is no date.
  EXPECT_EQ(e.linhas[0][10], QString());
  EXPECT_EQ(e.linhas[1][9], serial(2024, 3, 1));
  EXPECT_EQ(e.linhas[1][10], QStringLiteral("0"));
  EXPECT_EQ(e.linhas[2][9], serial(2024, 3, 2));
  EXPECT_EQ(e.linhas[2][10], serial(2024, 3, 2));
  EXPECT_EQ(e.anterior, plat::Currency::fromDouble(1));
}

// Over the files: the kinds of "BNK_dscr.db_", the scale of the progress from the stored
// count, or from the records read when it is missing or 0; the progress reaches the end.
TEST(Extracto, FilesKindsAndProgressScale) {
  TempProgramFolder pasta;
  std::vector<Mov> ms;
  for (int i = 0; i < 10; ++i) ms.push_back({"05-03-2024", "05-03-2024", 5, 1, 0, 21});
  pasta.write(QString::fromLatin1(kFicheiroMovBancarios), ficheiro(ms));
  DescricoesFaixa cre;
  cre[0] = QStringLiteral("Pagamento com Cheque");
  // An empty return is taken as success. Without this file the kind cell checked further down
  // could not show a description.
  ASSERT_TRUE(GravarFaixaParametros(FaixaParametros::Creditos, cre).isEmpty());
  const TabelaTipos t = LerTabelaTipos();
  EXPECT_EQ(t[0], QString());
  // Only the credit range was written, so entry 1 stays empty. The first credit description lands
  // at entry 21.
  EXPECT_EQ(t[1], QString());
  EXPECT_EQ(t[21], QStringLiteral("Pagamento com Cheque"));

  const QString contador = QString::fromLatin1(kFicheiroContadorMovBancarios);
  // The pair with -1 writes no counter and must come first, because a counter written by a later
  // pair stays in the folder. With no counter or with 0 the scale is the 10 records read; 7 and 25
  // are used as stored, although neither matches the file.
  for (const auto& [guardado, escala] : {std::pair<double, qint64>{-1, 10}, {0, 10}, {7, 7}, {25, 25}}) {
    SCOPED_TRACE(guardado);
    if (guardado >= 0) {
      ASSERT_TRUE(plat::writeCounterVariant(contador, guardado));
    }
    EXPECT_EQ(EscalaProgressoExtracto(10), escala);
    std::vector<std::pair<qint64, qint64>> vistos;
    // This overload takes only the query: movements, kind names and progress scale all come from
    // the program folder.
    const Extracto e = CalcularExtracto({5, QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024")},
                                        [&](qint64 n, qint64 s) { vistos.emplace_back(n, s); });
    EXPECT_EQ(e.lidos, 10);
    ASSERT_EQ(e.linhas.size(), 10u);
    EXPECT_EQ(e.linhas[0][3], QStringLiteral("Pagamento com Cheque"));
    ASSERT_FALSE(vistos.empty());
    // The count is not capped by the scale: with a stored counter of 7 the last report is 10 of 7,
    // so whoever draws the progress must expect a count beyond it.
    EXPECT_EQ(vistos.back(), std::make_pair(qint64(10), escala));
  }
  // Told at every 4096th record and at the last, once each.
  ms.assign(2 * kPassoProgressoExtracto + 3, Mov{"05-03-2024", "05-03-2024", 6, 1, 0, 21});
  // All these movements belong to account 6, so none is listed for account 5. The progress still
  // runs, since it counts records read and not rows found.
  pasta.write(QString::fromLatin1(kFicheiroMovBancarios), ficheiro(ms));
  std::vector<qint64> lidos;
  CalcularExtracto({5, QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024")},
                   [&](qint64 n, qint64) { lidos.push_back(n); });
  // With a step of 4096 the file has 8195 records, and the reports come at 4096, 8192 and 8195.
  EXPECT_EQ(lidos, (std::vector<qint64>{kPassoProgressoExtracto, 2 * kPassoProgressoExtracto,
                                        2 * kPassoProgressoExtracto + 3}));
}

// Amounts of many digits: the balance moves by each amount as its cell shows it, on both
// sides of the cents that four decimals hold exactly.
TEST(Extracto, LargeAmountsMoveTheBalanceAsShown) {
  for (const double v : {123456789012.345, 175921860444.15, 175921860444.16, 98765432109876.5, 0.015, 2.675}) {
    SCOPED_TRACE(v);
    // The only movement, nothing brought forward and a value date inside the period: both balances
    // start from 0 and must end with exactly the text of the debit cell.
    const Extracto e = calcular({{"05-03-2024", "05-03-2024", 5, v, 0}});
    ASSERT_EQ(e.linhas.size(), 1u);
    EXPECT_EQ(e.linhas[0][7], e.linhas[0][5]);
    EXPECT_EQ(e.linhas[0][8], e.linhas[0][5]);
    // The expected text comes from the formatter and not from a literal, so for values such as
    // 2.675, which no double holds exactly, the test asks for agreement between the cells and does
    // not itself name the cent.
    EXPECT_EQ(e.linhas[0][5], plat::FormatCurrency(v));
  }
}

// No movement file: no rows, nothing created.
TEST(Extracto, MissingFileListsNothing) {
  TempProgramFolder pasta;
  // The progress callback is optional and is left out here.
  const Extracto e = CalcularExtracto({5, QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024")});
  EXPECT_TRUE(e.linhas.empty());
  EXPECT_EQ(e.lidos, 0);
  // Reading must leave the folder as it was: opening the file in a mode that creates it would
  // leave an empty one behind.
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroMovBancarios)));
}

}  // namespace extracto_test
