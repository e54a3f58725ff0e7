#include "platform/recordfile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fdwrite.h"
#include "platform/programfolder.h"

namespace plat {
namespace {

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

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
      error_ = file_.errorString();
      file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
  } else {
    file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!file_.isOpen()) error_ = file_.errorString();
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
    if (error_.isEmpty()) error_ = file_.isOpen() ? reason(EBADF) : file_.errorString();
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

bool rewritePath(const QString& path, const QByteArray& data, QString* error) {
  const auto fail = [&](int err) {
    if (error) *error = reason(err);
    return false;
  };
  const QFileInfo target(path);
  if (target.isDir()) return fail(EISDIR);
  const QString folder = target.absolutePath();
  const QByteArray finalName = QFile::encodeName(path);

  // The new file takes the old one's permissions, or the usual ones for a new file.
  mode_t mode;
  struct stat st;
  if (::stat(finalName.constData(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  QByteArray tmp = QFile::encodeName(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail(errno);
  const auto discard = [&](int err) {
    ::close(fd);
    ::unlink(tmp.constData());
    return fail(err);
  };
  if (::fchmod(fd, mode) != 0) return discard(errno);
  if (!writeAll(fd, data.constData(), data.size())) return discard(errno);
  if (::fsync(fd) != 0) return discard(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.constData());
    return fail(err);
  }
  if (::rename(tmp.constData(), finalName.constData()) != 0) {
    const int err = errno;
    ::unlink(tmp.constData());
    return fail(err);
  }
  // The rename itself reaches the disk with the folder.
  const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

QString writeFailureText(const QString& file, const QString& reason) {
  return QStringLiteral("Não foi possível gravar o ficheiro \"%1\".\r\n%2").arg(file, reason);
}

QString writeRecordText(const QString& name, int recordLength, qint64 n, const QByteArray& bytes) {
  RecordFile f(name, recordLength);
  if (f.writeRaw(n, bytes)) return {};
  return writeFailureText(name, f.errorString());
}

}  // namespace plat
