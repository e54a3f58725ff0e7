// The help archive as built: every page the program asks for is there, under "ajuda/",
// and reads through the program's RTF reader into Portuguese text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "app/ajudar2.h"
#include "app/ajudas.h"
#include "app/rtf.h"
#include "platform/colors.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/zip.h"

TEST(AjudaZip, HoldsEveryPageAndEachReads) {
  QStringList esperadas;
  for (int k = 0; k <= 15; ++k) esperadas << QStringLiteral("ajuda/ziv%1.rtf").arg(k);
  esperadas << "ajuda/bnk01.rtf" << "ajuda/rec11.rtf" << "ajuda/rec61.rtf";
  QString erro;
  QStringList nomes = plat::zipEntryNames(CALV_AJUDA_ZIP, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  nomes.sort();
  esperadas.sort();
  EXPECT_EQ(nomes, esperadas);

  // Unpacked as MostrarAjuda installs it: only entries under "ajuda".
  calvtest::TempProgramFolder pasta;
  plat::UnzipOptions opts;
  opts.requiredPrefix = kPastaAjuda;
  const plat::UnzipResult r = plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  for (const QString& n : esperadas) {
    QTextDocument doc;
    ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file(n), &doc, &erro)) << n.toStdString();
    const QString texto = doc.toPlainText();
    EXPECT_GT(texto.size(), 150) << n.toStdString();
    // No escape or control word leaks into the text.
    EXPECT_FALSE(texto.contains('\\')) << n.toStdString();
    EXPECT_FALSE(texto.contains('{')) << n.toStdString();
    // The title: centred, bold, first line.
    const QTextBlock titulo = doc.begin();
    EXPECT_TRUE(titulo.blockFormat().alignment() & Qt::AlignHCenter) << n.toStdString();
  }
  // Accented letters come back from the cp1252 escapes.
  QTextDocument doc;
  ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file("ajuda/ziv0.rtf"), &doc));
  EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Visão geral do sistema")));
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("associação")));
}

// A real page in the help window: the sheet over the backdrop, the page in the box.
// With CALV_PNG set the picture is saved there to look at.
TEST(AjudaZip, PageShowsInTheHelpWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  plat::UnzipOptions opts;
  opts.requiredPrefix = kPastaAjuda;
  ASSERT_TRUE(plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts).ok);
  QWidget chamador;
  ASSERT_TRUE(AbrirJanelaAjuda(pasta.file("ajuda/ziv0.rtf"), &chamador));
  Ajudar2* w = JanelaAjudaAberta();
  ASSERT_NE(w, nullptr);
  const QImage img = w->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) img.save(qEnvironmentVariable("CALV_PNG"));
  // The sheet's colour between the toolbar and the box; the box white at its foot.
  EXPECT_EQ(img.pixelColor(200, 85), plat::oleColor(0x00D0E6EC));
  EXPECT_EQ(img.pixelColor(200, 530), QColor(Qt::white));
  EXPECT_TRUE(w->RTF1()->toPlainText().startsWith(QStringLiteral("Visão geral do sistema")));
  w->Label2_Click();
  EXPECT_TRUE(chamador.isEnabled());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
