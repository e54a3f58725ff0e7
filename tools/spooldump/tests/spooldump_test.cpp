#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/testsupport/metaficheiros.h"
#include "printing/spool.h"

namespace spooldump_test {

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

// A picture named by bare name is found in the program folder: the spool's own folder
// unless --pasta names another, never the current folder.
TEST(Spooldump, PicturesByBareNameComeFromTheProgramFolder) {
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  const QDir r(raiz.path());
  for (const char* d : {"dados", "outra", "aqui"}) ASSERT_TRUE(r.mkpath(d));
  const auto escrever = [&](const QString& nome, const QByteArray& b) {
    QFile f(r.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  };
  // Red on the left half in the spool's folder, blue on the right half in the other one;
  // in the current folder a green one, which is never taken.
  escrever("dados/Logo.wmf", calvtest::wmfMeiaCaixa(0x0000FF));
  escrever("outra/logo.WMF", calvtest::emfMeiaCaixa(0xFF0000));
  escrever("aqui/logo.wmf", calvtest::wmfMeiaCaixa(0x00FF00));
  const QString spool = r.filePath("dados/figura.spool");
  impressao::GravarElemento({}, 0, 2, 6, 4, 2, 0, 0xFFFFFF, 0, QStringLiteral("Arial"), 10, 0, 0, 0, -1, 0, 1, spool,
                 QStringLiteral("logo.wmf"));
  impressao::ConcluirSpoolEscrita();

  const struct {
    QStringList extra;
    int codigo;
    bool esquerda, direita;
  } casos[] = {{{}, 0, true, false},
               {{"--pasta", r.filePath("outra")}, 0, false, true},
               {{"--pasta", r.filePath("aqui/nada")}, 1, false, false}};  // no such folder
  for (const auto& c : casos) {
    SCOPED_TRACE(c.extra.join(' ').toStdString());
    const QString prefixo = r.filePath("aqui/pagina");
    QFile::remove(prefixo + "-1.png");
    const Saida s = correr(r.filePath("aqui"), QStringList{spool, "--png", prefixo} + c.extra);
    ASSERT_EQ(s.codigo, c.codigo) << s.err.toStdString();
    if (c.codigo != 0) continue;
    const QImage img(prefixo + "-1.png");
    ASSERT_FALSE(img.isNull());
    // At 96 dpi the picture spans x 2..6 cm and y 2..4 cm.
    const double px = 96 / 2.54;
    const QRgb esquerda = img.pixel(int(3 * px), int(3 * px)), direita = img.pixel(int(5 * px), int(3 * px));
    EXPECT_EQ(esquerda == qRgb(255, 0, 0), c.esquerda) << std::hex << esquerda;
    EXPECT_EQ(direita == qRgb(0, 0, 255), c.direita) << std::hex << direita;
  }
}

}  // namespace spooldump_test
