#include "platform/fdwrite.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

bool writeAllAt(int fd, qint64 pos, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = pos < 0 ? ::write(fd, data, size_t(size)) : ::pwrite(fd, data, size_t(size), off_t(pos));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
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

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace plat
