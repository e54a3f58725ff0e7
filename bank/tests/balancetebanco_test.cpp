// The trial balance of the bank accounts: the sums by account code, the
// accounts shown, the rows' texts and the totals of the shown values, over
// small bank folders.
#include "bank/ficheiros/balancetebanco.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <limits>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/movbancarios.h"
#include "platform/counters.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"

namespace balancetebanco_test {

using namespace banco;
using namespace calvtest;

struct Mov {
  const char* data;
  const char* valor;  // value date
  qint16 conta;
  double deb, cre;
  float sit = 1;
};

QByteArray movimentos(const std::vector<Mov>& ms) {
  QByteArray b;
  int n = 0;
  for (const Mov& m : ms) {
    RegMovBancario r;
    r.NReg = ++n;
    r.DataMov = QString::fromLatin1(m.data);
    r.DataValor = QString::fromLatin1(m.valor);
    r.CodInt = m.conta;
    r.Doc = m.deb > 0 ? 2 : 22;
    r.Deb = m.deb;
    r.Cre = m.cre;
    r.sit = m.sit;
    b += kRegMovBancario.encode(r);
  }
  return b;
}

struct Conta {
  qint16 codigo;
  const char* numero;
  float sit = 0;
};

QByteArray contas(const std::vector<Conta>& cs) {
  QByteArray b;
  for (const Conta& c : cs) {
    RegContaBancaria r;
    r.CodInt = c.codigo;
    r.NumeroConta = QString::fromLatin1(c.numero);
    r.NomeBanco = QStringLiteral("Banco ") + QString::fromLatin1(c.numero) + QStringLiteral("   ");
    r.NomeTitular = QStringLiteral("Clube");
    r.Sit = c.sit;
    b += kRegContaBancaria.encode(r);
  }
  return b;
}

void escreverBanco(const TempProgramFolder& pasta, double contador, const std::vector<Conta>& cs,
                   const std::vector<Mov>& ms) {
  pasta.write(QString::fromLatin1(kFicheiroContadorContasBancarias), plat::RegContadorDouble::encode(contador));
  pasta.write(QString::fromLatin1(kFicheiroContasBancarias), contas(cs));
  pasta.write(QString::fromLatin1(kFicheiroMovBancarios), movimentos(ms));
}

QStringList textos(const std::vector<LinhaBalancete>& linhas) {
  QStringList out;
  for (const LinhaBalancete& l : linhas) {
    const TextosBalancete t = TextosLinhaBalancete(l);
    out << QStringList(t.begin(), t.end()).join(u'|');
  }
  return out;
}

// The counter sizes the sums: rounded half to even, kept within 0..32767.
TEST(Balancete, CounterSizesTheSums) {
  const struct {
    double contador;
    qint32 contas;
  } casos[] = {{0, 0},         {-3, 0},
               {2.5, 2},       {3.5, 4},
               {7, 7},         {32767, 32767},
               {40000, 32767}, {std::numeric_limits<double>::quiet_NaN(), 0},
               {1e300, 32767}, {-std::numeric_limits<double>::infinity(), 0}};
  for (const auto& k : casos) EXPECT_EQ(ContasDoBalancete(k.contador), k.contas) << k.contador;
}

// One table of movements at 15-06-2024, today in 2024, accounts 1 and 2 active;
// each case is the row of account 1 (code, number, bank, holder, general, year,
// book, available).
TEST(Balancete, WhichMovementsCountWhere) {
  const QDate hoje(2024, 6, 20);
  const struct {
    const char* nome;
    std::vector<Mov> movs;
    QString data;
    QString linha1;
  } casos[] = {
      {"on the date counts, a day later nowhere even with an earlier value "
       "date",
       {{"15-06-2024", "15-06-2024", 1, 100, 0}, {"16-06-2024", "10-06-2024", 1, 50, 0}},
       "15-06-2024",
       "1|001|Banco 001|Clube|100,00|0,00|100,00|0,00|100,00|100,00"},
      {"blank value date: general and year, not available",
       {{"10-06-2024", "", 1, 100, 0}, {"10-06-2024", "10-06-2024", 1, 0, 30}},
       "15-06-2024",
       "1|001|Banco 001|Clube|100,00|30,00|100,00|30,00|70,00|-30,00"},
      {"a value date after the date or no date: not available",
       {{"10-06-2024", "16-06-2024", 1, 100, 0}, {"10-06-2024", "3x-06-2024", 1, 7, 0}},
       "15-06-2024",
       "1|001|Banco 001|Clube|107,00|0,00|107,00|0,00|107,00|0,00"},
      {"annulled and status 0 count nowhere",
       {{"10-06-2024", "10-06-2024", 1, 100, 0, 2}, {"10-06-2024", "10-06-2024", 1, 100, 0, 0}},
       "15-06-2024",
       "1|001|Banco 001|Clube|0,00|0,00|0,00|0,00|0,00|0,00"},
      {"last year: general only",
       {{"31-12-2023", "31-12-2023", 1, 1234.5, 0}, {"01-01-2024", "01-01-2024", 1, 0, 0.5}},
       "15-06-2024",
       "1|001|Banco 001|Clube|1.234,50|0,50|0,00|0,50|1.234,00|1.234,00"},
      {"a date of an earlier year: no year sums",
       {{"10-06-2023", "10-06-2023", 1, 80, 0}},
       "30-06-2023",
       "1|001|Banco 001|Clube|80,00|0,00|0,00|0,00|80,00|80,00"},
      {"both amounts add their difference",
       {{"01-06-2024", "01-06-2024", 1, 100, 40}},
       "15-06-2024",
       "1|001|Banco 001|Clube|100,00|40,00|100,00|40,00|60,00|60,00"},
      {"a movement date that is no date counts as before the date and this "
       "year",
       {{"", "01-06-2024", 1, 10, 0}, {"xx-yy-zzzz", "", 1, 0, 4}},
       "15-06-2024",
       "1|001|Banco 001|Clube|10,00|4,00|10,00|4,00|6,00|10,00"},
      {"the year is today's, not the chosen date's",
       {{"10-06-2024", "10-06-2024", 1, 9, 0}},
       "31-12-2025",
       "1|001|Banco 001|Clube|9,00|0,00|9,00|0,00|9,00|9,00"},
      {"codes outside 0..counter and of other accounts reach no row",
       {{"10-06-2024", "10-06-2024", 0, 1, 0},
        {"10-06-2024", "10-06-2024", 3, 2, 0},
        {"10-06-2024", "10-06-2024", -1, 3, 0},
        {"10-06-2024", "10-06-2024", 32767, 4, 0},
        {"10-06-2024", "10-06-2024", 2, 5, 0}},
       "15-06-2024",
       "1|001|Banco 001|Clube|0,00|0,00|0,00|0,00|0,00|0,00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    TempProgramFolder pasta;
    escreverBanco(pasta, 2, {{1, "001"}, {2, "002"}}, k.movs);
    const std::vector<LinhaBalancete> l = CalcularBalancete(k.data, hoje);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(textos(l)[0], k.linha1);
  }
}

// The accounts shown: records 1 to the counter with status exactly 0 and a code
// above 0, in record order, each summed by its own code; an annulled account
// and its movements are gone from the rows and the totals.
TEST(Balancete, AccountsShownAndTheirTotals) {
  TempProgramFolder pasta;
  escreverBanco(pasta, 6, {{3, "003"}, {2, "002", 2}, {0, "000"}, {1, "001"}, {4, "004", 0.5f}, {5, "005"}},
                {{"01-06-2024", "01-06-2024", 1, 10, 0},
                 {"01-06-2024", "01-06-2024", 2, 1000, 0},
                 {"01-06-2024", "01-06-2024", 3, 0, 3},
                 {"01-06-2024", "01-06-2024", 4, 500, 0},
                 {"01-06-2024", "01-06-2024", 5, 7, 0}});
  const std::vector<LinhaBalancete> l = CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20));
  EXPECT_EQ(textos(l), (QStringList{"3|003|Banco 003|Clube|0,00|3,00|0,00|3,00|-3,00|-3,00",
                                    "1|001|Banco 001|Clube|10,00|0,00|10,00|0,00|10,00|10,00",
                                    "5|005|Banco 005|Clube|7,00|0,00|7,00|0,00|7,00|7,00"}));
  const TextosBalancete tot = TotaisBalancete(l);
  EXPECT_EQ(QStringList(tot.begin(), tot.end()).join(u'|'), QStringLiteral("|||                     T O T A I "
                                                                           "S|17,00|3,00|17,00|3,00|14,00|14,00"));

  // A counter of 4 reads records 1 to 4 only; no counter, no account.
  pasta.write(QString::fromLatin1(kFicheiroContadorContasBancarias), plat::RegContadorDouble::encode(4));
  EXPECT_EQ(CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20)).size(), 2u);
  QFile::remove(pasta.file(QString::fromLatin1(kFicheiroContadorContasBancarias)));
  EXPECT_TRUE(CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20)).empty());
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroContadorContasBancarias)));
}

// No active account: no rows and six zero totals. No movement file: zero sums,
// nothing made.
TEST(Balancete, NoAccountsOrNoMovements) {
  const TextosBalancete tot = TotaisBalancete({});
  EXPECT_EQ(QStringList(tot.begin(), tot.end()).join(u'|'),
            QStringLiteral("|||                     T O T A I S|0,00|0,00|0,00|0,00|0,00|0,00"));
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroContadorContasBancarias), plat::RegContadorDouble::encode(1));
  pasta.write(QString::fromLatin1(kFicheiroContasBancarias), contas({{1, "001"}}));
  EXPECT_EQ(textos(CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20))),
            QStringList{"1|001|Banco 001|Clube|0,00|0,00|0,00|0,00|0,00|0,00"});
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroMovBancarios)));
}

// Each total is the sum of the values as shown: three rows of 0,005 show 0,01
// each and total 0,03, where the unrounded sum would show 0,02; negative and
// grouped amounts likewise. An amount that shows no number adds 0.
TEST(Balancete, TotalsAddTheShownValues) {
  LinhaBalancete l;
  l.somas.debG = 0.005;
  l.somas.creG = 1234567.891;
  l.somas.debDisp = -0.004;
  const std::vector<LinhaBalancete> linhas(3, l);
  const TextosBalancete t = TextosLinhaBalancete(l);
  EXPECT_EQ(t[4], QStringLiteral("0,01"));
  EXPECT_EQ(t[8], QStringLiteral("-1.234.567,89"));
  const TextosBalancete tot = TotaisBalancete(linhas);
  EXPECT_EQ(tot[4], QStringLiteral("0,03"));
  EXPECT_EQ(tot[5], QStringLiteral("3.703.703,67"));
  EXPECT_EQ(tot[8], QStringLiteral("-3.703.703,67"));
  EXPECT_EQ(tot[9], QStringLiteral("0,00"));
  LinhaBalancete nenhum = l, dois = l;
  nenhum.somas.debAno = std::numeric_limits<double>::quiet_NaN();
  dois.somas.debAno = 2.5;
  EXPECT_EQ(TextosLinhaBalancete(nenhum)[6], QString());
  EXPECT_EQ(TotaisBalancete({nenhum, dois})[6], QStringLiteral("2,50"));
}

// A counter of 40000: the sums stop at code 32767, the accounts are read to the
// end of the file, and the highest code's movements count.
TEST(Balancete, CounterOf40000) {
  TempProgramFolder pasta;
  escreverBanco(pasta, 40000, {{1, "001"}, {32767, "max"}},
                {{"01-06-2024", "01-06-2024", 32767, 5, 0},
                 {"01-06-2024", "01-06-2024", 1, 2, 0},
                 {"01-06-2024", "01-06-2024", -32768, 9, 0}});
  EXPECT_EQ(textos(CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20))),
            (QStringList{"1|001|Banco 001|Clube|2,00|0,00|2,00|0,00|2,00|2,00",
                         "32767|max|Banco max|Clube|5,00|0,00|5,00|0,00|5,00|5,00"}));
}

// An account whose code lies above the counter has no sums and is left out; the
// progress is told by NReg every few thousand records and once at the end, the
// scale from the count.
TEST(Balancete, CodeAboveTheCounterAndProgress) {
  TempProgramFolder pasta;
  std::vector<Mov> ms(kPassoProgressoBalancete + 10, Mov{"01-06-2024", "01-06-2024", 1, 1, 0});
  escreverBanco(pasta, 2, {{1, "001"}, {9, "009"}}, ms);
  std::vector<double> vistos;
  double escala = -1;
  const auto l = CalcularBalancete(
      QStringLiteral("15-06-2024"), QDate(2024, 6, 20), [&](double e) { escala = e; },
      [&](double n) { vistos.push_back(n); });
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].somas.debG, double(ms.size()));
  EXPECT_EQ(vistos, (std::vector<double>{double(kPassoProgressoBalancete), double(ms.size())}));
  EXPECT_EQ(escala,
            double(ms.size()));  // no count file: the records in the file
  plat::writeCounterVariant(pasta.file(QString::fromLatin1(kFicheiroContadorMovBancarios)), 77);
  CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20), [&](double e) { escala = e; });
  EXPECT_EQ(escala, 77);
}

}  // namespace balancetebanco_test
