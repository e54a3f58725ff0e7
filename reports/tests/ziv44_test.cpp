// The summarised account report (Ziv44) on hand-made diary, cash and bank files: the
// balance before the period and the period's parts from one read of each file, the check
// and its colours, the print panel, a second run or a close while events are let through,
// and the demo data set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <vector>

#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "reports/saldoanterior.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/tituloperiodo.h"
#include "reports/varrimentodiario.h"
#include "reports/ziv44.h"
#include "tools/dataset/conjunto.h"

namespace ziv44_test {

using contas::kFicheiroDiario;

using comum::ValorData;

using namespace banco;
using namespace calvtest;
using namespace janelastestes;
using namespace movtestes;
using namespace caixa;
using namespace relatorios;

const QString kCaixa = QString::fromLatin1(kFicheiroCaixa);
const QString kBanco = QString::fromLatin1(kFicheiroMovBancarios);
const QString kDiario = QString::fromLatin1(kFicheiroDiario);

void consultar(Ziv44& w, const char* de, const char* ate) {
  w.Txt1->setTexto(QString::fromLatin1(de));
  w.Txt2->setTexto(QString::fromLatin1(ate));
  w.Botao2_Click();
}

// The nine amounts in the order of the statement.
QStringList valores(const Ziv44& w) {
  QStringList out;
  for (const QLabel* l : {w.SDAnt, w.SDCax, w.SDBnk, w.Resultado, w.Receita, w.Despesa, w.SDSegue, w.SDCaxS, w.SDBnkS})
    out << l->text();
  return out;
}

bool azul(const QLabel* l) { return l->palette().color(QPalette::WindowText) == plat::oleColor(0x800000); }
bool vermelho(const QLabel* l) { return l->palette().color(QPalette::WindowText) == plat::oleColor(0x0000FF); }

// At opening: the current year in the period panel, the design captions; a computation
// over missing files gives nine zeros in dark blue, and the title and balance captions
// come from the period title rule.
TEST(Ziv44, OpensOnTheYearAndComputesEmptyFiles) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("31-12-2024"));
  EXPECT_TRUE(w.FR1->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.Picture1->isVisible());
  EXPECT_EQ(w.Label11->text(), QStringLiteral("Relatório de Contas entre:"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Saldo do dia anterior"));
  EXPECT_EQ(w.Label7->text(), QStringLiteral("Saldo para o dia seguinte"));
  EXPECT_EQ(valores(w), QStringList(9, QStringLiteral("0,00")));

  w.Botao2_Click();
  const relatorios::TituloPeriodoTextos t =
      relatorios::TituloPeriodo(QStringLiteral("01-01-2024"), QStringLiteral("31-12-2024"));
  EXPECT_EQ(w.Label11->text(), t.titulo);
  EXPECT_EQ(w.Label11->Tag(), t.tipo);
  EXPECT_EQ(w.Label11->toolTip(), t.unidade);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Saldo do %1 Anterior").arg(t.unidade));
  EXPECT_EQ(w.Label7->text(), QStringLiteral("Saldo para o %1 Seguinte").arg(t.unidade));
  EXPECT_EQ(valores(w), QStringList(9, QStringLiteral("0,00")));
  EXPECT_TRUE(azul(w.SDSegue));
  EXPECT_FALSE(w.Label15->isVisible());
  EXPECT_FALSE(w.FR1->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
  EXPECT_FALSE(w.Picture1->isVisible());

  // "Nova Consulta" reopens the panel with the last dates; "Cancelar" closes it.
  w.Txt2->setTexto(QStringLiteral("30-06-2024"));
  w.Botao1_Click();
  EXPECT_TRUE(w.FR1->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("30-06-2024"));
  w.Botao3_Click();
  EXPECT_FALSE(w.FR1->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
}

// Cash receipts the day before the period (before, and so also at the end), on its first
// and last days (within) and the day after (nowhere); a bank movement by its movement date
// whatever its value date; annulled and unnumbered records count nowhere. The period's
// result equals the growth of cash and bank.
TEST(Ziv44, PartsOfThePeriod) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  pasta.write(kCaixa, bytesCaixa({{1, "29-02-2024", 20, 0},
                             {2, "01-03-2024", 20, 0},
                             {3, "31-03-2024", 20, 0},
                             {4, "01-04-2024", 20, 0},
                             {5, "10-03-2024", 500, 0, 2},
                             {0, "10-03-2024", 300, 0},
                             {6, "15-03-2024", 0, 5.5}}));
  pasta.write(kBanco, movtestes::banco({{1, "28-02-2024", "05-03-2024", 100, 0},
                             {2, "10-03-2024", "05-04-2024", 30, 0},
                             {3, "12-03-2024", "12-03-2024", 0, 4.25},
                             {4, "11-03-2024", "11-03-2024", 700, 0, 0},
                             {5, "11-03-2024", "11-03-2024", 800, 0, 2},
                             {6, "01-04-2024", "31-03-2024", 900, 0}}));
  pasta.write(kDiario, diario({{1, "29-02-2024", 500, 0},
                               {2, "01-03-2024", 100, 0},
                               {3, "31-03-2024", 0, 30},
                               {4, "15-03-2024", 999, 0, 2},
                               {0, "15-03-2024", 999, 0},
                               {5, "20-03-2024", 0, 9.75},
                               {6, "01-04-2024", 500, 0}}));
  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, "01-03-2024", "31-03-2024");
  // Before: cash 20, bank 100. Within: cash 20 + 20 - 5.50, bank 30 - 4.25; diary 100
  // in, 30 + 9.75 out.
  EXPECT_EQ(valores(w), QStringList({"120,00", "20,00", "100,00", "60,25", "100,00", "39,75", "180,25", "54,50",
                                     "125,75"}));
  EXPECT_TRUE(azul(w.SDSegue));
  EXPECT_FALSE(w.Label15->isVisible());

  // The same parts from the files, one read of each.
  const relatorios::SaldosPeriodo s = relatorios::SaldosDoPeriodo(ValorData("01-03-2024"), ValorData("31-03-2024"));
  EXPECT_EQ(s.anterior.caixa, 20);
  EXPECT_EQ(s.anterior.banco, 100);
  EXPECT_EQ(s.anterior.saldo, 120);
  EXPECT_EQ(s.caixaPeriodo, 34.5);
  EXPECT_EQ(s.bancoPeriodo, 25.75);

  // A reversed period: nothing within it, the balance carried unchanged.
  consultar(w, "31-03-2024", "01-03-2024");
  EXPECT_EQ(w.SDSegue->text(), w.SDAnt->text());
  EXPECT_EQ(w.Resultado->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(azul(w.SDSegue));
}

// The check on the amounts as shown. A result without its cash or bank movement, and a
// movement without its diary record, turn the closing balance red with the difference
// under it; a balanced run after them turns it back to dark blue, the difference still
// shown at 0. Amounts that agree to the cent agree, though 0.10 + 0.20 is not 0.30 in
// binary.
TEST(Ziv44, CheckAndDifference) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  struct Caso {
    const char* nome;
    QByteArray caixa, diario;
    QStringList valores;  // SDAnt, Resultado, SDSegue
    bool equilibrado;
    const char* diferenca;
  };
  const std::vector<Caso> casos = {
      {"revenue without cash", bytesCaixa({{1, "31-12-2023", 100, 0}}), diario({{1, "10-01-2024", 50, 0}}),
       {"100,00", "50,00", "100,00"}, false, "50,00"},
      {"cash receipt without diary", bytesCaixa({{1, "10-01-2024", 20, 0}}), QByteArray(), {"0,00", "0,00", "20,00"}, false,
       "-20,00"},
      {"balanced after unbalanced", bytesCaixa({{1, "31-12-2023", 100, 0}, {2, "10-01-2024", 50, 0}}),
       diario({{1, "10-01-2024", 50, 0}}), {"100,00", "50,00", "150,00"}, true, "0,00"},
  };
  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  bool mostrada = false;
  for (const Caso& c : casos) {
    pasta.write(kCaixa, c.caixa);
    pasta.write(kDiario, c.diario);
    consultar(w, "01-01-2024", "31-12-2024");
    EXPECT_EQ(QStringList({w.SDAnt->text(), w.Resultado->text(), w.SDSegue->text()}), c.valores) << c.nome;
    EXPECT_EQ(azul(w.SDSegue), c.equilibrado) << c.nome;
    EXPECT_EQ(vermelho(w.SDSegue), !c.equilibrado) << c.nome;
    // Once shown the difference stays shown.
    mostrada = mostrada || !c.equilibrado;
    EXPECT_EQ(w.Label15->isVisibleTo(&w), mostrada) << c.nome;
    EXPECT_EQ(w.Label15->text(), QString::fromLatin1(c.diferenca)) << c.nome;
  }

  // 0.10 before, 0.20 in, a revenue of 0.20: balanced, in a fresh window.
  pasta.write(kCaixa, bytesCaixa({{1, "31-12-2023", 0.10, 0}, {2, "10-01-2024", 0.20, 0}}));
  pasta.write(kDiario, diario({{1, "10-01-2024", 0.20, 0}}));
  Ziv44 v;
  v.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(v, "01-01-2024", "31-12-2024");
  EXPECT_EQ(QStringList({v.SDAnt->text(), v.Resultado->text(), v.SDSegue->text()}),
            QStringList({"0,10", "0,20", "0,30"}));
  ASSERT_NE(0.10 + 0.20, 0.30);
  EXPECT_TRUE(azul(v.SDSegue));
  EXPECT_FALSE(v.Label15->isVisibleTo(&v));
  EXPECT_EQ(v.Label15->text(), QStringLiteral("0,00"));
}

// The print panel hands the page what the window shows: "Ver Antes" previews and leaves
// the panel open, "Imprimir" prints and closes it once the page went out; "Cancelar"
// closes it. Before any computation the page gets the design captions.
TEST(Ziv44, PrintPanel) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  pasta.write(kCaixa, bytesCaixa({{1, "31-12-2023", 100, 0}}));
  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  std::vector<std::pair<relatorios::PaginaRelatorioResumido, double>> pedidos;
  bool impresso = true;
  w.imprimirPagina = [&](const relatorios::PaginaRelatorioResumido& p, double modo) {
    pedidos.emplace_back(p, modo);
    return modo != 0 && impresso;
  };
  w.Botao3_Click();
  w.Botao7_Click();
  EXPECT_TRUE(w.Fr2->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  EXPECT_TRUE(w.Botao5->hasFocus() || !QApplication::focusWidget());
  w.Botao5_Click();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].second, 0);
  EXPECT_EQ(w.Label13->caption(), QStringLiteral("0"));
  EXPECT_EQ(pedidos[0].first.titulo, QStringLiteral("Relatório de Contas entre:"));
  EXPECT_EQ(pedidos[0].first.legendas[0], QStringLiteral("Saldo do dia anterior"));
  EXPECT_EQ(pedidos[0].first.valores[0], QStringLiteral("0,00"));
  EXPECT_TRUE(w.Fr2->isVisible());

  w.Botao6_Click();
  consultar(w, "01-01-2024", "31-12-2024");
  w.Botao7_Click();
  impresso = false;  // the print failed: the panel stays
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr2->isVisible());
  impresso = true;
  w.Botao4_Click();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[2].second, 1);
  EXPECT_EQ(w.Label13->caption(), QStringLiteral("1"));
  const relatorios::PaginaRelatorioResumido& p = pedidos[2].first;
  EXPECT_EQ(p.titulo, w.Label11->text());
  const QLabel* legendas[9] = {w.Label1, w.Label2, w.Label3, w.Label4, w.Label5,
                               w.Label6, w.Label7, w.Label8, w.Label9};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(p.legendas[i], legendas[i]->text()) << i;
  EXPECT_EQ(p.legendas[5], QStringLiteral("Resultado do Exercício"));
  EXPECT_EQ(QStringList(p.valores.begin(), p.valores.end()),
            QStringList({"100,00", "100,00", "0,00", "0,00", "0,00", "0,00", "100,00", "100,00", "0,00"}));
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());

  w.Botao7_Click();
  w.Botao6_Click();
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
}

// The page's amounts are the computation's, whatever the labels were made to show since.
TEST(Ziv44, PrintTakesTheComputedAmounts) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  pasta.write(kCaixa, bytesCaixa({{1, "31-12-2023", 100, 0}, {2, "10-02-2024", 0, 12.5}}));
  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  consultar(w, "01-01-2024", "31-12-2024");
  const QStringList calculados = valores(w);
  ASSERT_EQ(calculados,
            QStringList({"100,00", "100,00", "0,00", "0,00", "0,00", "0,00", "87,50", "87,50", "0,00"}));
  for (QLabel* l : {w.SDAnt, w.SDCax, w.SDBnk, w.Resultado, w.Receita, w.Despesa, w.SDSegue, w.SDCaxS, w.SDBnkS})
    l->setText(QStringLiteral("9.999,99"));
  QStringList impressos;
  w.imprimirPagina = [&](const relatorios::PaginaRelatorioResumido& p, double) {
    const impressao::ResultadoListagem r = relatorios::EscreverRelatorioResumido(p);
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    for (const impressao::RegElementoImpressao& e : impressao::IndiceSpool::ler(r.spool).elementos())
      impressos << e.Texto.trimmed();
    return true;
  };
  w.Botao7_Click();
  w.Botao4_Click();
  EXPECT_FALSE(impressos.contains(QStringLiteral("9.999,99"))) << impressos.join(u'|').toStdString();
  EXPECT_EQ(impressos.count(QStringLiteral("100,00")), 2) << impressos.join(u'|').toStdString();
  EXPECT_EQ(impressos.count(QStringLiteral("87,50")), 2) << impressos.join(u'|').toStdString();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// Events are let through once before the files are read: a second "Consultar", the
// panels' buttons and the print are refused meanwhile, and "Voltar" closes the window
// after the run.
TEST(Ziv44, SecondRunRefusedAndCloseWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  pasta.write(kCaixa, bytesCaixa({{1, "10-01-2024", 20, 0}}));
  QPointer<Ziv44> w = new Ziv44;
  w->show();
  int impressoes = 0;
  w->imprimirPagina = [&](const relatorios::PaginaRelatorioResumido&, double) { return ++impressoes, true; };
  bool visto = false;
  QTimer::singleShot(0, w, [&] {
    visto = true;
    EXPECT_TRUE(w->ocupado());
    EXPECT_TRUE(w->Picture1->isVisible());
    consultar(*w, "01-02-2024", "29-02-2024");  // refused
    w->Botao3_Click();
    EXPECT_TRUE(w->FR1->isVisible());
    w->Botao7_Click();
    EXPECT_FALSE(w->Fr2->isVisible());
    w->Botao4_Click();
    EXPECT_EQ(impressoes, 0);
    w->Voltar_Click();  // waits
    EXPECT_TRUE(w->isVisible());
  });
  consultar(*w, "01-01-2024", "31-01-2024");
  ASSERT_TRUE(visto);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  EXPECT_EQ(w->SDCaxS->text(), QStringLiteral("20,00"));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The demo data set balances over the previous calendar year: the growth of cash and bank
// equals the diary's result. The cash and bank parts agree with a plain record-by-record
// reading.
TEST(Ziv44, DemoDataBalancesThePreviousYear) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));

  const double de = ValorData("01-01-2023"), ate = ValorData("31-12-2023");
  double caixa[2] = {}, banco[2] = {};
  const plat::RecordFile fc(kCaixa, kRegCaxHis.length(), plat::RecordFile::ReadOnly);
  for (qint64 n = 1; n <= fc.count(); ++n) {
    const RegCaxHis c = fc.read(kRegCaxHis, n);
    const double s = ValorData(c.Data);
    if (c.Sit == 0 && c.NReg > 0 && s <= ate) {
      double& alvo = caixa[s < de ? 0 : 1];
      alvo = plat::roundHalfAway(alvo + c.valor(), 2);
    }
  }
  const plat::RecordFile fb(kBanco, kRegMovBancario.length(), plat::RecordFile::ReadOnly);
  for (qint64 n = 1; n <= fb.count(); ++n) {
    const RegMovBancario b = fb.read(kRegMovBancario, n);
    const double s = ValorData(b.DataMov);
    if (b.sit == 1 && b.NReg > 0 && s <= ate) {
      double& alvo = banco[s < de ? 0 : 1];
      alvo = plat::roundHalfAway(alvo + b.valor(), 2);
    }
  }
  const relatorios::SaldosPeriodo s = relatorios::SaldosDoPeriodo(de, ate);
  EXPECT_EQ(s.anterior.caixa, caixa[0]);
  EXPECT_EQ(s.anterior.banco, banco[0]);
  EXPECT_EQ(s.caixaPeriodo, caixa[1]);
  EXPECT_EQ(s.bancoPeriodo, banco[1]);
  EXPECT_NE(s.caixaPeriodo, 0);
  EXPECT_NE(s.bancoPeriodo, 0);
  const relatorios::Saldos antes = relatorios::SaldoAnterior(de);
  EXPECT_EQ(s.anterior.saldo, antes.saldo);

  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, "01-01-2023", "31-12-2023");
  EXPECT_NE(w.Receita->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(azul(w.SDSegue)) << w.Label15->text().toStdString();
  EXPECT_FALSE(w.Label15->isVisibleTo(&w)) << w.Label15->text().toStdString();
}

// The demo data at the design size: the period panel over the statement, the statement of
// the previous year and the print panel, every caption whole.
TEST(Ziv44, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  cabecalhoAzul();
  Sombra sombra;

  Ziv44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  OlharJanela(w, "ziv44.png");
  bool visto = false;
  QTimer::singleShot(0, &w, [&] {
    visto = true;
    OlharJanela(w, "ziv44_consultar.png");
  });
  consultar(w, "01-01-2023", "31-12-2023");
  EXPECT_TRUE(visto);
  OlharJanela(w, "ziv44_relatorio.png");
  w.Botao7_Click();
  OlharJanela(w, "ziv44_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());

  // A larger window grows the panels by the excess; the statement stays whole.
  w.resize(plat::twipsToPixels(14000), plat::twipsToPixels(10000));
  QApplication::processEvents();
  const int dx = plat::pixelsToTwips(w.width()) - 12000, dy = plat::pixelsToTwips(w.height()) - 9000;
  ASSERT_GT(dx, 1900);
  EXPECT_EQ(w.LB2->Width(), 11775 + dx);
  EXPECT_EQ(w.LB3->Top(), 8040 + dy);
  OlharJanela(w, "ziv44_maior.png");
  janelas::Servicos().cabecalhoGrelha = QImage();
}

}  // namespace ziv44_test
