/*
 * Exercises the file and folder routines on real files inside a TempProgramFolder, where names
 * without a path are looked up; splitting a path is tested on text alone. Modes and sizes are read
 * back with stat, so the tests see what was really created on disk. Missing files, unknown drives
 * and unknown folder numbers are expected to give false, zero or an empty text, not an error.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include "common/gerirficheiros.h"
#include "platform/programfolder.h"
#include "platform/testsupport/testsupport.h"

namespace gerirficheiros_test {

using namespace comum;

using namespace calvtest;

TEST(FicheiroExiste, ReadableFilesOnly) {
  TempProgramFolder pasta;
  pasta.write("ZIV_Base.db_", "x");
  QDir(pasta.path()).mkpath("ajuda");
  EXPECT_TRUE(FicheiroExiste("ZIV_Base.db_"));
  EXPECT_TRUE(FicheiroExiste("  ziv_base.DB_  "));  // outer blanks, other letter case
  EXPECT_TRUE(FicheiroExiste(pasta.file("ZIV_Base.db_")));
  EXPECT_FALSE(FicheiroExiste("ajuda"));  // a folder
  EXPECT_FALSE(FicheiroExiste(""));
  EXPECT_FALSE(FicheiroExiste("nada.db_"));
  EXPECT_FALSE(FicheiroExiste("nada\\ZIV_Base.db_"));
  EXPECT_FALSE(pasta.exists("nada.db_"));  // asking never creates

  if (::geteuid() != 0) {  // root reads everything
    pasta.write("fechado.db_", "x");
    // Owner write permission alone leaves a file that exists but can't be read, which has to count
    // as absent.
    QFile::setPermissions(pasta.file("fechado.db_"), QFileDevice::WriteOwner);
    EXPECT_FALSE(FicheiroExiste("fechado.db_"));
  }
}

TEST(PastaExiste, FoldersOnly) {
  TempProgramFolder pasta;
  QDir(pasta.path()).mkpath("Cópia de Segurança 01");
  pasta.write("f.db_", "x");
  EXPECT_TRUE(PastaExiste(pasta.path()));
  EXPECT_TRUE(PastaExiste(QString::fromUtf8("cópia de segurança 01")));
  EXPECT_TRUE(VerificarPasta(pasta.path()));
  EXPECT_FALSE(PastaExiste("f.db_"));
  EXPECT_FALSE(PastaExiste("nenhuma"));
  EXPECT_FALSE(VerificarPasta(""));
}

TEST(CaminhoENome, SplitAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* caminho;
    const char* nome;
  } cases[] = {
      {"C:\\a\\b.jpg", "C:\\a\\", "b.jpg"},
      {"C:\\a\\ b.jpg  ", "C:\\a\\", "b.jpg"},
      {"  b.jpg ", "", "b.jpg"},
      {"/home/x/img.bmp", "/home/x/", "img.bmp"},
      {"C:\\a\\", "C:\\a\\", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaminhoFicheiro(c.path), QString(c.caminho)) << c.path;
    EXPECT_EQ(NomeFicheiro(c.path), QString(c.nome)) << c.path;
  }
}

TEST(PastaWindows, PrivateFolderWithClosingSeparator) {
  TempProgramFolder pasta;
  const QString w = PastaWindows();
  EXPECT_EQ(w, pasta.windowsFolder() + "/");
  struct stat st{};
  ASSERT_EQ(::stat(QFile::encodeName(w + "temp").constData(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: 0700 is access for the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(NomeFicheiroTemp, FreshExclusivePrivateNames) {
  TempProgramFolder pasta;
  // The number after BVX runs from 0 to 999999 without leading zeros; the folder is escaped
  // because its path could hold characters with a meaning in a pattern.
  const QRegularExpression pattern("^" + QRegularExpression::escape(PastaWindows()) +
                                   "temp/BVX(0|[1-9][0-9]{0,5})\\.tmp$");
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString n = NomeFicheiroTemp();
    EXPECT_TRUE(pattern.match(n).hasMatch()) << n.toStdString();
    EXPECT_FALSE(seen.contains(n));
    seen.insert(n);
    // Reserved at once, empty, owner-only.
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(n).constData(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

TEST(NomeFicheiroTemp, RefusesAFolderSomeoneElseControls) {
  TempProgramFolder pasta;
  // A link where the private folder should be is not followed: the spool goes into a
  // new private folder instead.
  const QString planted = pasta.path() + "/planted";
  QDir().mkpath(planted);
  const QString win = pasta.path() + "/win";
  ASSERT_TRUE(QFile::link(planted, win));
  plat::setWindowsFolder(win);
  testing::internal::CaptureStderr();
  const QString n = NomeFicheiroTemp();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(n.startsWith(win + "/"));
  EXPECT_TRUE(QFile::exists(n));
  // An empty link target shows that nothing was left there through the link.
  EXPECT_TRUE(QDir(planted).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  QDir(plat::windowsFolder()).removeRecursively();
}

TEST(ProximoRegisto, FromTheOpenFilesLength) {
  TempProgramFolder pasta;
  struct Case {
    int bytes;
    double length;
    qint32 expected;
  } cases[] = {{0, 74, 1}, {222, 74, 4}, {259, 74, 4}, {260, 74, 5}, {222, 0, 0}};
  // The result fits length / record size + 1, rounded: 259 / 74 + 1 = 4.5 gives 4, and 260 / 74 +
  // 1, about 4.51, gives 5. An empty file gives 1, the first record, and a record size of 0 gives
  // 0.
  for (const Case& c : cases) {
    pasta.write("r.db_", QByteArray(c.bytes, 'x'));
    QFile f(pasta.file("r.db_"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(ProximoRegisto(f, c.length), c.expected) << c.bytes << "/" << c.length;
  }
  QFile closed(pasta.file("r.db_"));
  EXPECT_EQ(ProximoRegisto(closed, 74), 0);
}

TEST(EspacoLivreMB, KnownAndUnknownDrives) {
  TempProgramFolder pasta;
  EXPECT_GT(EspacoLivreMB("C"), 0);
  EXPECT_EQ(EspacoLivreMB("Q"), 0);  // no such drive
  // The drive letter has a root, but the folder isn't there, like a drive with no disk in it.
  plat::setDriveRoot('A', pasta.path() + "/no-medium");
  EXPECT_EQ(EspacoLivreMB("a"), 0);
  EXPECT_EQ(EspacoLivreMB(""), 0);
}

TEST(PastaEspecial, DesktopAndUnknown) {
  TempProgramFolder pasta;
  EXPECT_EQ(PastaEspecial(16), pasta.desktopFolder());
  EXPECT_EQ(PastaEspecial(12345), QString());
}

}  // namespace gerirficheiros_test
