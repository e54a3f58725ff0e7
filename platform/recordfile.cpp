#include "platform/recordfile.h"

#include <QCryptographicHash>
#include <QDateTime>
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
#include "platform/travapasta.h"

namespace plat {
namespace {

QString reason(int err) { return plat::razaoSistema(err); }

int injectedOpenFailure(const QString& path) { return openFailureForTests(path); }

}  // namespace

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
  struct stat st;
  const QByteArray native = QFile::encodeName(file_.fileName());
  if (::stat(native.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) missing_ = true;
  if (const int err = injectedOpenFailure(file_.fileName())) {
    missing_ = false;
    error_ = reason(err);
    return;
  }
  // Unbuffered: writes go straight to the descriptor, so reads never see stale buffers.
  if (mode == ReadWrite) {
    // Open read-write, creating a missing file; fall back to read-only for read-only media.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
      error_ = razaoFicheiro(file_);
      file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    } else {
      created_ = missing_;  // made by this open: its folder entry is flushed with the first write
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
    if (r < 0) {
      error_ = reason(errno);
      readFailed_ = true;
    }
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
  // On the disk before the window says it saved: the record's data, and the folder's entry
  // of a file this object created.
  if (const int err = syncDescriptorData(fd)) {
    error_ = reason(err);
    return false;
  }
  if (created_) {
    if (const int err = syncFolder(QFileInfo(file_.fileName()).absolutePath())) {
      error_ = reason(err);
      return false;
    }
    created_ = false;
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
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, data.constData(), data.size())) err = errno;
  if (err == 0) err = syncDescriptor(fd);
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
// replaced; removed when every file is in place. Version 2 names the files by their bare
// names in the program folder; version 1 (the versions before) stored absolute paths, read
// only when they name files of this very folder. The digest is a plat::Resumo; a journal
// left by an earlier version may hold SHA-1 digests (40 digits), still read and checked.

const char kJournalHead1[] = "CALVENOR-GRAVACAO 1\n";
const char kJournalHead[] = "CALVENOR-GRAVACAO 2\n";

QString journalPath() { return resolvePath(QString::fromLatin1(kJournalName)); }

QByteArray sha1(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); }

struct JournalEntry {
  QByteArray target, tmp;  // bare names in the program folder
  qint64 size = 0;
  QByteArray hash;
};

QByteArray journalBytes(const std::vector<JournalEntry>& entries, const char* head = kJournalHead) {
  QByteArray b = head;
  for (const JournalEntry& e : entries)
    b += e.target.toBase64() + ' ' + e.tmp.toBase64() + ' ' + QByteArray::number(e.size) + ' ' + e.hash + '\n';
  return b + "FIM " + sha1(b) + '\n';
}

QString cleanFolder(const QString& f) { return QDir::cleanPath(QDir(f).absolutePath()); }

// A bare name that may stand in the program folder: no folder part, not "." or "..".
bool bareName(const QString& n) {
  return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
         !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

// The bare name of a stored journal name: version 2 stores it as is; version 1 an absolute
// path, accepted only inside the program folder. Empty when the name is foreign.
QString journalName(const QByteArray& stored, int version) {
  const QString s = QFile::decodeName(stored);
  if (version >= 2) return bareName(s) ? s : QString();
  if (!s.startsWith(QLatin1Char('/'))) return {};
  const QFileInfo fi(s);
  if (cleanFolder(fi.path()) != cleanFolder(programFolder()) || QDir::cleanPath(s) != s) return {};
  return bareName(fi.fileName()) ? fi.fileName() : QString();
}

// Whether tmp is one of the program's own temporary names for target.
bool temporaryFor(const QString& tmp, const QString& target) {
  static const QRegularExpression restauro(QStringLiteral("^\\.restauro-[A-Za-z0-9]{6}$"));
  if (restauro.match(tmp).hasMatch()) return true;
  const QString prefix = QStringLiteral(".") + target + QStringLiteral(".");
  if (!tmp.startsWith(prefix) || tmp.size() != prefix.size() + 6) return false;
  for (qsizetype i = prefix.size(); i < tmp.size(); ++i)
    if (!tmp[i].isLetterOrNumber() || tmp[i].unicode() > 127) return false;
  return true;
}

struct Parsed {
  std::vector<JournalEntry> entries;
  QString refused;  // why the journal cannot be trusted; empty when it can
};

// The entries of a journal, or why it is refused whole (damaged, foreign names).
Parsed parseJournal(const QByteArray& b) {
  Parsed p;
  int version = 0;
  if (b.startsWith(kJournalHead)) version = 2;
  else if (b.startsWith(kJournalHead1)) version = 1;
  const qsizetype fim = b.lastIndexOf("FIM ");
  if (version == 0 || !b.endsWith('\n') || fim < 0 || b.mid(fim + 4, b.size() - fim - 5) != sha1(b.left(fim))) {
    p.refused = QStringLiteral("o diário está danificado");
    return p;
  }
  const QList<QByteArray> lines = b.left(fim).split('\n');
  QStringList seen;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    const QList<QByteArray> f = lines[i].split(' ');
    bool sizeOk = false;
    const qint64 size = f.size() == 4 ? f[2].toLongLong(&sizeOk) : -1;
    if (f.size() != 4 || !sizeOk || size < 0 || f[3].isEmpty()) {
      p.refused = QStringLiteral("o diário está danificado");
      return p;
    }
    const QString target = journalName(QByteArray::fromBase64(f[0]), version);
    const QString tmp = journalName(QByteArray::fromBase64(f[1]), version);
    if (target.isEmpty() || tmp.isEmpty()) {
      p.refused = QStringLiteral("o diário nomeia um ficheiro fora da pasta do programa");
      return p;
    }
    if (isProgramStateName(target) || !temporaryFor(tmp, target) ||
        seen.contains(target, Qt::CaseInsensitive) || seen.contains(tmp)) {
      p.refused = QStringLiteral("o diário nomeia um ficheiro que não é do programa (\"%1\")").arg(target);
      return p;
    }
    seen << target << tmp;
    p.entries.push_back({QFile::encodeName(target), QFile::encodeName(tmp), size, f[3]});
  }
  if (p.entries.empty()) p.refused = QStringLiteral("o diário está vazio");
  return p;
}

// The digest of the bytes of the regular file `name` in the folder dirfd, of the kind of
// `like` (a SHA-1 for one of 40 digits, else a plat::Resumo). 0, or the system error
// (ENOENT for a missing file, ELOOP for a link, EINVAL for a file that is not regular).
int fileHashAt(int dirfd, const QByteArray& name, const QByteArray& like, QByteArray* out) {
  struct stat st;
  if (::fstatat(dirfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (const int err = openFailureForTests(QFile::decodeName(name))) return err;
  const int fd = ::openat(dirfd, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return errno;
  QCryptographicHash h(QCryptographicHash::Sha1);
  Resumo r;
  std::vector<char> buf(size_t(1) << 20);
  int err = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0) break;
    if (like.size() == 40) h.addData(QByteArrayView(buf.data(), n));
    else r.juntar(buf.data(), n);
  }
  ::close(fd);
  if (err == 0) *out = like.size() == 40 ? h.result().toHex() : r.resultado();
  return err;
}

bool isOwnTemporary(const QString& n) {
  static const QRegularExpression own(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}[on]?$"));
  return n.startsWith(QLatin1String(".restauro-")) || own.match(n).hasMatch();
}

const char* const kLockName = kNomeTravaPasta;
const char kAsidePrefix[] = ".Gravacao-recusada-";

}  // namespace

bool isProgramTemporaryName(const QString& name) { return isOwnTemporary(name); }

bool isProgramStateName(const QString& name) {
  return name.compare(QLatin1String(kJournalName), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String(kLockName), Qt::CaseInsensitive) == 0 ||
         name.startsWith(QLatin1String(kAsidePrefix), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String(".calvzip-"), Qt::CaseInsensitive) || isOwnTemporary(name);
}

QByteArray journalBytesForTests(const std::vector<JournalEntryForTests>& entries, int version) {
  std::vector<JournalEntry> e;
  for (const JournalEntryForTests& x : entries) e.push_back({x.target, x.temporary, x.size, x.digest});
  return journalBytes(e, version == 1 ? kJournalHead1 : kJournalHead);
}

const char kJournalName[] = ".Gravacao.jnl";

bool rewritePath(const QString& path, const QByteArray& data, QString* error) {
  QByteArray tmp;
  int err = writeTemporary(path, data, &tmp);
  if (err == 0 && ::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
    err = errno;
    ::unlink(tmp.constData());
  }
  // The rename is the save: until the folder is on the disk it is not done.
  if (err == 0) err = syncFolder(QFileInfo(path).absolutePath());
  if (err != 0) {
    if (error) *error = reason(err);
    return false;
  }
  return true;
}

namespace {

// Why a joint rewrite cannot start while a journal awaits mending.
QString journalPendingText() {
  return QStringLiteral("Uma gravação interrompida aguarda conclusão (ficheiro \"%1\"); "
                        "feche o programa e abra-o de novo.")
      .arg(QString::fromLatin1(kJournalName));
}

// The journaled part of a joint rewrite: every temporary file is written and flushed, and
// `step` counts the steps done so far. Any failure removes the temporary files.
bool commitTemporaries(const std::vector<QString>& paths, const std::vector<QByteArray>& tmps,
                       const std::vector<JournalEntry>& entries, int& step, QString* error, int* failed) {
  const auto fail = [&](size_t i, int err) {
    for (const QByteArray& t : tmps) ::unlink(t.constData());
    if (error) *error = reason(err);
    if (failed) *failed = int(i);
    errno = err;
    return false;
  };
  const auto stopped = [&]() {
    if (error) *error = QStringLiteral("Gravação parada (ensaio).");
    return false;
  };
  const bool journaled = paths.size() > 1;
  const QString journal = journalPath();
  if (journaled) {
    // The journal names its files by their bare names in the program folder: no other file
    // can be part of a journaled rewrite.
    const QString folder = cleanFolder(programFolder());
    for (size_t i = 0; i < paths.size(); ++i) {
      const QFileInfo fi(paths[i]);
      const QFileInfo ti(QFile::decodeName(tmps[i]));
      if (cleanFolder(fi.absolutePath()) != folder || cleanFolder(ti.absolutePath()) != folder ||
          !bareName(fi.fileName()) || !temporaryFor(ti.fileName(), fi.fileName()))
        return fail(i, EXDEV);
    }
    if (QFileInfo::exists(journal) || QFileInfo(journal).isSymLink()) {
      const bool r = fail(0, EBUSY);  // an earlier one awaits mending
      if (error) *error = journalPendingText();
      return r;
    }
  }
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
    if (err == 0 && (err = syncFolder(QFileInfo(journal).absolutePath())) != 0)
      ::unlink(QFile::encodeName(journal).constData());
    if (err != 0) return fail(0, err);
    if (stopHere(step)) return stopped();
  }
  std::vector<Replacement> done;
  // Puts back every file replaced so far and drops the journal: the old set stands.
  const auto rollBack = [&](size_t i, int err) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) undo(*it);
    for (const QString& f : folders) (void)syncFolder(f);
    if (journaled) {
      ::unlink(QFile::encodeName(journal).constData());
      (void)syncFolder(QFileInfo(journal).absolutePath());
    }
    for (const Replacement& d : done)
      if (d.how == Replacement::Exchanged) ::unlink(d.aside.constData());
    return fail(i, err);
  };
  for (size_t i = 0; i < paths.size(); ++i) {
    Replacement r;
    if (const int err = replace(tmps[i], QFile::encodeName(paths[i]), r)) return rollBack(i, err);
    done.push_back(r);
    if (stopHere(step)) return stopped();
  }
  // The replacements reach the disk before the journal goes; a folder that cannot be
  // flushed is a failed save.
  for (qsizetype k = 0; k < folders.size(); ++k)
    if (const int err = syncFolder(folders[k])) {
      size_t i = 0;
      while (i < paths.size() && QFileInfo(paths[i]).absolutePath() != folders[k]) ++i;
      return rollBack(i < paths.size() ? i : 0, err);
    }
  if (journaled) {
    ::unlink(QFile::encodeName(journal).constData());
    // The files are in place and on the disk: a journal that comes back after a power cut is
    // finished again at the start (every target already holds its digest).
    if (const int err = syncFolder(QFileInfo(journal).absolutePath())) {
      for (const Replacement& d : done) {
        if (!d.aside.isEmpty()) ::unlink(d.aside.constData());
        if (!d.tmp.isEmpty()) ::unlink(d.tmp.constData());
      }
      if (error) *error = reason(err);
      if (failed) *failed = 0;
      errno = err;
      return false;
    }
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
    errno = err;
    return false;
  };
  if (files.size() > 1 && QFileInfo::exists(journalPath())) {
    fail(0, EBUSY);  // an earlier one awaits mending
    if (error) *error = journalPendingText();
    return false;
  }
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
    entries.push_back({QFile::encodeName(QFileInfo(paths[i]).fileName()), QFile::encodeName(QFileInfo(QFile::decodeName(tmps[i])).fileName()),
                       files[i].data.size(), resumoDe(files[i].data)});
  return commitTemporaries(paths, tmps, entries, step, error, failed);
}

bool commitStagedFiles(const std::vector<StagedFile>& files, QString* error, int* failed) {
  std::vector<QString> paths;
  std::vector<QByteArray> tmps;
  std::vector<JournalEntry> entries;
  for (const StagedFile& f : files) {
    paths.push_back(f.path);
    tmps.push_back(QFile::encodeName(f.temporary));
    entries.push_back({QFile::encodeName(QFileInfo(f.path).fileName()),
                       QFile::encodeName(QFileInfo(f.temporary).fileName()), f.size, f.resumo});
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

namespace {

// A folder descriptor that closes itself.
struct FolderFd {
  int fd = -1;
  ~FolderFd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads the regular file `name` of dirfd whole: 0 or the system error.
int readAt(int dirfd, const char* name, QByteArray* out) {
  if (const int err = openFailureForTests(QString::fromLatin1(name))) return err;
  const int fd = ::openat(dirfd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st;
  int err = 0;
  if (::fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = EINVAL;
  else if (st.st_size > (qint64(64) << 20)) err = EFBIG;  // no journal is that big
  char buf[65536];
  while (err == 0) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    out->append(buf, n);
  }
  ::close(fd);
  return err;
}

// Why an entry's file cannot be used, in the user's words.
QString entryWhy(int err, bool temporary) {
  if (err == ENOENT) return temporary ? QStringLiteral("falta o ficheiro temporário com os dados novos")
                                      : QStringLiteral("o ficheiro não existe");
  const QString quem = temporary ? QStringLiteral("o ficheiro temporário ") : QString();
  if (err == ELOOP) return quem + QStringLiteral("é uma ligação simbólica, não um ficheiro");
  if (err == EINVAL) return quem + QStringLiteral("não é um ficheiro normal");
  return (temporary ? QStringLiteral("o ficheiro temporário: ") : QString()) + razaoEmPortugues(reason(err));
}

}  // namespace

Recovery recoverInterruptedRewrite() {
  Recovery r;
  const QString folder = programFolder();
  FolderFd dir;
  dir.fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd < 0) return r;  // no folder yet: nothing to mend
  const QByteArray jname(kJournalName);
  struct stat jst;
  bool pending = false;  // a journal stays: its temporaries stay with it
  if (::fstatat(dir.fd, jname.constData(), &jst, AT_SYMLINK_NOFOLLOW) == 0) {
    QByteArray bytes;
    int err = S_ISREG(jst.st_mode) ? readAt(dir.fd, jname.constData(), &bytes) : 0;
    Parsed p;
    if (!S_ISREG(jst.st_mode)) p.refused = QStringLiteral("o diário não é um ficheiro normal");
    else if (err == 0) p = parseJournal(bytes);
    if (err != 0) {
      // Not read: kept for a later start, nothing touched.
      r.failed << QString::fromLatin1(kJournalName);
      r.failedWhy << razaoEmPortugues(reason(err));
      pending = true;
    } else if (!p.refused.isEmpty()) {
      // Refused whole: set aside under a name no save waits for, so saves go on.
      r.refused = p.refused;
      const QString aside = QString::fromLatin1(kAsidePrefix) +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                            QStringLiteral(".jnl");
      QString use = aside;
      for (int k = 2; ::faccessat(dir.fd, QFile::encodeName(use).constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0; ++k)
        use = aside.chopped(4) + QLatin1Char('-') + QString::number(k) + QStringLiteral(".jnl");
      int se = ::renameat(dir.fd, jname.constData(), dir.fd, QFile::encodeName(use).constData()) == 0 ? 0 : errno;
      if (se == 0 && (se = syncDescriptor(dir.fd)) == EINVAL) se = 0;
      if (se == 0) {
        r.refusedAs = use;
      } else {
        r.failed << QString::fromLatin1(kJournalName);
        r.failedWhy << razaoEmPortugues(reason(se));
      }
      pending = true;  // its temporaries are left for a person to look at, this once
    } else {
      // Every entry checked before any file is touched.
      std::vector<const JournalEntry*> toMove;
      for (const JournalEntry& e : p.entries) {
        const QString name = QFile::decodeName(e.target);
        QByteArray h;
        const int te = fileHashAt(dir.fd, e.target, e.hash, &h);
        if (te == 0 && h == e.hash) continue;  // already in place
        if (te != 0 && te != ENOENT) {
          r.failed << name;
          r.failedWhy << entryWhy(te, false);
          continue;
        }
        const int xe = fileHashAt(dir.fd, e.tmp, e.hash, &h);
        if (xe != 0) {
          r.failed << name;
          r.failedWhy << entryWhy(xe, true);
        } else if (h != e.hash) {
          r.failed << name;
          r.failedWhy << QStringLiteral("o ficheiro temporário não tem os dados que o diário regista");
        } else {
          toMove.push_back(&e);
        }
      }
      if (!r.failed.isEmpty()) {
        pending = true;
      } else {
        for (const JournalEntry* e : toMove) {
          if (::renameat(dir.fd, e->tmp.constData(), dir.fd, e->target.constData()) != 0) {
            // Kept: the next start finishes what is left (the files moved hold their digests).
            r.failed << QFile::decodeName(e->target);
            r.failedWhy << razaoEmPortugues(reason(errno));
            r.partial = e != toMove.front();
            pending = true;
            break;
          }
        }
        if (!pending) {
          for (const JournalEntry& e : p.entries) r.finished << QFile::decodeName(e.target);
          if (const int fe = syncDescriptor(dir.fd); fe != 0 && fe != EINVAL) {
            r.failed << folder;
            r.failedWhy << razaoEmPortugues(reason(fe));
            r.finished.clear();
            pending = true;
          }
        }
        if (!pending) {
          ::unlinkat(dir.fd, jname.constData(), 0);
          (void)syncDescriptor(dir.fd);
        }
      }
    }
  }
  // Temporary files that no journal claims any more.
  if (!pending) {
    const QDir pasta(folder);
    for (const QString& n : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (!isOwnTemporary(n)) continue;
      struct stat st;
      const QByteArray b = QFile::encodeName(n);
      if (::fstatat(dir.fd, b.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
          ::unlinkat(dir.fd, b.constData(), 0) == 0)
        ++r.temporariesRemoved;
    }
  }
  return r;
}

QString Recovery::message() const {
  if (!refused.isEmpty()) {
    QString t = QStringLiteral("Foi encontrado um diário de gravação que não pode ser aceite: %1.\r\n"
                               "Nenhum ficheiro foi alterado.")
                    .arg(refused);
    if (!refusedAs.isEmpty())
      t += QStringLiteral("\r\nO diário foi posto de parte com o nome \"%1\".").arg(refusedAs);
    return t;
  }
  if (!failed.isEmpty()) {
    QStringList linhas;
    for (qsizetype i = 0; i < failed.size(); ++i)
      linhas << (i < failedWhy.size() && !failedWhy[i].isEmpty()
                     ? QStringLiteral("\"%1\": %2").arg(failed[i], failedWhy[i])
                     : QStringLiteral("\"%1\"").arg(failed[i]));
    return QStringLiteral("Uma gravação foi interrompida e não pôde ser concluída.\r\n%1\r\n%2"
                          "Não apague o ficheiro \"%3\"; feche o programa e verifique a pasta.")
        .arg(linhas.join(QStringLiteral("\r\n")),
             partial ? QStringLiteral("O programa volta a tentar no próximo arranque. ")
                     : QStringLiteral("Nenhum ficheiro foi alterado. "),
             QString::fromLatin1(kJournalName));
  }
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
