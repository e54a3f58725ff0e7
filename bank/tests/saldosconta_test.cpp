// The balances of one account over the bank movements.
#include <gtest/gtest.h>

#include "bank/ficheiros/saldosconta.h"
#include "platform/clock.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"

namespace saldosconta_test {

using namespace banco;
using namespace calvtest;

// One movement as a table row writes it. Dates stay as text so that a row can hold a blank or
// impossible one.
struct Mov {
  const char* data;
  const char* valor;  // value date
  qint16 conta;
  double deb, cre;
  // Rows that leave this out count towards the balances; the table expects a movement with 2 or 0
  // here to add nothing.
  float sit = 1;
};

// Builds the movement file's bytes in memory: records encoded end to end, numbered from 1 in list
// order. An empty list gives an empty array, which is the "no movements" case.
QByteArray ficheiro(const std::vector<Mov>& ms) {
  QByteArray b;
  int n = 0;
  for (const Mov& m : ms) {
    RegMovBancario r;
    r.NReg = ++n;
    r.DataMov = QString::fromLatin1(m.data);
    r.DataValor = QString::fromLatin1(m.valor);
    r.CodInt = m.conta;
    // The kind follows the side of the movement: 2 for a debit, 22 for a credit or for a row with
    // no debit.
    r.Doc = m.deb > 0 ? 2 : 22;
    r.Deb = m.deb;
    r.Cre = m.cre;
    r.sit = m.sit;
    b += kRegMovBancario.encode(r);
  }
  return b;
}

TEST(SaldosConta, Table) {
  // Today is 15-06-2024; the account is 5.
  struct Caso {
    const char* nome;
    std::vector<Mov> movs;
    // Suffix G sums every date, A the year of the reference date, M its month within that same
    // year, so June 2023 reaches only G. The available balance is debits less credits over
    // movements whose value date is valid: 999999 dated plus 1 undated gives debG 1000000 but
    // 999999 available.
    double debG, creG, debA, creA, debM, creM, disponivel;
    // Drops to 8 once a figure passes 999999 in size, with either sign.
    int letra = 10;
  };
  const Caso casos[] = {
      {"this month, both with a value date",
       {{"03-06-2024", "04-06-2024", 5, 100, 0}, {"10-06-2024", "10-06-2024", 5, 0, 40}},
       100, 40, 100, 40, 100, 40, 60},
      {"December of last year", {{"20-12-2023", "21-12-2023", 5, 70, 0}}, 70, 0, 0, 0, 0, 0, 70},
      {"this month of another year", {{"10-06-2023", "12-06-2023", 5, 0, 30}}, 0, 30, 0, 0, 0, 0, -30},
      {"earlier this year", {{"02-01-2024", "03-01-2024", 5, 12.34, 0}}, 12.34, 0, 12.34, 0, 0, 0, 12.34},
      {"blank value date: book balance only", {{"05-06-2024", "", 5, 100, 0}}, 100, 0, 100, 0, 100, 0, 0},
      {"a value date that is no date", {{"05-06-2024", "99-99-9999", 5, 100, 0}}, 100, 0, 100, 0, 100, 0, 0},
      {"a future value date counts as written", {{"14-06-2024", "20-06-2024", 5, 0, 25}}, 0, 25, 0, 25, 0, 25, -25},
      {"annulled, status 0 and another account",
       {{"05-06-2024", "05-06-2024", 5, 100, 0, 2}, {"05-06-2024", "05-06-2024", 5, 100, 0, 0},
        {"05-06-2024", "05-06-2024", 6, 100, 0}},
       0, 0, 0, 0, 0, 0, 0},
      {"a movement date that is no date", {{"xx", "05-06-2024", 5, 8, 0}}, 8, 0, 0, 0, 0, 0, 8},
      {"a million in debits: small figures at 8 points",
       {{"01-02-2020", "01-02-2020", 5, 999999, 0}, {"01-03-2020", "", 5, 1, 0}}, 1000000, 0, 0, 0, 0, 0, 999999, 8},
      {"exactly 999999 stays at 10", {{"01-02-2020", "01-02-2020", 5, 999999, 0}}, 999999, 0, 0, 0, 0, 0, 999999},
      {"available credits past 999999",
       {{"01-02-2020", "01-02-2020", 5, 0, 1000000}}, 0, 1000000, 0, 0, 0, 0, -1000000, 8},
      {"no movements", {}, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const plat::RecordView v(ficheiro(c.movs), kRegMovBancario.length());
    // The date is passed in, so the table does not depend on the clock.
    const SaldosConta s = CalcularSaldosConta(v, 5, QDate(2024, 6, 15));
    // Expected figures become Currency too, so 12.34 is compared as money and not as a binary
    // fraction.
    auto eur = [](double x) { return plat::Currency::fromDouble(x); };
    EXPECT_EQ(s.debG, eur(c.debG));
    EXPECT_EQ(s.creG, eur(c.creG));
    EXPECT_EQ(s.debA, eur(c.debA));
    EXPECT_EQ(s.creA, eur(c.creA));
    EXPECT_EQ(s.debM, eur(c.debM));
    EXPECT_EQ(s.creM, eur(c.creM));
    EXPECT_EQ(s.salG(), eur(c.debG - c.creG));
    EXPECT_EQ(s.contabilistico(), s.salG());
    EXPECT_EQ(s.salA(), eur(c.debA - c.creA));
    EXPECT_EQ(s.salM(), eur(c.debM - c.creM));
    EXPECT_EQ(s.disponivel(), eur(c.disponivel));
    EXPECT_EQ(s.tamanhoLetra(), c.letra);
  }
}

// The overload without a view or date takes its movements from the program folder and today from
// the clock, so both are replaced before the first call.
TEST(SaldosConta, OverTheFileOnToday) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 6, 15);
  EXPECT_EQ(CalcularSaldosConta(5).movimentos, 0);  // no file: zeros
  // Asking for balances must not create the missing file.
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroMovBancarios)));
  pasta.write(QString::fromLatin1(kFicheiroMovBancarios),
              ficheiro({{"03-06-2024", "04-06-2024", 5, 100, 0}, {"03-06-2024", "", 5, 0, 10}}));
  const SaldosConta s = CalcularSaldosConta(5);
  // The undated credit is still counted and lowers the month to 100 - 10 = 90, but leaves the
  // available balance at 100.
  EXPECT_EQ(s.movimentos, 2);
  EXPECT_EQ(s.salM(), plat::Currency::fromDouble(90));
  EXPECT_EQ(s.disponivel(), plat::Currency::fromDouble(100));
}

}  // namespace saldosconta_test
