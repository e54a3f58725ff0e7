// TRC33 on a small entity folder: the entity list, its sort and keys, the choice, the
// period and the statement, "Nova Consulta", the panels, the print routes and the guards
// of its runs, the resize rules, and its look at the design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <map>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/tests/janelaentidadetestes.h"
#include "terceiros/tests/trc33testes.h"
#include "terceiros/trc33.h"
#include "tools/dataset/conjunto.h"

namespace trc33_test {

using impressao::VaBvx;

using namespace terceiros;
using namespace calvtest;
using namespace janelaentidadetestes;

// Entities 1 Ana (customer), 2 annulled, 3 the tax office, 4 a supplier; registers of Ana
// before and within June 2024, one of the supplier, one annulled; the designations.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroEntidades),
                trc33testes::entidades({{"C1", "Ana Silva", 1},
                                        {"C2", "Velha", 1, 0},
                                        {"E3", "Finanças", 3},
                                        {"F4", "Bebidas Ribeirinha, Lda.", 2}}));
    pasta.write(QString::fromLatin1(kFicheiroDocumentos), trc33testes::designacoes());
    pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades),
                trc33testes::registos({{"10-05-2024", 1, 200.5, 0},
                                       {"12-06-2024", 1, 0, 80, 1},
                                       {"03-06-2024", 1, 70, 0},
                                       {"05-06-2024", 4, 0, 300},
                                       {"04-06-2024", 1, 999, 0, 2, 2},
                                       {"20-05-2024", 1, 0, 80, 1}}));
  }
};

const QStringList kExtractoAna{"0||Saldo Anterior||120,50|0,00|120,50",
                               "3|03-06-2024|Factura|D3|70,00|0,00|190,50",
                               "2|12-06-2024|Recibo|D2|0,00|80,00|110,50"};

// Columns 0 to 6 of the statement, a row a string.
QStringList extracto(const TRC33& w) {
  QStringList out;
  for (int r = 1; r < w.Grid2->Rows(); ++r) {
    QStringList c;
    for (int k = 0; k <= 6; ++k) c << w.Grid2->TextMatrix(r, k);
    out << c.join(QLatin1Char('|'));
  }
  return out;
}

// The load: the active entities in file order under the picker, "Estado" for the tax office,
// the month so far as the period, the panels as designed. Choosing names the entity and
// asks the period; the query lists the statement and its period; "Nova Consulta" empties
// it and shows the picker, keeping the entity and the captions.
TEST(TRC33, LoadChooseQueryAndNewQuery) {
  Pasta p;
  TRC33 w;
  EXPECT_EQ(w.Grid1->Cols(), 7);
  EXPECT_EQ(w.Grid2->Cols(), 8);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 1), QStringLiteral("Nome"));
  EXPECT_EQ(w.Grid2->TextMatrix(0, 7), QStringLiteral("DataV"));
  for (int c : {4, 5}) EXPECT_EQ(w.Grid1->ColWidth(c), 0);
  EXPECT_EQ(w.Grid2->ColWidth(7), 0);
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"Ana Silva", "Finanças", "Bebidas Ribeirinha, Lda."}));
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"1", "3", "4"}));
  EXPECT_EQ(coluna(w.Grid1, 6), (QStringList{"Cliente / Patrocinador", "Estado", "Fornecedor"}));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-06-2024"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_FALSE(w.Fr3->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.entidadeEscolhida(), 0);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Entidade....:"));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Desde.:"));
  EXPECT_EQ(w.Label5->caption(), QStringLiteral("0"));

  w.Grid1->setRow(1);
  w.EscolherEntidade();
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Entidade..: Ana Silva"));
  EXPECT_EQ(w.entidadeEscolhida(), 1);
  w.Botao1_Click();
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_EQ(extracto(w), kExtractoAna);
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Desde...:01-06-2024 até 15-06-2024"));

  w.Botao3_Click();
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.entidadeEscolhida(), 1);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Entidade..: Ana Silva"));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Desde...:01-06-2024 até 15-06-2024"));

  // Another period, typed: the balance brought forward moves with it.
  w.Grid1->setRow(1);
  w.EscolherEntidade();
  w.Txt1->setTexto(QStringLiteral("01-05-2024"));
  w.Txt2->setTexto(QStringLiteral("31-05-2024"));
  w.Botao1_Click();
  EXPECT_EQ(extracto(w), (QStringList{"1|10-05-2024|Factura|D1|200,50|0,00|200,50",
                                      "6|20-05-2024|Recibo|D6|0,00|80,00|120,50"}));
}

// The cancel buttons: the picker's leaves the statement as it was and the entity chosen;
// the period's hides it without a query; the print panel's hides it.
TEST(TRC33, CancelButtons) {
  Pasta p;
  TRC33 w;
  consultar(w, QStringLiteral("Ana Silva"));
  w.Botao3_Click();
  w.Botao13_Click();
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.entidadeEscolhida(), 1);

  w.Botao3_Click();
  w.Grid1->setRow(3);
  w.EscolherEntidade();
  EXPECT_EQ(w.entidadeEscolhida(), 4);
  w.Botao5_Click();
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);

  w.Botao4_Click();
  EXPECT_TRUE(w.Fr3->isVisibleTo(&w));
  w.Botao8_Click();
  EXPECT_FALSE(w.Fr3->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// A click on a column title sorts the list by that column and those to its right; a click
// on a data row does not. Enter and a double click choose the current row; a letter moves
// to the next name starting with it.
TEST(TRC33, SortKeysAndDoubleClick) {
  Pasta p;
  TRC33 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(2, 1).center());
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"1", "3", "4"}));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 1).center());
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"1", "4", "3"}));
  w.Grid1->setLeftCol(0);  // the press on a row scrolled its column into view
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 0).center());
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"1", "3", "4"}));

  w.Grid1->setCol(1);
  w.Grid1->setRow(1);
  qint16 k = 'f';
  w.Grid1_KeyPress(k);
  EXPECT_EQ(w.Grid1->Row(), 2);
  k = 13;
  w.Grid1_KeyPress(k);
  EXPECT_EQ(w.entidadeEscolhida(), 3);
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Entidade..: Finanças"));

  w.Botao3_Click();
  w.Grid1->setRow(3);
  emit w.Grid1->DblClick();
  EXPECT_EQ(w.entidadeEscolhida(), 4);
  w.Botao3_Click();
  w.Grid1->setRow(1);
  emit w.Botao12->Click();
  EXPECT_EQ(w.entidadeEscolhida(), 1);
  w.close();
}

// No active entity: nothing to choose, the picker stays.
TEST(TRC33, EmptyList) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  TRC33 w;
  EXPECT_EQ(w.Grid1->Rows(), 1);
  w.EscolherEntidade();
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  w.Botao1_Click();
  EXPECT_EQ(w.Grid2->Rows(), 1);
}

// "Ver Antes" previews the statement as the grid shows it, with the addressee, the panel
// staying open; "Imprimir" sends it to the printer and closes the panel. Before any entity
// was chosen the address lines print empty.
TEST(TRC33, PreviewAndPrinterRoutes) {
  Pasta p;
  MessageRecorder msgs;
  TRC33 w;
  w.Botao4_Click();
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  {
    const std::vector<impressao::RegElementoImpressao> els = impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
    ASSERT_GE(els.size(), 11u);
    for (size_t i = 6; i < 11; ++i) EXPECT_TRUE(els[i].Texto.isEmpty()) << i;
    EXPECT_TRUE(impressao::ElementoComTexto(els, QStringLiteral("Página Nº 1 de 1")));
  }
  fecharPreview();

  consultar(w, QStringLiteral("Ana Silva"));
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr3->isVisibleTo(&w));
  w.Botao6_Click();
  EXPECT_EQ(w.Label5->caption(), QStringLiteral("0"));
  v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (const char* texto : {"Exmº Sr.", "Ana Silva", "Rua C1, 1", "Apartado 10", "Ribeira",
                            "Extracto de Conta Corrente desde 01-06-2024 até 15-06-2024", "Emitido em: 15-06-2024",
                            "Saldo Anterior", "120,50", "Recibo", "110,50", "Página Nº 1 de 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(w.Fr3->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  fecharPreview();

  w.Botao7_Click();
  EXPECT_EQ(w.Label5->caption(), QStringLiteral("1"));
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.Fr3->isVisibleTo(&w));
  // No printer here: the run says where its PDF went.
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
}

// The print splits each row's balance from the statement's values into "Devedor" and
// "Credor" (a credit balance without its sign), row by row as the grid holds them, also
// once the grid's rows are re-ordered.
TEST(TRC33, PrintSplitsEachRowsOwnBalance) {
  Pasta p;
  p.pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades),
                trc33testes::registos({{"10-05-2024", 1, 200.5, 0},
                                       {"03-06-2024", 1, 70, 0},
                                       {"12-06-2024", 1, 0, 400, 1}}));
  MessageRecorder msgs;
  TRC33 w;
  consultar(w, QStringLiteral("Ana Silva"));
  ASSERT_EQ(extracto(w), (QStringList{"0||Saldo Anterior||200,50|0,00|200,50",
                                      "2|03-06-2024|Factura|D2|70,00|0,00|270,50",
                                      "3|12-06-2024|Recibo|D3|0,00|400,00|-129,50"}));
  w.Grid2->setRow(1);
  w.Grid2->setRowSel(w.Grid2->Rows() - 1);
  w.Grid2->setCol(0);
  w.Grid2->setColSel(0);
  w.Grid2->setSort(plat::flexSortNumericDescending);
  w.Botao4_Click();
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  std::map<double, QStringList> linhas;
  for (const impressao::RegElementoImpressao& e : impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1))
    if (e.Tamanho == 8 && e.Negrito == 0 && e.Y1 > 10.4 && e.Y1 < 26) linhas[e.Y1] << e.Texto;
  fecharPreview();
  QStringList impressas;
  for (const auto& [y, textos] : linhas) impressas << textos.join(u'|');
  EXPECT_EQ(impressas, (QStringList{"3|12-06-2024|Recibo|D3|0,00|400,00|0,00|129,50",
                                    "2|03-06-2024|Factura|D2|70,00|0,00|270,50|0,00",
                                    "0||Saldo Anterior||200,50|0,00|200,50|0,00"}));
  EXPECT_TRUE(msgs.messages().empty());
}

// While a print runs its buttons are off, a second print, a query and "Nova Consulta" are
// refused, and a close waits for its end. The failed print is told once, with no preview.
TEST(TRC33, ABusyPrintRefusesTheRest) {
  Pasta p;
  for (const bool fechar : {false, true}) {
    SCOPED_TRACE(fechar);
    RecorderComAccao msgs;
    QPointer<TRC33> w = new TRC33;
    w->show();
    consultar(*w, QStringLiteral("Ana Silva"));
    w->Botao4_Click();
    bool visto = false;
    msgs.accao = [&] {
      visto = true;
      EXPECT_TRUE(w->ocupado());
      for (ctl::Botao* b : {w->Botao1, w->Botao2, w->Botao3, w->Botao4, w->Botao6, w->Botao7})
        EXPECT_FALSE(b->isEnabled());
      w->Botao7_Click();  // refused: the route stays the preview
      EXPECT_EQ(w->Label5->caption(), QStringLiteral("0"));
      w->Botao1_Click();
      w->Botao3_Click();
      EXPECT_EQ(extracto(*w), kExtractoAna);
      EXPECT_FALSE(w->FR1->isVisible());
      if (fechar) {
        EXPECT_FALSE(w->close());
      }
    };
    {
      FullDisk cheio(0);
      w->Botao6_Click();
    }
    ASSERT_TRUE(visto);
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->ocupado());
    EXPECT_TRUE(w->Botao6->isEnabled());
    EXPECT_TRUE(w->Fr3->isVisibleTo(w));
    if (!fechar) {
      delete w;
      continue;
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
}

// "Voltar" while the statement's scan yields stops the scan and closes the window after
// it; a second query meanwhile is refused.
TEST(TRC33, VoltarDuringAQuery) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  pasta.write(QString::fromLatin1(kFicheiroEntidades), trc33testes::entidades({{"C1", "Ana", 1}}));
  // Enough registers for the scan to report progress several times; it yields at each.
  QByteArray regs = trc33testes::registos({{"10-05-2024", 1, 1, 0}});
  const QByteArray um = regs;
  for (int i = 0; i < 18; ++i) regs += regs;  // 262144 registers
  pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades), regs);
  QPointer<TRC33> w = new TRC33;
  w->setYieldIntervalForTests(0);
  w->show();
  w->EscolherEntidade();
  int vezes = 0;
  QTimer t;
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (!w || !w->ocupado()) return;
    ++vezes;
    EXPECT_FALSE(w->Botao2->isEnabled());
    w->Botao1_Click();  // refused
    w->close();
  });
  t.start(0);
  w->Botao1_Click();
  t.stop();
  ASSERT_GT(vezes, 0);
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->Grid2->Rows(), 1);  // stopped: no rows
  EXPECT_FALSE(w->ocupado());
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The resize: panels widen and grow from the design places by the excess, the bar's
// buttons and the period label move right, the picker's buttons by half, the pop-up
// panels are centred; the same size twice gives the same places.
TEST(TRC33, Resize) {
  Pasta p;
  TRC33 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  const int dw = 1500, dh = 900;
  for (int vez = 0; vez < 2; ++vez) {
    w.resize(plat::twipsToPixels(9600 + dw), plat::twipsToPixels(7200 + dh));
    QApplication::processEvents();
    auto twips = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().left()); };
    auto largura = [](QWidget* c) { return plat::pixelsToTwips(c->width()); };
    auto altura = [](QWidget* c) { return plat::pixelsToTwips(c->height()); };
    auto topo = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().top()); };
    const int tol = 15;
    EXPECT_NEAR(largura(w.LB1), 9375 + dw, tol);
    EXPECT_NEAR(largura(w.Grid2), 9135 + dw, tol);
    EXPECT_NEAR(altura(w.Grid2), 4575 + dh, tol);
    EXPECT_NEAR(altura(w.LB3), 4815 + dh, tol);
    EXPECT_NEAR(altura(w.FR1), 6975 + dh, tol);
    EXPECT_NEAR(altura(w.Grid1), 5655 + dh, tol);
    EXPECT_NEAR(largura(w.Label7), 9135 + dw, tol);
    EXPECT_NEAR(topo(w.LB4), 6240 + dh, tol);
    EXPECT_NEAR(twips(w.Botao2), 7680 + dw, tol);
    EXPECT_NEAR(twips(w.Label2), 5760 + dw, tol);
    EXPECT_NEAR(twips(w.Botao12), 4680 + dw / 2, tol);
    EXPECT_NEAR(topo(w.Botao13), 6240 + dh, tol);
    EXPECT_NEAR(twips(w.Fr2), (9600 + dw - 5295) / 2, tol);
    EXPECT_NEAR(topo(w.Fr3), (7200 + dh - 2295) / 2, tol);
  }
}

// The window at its design size with a statement, the picker and the print panel, every
// caption and cell fitting; with CALV_PNG_DIR set, the pictures and the print's spool are
// saved there.
TEST(TRC33, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  TRC33 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "trc33_entidades.png");
  w.Grid1->setRow(3);
  w.EscolherEntidade();
  OlharJanela(w, "trc33_periodo.png");
  w.Botao3_Click();
  consultar(w, QStringLiteral("Ana Silva"));
  OlharJanela(w, "trc33.png");
  w.Botao4_Click();
  OlharJanela(w, "trc33_imprimir.png");
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) {
    QFile::remove(QDir(dir).filePath(QStringLiteral("trc33.spool")));
    QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("trc33.spool")));
  }
  fecharPreview();
  EXPECT_TRUE(rec.messages().empty());
}

// The demo data: a customer's statement over the two years of books fits its cells, and
// the print is kept beside the pictures when asked.
TEST(TRC33, DemoDataAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 6, 15};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  dataset::Opcoes o;
  o.hoje = QDate(2026, 6, 15);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  TRC33 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "trc33_demo_entidades.png");
  ASSERT_GT(w.Grid1->Rows(), 5);
  for (int r = 1; r < w.Grid1->Rows(); ++r)
    if (w.Grid1->TextMatrix(r, 1) == QStringLiteral("Farmácia Ribeirinha")) w.Grid1->setRow(r);
  w.EscolherEntidade();
  w.Txt1->setTexto(QStringLiteral("01-01-2024"));
  w.Botao1_Click();
  ASSERT_GT(w.Grid2->Rows(), 2);
  OlharJanela(w, "trc33_demo.png");
  w.Botao4_Click();
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) {
    QFile::remove(QDir(dir).filePath(QStringLiteral("trc33_demo.spool")));
    QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("trc33_demo.spool")));
  }
  fecharPreview();
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace trc33_test
