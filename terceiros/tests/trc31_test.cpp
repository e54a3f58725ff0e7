// TRC31, the entity list window: the load, the selection panel and its values, the sort by
// a column title, the two prints by both routes, the resize and the look. With
// CALV_PNG_DIR set, the window and a page of each print are kept there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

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
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/tests/trc31testes.h"
#include "terceiros/trc31.h"

namespace trc31_test {

using namespace ctl;

using namespace terceiros;
using namespace calvtest;
using namespace trc31testes;

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

// The names printed at the name column of page 1, top to bottom.
QStringList nomesImpressos(const QString& spool) {
  QStringList out;
  for (const impressao::RegElementoImpressao& e : impressao::IndiceSpool::ler(spool).elementosDaPagina(1))
    if (e.X1 == 2.0 && e.Y1 >= 5.5) out << e.Texto;
  return out;
}

struct Janela {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  TRC31 w;
  Janela() {
    escrever(pasta, entidadesSeleccao());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
  }
};

// The load: captions, the selection panel with its defaults, the print panel hidden with
// "Listagem Simples" chosen, the grid's titles and widths with its title row alone.
TEST(TRC31, Load) {
  TempProgramFolder pasta;
  TRC31 w;
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Relação de Entidades"));
  EXPECT_EQ(w.findChild<ctl::Nimbreluro*>(QStringLiteral("Nimbreluro2"))->Caption(),
            QStringLiteral("Consultar Entidades"));
  EXPECT_EQ(w.findChild<ctl::Nimbreluro*>(QStringLiteral("Nimbreluro1"))->Caption(),
            QStringLiteral("Imprimir Relação de Terceiros"));
  const struct {
    BtImg* b;
    const char* legenda;
  } botoes[] = {{w.Botao1, "Voltar"},   {w.Botao2, "Consultar"}, {w.Botao3, "Cancelar"}, {w.Botao4, "Nova Consulta"},
                {w.Botao5, "Imprimir"}, {w.Botao6, "Imprimir"},  {w.Botao7, "Cancelar"}, {w.Botao8, "Ver Antes"}};
  for (const auto& b : botoes) EXPECT_EQ(b.b->Caption(), QString::fromUtf8(b.legenda));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("AAAAAA"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("zzzzzz"));
  for (QComboBox* c : {w.Combo1, w.Combo2}) {
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->itemText(0), QStringLiteral("Cliente / Patrocinador"));
    EXPECT_EQ(c->itemText(1), QStringLiteral("Fornecedor"));
    EXPECT_EQ(c->itemText(2), QStringLiteral("Estado"));
  }
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Cliente / Patrocinador"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("Fornecedor"));
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.FR2->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(w.FR2));
  EXPECT_TRUE(w.Option1->isChecked());
  EXPECT_FALSE(w.Option2->isChecked());
  EXPECT_EQ(w.Option1->text(), QStringLiteral("Listagem Simples"));
  EXPECT_EQ(w.Option2->text(), QStringLiteral("Listagem Completa"));
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.Label6->caption(), QStringLiteral("0"));
  const plat::Grelha* g = w.Grid1;
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 0);
  ASSERT_EQ(g->Cols(), 12);
  const QStringList titulos{"Código",   "Prefixo",  "Nome da Entidade", "Morada",    "Localidade", "Contribuinte",
                            "Telefone", "Telefone", "Telemóvel",        "Fax",       "E-Mail",     "tp"};
  const int larguras[] = {1000, 1100, 3700, 3400, 3000, 1000, 1000, 1000, 1000, 1000, 2000};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(g->TextMatrix(0, c), titulos[c]);
    if (c < 11) {
      EXPECT_EQ(g->ColWidth(c), larguras[c]);
    }
  }
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroEntidades)));
}

// "Consultar" fills the grid in file order and closes the panel, the focus on "Nova
// Consulta"; "Nova Consulta" shows the last values, focus on "Consultar"; "Estado" as the
// upper kind adds the state body; "Cancelar" closes the panel and leaves the grid.
TEST(TRC31, SelectionAndItsPanel) {
  Janela j;
  TRC31& w = j.w;
  w.Botao2_Click();
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"C1", "C7", "C8", "C11", "C12"}));
  const QStringList linha1{"C1",          "Exmº Sr.",    "Ana Costa",   "Rua 1 Porta 1",
                           "Vila 1",      "500000001",   "244 100 001", "244 200 001",
                           "912 000 001", "244 300 001", "e1@exemplo.pt", "1"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(w.Grid1->TextMatrix(1, c), linha1[c]) << c;
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao4->hasFocus());

  w.Botao4_Click();
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao2->hasFocus());
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("AAAAAA"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("Fornecedor"));
  w.Txt1->setTexto(QStringLiteral("b"));
  w.Combo2->setCurrentIndex(2);
  w.Botao2_Click();
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"C3", "C7", "C11", "C12"}));

  w.Botao4_Click();
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("b"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("Estado"));
  w.Txt1->setTexto(QStringLiteral("zzzzzz"));
  w.Txt2->setTexto(QStringLiteral("AAAAAA"));
  w.Botao3_Click();
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->Rows(), 5);
  // Reversed bounds: the title row alone, and no message.
  w.Botao4_Click();
  w.Botao2_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_TRUE(j.msgs.messages().empty());
}

// A left press on a column title sorts the rows by that column and the ones to its right
// (numbers by value); other presses do not sort. Both prints then list the sorted rows,
// under the selection line of the selection that filled the grid.
TEST(TRC31, SortThenPrintBothListings) {
  Janela j;
  TRC31& w = j.w;
  w.Combo2->setCurrentIndex(2);
  w.Botao2_Click();
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"C1", "C3", "C7", "C8", "C11", "C12"}));
  plat::Grelha* g = w.Grid1;
  const auto premir = [&](Qt::MouseButton b, int linha, int col) {
    QTest::mouseClick(g->viewport(), b, {}, g->cellRect(linha, col).center());
  };
  premir(Qt::RightButton, 0, 2);
  EXPECT_EQ(coluna(g, 0), QStringList({"C1", "C3", "C7", "C8", "C11", "C12"}));
  premir(Qt::LeftButton, 1, 2);
  EXPECT_EQ(coluna(g, 0), QStringList({"C1", "C3", "C7", "C8", "C11", "C12"}));
  // The prefixes are all alike: the names decide.
  premir(Qt::LeftButton, 0, 1);
  EXPECT_EQ(coluna(g, 2), QStringList({"aaaaaa", "Ana Costa", "Bruno Silva", "Finanças Locais", "Mário Sousa",
                                       "zzzzzz"}));
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->ColSel(), 11);
  premir(Qt::LeftButton, 0, 0);
  EXPECT_EQ(coluna(g, 0), QStringList({"C1", "C11", "C12", "C3", "C7", "C8"}));
  // The kind by value, equal kinds keeping their order.
  g->setLeftCol(8);
  premir(Qt::LeftButton, 0, 11);
  EXPECT_EQ(coluna(g, 0), QStringList({"C1", "C8", "C11", "C12", "C7", "C3"}));

  // Typed but not run: the print's line tells the grid's selection.
  w.Botao4_Click();
  w.Txt1->setTexto(QStringLiteral("Q"));
  w.Botao3_Click();

  w.Botao5_Click();
  EXPECT_TRUE(w.FR2->isVisibleTo(&w));
  const QStringList ordem{"Ana Costa", "aaaaaa", "Mário Sousa", "Bruno Silva", "zzzzzz", "Finanças Locais"};
  for (bool completa : {false, true}) {
    SCOPED_TRACE(completa);
    (completa ? w.Option2 : w.Option1)->setChecked(true);
    w.Botao8_Click();
    EXPECT_EQ((completa ? w.Label6 : w.Label1)->caption(), QStringLiteral("0"));
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v);
    const QString spool = v->Directorio->caption();
    EXPECT_EQ(v->Combo1->count(), 1);
    EXPECT_EQ(nomesImpressos(spool), ordem);
    const QStringList t = impressao::IndiceSpool::ler(spool).textosDaPagina(1);
    EXPECT_TRUE(t.contains(
        QStringLiteral("De.:AAAAAA a: zzzzzz do tipo:Cliente / Patrocinador ao tipo: Estado")));
    EXPECT_EQ(t.contains(QStringLiteral("Fornecedor")), completa);
    EXPECT_TRUE(w.FR2->isVisibleTo(&w));
    EXPECT_FALSE(w.Picture1->isVisibleTo(w.FR2));
    fecharPreview();
  }
  EXPECT_TRUE(j.msgs.messages().empty());

  // No printer here: the print goes to a PDF, and the panel closes.
  w.Option1->setChecked(true);
  w.Botao6_Click();
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("1"));
  ASSERT_EQ(j.msgs.texts().size(), 1);
  EXPECT_TRUE(j.msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
  EXPECT_EQ(QDir(j.pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_FALSE(w.FR2->isVisibleTo(&w));
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);

  w.Botao5_Click();
  w.Botao7_Click();
  EXPECT_FALSE(w.FR2->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// An empty grid still prints one page; a spool that cannot be written is told once, no
// preview opens and the panel stays; "Voltar" then closes the window.
TEST(TRC31, EmptyGridAndAFailedSpool) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  QPointer<TRC31> w = new TRC31;
  w->show();
  w->Botao5_Click();
  w->Botao8_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_TRUE(impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1).contains(QStringLiteral("Página Nº 1 de 1")));
  fecharPreview();
  {
    FullDisk cheio(0);
    w->Botao8_Click();
  }
  EXPECT_EQ(msgs.texts().size(), 1);
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_TRUE(w->FR2->isVisibleTo(w));
  EXPECT_FALSE(w->ocupado());
  w->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The resize: the title, the grid's frame, the grid and the bar grow by the excess over
// 9600 x 7200 twips, the bar moves down and its buttons right, the panels stay centred; a
// second resize to the same size changes nothing.
TEST(TRC31, ResizeGrowsFromTheDesign) {
  TempProgramFolder pasta;
  TRC31 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.FR2->show();
  const QSize tamanho(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  const int dx = plat::pixelsToTwips(tamanho.width()) - 9600, dy = plat::pixelsToTwips(tamanho.height()) - 7200;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    w.resize(tamanho);
    QResizeEvent e(tamanho, tamanho);
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(w.LB1->geometriaTwips(), QRect(120, 120, 9375 + dx, 615));
    EXPECT_EQ(w.LB2->geometriaTwips(), QRect(120, 840, 9375 + dx, 5280 + dy));
    EXPECT_EQ(w.Grid1->geometry(), plat::twipsRect(20, 20, 9340 + dx, 5240 + dy));
    EXPECT_EQ(w.LB3->geometriaTwips(), QRect(120, 6240 + dy, 9375 + dx, 855));
    EXPECT_EQ(w.Botao5->Left(), 4320 + dx);
    EXPECT_EQ(w.Botao4->Left(), 6000 + dx);
    EXPECT_EQ(w.Botao1->Left(), 7680 + dx);
    for (QWidget* p : {static_cast<QWidget*>(w.FR1), static_cast<QWidget*>(w.FR2)}) {
      EXPECT_LE(std::abs(p->geometry().center().x() - w.width() / 2), 1);
      EXPECT_LE(std::abs(p->geometry().center().y() - w.height() / 2), 1);
    }
  }
}

// At the design size every caption fits, with either panel open and the grid filled; a
// page of each print kept for a look.
TEST(TRC31, Look) {
  plat::registerFontSubstitutions();
  Janela j;
  TRC31& w = j.w;
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "trc31_consulta.png");
  w.Combo2->setCurrentIndex(2);
  w.Botao2_Click();
  OlharJanela(w, "trc31.png");
  w.Botao5_Click();
  OlharJanela(w, "trc31_imprimir.png");
  for (bool completa : {false, true}) {
    (completa ? w.Option2 : w.Option1)->setChecked(true);
    w.Botao8_Click();
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v);
    if (!dir.isEmpty())
      QFile::copy(v->Directorio->caption(),
                  QDir(dir).filePath(completa ? QStringLiteral("trc31_completa.spool") : QStringLiteral("trc31_simples.spool")));
    fecharPreview();
  }
  EXPECT_TRUE(j.msgs.messages().empty());
}

}  // namespace trc31_test
