#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <sys/stat.h>
#include <vector>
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
// used: a private folder of this user's in the temporary folder takes its place, said once
// on stderr.
TEST(WindowsFolder, RefusedFolderIsReplacedByAPrivateOne) {
  calvtest::TempProgramFolder pasta;
  const QString planted = pasta.path() + "/planted";
  QDir().mkpath(planted);
  const calvtest::StartWithoutRuntimeFolder arranque(pasta.path() + "/tmp", pasta.path() + "/cache");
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
    EXPECT_EQ(got, arranque.privateFolder() + "-1");
    EXPECT_TRUE(QDir(planted).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // Said once, naming the refused folder.
    const std::string wName = w.toStdString();
    const size_t first = err.find(wName);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(wName, first + 1), std::string::npos) << err;
    QDir(got).removeRecursively();
  }
}

// Our own folder left open to all, its "temp" planted as a link (to another's folder, or to
// nothing yet): the link is removed, said once on stderr, and a private "temp" takes its
// place; nothing is written through it, then or at the next start.
TEST(WindowsFolder, ALinkPlantedAsItsTempIsRemovedAndNothingGoesThroughIt) {
  calvtest::TempProgramFolder pasta;
  const calvtest::StartWithoutRuntimeFolder arranque(pasta.path() + "/tmp", pasta.path() + "/cache");
  for (const bool pendente : {false, true}) {
    SCOPED_TRACE(pendente ? "dangling" : "to a folder");
    const QString planted = pasta.path() + (pendente ? "/ainda-nao" : "/planted");
    if (!pendente) {
      ASSERT_TRUE(QDir().mkpath(planted));
    }
    const QString w = pasta.path() + (pendente ? "/aberta2" : "/aberta");
    ASSERT_TRUE(QDir().mkpath(w));
    ASSERT_EQ(::chmod(QFile::encodeName(w).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(planted, w + "/temp"));
    for (int arranques = 1; arranques <= 2; ++arranques) {
      plat::setWindowsFolder(w);
      testing::internal::CaptureStderr();
      const QString got = plat::windowsFolder();
      const QString again = plat::windowsFolder();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(got, w);
      EXPECT_EQ(again, w);
      expectPrivate(got);
      QFile spool(got + "/temp/spool.tmp");
      ASSERT_TRUE(spool.open(QIODevice::WriteOnly));
      spool.close();
      EXPECT_TRUE(QFileInfo(got + "/temp/spool.tmp").isFile());
      if (pendente) {
        EXPECT_FALSE(QFileInfo::exists(planted));
      } else {
        EXPECT_TRUE(QDir(planted).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
      }
      // Said once, at the start that found it.
      const std::string temp = (w + "/temp").toStdString();
      const size_t first = err.find(temp);
      if (arranques == 2) {
        EXPECT_EQ(first, std::string::npos) << err;
        continue;
      }
      EXPECT_NE(first, std::string::npos) << err;
      EXPECT_EQ(err.find(temp, first + 1), std::string::npos) << err;
    }
  }
}

// The default "<tmp>/calvenor2017-<uid>" (no XDG_RUNTIME_DIR) can be planted by any user
// before the program first runs. The folder in its place has a name of its own, the first of
// "calvenor2017-<uid>-1", "-2", ... that is this user's private folder, else one in the
// user's cache folder: the next start uses it again (and sweeps its spools), and no start
// leaves another folder behind. What stands in the names before it is left as it was.
TEST(WindowsFolder, TheFolderInPlaceOfAPlantedOneIsFoundAgainByTheNextStart) {
  calvtest::TempProgramFolder pasta;
  const uid_t outro = ::getuid() + 4242;
  bool podeDar = false;  // whether a folder can be given to another user here
  {
    const QString sonda = pasta.path() + "/sonda";
    QDir().mkpath(sonda);
    podeDar = ::chown(QFile::encodeName(sonda).constData(), outro, ::getgid()) == 0;
  }
  enum class Plant { Link, OtherOwner, File, OursOpen };
  struct Planted {
    int at;  // 0 the private folder's name, 1.. the numbered ones, then the cache's
    Plant what;
  };
  const int n = plat::kFallbackWindowsFolders;
  const int cache = n + 1;
  auto allTaken = [n](bool withCache) {
    std::vector<Planted> v{{0, Plant::Link}};
    for (int i = 1; i <= n; ++i) v.push_back({i, i % 2 ? Plant::OtherOwner : Plant::Link});
    if (withCache) v.push_back({n + 1, Plant::Link});
    return v;
  };
  const struct Case {
    const char* name;
    std::vector<Planted> planted;
    int expected;  // the index of the folder used; -1 none
  } cases[] = {
      {"a link in its place", {{0, Plant::Link}}, 1},
      {"another user's folder in its place", {{0, Plant::OtherOwner}}, 1},
      {"the first fallbacks taken",
       {{0, Plant::OtherOwner}, {1, Plant::Link}, {2, Plant::OtherOwner}, {3, Plant::File}},
       4},
      {"a fallback of this user's left open", {{0, Plant::Link}, {1, Plant::OursOpen}}, 1},
      {"every name in the temporary folder taken", allTaken(false), cache},
      {"no folder to be had", allTaken(true), -1},
  };
  int semDono = 0;  // cases left out for want of another user
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool needsOwner =
        std::any_of(c.planted.begin(), c.planted.end(), [](const Planted& p) { return p.what == Plant::OtherOwner; });
    if (needsOwner && !podeDar) {
      ++semDono;
      continue;
    }
    const QString dir = pasta.path() + "/" + c.name;
    const QString alvo = dir + "/alvo";  // what the links point to
    ASSERT_TRUE(QDir().mkpath(alvo));
    ASSERT_TRUE(QDir().mkpath(dir + "/cache"));
    const calvtest::StartWithoutRuntimeFolder arranque(dir + "/tmp", dir + "/cache");
    auto at = [&](int i) {
      if (i == 0) return arranque.privateFolder();
      if (i <= n) return arranque.privateFolder() + "-" + QString::number(i);
      return dir + "/cache/calvenor2017-" + QString::number(::getuid());
    };
    auto escrever = [](const QString& f, const QByteArray& bytes) {
      QFile file(f);
      return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(escrever(alvo + "/dentro.txt", "do alvo"));
    for (const Planted& p : c.planted) {
      const QString f = at(p.at);
      const QByteArray nf = QFile::encodeName(f);
      switch (p.what) {
        case Plant::Link: ASSERT_TRUE(QFile::link(alvo, f)); break;
        case Plant::OtherOwner:
          ASSERT_TRUE(QDir().mkpath(f));
          ASSERT_TRUE(escrever(f + "/dentro.txt", "de outro"));
          ASSERT_EQ(::chmod(nf.constData(), 0777), 0);
          ASSERT_EQ(::chown(nf.constData(), outro, ::getgid()), 0);
          break;
        case Plant::File: ASSERT_TRUE(escrever(f, "um ficheiro")); break;
        case Plant::OursOpen:
          ASSERT_TRUE(QDir().mkpath(f));
          ASSERT_EQ(::chmod(nf.constData(), 0755), 0);
          break;
      }
    }

    testing::internal::CaptureStderr();
    const QString got = plat::windowsFolder();
    arranque.start();
    const QString next = plat::windowsFolder();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, next);
    EXPECT_NE(err.find(arranque.privateFolder().toStdString()), std::string::npos) << err;
    if (c.expected < 0) {
      EXPECT_TRUE(got.isEmpty()) << got.toStdString();
    } else {
      EXPECT_EQ(got, at(c.expected));
      expectPrivate(got);
    }

    QStringList inTmp;  // what the temporary folder is to hold: what was planted, and the one used
    for (const Planted& p : c.planted) {
      if (p.at <= n) inTmp << QFileInfo(at(p.at)).fileName();
      const QString f = at(p.at);
      const StatResult s = lstatOf(f);
      switch (p.what) {
        case Plant::Link:
          EXPECT_EQ(QFileInfo(f).symLinkTarget(), alvo) << f.toStdString();
          break;
        case Plant::OtherOwner:
          EXPECT_TRUE(s.dir) << f.toStdString();
          EXPECT_EQ(s.uid, outro) << f.toStdString();
          EXPECT_EQ(s.mode, 0777u) << f.toStdString();
          EXPECT_EQ(QDir(f).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"dentro.txt"});
          break;
        case Plant::File: {
          QFile file(f);
          EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "um ficheiro") << f.toStdString();
          break;
        }
        case Plant::OursOpen: break;
      }
    }
    EXPECT_EQ(QDir(alvo).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"dentro.txt"});
    if (c.expected >= 1 && c.expected <= n && !inTmp.contains(QFileInfo(got).fileName()))
      inTmp << QFileInfo(got).fileName();
    inTmp.sort();
    EXPECT_EQ(QDir(dir + "/tmp").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden,
                                            QDir::Name),
              inTmp);
  }
  if (semDono > 0) GTEST_SKIP() << semDono << " cases need a folder given to another user";
}

}  // namespace programfolder_test
