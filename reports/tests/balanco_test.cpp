// The association's balance over one small hand-made folder: the nine lines at a few dates
// (cents after each addition, lines 22 and 24 as credit less debit), and the day-by-day
// grid (cash and bank per day and exact, the other lines per month, the result as the sum
// of the cells shown). Records with no date count before every period and never take the
// date of the record before them.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/format.h"
#include "platform/testsupport/testsupport.h"
#include "reports/balanco.h"
#include "reports/tests/balancofixture.h"

namespace balanco_test {

using namespace banco;
using namespace imobilizado;
using namespace terceiros;
using namespace balanco;
using calvtest::TempProgramFolder;
using namespace balancotestes;
using namespace caixa;

// Each source with a record on the date, one the day after, an annulled one and one whose
// date is no date placed after a dated one; sub-cent amounts in cash and bank.
struct Pasta {
  TempProgramFolder pasta;
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroCaixa),
                bytesCaixa({{1, "10-03-2005", 100, 0},
                                  {2, "15-03-2005", 50.5, 0},
                                  {3, "16-03-2005", 1000, 0},
                                  {4, "sem data", 7, 0},
                                  {5, "01-03-2005", 999, 0, kCaixaAnulado},
                                  {0, "01-01-2005", 5000, 0},
                                  {7, "01-01-2005", 0.003, 0},
                                  {8, "01-01-2005", 0.003, 0}}));
    pasta.write(QString::fromLatin1(kFicheiroMovBancarios),
                balancotestes::banco({{1, "15-03-2005", "20-03-2005", 200, 0},
                                  {2, "20-03-2005", "15-03-2005", 300, 0},
                                  {3, "01-02-2005", "01-02-2005", 0, 40, kMovBancarioAnulado},
                                  {4, "01-02-2005", "01-02-2005", 0, 25},
                                  {5, "", "", 10, 0},
                                  {6, "01-01-2005", "", 0.006, 0}}));
    pasta.write(QString::fromLatin1(kFicheiroEntidades),
                entidades({{kEntidadeCliente},
                           {kEntidadeFornecedor},
                           {kEntidadeEstado},
                           {kEntidadeCliente, kEntidadeAnulada},
                           {4}}));
    pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades),
                registos({{"01-03-2005", 1, 500, 100},
                          {"16-03-2005", 1, 60, 0},
                          {"xx-xx-xxxx", 1, 20, 0},
                          {"01-03-2005", 2, 300, 0},
                          {"10-03-2005", 3, 0, 1000},
                          {"10-03-2005", 3, 0, 999, kRegistoEntAnulado},
                          {"01-03-2005", 4, 777, 0},
                          {"01-03-2005", 99, 1000, 0},
                          {"01-03-2005", -1, 1000, 0},
                          {"01-03-2005", 5, 100, 0},
                          {"20-12-2005", 2, 0, 5000}}));
    // Ages at 2005: 5 of 10 years, past its life, life 0 bought earlier and in the year,
    // bought on 15-03, no date (age 0), written off.
    pasta.write(QString::fromLatin1(kFicheiroImoveis), imoveis({{"01-06-2000", 10, 1000},
                                                                {"01-01-1990", 10, 300},
                                                                {"01-01-2004", 0, 80},
                                                                {"01-01-2005", 0, 70},
                                                                {"15-03-2005", 5, 600},
                                                                {"", 3, 90},
                                                                {"01-01-2000", 10, 5000, EstadoAbatido}}));
  }
  QStringList ficheiros() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }
};

QString texto(double v) { return plat::Format(v, QStringLiteral("0.00")); }

QString linhas(const ValoresBalanco& v) {
  QStringList out;
  for (double l : v.linhas) out << texto(l);
  out << texto(v.totalDebito) << texto(v.totalCredito);
  return out.join(u' ');
}

TEST(Balanco, NoveLinhasEmVariasDatas) {
  Pasta p;
  const QStringList antes = p.ficheiros();
  // 11 12 21 22 24 25 42 48 88 | debit credit
  const struct {
    const char* data;
    const char* esperado;
  } casos[] = {
      // the day before: cash 100 + 7 (0.003 twice rounds away each time), no 15-03 asset
      {"14-03-2005", "107,00 -14,99 420,00 -300,00 1000,00 0,00 1540,00 -880,00 472,01 1172,01 1172,01"},
      // on the date; the bank by its movement date, not its value date
      {"15-03-2005", "157,50 185,01 420,00 -300,00 1000,00 0,00 2140,00 -880,00 1322,51 2022,51 2022,51"},
      // the supplier now owes more than the association has: a negative result
      {"31-12-2005", "1157,50 485,01 480,00 4700,00 1000,00 0,00 2140,00 -880,00 -2317,49 3382,51 3382,51"},
  };
  for (const auto& c : casos) EXPECT_EQ(linhas(CalculoBalanco(QString::fromLatin1(c.data))), c.esperado) << c.data;
  EXPECT_EQ(p.ficheiros(), antes);
}

TEST(Balanco, PastaVaziaNaoCriaNadaNemDesenhaPassos) {
  TempProgramFolder pasta;
  QStringList eventos;
  ProgressoBalanco pr;
  pr.estado = [&](const QString& t) { eventos << t; };
  pr.fase = [&](double total) { eventos << QStringLiteral("fase %1").arg(total); };
  pr.passo = [&](double feito) { eventos << QStringLiteral("passo %1").arg(feito); };
  EXPECT_EQ(linhas(CalculoBalanco(QStringLiteral("31-12-2005"), pr)),
            "0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00");
  EXPECT_EQ(eventos, QStringList({"A consultar dados da caixa", "fase 0", "A consultar dados bancários", "fase 0",
                                  "A consultar dados de terceiros", "fase 0"}));
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST(Balanco, ProgressoPorPercentagem) {
  Pasta p;
  QStringList caixa;
  bool naCaixa = false;
  ProgressoBalanco pr;
  pr.estado = [&](const QString& t) { naCaixa = t == QStringLiteral("A consultar dados da caixa"); };
  pr.fase = [&](double total) { if (naCaixa) caixa << QStringLiteral("fase %1").arg(total); };
  pr.passo = [&](double feito) { if (naCaixa) caixa << QString::number(feito); };
  CalculoBalanco(QStringLiteral("15-03-2005"), pr);
  // six movements take part out of eight records, dated in or out
  EXPECT_EQ(caixa, QStringList({"fase 8", "1", "2", "3", "4", "5", "6"}));
  caixa.clear();
  CalcularBalancoDiario(QStringLiteral("15-03-2005"), pr);
  EXPECT_EQ(caixa, QStringList({"fase 8", "1", "2", "3", "4", "7", "8"}));  // own numbers
}

// Rows as "label|c1|...|c9".
QStringList grelha(const BalancoDiario& g) {
  QStringList out;
  for (const auto& linha : g.celulas) out << QStringList(linha.begin(), linha.end()).join(u'|');
  return out;
}

TEST(Balanco, DiaADiaEMesAMes) {
  Pasta p;
  const QStringList antes = p.ficheiros();
  {
    const BalancoDiario g = CalcularBalancoDiario(QStringLiteral("15-03-2005"));
    EXPECT_EQ(g.titulo, QStringLiteral("Variação do Balancete por Meses do Ano em: 15-03-2005"));
    const QStringList l = grelha(g);
    ASSERT_EQ(l.size(), 31);
    // Row 1: cash 7.006 and bank -14.994 before the month (no date included), the no-date
    // register in January, the assets of earlier years and the one without a date; the
    // result adds the cells as shown (672.012 unrounded).
    EXPECT_EQ(l[0], "01|7,01|-14,99|20,00|0,00|0,00|0,00|1.540,00|-880,00|672,02");
    EXPECT_EQ(l[1], "02|7,01|-14,99|20,00|0,00|0,00|0,00|1.540,00|-880,00|672,02");
    EXPECT_EQ(l[2], "03|7,01|-14,99|420,00|300,00|-1.000,00|0,00|2.140,00|-880,00|972,02");
    EXPECT_EQ(l[3], "04|7,01|-14,99|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
    EXPECT_EQ(l[9], "10|107,01|-14,99|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
    EXPECT_EQ(l[13], "14|107,01|-14,99|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
    for (int r = 15; r <= 31; ++r)
      EXPECT_EQ(l[r - 1], QStringLiteral("%1|157,51|185,01|0,00|0,00|0,00|0,00|0,00|0,00|0,00").arg(r));
  }
  {
    const BalancoDiario g = CalcularBalancoDiario(QStringLiteral("31-12-2005"));
    EXPECT_EQ(g.titulo, QStringLiteral("Variação do Balancete por Meses do Ano 2005"));
    const QStringList l = grelha(g);
    EXPECT_EQ(l[0], "01|1.157,51|485,01|20,00|0,00|0,00|0,00|1.540,00|-880,00|2.322,52");
    EXPECT_EQ(l[1], "02|1.157,51|485,01|20,00|0,00|0,00|0,00|1.540,00|-880,00|2.322,52");
    for (int r = 3; r <= 11; ++r)
      EXPECT_EQ(l[r - 1], QStringLiteral("%1|1.157,51|485,01|480,00|300,00|-1.000,00|0,00|2.140,00|-880,00|2.682,52")
                              .arg(r, 2, 10, QChar(u'0')));
    EXPECT_EQ(l[11], "12|1.157,51|485,01|480,00|-4.700,00|-1.000,00|0,00|2.140,00|-880,00|-2.317,48");
    for (int r = 13; r <= 31; ++r)
      EXPECT_EQ(l[r - 1], QStringLiteral("%1|1.157,51|485,01|0,00|0,00|0,00|0,00|0,00|0,00|0,00").arg(r));
  }
  EXPECT_EQ(p.ficheiros(), antes);
}

TEST(Balanco, RegrasDeSoma) {
  EXPECT_EQ(Somar(0.1, 0.2, Soma::Exacta), 0.1 + 0.2);
  EXPECT_EQ(Somar(0.1, 0.2, Soma::Geral), 0.3);
  EXPECT_EQ(Somar(1e20, 12345.678, Soma::Geral), 1.00000000000000e20);
  EXPECT_EQ(Somar(1, 0.004, Soma::Centimos), 1.0);
  EXPECT_EQ(Somar(1, 0.005, Soma::Centimos), 1.01);
  EXPECT_EQ(Somar(-1, -0.005, Soma::Centimos), -1.01);
  EXPECT_EQ(Somar(5, std::numeric_limits<double>::quiet_NaN(), Soma::Exacta), 5.0);  // kept
}

}  // namespace balanco_test
