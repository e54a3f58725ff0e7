// The report engines on a small hand-made diary, cash book and bank file with worked
// figures, and on the demo data set against a plain record-by-record reading.
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <random>

#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "reports/quadroresumo.h"
#include "reports/saldoanterior.h"
#include "reports/varrimentodiario.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "tools/dataset/conjunto.h"

namespace relatorios_test {

using contas::LerDiario;
using contas::RegDiario;

using comum::MesesEntre;
using comum::ValorData;

using namespace banco;
using namespace relatorios;
using namespace movtestes;
using namespace caixa;
using janelastestes::escreverDemo;
using calvtest::TempProgramFolder;

double dia(const char* t) { return ValorData(QString::fromLatin1(t)); }

RegraDiario periodo(const char* de, const char* ate) {
  RegraDiario r;
  r.desde = dia(de);
  r.ate = dia(ate);
  return r;
}

PedidoVarrimento pedido(Agrupamento a, RegraDiario r) {
  PedidoVarrimento p;
  p.agrupamento = a;
  p.regra = std::move(r);
  return p;
}

QStringList coluna(const QuadroResumo& q, int c) {
  QStringList out;
  for (const LinhaQuadro& l : q.linhas) out << l.celulas.value(c);
  return out;
}

// The balance brought forward: the day before in, the first day out, annulled and number 0
// out, a date that is no date in, the bank by movement date at status 1 only.
TEST(SaldoAnterior, WorkedFigures) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("CaxHis.db_"),
              bytesCaixa({{1, "14-01-2024", 100.10, 0},         // the day before: in
                     {2, "15-01-2024", 999, 0},            // the first day: out
                     {3, "10-01-2024", 50, 0, 2},          // annulled: out
                     {0, "10-01-2024", 70, 0},             // number 0: out
                     {5, "sem data", 5.25, 0},             // no date: serial 0, in
                     {6, "01-01-2023", 0, 30.20}}));       // a payment
  pasta.write(QStringLiteral("BNK_His.Db_"),
              movtestes::banco({{1, "14-01-2024", "20-01-2024", 1000, 0},  // value date after: in
                     {2, "15-01-2024", "10-01-2024", 500, 0},   // movement date on the day: out
                     {3, "02-01-2024", "02-01-2024", 0, 200.50},
                     {4, "02-01-2024", "02-01-2024", 77, 0, 0},   // status 0: out
                     {5, "02-01-2024", "02-01-2024", 88, 0, 2},   // annulled: out
                     {0, "02-01-2024", "02-01-2024", 99, 0}}));  // number 0: out
  const Saldos s = SaldoAnterior(dia("15-01-2024"));
  EXPECT_DOUBLE_EQ(s.caixa, 75.15);
  EXPECT_DOUBLE_EQ(s.banco, 799.50);
  EXPECT_DOUBLE_EQ(s.saldo, 874.65);
  // The next day takes the first day's movements in.
  EXPECT_DOUBLE_EQ(SaldoAnterior(dia("16-01-2024")).saldo, 874.65 + 999 + 500);
  // Before everything only the movement without a date is left.
  EXPECT_DOUBLE_EQ(SaldoAnterior(dia("01-01-2000")).saldo, 5.25);
}

// Cents after every movement: three 0.004 give 0.00 in each part; a payment above the
// receipts goes negative; missing files give 0.
TEST(SaldoAnterior, CentsAfterEachMovementAndMissingFiles) {
  TempProgramFolder pasta;
  EXPECT_EQ(SaldoAnterior(dia("01-01-2024")).saldo, 0.0);
  EXPECT_FALSE(pasta.exists(QStringLiteral("CaxHis.db_")));  // nothing is created
  pasta.write(QStringLiteral("CaxHis.db_"),
              bytesCaixa({{1, "01-12-2023", 0.004, 0}, {2, "02-12-2023", 0.004, 0}, {3, "03-12-2023", 0.004, 0}}));
  pasta.write(QStringLiteral("BNK_His.Db_"), movtestes::banco({{1, "01-12-2023", "", 0.004, 0},
                                                    {2, "01-12-2023", "", 0.004, 0},
                                                    {3, "01-12-2023", "", 0.004, 0},
                                                    {4, "01-12-2023", "", 10, 25.5}}));
  const Saldos s = SaldoAnterior(dia("01-01-2024"));
  EXPECT_EQ(s.caixa, 0.0);
  EXPECT_DOUBLE_EQ(s.banco, -15.5);
  EXPECT_DOUBLE_EQ(s.saldo, -15.5);
  EXPECT_EQ(plat::Format(s.caixa, QStringLiteral("###,##0.00")), QStringLiteral("0,00"));
}

// The quick cents agree with the formatted-and-read-back rounding, halves included.
TEST(SaldoAnterior, CentsAgreeWithFormattedRounding) {
  std::vector<double> v{0.005, 0.015, 1.005, 2.675, -0.125, -2.675, 0.004, -0.004, 1234.565, 1e13 + 0.005,
                        0.1 + 0.2, 8.345, 1.115, 99999999.995, 0.0049999999999999};
  std::mt19937_64 g(7);
  std::uniform_int_distribution<qint64> mil(-100000000, 100000000);
  for (int i = 0; i < 20000; ++i) v.push_back(double(mil(g)) / 1000.0);  // many exact halves
  for (int i = 0; i < 20000; ++i) v.push_back(double(mil(g)) / 10000.0 + double(mil(g)) / 1e9);
  for (double x : v) {
    const double c = Centimos(x);
    EXPECT_EQ(c, plat::roundHalfAway(x, 2) + 0.0) << x;
    EXPECT_FALSE(std::signbit(c) && c == 0) << x;
  }
}

// The daily summary: day sums, %, running sums, result, balance; the day of a movement
// and its counter-movement is not listed; annulled and number-0 records and a date that
// is no date count nowhere; the first and last days count, the days around them do not.
TEST(ResumoDiario, WorkedFigures) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("Ziv_His.db_"),
              diario({{1, "29-02-2024", 999, 0},           // the day before: out
                      {2, "01-03-2024", 100, 0},
                      {3, "01-03-2024", 0, 40},
                      {4, "02-03-2024", 25, 0},            // and its counter-movement:
                      {5, "02-03-2024", -25, 0},           // the day sums to 0
                      {6, "03-03-2024", 300, 0, 2},        // annulled
                      {0, "03-03-2024", 300, 0},           // number 0
                      {8, "xx-03-2024", 300, 0},           // no date
                      {9, "04-03-2024", 150, 60},          // last day
                      {10, "05-03-2024", 0, 999}}));       // the day after
  pasta.write(QStringLiteral("CaxHis.db_"), bytesCaixa({{1, "29-02-2024", 1000, 0}, {2, "01-03-2024", 7, 0}}));
  const PedidoVarrimento p = pedido(Agrupamento::Dia, periodo("01-03-2024", "04-03-2024"));
  const ResultadoVarrimento r = VarrerDiario(p);
  ASSERT_EQ(r.grupos.size(), 4u);
  EXPECT_EQ(r.contados, 5);
  EXPECT_DOUBLE_EQ(r.totalReceitas, 250);
  EXPECT_DOUBLE_EQ(r.totalDespesas, 100);
  OpcoesQuadro o;
  o.omitirVazios = true;
  o.saldoAnterior = SaldoAnterior(p.regra.desde).saldo;
  const QuadroResumo q = MontarQuadro(p, r, o);
  ASSERT_EQ(q.linhas.size(), 2u);
  EXPECT_EQ(q.linhas[0].celulas,
            QStringList({"01-03-2024", "100,00", "40 %", "100,00", "40,00", "40 %", "40,00", "60,00", "40 %",
                         "60,00", "1.060,00"}));
  EXPECT_EQ(q.linhas[1].celulas,
            QStringList({"04-03-2024", "150,00", "60 %", "250,00", "60,00", "60 %", "100,00", "90,00", "60 %",
                         "150,00", "1.150,00"}));
  EXPECT_EQ(q.textoSaldoAnterior, QStringLiteral("1.000,00"));
  EXPECT_EQ(q.textoSaldoSeguinte, QStringLiteral("1.150,00"));
  EXPECT_EQ(q.textoSaldoSeguinte, q.linhas.back().celulas[10]);

  // Listing every group keeps the zero day, with its shares written.
  o.omitirVazios = false;
  const QuadroResumo todos = MontarQuadro(p, r, o);
  ASSERT_EQ(todos.linhas.size(), 4u);
  EXPECT_EQ(todos.linhas[1].celulas.mid(0, 3), QStringList({"02-03-2024", "0,00", "0 %"}));
}

// Shares whose divisor is 0 stay empty, the rest of the row is written: no revenue at
// all; equal totals for the result; a negative result total turns a positive share.
TEST(ResumoDiario, ZeroDivisors) {
  const std::vector<Grupo> g{{0, 50}, {0, 150}};
  const QuadroResumo q = MontarQuadro(g, 0, 200, nullptr, {});
  EXPECT_EQ(coluna(q, 2), QStringList({"", ""}));
  EXPECT_EQ(coluna(q, 5), QStringList({"25 %", "75 %"}));
  EXPECT_EQ(coluna(q, 8), QStringList({"25 %", "75 %"}));  // -50 / -200
  const std::vector<Grupo> iguais{{100, 0}, {0, 100}};
  const QuadroResumo e = MontarQuadro(iguais, 100, 100, nullptr, {});
  EXPECT_EQ(coluna(e, 8), QStringList({"", ""}));
  EXPECT_EQ(coluna(e, 9), QStringList({"100,00", "0,00"}));
  const QuadroResumo v = MontarQuadro({{10, 0}}, 10, 30, nullptr, {});
  EXPECT_EQ(v.linhas[0].celulas[8], QStringLiteral("-50 %"));
  const QuadroResumo nada = MontarQuadro({{0, 0}, {0, 0}}, 0, 0, nullptr, {});
  ASSERT_EQ(nada.linhas.size(), 2u);
  EXPECT_EQ(nada.linhas[0].celulas, QStringList({"", "0,00", "", "0,00", "0,00", "", "0,00", "0,00", "", "0,00", "0,00"}));
  OpcoesQuadro dez;
  dez.comSaldo = false;
  EXPECT_EQ(MontarQuadro(g, 0, 200, nullptr, dez).linhas[0].celulas.size(), 10);
}

// By month from 15-01-2024 to 10-03-2025: 15 rows JAN 2024 to MAR 2025, the first from
// 15 January, the last up to 10 March, an empty month listed with zeros.
TEST(ResumoMensal, FifteenMonths) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("Ziv_His.db_"),
              diario({{1, "14-01-2024", 1000, 0},
                      {2, "15-01-2024", 100, 0},
                      {3, "31-01-2024", 0, 20},
                      {4, "01-02-2024", 50, 0},
                      {5, "10-03-2025", 10, 0},
                      {6, "11-03-2025", 1000, 0},
                      {7, "20-06-2024", 40, 30}}));
  const PedidoVarrimento p = pedido(Agrupamento::Mes, periodo("15-01-2024", "10-03-2025"));
  const ResultadoVarrimento r = VarrerDiario(p);
  ASSERT_EQ(r.grupos.size(), 15u);
  const QuadroResumo q = MontarQuadro(p, r, {});
  ASSERT_EQ(q.linhas.size(), 15u);
  EXPECT_EQ(q.linhas.front().celulas[0], QStringLiteral("JAN 2024"));
  EXPECT_EQ(q.linhas[11].celulas[0], QStringLiteral("DEZ 2024"));
  EXPECT_EQ(q.linhas.back().celulas[0], QStringLiteral("MAR 2025"));
  EXPECT_EQ(q.linhas[0].celulas.mid(1, 6), QStringList({"100,00", "50 %", "100,00", "20,00", "40 %", "20,00"}));
  EXPECT_EQ(q.linhas[2].celulas.mid(1, 9),
            QStringList({"0,00", "0 %", "150,00", "0,00", "0 %", "20,00", "0,00", "0 %", "130,00"}));
  EXPECT_EQ(q.linhas.back().celulas[1], QStringLiteral("10,00"));
  EXPECT_DOUBLE_EQ(r.totalReceitas, 200);
}

// A reversed period gives no row (day, month, week), the balances equal; by weekday the
// seven rows stay, with zeros and empty shares.
TEST(ResumoDiario, ReversedPeriod) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("Ziv_His.db_"), diario({{1, "15-06-2024", 100, 0}}));
  pasta.write(QStringLiteral("CaxHis.db_"), bytesCaixa({{1, "01-01-2023", 80, 0}}));
  const RegraDiario inv = periodo("31-12-2024", "01-01-2024");
  for (Agrupamento a : {Agrupamento::Dia, Agrupamento::Mes, Agrupamento::Semana, Agrupamento::Ano}) {
    const PedidoVarrimento p = pedido(a, inv);
    const ResultadoVarrimento r = VarrerDiario(p);
    EXPECT_EQ(r.contados, 0);
    OpcoesQuadro o;
    o.saldoAnterior = SaldoAnterior(inv.desde).saldo;
    const QuadroResumo q = MontarQuadro(p, r, o);
    EXPECT_TRUE(q.linhas.empty()) << int(a);
    EXPECT_EQ(q.textoSaldoSeguinte, QStringLiteral("80,00"));
    EXPECT_EQ(q.textoSaldoAnterior, q.textoSaldoSeguinte);
  }
  const PedidoVarrimento s = pedido(Agrupamento::DiaSemana, inv);
  const QuadroResumo q = MontarQuadro(s, VarrerDiario(s), {});
  ASSERT_EQ(q.linhas.size(), 7u);
  EXPECT_EQ(coluna(q, 0).front(), QStringLiteral("Domingo"));
  EXPECT_EQ(coluna(q, 0).back(), QStringLiteral("Sábado"));
  EXPECT_EQ(coluna(q, 2), QStringList(7, QString()));
}

// Years: the default range on 15-06-2024 gives the eleven rows 2014 to 2024; shares,
// running sums and the balance column; 31-12 of the last year counts, 01-01 after it not.
// Bounds that are no years from 100 to 9999, or reversed, give no row.
TEST(ResumoAnual, DefaultRangeAndFigures) {
  TempProgramFolder pasta;
  calvtest::FixedClock relogio{2024, 6, 15};
  pasta.write(QStringLiteral("Ziv_His.db_"),
              diario({{1, "31-12-2013", 5000, 0},
                      {2, "10-05-2016", 100, 0},
                      {3, "31-12-2024", 300, 450},
                      {4, "01-01-2025", 7000, 0}}));
  pasta.write(QStringLiteral("CaxHis.db_"), bytesCaixa({{1, "31-12-2013", 1000, 0}}));
  const int ano = plat::today().year();
  const PedidoVarrimento p = pedido(Agrupamento::Ano, PeriodoAnos(ano - 10, ano));
  const ResultadoVarrimento r = VarrerDiario(p);
  OpcoesQuadro o;
  o.saldoAnterior = SaldoAnterior(p.regra.desde).saldo;
  const QuadroResumo q = MontarQuadro(p, r, o);
  ASSERT_EQ(q.linhas.size(), 11u);
  EXPECT_EQ(coluna(q, 0).front(), QStringLiteral("2014"));
  EXPECT_EQ(coluna(q, 0).back(), QStringLiteral("2024"));
  EXPECT_EQ(q.linhas[2].celulas,
            QStringList({"2016", "100,00", "25 %", "100,00", "0,00", "0 %", "0,00", "100,00", "-200 %", "100,00",
                         "1.100,00"}));
  EXPECT_EQ(q.linhas[10].celulas.mid(1), QStringList({"300,00", "75 %", "400,00", "450,00", "100 %", "450,00",
                                                      "-150,00", "300 %", "-50,00", "950,00"}));
  EXPECT_EQ(q.linhas[0].celulas[2], QStringLiteral("0 %"));
  EXPECT_EQ(q.textoSaldoAnterior, QStringLiteral("1.000,00"));
  EXPECT_EQ(q.textoSaldoSeguinte, QStringLiteral("950,00"));

  for (auto [de, ate] : std::vector<std::pair<double, double>>{
           {99, 2024}, {2024, 10000}, {0, 2024}, {2024.5, 2025}, {2025, 2024}, {-5, 1e9}}) {
    const PedidoVarrimento m = pedido(Agrupamento::Ano, PeriodoAnos(de, ate));
    EXPECT_TRUE(VarrerDiario(m).grupos.empty()) << de << " " << ate;
    EXPECT_TRUE(MontarQuadro(m, VarrerDiario(m), {}).linhas.empty());
  }
  EXPECT_EQ(NumeroGrupos(Agrupamento::Ano, PeriodoAnos(100, 9999)), 9900);
}

// Weekday and week: a Monday adds to "Segunda-feira" whatever its date; weeks Sunday to
// Saturday labelled on past the year's end (51 to 54 from 20-12-2023 to 10-01-2024).
TEST(ResumoSemanal, WeekdaysAndWeeks) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("Ziv_His.db_"),
              diario({{1, "20-12-2023", 1, 0},     // Wednesday, week 51
                      {2, "23-12-2023", 2, 0},     // Saturday, week 51
                      {3, "24-12-2023", 4, 0},     // Sunday, week 52
                      {4, "31-12-2023", 8, 0},     // Sunday, week 53
                      {5, "06-01-2024", 16, 0},    // Saturday, week 53
                      {6, "07-01-2024", 32, 0},    // Sunday, week 54
                      {7, "08-01-2024", 64, 0},    // Monday, week 54
                      {8, "11-01-2024", 128, 0}}));  // after the period
  const RegraDiario per = periodo("20-12-2023", "10-01-2024");
  const PedidoVarrimento w = pedido(Agrupamento::Semana, per);
  const QuadroResumo q = MontarQuadro(w, VarrerDiario(w), {});
  EXPECT_EQ(coluna(q, 0), QStringList({"51", "52", "53", "54"}));
  EXPECT_EQ(coluna(q, 1), QStringList({"3,00", "4,00", "24,00", "96,00"}));
  const PedidoVarrimento s = pedido(Agrupamento::DiaSemana, per);
  const ResultadoVarrimento r = VarrerDiario(s);
  ASSERT_EQ(r.grupos.size(), 7u);
  EXPECT_EQ(r.grupos[0].receita, 4 + 8 + 32);  // Sundays
  EXPECT_EQ(r.grupos[1].receita, 64);          // Monday
  EXPECT_EQ(r.grupos[6].receita, 2 + 16);      // Saturdays
  EXPECT_EQ(MontarQuadro(s, r, {}).linhas[1].celulas[0], QStringLiteral("Segunda-feira"));
  // One day; a Saturday and the Sunday after it.
  EXPECT_EQ(NumeroGrupos(Agrupamento::Semana, periodo("10-01-2024", "10-01-2024")), 1);
  EXPECT_EQ(NumeroGrupos(Agrupamento::Semana, periodo("06-01-2024", "07-01-2024")), 2);
  EXPECT_EQ(RotuloGrupo(Agrupamento::Semana, periodo("01-01-2023", "01-01-2023"), 0), QStringLiteral("1"));
}

// The filters: the code range (the "z" bound takes in the sub-accounts, a lower bound
// above the upper takes nothing), the document types, movements with revenue or with
// expense; kept rows in file order with their records; groups by account, a number that
// names no account adding to no group.
TEST(VarrimentoDiario, FiltersAccountsAndKeptRows) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("Ziv_His.db_"),
              diario({{1, "01-03-2024", 10, 0, 0, "62", 2, 1},
                      {2, "02-03-2024", 20, 0, 0, "6211", 3, 2},
                      {3, "03-03-2024", 0, 40, 0, "621", 4, 3},
                      {4, "04-03-2024", 80, 0, 0, "63", 5, 1},
                      {5, "05-03-2024", 160, 0, 0, "6", 1, 1},
                      {6, "06-03-2024", 320, 0, 0, "62", 9, 1},    // account 9: no such group
                      {7, "07-03-2024", 640, 0, 0, "62", 2.5, 1}}));  // nor 2.5
  const auto soma = [](RegraDiario r) {
    PedidoVarrimento p;
    p.regra = std::move(r);
    return VarrerDiario(p).totalReceitas;
  };
  RegraDiario r = periodo("01-03-2024", "31-03-2024");
  QString ate = QStringLiteral("62");
  EXPECT_TRUE(AlargarContaAte(QStringLiteral("62"), ate));
  EXPECT_EQ(ate, QStringLiteral("62z"));
  EXPECT_FALSE(AlargarContaAte(QStringLiteral("62"), ate));  // already widened
  r.contaDe = QStringLiteral("62");
  r.contaAte = ate;
  EXPECT_EQ(soma(r), 10 + 20 + 320 + 640);
  r.contaAte = QStringLiteral("62");
  EXPECT_EQ(soma(r), 10 + 320 + 640);
  r.contaDe = QStringLiteral("63");
  EXPECT_EQ(soma(r), 0);
  r.contaDe = r.contaAte = std::nullopt;
  r.tipoDe = 2;
  r.tipoAte = 3;
  EXPECT_EQ(soma(r), 20);
  r.tipoDe = 3;
  r.tipoAte = 1;
  EXPECT_EQ(soma(r), 0);
  r.tipoDe = r.tipoAte = std::nullopt;

  PedidoVarrimento p = pedido(Agrupamento::Conta, r);
  p.contas = 5;
  p.manterMovimentos = true;
  p.regra.valores = Valores::ComDespesa;
  ResultadoVarrimento k = VarrerDiario(p);
  ASSERT_EQ(k.movimentos.size(), 1u);
  EXPECT_EQ(k.movimento(0).Codigo, QStringLiteral("621"));
  EXPECT_EQ(k.movimento(0).NumRegisto, 3);
  EXPECT_EQ(k.movimento(5).NumRegisto, 0);  // out of range: a zero record
  p.regra.valores = Valores::ComReceita;
  k = VarrerDiario(p);
  ASSERT_EQ(k.movimentos.size(), 6u);
  EXPECT_EQ(k.movimentos[1].registo, 2);
  EXPECT_EQ(k.movimentos[1].serial, int(dia("02-03-2024")));
  EXPECT_EQ(k.movimentos[1].receita, plat::Currency::fromDouble(20));
  ASSERT_EQ(k.grupos.size(), 5u);
  EXPECT_EQ(k.grupos[0].receita, 160);
  EXPECT_EQ(k.grupos[1].receita, 10);
  EXPECT_EQ(k.grupos[4].receita, 80);
  EXPECT_DOUBLE_EQ(k.totalReceitas, 1230);  // every counted movement, grouped or not
}

// The ways of adding; the progress callback ends on the last register that passes status
// and number; a missing diary counts nothing.
TEST(VarrimentoDiario, SumModesAndProgress) {
  TempProgramFolder pasta;
  {
    PedidoVarrimento p = pedido(Agrupamento::Dia, periodo("01-03-2024", "01-03-2024"));
    const ResultadoVarrimento r = VarrerDiario(p);
    EXPECT_FALSE(r.lido);
    EXPECT_EQ(r.grupos.size(), 1u);
    EXPECT_EQ(r.contados, 0);
  }
  pasta.write(QStringLiteral("Ziv_His.db_"),
              diario({{1, "01-03-2024", 0.0049, 0}, {2, "01-03-2024", 0.0049, 0}, {3, "01-03-2024", 0.0049, 0},
                      {4, "01-03-2024", 0.1, 0}, {5, "01-03-2024", 0.2, 0}, {6, "01-03-2024", 1, 0, 2}}));
  PedidoVarrimento p = pedido(Agrupamento::Dia, periodo("01-03-2024", "01-03-2024"));
  std::vector<double> progresso;
  p.progresso = [&](double reg) { progresso.push_back(reg); };
  p.somaGrupos = ModoSoma::Centimos;
  p.somaTotais = ModoSoma::Moeda;
  ResultadoVarrimento r = VarrerDiario(p);
  EXPECT_TRUE(r.lido);
  EXPECT_DOUBLE_EQ(r.grupos[0].receita, 0.30);
  EXPECT_EQ(r.totalReceitas, 0.3147);
  ASSERT_FALSE(progresso.empty());
  EXPECT_EQ(progresso.back(), 5);
  p.somaGrupos = ModoSoma::Real;
  r = VarrerDiario(p);
  EXPECT_EQ(r.grupos[0].receita, 0.0049 + 0.0049 + 0.0049 + 0.1 + 0.2);
}

// On the demo data set the pass and the balance agree with a plain reading of every
// record through the layouts.
TEST(VarrimentoDiario, DemoDataAgreesWithPlainReading) {
  TempProgramFolder pasta;
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));

  const RegraDiario per = periodo("15-01-2023", "10-03-2024");
  const PedidoVarrimento p = pedido(Agrupamento::Mes, per);
  const ResultadoVarrimento r = VarrerDiario(p);
  std::vector<Grupo> esperado(15);
  plat::Currency tr, td;
  qint64 contados = 0;
  for (const RegDiario& m : LerDiario()) {
    if (!m.valido() || !m.eMovimento()) continue;
    const double s = ValorData(m.Data);
    if (s < per.desde || s > per.ate) continue;
    const int i = int(MesesEntre(QStringLiteral("15-01-2023"), m.Data)) - 1;
    esperado[size_t(i)].receita += m.Receita.toDouble();
    esperado[size_t(i)].despesa += m.Despesa.toDouble();
    tr += m.Receita;
    td += m.Despesa;
    ++contados;
  }
  ASSERT_GT(contados, 100);
  EXPECT_EQ(r.contados, contados);
  EXPECT_EQ(r.totalReceitas, tr.toDouble());
  EXPECT_EQ(r.totalDespesas, td.toDouble());
  ASSERT_EQ(r.grupos.size(), esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(r.grupos[i].receita, esperado[i].receita) << i;
    EXPECT_EQ(r.grupos[i].despesa, esperado[i].despesa) << i;
  }

  const double primeiro = dia("01-06-2023");
  double caixa = 0, banco = 0;
  const plat::RecordFile fc(QString::fromLatin1(kFicheiroCaixa), kRegCaxHis.length(), plat::RecordFile::ReadOnly);
  for (qint64 n = 1; n <= fc.count(); ++n) {
    const RegCaxHis c = fc.read(kRegCaxHis, n);
    if (c.Sit == 0 && c.NReg > 0 && ValorData(c.Data) < primeiro) caixa = plat::roundHalfAway(caixa + c.valor(), 2);
  }
  const plat::RecordFile fb(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length(),
                            plat::RecordFile::ReadOnly);
  for (qint64 n = 1; n <= fb.count(); ++n) {
    const RegMovBancario b = fb.read(kRegMovBancario, n);
    if (b.sit == 1 && b.NReg > 0 && ValorData(b.DataMov) < primeiro) banco = plat::roundHalfAway(banco + b.valor(), 2);
  }
  const Saldos s = SaldoAnterior(primeiro);
  EXPECT_NE(caixa, 0);
  EXPECT_NE(banco, 0);
  EXPECT_EQ(s.caixa, caixa);
  EXPECT_EQ(s.banco, banco);
  EXPECT_EQ(s.saldo, plat::roundHalfAway(caixa + banco, 2));
}

}  // namespace relatorios_test
