// The rebuild of the entity totals on the files, and its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include "controls/botao/botao.h"
#include "controls/testsupport/legendas.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"
#include "terceiros/tests/trc51_registos.h"
#include "terceiros/trc61.h"
#include "platform/errosistema.h"

namespace trc61_test {

using namespace terceiros;
using namespace calvtest;
using namespace trc51teste;

QString razao(int err) { return plat::razaoSistema(err); }

// Three entities; entity 1: 100 and 40 valid, 500 annulled; entity 2 annulled registers
// only; registers of entities 4 (above N), 0 and -1 add nothing.
void preparar(const TempProgramFolder& pasta) {
  // Seven registers in all, of which just 1 and 2 count towards a total; entity 3 has none, so a
  // rebuild must still write it a zero record.
  pasta.write(kFicheiroEntidades, entidade(1, "Clube Naval") + entidade(2, "Papelaria") + entidade(3, "Estado"));
  pasta.write(kFicheiroRegistosEntidades, registo(1, 1, 100, 0) + registo(2, 1, 0, 40) +
                                              registo(3, 1, 500, 0, kRegistoEntAnulado) +
                                              registo(4, 2, 9, 0, kRegistoEntAnulado) + registo(5, 4, 77, 3) +
                                              registo(6, 0, 8, 0) + registo(7, -1, 6, 0));
}

TEST(ReconstruirTotaisEntidades, SumsOfValidRegistersOfEntitiesUpToN) {
  // With registosAntigos at 0 the totals file is not written at all, which makes it missing and
  // not merely empty. The records past N carry 9 as codint, so a rebuild that renumbered them
  // would show.
  const struct {
    const char* caso;
    QByteArray antigo;  // "EntCcr.db_" before; past N kept
    qint32 registosAntigos;
  } casos[] = {
      {"short file with wrong totals", totais(1, 5, 5), 1},
      {"no file", QByteArray(), 0},
      {"records past N", totais(1, 1, 1) + totais(2, 2, 2) + totais(3, 3, 3) + totais(9, 4, 4) + totais(9, 5, 5), 5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    preparar(pasta);
    if (c.registosAntigos > 0) pasta.write(kFicheiroTotaisEntidades, c.antigo);
    qint64 ultimo = -1;
    // The last value passed to the callback must be the full 7: registers that add nothing to a
    // total are counted too.
    const ReconstrucaoTotaisEnt r = ReconstruirTotaisEntidades([&](qint64 n) { ultimo = n; });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.entidades, 3);
    EXPECT_EQ(r.registos, 7);
    EXPECT_EQ(ultimo, 7);
    const QByteArray ccr = pasta.read(kFicheiroTotaisEntidades);
    // A totals record is 20 bytes and the file does not shrink: one old record grows to max(3, 1)
    // = 3, or 60 bytes, and five stay five, or 100 bytes.
    ASSERT_EQ(ccr.size(), std::max(3, c.registosAntigos) * 20);
    EXPECT_EQ(ccr.left(60), totais(1, 100, 40) + totais(2, 0, 0) + totais(3, 0, 0));
    EXPECT_EQ(ccr.mid(60), c.antigo.mid(60));
  }
}

TEST(ReconstruirTotaisEntidades, NoRegistersGiveZeroTotals) {
  TempProgramFolder pasta;
  pasta.write(kFicheiroEntidades, entidade(1, "A") + entidade(2, "B"));
  pasta.write(kFicheiroTotaisEntidades, totais(1, 3, 4) + totais(2, 5, 6));
  // A missing registers file and an empty one both mean no registers: the run succeeds and writes
  // zeros instead of reporting a failure.
  for (bool ficheiro : {false, true}) {
    SCOPED_TRACE(ficheiro ? "empty file" : "no file");
    if (ficheiro) pasta.write(kFicheiroRegistosEntidades, QByteArray());
    const ReconstrucaoTotaisEnt r = ReconstruirTotaisEntidades();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.registos, 0);
    EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), totais(1, 0, 0) + totais(2, 0, 0));
  }
}

TEST(ReconstruirTotaisEntidades, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempProgramFolder pasta;
  preparar(pasta);
  const QByteArray antigo = totais(1, 5, 5) + totais(2, 6, 6);
  pasta.write(kFicheiroTotaisEntidades, antigo);
  const struct {
    const char* caso;
    int erro;
  } casos[] = {{"rename refused", EIO}, {"full disk", EFBIG}};
  // The error code picks the guard: EIO refuses the replacement of the file, EFBIG stops the
  // writing. Each guard lasts for one run, so the next case starts without it.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ReconstrucaoTotaisEnt r;
    if (c.erro == EIO) {
      FailingReplacement recusa(1, EIO);
      r = ReconstruirTotaisEntidades();
    } else {
      FullDisk cheio(30);
      r = ReconstruirTotaisEntidades();
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QLatin1String(kFicheiroTotaisEntidades))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(razao(c.erro))) << r.erro.toStdString();
    EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), antigo);
    // No temporary file left behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 3);
  }
}

TEST(ReconstruirTotaisEntidades, AnUnreadableFileStopsTheRunBeforeAnyWrite) {
  TempProgramFolder pasta;
  preparar(pasta);
  const QByteArray antigo = totais(1, 5, 5);
  pasta.write(kFicheiroTotaisEntidades, antigo);
  // A folder in place of the registers file is there but cannot be read as a file. Just removing
  // the file would not do, since a missing one counts as no registers and the run would succeed
  // with zeros.
  QFile::remove(pasta.file(kFicheiroRegistosEntidades));
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QLatin1String(kFicheiroRegistosEntidades)));
  const ReconstrucaoTotaisEnt r = ReconstruirTotaisEntidades();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erro.contains(QLatin1String(kFicheiroRegistosEntidades))) << r.erro.toStdString();
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), antigo);
}

// ---- TRC61 ------------------------------------------------------------------------------------

TEST(TRC61, CountsFromZeroEachRunAndFillsTheBar) {
  TempProgramFolder pasta;
  preparar(pasta);
  MessageRecorder msgs;
  TRC61 w;
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("7"));
  EXPECT_EQ(w.Label4->text(), QStringLiteral("0"));
  // The second run catches a counter that is not reset, which would end at 14.
  for (int corrida = 1; corrida <= 2; ++corrida) {
    SCOPED_TRACE(corrida);
    QTest::mouseClick(w.Botao2, Qt::LeftButton);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("7"));
    EXPECT_TRUE(w.Botao2->Enabled());
    const QImage barra = w.Picture1->grab().toImage();
    EXPECT_EQ(barra.pixelColor(barra.width() - 3, barra.height() / 2), QColor(0, 255, 0));
  }
  // Totals are replaced and not added to: two runs still give 100 and 40, not 200 and 80.
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), totais(1, 100, 40) + totais(2, 0, 0) + totais(3, 0, 0));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(TRC61, RefusesASecondStartAndClosesOnlyAfterTheRun) {
  TempProgramFolder pasta;
  preparar(pasta);
  // Created on the heap because closing may delete the window; QPointer turns null if that
  // happens.
  QPointer<TRC61> w = new TRC61;
  w->show();
  int corridas = 0;
  bool visivelDuranteCorrida = false;
  // The timer needs an event loop, and with none running here it goes off when the run itself
  // processes events. The lambda therefore acts as a user clicking in mid-run.
  QTimer::singleShot(0, w, [&] {
    ++corridas;
    EXPECT_TRUE(w->aCorrer());
    w->Botao2_Click();  // refused: returns at once
    w->Botao1_Click();  // deferred
    visivelDuranteCorrida = w->isVisible();
  });
  w->Botao2_Click();
  EXPECT_EQ(corridas, 1);
  EXPECT_TRUE(visivelDuranteCorrida);
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades).left(20), totais(1, 100, 40));
  QCoreApplication::processEvents();  // the close held back is done from the event loop
  // Plain processEvents does not deliver deferred deletions, so they are sent here by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  // Frees the window if it was only hidden; if it deleted itself, w is null and delete does
  // nothing.
  delete w.data();
}

TEST(TRC61, AFailedRenameIsToldAndTheOldTotalsStay) {
  TempProgramFolder pasta;
  preparar(pasta);
  const QByteArray antigo = totais(1, 5, 5);
  pasta.write(kFicheiroTotaisEntidades, antigo);
  MessageRecorder msgs;
  TRC61 w;
  {
    // The guard covers this one click and is gone before the old totals are read back.
    FailingReplacement recusa(1, EIO);
    w.Botao2_Click();
  }
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), antigo);
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroTotaisEntidades)));
  EXPECT_TRUE(msgs.texts()[0].contains(razao(EIO)));
  EXPECT_EQ(msgs.messages()[0].icon, plat::vbCritical);
}

TEST(TRC61, CaptionsFitAtDesignSize) {
  TempProgramFolder pasta;
  preparar(pasta);
  TRC61 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.Botao2_Click();
  QApplication::processEvents();
  // Again 15 twips to the pixel: 5895 / 15 = 393 and 3375 / 15 = 225.
  EXPECT_EQ(w.size(), QSize(393, 225));  // 5895 x 3375 twips
  EXPECT_EQ(TextosCortados(&w), QStringList());
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
    w.grab().save(QDir(dir).filePath(QStringLiteral("trc61.png")));
}

}  // namespace trc61_test
