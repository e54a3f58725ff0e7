// The program's icon: drawn at build time beside the program, and the name the desktop
// launcher gives it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "app/arranque.h"
#include "app/recursos.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace icone_test {

using namespace programa;

const QString kIcone = QFileInfo(QStringLiteral(CALV_PROGRAMA)).absolutePath() + QStringLiteral("/Calvenor2017.png");

TEST(IconePrograma, BesideTheProgramIsItsLogo) {
  QImage icone;
  ASSERT_TRUE(icone.load(kIcone)) << kIcone.toStdString();
  EXPECT_EQ(icone.size(), recursos::Logotipo().size());
  EXPECT_EQ(icone.convertToFormat(QImage::Format_ARGB32), recursos::Logotipo().convertToFormat(QImage::Format_ARGB32));
}

// By its theme name, which "make run" installs: a path into the build folder would break
// with the next clean build.
TEST(IconePrograma, TheLauncherNamesTheIconByItsThemeName) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  pasta.write("pochis.db_", "x");
  OpcoesArranque o;
  o.executavel = QStringLiteral(CALV_PROGRAMA);
  ArranqueZIV(o);
  QFile f(pasta.desktopFolder() + QStringLiteral("/Calvenor2017.desktop"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QString icone;
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
    if (linha.startsWith(QLatin1String("Icon="))) icone = linha.mid(5);
  EXPECT_EQ(icone, QStringLiteral("calvenor2017"));
}

}  // namespace icone_test
