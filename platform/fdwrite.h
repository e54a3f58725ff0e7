#pragma once
// Whole writes to a file descriptor: short writes and EINTR are retried, and a write
// that makes no progress counts as a failure (EIO), so a caller never takes a partly
// written buffer for a success. The flushes to the disk go through here too, with the one
// seam by which tests make an open or a flush fail.
#include <QtGlobal>

class QString;

namespace plat {

// Writes all of data at the descriptor's position; false with errno set when any part fails.
bool writeAll(int fd, const char* data, qint64 size);
// The same at the file offset pos (the descriptor's position is not moved).
bool writeAllAt(int fd, qint64 pos, const char* data, qint64 size);

// fsync (all) or fdatasync (data) of a descriptor: 0, or the system error.
int syncDescriptor(int fd);
int syncDescriptorData(int fd);
// Brings the renames and creations in a folder to the disk (fsync of the folder itself):
// 0, or the system error (a folder that cannot be opened, a failed fsync). A file system
// that cannot flush a folder at all (EINVAL) counts as done.
[[nodiscard]] int syncFolder(const QString& folder);

// For tests: from now on the n-th flush (syncDescriptor, syncDescriptorData, syncFolder;
// 1 the next) fails with err, once; nth < 0: every flush fails; 0 turns it off.
void failSyncForTests(int nth, int err);
// The error a test asked every open of the file with this bare name (any case) to fail
// with (plat::failOpenForTests); 0 for none. Every opener of data files asks it.
int openFailureForTests(const QString& path);

}  // namespace plat
