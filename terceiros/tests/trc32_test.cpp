// TRC32, the third parties' diary window: its load, the selection into the grid, the
// panels and their buttons, the print routes, the resize from the design size, a close or
// a second query while a long selection yields, and its look at the design size (saved
// to CALV_PNG_DIR when set).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/tests/trc32testes.h"
#include "terceiros/trc32.h"

namespace trc32_test {

using namespace ctl;

using namespace terceiros;
using namespace calvtest;
using namespace trc32testes;

// Today 15-03-2026; registers 1, 2 and 4 today, 3 of the day before.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 3, 15};
  Pasta() {
    escreverEntidades(pasta, {"Bebidas Ribeirinha, Lda.", "Zeferino & Filhos", "Junta de Freguesia da Ribeira"});
    escreverDesignacoes(pasta, {"Recibo", "Factura", "Nota de Débito", "Nota de Crédito", "Venda a Dinheiro"});
    escreverRegistos(pasta, {{1, "15-03-2026", 1, 2, "15", 100, 30},
                             {2, "15-03-2026", 2, 1, "7", 0, 100},
                             {3, "14-03-2026", 1, 2, "14", 50, 0},
                             {4, "15-03-2026", 3, 5, "1234", 1234.56, 0}});
  }
};

QStringList linha(const plat::Grelha* g, int r) {
  QStringList out;
  for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
  return out;
}

TEST(TRC32, LoadSetsTheGridAndTheFields) {
  Pasta p;
  TRC32 w;
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Diário de Movimentos nas C/correntes de Terceiros"));
  const plat::Grelha* g = w.Grid1;
  ASSERT_EQ(g->Cols(), 8);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 0);
  EXPECT_EQ(linha(g, 0), QStringList({"NºReg", "Entidade", "Data", "Documento", "NºDoc.", "V.Débito", "V.Crédito",
                                      "Soma"}));
  const int larguras[] = {1000, 3000, 1200, 1500, 1200, 1200, 1200, 1200};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(g->ColWidth(c), larguras[c]) << c;

  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("1"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("4"));
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("15-03-2026"));
  EXPECT_EQ(w.Txt4->Texto(), QStringLiteral("15-03-2026"));
  EXPECT_EQ(w.Txt5->Texto(), QStringLiteral("AAAAAA"));
  EXPECT_EQ(w.Txt6->Texto(), QStringLiteral("zzzzzzzzz"));
  for (Txt* t : {w.Txt1, w.Txt2}) {
    EXPECT_TRUE(t->SoNumero());
    EXPECT_TRUE(t->ValNum());
    EXPECT_EQ(t->FormatarNum(), QStringLiteral("0"));
  }
  EXPECT_TRUE(w.Txt3->ValData());
  EXPECT_TRUE(w.Txt4->ValData());
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.FR2->isVisibleTo(&w));
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.findChild<ctl::Nimbreluro*>(QStringLiteral("Nimbreluro1"))->Caption(),
            QStringLiteral("Consultar o Diário"));
  EXPECT_EQ(w.findChild<ctl::Nimbreluro*>(QStringLiteral("Nimbreluro2"))->Caption(),
            QStringLiteral("Imprimir Diário de Movimentos"));
  const struct {
    BtImg* b;
    const char* texto;
  } botoes[] = {{w.Botao1, "Voltar"},   {w.Botao2, "Nova Consulta"}, {w.Botao3, "Consultar"}, {w.Botao4, "Cancelar"},
                {w.Botao5, "Imprimir"}, {w.Botao6, "Ver Antes"},     {w.Botao7, "Imprimir"},  {w.Botao8, "Cancelar"}};
  for (const auto& k : botoes) EXPECT_EQ(k.b->Caption(), QString::fromUtf8(k.texto));

  // No registers file: the upper bound 0, and no file made.
  TempProgramFolder vazia;
  TRC32 v;
  EXPECT_EQ(v.Txt2->Texto(), QStringLiteral("0"));
  EXPECT_FALSE(vazia.exists(QString::fromLatin1(kFicheiroRegistosEntidades)));
}

// "Consultar" lists today's registers with their sums and hides the panel; "Nova Consulta"
// shows it with the last values; "Cancelar" hides it and gives the focus to "Voltar".
TEST(TRC32, SelectionAndItsPanel) {
  Pasta p;
  MessageRecorder msgs;
  TRC32 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  w.Botao3_Click();
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  const plat::Grelha* g = w.Grid1;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(linha(g, 1), QStringList({"1", "Bebidas Ribeirinha, Lda.", "15-03-2026", "Factura", "15", "100,00",
                                      "30,00", "70,00"}));
  EXPECT_EQ(linha(g, 2), QStringList({"2", "Zeferino & Filhos", "15-03-2026", "Recibo", "7", "0,00", "100,00",
                                      "-30,00"}));
  EXPECT_EQ(linha(g, 3), QStringList({"4", "Junta de Freguesia da Ribeira", "15-03-2026", "Venda a Dinheiro", "1234",
                                      "1.234,56", "0,00", "1.204,56"}));

  w.Txt3->setTexto(QStringLiteral("14-03-2026"));
  w.Txt5->setTexto(QStringLiteral("bebidas"));
  w.Txt6->setTexto(QStringLiteral("bebidas ribeirinha, lda."));
  w.Botao3_Click();
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("1"));
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("3"));
  EXPECT_EQ(g->TextMatrix(2, 7), QStringLiteral("120,00"));

  w.Botao2_Click();
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao3->hasFocus());
  for (Txt* t : {w.Txt1, w.Txt2, w.Txt3, w.Txt4, w.Txt5, w.Txt6}) EXPECT_TRUE(t->isEnabled());
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("14-03-2026"));
  EXPECT_EQ(w.Txt5->Texto(), QStringLiteral("bebidas"));
  EXPECT_EQ(g->Rows(), 3);  // the grid keeps the last selection
  w.Botao4_Click();
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao1->hasFocus());

  // Nothing within the bounds: the titles alone, no message.
  w.Txt1->setTexto(QStringLiteral("9"));
  w.Botao3_Click();
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// "Imprimir" shows the print panel; "Ver Antes" previews what the grid shows, the panel
// staying; "Imprimir" prints (no printer here: a PDF, told) and hides it; "Cancelar" hides it.
TEST(TRC32, PrintRoutes) {
  Pasta p;
  MessageRecorder msgs;
  TRC32 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  w.Botao3_Click();
  w.Botao5_Click();
  EXPECT_TRUE(w.FR2->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao6->hasFocus());

  w.Botao6_Click();
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (const char* s : {"Diário de Movimentos a Terceiros", "Junta de Freguesia da Ribeira", "1.204,56",
                        "Página Nº 1 de 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
  EXPECT_TRUE(w.FR2->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  fecharPreview();

  w.Botao7_Click();
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("1"));
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
  EXPECT_EQ(QDir(p.pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_FALSE(w.FR2->isVisibleTo(&w));
  EXPECT_FALSE(w.ocupado());

  w.Botao5_Click();
  w.Botao8_Click();
  EXPECT_FALSE(w.FR2->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// The print writes the rows of the last selection, each row's cells as the grid shows them.
TEST(TRC32, PrintFollowsTheLastSelection) {
  Pasta p;
  MessageRecorder msgs;
  TRC32 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Botao3_Click();
  w.Txt3->setTexto(QStringLiteral("14-03-2026"));
  w.Txt5->setTexto(QStringLiteral("bebidas"));
  w.Txt6->setTexto(QStringLiteral("bebidas ribeirinha, lda."));
  w.Botao3_Click();
  const plat::Grelha* g = w.Grid1;
  ASSERT_EQ(g->Rows(), 3);
  w.Botao5_Click();
  w.Botao6_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (int r = 1; r < g->Rows(); ++r) {
    const QStringList celulas = linha(g, r);
    const qsizetype a = t.indexOf(celulas[0]);
    ASSERT_GE(a, 0) << r;
    EXPECT_EQ(t.mid(a, celulas.size()), celulas) << r;
  }
  EXPECT_FALSE(t.contains(QStringLiteral("Zeferino & Filhos")));
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
}

// The excess over 9600 x 7200 twips widens the title, the grid's frame, the grid and the
// bar, heightens the frame and the grid, moves the bar down and its buttons right; the
// panels stay centred. A second resize to the same size changes nothing.
TEST(TRC32, ResizeGrowsFromTheDesign) {
  Pasta p;
  TRC32 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const QSize tamanho(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  const int dx = plat::pixelsToTwips(tamanho.width()) - 9600, dy = plat::pixelsToTwips(tamanho.height()) - 7200;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    w.resize(tamanho);
    QResizeEvent e(tamanho, tamanho);
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(w.LB1->geometriaTwips(), QRect(120, 120, 9375 + dx, 495));
    EXPECT_EQ(w.LB2->geometriaTwips(), QRect(120, 720, 9375 + dx, 5415 + dy));
    EXPECT_EQ(w.Grid1->geometry(), plat::twipsRect(20, 20, 9335 + dx, 5375 + dy));
    EXPECT_EQ(w.LB3->geometriaTwips(), QRect(120, 6240 + dy, 9375 + dx, 855));
    EXPECT_EQ(w.Botao5->Left(), 4320 + dx);
    EXPECT_EQ(w.Botao2->Left(), 6000 + dx);
    EXPECT_EQ(w.Botao1->Left(), 7680 + dx);
    for (QWidget* painel : {static_cast<QWidget*>(w.FR1), static_cast<QWidget*>(w.FR2)}) {
      EXPECT_LE(std::abs(painel->geometry().center().x() - w.width() / 2), 1);
      EXPECT_LE(std::abs(painel->geometry().center().y() - w.height() / 2), 1);
    }
  }
}

// "Voltar" while a long selection yields waits for its end, and a second "Consultar" or a
// print meanwhile is refused: the grid gets the whole result, then the window closes.
TEST(TRC32, CloseDuringASelectionWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 3, 15};
  escreverEntidades(pasta, {"Bebidas Ribeirinha"});
  // The selection yields at every step, however fast the machine.
  constexpr int kRegistos = 60000;
  QByteArray b;
  for (int i = 1; i <= kRegistos; ++i) b += registo({i, "15-03-2026", 1, 1, "1", 1, 0});
  pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades), b);
  QPointer<TRC32> w = new TRC32;
  w->setYieldIntervalForTests(0);
  w->show();
  int vezes = 0;
  QTimer t;
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (!w) return;
    ++vezes;
    EXPECT_TRUE(w->ocupado());
    EXPECT_FALSE(w->Botao3->isEnabled());
    EXPECT_FALSE(w->Txt5->isEnabled());
    w->Botao3_Click();
    w->Botao6_Click();
    w->Botao1_Click();
  });
  t.start(0);
  w->Botao3_Click();
  t.stop();
  ASSERT_GT(vezes, 0);
  EXPECT_EQ(w->Grid1->Rows(), kRegistos + 1);
  EXPECT_EQ(w->Grid1->TextMatrix(kRegistos, 7), QStringLiteral("60.000,00"));
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// At the design size, with its panels: every caption and cell whole; the pictures and a
// listing's spool kept in CALV_PNG_DIR when it is set.
TEST(TRC32, Look) {
  Pasta p;
  MessageRecorder msgs;
  plat::registerFontSubstitutions();
  TRC32 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "trc32_consultar.png");
  w.Botao3_Click();
  OlharJanela(w, "trc32.png");
  w.Botao5_Click();
  OlharJanela(w, "trc32_imprimir.png");
  w.Botao6_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("trc32.spool")));
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
}

}  // namespace trc32_test
