// The balance sheet window (Ziv49X) over a computation the test chooses: the captions at
// opening and after a computation (a negative line, liabilities above assets, totals added
// in cents), the titles and the members' status, the print dialog's modes and
// orientations, a run that lets events through refusing the rest, a print that cannot be
// written, and its look, also over the demo data with its members folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <cstring>

#include "janelas/janelas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/impressora.h"
#include "printing/vabvx.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/socios.h"
#include "reports/ziv49x.h"
#include "tools/dataset/conjunto.h"
#include "platform/errosistema.h"

namespace ziv49x_test {

using namespace calvtest;
using namespace janelastestes;
using namespace relatorios;

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

// Suppliers with more debits than credits; the state's debt above the assets. The totals
// given are wrong on purpose: the window adds its own captions.
balanco::ValoresBalanco valores() {
  balanco::ValoresBalanco v;
  v.linhas = {0.1, 0.2, 1000, -80.5, 5000, 12.35, 2400, -600.05, 0};
  v.totalDebito = v.totalCredito = 1;
  return v;
}

// SdCax .. TPassLiq in the order of the statement.
QStringList montantes(const Ziv49X& w) {
  QStringList out;
  for (const QLabel* l : {w.SdCax, w.SdBnk, w.SdSoc, w.SdCli, w.SDImb, w.SDAmr, w.TActivo, w.SdFOR, w.SdEst,
                          w.TPassivo, w.SLiq, w.TPassLiq})
    out << l->text();
  return out;
}

// At opening every amount reads zero; a computation fills each line from its own balance
// line and the totals from the captions in cents (0.10 + 0.20 is 0.30): assets, liabilities,
// the net position negative when the liabilities are above the assets, and liabilities plus
// net position equal to the assets. The title by the year or the date; the members' status
// ends in three dots.
TEST(Ziv49X, StatementAndTitles) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Ziv49X w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("31-12-2024"));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balanço da Colectividade"));
  EXPECT_EQ(montantes(w), QStringList(12, valor(0)));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.Option2->isChecked());

  QStringList estados;
  w.calcular = [&](const QString& data, const balanco::ProgressoBalanco& p) {
    EXPECT_EQ(data, QStringLiteral("31-12-2024"));
    for (const char* t : {"A consultar dados da caixa", "A consultar dados dos sócios"}) {
      p.estado(QString::fromUtf8(t));
      estados << w.LB12->Caption();
    }
    return valores();
  };
  w.Botao3_Click();
  EXPECT_EQ(estados, QStringList({"A consultar dados da caixa", "A consultar dados dos sócios..."}));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balanço da Colectividade em 2024"));
  // Assets 0.30 + 12.35 + 1000 + 2400 - 600.05 = 2812.60; liabilities 4919.50.
  EXPECT_EQ(montantes(w), QStringList({valor(0.1), valor(0.2), valor(12.35), valor(1000), valor(2400),
                                       valor(-600.05), valor(2812.6), valor(-80.5), valor(5000), valor(4919.5),
                                       valor(-2106.9), valor(2812.6)}));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));

  w.Botao1_Click();
  EXPECT_EQ(w.LB12->Caption(), QStringLiteral("Consultar o Balanço"));
  w.Txt1->setTexto(QStringLiteral("15-06-2024"));
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) { return balanco::ValoresBalanco{}; };
  w.Botao3_Click();
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balanço da Colectividade em 15-06-2024"));
  EXPECT_EQ(montantes(w), QStringList(12, valor(0)));
}

// A balance whose sources cannot be read shows no figures: the window says why and keeps
// the date panel for another try.
TEST(Ziv49X, ASourceThatCannotBeReadShowsNoBalance) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder ui;
  Ziv49X w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) {
    balanco::ValoresBalanco v;
    v.linhas[balanco::Caixa] = 12.35;
    v.erro = QStringLiteral("Não foi possível ler o ficheiro \"codigos\".");
    return v;
  };
  w.Botao3_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Não foi possível ler o ficheiro \"codigos\"."));
  EXPECT_EQ(montantes(w), QStringList(12, valor(0)));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
}

// "Ver Antes" and "Imprimir" write "0" or "1" into the label of the orientation chosen and
// run its print with what the window shows; a print on the printer closes the dialog, a
// preview keeps it open.
TEST(Ziv49X, PrintModesAndOrientations) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  Ziv49X w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  struct Pedido {
    balanco::DadosBalanco dados;
    bool horizontal;
    double modo;
  };
  std::vector<Pedido> pedidos;
  std::vector<int> quartos;
  w.listar = [&](const balanco::DadosBalanco& d, bool h, double m, const balanco::ProgressoBalancoFn& p) {
    pedidos.push_back({d, h, m});
    for (int q : {25, 50, 75, 100}) p(q), quartos.push_back(q);
    return m != 0;
  };
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) { return valores(); };
  w.Botao3_Click();
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr2->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  w.Botao8_Click();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].horizontal);
  EXPECT_EQ(pedidos[0].modo, 0);
  EXPECT_EQ(w.Label20->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.Fr2->isVisible());
  const balanco::DadosBalanco& d = pedidos[0].dados;
  EXPECT_EQ(d.titulo, QStringLiteral("Balanço da Colectividade em 2024"));
  EXPECT_EQ(d.centimos[balanco::DadosBalanco::SdFOR], -8050);
  EXPECT_EQ(d.centimos[balanco::DadosBalanco::SdCli], 100000);
  EXPECT_EQ(d.centimos[balanco::DadosBalanco::SLiq], -210690);

  w.Option1->setChecked(true);
  w.Botao6_Click();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_FALSE(pedidos[1].horizontal);
  EXPECT_EQ(pedidos[1].modo, 1);
  EXPECT_EQ(w.Label19->caption(), QStringLiteral("1"));
  EXPECT_EQ(w.Label20->caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
  w.Botao4_Click();
  w.Botao7_Click();
  EXPECT_FALSE(w.Fr2->isVisible());
}

// While the computation lets events through, a second computation, a print and the
// dialogs are refused; "Voltar" waits for its end, then turns a landscape printer back to
// portrait.
TEST(Ziv49X, RunsAloneAndCloseWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  QPointer<Ziv49X> w = new Ziv49X;
  w->show();
  impressao::DefinirOrientacaoImpressora(2);
  int calculos = 0, listagens = 0;
  w->listar = [&](const balanco::DadosBalanco&, bool, double, const balanco::ProgressoBalancoFn&) {
    ++listagens;
    return false;
  };
  w->calcular = [&](const QString&, const balanco::ProgressoBalanco& p) {
    ++calculos;
    p.fase(3);
    p.passo(1);
    w->Botao3_Click();
    w->Botao4_Click();
    w->Botao6_Click();
    w->Label20->click();
    w->Botao2_Click();
    EXPECT_EQ(calculos, 1);
    EXPECT_EQ(listagens, 0);
    EXPECT_FALSE(w->Fr2->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
    return valores();
  };
  w->Botao3_Click();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->TActivo->text(), valor(2812.6));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
}

// The real print on a full disk: the user is told the file and the reason, no preview
// opens, the dialog stays open and the window takes the next click.
TEST(Ziv49X, PrintThatCannotBeWrittenIsReported) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  movtestes::pastaListagem(pasta);
  Sombra sombra;
  MessageRecorder ui;
  Ziv49X w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.Botao5_Click();
  w.Botao4_Click();
  {
    const FullDisk limite(3000);
    w.Botao6_Click();
  }
  ASSERT_EQ(ui.texts().size(), 1);
  EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_TRUE(w.Fr2->isVisible());
  EXPECT_FALSE(w.ocupado());
  EXPECT_EQ(QDir(pasta.windowsFolder() + "/temp").entryList(QDir::Files), QStringList());
  // The same print with room to write opens the preview of the landscape page.
  w.Botao8_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Info->Caption(), QStringLiteral("Balanço da Colectividade"));
  EXPECT_EQ(v->Portrait->caption(), QStringLiteral("1"));
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  impressao::DefinirOrientacaoImpressora(1);
}

// At the design size: the date dialog, a computation with large amounts and the print
// dialog, every caption whole.
TEST(Ziv49X, Look) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  cabecalhoAzul();
  Sombra sombra;
  Ziv49X w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  OlharJanela(w, "ziv49x.png");
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) {
    balanco::ValoresBalanco v;
    v.linhas = {1234567.89, 9876543.21, 123456.78, -987654.32, 55555.55, 44444.44, 7654321.09, -4321098.76, 0};
    return v;
  };
  w.Botao3_Click();
  OlharJanela(w, "ziv49x_balanco.png");
  w.Botao4_Click();
  OlharJanela(w, "ziv49x_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

// The demo data at its day: every line from the data files, the members' line from the
// folder "Socios" named in "ZivFerLcPro.db_", which the computation only reads.
TEST(Ziv49X, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  const QDir socios(pasta.file(QStringLiteral("Socios")));
  ASSERT_TRUE(socios.exists());
  const QStringList antes = socios.entryList(QDir::Files, QDir::Name);
  cabecalhoAzul();
  Sombra sombra;

  Ziv49X w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.Txt1->setTexto(QStringLiteral("20-05-2024"));
  w.Botao3_Click();
  const double d = plat::dateSerial(2024, 5, 20).value_or(0);
  const double quotas =
      socios::LinhaSocios(balanco::EsquemaPeriodos::NaData(int(d)), socios::Historico::Registos)[0];
  EXPECT_NE(quotas, 0.0);
  EXPECT_EQ(w.SdSoc->text(), valor(quotas));
  EXPECT_EQ(w.TActivo->text(), w.TPassLiq->text());
  EXPECT_EQ(socios.entryList(QDir::Files, QDir::Name), antes);
  OlharJanela(w, "ziv49x_demo.png");
  EXPECT_TRUE(rec.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

}  // namespace ziv49x_test
