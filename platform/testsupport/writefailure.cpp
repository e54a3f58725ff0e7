#include "platform/testsupport/writefailure.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <stdexcept>
#include <unistd.h>

#include "platform/recordfile.h"

namespace calvtest {

FullDisk::FullDisk(qint64 bytes) {
  if (getrlimit(RLIMIT_FSIZE, &old_) != 0) throw std::runtime_error("getrlimit");
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit r = old_;
  r.rlim_cur = rlim_t(bytes < 0 ? 0 : bytes);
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
      if ((perm & (QFile::ExeGroup | QFile::ExeOther)) != (QFile::ExeGroup | QFile::ExeOther))
        QFile::setPermissions(p.absolutePath(), perm | QFile::ExeGroup | QFile::ExeOther);
    }
    if (setegid(kNobody) != 0 || seteuid(kNobody) != 0) throw std::runtime_error("seteuid");
    switched_ = true;
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (switched_ && (seteuid(oldEuid_) != 0 || setegid(oldEgid_) != 0)) std::abort();
  const QDir d(folder_);
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  for (const QString& f : files_)
    QFile::setPermissions(d.filePath(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

FailingReplacement::FailingReplacement(int nth, int err) { plat::failReplacementForTests(nth, err); }
FailingReplacement::~FailingReplacement() { plat::failReplacementForTests(0, 0); }

}  // namespace calvtest
