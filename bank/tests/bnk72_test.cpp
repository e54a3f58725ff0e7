// The movement file's raw grid: load, the cell editor over the current cell, Delete, and
// "Gravar" with its checks and failures. With CALV_PNG_DIR set, the window is saved there
// as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "accounts/ficheiros/diario.h"
#include "bank/bnk72.h"
#include "bank/manutencaomov.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"

namespace bnk72_test {

using contas::RegDiario;
using contas::kFicheiroDiario;
using contas::kRegDiario;

using namespace banco;
using namespace calvtest;

const QString kHis = QString::fromLatin1(kFicheiroMovBancarios);
const QString kDiario = QString::fromLatin1(kFicheiroDiario);

RegMovBancario mov(double nreg, float sit, double deb) {
  RegMovBancario m;
  m.NReg = nreg;
  m.DataMov = QStringLiteral("0%1-04-2026").arg(int(nreg));
  m.DataValor = QStringLiteral("09-04-2026");
  m.CodInt = 1;
  m.Doc = 2;
  m.NDoc = QStringLiteral("TRF %1").arg(nreg);
  m.Deb = deb;
  m.sit = sit;
  return m;
}

QByteArray movimentos(const std::vector<RegMovBancario>& ms) {
  QByteArray b;
  for (const RegMovBancario& m : ms) b += kRegMovBancario.encode(m);
  return b;
}

QByteArray diario(const std::vector<double>& ligacoes) {
  QByteArray b;
  double n = 0;
  for (double l : ligacoes) {
    RegDiario d;
    d.NumRegisto = ++n;
    d.Data = QStringLiteral("01-04-2026");
    d.LigacaoBanco = l;
    b += kRegDiario.encode(d);
  }
  return b;
}

// Movements 1, 2 (annulled) and 3, and a blank record; the diary links to 1, 2 and 3.
struct Pasta {
  TempProgramFolder pasta;
  QByteArray his = movimentos({mov(1, 1, 100), mov(2, 2, 250.5), mov(3, 1, 40), mov(0, 0, 0)});
  Pasta() {
    pasta.write(kHis, his);
    pasta.write(kDiario, diario({1, 2, 3}));
  }
};

TEST(BNK72, LoadShowsEveryRecordWithANumber) {
  Pasta p;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Base de Dados do Histórico de Movimentos Bancários"));
  EXPECT_EQ(w.MRG1->Caption(), w.windowTitle());
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Voltar"));
  EXPECT_FALSE(w.Text1->isVisibleTo(&w));
  ASSERT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.Grid1->FormatString(), QString::fromLatin1(kFormatoManutencaoMov));
  const int larguras[] = {800, 1000, 1000, 1000, 500, 1000, 1000, 1000, 500};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(w.Grid1->ColWidth(c), larguras[c]) << c;
  const QStringList esperado = {"2", "02-04-2026", "09-04-2026", "1", "2", "TRF 2", "250,5", "0", "2"};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(w.Grid1->TextMatrix(2, c), esperado[c]) << c;
}

// An unreadable movement file opens as no table: the window says why and "Gravar" is off,
// so the file cannot be emptied by a save.
TEST(BNK72, UnreadableFileOffersNothingToSave) {
  Pasta p;
  calvtest::MessageRecorder rec;
  calvtest::FailingOpen recusa(kHis, EIO);
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(rec.texts(), QStringList{plat::readFailureText(kHis, QString::fromLocal8Bit(std::strerror(EIO)))});
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_FALSE(w.Botao2->isEnabled());
  w.Botao2_Click();
  EXPECT_EQ(p.pasta.read(kHis), p.his);
}

// A double-click lays the box over the current cell with its text; Enter gives the focus
// back to the grid and the text becomes the cell's. The first column is not edited.
TEST(BNK72, CellEditorOverTheCurrentCell) {
  Pasta p;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  w.Grid1->setRow(2);
  w.Grid1->setCol(8);
  const QRect cell = w.Grid1->cellRect(2, 8);
  QTest::mouseDClick(w.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseRelease(w.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
  ASSERT_TRUE(w.Text1->isVisible());
  EXPECT_EQ(w.Text1->geometry().topLeft(), w.Grid1->viewport()->mapTo(w.MRG2, cell.topLeft()));
  EXPECT_EQ(w.Text1->size(), cell.size());
  EXPECT_EQ(w.Text1->text(), QStringLiteral("2"));
  EXPECT_FALSE(w.Text1->hasFocus());  // the user clicks into it to type
  w.Text1->setFocus();
  w.Text1->selectAll();
  QTest::keyClicks(w.Text1, QStringLiteral("1"));
  QTest::keyClick(w.Text1, Qt::Key_Return);
  EXPECT_TRUE(w.Grid1->hasFocus());
  EXPECT_FALSE(w.Text1->isVisible());
  EXPECT_EQ(w.Grid1->TextMatrix(2, 8), QStringLiteral("1"));

  // A click on the grid hides a box left open, its cell unchanged.
  w.Grid1->setCol(6);
  w.Grid1_DblClick();
  ASSERT_TRUE(w.Text1->isVisible());
  w.Text1->setText(QStringLiteral("999"));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(1, 3).center());
  EXPECT_FALSE(w.Text1->isVisible());
  EXPECT_EQ(w.Grid1->TextMatrix(2, 6), QStringLiteral("250,5"));

  w.Grid1->setCol(0);  // a fixed column: no current cell there
  if (w.Grid1->Col() == 0) {
    w.Grid1_DblClick();
    EXPECT_FALSE(w.Text1->isVisible());
  }
}

TEST(BNK72, DeleteRemovesTheCurrentRowAndTheLastOneClearsTheGrid) {
  Pasta p;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.Grid1->setRow(2);
  QTest::keyClick(w.Grid1, Qt::Key_Delete);
  ASSERT_EQ(w.Grid1->Rows(), 3);
  EXPECT_EQ(w.Grid1->TextMatrix(2, 0), QStringLiteral("3"));
  QTest::keyClick(w.Grid1, Qt::Key_Delete);
  QTest::keyClick(w.Grid1, Qt::Key_Delete);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 1), QStringLiteral("Data Mov."));
  QTest::keyClick(w.Grid1, Qt::Key_Delete);  // nothing left to delete
  EXPECT_EQ(w.Grid1->Rows(), 1);
  // Saving the empty grid leaves an empty file; the old one is in the copy.
  MessageRecorder msgs;
  w.Botao2_Click();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  EXPECT_EQ(p.pasta.read(kHis), QByteArray());
  EXPECT_EQ(p.pasta.read(QString::fromLatin1(kFicheiroCopiaMovBancarios)), p.his);
  EXPECT_EQ(p.pasta.read(kDiario), diario({0, 0, 0}));
}

// A save shows the file as it now is, so saving again moves no diary link twice.
// Cell (r, c) typed as the user types it: the window shown, a double-click opens the cell
// editor, the user clicks into it, types and closes it with Enter. False when the editor
// did not open.
bool editar(BNK72& w, int r, int c, const QString& texto) {
  w.show();
  if (!QTest::qWaitForWindowExposed(&w)) return false;
  QApplication::setActiveWindow(&w);
  w.Grid1->setRow(r);
  w.Grid1->setCol(c);
  w.Grid1_DblClick();
  if (!w.Text1->isVisible()) return false;
  w.Text1->setFocus();
  w.Text1->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), texto);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  return true;
}

TEST(BNK72, SaveRenumbersAndASecondSaveChangesNothing) {
  Pasta p;
  MessageRecorder msgs;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Botao2_Click();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  RegMovBancario tres = mov(3, 1, 40);  // the former movement 3 keeps its fields
  tres.NReg = 2;
  const QByteArray esperado = movimentos({mov(1, 1, 100), tres});
  EXPECT_EQ(p.pasta.read(kHis), esperado);
  EXPECT_EQ(p.pasta.read(kDiario), diario({1, 0, 2}));
  EXPECT_EQ(plat::readCounterVariant(QString::fromLatin1(kFicheiroContadorMovBancarios)), 2);
  ASSERT_EQ(w.Grid1->Rows(), 3);
  EXPECT_EQ(w.Grid1->TextMatrix(2, 0), QStringLiteral("2"));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 1), QStringLiteral("03-04-2026"));

  w.Botao2_Click();
  EXPECT_EQ(p.pasta.read(kHis), esperado);
  EXPECT_EQ(p.pasta.read(kDiario), diario({1, 0, 2}));
}

// A row deleted and a cell typed in another: the save writes the rows left, as edited.
TEST(BNK72, SaveTakesTheRowsLeftWithTheirEdits) {
  Pasta p;
  MessageRecorder msgs;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Grid1->setRow(1);
  qint16 del = 46;
  w.Grid1_KeyDown(del, 0);
  ASSERT_EQ(w.Grid1->TextMatrix(2, 0), QStringLiteral("3"));
  ASSERT_TRUE(editar(w, 2, 6, QStringLiteral("41,5")));
  w.Botao2_Click();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
  RegMovBancario tres = mov(3, 1, 41.5);
  tres.NReg = 1;
  EXPECT_EQ(p.pasta.read(kHis), movimentos({tres}));
  EXPECT_EQ(p.pasta.read(kDiario), diario({0, 0, 1}));
}

// An amount typed over a cell is stored as the amount boxes read it.
TEST(BNK72, AnAmountTypedInACellIsStoredAsItReads) {
  const struct {
    const char* tecleado;
    double valor;
  } casos[] = {{"12.35", 12.35}, {"1,234.56", 1234.56}, {"1.234,56", 1234.56}, {"1.234", 1234}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    Pasta p;
    MessageRecorder msgs;
    BNK72 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(editar(w, 1, 6, QString::fromLatin1(c.tecleado)));
    w.Botao2_Click();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(kRegMovBancario.decode(p.pasta.read(kHis).constData()).Deb, c.valor);
  }
}

TEST(BNK72, AnInvalidCellIsShownAndNothingIsWritten) {
  Pasta p;
  MessageRecorder msgs;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(editar(w, 3, 6, QStringLiteral("quarenta")));
  ASSERT_EQ(w.Grid1->TextMatrix(3, 6), QStringLiteral("quarenta"));
  w.Botao2_Click();
  ASSERT_EQ(msgs.messages().size(), 1u);
  EXPECT_EQ(msgs.messages()[0].icon, plat::vbExclamation);
  EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("Linha 3, coluna \"Deb\": \"quarenta\"")))
      << msgs.texts()[0].toStdString();
  EXPECT_EQ(w.Grid1->Row(), 3);
  EXPECT_EQ(w.Grid1->Col(), 6);
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_EQ(p.pasta.read(kHis), p.his);
  EXPECT_EQ(p.pasta.read(kDiario), diario({1, 2, 3}));
  EXPECT_EQ(w.Grid1->Rows(), 4);  // the grid keeps the edits
}

TEST(BNK72, AFailedSaveIsToldWithTheFileAndNoSuccessText) {
  Pasta p;
  MessageRecorder msgs;
  BNK72 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  {
    FailingReplacement recusa(2);  // the diary's rename
    w.Botao2_Click();
  }
  ASSERT_EQ(msgs.messages().size(), 1u);
  EXPECT_EQ(msgs.messages()[0].icon, plat::vbCritical);
  EXPECT_TRUE(msgs.texts()[0].contains(kDiario)) << msgs.texts()[0].toStdString();
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_EQ(p.pasta.read(kHis), p.his);
  EXPECT_EQ(p.pasta.read(kDiario), diario({1, 2, 3}));
  EXPECT_EQ(w.Grid1->TextMatrix(3, 0), QStringLiteral("3"));
  EXPECT_FALSE(w.ocupado());
}

TEST(BNK72, VoltarClosesAndTheLookFits) {
  Pasta p;
  plat::registerFontSubstitutions();
  {
    BNK72 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
    QApplication::processEvents();
    const QStringList c = TextosCortados(&w);
    EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
    const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QStringLiteral("bnk72.png")));
    // Beyond the design size the grid and the bars grow and the buttons keep to the right.
    w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
    QApplication::processEvents();
    const int dx = std::max(0, plat::pixelsToTwips(w.width()) - 9600);
    const int dy = std::max(0, plat::pixelsToTwips(w.height()) - 7200);
    EXPECT_GT(dx, 0);
    EXPECT_EQ(w.Botao1->geometry(), plat::twipsRect(7800 + dx, 120, 1455, 615));
    EXPECT_EQ(w.Botao2->geometry(), plat::twipsRect(6240 + dx, 120, 1455, 615));
    EXPECT_EQ(w.Grid1->geometry(), plat::twipsRect(120, 120, 9135 + dx, 5175 + dy));
    EXPECT_EQ(w.MRG3->geometry(), plat::twipsRect(120, 6240 + dy, 9375 + dx, 855));
  }
  QPointer<BNK72> w = new BNK72;
  w->show();
  w->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

}  // namespace bnk72_test
