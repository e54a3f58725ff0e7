#include "platform/recordfile.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fdwrite.h"
#include "platform/programfolder.h"
#include "platform/errosistema.h"

namespace plat {
namespace {

QString reason(int err) { return plat::razaoSistema(err); }

}  // namespace

qint32 nextRecordNumber(qint64 sizeBytes, double recordLength) {
  if (!(recordLength > 0) || sizeBytes < 0) return 0;
  const double v = double(sizeBytes) / recordLength + 1.0;
  if (!std::isfinite(v) || v > 2147483647.0) return 0;
  return qint32(std::nearbyint(v));  // default rounding mode: half to even
}

RecordFile::RecordFile(const QString& name, int recordLength, Mode mode) : length_(recordLength) {
  file_.setFileName(resolvePath(name));
  if (recordLength <= 0) return;
  // Unbuffered: writes go straight to the descriptor, so reads never see stale buffers.
  if (mode == ReadWrite) {
    // Open read-write, creating a missing file; fall back to read-only for read-only media.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
      error_ = razaoFicheiro(file_);
      file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
  } else {
    file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!file_.isOpen()) error_ = razaoFicheiro(file_);
  }
}

RecordFile::~RecordFile() { close(); }

void RecordFile::close() {
  if (file_.isOpen()) file_.close();
}

qint64 RecordFile::sizeBytes() const { return file_.isOpen() ? file_.size() : 0; }

qint32 RecordFile::nextRecord() const {
  if (!file_.isOpen() || length_ <= 0) return 0;
  const qint64 n = count();
  return n < 2147483647 ? qint32(n + 1) : 0;
}

qint32 RecordFile::count() const {
  if (!file_.isOpen() || length_ <= 0) return 0;
  // A torn tail left by a failed write is no record.
  const qint64 n = file_.size() / length_;
  return n > 2147483647 ? 2147483647 : qint32(n);
}

QByteArray RecordFile::readRaw(qint64 n) const {
  QByteArray out(length_ > 0 ? length_ : 0, '\0');
  if (!file_.isOpen() || n < 1 || length_ <= 0 || n > std::numeric_limits<qint64>::max() / length_) return out;
  const qint64 pos = (n - 1) * length_;
  qint64 got = 0;
  while (got < length_) {
    const ssize_t r = ::pread(file_.handle(), out.data() + got, size_t(length_ - got), off_t(pos + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += r;
  }
  if (got < length_) std::memset(out.data() + got, 0, size_t(length_ - got));
  return out;
}

bool RecordFile::writeRaw(qint64 n, const QByteArray& bytes) {
  if (!file_.isOpen() || !file_.isWritable()) {
    if (error_.isEmpty()) error_ = file_.isOpen() ? reason(EBADF) : razaoFicheiro(file_);
    return false;
  }
  if (n < 1 || length_ <= 0 || n > (std::numeric_limits<qint64>::max() / length_)) {
    error_ = reason(EINVAL);
    return false;
  }
  QByteArray rec = bytes.left(length_);
  if (rec.size() < length_) rec.append(QByteArray(length_ - rec.size(), '\0'));
  const int fd = file_.handle();
  const qint64 before = file_.size();
  const qint64 pos = (n - 1) * length_;
  // Past the end the write starts at the last whole record: a torn tail and any gap up to
  // record n become zeros, never part of a live record.
  const qint64 whole = before - before % length_;
  QByteArray out;
  qint64 at = pos;
  if (pos > whole) {
    out = QByteArray(pos - whole, '\0');
    out += rec;
    at = whole;
  } else {
    out = rec;
  }
  if (!writeAllAt(fd, at, out.constData(), out.size())) {
    const int err = errno;
    // Back to the size before the write: no part of the failed record stays in the file.
    if (at + out.size() > before) {
      while (::ftruncate(fd, off_t(before)) != 0 && errno == EINTR) {
      }
    }
    error_ = reason(err);
    return false;
  }
  error_.clear();
  return true;
}

QString RecordFile::errorString() const { return error_; }

QByteArray RecordFile::readAll() const {
  if (!file_.isOpen()) return {};
  file_.seek(0);
  return file_.readAll();
}

bool rewriteFile(const QString& name, const QByteArray& data, QString* error) {
  return rewritePath(resolvePath(name), data, error);
}

namespace {

// The mode a new file gets in place of path: the old file's, or the usual one.
mode_t modeFor(const QByteArray& path) {
  struct stat st;
  if (::stat(path.constData(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes data to a new temporary file beside path, flushed to the disk; its name in *tmp.
// 0, or the system error (nothing left behind).
int writeTemporary(const QString& path, const QByteArray& data, QByteArray* tmp) {
  const QFileInfo target(path);
  if (target.isDir()) return EISDIR;
  const QByteArray finalName = QFile::encodeName(path);
  const mode_t mode = modeFor(finalName);
  *tmp = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
  const int fd = ::mkostemp(tmp->data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, data.constData(), data.size()) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ::unlink(tmp->constData());
  return err;
}

// The renames themselves reach the disk with the folder.
void syncFolder(const QString& folder) {
  const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

int replacementFailAt = 0;
int replacementFailErr = 0;

// One file put in place of another: how, to undo it until the joint rewrite is done.
struct Replacement {
  enum How { Exchanged, Linked, Created };
  How how = Created;
  QByteArray target;
  QByteArray aside;  // the old file's second name (empty for Created)
};

// Moves the temporary file over target. 0, or the system error with nothing changed.
int replace(const QByteArray& tmp, const QByteArray& target, Replacement& r) {
  if (replacementFailAt > 0 && --replacementFailAt == 0) return replacementFailErr;
  r.target = target;
  struct stat st;
  if (::lstat(target.constData(), &st) != 0) {
    if (errno != ENOENT) return errno;
    if (::rename(tmp.constData(), target.constData()) != 0) return errno;
    r.how = Replacement::Created;
    return 0;
  }
  // The old file keeps the temporary name: never a moment without the file.
  if (::renameat2(AT_FDCWD, tmp.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    r.how = Replacement::Exchanged;
    r.aside = tmp;
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // A file system without exchange: a second link keeps the old file.
  const QByteArray aside = tmp + "o";
  if (::link(target.constData(), aside.constData()) != 0) return errno;
  if (::rename(tmp.constData(), target.constData()) != 0) {
    const int err = errno;
    ::unlink(aside.constData());
    return err;
  }
  ::unlink(tmp.constData());
  r.how = Replacement::Linked;
  r.aside = aside;
  return 0;
}

void undo(const Replacement& r) {
  switch (r.how) {
    case Replacement::Exchanged:
      if (::renameat2(AT_FDCWD, r.aside.constData(), AT_FDCWD, r.target.constData(), RENAME_EXCHANGE) == 0)
        ::unlink(r.aside.constData());
      break;
    case Replacement::Linked:
      ::rename(r.aside.constData(), r.target.constData());
      break;
    case Replacement::Created:
      ::unlink(r.target.constData());
      break;
  }
}

}  // namespace

bool rewritePath(const QString& path, const QByteArray& data, QString* error) {
  QByteArray tmp;
  int err = writeTemporary(path, data, &tmp);
  if (err == 0 && ::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
    err = errno;
    ::unlink(tmp.constData());
  }
  if (err != 0) {
    if (error) *error = reason(err);
    return false;
  }
  syncFolder(QFileInfo(path).absolutePath());
  return true;
}

bool rewriteFiles(const std::vector<FileRewrite>& files, QString* error, int* failed) {
  std::vector<QString> paths;
  std::vector<QByteArray> tmps;
  const auto fail = [&](size_t i, int err) {
    for (const QByteArray& t : tmps) ::unlink(t.constData());
    if (error) *error = reason(err);
    if (failed) *failed = int(i);
    return false;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    paths.push_back(resolvePath(files[i].name));
    QByteArray tmp;
    if (const int err = writeTemporary(paths.back(), files[i].data, &tmp)) return fail(i, err);
    tmps.push_back(tmp);
  }
  std::vector<Replacement> done;
  for (size_t i = 0; i < files.size(); ++i) {
    Replacement r;
    if (const int err = replace(tmps[i], QFile::encodeName(paths[i]), r)) {
      for (auto it = done.rbegin(); it != done.rend(); ++it) undo(*it);
      tmps.erase(tmps.begin(), tmps.begin() + qsizetype(i));  // those names are gone or undone
      return fail(i, err);
    }
    done.push_back(r);
  }
  for (const Replacement& r : done)
    if (!r.aside.isEmpty()) ::unlink(r.aside.constData());
  QStringList folders;
  for (const QString& p : paths) {
    const QString f = QFileInfo(p).absolutePath();
    if (!folders.contains(f)) folders << f;
  }
  for (const QString& f : folders) syncFolder(f);
  return true;
}

void failReplacementForTests(int nth, int err) {
  replacementFailAt = nth > 0 ? nth : 0;
  replacementFailErr = err;
}

QString writeFailureText(const QString& file, const QString& reason) {
  return QStringLiteral("Não foi possível gravar o ficheiro \"%1\".\r\n%2").arg(file, razaoEmPortugues(reason));
}

QString readFailureText(const QString& file, const QString& reason) {
  return QStringLiteral("Não foi possível ler o ficheiro \"%1\".\r\n%2").arg(file, razaoEmPortugues(reason));
}

QString writeRecordText(const QString& name, int recordLength, qint64 n, const QByteArray& bytes) {
  RecordFile f(name, recordLength);
  if (f.writeRaw(n, bytes)) return {};
  return writeFailureText(name, f.errorString());
}

}  // namespace plat
