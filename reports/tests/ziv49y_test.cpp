// The trial balance window (Ziv49Y) over a computation the test chooses: the grid at
// opening and after a computation (a negative line, liabilities above assets), the titles,
// the print dialog's modes, a run that lets events through refusing the rest, and its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/vabvx.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv49y.h"

namespace ziv49y_test {

using namespace calvtest;
using namespace janelastestes;
using namespace relatorios;

QString moeda(double v) { return plat::FormatCurrency(v); }

// Suppliers with more debits than credits, liabilities above the assets: a negative result.
balanco::ValoresBalanco valores() {
  balanco::ValoresBalanco v;
  v.linhas = {1500.25, 320.1, 45, -80.5, 2400, 12.5, 1000, -250, -1303.15};
  v.totalDebito = 1500.25 + 320.1 + 45 + 12.5 + 1000 - 250;
  v.totalCredito = v.totalDebito;
  return v;
}

QStringList coluna(const Ziv49Y& w, int c) {
  QStringList out;
  for (int r = 0; r < w.Grid1->Rows(); ++r) out << w.Grid1->TextMatrix(r, c);
  return out;
}

// At opening: the year's last day, the nine lines at zero and the totals row empty. A
// computation fills each line on its side and both totals, and titles the balance by the
// year alone on 31 December, by the date otherwise; the date dialog closes with the last
// status kept.
TEST(Ziv49Y, GridAndTitles) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Ziv49Y w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("31-12-2024"));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balancete da Colectividade"));
  EXPECT_EQ(w.Grid1->Rows(), 11);
  const QString z = moeda(0);
  EXPECT_EQ(coluna(w, 0), QStringList({"Cód.", "11", "12", "21", "22", "24", "25", "42", "48", "88", ""}));
  EXPECT_EQ(coluna(w, 1), QStringList({"Contas", "Caixa", "Bancos", "Clientes-Patrocinadores e Outros",
                                       "Fornecedores c/c", "Sector público estatal", "Sócios",
                                       "Imobilizações Corpórias", "Amortizações acumuladas", "Resultados Liquidos",
                                       "Totais"}));
  EXPECT_EQ(coluna(w, 2), QStringList({"Saldo Devedor", z, z, z, z, z, z, z, z, z, ""}));
  EXPECT_EQ(coluna(w, 3), QStringList({"Saldo Credor", z, z, z, z, z, z, z, z, z, ""}));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));

  QStringList datas;
  w.calcular = [&](const QString& data, const balanco::ProgressoBalanco& p) {
    datas << data;
    p.estado(QStringLiteral("A consultar dados de terceiros"));
    p.fase(2);
    p.passo(1);
    p.passo(2);
    if (datas.size() == 1) { EXPECT_TRUE(w.Picture1->isVisibleTo(&w)); }
    return valores();
  };
  w.Botao3_Click();
  EXPECT_EQ(datas, QStringList({"31-12-2024"}));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balancete da Colectividade em 2024"));
  const balanco::ValoresBalanco v = valores();
  const QString t = moeda(v.totalDebito);
  EXPECT_EQ(coluna(w, 2), QStringList({"Saldo Devedor", moeda(1500.25), moeda(320.1), moeda(45), z, z, moeda(12.5),
                                       moeda(1000), moeda(-250), z, t}));
  EXPECT_EQ(coluna(w, 3), QStringList({"Saldo Credor", z, z, z, moeda(-80.5), moeda(2400), z, z, z,
                                       moeda(-1303.15), t}));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  EXPECT_EQ(w.LB12->Caption(), QStringLiteral("A consultar dados de terceiros"));

  // Any other date stands in the title as typed; a new query resets the status.
  w.Botao1_Click();
  EXPECT_EQ(w.LB12->Caption(), QStringLiteral("Consultar o Balancete"));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("31-12-2024"));
  for (const char* d : {"30-06-2024", "31-12-24"}) {
    w.Txt1->setTexto(QString::fromLatin1(d));
    w.Botao3_Click();
    EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balancete da Colectividade em ") + QString::fromLatin1(d));
  }
  // Cancelling the date dialog leaves the grid as it was.
  w.Botao1_Click();
  w.Txt1->setTexto(QStringLiteral("01-01-2000"));
  w.Botao5_Click();
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->TextMatrix(10, 2), t);
  EXPECT_EQ(datas.size(), 3);
}

// The print dialog: "Ver Antes" writes "0" and keeps the dialog, "Imprimir" writes "1" and
// closes it once printed; the print reads the window as it stands, before any computation
// too (zeros, the totals row empty).
TEST(Ziv49Y, PrintModes) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  Ziv49Y w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  std::vector<std::pair<balanco::DadosBalancete, double>> pedidos;
  w.listar = [&](const balanco::DadosBalancete& d, double modo, const impressao::ProgressoListagemFn& progresso) {
    pedidos.push_back({d, modo});
    for (int i = 1; i <= 9; ++i) progresso(i, 9);
    return modo != 0;
  };
  w.Botao5_Click();
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr2->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  w.Botao8_Click();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].second, 0);
  EXPECT_EQ(w.Label19->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.Fr2->isVisible());
  const balanco::DadosBalancete& d = pedidos[0].first;
  EXPECT_EQ(d.titulo, QStringLiteral("Balancete da Colectividade"));
  EXPECT_EQ(d.celulas[0][0], QStringLiteral("Cód."));
  EXPECT_EQ(d.celulas[9][2], moeda(0));
  EXPECT_EQ(d.celulas[10][1], QStringLiteral("Totais"));
  EXPECT_TRUE(d.celulas[10][2].isEmpty());

  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) { return valores(); };
  w.Botao1_Click();
  w.Botao3_Click();
  w.Botao4_Click();
  w.Botao6_Click();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[1].second, 1);
  EXPECT_EQ(w.Label19->caption(), QStringLiteral("1"));
  EXPECT_EQ(pedidos[1].first.celulas[4][3], moeda(-80.5));
  EXPECT_EQ(pedidos[1].first.titulo, QStringLiteral("Balancete da Colectividade em 2024"));
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
  // The label's own click with any number but 0 prints.
  w.Label19->setCaption(QStringLiteral("2"));
  w.Label19->click();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[2].second, 2);
}

// While the computation lets events through, a second computation, a print and the
// dialogs are refused; "Voltar" waits for its end, then turns a landscape printer back to
// portrait and closes the window.
TEST(Ziv49Y, RunsAloneAndCloseWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  QPointer<Ziv49Y> w = new Ziv49Y;
  w->show();
  impressao::DefinirOrientacaoImpressora(2);
  int calculos = 0, listagens = 0;
  w->listar = [&](const balanco::DadosBalancete&, double, const impressao::ProgressoListagemFn&) {
    ++listagens;
    return false;
  };
  w->calcular = [&](const QString&, const balanco::ProgressoBalanco& p) {
    ++calculos;
    p.fase(1);
    EXPECT_TRUE(w->ocupado());
    w->Botao3_Click();  // refused
    EXPECT_EQ(calculos, 1);
    w->Botao4_Click();
    EXPECT_FALSE(w->Fr2->isVisible());
    w->Botao8_Click();
    w->Label19->click();
    EXPECT_EQ(listagens, 0);
    w->Botao5_Click();
    EXPECT_TRUE(w->Frame1->isVisible());
    w->Botao2_Click();  // waits
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
    p.passo(1);
    return valores();
  };
  w->Botao3_Click();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->Grid1->TextMatrix(1, 2), moeda(1500.25));
  EXPECT_FALSE(w->ocupado());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);

  // A portrait printer stays as it is.
  Ziv49Y v;
  v.setAttribute(Qt::WA_DeleteOnClose, false);
  v.show();
  v.Botao2_Click();
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
}

// At the design size: the date dialog, a computation with large amounts and the print
// dialog, every caption whole.
TEST(Ziv49Y, Look) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  cabecalhoAzul();
  Sombra sombra;
  Ziv49Y w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  OlharJanela(w, "ziv49y.png");
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) {
    balanco::ValoresBalanco v;
    v.linhas = {1234567.89, 9876543.21, 123456.78, -987654.32, 55555.55, 44444.44, 7654321.09, -4321098.76,
                -9999999.99};
    v.totalDebito = v.totalCredito = 15210000.5;
    return v;
  };
  w.Botao3_Click();
  OlharJanela(w, "ziv49y_balancete.png");
  w.Botao4_Click();
  OlharJanela(w, "ziv49y_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

// The page the window prints is its grid: previewed, the spool holds the title, the heads
// of the first two columns and every cell of the lines and the totals in its row, the
// printer turned to portrait.
TEST(Ziv49Y, PrintedPageIsTheGrid) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  movtestes::pastaListagem(pasta);
  MessageRecorder ui;
  Ziv49Y w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.calcular = [](const QString&, const balanco::ProgressoBalanco&) { return valores(); };
  w.Txt1->setTexto(QStringLiteral("30-06-2024"));
  w.Botao3_Click();
  w.Botao4_Click();
  impressao::DefinirOrientacaoImpressora(2);
  w.Botao8_Click();
  EXPECT_TRUE(ui.texts().isEmpty());
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  EXPECT_EQ(v->Info->Caption(), QStringLiteral("Balancete da Colectividade em 30-06-2024"));
  const auto els = impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
  for (int r = 1; r <= 10; ++r)
    for (int c = 0; c < 4; ++c) {
      const QString t = w.Grid1->TextMatrix(r, c);
      if (t.isEmpty()) continue;
      const bool achado = std::any_of(els.begin(), els.end(), [&](const impressao::RegElementoImpressao& e) {
        return e.Texto == t && std::abs(e.Y1 - (r < 10 ? 6.2 + 0.6 * r : 12.4)) < 1e-9;
      });
      EXPECT_TRUE(achado) << r << " " << c << " " << t.toStdString();
    }
  for (int c = 0; c < 2; ++c) {
    const QString t = w.Grid1->TextMatrix(0, c);
    EXPECT_TRUE(std::any_of(els.begin(), els.end(), [&](const impressao::RegElementoImpressao& e) {
      return e.Texto == t && std::abs(e.Y1 - 6.0) < 1e-9;
    })) << t.toStdString();
  }
  EXPECT_TRUE(w.Fr2->isVisible());
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ziv49y_test
