// The report by the chart of accounts (Ziv43B) on hand-made chart, counter and diary files:
// the computation's cases, the roll-up against a walk over every pair of rows, a damaged
// counter, the window's run, the level filter and the branches, the account fields, the
// keys, the print panel, and its look on the demo data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <map>
#include <limits>
#include <random>
#include <vector>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "common/grelharotinas.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "reports/tests/elementos.h"
#include "printing/vabvx.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv43b.h"
#include "tools/dataset/conjunto.h"

namespace ziv43b_test {

using namespace ctl;

using contas::RegConta;
using contas::RegDiario;
using contas::kContaActiva;
using contas::kContaEliminada;
using contas::kFicheiroContadorContas;
using contas::kFicheiroContadorDiario;
using contas::kFicheiroContas;
using contas::kFicheiroDiario;
using contas::kMovimentoAnulado;
using contas::kRegConta;
using contas::kRegDiario;

using comum::RegCorNivel;
using comum::kFicheiroCorGrid;
using comum::kRegCorNivel;

using namespace calvtest;
using namespace janelastestes;
using namespace movtestes;
using namespace relatorios;
using movtestes::contas;  // the helper, not the accounts' namespace

const QString kContas = QString::fromLatin1(kFicheiroContas);
const QString kContador = QString::fromLatin1(kFicheiroContadorContas);
const QString kDiario = QString::fromLatin1(kFicheiroDiario);

// A movement of `receita` and `despesa` on the account of internal number codInt.
Mov mv(double reg, double codInt, double receita, double despesa = 0, const char* data = "15-03-2024",
       float estado = 0) {
  return {reg, data, receita, despesa, estado, "", codInt};
}

// The rows as "code|revenue|expenses|result".
QStringList linhas(const relatorios::RelatorioPlano& r) {
  QStringList out;
  for (const auto& l : r.linhas) out << QStringList{l.chave, l.receitas, l.despesas, l.resultado}.join(u'|');
  return out;
}

relatorios::RelatorioPlano calcular(const QByteArray& contas, const QByteArray& diario, double n, const char* c1,
                                    const char* c2, const char* desde = "01-01-2024",
                                    const char* ate = "31-12-2024") {
  const plat::RecordView vc(contas, kRegConta.length());
  return relatorios::CalcularRelatorioPlano(QString::fromLatin1(desde), QString::fromLatin1(ate),
                                            QString::fromLatin1(c1), QString::fromLatin1(c2),
                                            std::make_shared<const plat::RecordView>(diario, kRegDiario.length()), &vc,
                                            n);
}

// The grid's account rows that show, by code.
QString visiveis(const Ziv43B& w) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r)
    if (w.Grid1->RowHeight(r) > 0) out << w.Grid1->TextMatrix(r, 2);
  return out.join(u' ');
}

int linhaDe(const Ziv43B& w, const QString& codigo) {
  for (int r = 1; r < w.Grid1->Rows(); ++r)
    if (w.Grid1->TextMatrix(r, 2) == codigo) return r;
  return -1;
}

void consultar(Ziv43B& w, const char* de, const char* ate, const char* c1, const char* c2) {
  w.Desde->setTexto(QString::fromLatin1(de));
  w.Ate->setTexto(QString::fromLatin1(ate));
  w.NConta1->setTexto(QString::fromLatin1(c1));
  w.NConta2->setTexto(QString::fromLatin1(c2));
  w.Botao11_Click();
}

// The small chart of the window tests: 1, 11, 111, 12, 2, 21, record order mixed, with a
// deleted account and a record without one, and movements on each.
void escreverPlano(const TempProgramFolder& pasta) {
  pasta.write(kContas, contas({{1, "1", "Receitas"},
                               {2, "111", "Quotas de sócios"},
                               {3, "11", "Quotas"},
                               {4, "2", "Despesas"},
                               {5, "12", "Donativos"},
                               {6, "21", "Água"},
                               {7, "13", "Antiga", kContaEliminada},
                               {0, "", ""}}));
  ASSERT_TRUE(plat::writeCounterVariant(kContador, 7));
  ASSERT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorDiario), 8));
  pasta.write(kDiario, diario({mv(1, 1, 10), mv(2, 3, 5), mv(3, 2, 2), mv(4, 5, 1), mv(5, 6, 0, 7.5),
                               mv(6, 4, 0, 2.5), mv(7, 7, 99), mv(8, 2, 0.5, 0, "15-03-2025")}));
}

// The computation's cases, each on its own chart and diary: the roll-up by code prefix,
// the own sums in the totals, the " + " markers, the range rule with its "z", a deleted
// account in between, the text order of codes, the shares, an internal number beyond the
// counter, and the movements that count.
TEST(Ziv43B, ComputationCases) {
  const QByteArray plano = contas({{1, "1", "Receitas"}, {2, "11", "Quotas"}, {3, "111", "Efectivos"}, {4, "12", "Bar"}});
  const QByteArray movs = diario({mv(1, 1, 10), mv(2, 2, 5), mv(3, 3, 2), mv(4, 4, 1)});
  {
    const relatorios::RelatorioPlano r = calcular(plano, movs, 4, "1", "12");
    EXPECT_EQ(linhas(r), QStringList({"1|18,00|0,00|18,00", "11|7,00|0,00|7,00", "111|2,00|0,00|2,00",
                                      "12|1,00|0,00|1,00"}));
    QStringList codigos, descricoes, internos;
    for (const auto& l : r.linhas) codigos << l.codigo, descricoes << l.descricao, internos << l.codInt;
    EXPECT_EQ(codigos, QStringList({"1 + ", "    11 + ", "      111", "    12"}));
    EXPECT_EQ(descricoes, QStringList({"Receitas", "    Quotas", "      Efectivos", "    Bar"}));
    EXPECT_EQ(internos, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(r.totalReceitas, QStringLiteral("18,00"));
    EXPECT_EQ(r.contaAte, QStringLiteral("12"));
  }

  const struct {
    const char* nome;
    QByteArray contas, diario;
    double n;
    const char *de, *ate;
    QStringList linhas;
    const char *contaAte, *receitas, *despesas, *resultado;
    const char* partes;  // "PDG PCG PSG", "" when not computed
    const char* desde = "01-01-2024";
    const char* fim = "31-12-2024";
  } casos[] = {
      {"one code and its sub-accounts", plano, movs, 4, "11", "11", {"11|7,00|0,00|7,00", "111|2,00|0,00|2,00"},
       "11z", "7,00", "0,00", "7,00", "100% 0% 100%"},
      {"past a deleted account",
       contas({{1, "1", "Receitas"}, {2, "11", "Quotas", kContaEliminada}, {3, "111", "Efectivos"}}), movs, 3, "1", "1",
       {"1|12,00|0,00|12,00", "111|2,00|0,00|2,00"}, "1z", "12,00", "0,00", "12,00", "100% 0% 100%"},
      {"text order",
       contas({{1, "3", "c"}, {2, "20", "b"}, {3, "2", "a"}, {4, "19", "d"}, {5, "10", "e"}, {6, "1", "f"}}),
       diario({mv(1, 2, 1), mv(2, 3, 2)}), 6, "1", "2", {"1|0,00|0,00|0,00", "10|0,00|0,00|0,00", "19|0,00|0,00|0,00",
       "2|2,00|0,00|2,00"}, "2", "2,00", "0,00", "2,00", "100% 0% 100%"},
      {"expenses a quarter", contas({{1, "6", "a"}}), diario({mv(1, 1, 100, 25)}), 1, "6", "7",
       {"6|100,00|25,00|75,00"}, "7", "100,00", "25,00", "75,00", "100% 25% 75%"},
      {"expenses above revenue", contas({{1, "6", "a"}}), diario({mv(1, 1, 100, 125)}), 1, "6", "7",
       {"6|100,00|125,00|-25,00"}, "7", "100,00", "125,00", "-25,00", "100% 125% -25%"},
      {"both fields empty", contas({{2, "2", "b"}, {1, "1", "a"}, {3, "3", "c", kContaEliminada}}),
       diario({mv(1, 1, 0, 4)}), 3, "", "", {"1|0,00|4,00|-4,00", "2|0,00|0,00|0,00"}, "z", "0,00", "4,00",
       "-4,00", ""},
      {"upper bound below the lower", plano, movs, 4, "2", "1", {}, "1", "0,00", "0,00", "0,00", ""},
      {"beyond the counter",
       contas({{1, "1", "a"}, {2, "11", "b"}, {3, "12", "c"}}), diario({mv(1, 1, 1), mv(2, 2, 2), mv(3, 3, 4),
       mv(4, 9, 8)}), 2, "1", "1", {"1|3,00|0,00|3,00", "11|2,00|0,00|2,00", "12|||"}, "1z", "3,00", "0,00",
       "3,00", "100% 0% 100%"},
      {"movements that count",
       contas({{1, "1", "a"}}),
       diario({mv(1, 1, 1, 0, "01-03-2024"), mv(2, 1, 2, 0, "31-03-2024"), mv(3, 1, 4, 0, "29-02-2024"),
               mv(4, 1, 8, 0, "01-04-2024"), mv(5, 1, 16, 0, "15-03-2024", kMovimentoAnulado),
               mv(0, 1, 32, 0, "15-03-2024"), mv(6, 1, 0.0049, 0, "15-03-2024")}),
       1, "1", "1", {"1|3,00|0,00|3,00"}, "1z", "3,00", "0,00", "3,00", "100% 0% 100%", "01-03-2024", "31-03-2024"},
      {"a start that is no date: day 0",
       contas({{1, "1", "a"}}),
       diario({mv(1, 1, 1, 0, "01-01-2000"), mv(2, 1, 2, 0, "15-03-2024"), mv(3, 1, 4, 0, "01-04-2024"),
               mv(4, 1, 8, 0, "sem data")}),
       1, "1", "1", {"1|11,00|0,00|11,00"}, "1z", "11,00", "0,00", "11,00", "100% 0% 100%", "", "31-03-2024"},
      {"no dates: the undated movements",
       contas({{1, "1", "a"}}),
       diario({mv(1, 1, 1, 0, "01-01-2000"), mv(4, 1, 8, 0, "sem data")}),
       1, "1", "1", {"1|8,00|0,00|8,00"}, "1z", "8,00", "0,00", "8,00", "100% 0% 100%", "x", "y"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const relatorios::RelatorioPlano r = calcular(c.contas, c.diario, c.n, c.de, c.ate, c.desde, c.fim);
    EXPECT_EQ(linhas(r), c.linhas);
    EXPECT_EQ(r.contaAte, QString::fromLatin1(c.contaAte));
    EXPECT_EQ(QStringList({r.totalReceitas, r.totalDespesas, r.resultado}),
              QStringList({c.receitas, c.despesas, c.resultado}));
    EXPECT_EQ(r.comPercentagens ? QStringList({r.partReceitas, r.partDespesas, r.partResultado}).join(u' ') : QString(),
              QString::fromLatin1(c.partes));
  }
}

// Over a generated chart (repeated codes, gaps between levels, deleted accounts, accounts
// beyond the counter) whose amounts have halves of a cent, the roll-up gives every cell
// what the walk over every pair of rows on the shown texts gives; adding the unrounded
// sums would not.
TEST(Ziv43B, RollUpEqualsPairwiseWalk) {
  std::mt19937 gen(4343);
  const auto ao = [&](int n) { return int(gen() % unsigned(n)); };
  constexpr int kContasGeradas = 400;
  constexpr double kN = 380;
  QByteArray plano, movs;
  struct Ger {
    QString codigo;
    bool activa;
    qint64 rec = 0, desp = 0;  // own sums, 4 decimals
  };
  std::vector<Ger> ger;
  double reg = 0;
  for (int i = 1; i <= kContasGeradas; ++i) {
    QString codigo;
    for (int k = ao(4); k >= 0; --k) codigo += QChar(u'1' + ao(3));
    RegConta c;
    c.CodInt = i;
    c.Codigo = codigo;
    c.Designacao = QStringLiteral("Conta %1").arg(i);
    c.Sit = ao(15) == 0 ? kContaEliminada : kContaActiva;
    plano += kRegConta.encode(c);
    Ger g{codigo, c.Sit == kContaActiva};
    for (int k = ao(4); k > 0; --k) {
      RegDiario d;
      d.NumRegisto = ++reg;
      d.Data = QStringLiteral("10-06-2024");
      d.CodInt = i;
      d.Receita = plat::Currency::fromRaw(qint64(ao(400) - 150) * 25);
      d.Despesa = plat::Currency::fromRaw(qint64(ao(400) - 150) * 25);
      g.rec += d.Receita.raw;
      g.desp += d.Despesa.raw;
      movs += kRegDiario.encode(d);
    }
    ger.push_back(g);
  }
  const relatorios::RelatorioPlano r = calcular(plano, movs, kN, "", "");

  // The rows as the grid holds them before the roll-up: own sums as shown, empty beyond
  // the counter; then sorted by code, equal codes in file order.
  const QString f = QStringLiteral("###,##0.00");
  struct Ref {
    QString codigo, rec, desp;
    qint64 recBruta = 0;  // the unrounded sum of the account and its sub-accounts
  };
  std::vector<Ref> ref;
  for (size_t i = 0; i < ger.size(); ++i) {
    const Ger& g = ger[i];
    if (!g.activa) continue;
    const bool naTabela = double(i + 1) <= kN;
    ref.push_back({g.codigo, naTabela ? plat::Format(g.rec / 10000.0, f) : QString(),
                   naTabela ? plat::Format(g.desp / 10000.0, f) : QString()});
  }
  std::stable_sort(ref.begin(), ref.end(), [](const Ref& a, const Ref& b) { return a.codigo < b.codigo; });
  for (Ref& a : ref) {
    for (size_t i = 0; i < ger.size(); ++i)
      if (ger[i].activa && double(i + 1) <= kN && ger[i].codigo.startsWith(a.codigo)) a.recBruta += ger[i].rec;
  }
  // The walk: every row r, in order, adds each non-zero shown amount to every row whose code
  // is a proper prefix of its own; empty cells give and take nothing.
  for (size_t r = 0; r < ref.size(); ++r) {
    for (QString Ref::*col : {&Ref::rec, &Ref::desp}) {
      bool ok = false;
      const double v = plat::parseNumber(ref[r].*col, &ok);
      if (!ok || v == 0) continue;
      for (Ref& a : ref) {
        bool okA = false;
        const double va = plat::parseNumber(a.*col, &okA);
        if (okA && ref[r].codigo.startsWith(a.codigo) && ref[r].codigo != a.codigo) a.*col = plat::Format(va + v, f);
      }
    }
  }
  QStringList esperadas;
  int diferemDoBruto = 0;
  for (const Ref& a : ref) {
    const bool vazia = a.rec.isEmpty();
    const QString res = vazia ? QString() : plat::Format(plat::parseNumber(a.rec) - plat::parseNumber(a.desp), f);
    esperadas << QStringList{a.codigo, a.rec, a.desp, res}.join(u'|');
    if (!vazia && plat::Format(a.recBruta / 10000.0, f) != a.rec) ++diferemDoBruto;
  }
  EXPECT_EQ(linhas(r), esperadas);
  EXPECT_GT(diferemDoBruto, 10);
}

// Sums past the 64-bit cents are held at the limit, and so is the result: 110 sub-accounts of
// -900 billion in expenses each hold their class's expenses at the lowest figure, and its
// result (0 less that) at the highest, never wrapped round to a negative one.
TEST(Ziv43B, SumsAndResultHeldAtTheLimit) {
  QByteArray plano = contas({{1, "1", "Classe"}}), movs;
  for (int i = 1; i <= 110; ++i) {
    RegConta c;
    c.CodInt = i + 1;
    c.Codigo = QStringLiteral("1%1").arg(i, 3, 10, QLatin1Char('0'));
    plano += kRegConta.encode(c);
    movs += diario({mv(i, i + 1, 0, -9e14)});
  }
  const relatorios::RelatorioPlano r = calcular(plano, movs, 111, "1", "1");
  ASSERT_EQ(r.linhas.size(), 111u);
  const relatorios::LinhaPlano& classe = r.linhas[0];
  ASSERT_TRUE(classe.montantes);
  EXPECT_EQ(classe.montantes->despesas, double(std::numeric_limits<qint64>::min()) / 100);
  EXPECT_EQ(classe.montantes->resultado, double(std::numeric_limits<qint64>::max()) / 100);
  EXPECT_TRUE(classe.despesas.startsWith(u'-'));
  EXPECT_EQ(classe.resultado, classe.despesas.mid(1));
  EXPECT_EQ(r.linhas[1].resultado, QStringLiteral("900.000.000.000.000,00"));
}

// The counter sizes nothing beyond the accounts of the range: a damaged one, or an
// internal number beyond any the rebuild accepts, leaves the amounts of those accounts
// empty and the run goes on; without a counter every account's amounts are empty.
TEST(Ziv43B, CounterOutOfRange) {
  const QByteArray plano = contas({{1, "1", "a"}, {2, "11", "b"}, {5e9, "12", "c"}});
  const QByteArray movs = diario({mv(1, 1, 1), mv(2, 2, 2), mv(3, 5e9, 4)});
  const struct {
    double n;
    QStringList linhas;
  } casos[] = {
      {1e15, {"1|3,00|0,00|3,00", "11|2,00|0,00|2,00", "12|||"}},
      {std::numeric_limits<double>::quiet_NaN(), {"1|||", "11|||", "12|||"}},
      {-4, {"1|||", "11|||", "12|||"}},
      {0, {"1|||", "11|||", "12|||"}},
      {1.4, {"1|1,00|0,00|1,00", "11|||", "12|||"}},
  };
  for (const auto& c : casos) EXPECT_EQ(linhas(calcular(plano, movs, c.n, "", "")), c.linhas) << c.n;
}

// Level 1: 360 twips, Arial 10 bold, navy on light yellow; level 2 keeps the height.
void escreverEstilos(const TempProgramFolder& pasta) {
  RegCorNivel n1;
  n1.CorFundo = 0xC0FFFF;
  n1.CorTexto = 0x800000;
  n1.Altura = 6;
  n1.Fonte = QStringLiteral("Arial");
  n1.Negrito = 1;
  n1.Tamanho = 10;
  RegCorNivel n2;
  n2.CorFundo = 0xFFFFFF;
  n2.CorTexto = 0x000080;
  n2.Fonte = QStringLiteral("Verdana");
  n2.Italico = 1;
  n2.Tamanho = 8;
  pasta.write(QString::fromLatin1(kFicheiroCorGrid), kRegCorNivel.encode(n1) + kRegCorNivel.encode(n2));
}

QStringList grelha(const Ziv43B& w) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    QStringList c;
    for (int i = 0; i <= 6; ++i) c << w.Grid1->TextMatrix(r, i);
    out << c.join(u'|');
  }
  return out;
}

QStringList totais(const Ziv43B& w) {
  QStringList out;
  for (const QLabel* l : {w.TRecG, w.TDespG, w.ResG, w.PDG, w.PCG, w.PSG}) out << l->text();
  return out;
}

// Load: the period of this year, the level lists, the account lists in code order (deleted
// accounts and empty records left out) with the first and last codes in the fields, the
// query panel open. "Consultar" fills the grid (heights in column 7, the level's look in
// column 1 only), the totals and shares, the title; the range rule's "z" stays for the next
// run; a run without revenue keeps the shares.
TEST(Ziv43B, LoadAndRun) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverPlano(pasta);
  escreverEstilos(pasta);
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("31-12-2024"));
  QStringList itens;
  for (int i = 0; i < w.Combo3->count(); ++i) itens << w.Combo3->itemText(i);
  EXPECT_EQ(itens, QStringList({"1 - Receitas", "11 - Quotas", "111 - Quotas de sócios", "12 - Donativos",
                                "2 - Despesas", "21 - Água"}));
  EXPECT_EQ(w.Combo4->count(), 6);
  EXPECT_EQ(w.Combo4->currentIndex(), 5);
  EXPECT_EQ(w.NConta1->Texto(), QStringLiteral("1"));
  EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("21"));
  for (QComboBox* c : {w.Combo1, w.Combo2}) {
    EXPECT_EQ(c->count(), 7);
    EXPECT_EQ(c->currentText(), QStringLiteral("Todos os Níveis"));
  }
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.ChBx1->Pressed());
  EXPECT_FALSE(w.ChBx2->Pressed());
  EXPECT_FALSE(w.ChBx2->isVisibleTo(w.FramePrint));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 1), QStringLiteral("Designação da Classe/Conta/Sub-Conta"));
  EXPECT_EQ(totais(w), QStringList({"0.00", "0,00", "0,00", "100%", "100%", "100%"}));

  consultar(w, "01-03-2024", "31-03-2024", "1", "21");
  EXPECT_EQ(grelha(w), QStringList({"1 + |Receitas|1|1|18,00|0,00|18,00", "    11 + |    Quotas|11|3|7,00|0,00|7,00",
                                    "      111|      Quotas de sócios|111|2|2,00|0,00|2,00",
                                    "    12|    Donativos|12|5|1,00|0,00|1,00", "2 + |Despesas|2|4|0,00|10,00|-10,00",
                                    "    21|    Água|21|6|0,00|7,50|-7,50"}));
  EXPECT_EQ(totais(w), QStringList({"18,00", "10,00", "8,00", "100%", "56%", "44%"}));
  EXPECT_EQ(w.LB2->Caption(), QStringLiteral("Relatório de Contas do Mês de Março de 2024"));
  EXPECT_EQ(w.LB2->Tag(), QStringLiteral("1"));
  EXPECT_EQ(w.LB2->toolTip(), QStringLiteral("Mês"));
  for (int r = 1; r < w.Grid1->Rows(); ++r)
    EXPECT_EQ(w.Grid1->TextMatrix(r, 7), QString::number(w.Grid1->RowHeight(r))) << r;
  EXPECT_EQ(w.Grid1->RowHeight(1), 360);
  w.Grid1->setRow(1);
  w.Grid1->setCol(1);
  EXPECT_EQ(w.Grid1->CellFontName(), QStringLiteral("Arial"));
  EXPECT_TRUE(w.Grid1->CellFontBold());
  EXPECT_EQ(w.Grid1->CellBackColor(), 0xC0FFFFu);
  w.Grid1->setCol(0);
  EXPECT_FALSE(w.Grid1->CellFontBold());
  w.Grid1->setRow(2);
  w.Grid1->setCol(1);
  EXPECT_TRUE(w.Grid1->CellFontItalic());
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.LBS3->isVisibleTo(&w));
  EXPECT_TRUE(w.Grid1->isVisibleTo(&w));
  EXPECT_TRUE(w.Line3->isVisibleTo(&w));

  // One code: it and its sub-accounts, again with the same fields; a free period's title
  // leaves the tool-tip.
  consultar(w, "01-03-2024", "30-03-2024", "11", "11");
  EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("11z"));
  w.Botao11_Click();
  EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("11z"));
  EXPECT_EQ(grelha(w), QStringList({"    11 + |    Quotas|11|3|7,00|0,00|7,00",
                                    "      111|      Quotas de sócios|111|2|2,00|0,00|2,00"}));
  EXPECT_EQ(w.LB2->Caption(), QStringLiteral("Relatório de Contas entre 01-03-2024 até 30-03-2024"));
  EXPECT_EQ(w.LB2->Tag(), QStringLiteral("0"));
  EXPECT_EQ(w.LB2->toolTip(), QStringLiteral("Mês"));
  EXPECT_EQ(w.Grid1->Row(), 2);

  // No revenue: the shares stay as they were.
  consultar(w, "01-01-2024", "31-12-2024", "2", "2");
  EXPECT_EQ(totais(w), QStringList({"0,00", "10,00", "-10,00", "100%", "0%", "100%"}));
  EXPECT_EQ(w.LB2->Caption(), QStringLiteral("Relatório de Contas do Ano 2024"));
  EXPECT_EQ(w.LB2->toolTip(), QStringLiteral("Ano"));
}

// The level filter and the branch toggle as one sequence over 1, 11, 111, 12, 2, 21:
// "N k" filters level k, "D c" double-clicks the row of code c, "E c" presses Enter on it.
// Only heights change; a level resets what the branches opened; a mixed branch hides the
// shown rows before its first hidden one and shows the hidden ones from there.
TEST(Ziv43B, LevelFilterAndBranches) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverPlano(pasta);
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);

  // An empty grid: nothing to filter or toggle.
  w.Combo2->setCurrentIndex(2);
  w.Botao5_Click();
  w.Grid1_DblClick();
  qint16 enter = 13;
  w.Grid1_KeyPress(enter);
  EXPECT_EQ(w.Grid1->Rows(), 1);

  consultar(w, "01-01-2024", "31-12-2024", "1", "21");
  const QStringList antes = grelha(w);
  EXPECT_EQ(visiveis(w), QStringLiteral("1 11 111 12 2 21"));
  const struct {
    const char* accao;
    const char* visiveis;
  } passos[] = {
      {"D 1", "1 2 21"},          {"D 1", "1 11 111 12 2 21"}, {"N 1", "1 2"},
      {"D 1", "1 11 111 12 2"},   {"D 1", "1 2"},              {"N 2", "1 11 12 2 21"},
      {"D 1", "1 111 12 2 21"},   {"N 0", "1 11 111 12 2 21"}, {"D 111", "1 11 111 12 2 21"},
      {"E 111", "1 11 111 12 2 21"}, {"E 21", "1 11 111 12 2 21"}, {"E 11", "1 11 12 2 21"},
      {"D 12", "1 11 12 2 21"},   {"E 1", "1 111 12 2 21"},           {"N 3", "1 11 111 12 2 21"},
  };
  for (const auto& p : passos) {
    const QStringList a = QString::fromLatin1(p.accao).split(u' ');
    if (a[0] == QLatin1String("N")) {
      w.Botao12_Click();
      w.Combo2->setCurrentIndex(a[1].toInt());
      w.Botao5_Click();
      EXPECT_FALSE(w.FrameVer->isVisibleTo(&w));
    } else {
      w.Grid1->setRow(linhaDe(w, a[1]));
      if (a[0] == QLatin1String("D")) {
        w.Grid1_DblClick();
      } else {
        qint16 k = 13;
        w.Grid1_KeyPress(k);
      }
    }
    EXPECT_EQ(visiveis(w), QString::fromLatin1(p.visiveis)) << p.accao;
  }
  EXPECT_EQ(grelha(w), antes);
  // A shown row is back at its own height.
  EXPECT_EQ(QString::number(w.Grid1->RowHeight(3)), w.Grid1->TextMatrix(3, 7));
}

// The branch toggle and the level filter take each row's code and height from the
// computation, whatever texts were written over those cells.
TEST(Ziv43B, BranchesAndLevelsTakeTheRowsValuesNotTheirTexts) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverPlano(pasta);
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, "01-01-2024", "31-12-2024", "1", "21");
  QStringList codigos;
  for (int r = 1; r < w.Grid1->Rows(); ++r) codigos << w.Grid1->TextMatrix(r, 2);
  ASSERT_EQ(codigos.join(u' '), QStringLiteral("1 11 111 12 2 21"));
  const int primeira = linhaDe(w, QStringLiteral("1"));
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    w.Grid1->setTextMatrix(r, 2, QStringLiteral("9"));
    w.Grid1->setTextMatrix(r, 7, QStringLiteral("0"));
  }
  auto vistas = [&] {
    QStringList out;
    for (int r = 1; r < w.Grid1->Rows(); ++r)
      if (w.Grid1->RowHeight(r) > 0) out << codigos[r - 1];
    return out.join(u' ');
  };
  w.Grid1->setRow(primeira);
  w.Grid1_DblClick();
  EXPECT_EQ(vistas(), QStringLiteral("1 2 21"));
  w.Grid1_DblClick();
  EXPECT_EQ(vistas(), QStringLiteral("1 11 111 12 2 21"));
  w.Combo2->setCurrentIndex(1);
  w.Botao5_Click();
  EXPECT_EQ(vistas(), QStringLiteral("1 2"));
}

// The account fields: Enter or leaving a field selects the first entry of its list that
// begins with the text and takes that entry's code; a text that begins none stays. A
// choice in a list writes its code; an entry without a blank empties the field.
TEST(Ziv43B, AccountFields) {
  TempProgramFolder pasta;
  pasta.write(kContas, contas({{1, "62", "Luz"}, {2, "612", "Renda"}, {3, "7", "Vendas"}, {4, "61", "Rendas"},
                               {5, "63", "Água", kContaEliminada}}));
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.NConta1->Texto(), QStringLiteral("61"));
  EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("7"));
  const struct {
    Txt* campo;
    const char* texto;
    bool enter;
    const char* fica;
    int indice;
  } casos[] = {
      {w.NConta1, "6", true, "61", 0},   {w.NConta1, "62", true, "62", 2}, {w.NConta1, "63", true, "63", 2},
      {w.NConta1, "", false, "61", 0},   {w.NConta2, "", false, "61", 0},  {w.NConta2, "612", false, "612", 1},
      {w.NConta2, "7z", true, "7z", 1},
  };
  for (const auto& c : casos) {
    c.campo->setTexto(QString::fromLatin1(c.texto));
    if (c.enter) {
      qint16 k = 13;
      w.NConta_KeyPress(c.campo, k);
    } else {
      w.NConta_LostFocus(c.campo);
    }
    EXPECT_EQ(c.campo->Texto(), QString::fromLatin1(c.fica)) << c.texto;
    EXPECT_EQ((c.campo == w.NConta1 ? w.Combo3 : w.Combo4)->currentIndex(), c.indice) << c.texto;
  }
  // Another key does not look up.
  w.NConta1->setTexto(QStringLiteral("7"));
  qint16 tecla = '7';
  w.NConta_KeyPress(w.NConta1, tecla);
  EXPECT_EQ(w.Combo3->currentIndex(), 0);

  w.Combo3->setCurrentIndex(3);
  emit w.Combo3->activated(3);
  EXPECT_EQ(w.NConta1->Texto(), QStringLiteral("7"));
  w.Combo4->addItem(QStringLiteral("semBranco"));
  w.Combo4->setCurrentIndex(4);
  emit w.Combo4->activated(4);
  EXPECT_TRUE(w.NConta2->Texto().isEmpty());

  // No active account: both lists and both fields empty.
  pasta.write(kContas, contas({{1, "1", "a", kContaEliminada}, {0, "2", "b"}}));
  Ziv43B vazia;
  vazia.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(vazia.Combo3->count() + vazia.Combo4->count(), 0);
  EXPECT_TRUE(vazia.NConta1->Texto().isEmpty());
  EXPECT_TRUE(vazia.NConta2->Texto().isEmpty());
}

// The arrows between the bar's and the panels' buttons and up to the grid, Shift+Down from
// the grid to "Imprimir"; a target on a closed panel leaves the focus where it is.
TEST(Ziv43B, Keys) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverPlano(pasta);
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  consultar(w, "01-01-2024", "31-12-2024", "1", "21");
  const auto temFoco = [](QWidget* x) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == x || x->isAncestorOf(f));
  };
  const auto tecla = [&](QWidget* de, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    if (auto* c = qobject_cast<ctl::Controlo*>(de)) c->SetFocus();
    else de->setFocus();
    QTest::keyClick(de, k, m);
  };
  // Panels closed: Left on "Voltar" and Right on "Imprimir" keep the focus.
  tecla(w.Botao1, Qt::Key_Left);
  EXPECT_TRUE(temFoco(w.Botao1));
  tecla(w.Botao9, Qt::Key_Right);
  EXPECT_TRUE(temFoco(w.Botao9));

  w.Botao9_Click();
  w.Botao12_Click();
  const struct {
    QWidget* de;
    Qt::Key k;
    Qt::KeyboardModifiers m;
    QWidget* para;
  } casos[] = {
      {w.Botao1, Qt::Key_Left, Qt::NoModifier, w.Botao4},  {w.Botao1, Qt::Key_Right, Qt::NoModifier, w.Botao9},
      {w.Botao1, Qt::Key_Up, Qt::NoModifier, w.Grid1},     {w.Botao5, Qt::Key_Left, Qt::NoModifier, w.Botao9},
      {w.Botao5, Qt::Key_Right, Qt::NoModifier, w.Botao2}, {w.Botao5, Qt::Key_Up, Qt::NoModifier, w.Grid1},
      {w.Botao9, Qt::Key_Left, Qt::NoModifier, w.Botao1},  {w.Botao9, Qt::Key_Right, Qt::NoModifier, w.Botao5},
      {w.Botao9, Qt::Key_Up, Qt::NoModifier, w.Grid1},     {w.Grid1, Qt::Key_Down, Qt::ShiftModifier, w.Botao9},
      {w.Grid1, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, w.Grid1},
  };
  for (const auto& c : casos) {
    tecla(c.de, c.k, c.m);
    EXPECT_TRUE(temFoco(c.para)) << c.de->objectName().toStdString() << " " << c.k;
  }
}

// The print panel hands the listing what the window shows: "Ver Antes" asks for the
// preview ("1") and leaves the panel open, "Imprimir" prints ("0") and closes it; the
// hidden choice of the simplified listing goes through Label6. The other panels open and
// close with their shadow.
TEST(Ziv43B, PrintPanel) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  escreverPlano(pasta);
  escreverEstilos(pasta);
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  struct Pedido {
    relatorios::DadosRelatorioPlano dados;
    bool simplificado;
    double modo;
  };
  std::vector<Pedido> pedidos;
  w.listar = [&](const relatorios::DadosRelatorioPlano& d, bool s, double m, const relatorios::ProgressoRelatorioFn& p) {
    EXPECT_TRUE(w.LV3->isVisible());
    if (p) p(1, 2);
    pedidos.push_back({d, s, m});
    return m == 0;
  };
  consultar(w, "01-03-2024", "31-03-2024", "1", "21");
  w.Botao9_Click();
  EXPECT_TRUE(w.FramePrint->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  w.Combo1->setCurrentIndex(2);
  w.ChBx1->setPressed(false);
  w.Botao3_Click();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_FALSE(pedidos[0].simplificado);
  EXPECT_EQ(pedidos[0].modo, 1);
  EXPECT_EQ(w.Label2->caption(), QStringLiteral("1"));
  EXPECT_TRUE(w.FramePrint->isVisible());
  EXPECT_FALSE(w.LV3->isVisible());
  const relatorios::DadosRelatorioPlano& d = pedidos[0].dados;
  ASSERT_EQ(d.linhas.size(), 6u);
  const relatorios::LinhaRelatorioPlano& l = d.linhas[0];
  ASSERT_TRUE(l.altura);
  EXPECT_EQ(QStringList({l.codigo, l.descricao, l.chave, l.receitas, l.despesas, l.resultado, QString::number(*l.altura)}),
            QStringList({"1 + ", "Receitas", "1", "18,00", "0,00", "18,00", "360"}));
  ASSERT_TRUE(l.montantes);
  EXPECT_EQ(std::vector<double>({l.montantes->receitas, l.montantes->despesas, l.montantes->resultado}),
            std::vector<double>({18, 0, 18}));
  // A row whose link points nowhere gives empty amounts.
  w.Grid1->setRowData(1, 999);
  EXPECT_FALSE(w.dadosListagem().linhas[0].montantes);
  w.Grid1->setRowData(1, 1);
  EXPECT_EQ(l.fonte.family(), QStringLiteral("Arial"));
  EXPECT_TRUE(l.fonte.bold());
  EXPECT_EQ(l.fonte.pointSizeF(), 10);
  EXPECT_EQ(l.corTexto, 0x800000);
  EXPECT_EQ(l.corFundo, 0xC0FFFF);
  EXPECT_TRUE(d.linhas[1].fonte.italic());
  EXPECT_EQ(d.linhas[5].descricao, QStringLiteral("    Água"));
  EXPECT_EQ(d.titulo, QStringLiteral("Relatório de Contas do Mês de Março de 2024"));
  EXPECT_EQ(std::vector<double>({d.totais.receitas, d.totais.despesas, d.totais.resultado}),
            std::vector<double>({18, 10, 8}));
  EXPECT_EQ(QStringList({d.partReceitas, d.partDespesas, d.partResultado}), QStringList({"100%", "56%", "44%"}));
  EXPECT_EQ(d.nivel, 2);
  EXPECT_FALSE(d.apenasComValores);

  w.Botao2_Click();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[1].modo, 0);
  EXPECT_FALSE(w.FramePrint->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());

  w.ChBx2->setPressed(true);
  w.Botao9_Click();
  w.Botao3_Click();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_TRUE(pedidos[2].simplificado);
  EXPECT_EQ(pedidos[2].modo, 1);
  EXPECT_EQ(w.Label6->caption(), QStringLiteral("1"));
  w.Botao8_Click();
  EXPECT_FALSE(w.FramePrint->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());

  const struct {
    BtImg *abre, *fecha;
    QWidget* painel;
  } paineis[] = {{w.Botao14, w.Botao13, w.Frame1}, {w.Botao12, w.Botao10, w.FrameVer}};
  for (const auto& p : paineis) {
    emit p.abre->Click();
    EXPECT_TRUE(p.painel->isVisible());
    EXPECT_TRUE(w.SB1->isVisible());
    emit p.fecha->Click();
    EXPECT_FALSE(p.painel->isVisible());
    EXPECT_FALSE(w.SB1->isVisible());
  }
}

// Movements with parts of a cent: the window's print gives each row the share its shown
// cents make of the total as shown (0,02 of 0,03 is 67%, where the amounts behind make 50%),
// leaves out with "only accounts with values" a row that shows 0,00 though its amount is
// not 0, and one whose cells are empty (beyond the counter), and writes no share for the
// empty cells and no amount the simplified listing's cells show as 0,00.
TEST(Ziv43B, PrintTakesTheSharesOfTheShownCents) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  pastaListagem(pasta, false);
  pasta.write(kContas, contas({{1, "1", "Receitas"},
                               {2, "11", "Quotas"},
                               {3, "12", "Bar"},
                               {4, "13", "Juros"},
                               {5, "2", "Despesas"},
                               {9, "3", "Fora do contador"}}));
  ASSERT_TRUE(plat::writeCounterVariant(kContador, 5));
  ASSERT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorDiario), 5));
  pasta.write(kDiario, diario({mv(1, 2, 0.015), mv(2, 3, 0.015, 0.0149), mv(3, 4, 0.004), mv(4, 5, 0, 0.0149),
                               mv(5, 9, 7)}));
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, "01-01-2024", "31-12-2024", "1", "3");
  ASSERT_EQ(QStringList({w.TRecG->text(), w.TDespG->text(), w.ResG->text()}), QStringList({"0,03", "0,03", "0,00"}));
  // The totals' shares print as computed, whatever their labels were made to show since.
  for (QLabel* l : {w.PDG, w.PCG, w.PSG}) l->setText(QStringLiteral("999%"));

  // Each printed row from its code on, as "text|text|...".
  const auto imprimir = [&](bool simplificado, bool apenas) {
    w.ChBx1->setPressed(apenas);
    w.ChBx2->setPressed(simplificado);
    w.Botao3_Click();
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    if (!v) return QStringList();
    const auto els = impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
    v->Botao3_Click();
    QStringList linhas;
    double y = -1;
    for (const auto& e : els) {
      if (e.Y1 < 6.1 - 1e-9) continue;
      if (e.Y1 != y) linhas << QString();
      y = e.Y1;
      linhas.back() += e.Texto.trimmed() + u'|';
    }
    return linhas;
  };
  EXPECT_EQ(imprimir(false, true),
            QStringList({"1 +|Receitas|0,04|133%|0,01|33%|0,03|100%|", "11|Quotas|0,02|67%|0,00|0%|0,02|67%|",
                         "12|Bar|0,02|67%|0,01|33%|0,01|33%|", "2|Despesas|0,00|0%|0,01|33%|-0,01|-33%|",
                         "Totais|0,03 €|100%|0,03 €|100%|0,00 €|0%|"}));
  EXPECT_EQ(imprimir(false, false).mid(3, 3),
            QStringList({"13|Juros|0,00|0%|0,00|0%|0,00|0%|", "2|Despesas|0,00|0%|0,01|33%|-0,01|-33%|",
                         "3|Fora do contador|||||||"}));
  EXPECT_EQ(imprimir(true, false), QStringList({"Receitas|0,03|", "Quotas|0,02|", "Bar|0,02|0,01|", "Juros|",
                                                "Despesas|0,01|", "Fora do contador|",
                                                "Totais|0,03 €|100%|0,03 €|100%|0,00 €|0%|"}));
}

// The listings of the demo year, viewed at level 2 with a branch opened so that rows are
// hidden, take from the computation what the grid shows: each listing prints element for
// element what the grid's texts and height cells print.
TEST(Ziv43B, ListingsOfAQueryPrintTheGrid) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Botao11_Click();
  w.Combo2->setCurrentIndex(2);
  w.Botao5_Click();
  w.Grid1->setRow(1);
  w.Grid1_DblClick();
  const relatorios::DadosRelatorioPlano d = w.dadosListagem();
  relatorios::DadosRelatorioPlano daGrelha = d;
  int escondidas = 0;
  ASSERT_EQ(int(d.linhas.size()), w.Grid1->Rows() - 1);
  ASSERT_GT(d.linhas.size(), 20u);
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    relatorios::LinhaRelatorioPlano& l = daGrelha.linhas[size_t(r - 1)];
    for (auto [texto, c] : {std::pair{&l.codigo, 0}, {&l.descricao, 1}, {&l.chave, 2}, {&l.receitas, 4},
                            {&l.despesas, 5}, {&l.resultado, 6}})
      *texto = w.Grid1->TextMatrix(r, c);
    l.altura = plat::parseNumber(w.Grid1->TextMatrix(r, 7));
    escondidas += w.Grid1->RowHeight(r) == 0;
  }
  EXPECT_GT(escondidas, 0);
  for (bool simplificado : {false, true}) {
    SCOPED_TRACE(simplificado);
    elementostestes::ListagensIguais(relatorios::EscreverRelatorioPlano(d, simplificado),
                                     relatorios::EscreverRelatorioPlano(daGrelha, simplificado), 50);
  }
  EXPECT_TRUE(rec.messages().empty());
}

// While a listing lets events through, a computation, a second listing and the panels are
// refused, and "Voltar" waits for its end.
TEST(Ziv43B, ListingRunsAloneAndCloseWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverPlano(pasta);
  QPointer<Ziv43B> w = new Ziv43B;
  w->show();
  consultar(*w, "01-01-2024", "31-12-2024", "1", "21");
  int listagens = 0;
  w->listar = [&](const relatorios::DadosRelatorioPlano&, bool, double, const relatorios::ProgressoRelatorioFn&) {
    ++listagens;
    EXPECT_TRUE(w->ocupado());
    consultar(*w, "01-01-2024", "31-12-2024", "2", "2");  // refused
    EXPECT_EQ(w->Grid1->Rows(), 7);
    w->Botao3_Click();
    EXPECT_EQ(listagens, 1);
    w->Botao14_Click();
    EXPECT_FALSE(w->Frame1->isVisible());
    w->Botao1_Click();  // waits
    EXPECT_TRUE(w->isVisible());
    return false;
  };
  w->Botao9_Click();
  w->Botao2_Click();
  EXPECT_EQ(listagens, 1);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The demo data at the design size: the query panel, the year's report at level 2 with one
// branch opened, the level and print panels, every caption whole; a larger window gives
// the room to the grid's panel and moves the buttons.
TEST(Ziv43B, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  cabecalhoAzul();
  Sombra sombra;

  Ziv43B w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  OlharJanela(w, "ziv43b.png");
  w.Botao11_Click();
  ASSERT_GT(w.Grid1->Rows(), 10);
  EXPECT_NE(w.TRecG->text(), QStringLiteral("0,00"));
  w.Botao12_Click();
  OlharJanela(w, "ziv43b_niveis.png");
  w.Combo2->setCurrentIndex(2);
  w.Botao5_Click();
  w.Grid1->setRow(1);
  w.Grid1_DblClick();
  EXPECT_GT(w.Grid1->RowHeight(3), 0);
  OlharJanela(w, "ziv43b_relatorio.png");
  w.Botao9_Click();
  OlharJanela(w, "ziv43b_imprimir.png");
  // The listing's progress over the print panel.
  w.listar = [&](const relatorios::DadosRelatorioPlano&, bool, double, const relatorios::ProgressoRelatorioFn& p) {
    p(3, 10);
    OlharJanela(w, "ziv43b_aimprimir.png");
    return false;
  };
  w.Botao3_Click();
  w.Botao8_Click();
  // The computation's progress over the query panel.
  w.Botao14_Click();
  w.LBS3->show();
  OlharJanela(w, "ziv43b_aconsultar.png");
  w.LBS3->hide();
  w.Botao13_Click();
  EXPECT_TRUE(rec.messages().empty());

  w.resize(plat::twipsToPixels(14000), plat::twipsToPixels(10000));
  QApplication::processEvents();
  const int dx = plat::pixelsToTwips(w.width()) - 12000;
  ASSERT_GT(dx, 1900);
  EXPECT_EQ(w.LB4->Width(), 11775 + dx);
  EXPECT_NEAR(w.Botao1->Left(), 11775 - 120 - 1395 + dx, 1);
  OlharJanela(w, "ziv43b_maior.png");
  janelas::Servicos().cabecalhoGrelha = QImage();
}

}  // namespace ziv43b_test
