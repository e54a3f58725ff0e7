#pragma once
// Stand-ins for the ways a write fails, so every writer can be tried against them.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

#include <cerrno>
#include <sys/resource.h>
#include <sys/types.h>

namespace calvtest {

// A full disk for the life of the object: no file of this process may grow past `bytes`
// (RLIMIT_FSIZE), and the signal that would end the process is ignored, so a write past
// the limit is cut short and the next one fails with EFBIG. Restores both on destruction.
class FullDisk {
 public:
  explicit FullDisk(qint64 bytes);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// A folder and every file in it read-only for the life of the object, as on read-only
// media. Root passes over permissions, so as root the effective user and group are nobody
// meanwhile (the folders above are made passable for them).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  QString folder_;
  QStringList files_;
  uid_t oldEuid_;
  gid_t oldEgid_;
  bool switched_ = false;
};

// A rename the file system refuses: for the life of the object the n-th replacement step
// of joint rewrites (plat::rewriteFiles; 1 the next) fails with err.
class FailingReplacement {
 public:
  explicit FailingReplacement(int nth, int err = EIO);
  ~FailingReplacement();
  FailingReplacement(const FailingReplacement&) = delete;
  FailingReplacement& operator=(const FailingReplacement&) = delete;
};

// An open the system refuses (EMFILE, EIO): for the life of the object every open of the
// file with this bare name (any case) fails with err.
class FailingOpen {
 public:
  explicit FailingOpen(const QString& name, int err = EMFILE);
  ~FailingOpen();
  FailingOpen(const FailingOpen&) = delete;
  FailingOpen& operator=(const FailingOpen&) = delete;
};

// A flush the disk refuses (EIO on fsync or fdatasync, of a file or of a folder): for the
// life of the object the n-th flush through the platform layer (1 the next) fails with err;
// nth < 0: every flush fails.
class FailingSync {
 public:
  explicit FailingSync(int nth, int err = EIO);
  ~FailingSync();
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;
};

// Every file of a folder (hidden ones too) by name, with its bytes.
std::map<QString, QByteArray> folderContents(const QString& folder);

// Kills a save at every step of its joint rewrite: for each step, prepare() lays out the
// files, save() runs and stops there as a killed program would, the start-up mending runs,
// and the program folder must then hold exactly the files before the save or exactly the
// files after an uninterrupted one. Returns the number of steps tried.
int expectAllOrNothing(const QString& folder, const std::function<void()>& prepare,
                       const std::function<void()>& save);

}  // namespace calvtest
