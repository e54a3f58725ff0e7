#include "platform/recordfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fdwrite.h"
#include "platform/programfolder.h"
#include "platform/resumo.h"
#include "platform/errosistema.h"

namespace plat {
namespace {

QString reason(int err) { return plat::razaoSistema(err); }

QString failOpenName;
int failOpenErr = 0;

// The error a test asked the open of path to fail with; 0 for none.
int injectedOpenFailure(const QString& path) {
  if (failOpenName.isEmpty()) return 0;
  return QFileInfo(path).fileName().compare(failOpenName, Qt::CaseInsensitive) == 0 ? failOpenErr : 0;
}

}  // namespace

void failOpenForTests(const QString& name, int err) {
  failOpenName = name;
  failOpenErr = err;
}

bool openForReading(QFile& f, QString* why) {
  if (const int err = injectedOpenFailure(f.fileName())) {
    if (why) *why = reason(err);
    return false;
  }
  if (QFileInfo(f.fileName()).isDir()) {
    if (why) *why = reason(EISDIR);
    return false;
  }
  if (f.open(QIODevice::ReadOnly)) return true;
  if (why) *why = razaoFicheiro(f);
  return false;
}

qint32 nextRecordNumber(qint64 sizeBytes, double recordLength) {
  if (!(recordLength > 0) || sizeBytes < 0) return 0;
  const double v = double(sizeBytes) / recordLength + 1.0;
  if (!std::isfinite(v) || v > 2147483647.0) return 0;
  return qint32(std::nearbyint(v));  // default rounding mode: half to even
}

RecordFile::RecordFile(const QString& name, int recordLength, Mode mode) : length_(recordLength) {
  file_.setFileName(resolvePath(name));
  if (recordLength <= 0) return;
  if (const int err = injectedOpenFailure(file_.fileName())) {
    error_ = reason(err);
    return;
  }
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

int replacementFailAt = 0;
int replacementFailErr = 0;
int stopAfterStep = 0;  // for tests: the commit stops after this step, as a killed program would

// One step of a joint rewrite done; true when a test asked to stop right here.
bool stopHere(int& step) {
  ++step;
  if (stopAfterStep > 0 && step >= stopAfterStep) {
    stopAfterStep = 0;
    return true;
  }
  return false;
}

// One file put in place of another: how, to undo it until the joint rewrite is done.
struct Replacement {
  enum How { Exchanged, Linked, Created };
  How how = Created;
  QByteArray target;
  QByteArray tmp;    // the new file's temporary name
  QByteArray aside;  // the old file's second name (empty for Created)
};

// Moves the temporary file over target. 0, or the system error with nothing changed.
int replace(const QByteArray& tmp, const QByteArray& target, Replacement& r) {
  if (replacementFailAt > 0 && --replacementFailAt == 0) return replacementFailErr;
  r.target = target;
  r.tmp = tmp;
  struct stat st;
  if (::lstat(target.constData(), &st) != 0) {
    if (errno != ENOENT) return errno;
    if (::link(tmp.constData(), target.constData()) != 0) {
      if (::rename(tmp.constData(), target.constData()) != 0) return errno;
      r.tmp.clear();
    }
    r.how = Replacement::Created;
    return 0;
  }
  // The old file keeps the temporary name: never a moment without the file.
  if (::renameat2(AT_FDCWD, tmp.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    r.how = Replacement::Exchanged;
    r.aside = tmp;
    r.tmp.clear();
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // A file system without exchange: a second link keeps the old file; the temporary name
  // keeps the new one until the rewrite is done.
  const QByteArray aside = tmp + "o";
  if (::link(target.constData(), aside.constData()) != 0) return errno;
  const QByteArray second = tmp + "n";
  if (::link(tmp.constData(), second.constData()) != 0 || ::rename(second.constData(), target.constData()) != 0) {
    const int err = errno;
    ::unlink(second.constData());
    ::unlink(aside.constData());
    return err;
  }
  r.how = Replacement::Linked;
  r.aside = aside;
  return 0;
}

// Puts the old file back; the new one returns to its temporary name, so that until the
// journal is gone a restart can still finish the rewrite.
void undo(const Replacement& r) {
  switch (r.how) {
    case Replacement::Exchanged:
      ::renameat2(AT_FDCWD, r.aside.constData(), AT_FDCWD, r.target.constData(), RENAME_EXCHANGE);
      break;
    case Replacement::Linked:
      ::rename(r.aside.constData(), r.target.constData());
      break;
    case Replacement::Created:
      ::unlink(r.target.constData());
      break;
  }
}

// ---- the journal of a joint rewrite --------------------------------------------------------
// A text file in the program folder: a first line, one line per file (target, temporary
// name, size, digest of the new bytes; names in base64) and a last line with the SHA-1 of
// the lines before it. Written whole (temporary file and rename) before the first file is
// replaced; removed when every file is in place. The digest is a plat::Resumo; a journal
// left by an earlier version holds SHA-1 digests (40 digits), still read and checked.

const char kJournalHead[] = "CALVENOR-GRAVACAO 1\n";

QString journalPath() { return resolvePath(QString::fromLatin1(kJournalName)); }

QByteArray sha1(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); }

struct JournalEntry {
  QByteArray target, tmp;
  qint64 size = 0;
  QByteArray hash;
};

QByteArray journalBytes(const std::vector<JournalEntry>& entries) {
  QByteArray b = kJournalHead;
  for (const JournalEntry& e : entries)
    b += e.target.toBase64() + ' ' + e.tmp.toBase64() + ' ' + QByteArray::number(e.size) + ' ' + e.hash + '\n';
  return b + "FIM " + sha1(b) + '\n';
}

// The entries of a whole journal; nullopt for one that is torn or not a journal.
std::optional<std::vector<JournalEntry>> parseJournal(const QByteArray& b) {
  if (!b.startsWith(kJournalHead) || !b.endsWith('\n')) return std::nullopt;
  const qsizetype fim = b.lastIndexOf("FIM ");
  if (fim < 0 || b.mid(fim + 4, b.size() - fim - 5) != sha1(b.left(fim))) return std::nullopt;
  std::vector<JournalEntry> out;
  const QList<QByteArray> lines = b.left(fim).split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    const QList<QByteArray> f = lines[i].split(' ');
    if (f.size() != 4) return std::nullopt;
    JournalEntry e{QByteArray::fromBase64(f[0]), QByteArray::fromBase64(f[1]), f[2].toLongLong(), f[3]};
    if (e.target.isEmpty() || e.tmp.isEmpty()) return std::nullopt;
    out.push_back(e);
  }
  return out;
}

// The digest of a file's bytes, of the kind of `like` (a SHA-1 for one of 40 digits, else a
// plat::Resumo); empty when it cannot be read.
QByteArray fileHash(const QByteArray& path, const QByteArray& like) {
  QFile f(QFile::decodeName(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  if (like.size() == 40) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
  }
  Resumo r;
  QByteArray buf(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = f.read(buf.data(), buf.size());
    if (n < 0) return {};
    if (n == 0) break;
    r.juntar(buf.constData(), n);
  }
  return r.resultado();
}

bool isProgramTemporary(const QString& n) {
  static const QRegularExpression own(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}[on]?$"));
  return n.startsWith(QLatin1String(".restauro-")) || own.match(n).hasMatch();
}

}  // namespace

const char kJournalName[] = ".Gravacao.jnl";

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

namespace {

// The journaled part of a joint rewrite: every temporary file is written and flushed, and
// `step` counts the steps done so far. Any failure removes the temporary files.
bool commitTemporaries(const std::vector<QString>& paths, const std::vector<QByteArray>& tmps,
                       const std::vector<JournalEntry>& entries, int& step, QString* error, int* failed) {
  const auto fail = [&](size_t i, int err) {
    for (const QByteArray& t : tmps) ::unlink(t.constData());
    if (error) *error = reason(err);
    if (failed) *failed = int(i);
    return false;
  };
  const auto stopped = [&]() {
    if (error) *error = QStringLiteral("Gravação parada (ensaio).");
    return false;
  };
  const bool journaled = paths.size() > 1;
  const QString journal = journalPath();
  if (journaled && QFileInfo::exists(journal)) return fail(0, EBUSY);  // an earlier one awaits mending
  QStringList folders;
  for (const QString& p : paths) {
    const QString f = QFileInfo(p).absolutePath();
    if (!folders.contains(f)) folders << f;
  }
  if (journaled) {
    QByteArray jtmp;
    int err = writeTemporary(journal, journalBytes(entries), &jtmp);
    if (err == 0 && ::rename(jtmp.constData(), QFile::encodeName(journal).constData()) != 0) {
      err = errno;
      ::unlink(jtmp.constData());
    }
    if (err != 0) return fail(0, err);
    syncFolder(QFileInfo(journal).absolutePath());
    if (stopHere(step)) return stopped();
  }
  std::vector<Replacement> done;
  for (size_t i = 0; i < paths.size(); ++i) {
    Replacement r;
    if (const int err = replace(tmps[i], QFile::encodeName(paths[i]), r)) {
      for (auto it = done.rbegin(); it != done.rend(); ++it) undo(*it);
      for (const QString& f : folders) syncFolder(f);
      if (journaled) {
        ::unlink(QFile::encodeName(journal).constData());
        syncFolder(QFileInfo(journal).absolutePath());
      }
      for (const Replacement& d : done)
        if (d.how == Replacement::Exchanged) ::unlink(d.aside.constData());
      return fail(i, err);
    }
    done.push_back(r);
    if (stopHere(step)) return stopped();
  }
  for (const QString& f : folders) syncFolder(f);
  if (journaled) {
    ::unlink(QFile::encodeName(journal).constData());
    syncFolder(QFileInfo(journal).absolutePath());
    if (stopHere(step)) return stopped();
  }
  for (const Replacement& r : done) {
    if (!r.aside.isEmpty()) ::unlink(r.aside.constData());
    if (!r.tmp.isEmpty()) ::unlink(r.tmp.constData());
  }
  return true;
}

}  // namespace

bool rewriteFiles(const std::vector<FileRewrite>& files, QString* error, int* failed) {
  std::vector<QString> paths;
  std::vector<QByteArray> tmps;
  int step = 0;
  const auto fail = [&](size_t i, int err) {
    for (const QByteArray& t : tmps) ::unlink(t.constData());
    if (error) *error = reason(err);
    if (failed) *failed = int(i);
    return false;
  };
  if (files.size() > 1 && QFileInfo::exists(journalPath())) return fail(0, EBUSY);  // an earlier one awaits mending
  for (size_t i = 0; i < files.size(); ++i) {
    paths.push_back(resolvePath(files[i].name));
    // A file that may not be written is not replaced behind its back.
    if (::faccessat(AT_FDCWD, QFile::encodeName(paths.back()).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
      return fail(i, errno);
    QByteArray tmp;
    if (const int err = writeTemporary(paths.back(), files[i].data, &tmp)) return fail(i, err);
    tmps.push_back(tmp);
    if (stopHere(step)) {
      if (error) *error = QStringLiteral("Gravação parada (ensaio).");
      return false;
    }
  }
  std::vector<JournalEntry> entries;
  for (size_t i = 0; i < files.size(); ++i)
    entries.push_back({QFile::encodeName(paths[i]), tmps[i], files[i].data.size(), resumoDe(files[i].data)});
  return commitTemporaries(paths, tmps, entries, step, error, failed);
}

bool commitStagedFiles(const std::vector<StagedFile>& files, QString* error, int* failed) {
  std::vector<QString> paths;
  std::vector<QByteArray> tmps;
  std::vector<JournalEntry> entries;
  for (const StagedFile& f : files) {
    paths.push_back(f.path);
    tmps.push_back(QFile::encodeName(f.temporary));
    entries.push_back({QFile::encodeName(f.path), tmps.back(), f.size, f.resumo});
  }
  int step = int(files.size());  // the files were written and flushed by the caller
  return commitTemporaries(paths, tmps, entries, step, error, failed);
}

void failReplacementForTests(int nth, int err) {
  replacementFailAt = nth > 0 ? nth : 0;
  replacementFailErr = err;
}

void stopRewriteAfterStepForTests(int step) { stopAfterStep = step > 0 ? step : 0; }

bool rewriteStopPendingForTests() { return stopAfterStep > 0; }

int rewriteStepsForTests(size_t files) { return files > 1 ? int(2 * files + 2) : int(2 * files); }

Recovery recoverInterruptedRewrite() {
  Recovery r;
  const QString journal = journalPath();
  QFile jf(journal);
  if (jf.exists()) {
    const std::optional<std::vector<JournalEntry>> entries =
        jf.open(QIODevice::ReadOnly) ? parseJournal(jf.readAll()) : std::nullopt;
    jf.close();
    if (entries) {
      // Whole: every file was written beside its original; finish putting them in.
      for (const JournalEntry& e : *entries) {
        const QString name = QFileInfo(QFile::decodeName(e.target)).fileName();
        if (fileHash(e.target, e.hash) == e.hash) {
          r.finished << name;
        } else if (fileHash(e.tmp, e.hash) == e.hash &&
                   ::rename(e.tmp.constData(), e.target.constData()) == 0) {
          r.finished << name;
        } else {
          r.failed << name;
        }
        syncFolder(QFileInfo(QFile::decodeName(e.target)).absolutePath());
      }
    } else {
      r.rolledBack = true;  // torn before any file was replaced: the old files stand
    }
    if (r.failed.isEmpty()) {
      ::unlink(QFile::encodeName(journal).constData());
      syncFolder(QFileInfo(journal).absolutePath());
    }
  }
  // Temporary files that no journal claims any more.
  if (r.failed.isEmpty()) {
    const QDir pasta(programFolder());
    for (const QString& n : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (isProgramTemporary(n) && QFile::remove(pasta.filePath(n))) ++r.temporariesRemoved;
  }
  return r;
}

QString Recovery::message() const {
  if (!failed.isEmpty())
    return QStringLiteral("Uma gravação foi interrompida e não pôde ser concluída: %1.\r\n"
                          "Não apague o ficheiro \"%2\"; feche o programa e verifique a pasta.")
        .arg(failed.join(QStringLiteral(", ")), QString::fromLatin1(kJournalName));
  if (!finished.isEmpty())
    return QStringLiteral("Uma gravação foi interrompida e foi agora concluída: %1.")
        .arg(finished.join(QStringLiteral(", ")));
  if (rolledBack)
    return QStringLiteral("Uma gravação foi interrompida antes de alterar os ficheiros; "
                          "os ficheiros ficaram como estavam.");
  return {};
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
