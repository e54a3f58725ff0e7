// The day-by-day balance window (Ziv49w) over a stand-in computation: the start state, the
// grid filled with the status and progress shown meanwhile, the average of Command1, the
// pointer readout, the panels and the prints they start, one run at a time with a close
// waiting for its end, a failed spool write told and the window left usable, and its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <cstring>
#include <vector>

#include "janelas/janelas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "printing/impressora.h"
#include "printing/vabvx.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv49w.h"
#include "platform/errosistema.h"

namespace ziv49w_test {

using namespace calvtest;
using namespace relatorios;

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

// What the computation gives: cash 1000 + 10.5 r, banks 12345.67 + r, the other lines in
// the first three rows.
balanco::BalancoDiario balancoFalso() {
  balanco::BalancoDiario b;
  b.titulo = QStringLiteral("Variação do Balancete por Meses do Ano em: 15-03-2005");
  for (int r = 1; r <= 31; ++r) {
    const auto por = [&](int c, double v) {
      b.celulas[size_t(r - 1)][size_t(c)] = valor(v);
      b.valores[size_t(r - 1)][size_t(c)] = plat::amountShown(v);
    };
    b.celulas[size_t(r - 1)][0] = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
    por(1, 1000 + 10.5 * r);
    por(2, 12345.67 + r);
    for (int c = 3; c <= 8; ++c) por(c, r <= 3 ? (c % 2 ? -1 : 1) * 987.65 * c * r : 0);
    por(9, r <= 3 ? 123456.78 * r : 0);
  }
  return b;
}

struct Chamada {
  QString data;
  QStringList estados;
  std::vector<double> passos;
};

// Installs the stand-in; `durante` runs in the middle of the scan, where the window yields.
void falsificar(Ziv49w& w, Chamada& ch, std::function<void()> durante = {}) {
  w.calcular = [&ch, durante](const QString& data, const balanco::ProgressoBalanco& p) {
    ch.data = data;
    for (const char* e : {"A consultar dados da caixa", "A consultar dados bancários"}) {
      p.estado(QString::fromUtf8(e));
      ch.estados << QString::fromUtf8(e);
      p.fase(200);
      for (int i = 1; i <= 200; i += 50) p.passo(i);
    }
    p.fase(0);
    p.passo(0);  // a phase without records
    if (durante) durante();
    return balancoFalso();
  };
}

QStringList linhaGrelha(const Ziv49w& w, int r) {
  QStringList l;
  for (int c = 0; c < w.Grid1->Cols(); ++c) l << w.Grid1->TextMatrix(r, c);
  return l;
}

void moverRato(plat::Grelha* g, int r, int c, Qt::MouseButtons botoes) {
  const QPointF p = g->cellRect(r, c).center();
  QMouseEvent e(QEvent::MouseMove, p, g->viewport()->mapToGlobal(p), Qt::NoButton, botoes, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &e);
}

// The window as it opens: the date panel open, 31 December of this year, the grid of
// zeros under its headers, the ten entries of the chart list; then a computation fills
// every row from the engine, with its status texts and progress, and closes the panel.
TEST(Ziv49w, StartThenGridFilledFromComputation) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder ui;
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("31-12-2024"));
  EXPECT_TRUE(w.Frame1->isVisible());
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.Fr5->isVisible());
  EXPECT_FALSE(w.Picture1->isVisible());
  ASSERT_EQ(w.Grid1->Rows(), 32);
  ASSERT_EQ(w.Grid1->Cols(), 10);
  EXPECT_EQ(linhaGrelha(w, 0), QStringList({"Mês", "Conta Nº11", "Conta Nº12", "Conta Nº21", "Conta Nº22",
                                            "Conta Nº24", "Conta Nº25", "Conta Nº42", "Conta Nº48", "Conta Nº88"}));
  EXPECT_EQ(linhaGrelha(w, 31), QStringList({"31", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                             "0,00"}));
  EXPECT_EQ(w.Grid1->TextMatrix(1, 0), QStringLiteral("01"));
  EXPECT_EQ(w.Grid1->ColWidth(0), 900);
  EXPECT_EQ(w.Grid1->ColWidth(9), 1100);
  EXPECT_EQ(w.Grid1->ColAlignment(0), plat::flexAlignCenterCenter);
  EXPECT_EQ(w.Grid1->ColAlignment(5), plat::flexAlignRightCenter);
  ASSERT_EQ(w.Combo1->count(), 10);
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("c/Todas as Contas"));
  EXPECT_EQ(w.Combo1->itemText(9), QStringLiteral("Só Conta Nº88"));

  Chamada ch;
  QStringList vistos;
  falsificar(w, ch, [&] {
    vistos << w.LB12->Caption();
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_TRUE(w.ocupado());
  });
  w.Txt1->setTexto(QStringLiteral("15-03-2005"));
  w.Botao3_Click();
  EXPECT_EQ(ch.data, QStringLiteral("15-03-2005"));
  EXPECT_EQ(vistos, QStringList{QStringLiteral("A consultar dados bancários")});
  const balanco::BalancoDiario b = balancoFalso();
  for (int r = 1; r <= 31; ++r) {
    QStringList l;
    for (const QString& c : b.celulas[size_t(r - 1)]) l << c;
    EXPECT_EQ(linhaGrelha(w, r), l) << r;
  }
  EXPECT_EQ(w.LB1->Caption(), b.titulo);
  EXPECT_FALSE(w.Frame1->isVisible());
  EXPECT_FALSE(w.Picture1->isVisible());
  EXPECT_FALSE(w.ocupado());

  // "Nova Consulta" opens the panel again with its title back.
  w.Botao1_Click();
  EXPECT_TRUE(w.Frame1->isVisible());
  EXPECT_EQ(w.LB12->Caption(), QStringLiteral("Consultar a Variação"));
  w.Botao5_Click();
  EXPECT_FALSE(w.Frame1->isVisible());
  EXPECT_TRUE(ui.messages().empty());
}

// A computation whose sources cannot be read fills no row: the window says why, keeps its
// zeros and title, and leaves the date panel open for another try.
TEST(Ziv49w, ASourceThatCannotBeReadFillsNoRow) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder ui;
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const QString titulo = w.LB1->Caption();
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) {
    balanco::BalancoDiario b = balancoFalso();
    b.erro = QStringLiteral("Não foi possível ler o ficheiro \"codigos\".");
    return b;
  };
  w.Botao3_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Não foi possível ler o ficheiro \"codigos\"."));
  EXPECT_EQ(linhaGrelha(w, 1), QStringList({"01", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                            "0,00"}));
  EXPECT_EQ(w.LB1->Caption(), titulo);
  EXPECT_TRUE(w.Frame1->isVisible());
  EXPECT_FALSE(w.Picture1->isVisible());
  EXPECT_FALSE(w.ocupado());
}

// Command1: the average of the first twelve days of the banks, as a plain number in a box
// with OK alone; before any computation, 0. The pointer readout answers the left button only.
TEST(Ziv49w, AverageAndPointerReadout) {
  TempProgramFolder pasta;
  MessageRecorder ui;
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::processEvents();
  w.Command1->click();
  Chamada ch;
  falsificar(w, ch);
  w.Botao3_Click();
  w.Grid1->setTextMatrix(13, 2, QStringLiteral("1.000.000,00"));  // day 13: not counted
  w.Command1_Click();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("0"));
  // (12 x 12345.67 + 78) / 12
  EXPECT_EQ(ui.messages()[1].text, QStringLiteral("12352,17"));
  EXPECT_EQ(ui.messages()[1].buttons, plat::vbOKOnly);
  EXPECT_EQ(ui.messages()[1].title, QString::fromLatin1(plat::kAppTitle));

  EXPECT_EQ(w.Label2->text(), QStringLiteral("Label2"));
  moverRato(w.Grid1, 3, 2, Qt::LeftButton);
  EXPECT_EQ(w.Label2->text(), QStringLiteral("3"));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("2"));
  moverRato(w.Grid1, 5, 4, Qt::RightButton);
  moverRato(w.Grid1, 5, 4, Qt::LeftButton | Qt::RightButton);
  moverRato(w.Grid1, 5, 4, Qt::NoButton);
  EXPECT_EQ(w.Label2->text(), QStringLiteral("3"));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("2"));
  moverRato(w.Grid1, 0, 1, Qt::LeftButton);
  EXPECT_EQ(w.Label2->text(), QStringLiteral("0"));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("1"));
}

// The print panels: each opens and closes; preview keeps its panel open, print closes it;
// the chart gets the chosen entry of the list, both get the window's title, date and grid.
TEST(Ziv49w, PrintPanels) {
  TempProgramFolder pasta;
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  Chamada ch;
  falsificar(w, ch);
  w.Txt1->setTexto(QStringLiteral("15-03-2005"));
  w.Botao3_Click();
  struct Pedido {
    relatorios::DadosVariacao dados;
    int conta;
    double modo;
    bool tabela;
  };
  std::vector<Pedido> pedidos;
  w.listarGrafico = [&](const relatorios::DadosVariacao& d, int conta, double modo,
                        const relatorios::ProgressoVariacaoFn& p) {
    EXPECT_FALSE(w.Combo1->isVisible());
    EXPECT_TRUE(w.Picture3->isVisible());
    p(50);
    pedidos.push_back({d, conta, modo, false});
    return modo != 0;
  };
  w.listarTabela = [&](const relatorios::DadosVariacao& d, double modo, const relatorios::ProgressoVariacaoFn& p) {
    p(100);
    pedidos.push_back({d, -1, modo, true});
    return modo != 0;
  };

  w.Botao9_Click();
  EXPECT_TRUE(w.Fr5->isVisible());
  w.Combo1->setCurrentIndex(4);
  w.Botao12_Click();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].conta, 4);
  EXPECT_EQ(pedidos[0].modo, 0);
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.Fr5->isVisible());
  EXPECT_TRUE(w.Combo1->isVisible());
  EXPECT_FALSE(w.Picture3->isVisible());
  const relatorios::DadosVariacao& d = pedidos[0].dados;
  EXPECT_EQ(d.titulo, balancoFalso().titulo);
  EXPECT_EQ(d.data, QStringLiteral("15-03-2005"));
  EXPECT_EQ(d.cabecalhos[9], QStringLiteral("Conta Nº88"));
  ASSERT_EQ(d.linhas.size(), 31u);
  EXPECT_EQ(d.linhas[2][4], balancoFalso().celulas[2][4]);
  // Beside the texts, the amounts the computation gave.
  ASSERT_EQ(d.valores.size(), 31u);
  EXPECT_EQ(d.valores[2][4], balancoFalso().valores[2][4]);
  EXPECT_EQ(d.valores[30][2], 12345.67 + 31);
  w.Botao10_Click();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[1].modo, 1);
  EXPECT_FALSE(w.Fr5->isVisible());
  w.Botao9_Click();
  w.Botao11_Click();
  EXPECT_FALSE(w.Fr5->isVisible());

  w.Botao4_Click();
  EXPECT_TRUE(w.Fr2->isVisible());
  w.Botao8_Click();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_TRUE(pedidos[2].tabela);
  EXPECT_EQ(pedidos[2].modo, 0);
  EXPECT_EQ(w.Label19->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.Fr2->isVisible());
  w.Botao6_Click();
  EXPECT_EQ(pedidos[3].modo, 1);
  EXPECT_FALSE(w.Fr2->isVisible());
  w.Botao4_Click();
  w.Botao7_Click();
  EXPECT_FALSE(w.Fr2->isVisible());
  // A mode that reads as another number prints too.
  w.Botao4_Click();
  w.Label19->setCaption(QStringLiteral("2"));
  w.Label19->click();
  EXPECT_EQ(pedidos.back().modo, 2);
  EXPECT_FALSE(w.Fr2->isVisible());
}

// While the computation lets events through, a second one, the prints and the panels'
// changes are refused; "Voltar" waits for its end, then turns a landscape printer back to
// portrait and closes the window. The same while a print runs.
TEST(Ziv49w, OneRunAtATimeAndCloseWaits) {
  TempProgramFolder pasta;
  for (bool impressao : {false, true}) {
    SCOPED_TRACE(impressao);
    QPointer<Ziv49w> w = new Ziv49w;
    w->show();
    impressao::DefinirOrientacaoImpressora(2);
    int calculos = 0, listagens = 0;
    Chamada ch;
    const auto durante = [&] {
      EXPECT_TRUE(w->ocupado());
      w->Botao3_Click();
      w->Botao10_Click();
      w->Botao8_Click();
      w->Botao5_Click();
      w->Botao2_Click();  // waits
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
    };
    w->calcular = [&](const QString&, const balanco::ProgressoBalanco&) {
      ++calculos;
      if (!impressao) durante();
      return balancoFalso();
    };
    const auto listar = [&] {
      ++listagens;
      if (impressao) durante();
      return false;
    };
    w->listarGrafico = [&](const relatorios::DadosVariacao&, int, double, const relatorios::ProgressoVariacaoFn&) {
      return listar();
    };
    w->listarTabela = [&](const relatorios::DadosVariacao&, double, const relatorios::ProgressoVariacaoFn&) {
      return listar();
    };
    if (impressao) {
      w->Botao9_Click();
      w->Botao12_Click();
    } else {
      w->Botao3_Click();
    }
    EXPECT_EQ(calculos, impressao ? 0 : 1);
    EXPECT_EQ(listagens, impressao ? 1 : 0);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Frame1->isVisible(), impressao);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  }
}

// A chart whose spool cannot be written: the file and the reason are told, no preview
// opens, the panel stays open with its list back, and the window goes on working.
TEST(Ziv49w, FailedSpoolWriteIsReported) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta);
  MessageRecorder ui;
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  Chamada ch;
  falsificar(w, ch);
  w.Botao3_Click();
  w.Botao9_Click();
  {
    const FullDisk limite(20000);
    w.Botao10_Click();
  }
  ASSERT_EQ(ui.texts().size(), 1);
  EXPECT_TRUE(ui.texts()[0].contains(pasta.windowsFolder() + "/temp")) << ui.texts()[0].toStdString();
  EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_TRUE(w.Fr5->isVisible());
  EXPECT_TRUE(w.Combo1->isVisible());
  EXPECT_FALSE(w.Picture3->isVisible());
  EXPECT_FALSE(w.ocupado());
  w.Botao12_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Info->Caption(), balancoFalso().titulo);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ui.texts().size(), 1);
}

// The chart's preview over lines that end close together: every end label whole and apart
// from the others, as the user sees the page (kept as a picture in CALV_PNG_DIR).
TEST(Ziv49w, LookChartPreview) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta);
  MessageRecorder ui;
  plat::registerFontSubstitutions();
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) {
    balanco::BalancoDiario b = balancoFalso();
    for (int r = 1; r <= 31; ++r)
      for (int c = 1; c <= 9; ++c) {
        const double v = r <= 3 ? 1000 + 15 * c + 5 * r : 0;  // the lines end in March
        b.celulas[size_t(r - 1)][size_t(c)] = valor(v);
        b.valores[size_t(r - 1)][size_t(c)] = v;
      }
    return b;
  };
  w.Txt1->setTexto(QStringLiteral("15-03-2005"));
  w.Botao3_Click();
  w.Botao9_Click();
  w.Botao12_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  v->resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) {
    v->grab().save(QDir(dir).filePath(QStringLiteral("ziv49w_grafico_previsao.png")));
    w.grab().save(QDir(dir).filePath(QStringLiteral("ziv49w_grafico_janela.png")));
  }
  EXPECT_TRUE(ui.messages().empty());
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window at its design size: the date panel with the status of a scan, the grid after
// a computation, both print panels; every caption whole. A larger window is followed.
TEST(Ziv49w, Look) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder ui;
  plat::registerFontSubstitutions();
  Ziv49w w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9615), plat::twipsToPixels(7215));
  QApplication::processEvents();
  OlharJanela(w, "ziv49w.png");
  Chamada ch;
  falsificar(w, ch);
  w.calcular = [&, antes = w.calcular](const QString& d, const balanco::ProgressoBalanco& p) {
    p.estado(QStringLiteral("A consultar dados dos sócios"));
    p.fase(100);
    p.passo(40);
    OlharJanela(w, "ziv49w_estado.png");
    return antes(d, p);
  };
  w.Botao3_Click();
  OlharJanela(w, "ziv49w_grelha.png");
  w.Botao4_Click();
  w.Botao9_Click();
  OlharJanela(w, "ziv49w_paineis.png");
  EXPECT_TRUE(ui.messages().empty());

  w.resize(plat::twipsToPixels(11000), plat::twipsToPixels(8000));
  QApplication::processEvents();
  const int dx = plat::pixelsToTwips(w.width()) - 9600, dy = plat::pixelsToTwips(w.height()) - 7200;
  EXPECT_EQ(w.LB1->Width(), 9375 + dx);
  EXPECT_EQ(w.Lb3->Top(), 6240 + dy);
  EXPECT_EQ(w.Botao2->Left(), 7680 + dx);
  EXPECT_EQ(w.Command1->x(), plat::twipsToPixels(240));
  OlharJanela(w, "ziv49w_maior.png");
}

}  // namespace ziv49w_test
