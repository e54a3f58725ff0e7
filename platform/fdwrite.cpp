/*
 * Loops over partial writes until the whole buffer is out, and flushes files and folders to the
 * disk, reporting errors as errno values. Flushes first consult counters shared by the whole
 * process, which let a test inject a failure in place of the real call.
 */
#include "platform/fdwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/recordfile.h"

namespace plat {
namespace {

QString failOpenName;
int failOpenErr = 0;
int failSyncAt = 0;  // > 0: the n-th flush from now; < 0: every flush
int failSyncErr = 0;

// True (with errno set) when a test asked this flush to fail.
bool syncFails() {
  if (failSyncAt == 0) return false;
  // With 2 set, the first flush leaves 1 and goes ahead; the second reaches 0 and fails, and that
  // 0 also switches the seam off.
  if (failSyncAt > 0 && --failSyncAt != 0) return false;
  errno = failSyncErr;
  return true;
}

}  // namespace

bool writeAllAt(int fd, qint64 pos, const char* data, qint64 size) {
  while (size > 0) {
    // A negative pos means the descriptor's own position, which write advances by itself;
    // otherwise pos is moved by hand below.
    const ssize_t n = pos < 0 ? ::write(fd, data, size_t(size)) : ::pwrite(fd, data, size_t(size), off_t(pos));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A zero return sets no errno, and retrying it could loop for ever.
      errno = EIO;
      return false;
    }
    data += n;
    if (pos >= 0) pos += n;
    size -= n;
  }
  return true;
}

bool writeAll(int fd, const char* data, qint64 size) { return writeAllAt(fd, -1, data, size); }

int syncDescriptor(int fd) {
  if (syncFails()) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

int syncDescriptorData(int fd) {
  if (syncFails()) return errno;
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

int syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = syncDescriptor(fd);
  if (err == EINVAL) err = 0;  // a file system that has no flush of folders
  ::close(fd);
  return err;
}

void failSyncForTests(int nth, int err) {
  failSyncAt = nth;
  failSyncErr = err;
}

void failOpenForTests(const QString& name, int err) {
  failOpenName = name;
  failOpenErr = err;
}

int openFailureForTests(const QString& path) {
  if (failOpenName.isEmpty()) return 0;
  return QFileInfo(path).fileName().compare(failOpenName, Qt::CaseInsensitive) == 0 ? failOpenErr : 0;
}

}  // namespace plat
