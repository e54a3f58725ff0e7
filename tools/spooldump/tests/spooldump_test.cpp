#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Saida {
  int codigo = -1;
  QString out, err;
};

Saida correr(const QString& pasta, const QStringList& argumentos) {
  QProcess p;
  p.setWorkingDirectory(pasta);
  p.start(QStringLiteral(SPOOLDUMP), argumentos);
  p.waitForFinished(120000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

// Paths on the command line are the user's: relative to the current folder, as given.
TEST(Spooldump, RelativePathsAreTakenFromTheCurrentFolder) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  ASSERT_EQ(correr(pasta.path(), {"--exemplo", "diario.spool", "2"}).codigo, 0);
  ASSERT_TRUE(QFileInfo::exists(pasta.filePath("diario.spool")));

  const Saida texto = correr(pasta.path(), {"diario.spool", "--texto"});
  EXPECT_EQ(texto.codigo, 0) << texto.err.toStdString();
  EXPECT_FALSE(texto.err.contains("no elements")) << texto.err.toStdString();
  EXPECT_TRUE(texto.out.contains(QStringLiteral("Página Nº 2 de 2")));

  // The PDF is the printer's vector drawing: small, with its text.
  const Saida pdf = correr(pasta.path(), {"diario.spool", "--pdf", "diario.pdf"});
  EXPECT_EQ(pdf.codigo, 0) << pdf.err.toStdString();
  const QFileInfo info(pasta.filePath("diario.pdf"));
  ASSERT_TRUE(info.exists());
  EXPECT_LT(info.size(), 2 * 100 * 1024);
  const QString ferramenta = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!ferramenta.isEmpty()) {
    QProcess p;
    p.start(ferramenta, {info.filePath(), QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Diário de Movimentos"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Página Nº 2 de 2"))) << t.toStdString();
  }

  const Saida falta = correr(pasta.path(), {"falta.spool"});
  EXPECT_EQ(falta.codigo, 1);
  EXPECT_TRUE(falta.err.contains(pasta.filePath("falta.spool"))) << falta.err.toStdString();
}
