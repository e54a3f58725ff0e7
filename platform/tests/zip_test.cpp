/*
 * Builds small archives with plat::writeZip in a temporary folder, unpacks them with
 * plat::unzipArchive and compares the destination on disk with the expected tree and contents.
 * Refusals are checked from both sides: the result must carry a reason, and the destination must
 * look as it did before the call. The cases cover entry names, links, letter case, damaged input,
 * a write that fails midway and the free space limit. Each archive gets its own temporary folder,
 * so no case sees files left by another.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include "platform/testsupport/writefailure.h"
#include "platform/zip.h"
#include "platform/errosistema.h"

namespace zip_test {

using plat::ZipEntryData;
using Kind = ZipEntryData::Kind;

// A file that cannot be opened reads as empty, so an empty result does not tell a missing file
// from an empty one; the tree comparison does that.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below dir, relative, sorted.
QStringList tree(const QString& dir) {
  QStringList out;
  QDir d(dir);
  // Hidden and system entries are listed too, so that a stray dot file or a dangling link left by
  // an unpack shows up in the comparison.
  for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    // A link to a folder is listed as a plain name and not entered, which keeps the walk inside
    // dir and free of loops.
    if (fi.isDir() && !fi.isSymLink()) {
      for (const QString& sub : tree(fi.filePath())) out << fi.fileName() + '/' + sub;
      // The trailing slash marks a folder and lets an empty one appear in the list.
      out << fi.fileName() + '/';
    } else {
      out << fi.fileName();
    }
  }
  // The folder was added after its contents, so the list needs sorting. The order is by character
  // code: "Ajuda/" comes before "Ajuda/ZIV0.rtf", and that before "Ajuda/sub/", capitals being
  // lower than small letters.
  out.sort();
  return out;
}

TEST(Zip, WritesAndUnpacksFoldersAndReplacesFilesMatchingWithoutCase) {
  QTemporaryDir tmp;
  const QString zip = tmp.filePath("a.zip");
  const QString dest = tmp.filePath("dest");
  QDir().mkpath(dest + "/Ajuda");
  // The folder and file on disk differ from the archive's "ajuda/ziv0.rtf" only by case, and the
  // old contents must be gone afterwards.
  QFile old(dest + "/Ajuda/ZIV0.rtf");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("velho");
  old.close();

  QString err;
  ASSERT_TRUE(plat::writeZip(zip,
                             {{"ajuda/", {}, Kind::Directory},
                              {"ajuda/ziv0.rtf", "{\\rtf1 novo}", Kind::File},
                              {"ajuda/sub/bnk01.rtf", QByteArray(70000, 'x'), Kind::File},
                              {"ZIV_Base.db_", QByteArray("\x00\x01\x02", 3), Kind::File},
                              {"vazio.txt", {}, Kind::File}},
                             &err))
      << err.toStdString();
  EXPECT_EQ(plat::zipEntryNames(zip),
            (QStringList{"ajuda/", "ajuda/ziv0.rtf", "ajuda/sub/bnk01.rtf", "ZIV_Base.db_", "vazio.txt"}));

  const plat::UnzipResult r = plat::unzipArchive(zip, dest);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_TRUE(r.error.isEmpty());
  // Five entries give four files, because the folder entry is not counted; the empty file is.
  EXPECT_EQ(r.files.size(), 4);
  // The existing folder and file keep their spelling and get the new contents.
  EXPECT_EQ(tree(dest), (QStringList{"Ajuda/", "Ajuda/ZIV0.rtf", "Ajuda/sub/", "Ajuda/sub/bnk01.rtf",
                                     "ZIV_Base.db_", "vazio.txt"}));
  EXPECT_EQ(readAll(dest + "/Ajuda/ZIV0.rtf"), "{\\rtf1 novo}");
  EXPECT_EQ(readAll(dest + "/Ajuda/sub/bnk01.rtf"), QByteArray(70000, 'x'));
  // The length is given because the data starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(readAll(dest + "/ZIV_Base.db_"), QByteArray("\x00\x01\x02", 3));
  EXPECT_TRUE(QFile::exists(zip));
}

TEST(Zip, HostileArchivesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    QList<ZipEntryData> entries;
    QString prefix;
  };
  // This entry comes first in most cases, so an unpacker that wrote as it read would leave
  // ajuda/ziv0.rtf behind before reaching the entry it refuses.
  const ZipEntryData good{"ajuda/ziv0.rtf", "ok", Kind::File};
  const QList<Case> cases = {
      {"absolute path", {good, {"/tmp/calv-evil.txt", "x", Kind::File}}, {}},
      {"dot-dot", {good, {"../evil.txt", "x", Kind::File}}, {}},
      {"dot-dot inside", {good, {"ajuda/../../evil.txt", "x", Kind::File}}, {}},
      {"backslash dot-dot", {good, {"ajuda\\..\\..\\evil.txt", "x", Kind::File}}, {}},
      {"drive path", {good, {"C:/evil.txt", "x", Kind::File}}, {}},
      {"symlink", {good, {"ajuda/link", "/etc/passwd", Kind::Symlink}}, {}},
      {"dot-dot into a folder", {good, {"../evil.txt", "x", Kind::File}}, "ajuda"},
      {"symlink into a folder", {{"ziv0.rtf", "ok", Kind::File}, {"link", "/etc/passwd", Kind::Symlink}}, "ajuda"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("h.zip");
    // The destination lies one level down so that "../evil.txt" would land in pasta, still inside
    // the temporary folder, where the check of pasta's tree finds it.
    const QString dest = tmp.filePath("pasta/dest");
    QDir().mkpath(dest);
    QString err;
    ASSERT_TRUE(plat::writeZip(zip, c.entries, &err)) << err.toStdString();
    // libzip keeps the names as given, so the reader is what is tested.
    ASSERT_EQ(plat::zipEntryNames(zip).size(), c.entries.size());
    plat::UnzipOptions opts;
    // An empty prefix unpacks straight into dest. With "ajuda", a "../evil.txt" must be refused
    // even though, joined to that folder, it would still end up inside dest.
    opts.intoFolder = c.prefix;
    const plat::UnzipResult r = plat::unzipArchive(zip, dest, opts);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // A refusal reports no files at all, not even the good entry that came before the bad one.
    EXPECT_TRUE(r.files.isEmpty());
    EXPECT_EQ(tree(dest), QStringList{});
    EXPECT_EQ(tree(tmp.filePath("pasta")), QStringList{"dest/"});
    EXPECT_FALSE(QFile::exists("/tmp/calv-evil.txt"));
    EXPECT_TRUE(QFile::exists(zip));
  }
}

// Unpacked into a folder, a flat archive and one whose entries lie under that folder
// give the same files; only one leading folder of that name is taken off.
TEST(Zip, IntoAFolderTakesFlatAndPrefixedEntriesAlike) {
  struct Case {
    const char* what;
    QList<ZipEntryData> entries;
    QStringList expected;
  };
  // In "mixed", ziv0.rtf has no prefix and goes to ajuda/ziv0.rtf, while ajuda/ajuda/x.rtf loses
  // one ajuda and gets it back from the target folder, so the inner one stays. "prefixed" also
  // shows that AJUDA/ matches the folder name without regard to case.
  const QList<Case> cases = {
      {"flat", {{"ziv0.rtf", "a", Kind::File}, {"sub/bnk01.rtf", "b", Kind::File}},
       {"ajuda/", "ajuda/sub/", "ajuda/sub/bnk01.rtf", "ajuda/ziv0.rtf"}},
      {"prefixed", {{"ajuda/", {}, Kind::Directory}, {"AJUDA/ziv0.rtf", "a", Kind::File}, {"ajuda/sub/bnk01.rtf", "b", Kind::File}},
       {"ajuda/", "ajuda/sub/", "ajuda/sub/bnk01.rtf", "ajuda/ziv0.rtf"}},
      {"mixed", {{"ziv0.rtf", "a", Kind::File}, {"ajuda/ajuda/x.rtf", "c", Kind::File}},
       {"ajuda/", "ajuda/ajuda/", "ajuda/ajuda/x.rtf", "ajuda/ziv0.rtf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("h.zip");
    const QString dest = tmp.filePath("dest");
    QDir().mkpath(dest);
    ASSERT_TRUE(plat::writeZip(zip, c.entries));
    plat::UnzipOptions opts;
    opts.intoFolder = "ajuda";
    const plat::UnzipResult r = plat::unzipArchive(zip, dest, opts);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList t = tree(dest);
    t.sort();
    EXPECT_EQ(t, c.expected);
    if (QFile::exists(dest + "/ajuda/ziv0.rtf")) {
      EXPECT_EQ(readAll(dest + "/ajuda/ziv0.rtf"), "a");
    }
  }
}

TEST(Zip, NeverWritesThroughAnExistingLinkInTheDestination) {
  QTemporaryDir tmp;
  const QString dest = tmp.filePath("dest");
  const QString elsewhere = tmp.filePath("elsewhere");
  QDir().mkpath(dest);
  QDir().mkpath(elsewhere);
  // The destination's ajuda is a link to a folder outside it, so a plain write to ajuda/ziv0.rtf
  // would create the file in elsewhere.
  ASSERT_TRUE(QFile::link(elsewhere, dest + "/ajuda"));
  const QString zip = tmp.filePath("a.zip");
  ASSERT_TRUE(plat::writeZip(zip, {{"ajuda/ziv0.rtf", "x", Kind::File}}));
  const plat::UnzipResult r = plat::unzipArchive(zip, dest);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(tree(elsewhere), QStringList{});
}

TEST(Zip, DamagedOrEmptyArchivesFailWithAReason) {
  QTemporaryDir tmp;
  const QString dest = tmp.filePath("dest");
  QDir().mkpath(dest);
  // The three contents are no bytes at all, the signature of a zip local file header followed by
  // plain text, and 500 zero bytes.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("PK\x03\x04 not really a zip"),
                                  QByteArray(500, '\0')}) {
    QFile f(tmp.filePath("x.zip"));
    // The same file name is used on each round, so the previous bytes have to be cut off.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const plat::UnzipResult r = plat::unzipArchive(f.fileName(), dest);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
  }
  EXPECT_FALSE(plat::unzipArchive(tmp.filePath("missing.zip"), dest).ok);
  EXPECT_EQ(tree(dest), QStringList{});
}

// Each folder is listed once and the names planned so far are remembered: entries that
// differ only by case are one file (the later contents) under the spelling on disk or,
// for a new one, the first spelling met.
TEST(Zip, NamesDifferingOnlyByCaseAreOneFile) {
  QTemporaryDir tmp;
  const QString zip = tmp.filePath("a.zip");
  const QString dest = tmp.filePath("dest");
  QDir().mkpath(dest + "/Ajuda");
  QFile old(dest + "/Ajuda/Ziv0.RTF");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  // Novo/A.txt sets the spelling for the new folder and file, so NOVO/a.TXT replaces its contents
  // and novo/B.txt joins the same folder. The two ajuda entries both land in the Ajuda/Ziv0.RTF
  // already on disk, and the last one, "dois", wins.
  ASSERT_TRUE(plat::writeZip(zip, {{"Novo/A.txt", "primeiro", Kind::File},
                                   {"NOVO/a.TXT", "segundo", Kind::File},
                                   {"ajuda/ZIV0.rtf", "um", Kind::File},
                                   {"AJUDA/ziv0.rtf", "dois", Kind::File},
                                   {"novo/B.txt", "b", Kind::File}}));
  const plat::UnzipResult r = plat::unzipArchive(zip, dest);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(tree(dest), (QStringList{"Ajuda/", "Ajuda/Ziv0.RTF", "Novo/", "Novo/A.txt", "Novo/B.txt"}));
  EXPECT_EQ(readAll(dest + "/Novo/A.txt"), "segundo");
  EXPECT_EQ(readAll(dest + "/Ajuda/Ziv0.RTF"), "dois");
}

// An entry that cannot be written (a full disk) leaves the destination as it was, and
// the marker files are moved in only after every other file.
TEST(Zip, FailedUnpackChangesNothingAndMarkersGoInLast) {
  QTemporaryDir tmp;
  const QString zip = tmp.filePath("a.zip");
  const QString dest = tmp.filePath("dest");
  QDir().mkpath(dest);
  QFile old(dest + "/poccab.inf");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("velho");
  old.close();
  // The archive is written before the limit below is set, so only the unpacking meets it.
  ASSERT_TRUE(plat::writeZip(zip, {{"pochis.db_", "diario", Kind::File},
                                   {"poccab.inf", "novo", Kind::File},
                                   {"sub/grande.db_", QByteArray(200000, 'g'), Kind::File},
                                   {"ZIV_BASE.db_", "plano", Kind::File},
                                   {"fim.txt", "f", Kind::File}}));
  plat::UnzipOptions opts;
  // The names match without regard to case: ziv_base.db_ picks out ZIV_BASE.db_.
  opts.last = {"ziv_base.db_", "pochis.db_"};
  {
    // The 200000 bytes of sub/grande.db_ exceed this limit while the two entries before it fit, so
    // the failure comes partway through. The limit ends with the block, and the same call then
    // succeeds.
    const calvtest::FullDisk limite(100000);
    const plat::UnzipResult r = plat::unzipArchive(zip, dest, opts);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("sub/grande.db_")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(plat::razaoSistema(EFBIG))) << r.error.toStdString();
  }
  EXPECT_EQ(tree(dest), QStringList{"poccab.inf"});
  // poccab.inf comes before the failing entry in the archive, yet its old contents must survive.
  EXPECT_EQ(readAll(dest + "/poccab.inf"), "velho");

  const plat::UnzipResult r = plat::unzipArchive(zip, dest, opts);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  // The ordinary files come first in archive order, then the markers, also in archive order and
  // not in that of opts.last: pochis.db_ before ZIV_BASE.db_.
  EXPECT_EQ(r.files, (QStringList{dest + "/poccab.inf", dest + "/sub/grande.db_", dest + "/fim.txt",
                                  dest + "/pochis.db_", dest + "/ZIV_BASE.db_"}));
  EXPECT_EQ(readAll(dest + "/poccab.inf"), "novo");
}

// The whole unpacked size must fit in the free space of the destination.
TEST(Zip, ArchiveLargerThanTheFreeSpaceIsRefused) {
  QTemporaryDir tmp;
  const QString zip = tmp.filePath("a.zip");
  const QString dest = tmp.filePath("dest");
  QDir().mkpath(dest);
  ASSERT_TRUE(plat::writeZip(zip, {{"a.db_", QByteArray(600, 'a'), Kind::File},
                                   {"b.db_", QByteArray(600, 'b'), Kind::File}}));
  plat::UnzipOptions opts;
  QString perguntada;
  // The function stands in for the real disk query and notes which folder it was asked about.
  opts.freeBytes = [&](const QString& dir) {
    perguntada = dir;
    // Each file of 600 bytes would fit in 1000 alone; only their sum, 1200, does not.
    return qint64(1000);
  };
  const plat::UnzipResult r = plat::unzipArchive(zip, dest, opts);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(perguntada, dest);
  EXPECT_EQ(tree(dest), QStringList{});
  // Exactly the needed size is enough: 1200 bytes free for 1200 bytes unpacked.
  opts.freeBytes = [](const QString&) { return qint64(1200); };
  EXPECT_TRUE(plat::unzipArchive(zip, dest, opts).ok);
}

}  // namespace zip_test
