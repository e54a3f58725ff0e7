#pragma once
// Files of fixed-length records: record n at (n - 1) x length. Reading past the end
// gives a zero record. Scans go through the record view (recordscan.h).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/recordscan.h"

namespace plat {

// The next record number of a file of sizeBytes bytes: size / length + 1 in floating
// point, to the nearest whole number with halves to even. 0 when length is 0.
qint32 nextRecordNumber(qint64 sizeBytes, double recordLength);

// Opens f read-only; false with the system's reason. A missing file is a failure too:
// callers that accept one check for it first.
bool openForReading(QFile& f, QString* why);
// For tests: every open of the file with this bare name (any case) fails with err, as on
// EMFILE or EIO; an empty name turns it off.
void failOpenForTests(const QString& name, int err);

class RecordFile {
 public:
  enum Mode {
    ReadWrite,  // a missing file is created empty, as the data files expect
    ReadOnly,   // a missing file stays missing (foreign files, settings readers)
  };

  // name is a bare name in the program folder or a path (see resolvePath).
  RecordFile(const QString& name, int recordLength, Mode mode = ReadWrite);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool isOpen() const { return file_.isOpen(); }
  // The file did not exist when this object was made (an open that failed for any other
  // reason is no missing file: a reader must not take it for an empty one).
  bool missing() const { return missing_; }
  // A read of a record failed (EIO): the zeros readRaw gave are no record; errorString() says why.
  bool readFailed() const { return readFailed_; }
  QString path() const { return file_.fileName(); }
  int recordLength() const { return length_; }
  qint64 sizeBytes() const;
  qint32 nextRecord() const;  // count() + 1; 0 when not open
  qint32 count() const;       // whole records in the file; a torn tail is not counted

  // Record n (n >= 1): exactly recordLength() bytes, zeros past the end of the file.
  QByteArray readRaw(qint64 n) const;
  // Writes record n (n >= 1), cut or zero-padded to the record length. Records between the
  // last whole record and n, a torn tail included, become zeros. The record is on the disk
  // when it returns true (fdatasync; a file this object created has its folder flushed too).
  // A write that fails leaves the file at its size before, with the reason in errorString().
  bool writeRaw(qint64 n, const QByteArray& bytes);
  // Why the last write (or the opening for writing) failed: the system's reason.
  QString errorString() const;

  template <class L>
  typename L::Record read(const L& layout, qint64 n) const {
    return layout.decode(readRaw(n));
  }
  template <class L>
  bool write(const L& layout, qint64 n, const typename L::Record& r) {
    return writeRaw(n, layout.encode(r));
  }

  // The whole file in one read.
  QByteArray readAll() const;

  void close();

 private:
  mutable QFile file_;
  int length_;
  mutable QString error_;
  bool missing_ = false;
  bool created_ = false;
  mutable bool readFailed_ = false;
};

// Calls f(recordNumber, record) for every whole record of the file, in order, decoding
// each in place from the record view. Returns false when the file cannot be read (a
// missing file is not created).
template <class L, class F>
bool scanRecords(const QString& name, const L& layout, F&& f) {
  const RecordView view(name, layout.length());
  return view.forEach([&](qint64 n, const char* p) { f(n, layout.decode(p)); });
}

// Replaces a whole file: writes a temporary file in the same folder, checks every write,
// flushes it to the disk and renames it over the old one. Any failed step keeps the old
// file, removes the temporary one and puts the system's reason in *error.
bool rewriteFile(const QString& name, const QByteArray& data, QString* error = nullptr);
// The same for a path used exactly as given (a file the user chose).
bool rewritePath(const QString& path, const QByteArray& data, QString* error = nullptr);

// One file of a joint rewrite: a bare name in the program folder (or a path) and its new bytes.
struct FileRewrite {
  QString name;
  QByteArray data;
};

// Replaces several files together, so that files which refer to each other never part.
// The steps, each a point where the program may be killed:
//   1..n   every new file is written to a temporary file beside its original and flushed;
//   n+1    a journal naming every replacement is written whole and flushed in the program
//          folder (kJournalName);
//   n+2..  the temporary files replace the old ones, in the order given;
//   2n+2   the journal is removed (the old files' leftovers go with it).
// One file alone needs no journal (steps 1 and 2 only). The files of a journaled rewrite
// are files directly in the program folder (the journal names them by their bare names);
// any other is refused (EXDEV). A failed step before the journal removes the temporary
// files; a failed replacement or a failed flush of the folder puts back the files already
// replaced (last first) and removes the journal: every file keeps its old bytes (a missing
// one stays missing); when the folder cannot be flushed after that, the journal and the
// temporaries stay, and the next start finishes the rewrite. The system's reason goes to *error and the index of the failing file
// to *failed. A kill leaves either no journal (old files stand; temporaries are removed at
// the next start) or a whole journal, which recoverInterruptedRewrite() finishes.
bool rewriteFiles(const std::vector<FileRewrite>& files, QString* error = nullptr, int* failed = nullptr);

// A new file already written and flushed beside `path` under `temporary` by the caller (a
// file too big to hold in memory), with its length and the plat::Resumo of its bytes.
// Both in the program folder; the temporary one of the program's own temporary names
// (see isProgramTemporaryName).
struct StagedFile {
  QString path;
  QString temporary;
  qint64 size = 0;
  QByteArray resumo;
};
// Where a failed commit left the files.
enum class CommitFailure {
  Unchanged,  // every file as it was, the temporary files removed
  Pending,    // neither finished nor undone: the journal and the temporaries are kept, and
              // the next start (recoverInterruptedRewrite) finishes or undoes it
  InPlace,    // every file holds its new bytes; only the last flush of the folder failed
};
// Puts staged files in place as rewriteFiles does from its step n+1 on: the journal, the
// replacements, the journal removed. A failure says in *state which of the three it left;
// only Unchanged removes the temporary files. It is the restore's way in: files that may be
// mixed (filesThatMayBeMixed) are accepted, and are no longer listed once they are in.
bool commitStagedFiles(const std::vector<StagedFile>& files, QString* error = nullptr, int* failed = nullptr,
                       CommitFailure* state = nullptr);

// The journal's bare name in the program folder.
extern const char kJournalName[];
// Whether a bare name is one of the program's own temporary names: ".NAME.XXXXXX" (with an
// "o" or "n" after it for the second links of a file system without exchange), or
// ".restauro-XXXXXX" of a restore. Archives never bring one in.
bool isProgramTemporaryName(const QString& name);
// Whether a bare name is program state that no archive may bring in and no backup or
// restore may carry: the journal, a journal set aside, the list of files that may be mixed,
// the folder's lock, a temporary.
bool isProgramStateName(const QString& name);

// What the start-up mending found.
struct Recovery {
  QStringList finished;    // files a journal put in place
  bool rolledBack = false; // (kept for older callers; a journal that cannot be trusted is refused)
  QStringList failed;      // files the journal could not put in place (the journal is kept)
  QStringList failedWhy;   // the reason for each of `failed`
  bool partial = false;    // some files were put in before a step failed (the journal is kept)
  QStringList alreadyIn;   // files that held their new bytes already
  QString refused;         // why a journal was refused whole (foreign names, damaged)
  QString refusedAs;       // the name it was set aside under
  QStringList undone;      // files of a damaged journal's save put back as they were before it
  bool mayBeMixed = false; // a damaged journal's save may have replaced some of its files only
  QStringList mixed;       // the files it may have left part new, part old (see filesThatMayBeMixed)
  int temporariesRemoved = 0;
  QString unreadFolder;     // the program folder, when it could not be listed (nothing more was decided)
  QString unreadWhy;        // why
  bool journalKept = false; // a journal waits for a start that can list the folder
  // The text the user is told once; empty when there was nothing to tell. It names a
  // screenful of files at most.
  QString message() const;
};
// Run at start-up, before any window writes, with the folder's lock held: finishes the
// joint rewrite a journal left behind, then removes the temporary files of the program's
// own saves in the program folder that no journal claims.
// The journal speaks only of its own folder: every entry must name a regular file (or a
// missing one) directly in the program folder, and a temporary of the program's own beside
// it, and before anything is touched every entry must be checked: its target already holds
// the journal's digest, or its temporary does. If one fails, nothing is changed, the journal
// stays and failed/failedWhy say which file and why. A journal that cannot be trusted (a
// name with a folder part, "..", an absolute path outside the folder, a name that is not the
// program's, a damaged file, more entries than the folder has files) is refused whole and
// renamed aside; saves go on. A damaged journal's lines are still read one by one (each
// has its own digest, and each is written twice): when they all survive, the save is
// finished; when the save never began, nothing is done; when every file it replaced is
// known and its old file is still beside it, the save is undone. Else the files it may
// have left mixed are listed, and joint saves of them wait (filesThatMayBeMixed).
// Every temporary moved in is a plain file with no other name. A folder that cannot be
// opened or listed, or whose journal cannot be looked for, is never taken for an empty one: the journal stays as it is, nothing is
// set aside or removed, and joint saves are refused until a start can list the folder.
// The journal is read as a state file (plat::lerFicheiroEstado: no link, FIFO or device).
Recovery recoverInterruptedRewrite();

// The files a damaged journal may have left part new, part old: a joint rewrite of any of
// them is refused until a restore (commitStagedFiles) puts it in whole or the user confirms
// them (confirmMixedFiles). Empty when there is none. A list that cannot be read (a link,
// a FIFO, a device, over the cap) holds back every joint save, and is named itself.
QStringList filesThatMayBeMixed();
// The user has checked them: joint saves of them go on. Empty, or the message a window shows.
QString confirmMixedFiles();
// The question the start asks while files may be mixed (Yes confirms them); it names a
// screenful of them at most, and says why when the list itself cannot be read.
QString mixedFilesQuestion(const QStringList& files);

// For tests: the n-th replacement step of joint rewrites from now on (1 the next) fails
// with the system error err, as a rename refused by the file system would; 0 turns it off.
void failReplacementForTests(int nth, int err);
// For tests: from now on the start's look for the journal (recoverInterruptedRewrite) fails
// with the system error err, as a stat refused with EIO would; 0 turns it off.
void failJournalLookupForTests(int err);
// For tests: the next joint rewrite stops after the given step (see rewriteFiles), leaving
// the files as a program killed there would, and returns false; 0 turns it off.
void stopRewriteAfterStepForTests(int step);
// The number of steps of a joint rewrite of that many files.
int rewriteStepsForTests(size_t files);
// True while a stop asked for has not been reached.
bool rewriteStopPendingForTests();
// For tests: the bytes of a journal (of the current version) naming these entries: target
// and temporary as stored (bare names), the new bytes' size and digest.
struct JournalEntryForTests {
  QByteArray target, temporary;
  qint64 size = 0;
  QByteArray digest;
};
QByteArray journalBytesForTests(const std::vector<JournalEntryForTests>& entries, int version = 3);

// The message a window shows when a write fails: the file and the system's reason.
QString writeFailureText(const QString& file, const QString& reason);
// The same when a file cannot be read.
QString readFailureText(const QString& file, const QString& reason);

// Writes record n of `name` whole; empty on success, else the message a window shows.
QString writeRecordText(const QString& name, int recordLength, qint64 n, const QByteArray& bytes);
template <class L>
QString writeRecordText(const QString& name, const L& layout, qint64 n, const typename L::Record& r) {
  return writeRecordText(name, layout.length(), n, layout.encode(r));
}

}  // namespace plat
