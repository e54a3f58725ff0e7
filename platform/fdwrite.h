#pragma once
// Whole writes to a file descriptor: short writes and EINTR are retried, and a write
// that makes no progress counts as a failure (EIO), so a caller never takes a partly
// written buffer for a success.
#include <QtGlobal>

class QString;

namespace plat {

// Writes all of data at the descriptor's position; false with errno set when any part fails.
bool writeAll(int fd, const char* data, qint64 size);
// The same at the file offset pos (the descriptor's position is not moved).
bool writeAllAt(int fd, qint64 pos, const char* data, qint64 size);
// Brings the renames and creations in a folder to the disk (fsync of the folder itself).
void syncFolder(const QString& folder);

}  // namespace plat
