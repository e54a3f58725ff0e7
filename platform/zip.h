#pragma once
// Zip archives: safe unpacking of the data-set and help archives, and a small writer
// for packaging and tests. Built on libzip.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plat {

struct UnzipOptions {
  // When set ("ajuda"), everything goes into this folder of the destination: an entry
  // whose first folder is this one (compared without regard to case) keeps its name,
  // any other gets it in front, so "ziv0.rtf" and "ajuda/ziv0.rtf" land alike.
  QString intoFolder;
  // Refuses archives that would unpack to more than this (guard against zip bombs).
  qint64 maxTotalBytes = qint64(2) * 1024 * 1024 * 1024;
  // File names (compared without regard to case) moved into place after every other
  // file: markers whose presence says the unpack is complete.
  QStringList last;
  // Free bytes of the destination's file system; unset asks the system. The whole
  // unpacked size must fit in it.
  std::function<qint64(const QString& dir)> freeBytes;
};

struct UnzipResult {
  bool ok = false;
  QString error;      // why it failed; empty on success
  QStringList files;  // the files written, absolute paths, in the order moved into place
  QStringList skipped;  // program state left out (plat::isStateName), each name once
};

// The sentence an installer adds to its message when the archive carried program state
// that was left out; empty when nothing was.
QString skippedText(const UnzipResult& r);

// Unpacks an archive into destDir. An archive carries no program state: an entry with a
// name of the program's state in its path (plat::statePart: the save journal, the folder's
// lock, a temporary, a backup's temporary folder or marks, the pending swaps, and at the top
// a backup's record or checksum list) is left out, named once in skipped by its path up to
// that name. Every entry is checked before anything is written:
// an absolute name, a ".." component, a link or other special file, a path through an
// existing link, or a total size beyond
// maxTotalBytes or the free space refuses the whole archive.
// The files are first unpacked, each checked and synced, into a private staging folder
// inside destDir; only when all of them are there are they renamed into place (the
// `last` names at the end), so a failed unpack changes nothing in destDir.
// Folders in the names are created; existing folders and files are matched without
// regard to case (the program folder's rule; each folder is listed once), and existing
// files are replaced. Entries whose names differ only by case are one file, the later
// one's contents. The archive itself is never touched.
UnzipResult unzipArchive(const QString& archive, const QString& destDir,
                         const UnzipOptions& options = {});

struct ZipEntryData {
  enum class Kind { File, Directory, Symlink };
  QString name;     // as stored, "/" separated; stored verbatim (tests build hostile names)
  QByteArray data;  // file contents, or the link target for Symlink
  Kind kind = Kind::File;
};

// Writes a new archive (replacing any file there). False with a reason on failure.
bool writeZip(const QString& archive, const QList<ZipEntryData>& entries,
              QString* error = nullptr);

// Entry names of an archive, in order; empty with a reason when it cannot be read.
QStringList zipEntryNames(const QString& archive, QString* error = nullptr);

}  // namespace plat
