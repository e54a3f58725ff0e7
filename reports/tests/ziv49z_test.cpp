// The balance-variation windows (Ziv49Z by months, Ziv49ZB by years) over a stand-in
// computation: each kind's start state (labels, titles, button order, the members folder
// record), the grid filled by "Consultar", the panels and the prints they start (the table
// page with all nine lines whatever the list shows), one run at a time with a close waiting
// for its end, a failed spool write told, and their look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <set>

#include "janelas/janelas.h"
#include "controls/btimg/btimg.h"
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
#include "platform/units.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/vabvx.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv49z.h"
#include "platform/errosistema.h"

namespace ziv49z_test {

using namespace ctl;

using namespace calvtest;
using namespace relatorios;
using balanco::TipoVariacao;

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

using janelastestes::Sombra;

// What the computation gives: every line in every row, cash and assets large, suppliers and
// the state negative; the period labels as the window writes them.
balanco::Variacao variacaoFalsa(TipoVariacao tipo) {
  balanco::Variacao v;
  const bool meses = tipo == TipoVariacao::Meses;
  v.titulo = meses ? QStringLiteral("Variação do Balancete por Meses do Ano 2024")
                   : QStringLiteral("Variação Anual do Balancete entre 2013 e 2024");
  static const char* const kMeses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  const double base[8] = {123456.78, 987654.32, 45678.9, -234567.89, -12345.6, 34567.8, 2500000, -876543.21};
  for (int r = 1; r <= 12; ++r) {
    auto& l = v.celulas[size_t(r - 1)];
    l[0] = meses ? QString::fromLatin1(kMeses[r - 1]) : QString::number(2012 + r);
    double soma = 0;
    for (int c = 1; c <= 8; ++c) {
      const double x = base[c - 1] * (1 + 0.05 * r);
      l[size_t(c)] = valor(x);
      v.valores[size_t(r - 1)][size_t(c)] = plat::amountShown(x);
      soma += x;
    }
    l[9] = valor(soma);
    v.valores[size_t(r - 1)][9] = plat::amountShown(soma);
  }
  return v;
}

QStringList linhaGrelha(const JanelaVariacao& w, int r) {
  QStringList out;
  for (int c = 0; c < w.Grid1->Cols(); ++c) out << w.Grid1->TextMatrix(r, c);
  return out;
}

// The captions of a panel's buttons, left to right.
QStringList ordem(std::initializer_list<BtImg*> botoes) {
  std::vector<BtImg*> v(botoes);
  std::sort(v.begin(), v.end(), [](BtImg* a, BtImg* b) { return a->Left() < b->Left(); });
  QStringList out;
  for (BtImg* b : v) out << b->Caption() + "@" + QString::number(b->Left());
  return out;
}

// Each kind at opening: the year's last day in the date, its column 0 title and period
// labels over zeros, its titles and its buttons' order; the members folder record created
// blank when missing and left alone otherwise.
TEST(Ziv49Z, BothKindsAtOpening) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder ui;
  const struct {
    TipoVariacao tipo;
    const char* nome;
    const char* coluna0;
    const char* linha1;
    const char* linha12;
    const char* titulo;
    const char* tabela;
    QStringList fr2, fr5;
  } casos[] = {
      {TipoVariacao::Meses, "Ziv49Z", "Mês", "JAN", "DEZ", "Variação do Balancete por Meses do Ano em:",
       "Imprimir Tabela e Gráfico da Variação", {"Ver Antes@960", "Imprimir@2520", "Cancelar@4080"},
       {"Ver Antes@480", "Imprimir@2040", "Cancelar@3600"}},
      {TipoVariacao::Anos, "Ziv49ZB", "Ano", "2013", "2024", "Variação Anual do Balancete entre",
       "Imprimir Mapa e Gráfico da Variação", {"Cancelar@1080", "Ver Antes@2520", "Imprimir@3960"},
       {"Cancelar@600", "Ver Antes@2040", "Imprimir@3480"}},
  };
  const QString lcpro = pasta.file(QStringLiteral("ZivFerLcPro.db_"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QFile::remove(lcpro);
    std::unique_ptr<JanelaVariacao> w(c.tipo == TipoVariacao::Meses ? static_cast<JanelaVariacao*>(new Ziv49Z)
                                                                     : new Ziv49ZB);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_EQ(w->objectName(), QString::fromLatin1(c.nome));
    EXPECT_EQ(w->Txt1->Texto(), QStringLiteral("31-12-2024"));
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->Fr2->isVisible());
    EXPECT_FALSE(w->Fr5->isVisible());
    ASSERT_EQ(w->Grid1->Rows(), 13);
    ASSERT_EQ(w->Grid1->Cols(), 10);
    EXPECT_EQ(linhaGrelha(*w, 0), QStringList({QString::fromUtf8(c.coluna0), "Caixa", "Bancos", "Clientes",
                                               "Fornecedores", "Estado", "Sócios", "Imobilizado", "Amortizações",
                                               "Resultados"}));
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), QString::fromLatin1(c.linha1));
    EXPECT_EQ(linhaGrelha(*w, 12), QStringList({QString::fromLatin1(c.linha12), "0,00", "0,00", "0,00", "0,00",
                                                "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(w->Grid1->ColWidth(4), 1250);
    EXPECT_EQ(w->Grid1->ColAlignment(0), plat::flexAlignCenterCenter);
    EXPECT_EQ(w->Grid1->ColAlignment(9), plat::flexAlignRightCenter);
    EXPECT_EQ(w->LB1->Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(w->Nimbreluro4->Caption(), QString::fromUtf8(c.tabela));
    EXPECT_EQ(ordem({w->Botao8, w->Botao6, w->Botao7}), c.fr2);
    EXPECT_EQ(ordem({w->Botao12, w->Botao10, w->Botao11}), c.fr5);
    ASSERT_EQ(w->Combo1->count(), 10);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("c/Todas as Contas"));
    EXPECT_EQ(w->Combo1->itemText(7), QStringLiteral("Só Conta Nº42"));
    QFile f(lcpro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(250, ' '));
  }
  // A stored folder is not touched.
  QFile f(lcpro);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("/pasta/socios").leftJustified(250, ' '));
  f.close();
  Ziv49ZB w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("/pasta/socios"));
  EXPECT_TRUE(ui.texts().isEmpty());
}

// "Consultar" hands the kind and the date to the computation, fills rows 1 to 12 and the
// title, and closes the panel and its shadow; the status stays as last set. A title that
// cannot be made leaves the one shown. The panels open with the shadow of the last one.
TEST(Ziv49Z, ConsultFillsTheGrid) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  for (TipoVariacao tipo : {TipoVariacao::Meses, TipoVariacao::Anos}) {
    SCOPED_TRACE(int(tipo));
    std::unique_ptr<JanelaVariacao> w(tipo == TipoVariacao::Meses ? static_cast<JanelaVariacao*>(new Ziv49Z)
                                                                   : new Ziv49ZB);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->SB1->isVisible());
    std::vector<std::pair<TipoVariacao, QString>> chamadas;
    w->calcular = [&](TipoVariacao t, const QString& data, const balanco::ProgressoBalanco& p) {
      chamadas.push_back({t, data});
      EXPECT_TRUE(w->Picture1->isVisible());
      p.estado(QStringLiteral("A consultar dados de terceiros"));
      p.fase(0);  // an empty file: nothing drawn
      p.passo(1);
      p.fase(4);
      p.passo(2);
      return variacaoFalsa(t);
    };
    w->Txt1->setTexto(QStringLiteral("15-03-2004"));
    w->Botao3_Click();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].first, tipo);
    EXPECT_EQ(chamadas[0].second, QStringLiteral("15-03-2004"));
    const balanco::Variacao v = variacaoFalsa(tipo);
    for (int r = 1; r <= 12; ++r) {
      QStringList l;
      for (const QString& c : v.celulas[size_t(r - 1)]) l << c;
      EXPECT_EQ(linhaGrelha(*w, r), l) << r;
    }
    EXPECT_EQ(w->LB1->Caption(), v.titulo);
    EXPECT_EQ(w->LB12->Caption(), QStringLiteral("A consultar dados de terceiros"));
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_FALSE(w->SB1->isVisible());
    EXPECT_FALSE(w->Picture1->isVisible());

    w->calcular = [](TipoVariacao, const QString&, const balanco::ProgressoBalanco&) { return balanco::Variacao{}; };
    w->Botao1_Click();
    EXPECT_EQ(w->LB12->Caption(), QStringLiteral("Consultar a Variação"));
    EXPECT_EQ(w->Txt1->Texto(), QStringLiteral("15-03-2004"));
    w->Botao3_Click();
    EXPECT_EQ(w->LB1->Caption(), v.titulo);

    // Two panels at once, the shadow with the last; "Cancelar" of the chart goes to "Voltar".
    w->Botao1_Click();
    w->Botao4_Click();
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_TRUE(w->Fr2->isVisible());
    EXPECT_EQ(w->SB1->geometry(), w->Fr2->geometry().translated(6, 6));
    w->Botao7_Click();
    EXPECT_FALSE(w->SB1->isVisible());
    w->Botao5_Click();
    w->Botao9_Click();
    EXPECT_TRUE(w->Fr5->isVisible());
    w->Botao11_Click();
    EXPECT_FALSE(w->Fr5->isVisible());
    EXPECT_TRUE(w->Botao2->hasFocus());
  }
}

// The real prints through the panels: "Ver Antes" of the table previews one page with all
// nine lines although the list names one, the panel left open; "Ver Antes" of the chart
// draws the line named alone; "Imprimir" closes its panel.
TEST(Ziv49Z, PrintsFromThePanels) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  movtestes::pastaListagem(pasta);
  MessageRecorder ui;
  Sombra sombra;
  Ziv49ZB w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.calcular = [](TipoVariacao t, const QString&, const balanco::ProgressoBalanco&) { return variacaoFalsa(t); };
  w.Botao3_Click();
  w.Combo1->setCurrentIndex(7);
  const auto cores = [](const QString& spool) {
    std::set<double> out;
    for (const impressao::RegElementoImpressao& e : impressao::IndiceSpool::ler(spool).elementosDaPagina(1))
      if (e.Comando.trimmed() == QStringLiteral("Linha2")) out.insert(e.CorBorda);
    return out;
  };
  const auto previsto = [&](auto botao) {
    (w.*botao)();
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    EXPECT_TRUE(v);
    if (!v) return std::set<double>{};
    EXPECT_EQ(v->Info->Caption(), variacaoFalsa(TipoVariacao::Anos).titulo);
    const std::set<double> c = cores(v->Directorio->caption());
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return c;
  };
  w.Botao4_Click();
  EXPECT_EQ(previsto(&JanelaVariacao::Botao8_Click).size(), 9u);
  EXPECT_TRUE(w.Fr2->isVisible());
  EXPECT_EQ(w.Label19->caption(), QStringLiteral("0"));
  w.Botao9_Click();
  EXPECT_EQ(previsto(&JanelaVariacao::Botao12_Click), std::set<double>{16711935});
  EXPECT_TRUE(w.Fr5->isVisible());
  EXPECT_TRUE(w.Combo1->isVisible());
  EXPECT_FALSE(w.Picture3->isVisible());
  EXPECT_TRUE(ui.texts().isEmpty());

  // Without a printer each print goes to a PDF file, and says so.
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  w.Botao10_Click();
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("1"));
  EXPECT_FALSE(w.Fr5->isVisible());
  w.Botao4_Click();
  w.Botao6_Click();
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
  impressao::DefinirFonteImpressoras({});
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);
  EXPECT_EQ(ui.texts().filter(QStringLiteral("PDF")).size(), 2);
}

// While a computation or a print lets events through, a second one of either and the
// panels' buttons are refused; "Voltar" and a close wait for the end, then a landscape
// printer is turned back to portrait and the window goes.
TEST(Ziv49Z, OneRunAtATimeAndCloseWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  for (bool impressao : {false, true}) {
    SCOPED_TRACE(impressao);
    QPointer<JanelaVariacao> w = new Ziv49Z;
    w->show();
    impressao::DefinirOrientacaoImpressora(2);
    int calculos = 0, listagens = 0;
    const auto durante = [&] {
      EXPECT_TRUE(w->ocupado());
      w->Botao3_Click();
      w->Botao10_Click();
      w->Botao8_Click();
      w->Label19->click();
      w->Botao5_Click();
      w->Botao2_Click();  // waits
      w->close();
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
    };
    w->calcular = [&](TipoVariacao t, const QString&, const balanco::ProgressoBalanco&) {
      ++calculos;
      if (!impressao) durante();
      return variacaoFalsa(t);
    };
    const auto listar = [&] {
      ++listagens;
      if (impressao) durante();
      return false;
    };
    w->listarGrafico = [&](const relatorios::DadosVariacao&, TipoVariacao, int, double,
                           const relatorios::ProgressoPeriodosFn&) { return listar(); };
    w->listarTabela = [&](const relatorios::DadosVariacao&, TipoVariacao, double,
                          const relatorios::ProgressoPeriodosFn&) { return listar(); };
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
    EXPECT_FALSE(w->ocupado());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  }
}

// A page whose spool cannot be written: the file and the reason are told, no preview
// opens, the panel stays open with its list back, and the window goes on working.
TEST(Ziv49Z, FailedSpoolWriteIsReported) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  movtestes::pastaListagem(pasta);
  MessageRecorder ui;
  Ziv49Z w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.Botao5_Click();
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
  EXPECT_FALSE(w.ocupado());
  w.Botao12_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ui.texts().size(), 1);
}

// Both windows at the design size: opening, after a computation with large amounts, and
// with the two print panels open; every caption whole.
TEST(Ziv49Z, Look) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  MessageRecorder ui;
  plat::registerFontSubstitutions();
  janelastestes::cabecalhoAzul();
  Sombra sombra;
  for (TipoVariacao tipo : {TipoVariacao::Meses, TipoVariacao::Anos}) {
    const std::string nome = tipo == TipoVariacao::Meses ? "ziv49z" : "ziv49zb";
    std::unique_ptr<JanelaVariacao> w(tipo == TipoVariacao::Meses ? static_cast<JanelaVariacao*>(new Ziv49Z)
                                                                   : new Ziv49ZB);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_EQ(w->size(), QSize(plat::twipsToPixels(12000), plat::twipsToPixels(9000)));
    QApplication::processEvents();
    OlharJanela(*w, (nome + ".png").c_str());
    w->calcular = [&](TipoVariacao t, const QString&, const balanco::ProgressoBalanco& p) {
      p.estado(QStringLiteral("A consultar dados dos sócios.."));
      p.fase(100);
      p.passo(40);
      OlharJanela(*w, (nome + "_estado.png").c_str());
      return variacaoFalsa(t);
    };
    w->Botao3_Click();
    OlharJanela(*w, (nome + "_grelha.png").c_str());
    w->Botao4_Click();
    OlharJanela(*w, (nome + "_tabela.png").c_str());
    w->Botao9_Click();
    OlharJanela(*w, (nome + "_paineis.png").c_str());
  }
  EXPECT_TRUE(ui.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

// Both windows over the demo data at its day, the real computation behind them: every row
// filled, the result column as the sum of the others, nothing written into "Socios".
TEST(Ziv49Z, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder ui;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(janelastestes::escreverDemo(pasta, QDate(2024, 5, 20)));
  const QDir socios(pasta.file(QStringLiteral("Socios")));
  const QStringList antes = socios.entryList(QDir::Files, QDir::Name);
  janelastestes::cabecalhoAzul();
  Sombra sombra;
  for (TipoVariacao tipo : {TipoVariacao::Meses, TipoVariacao::Anos}) {
    const std::string nome = tipo == TipoVariacao::Meses ? "ziv49z_demo" : "ziv49zb_demo";
    std::unique_ptr<JanelaVariacao> w(tipo == TipoVariacao::Meses ? static_cast<JanelaVariacao*>(new Ziv49Z)
                                                                   : new Ziv49ZB);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->Txt1->setTexto(QStringLiteral("20-05-2024"));
    w->Botao3_Click();
    const int linhas = tipo == TipoVariacao::Meses ? 5 : 12;
    for (int r = 1; r <= linhas; ++r) {
      double soma = 0;
      for (int c = 1; c <= 8; ++c) soma += plat::parseNumber(w->Grid1->TextMatrix(r, c));
      EXPECT_EQ(w->Grid1->TextMatrix(r, 9), plat::Format(soma, QStringLiteral("###,##0.00"))) << nome << " " << r;
    }
    EXPECT_NE(w->Grid1->TextMatrix(linhas, 1), plat::Format(0, QStringLiteral("###,##0.00"))) << nome;
    OlharJanela(*w, (nome + ".png").c_str());
  }
  EXPECT_EQ(socios.entryList(QDir::Files, QDir::Name), antes);
  EXPECT_TRUE(ui.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

}  // namespace ziv49z_test
