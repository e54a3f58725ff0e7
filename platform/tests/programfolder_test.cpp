#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/testsupport/testsupport.h"

namespace programfolder_test {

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

struct StatResult {
  bool ok = false;
  bool dir = false;
  uid_t uid = 0;
  mode_t mode = 0;
};

StatResult lstatOf(const QString& path) {
  struct stat st{};
  StatResult r;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return r;
  r.ok = true;
  r.dir = S_ISDIR(st.st_mode);
  r.uid = st.st_uid;
  r.mode = st.st_mode & 07777;
  return r;
}

// The folder windowsFolder() gave is private to this user and holds a private "temp".
void expectPrivate(const QString& w) {
  for (const QString& p : {w, w + "/temp"}) {
    const StatResult s = lstatOf(p);
    ASSERT_TRUE(s.ok && s.dir) << p.toStdString();
    EXPECT_EQ(s.uid, ::getuid()) << p.toStdString();
    EXPECT_EQ(s.mode, 0700u) << p.toStdString();
  }
}

// Missing and ours are used (made private); a link or another user's folder is never
// used: a new private folder takes its place, said once on stderr.
TEST(WindowsFolder, RefusedFolderIsReplacedByANewPrivateOne) {
  calvtest::TempProgramFolder pasta;
  const QString planted = pasta.path() + "/planted";
  QDir().mkpath(planted);
  enum class Kind { Missing, Ours, Link, OtherOwner };
  struct Case {
    const char* name;
    Kind kind;
  } cases[] = {{"missing", Kind::Missing}, {"ours", Kind::Ours}, {"link", Kind::Link},
               {"other", Kind::OtherOwner}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString w = pasta.path() + "/" + c.name;
    switch (c.kind) {
      case Kind::Missing: break;
      case Kind::Ours:
        ASSERT_TRUE(QDir().mkpath(w));
        ASSERT_EQ(::chmod(QFile::encodeName(w).constData(), 0755), 0);
        break;
      case Kind::Link: ASSERT_TRUE(QFile::link(planted, w)); break;
      case Kind::OtherOwner:
        ASSERT_TRUE(QDir().mkpath(w));
        ASSERT_EQ(::chmod(QFile::encodeName(w).constData(), 0777), 0);
        if (::chown(QFile::encodeName(w).constData(), ::getuid() + 4242, ::getgid()) != 0)
          GTEST_SKIP() << "cannot give a folder to another user here";
        break;
    }
    plat::setWindowsFolder(w);
    testing::internal::CaptureStderr();
    const QString got = plat::windowsFolder();
    const QString again = plat::windowsFolder();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, again);
    expectPrivate(got);
    const bool refused = c.kind == Kind::Link || c.kind == Kind::OtherOwner;
    if (!refused) {
      EXPECT_EQ(got, w);
      EXPECT_TRUE(err.empty()) << err;
      continue;
    }
    EXPECT_NE(got, w);
    EXPECT_FALSE(got.startsWith(w + "/"));
    EXPECT_FALSE(got.startsWith(planted));
    EXPECT_TRUE(QDir(planted).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // Said once, naming the refused folder.
    const std::string wName = w.toStdString();
    const size_t first = err.find(wName);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(wName, first + 1), std::string::npos) << err;
    QDir(got).removeRecursively();
  }
}

// Without XDG_RUNTIME_DIR the default is "<tmp>/calvenor2017-<uid>", which any user can
// plant before the program first runs.
TEST(WindowsFolder, PlantedDefaultInTheSharedTempFolderIsNotUsed) {
  calvtest::TempProgramFolder pasta;
  const QString tmp = pasta.path() + "/tmp";
  const QString other = pasta.path() + "/outro";
  QDir().mkpath(tmp);
  QDir().mkpath(other);
  const QString def = tmp + "/calvenor2017-" + QString::number(::getuid());
  ASSERT_TRUE(QFile::link(other, def));
  const QByteArray oldXdg = qgetenv("XDG_RUNTIME_DIR"), oldTmp = qgetenv("TMPDIR");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(tmp));
  plat::setWindowsFolder(QString());
  testing::internal::CaptureStderr();
  const QString got = plat::windowsFolder();
  testing::internal::GetCapturedStderr();
  if (!oldXdg.isEmpty()) qputenv("XDG_RUNTIME_DIR", oldXdg);
  if (oldTmp.isEmpty()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", oldTmp);
  EXPECT_FALSE(got.isEmpty());
  EXPECT_NE(got, def);
  expectPrivate(got);
  EXPECT_TRUE(QDir(other).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

}  // namespace programfolder_test
