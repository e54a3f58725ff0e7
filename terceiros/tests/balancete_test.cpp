// The entities' trial balance on small folders: the sums up to the date from the valid
// registers, the entities listed by window, the order by type then name, the balances and
// the running sum; the three windows, their panels and print routes, the resize rule and
// the look; the printed listing read back from the spool.
#include <gtest/gtest.h>

#include <QScrollBar>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/programfolder.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/cabecalho.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/balanceteentidades.h"
#include "terceiros/listagembalanceteent.h"
#include "terceiros/tests/trc33testes.h"
#include "terceiros/trc36.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace balancete_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;
using impressao::VaBvx;

using namespace terceiros;
using namespace calvtest;
using trc33testes::entidades;
using trc33testes::registos;

// Clients "Zé Cliente" (1) and "ana cliente" (2), an inactive client with registers (3), the
// tax office (4), suppliers "Bebidas" (5) and "Sem Registos" (6), an entity of type 4 (7).
// Registers: on the date, the day after, annulled, state 3, of the inactive one, of
// entities past the file and below 0, one whose date is no date, one that balances.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroEntidades),
                entidades({{"C1", "Zé Cliente", 1},
                           {"C2", "ana cliente", 1},
                           {"C3", "Velha", 1, 0},
                           {"E4", "Finanças", 3},
                           {"F5", "Bebidas", 2},
                           {"F6", "Sem Registos", 2},
                           {"X7", "Outro", 4}}));
    pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades),
                registos({{"15-06-2024", 1, 1234.5, 0},
                          {"16-06-2024", 1, 50, 0},
                          {"10-06-2024", 1, 999, 0, 2, 2},
                          {"10-06-2024", 2, 777, 0, 2, 3},
                          {"01-06-2024", 3, 500, 0},
                          {"01-06-2024", 99, 1000, 0},
                          {"01-06-2024", -1, 1000, 0},
                          {"xx-xx-xxxx", 2, 20, 0},
                          {"01-01-2024", 5, 0, 2000},
                          {"02-02-2024", 4, 10, 10}}));
  }
};

// Columns 1..7 of the rows, a row a string.
QStringList textos(const LinhasBalanceteEntidades& linhas) {
  QStringList out;
  for (const LinhaBalancete& l : linhas) out << QStringList(l.begin() + 1, l.end() - 1).join(u'|');
  return out;
}

QStringList grelha(const plat::Grelha* g) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList c;
    for (int k = 1; k <= 7; ++k) c << g->TextMatrix(r, k);
    out << c.join(u'|');
  }
  return out;
}

TEST(Balancete, SumsOrderBalancesAndRunningSum) {
  Pasta p;
  const struct {
    const char* data;
    TipoBalancete tipo;
    QStringList linhas;
  } casos[] = {
      // The register on the date counts, the next day's does not; the one with no date always.
      {"15-06-2024", TipoBalancete::Todas,
       {"ana cliente|Cliente / Patrocinador|20,00|0,00|20,00|0,00|20,00",
        "Zé Cliente|Cliente / Patrocinador|1.234,50|0,00|1.234,50|0,00|1.254,50",
        "Bebidas|Fornecedor|0,00|2.000,00|0,00|2.000,00|-745,50",
        "Sem Registos|Fornecedor|0,00|0,00|0,00|0,00|-745,50",
        "Finanças|Estado|10,00|10,00|0,00|0,00|-745,50",
        "Outro||0,00|0,00|0,00|0,00|-745,50"}},
      {"14-06-2024", TipoBalancete::Todas,
       {"ana cliente|Cliente / Patrocinador|20,00|0,00|20,00|0,00|20,00",
        "Zé Cliente|Cliente / Patrocinador|0,00|0,00|0,00|0,00|20,00",
        "Bebidas|Fornecedor|0,00|2.000,00|0,00|2.000,00|-1.980,00",
        "Sem Registos|Fornecedor|0,00|0,00|0,00|0,00|-1.980,00",
        "Finanças|Estado|10,00|10,00|0,00|0,00|-1.980,00",
        "Outro||0,00|0,00|0,00|0,00|-1.980,00"}},
      // No date: only the register whose date is none.
      {"", TipoBalancete::Todas,
       {"ana cliente|Cliente / Patrocinador|20,00|0,00|20,00|0,00|20,00",
        "Zé Cliente|Cliente / Patrocinador|0,00|0,00|0,00|0,00|20,00",
        "Bebidas|Fornecedor|0,00|0,00|0,00|0,00|20,00",
        "Sem Registos|Fornecedor|0,00|0,00|0,00|0,00|20,00",
        "Finanças|Estado|0,00|0,00|0,00|0,00|20,00",
        "Outro||0,00|0,00|0,00|0,00|20,00"}},
      // The clients and the suppliers alone, the sums still over every register.
      {"16-06-2024", TipoBalancete::Clientes,
       {"ana cliente|Cliente / Patrocinador|20,00|0,00|20,00|0,00|20,00",
        "Zé Cliente|Cliente / Patrocinador|1.284,50|0,00|1.284,50|0,00|1.304,50"}},
      {"16-06-2024", TipoBalancete::Fornecedores,
       {"Bebidas|Fornecedor|0,00|2.000,00|0,00|2.000,00|-2.000,00",
        "Sem Registos|Fornecedor|0,00|0,00|0,00|0,00|-2.000,00"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.data);
    SCOPED_TRACE(int(k.tipo));
    std::vector<qint64> progresso;
    const BalanceteEntidades b = CalcularBalanceteEntidades(QString::fromLatin1(k.data), k.tipo,
                                                            [&](qint64 r, qint64 n) {
                                                              progresso.push_back(r);
                                                              EXPECT_EQ(n, 10);
                                                            });
    EXPECT_TRUE(b.erro.isEmpty()) << b.erro.toStdString();
    EXPECT_EQ(textos(b.linhas), k.linhas);
    ASSERT_FALSE(progresso.empty());
    EXPECT_EQ(progresso.back(), 10);
    // The hidden cells: the type code and the entity number.
    for (const LinhaBalancete& l : b.linhas) {
      EXPECT_TRUE(QStringList({"1", "2", "3", "4"}).contains(l[0]));
      EXPECT_NE(l[8], QStringLiteral("3"));  // the inactive client
    }
  }
}

// The "Soma" of the last row is the listed debits less the credits, as shown.
TEST(Balancete, LastSumIsDebitsLessCredits) {
  Pasta p;
  for (TipoBalancete t : {TipoBalancete::Todas, TipoBalancete::Clientes, TipoBalancete::Fornecedores}) {
    const BalanceteEntidades b = CalcularBalanceteEntidades(QStringLiteral("31-12-2024"), t);
    ASSERT_FALSE(b.linhas.empty());
    double d = 0, c = 0;
    for (const LinhaBalancete& l : b.linhas) {
      d += plat::parseNumber(l[3]);
      c += plat::parseNumber(l[4]);
    }
    EXPECT_EQ(b.linhas.back()[7], plat::Format(d - c, QStringLiteral("###,##0.00")));
  }
}

TEST(Balancete, MissingAndUnreadableFiles) {
  {
    TempProgramFolder pasta;
    const BalanceteEntidades b = CalcularBalanceteEntidades(QStringLiteral("15-06-2024"), TipoBalancete::Todas);
    EXPECT_TRUE(b.linhas.empty());
    EXPECT_TRUE(b.erro.isEmpty());
  }
  {
    // No registers: every row zero.
    TempProgramFolder pasta;
    pasta.write(QString::fromLatin1(kFicheiroEntidades), entidades({{"C1", "Ana", 1}, {"F2", "Bebidas", 2}}));
    const BalanceteEntidades b = CalcularBalanceteEntidades(QStringLiteral("15-06-2024"), TipoBalancete::Todas);
    EXPECT_EQ(textos(b.linhas), QStringList({"Ana|Cliente / Patrocinador|0,00|0,00|0,00|0,00|0,00",
                                             "Bebidas|Fornecedor|0,00|0,00|0,00|0,00|0,00"}));
    // A register file that cannot be read is named, with no figures.
    ASSERT_TRUE(QDir(plat::programFolder()).mkdir(QString::fromLatin1(kFicheiroRegistosEntidades)));
    const BalanceteEntidades f = CalcularBalanceteEntidades(QStringLiteral("15-06-2024"), TipoBalancete::Todas);
    EXPECT_TRUE(f.linhas.empty());
    EXPECT_TRUE(f.erro.contains(QString::fromLatin1(kFicheiroRegistosEntidades))) << f.erro.toStdString();
  }
}

// ---- the window ----------------------------------------------------------------------------

TEST(Trc36, LoadQueryPanelsAndSecondQuery) {
  Pasta p;
  Trc36 w;
  EXPECT_EQ(w.objectName(), QStringLiteral("Trc36"));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Balancete de Terceiros"));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->Cols(), kColunasBalancete);
  const int larguras[] = {0, 3500, 1650, 1100, 1100, 1100, 1100, 1100, 0};
  const char* titulos[] = {"Tipo", "Entidade", "Tipo", "Debitos", "Créditos", "Saldo Dev.", "Saldo Cre", "Soma",
                           "Codint"};
  for (int c = 0; c < kColunasBalancete; ++c) {
    EXPECT_EQ(w.Grid1->ColWidth(c), larguras[c]) << c;
    EXPECT_EQ(w.Grid1->TextMatrix(0, c), QString::fromUtf8(titulos[c])) << c;
  }
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));

  w.Botao2_Click();
  EXPECT_FALSE(w.Fr1->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  ASSERT_EQ(w.Grid1->Rows(), 7);
  EXPECT_EQ(w.Grid1->TextMatrix(6, 7), QStringLiteral("-745,50"));
  // The order is the grid's own generic sort on type then name.
  const QStringList antes = grelha(w.Grid1);
  w.Grid1->setRow(1);
  w.Grid1->setRowSel(1);
  w.Grid1->setCol(0);
  w.Grid1->setColSel(1);
  w.Grid1->setSort(plat::flexSortGenericAscending);
  EXPECT_EQ(grelha(w.Grid1), antes);

  w.Botao4_Click();
  EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
  w.Botao3_Click();
  EXPECT_FALSE(w.Fr1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->Rows(), 7);  // cancelling keeps the rows

  // Another date replaces every row.
  w.Botao4_Click();
  w.Txt1->setTexto(QStringLiteral("14-06-2024"));
  w.Botao2_Click();
  ASSERT_EQ(w.Grid1->Rows(), 7);
  EXPECT_EQ(w.Grid1->TextMatrix(2, 3), QStringLiteral("0,00"));
  EXPECT_EQ(w.Grid1->TextMatrix(6, 7), QStringLiteral("-1.980,00"));

  w.Botao5_Click();
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  w.Botao7_Click();
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
}

TEST(Trc36, OpenersAndVariants) {
  Pasta p;
  const struct {
    Trc36* (*abrir)();
    const char* nome;
    const char* titulo;
    int linhas;
  } casos[] = {{AbrirTrc36, "Trc36", "Balancete de Terceiros", 6},
               {AbrirTrc37, "Trc37", "Balancete de Terceiros - Clientes / Colaboradores", 2},
               {AbrirTrc38, "Trc38", "Balancete de Terceiros - Fornecedores", 2}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    QPointer<Trc36> w = k.abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QString::fromLatin1(k.nome));
    EXPECT_EQ(w->LB1->Caption(), QString::fromUtf8(k.titulo));
    EXPECT_EQ(k.abrir(), w.data());  // the open one again
    w->Botao2_Click();
    EXPECT_EQ(w->Grid1->Rows(), k.linhas + 1);
    w->Botao1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
}

TEST(Trc36, UnreadableRegistersAreTold) {
  Pasta p;
  MessageRecorder msgs;
  QFile::remove(QDir(plat::programFolder()).filePath(QString::fromLatin1(kFicheiroRegistosEntidades)));
  ASSERT_TRUE(QDir(plat::programFolder()).mkdir(QString::fromLatin1(kFicheiroRegistosEntidades)));
  Trc36 w;
  w.Botao2_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(kFicheiroRegistosEntidades)));
}

// While the read failure is told the run goes on: "Consultar" and the print are refused,
// "Voltar" waits and closes the window after the run.
TEST(Trc36, GuardWhileItsMessageShows) {
  Pasta p;
  QFile::remove(QDir(plat::programFolder()).filePath(QString::fromLatin1(kFicheiroRegistosEntidades)));
  ASSERT_TRUE(QDir(plat::programFolder()).mkdir(QString::fromLatin1(kFicheiroRegistosEntidades)));
  RecorderComAccao msgs;
  QPointer<Trc36> w = new Trc36;
  msgs.accao = [&] {
    w->Botao1_Click();
    EXPECT_TRUE(w);  // still there while the run goes on
    w->Botao2_Click();
    w->Botao6_Click();
    EXPECT_EQ(VaBvx::instancia(), nullptr);
  };
  w->show();
  w->Botao2_Click();
  EXPECT_EQ(msgs.texts().size(), 1);  // the second query did not run
  ASSERT_TRUE(w);
  QTest::qWait(20);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// "Ver Antes" previews with the date of the box at print time and keeps the panel;
// "Imprimir" goes to the printer and closes it.
TEST(Trc36, PreviewAndPrinterRoutes) {
  Pasta p;
  MessageRecorder msgs;
  Trc36 w(TipoBalancete::Clientes);
  w.Botao2_Click();
  w.Txt1->setTexto(QStringLiteral("01-07-2024"));
  w.Botao5_Click();
  w.Botao6_Click();
  EXPECT_EQ(w.Label2->caption(), QStringLiteral("0"));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (const char* texto : {"Balancete de Clientes / Colaboradores em 01-07-2024", "ana cliente", "Zé Cliente",
                            "1.234,50", "1.254,50", "Página Nº 1 de 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  fecharPreview();

  w.Botao8_Click();
  EXPECT_EQ(w.Label2->caption(), QStringLiteral("1"));
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
}

// The print takes the computed rows in the grid's present order: after a sort by name
// descending, a cell typed over prints what the computation gave.
TEST(Trc36, PrintFollowsTheGridsOrderWithTheRowsValues) {
  Pasta p;
  Trc36 w;
  w.Botao2_Click();
  ASSERT_GT(w.Grid1->Rows(), 3);
  w.Grid1->setRow(1);
  w.Grid1->setRowSel(w.Grid1->Rows() - 1);
  w.Grid1->setCol(1);
  w.Grid1->setColSel(1);
  w.Grid1->setSort(plat::flexSortStringNoCaseDescending);
  QStringList nomes;
  for (int r = 1; r < w.Grid1->Rows(); ++r) nomes << w.Grid1->TextMatrix(r, 1);
  const QString saldo = w.Grid1->TextMatrix(1, 3);
  w.Grid1->setTextMatrix(1, 1, QStringLiteral("escrito"));
  w.Grid1->setTextMatrix(1, 3, QStringLiteral("999,99"));
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_FALSE(t.contains(QStringLiteral("escrito")));
  EXPECT_FALSE(t.contains(QStringLiteral("999,99")));
  EXPECT_TRUE(t.contains(saldo));
  qsizetype antes = -1;
  for (const QString& n : nomes) {
    const qsizetype i = t.indexOf(n);
    EXPECT_GT(i, antes) << n.toStdString();
    antes = i;
  }
  fecharPreview();
}

// Before any query the print is one page with its head and footer only, under each
// window's title and the date of the box.
TEST(Trc36, PrintBeforeQueryTitlesByWindow) {
  Pasta p;
  const struct {
    TipoBalancete tipo;
    const char* titulo;
  } casos[] = {{TipoBalancete::Todas, "Balancete de Terceiros em 15-06-2024"},
               {TipoBalancete::Clientes, "Balancete de Clientes / Colaboradores em 15-06-2024"},
               {TipoBalancete::Fornecedores, "Balancete de Fornecedores em 15-06-2024"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.titulo);
    Trc36 w(k.tipo);
    w.Botao5_Click();
    w.Botao6_Click();
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Combo1->count(), 1);
    const auto els = IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
    EXPECT_TRUE(ElementoComTexto(els, QString::fromUtf8(k.titulo)));
    const auto rodape = ElementoComTexto(els, QStringLiteral("Página Nº 1 de 1"));
    ASSERT_TRUE(rodape);
    EXPECT_NEAR(rodape->Y1, 6.0, 1e-9);
    fecharPreview();
  }
}

// The panels widen and grow by the excess over the design size, the bar moves down and its
// buttons right, the pop-up panels are centred; the same size twice gives the same places.
// The window opens wide enough for every column: no horizontal scrolling hides the
// balances or the running sum, before and after a query.
TEST(Trc36, OpensWithEveryColumnInView) {
  Pasta p;
  Trc36 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::processEvents();
  int colunas = 0;
  for (int c = 0; c < w.Grid1->Cols(); ++c) colunas += plat::twipsToPixels(w.Grid1->ColWidth(c));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    EXPECT_GE(w.width(), plat::twipsToPixels(9600));
    EXPECT_LE(colunas, w.Grid1->viewport()->width());
    EXPECT_EQ(w.Grid1->horizontalScrollBar()->maximum(), w.Grid1->horizontalScrollBar()->minimum());
    w.Botao2_Click();
    QApplication::processEvents();
  }
  OlharJanela(w, "trc36_abertura.png");
}

TEST(Trc36, ResizeRule) {
  Pasta p;
  Trc36 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const int dw = 1500, dh = 900;
  auto x = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().left()); };
  auto y = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().top()); };
  auto largura = [](QWidget* c) { return plat::pixelsToTwips(c->width()); };
  auto altura = [](QWidget* c) { return plat::pixelsToTwips(c->height()); };
  const int tol = 15;
  for (int vez = 0; vez < 2; ++vez) {
    w.resize(plat::twipsToPixels(9600 + dw), plat::twipsToPixels(7200 + dh));
    QApplication::processEvents();
    for (QWidget* c : {static_cast<QWidget*>(w.LB1), static_cast<QWidget*>(w.LB2), static_cast<QWidget*>(w.LB3)})
      EXPECT_NEAR(largura(c), 9375 + dw, tol);
    EXPECT_NEAR(largura(w.Grid1), 9135 + dw, tol);
    EXPECT_NEAR(altura(w.LB2), 5415 + dh, tol);
    EXPECT_NEAR(altura(w.Grid1), 5175 + dh, tol);
    EXPECT_NEAR(y(w.LB3), 6240 + dh, tol);
    EXPECT_NEAR(x(w.Botao5), 4320 + dw, tol);
    EXPECT_NEAR(x(w.Botao4), 6000 + dw, tol);
    EXPECT_NEAR(x(w.Botao1), 7680 + dw, tol);
    for (QWidget* f : {static_cast<QWidget*>(w.Fr1), static_cast<QWidget*>(w.Fr2)}) {
      EXPECT_NEAR(f->geometry().center().x(), w.width() / 2, 2);
      EXPECT_NEAR(f->geometry().center().y(), w.height() / 2, 2);
    }
  }
  // Below the design size nothing moves from the design places.
  w.resize(plat::twipsToPixels(8000), plat::twipsToPixels(6000));
  QApplication::processEvents();
  EXPECT_NEAR(largura(w.LB1), 9375, tol);
  EXPECT_NEAR(x(w.Botao1), 7680, tol);
}

// The window at its design size with rows, the date panel and the print panel, every
// caption and cell fitting; with CALV_PNG_DIR set, the pictures and a listing page go there.
TEST(Trc36, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  Trc36 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "trc36_data.png");
  w.Botao2_Click();
  OlharJanela(w, "trc36.png");
  w.Botao5_Click();
  OlharJanela(w, "trc36_imprimir.png");
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("trc36.spool")));
  fecharPreview();
}

// ---- the listing ---------------------------------------------------------------------------

constexpr const char* kCabecalho = "Clube da Ribeira";

void escreverCabecalho(const TempProgramFolder& pasta) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
  pasta.write(QString::fromLatin1(impressao::kCabecalhoListagens), impressao::kRegItemCabecalho.encode(t));
}

std::vector<LinhaListagemBalanceteEnt> linhasListagem(int n) {
  std::vector<LinhaListagemBalanceteEnt> out;
  for (int i = 1; i <= n; ++i)
    out.push_back({QStringLiteral("#%1").arg(i), QStringLiteral("Fornecedor"), QStringLiteral("100,00"),
                   QStringLiteral("30,00"), QStringLiteral("70,00"), QStringLiteral("0,00"),
                   QStringLiteral("%1,00").arg(70 * i)});
  return out;
}

TEST(ListagemBalanceteEnt, PagesHeadsAndFooters) {
  TempProgramFolder pasta;
  escreverCabecalho(pasta);
  const struct {
    int linhas;
    std::vector<int> porPagina;
  } casos[] = {{0, {0}}, {41, {41}}, {42, {42, 0}}, {84, {42, 42, 0}}};
  const QString titulo = QStringLiteral("Balancete de Terceiros em 15-06-2024");
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linhas);
    const impressao::ResultadoListagem r = ImprimirBalanceteEntidades(titulo, linhasListagem(k.linhas));
    ASSERT_TRUE(r.ok);
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    EXPECT_EQ(r.listaPaginas.size(), paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    int numero = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      const QStringList t = s.textosDaPagina(p);
      EXPECT_TRUE(t.contains(QString::fromLatin1(kCabecalho)));
      const auto tit = ElementoComTexto(els, titulo);
      ASSERT_TRUE(tit);
      EXPECT_EQ(tit->Tamanho, 14);
      EXPECT_NEAR(tit->X2, 20.3, 1e-9);
      // "Saldo" over the two balance columns, its halves under it.
      const struct {
        const char* texto;
        double x1, x2, y1, y2;
      } cabeca[] = {{"Nome da Entidade", 0.5, 7, 4.8, 5.5}, {"Tipo de Entidade", 7, 10, 4.8, 5.5},
                    {"Débitos", 10, 12, 4.8, 5.5},          {"Créditos", 12, 14, 4.8, 5.5},
                    {"Saldo", 14, 18, 4.8, 5.15},           {"Devedor", 14, 16, 5.15, 5.5},
                    {"Credor", 16, 18, 5.15, 5.5},          {"Soma", 18, 20, 4.8, 5.5}};
      for (const auto& c : cabeca) {
        const auto e = ElementoComTexto(els, QString::fromUtf8(c.texto));
        ASSERT_TRUE(e) << c.texto;
        EXPECT_NEAR(e->X1, c.x1, 1e-9) << c.texto;
        EXPECT_NEAR(e->X2, c.x2, 1e-9) << c.texto;
        EXPECT_NEAR(e->Y1, c.y1, 1e-9) << c.texto;
        EXPECT_NEAR(e->Y2, c.y2, 1e-9) << c.texto;
        EXPECT_EQ(e->Alinhamento, 2) << c.texto;
        EXPECT_EQ(e->Negrito, -1) << c.texto;
      }
      const int n = k.porPagina[size_t(p - 1)];
      const auto rodape = ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(p).arg(paginas));
      ASSERT_TRUE(rodape);
      EXPECT_NEAR(rodape->Y1, 6.0 + 0.5 * n, 1e-9);
      EXPECT_NEAR(rodape->X1, 10, 1e-9);
      EXPECT_EQ(rodape->Alinhamento, 1);
      int naPagina = 0;
      for (size_t i = 0; i < els.size(); ++i)
        if (els[i].Texto.startsWith(u'#')) {
          EXPECT_EQ(els[i].Texto, QStringLiteral("#%1").arg(++numero));
          EXPECT_NEAR(els[i].Y1, 5.5 + 0.5 * naPagina, 1e-9);
          ++naPagina;
          // The row's seven cells: name and type left, the amounts right.
          ASSERT_LT(i + 6, els.size());
          const double x[] = {0.5, 7, 10, 12, 14, 16, 18, 20};
          for (int c = 0; c < 7; ++c) {
            const impressao::RegElementoImpressao& e = els[i + size_t(c)];
            EXPECT_NEAR(e.X1, x[c], 1e-9);
            EXPECT_NEAR(e.X2, x[c + 1], 1e-9);
            EXPECT_EQ(e.Alinhamento, c < 2 ? 0 : 1);
            EXPECT_EQ(e.Borda, -1);
          }
        }
      EXPECT_EQ(naPagina, n);
    }
    EXPECT_EQ(numero, k.linhas);
  }
}

}  // namespace balancete_test
