#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontInfo>

#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/testsupport/testsupport.h"

TEST(ProgramFolder, ChosenFromArgumentsThenEnvironmentThenHome) {
  const QByteArray old = qgetenv("CALVENOR_PASTA");
  qputenv("CALVENOR_PASTA", "/srv/clube");
  EXPECT_EQ(plat::chooseProgramFolder({"Calvenor2017", "--pasta", "/dados"}), "/dados");
  EXPECT_EQ(plat::chooseProgramFolder({"Calvenor2017", "--pasta=/dados2"}), "/dados2");
  EXPECT_EQ(plat::chooseProgramFolder({"Calvenor2017"}), "/srv/clube");
  qunsetenv("CALVENOR_PASTA");
  EXPECT_EQ(plat::chooseProgramFolder({"Calvenor2017", "--pasta"}),
            QDir::homePath() + "/.local/share/Calvenor2017");
  if (!old.isEmpty()) qputenv("CALVENOR_PASTA", old);
}

TEST(ProgramFolder, BackslashesAndDotsInStoredNames) {
  calvtest::TempProgramFolder pasta;
  QDir(pasta.path()).mkpath("Ajuda/Img");
  EXPECT_EQ(plat::resolvePath("AJUDA\\img\\.\\x.bmp"), pasta.file("Ajuda/Img/x.bmp"));
  EXPECT_EQ(plat::resolvePath(pasta.path() + "/ajuda"), pasta.file("Ajuda"));
}

TEST(Fonts, WindowsNamesResolveToInstalledTwins) {
  plat::registerFontSubstitutions();
  struct Case {
    const char* windows;
    const char* here;
  } cases[] = {{"Verdana", "DejaVu Sans"},
               {"MS Sans Serif", "Liberation Sans"},
               {"Arial", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"}};
  for (const Case& c : cases) EXPECT_EQ(QFontInfo(QFont(c.windows)).family(), c.here) << c.windows;
}
