/*
 * Makes writes fail on demand and checks what they leave on disk. Some guards change the limits,
 * signal handling or effective user of the whole process, others arm failure hooks in the platform
 * layer, and each destructor undoes or disarms its own, so a guard should enclose little more than
 * the write it is meant for. The closing part interrupts a save after successive steps and
 * compares snapshots of the folder.
 */
#include "platform/testsupport/writefailure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "platform/fdwrite.h"
#include "platform/recordfile.h"

#include <csignal>
#include <stdexcept>
#include <unistd.h>

#include "platform/recordfile.h"

namespace calvtest {

FullDisk::FullDisk(qint64 bytes) {
  if (getrlimit(RLIMIT_FSIZE, &old_) != 0) throw std::runtime_error("getrlimit");
  // Ignored before the limit drops, since the default action of SIGXFSZ ends the process; the
  // destructor goes the other way round.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit r = old_;
  r.rlim_cur = rlim_t(bytes < 0 ? 0 : bytes);
  // A soft limit above the hard one would be refused: with a hard limit of 4096, asking for 10000
  // gives 4096. The hard limit stays as it was, so the old soft limit can be put back.
  if (old_.rlim_max != RLIM_INFINITY && r.rlim_cur > old_.rlim_max) r.rlim_cur = old_.rlim_max;
  if (setrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("setrlimit");
}

FullDisk::~FullDisk() {
  setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, oldHandler_);
}

namespace {
constexpr uid_t kNobody = 65534;  // also the group nogroup
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(folder), oldEuid_(geteuid()), oldEgid_(getegid()) {
  const QDir d(folder);
  // Only files directly in the folder are listed; subfolders and their contents keep their
  // permissions.
  files_ = d.entryList(QDir::Files | QDir::Hidden);
  for (const QString& f : files_)
    QFile::setPermissions(d.filePath(f), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::ExeOther);
  if (oldEuid_ == 0) {
    // The folders above a temporary folder may be private to root: let nobody through.
    QString up = QDir(folder).absolutePath();
    for (QDir p(up); p.cdUp() && p.absolutePath() != QStringLiteral("/");) {
      const QFile::Permissions perm = QFile::permissions(p.absolutePath());
      // Adds only the right to pass through, so a folder with mode 0700 becomes 0711 and still
      // cannot be listed by others.
      if ((perm & (QFile::ExeGroup | QFile::ExeOther)) != (QFile::ExeGroup | QFile::ExeOther))
        QFile::setPermissions(p.absolutePath(), perm | QFile::ExeGroup | QFile::ExeOther);
    }
    // The group goes first: once the effective user is nobody, the process may no longer change
    // its group.
    if (setegid(kNobody) != 0 || seteuid(kNobody) != 0) throw std::runtime_error("seteuid");
    switched_ = true;
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // The user comes back first, as root is needed to restore the group and then the permissions. A
  // destructor cannot report failure, and going on as nobody would distort the tests that follow.
  if (switched_ && (seteuid(oldEuid_) != 0 || setegid(oldEgid_) != 0)) std::abort();
  const QDir d(folder_);
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  for (const QString& f : files_)
    QFile::setPermissions(d.filePath(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

FailingReplacement::FailingReplacement(int nth, int err) { plat::failReplacementForTests(nth, err); }
FailingReplacement::~FailingReplacement() { plat::failReplacementForTests(0, 0); }

FailingOpen::FailingOpen(const QString& name, int err) { plat::failOpenForTests(name, err); }
FailingOpen::~FailingOpen() { plat::failOpenForTests({}, 0); }

FailingSync::FailingSync(int nth, int err) { plat::failSyncForTests(nth, err); }
FailingSync::~FailingSync() { plat::failSyncForTests(0, 0); }

}  // namespace calvtest

namespace calvtest {

std::map<QString, QByteArray> folderContents(const QString& folder) {
  std::map<QString, QByteArray> out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    QFile f(p);
    // An unreadable file is recorded as "?" so that it still counts in a comparison. Keys are
    // paths relative to the folder; empty subfolders leave no entry.
    out[QDir(folder).relativeFilePath(p)] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
  }
  return out;
}

namespace {
void clearFolder(const QString& folder) {
  QDir d(folder);
  for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)) {
    // A link to a folder is removed as a link, so nothing outside the folder is deleted through
    // it.
    if (i.isDir() && !i.isSymLink()) QDir(i.filePath()).removeRecursively();
    else QFile::remove(i.filePath());
  }
}
}  // namespace

// prepare() must lay out the same files on each call, because every interrupted run is compared
// with the snapshots of the first, uninterrupted one.
int expectAllOrNothing(const QString& folder, const std::function<void()>& prepare,
                       const std::function<void()>& save) {
  clearFolder(folder);
  prepare();
  const auto before = folderContents(folder);
  save();
  const auto after = folderContents(folder);
  // If both snapshots were equal, the comparison in the loop would prove nothing.
  EXPECT_NE(before, after) << "the save changed nothing";
  int step = 1;
  for (;; ++step) {
    clearFolder(folder);
    prepare();
    plat::stopRewriteAfterStepForTests(step);
    save();
    // A stop still pending means the save finished in fewer steps: with three steps, the fourth
    // round ends the loop and 3 is returned.
    const bool reached = !plat::rewriteStopPendingForTests();
    // Disarmed before anything else runs, so a leftover stop cannot hit a later rewrite.
    plat::stopRewriteAfterStepForTests(0);
    if (!reached) break;
    const plat::Recovery r = plat::recoverInterruptedRewrite();
    EXPECT_TRUE(r.failed.isEmpty()) << "step " << step;
    const auto now = folderContents(folder);
    EXPECT_TRUE(now == before || now == after) << "stopped after step " << step << ": a mixed set";
    // Keeps the loop finite should every round report its stop as reached.
    if (step > 200) break;
  }
  return step - 1;
}

}  // namespace calvtest
