#include "platform/recordfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <map>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fdwrite.h"
#include "platform/listagempasta.h"
#include "platform/programfolder.h"
#include "platform/resumo.h"
#include "platform/errosistema.h"
#include "platform/ficheiroestado.h"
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
  const QByteArray native = nomeParaSistema(file_.fileName());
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
  const QByteArray finalName = nomeParaSistema(path);
  const mode_t mode = modeFor(finalName);
  *tmp = nomeParaSistema(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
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
int journalLookupFailErr = 0;  // for tests: the start's look for the journal fails with it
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
// journal is gone a restart can still finish the rewrite. 0, or the system error.
int undo(const Replacement& r) {
  int rc = 0;
  switch (r.how) {
    case Replacement::Exchanged:
      rc = ::renameat2(AT_FDCWD, r.aside.constData(), AT_FDCWD, r.target.constData(), RENAME_EXCHANGE);
      break;
    case Replacement::Linked:
      rc = ::rename(r.aside.constData(), r.target.constData());
      break;
    case Replacement::Created:
      rc = ::unlink(r.target.constData());
      break;
  }
  return rc == 0 ? 0 : errno;
}

// ---- the journal of a joint rewrite --------------------------------------------------------
// A text file in the program folder: a first line, one line per file (target, temporary
// name, size, digest of the new bytes; names in base64) and a last line with the SHA-1 of
// the lines before it. Written whole (temporary file and rename) before the first file is
// replaced; removed when every file is in place. Version 3 gives every file's line its
// place ("i/n") and a digest of its own, and writes the lines twice, so that a journal
// damaged after its save began still says which files it names and what they were to hold:
// with the old files kept beside until the journal goes, the start can finish or undo it.
// Version 2 names the files by their bare names in the program folder; version 1 (the
// versions before) stored absolute paths, read only when they name files of this very
// folder. The digest is a plat::Resumo; a journal left by an earlier version may hold SHA-1
// digests (40 digits), still read and checked.

const char kJournalHead1[] = "CALVENOR-GRAVACAO 1\n";
const char kJournalHead2[] = "CALVENOR-GRAVACAO 2\n";
const char kJournalHead[] = "CALVENOR-GRAVACAO 3\n";

QString journalPath() { return resolvePath(QString::fromLatin1(kJournalName)); }

QByteArray sha1(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); }

struct JournalEntry {
  QByteArray target, tmp;  // bare names in the program folder
  qint64 size = 0;
  QByteArray hash;
};

QByteArray entryFields(const JournalEntry& e) {
  return e.target.toBase64() + ' ' + e.tmp.toBase64() + ' ' + QByteArray::number(e.size) + ' ' + e.hash;
}

// A version 3 line: the fields, the entry's place and the digest of both.
QByteArray entryLine(const JournalEntry& e, size_t i, size_t n) {
  const QByteArray body = entryFields(e) + ' ' + QByteArray::number(qulonglong(i)) + '/' + QByteArray::number(qulonglong(n));
  return body + ' ' + resumoDe(body) + '\n';
}

QByteArray journalBytes(const std::vector<JournalEntry>& entries, const char* head = kJournalHead) {
  QByteArray b = head;
  if (head == kJournalHead) {
    for (int copy = 0; copy < 2; ++copy)
      for (size_t i = 0; i < entries.size(); ++i) b += entryLine(entries[i], i + 1, entries.size());
  } else {
    for (const JournalEntry& e : entries) b += entryFields(e) + '\n';
  }
  return b + "FIM " + sha1(b) + '\n';
}

QString cleanFolder(const QString& f) { return QDir::cleanPath(QDir(f).absolutePath()); }

// A bare name that may stand in the program folder: no folder part, not "." or "..", no
// longer than a file's name can be.
bool bareName(const QString& n) {
  return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
         !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0)) && nomeParaSistema(n).size() <= NAME_MAX;
}

// The bare name of a stored journal name: version 2 stores it as is; version 1 an absolute
// path, accepted only inside the program folder. Empty when the name is foreign.
QString journalName(const QByteArray& stored, int version) {
  const QString s = nomeDoSistema(stored);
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

const QString kDamaged = QStringLiteral("o diário está danificado");

struct Parsed {
  std::vector<JournalEntry> entries;
  QString refused;       // why the journal cannot be trusted; empty when it can
  bool damaged = false;  // its own digest fails: its lines may still be read one by one
};

QString tooManyEntries(qint64 entries, qint64 files) {
  return QStringLiteral("o diário nomeia %1 ficheiros e a pasta do programa só tem %2").arg(entries).arg(files);
}

// The names of the entries before, to refuse a file named twice (targets in any case).
struct SeenNames {
  QSet<QString> folded, exact;
  bool clash(const QString& target, const QString& tmp) const {
    return folded.contains(target.toCaseFolded()) || exact.contains(tmp);
  }
  void add(const QString& target, const QString& tmp) {
    folded << target.toCaseFolded() << tmp.toCaseFolded();
    exact << target << tmp;
  }
};

// One entry from its stored fields; empty, or why the journal is refused.
QString entryFrom(const QByteArray& t64, const QByteArray& x64, const QByteArray& sizeText, const QByteArray& hash,
                  int version, SeenNames& seen, JournalEntry* e) {
  bool sizeOk = false;
  const qint64 size = sizeText.toLongLong(&sizeOk);
  if (!sizeOk || size < 0 || hash.isEmpty()) return kDamaged;
  const QString target = journalName(QByteArray::fromBase64(t64), version);
  const QString tmp = journalName(QByteArray::fromBase64(x64), version);
  if (target.isEmpty() || tmp.isEmpty()) return QStringLiteral("o diário nomeia um ficheiro fora da pasta do programa");
  if (isProgramStateName(target) || !temporaryFor(tmp, target) || seen.clash(target, tmp))
    return QStringLiteral("o diário nomeia um ficheiro que não é do programa (\"%1\")").arg(target);
  seen.add(target, tmp);
  *e = {nomeParaSistema(target), nomeParaSistema(tmp), size, hash};
  return {};
}

// A version 3 line read on its own: its four fields and its place, when its digest holds.
bool readEntryLine(const QByteArray& line, QList<QByteArray>* fields, qint64* i, qint64* n) {
  const QList<QByteArray> f = line.split(' ');
  if (f.size() != 6) return false;
  if (resumoDe(QByteArrayView(line).first(line.size() - f[5].size() - 1)) != f[5]) return false;
  const QList<QByteArray> lugar = f[4].split('/');
  bool ok1 = false, ok2 = false;
  if (lugar.size() != 2) return false;
  *i = lugar[0].toLongLong(&ok1);
  *n = lugar[1].toLongLong(&ok2);
  if (!ok1 || !ok2 || *n < 1 || *i < 1 || *i > *n) return false;
  *fields = f.mid(0, 4);
  return true;
}

// The entries of a journal, or why it is refused whole (damaged, foreign names, more
// entries than the folder has files: each entry stands for one file at least).
Parsed parseJournal(const QByteArray& b, qint64 maxEntries) {
  Parsed p;
  int version = 0;
  if (b.startsWith(kJournalHead)) version = 3;
  else if (b.startsWith(kJournalHead2)) version = 2;
  else if (b.startsWith(kJournalHead1)) version = 1;
  const qsizetype fim = b.lastIndexOf("FIM ");
  if (version == 0 || !b.endsWith('\n') || fim < 0 || b.mid(fim + 4, b.size() - fim - 5) != sha1(b.left(fim))) {
    p.refused = kDamaged;
    p.damaged = true;
    return p;
  }
  QList<QByteArray> lines = b.left(fim).split('\n');
  lines.removeFirst();
  lines.removeIf([](const QByteArray& l) { return l.isEmpty(); });
  const qint64 count = version == 3 ? lines.size() / 2 : lines.size();
  if (count > maxEntries) {
    p.refused = tooManyEntries(count, maxEntries);
    return p;
  }
  if (version == 3 && (lines.size() % 2 != 0 || lines.mid(0, count) != lines.mid(count))) {
    p.refused = kDamaged;
    p.damaged = true;
    return p;
  }
  SeenNames seen;
  for (qint64 k = 0; k < count; ++k) {
    QList<QByteArray> f;
    qint64 i = 0, n = 0;
    if (version == 3 ? !readEntryLine(lines[k], &f, &i, &n) || i != k + 1 || n != count
                     : (f = lines[k].split(' ')).size() != 4) {
      p.refused = kDamaged;
      p.damaged = version == 3;
      return p;
    }
    JournalEntry e;
    p.refused = entryFrom(f[0], f[1], f[2], f[3], version, seen, &e);
    if (!p.refused.isEmpty()) return p;
    p.entries.push_back(e);
  }
  if (p.entries.empty()) p.refused = QStringLiteral("o diário está vazio");
  return p;
}

// What the lines of a damaged journal still say, each line trusted by its own digest.
struct Salvage {
  std::map<qint64, JournalEntry> byPlace;  // by the entry's place, 1 to n
  qint64 n = 0;
  bool consistent = true;  // the lines agree on the number of entries and on each entry
  QString refused;         // foreign names or too many entries: refused as a whole
  bool complete() const { return consistent && n > 0 && qint64(byPlace.size()) == n; }
};

Salvage salvageJournal(const QByteArray& b, qint64 maxEntries) {
  Salvage s;
  SeenNames seen;
  for (const QByteArray& line : b.split('\n')) {
    QList<QByteArray> f;
    qint64 i = 0, n = 0;
    if (!readEntryLine(line, &f, &i, &n)) continue;
    if (n > maxEntries) {
      s.refused = tooManyEntries(n, maxEntries);
      return s;
    }
    if (s.n != 0 && s.n != n) s.consistent = false;
    s.n = std::max(s.n, n);
    const auto there = s.byPlace.find(i);
    if (there != s.byPlace.end()) {
      if (entryFields(there->second) != f.join(' ')) s.consistent = false;
      continue;
    }
    JournalEntry e;
    s.refused = entryFrom(f[0], f[1], f[2], f[3], 3, seen, &e);
    if (!s.refused.isEmpty()) return s;
    s.byPlace[i] = e;
  }
  return s;
}

// The digest of the bytes of the regular file `name` in the folder dirfd, of the kind of
// `like` (a SHA-1 for one of 40 digits, else a plat::Resumo). 0, or the system error
// (ENOENT for a missing file, ELOOP for a link, EINVAL for a file that is not regular).
int fileHashAt(int dirfd, const QByteArray& name, const QByteArray& like, QByteArray* out) {
  struct stat st;
  if (::fstatat(dirfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (const int err = openFailureForTests(nomeDoSistema(name))) return err;
  // O_NONBLOCK: a FIFO put in its place after the check opens at once, and is refused.
  const int fd = ::openat(dirfd, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(fd);
    return err;
  }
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
// The files a damaged journal may have left part new, part old (base64 names, one a line).
const char kMixedName[] = ".Gravacao-misturados.lst";

// Names as the messages list them: "A", "B"; a screenful of them at most, then how many more
// ("… e mais N ficheiros").
QString listaNomes(const QStringList& l, bool aspas = true) {
  QStringList v = l.mid(0, kNomesNumEcra);
  for (QString& n : v) n = aspas ? QStringLiteral("\"%1\"").arg(nomeParaMostrar(n)) : nomeParaMostrar(n);
  const qsizetype mais = l.size() - v.size();
  return v.join(QStringLiteral(", ")) + (mais > 0 ? QLatin1Char(' ') + maisFicheiros(mais) : QString());
}

// A reason as the first words of a sentence.
QString frase(QString t) {
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

}  // namespace

bool isProgramTemporaryName(const QString& name) { return isOwnTemporary(name); }

bool isProgramStateName(const QString& name) {
  return name.compare(QLatin1String(kJournalName), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String(kLockName), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String(kMixedName), Qt::CaseInsensitive) == 0 ||
         name.startsWith(QLatin1String(kAsidePrefix), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String(".calvzip-"), Qt::CaseInsensitive) || isOwnTemporary(name);
}

QByteArray journalBytesForTests(const std::vector<JournalEntryForTests>& entries, int version) {
  std::vector<JournalEntry> e;
  for (const JournalEntryForTests& x : entries) e.push_back({x.target, x.temporary, x.size, x.digest});
  return journalBytes(e, version == 1 ? kJournalHead1 : version == 2 ? kJournalHead2 : kJournalHead);
}

const char kJournalName[] = ".Gravacao.jnl";

bool rewritePath(const QString& path, const QByteArray& data, QString* error) {
  QByteArray tmp;
  int err = writeTemporary(path, data, &tmp);
  if (err == 0 && ::rename(tmp.constData(), nomeParaSistema(path).constData()) != 0) {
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

// A folder descriptor that closes itself.
struct FolderFd {
  int fd = -1;
  ~FolderFd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads the journal of the folder dirfd whole, as a state file (no link, no FIFO, no
// device; no journal is bigger than the cap).
LeituraEstado readJournalAt(int dirfd) {
  if (const int err = openFailureForTests(QString::fromLatin1(kJournalName))) {
    LeituraEstado l;
    l.erro = err;
    return l;
  }
  return lerFicheiroEstado(QString::fromLatin1(kJournalName), qint64(64) << 20, dirfd);
}

// A start that could not list the program folder: joint saves of it wait until a start can.
struct PastaPorLer {
  QString pasta;  // cleaned path
  QString razao;
};
PastaPorLer pastaPorLer;

// Why an entry's file cannot be used, in the user's words.
QString entryWhy(int err, bool temporary) {
  if (err == ENOENT) return temporary ? QStringLiteral("falta o ficheiro temporário com os dados novos")
                                      : QStringLiteral("o ficheiro não existe");
  const QString quem = temporary ? QStringLiteral("o ficheiro temporário ") : QString();
  if (err == ELOOP) return quem + QStringLiteral("é uma ligação simbólica, não um ficheiro");
  if (err == EMLINK)
    return quem + QStringLiteral("tem outro nome (outra ligação, talvez fora da pasta do programa, aponta para os mesmos "
                                 "dados)");
  if (err == EINVAL) return quem + QStringLiteral("não é um ficheiro normal");
  return (temporary ? QStringLiteral("o ficheiro temporário: ") : QString()) + razaoEmPortugues(reason(err));
}

int singleLink(int dirfd, const QByteArray& name, const QByteArray& also);
QString mixedBlock(const std::vector<QString>& paths, size_t* which);
void restoredFiles(const std::vector<QString>& paths);

// Why a joint rewrite cannot start while a journal awaits mending.
QString journalPendingText() {
  return QStringLiteral("Uma gravação interrompida aguarda conclusão (ficheiro \"%1\"); "
                        "feche o programa e abra-o de novo.")
      .arg(QString::fromLatin1(kJournalName));
}

// The journaled part of a joint rewrite: every temporary file is written and flushed, and
// `step` counts the steps done so far. A failure that changed nothing removes the temporary
// files; *state says where a failure left the files.
bool commitTemporaries(const std::vector<QString>& paths, const std::vector<QByteArray>& tmps,
                       const std::vector<JournalEntry>& entries, int& step, QString* error, int* failed,
                       bool restore = false, CommitFailure* state = nullptr) {
  const auto fail = [&](size_t i, int err) {
    for (const QByteArray& t : tmps) ::unlink(t.constData());
    if (state) *state = CommitFailure::Unchanged;
    if (error) *error = reason(err);
    if (failed) *failed = int(i);
    errno = err;
    return false;
  };
  const auto stopped = [&](CommitFailure s) {
    if (error) *error = QStringLiteral("Gravação parada (ensaio).");
    if (state) *state = s;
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
      const QFileInfo ti(nomeDoSistema(tmps[i]));
      if (cleanFolder(fi.absolutePath()) != folder || cleanFolder(ti.absolutePath()) != folder ||
          !bareName(fi.fileName()) || !temporaryFor(ti.fileName(), fi.fileName()))
        return fail(i, EXDEV);
    }
    if (QFileInfo::exists(journal) || QFileInfo(journal).isSymLink()) {
      const bool r = fail(0, EBUSY);  // an earlier one awaits mending
      if (error) *error = journalPendingText();
      return r;
    }
    // The start did not see the whole folder: what it did not mend may still wait.
    if (!pastaPorLer.pasta.isEmpty() && pastaPorLer.pasta == folder) {
      const bool r = fail(0, EIO);
      if (error)
        *error = QStringLiteral("Não foi possível ler a pasta do programa \"%1\" no arranque (%2); as gravações de "
                                "vários ficheiros ficam suspensas.\r\nFeche o programa e abra-o de novo.")
                     .arg(QDir::toNativeSeparators(folder), pastaPorLer.razao);
      return r;
    }
    // Files an interrupted save may have left mixed are changed together again only when
    // a restore puts them in whole.
    size_t which = 0;
    if (!restore)
      if (const QString m = mixedBlock(paths, &which); !m.isEmpty()) {
        const bool r = fail(which, EBUSY);
        if (error) *error = m;
        return r;
      }
  }
  // A temporary is the program's own new file: one with another name (a hard link planted
  // in its place) would take a file elsewhere into the folder.
  for (size_t i = 0; i < tmps.size(); ++i) {
    const QFileInfo ti(nomeDoSistema(tmps[i]));
    FolderFd d;
    d.fd = ::open(nomeParaSistema(ti.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int le = d.fd < 0 ? errno : singleLink(d.fd, nomeParaSistema(ti.fileName()), {});
    if (le != 0) {
      const bool r = fail(i, le);
      if (error && le == EMLINK)
        *error = QStringLiteral("O ficheiro temporário \"%1\" %2.").arg(ti.fileName(), entryWhy(EMLINK, false));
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
    if (err == 0 && ::rename(jtmp.constData(), nomeParaSistema(journal).constData()) != 0) {
      err = errno;
      ::unlink(jtmp.constData());
    }
    if (err == 0 && (err = syncFolder(QFileInfo(journal).absolutePath())) != 0)
      ::unlink(nomeParaSistema(journal).constData());
    if (err != 0) return fail(0, err);
    if (stopHere(step)) return stopped(CommitFailure::Pending);
  }
  std::vector<Replacement> done;
  // Puts back every file replaced so far and drops the journal: the old set stands.
  // A file that cannot be put back, or a folder that cannot be flushed meanwhile, leaves the
  // journal and every temporary: the disk may hold either set, and the next start finishes
  // the rewrite (or, the journal gone, removes the temporaries).
  const auto rollBack = [&](size_t i, int err) {
    int fe = 0;
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      if (const int ue = undo(*it); ue != 0 && fe == 0) fe = ue;
    for (const QString& f : folders)
      if (fe == 0) fe = syncFolder(f);
    if (fe == 0 && journaled) {
      ::unlink(nomeParaSistema(journal).constData());
      fe = syncFolder(QFileInfo(journal).absolutePath());
    }
    if (fe != 0) {
      if (error) *error = reason(fe);
      if (failed) *failed = int(i);
      if (state) *state = CommitFailure::Pending;
      errno = fe;
      return false;
    }
    for (const Replacement& d : done)
      if (d.how == Replacement::Exchanged) ::unlink(d.aside.constData());
    return fail(i, err);
  };
  for (size_t i = 0; i < paths.size(); ++i) {
    Replacement r;
    if (const int err = replace(tmps[i], nomeParaSistema(paths[i]), r)) return rollBack(i, err);
    done.push_back(r);
    if (stopHere(step)) return stopped(journaled ? CommitFailure::Pending : CommitFailure::InPlace);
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
    ::unlink(nomeParaSistema(journal).constData());
    // The files are in place and on the disk: a journal that comes back after a power cut is
    // finished again at the start (every target already holds its digest).
    if (const int err = syncFolder(QFileInfo(journal).absolutePath())) {
      for (const Replacement& d : done) {
        if (!d.aside.isEmpty()) ::unlink(d.aside.constData());
        if (!d.tmp.isEmpty()) ::unlink(d.tmp.constData());
      }
      if (restore) restoredFiles(paths);
      if (error) *error = reason(err);
      if (failed) *failed = 0;
      if (state) *state = CommitFailure::InPlace;
      errno = err;
      return false;
    }
    if (stopHere(step)) return stopped(CommitFailure::InPlace);
  }
  for (const Replacement& r : done) {
    if (!r.aside.isEmpty()) ::unlink(r.aside.constData());
    if (!r.tmp.isEmpty()) ::unlink(r.tmp.constData());
  }
  if (restore) restoredFiles(paths);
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
    if (::faccessat(AT_FDCWD, nomeParaSistema(paths.back()).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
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
    entries.push_back({nomeParaSistema(QFileInfo(paths[i]).fileName()), nomeParaSistema(QFileInfo(nomeDoSistema(tmps[i])).fileName()),
                       files[i].data.size(), resumoDe(files[i].data)});
  return commitTemporaries(paths, tmps, entries, step, error, failed);
}

bool commitStagedFiles(const std::vector<StagedFile>& files, QString* error, int* failed, CommitFailure* state) {
  std::vector<QString> paths;
  std::vector<QByteArray> tmps;
  std::vector<JournalEntry> entries;
  for (const StagedFile& f : files) {
    paths.push_back(f.path);
    tmps.push_back(nomeParaSistema(f.temporary));
    entries.push_back({nomeParaSistema(QFileInfo(f.path).fileName()),
                       nomeParaSistema(QFileInfo(f.temporary).fileName()), f.size, f.resumo});
  }
  int step = int(files.size());  // the files were written and flushed by the caller
  return commitTemporaries(paths, tmps, entries, step, error, failed, true, state);
}

void failJournalLookupForTests(int err) { journalLookupFailErr = err; }

void failReplacementForTests(int nth, int err) {
  replacementFailAt = nth > 0 ? nth : 0;
  replacementFailErr = err;
}

void stopRewriteAfterStepForTests(int step) { stopAfterStep = step > 0 ? step : 0; }

bool rewriteStopPendingForTests() { return stopAfterStep > 0; }

int rewriteStepsForTests(size_t files) { return files > 1 ? int(2 * files + 2) : int(2 * files); }

namespace {

}  // namespace

namespace {

// The target a leftover temporary of the program's own saves was written for; empty for
// another name.
QString targetOfTemporary(const QString& n) {
  static const QRegularExpression own(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}[on]?$"));
  if (n.startsWith(QLatin1String(".restauro-"))) return {};
  const QRegularExpressionMatch m = own.match(n);
  return m.hasMatch() && !isProgramStateName(m.captured(1)) ? m.captured(1) : QString();
}

// Whether `name` of dirfd is a regular file whose only names are its own and `also`.
int singleLink(int dirfd, const QByteArray& name, const QByteArray& also) {
  struct stat st;
  if (::fstatat(dirfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  nlink_t own = 1;
  struct stat ot;
  if (!also.isEmpty() && ::fstatat(dirfd, also.constData(), &ot, AT_SYMLINK_NOFOLLOW) == 0 && ot.st_dev == st.st_dev &&
      ot.st_ino == st.st_ino)
    ++own;
  return st.st_nlink > own ? EMLINK : 0;
}

// How the old file of an entry already replaced is put back.
struct PutBack {
  enum How { Rename, Exchange, Unlink } how = Rename;
  QByteArray from;  // the old file's name (Rename, Exchange)
};

// The old file of a replaced entry, kept beside until the journal goes (see replace()):
// the second link of a file system without exchange, or the temporary name exchanged with
// it; for a file the save created, nothing (the temporary keeps the new bytes). Only a
// plain file with one name is put back.
std::optional<PutBack> oldFileOf(int dirfd, const JournalEntry& e) {
  struct stat ts, xs;
  if (::fstatat(dirfd, e.target.constData(), &ts, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(ts.st_mode)) return {};
  const QByteArray o = e.tmp + "o";
  if (::faccessat(dirfd, o.constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0)
    return singleLink(dirfd, o, {}) == 0 ? std::optional(PutBack{PutBack::Rename, o}) : std::nullopt;
  if (::fstatat(dirfd, e.tmp.constData(), &xs, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(xs.st_mode)) return {};
  if (xs.st_dev == ts.st_dev && xs.st_ino == ts.st_ino) return PutBack{PutBack::Unlink, {}};
  if (xs.st_nlink != 1) return {};
  return PutBack{PutBack::Exchange, e.tmp};
}

// A damaged journal whose lines do not say it all: the save is undone when every file it
// may have replaced is known and its old file is still there; a save that never began
// needs nothing. Else the files it names, and those its leftover temporaries were written
// for, may be mixed. 0, or the error of the listing that finds those temporaries (the
// files that may be mixed are then not all known).
int mendDamaged(int dirfd, const Salvage& sv, Recovery& r) {
  enum Estado { Replaced, NotReplaced, Unknown };
  const auto estado = [&](const JournalEntry& e) {
    QByteArray h;
    const int te = fileHashAt(dirfd, e.target, e.hash, &h);
    if (te == 0 && h == e.hash) return Replaced;
    if (te != 0 && te != ENOENT) return Unknown;
    return fileHashAt(dirfd, e.tmp, e.hash, &h) == 0 && h == e.hash ? NotReplaced : Unknown;
  };
  std::map<qint64, Estado> estados;
  qint64 firstNot = 0;  // the files are replaced in the journal's order: none from here on
  for (const auto& [i, e] : sv.byPlace) {
    estados[i] = estado(e);
    if (estados[i] == NotReplaced && firstNot == 0) firstNot = i;
  }
  if (sv.consistent && firstNot == 1) return 0;  // it never began
  std::vector<std::pair<const JournalEntry*, PutBack>> back;
  bool known = sv.consistent && firstNot > 1;
  for (qint64 i = 1; known && i < firstNot; ++i) {
    const auto it = sv.byPlace.find(i);
    std::optional<PutBack> pb;
    if (it == sv.byPlace.end() || estados[i] != Replaced || !(pb = oldFileOf(dirfd, it->second))) known = false;
    else back.push_back({&it->second, *pb});
  }
  if (known) {
    for (auto it = back.rbegin(); known && it != back.rend(); ++it) {
      const QByteArray& t = it->first->target;
      const PutBack& pb = it->second;
      const int rc = pb.how == PutBack::Rename   ? ::renameat(dirfd, pb.from.constData(), dirfd, t.constData())
                     : pb.how == PutBack::Exchange ? ::renameat2(dirfd, pb.from.constData(), dirfd, t.constData(), RENAME_EXCHANGE)
                                                   : ::unlinkat(dirfd, t.constData(), 0);
      if (rc != 0) known = false;
    }
    if (known) {
      const int fe = syncDescriptor(dirfd);
      if (fe == 0 || fe == EINVAL) {
        for (const auto& [e, pb] : back) r.undone << nomeDoSistema(e->target);
        return 0;
      }
    }
  }
  r.mayBeMixed = true;
  QSet<QString> vistos;
  const auto juntar = [&](const QString& n) {
    if (!n.isEmpty() && !vistos.contains(n.toCaseFolded())) {
      vistos << n.toCaseFolded();
      r.mixed << n;
    }
  };
  for (const auto& [i, e] : sv.byPlace) juntar(nomeDoSistema(e.target));
  const ListagemPasta lista = listarPasta(dirfd);
  for (const QByteArray& n : lista.nomes) {
    struct stat st;
    const QString alvo = targetOfTemporary(nomeDoSistema(n));
    if (!alvo.isEmpty() && ::fstatat(dirfd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)) juntar(alvo);
  }
  return lista.erro;
}

// The files a damaged journal may have left mixed; *why when the list cannot be read.
// A link, a FIFO, a device or a list over the cap is refused: the list cannot be read.
QStringList readMixed(QString* why) {
  const QString path = resolvePath(QString::fromLatin1(kMixedName));
  LeituraEstado l;
  l.erro = openFailureForTests(path);
  if (l.erro == 0) l = lerFicheiroEstado(path);
  if (l.erro == ENOENT) return {};
  if (l.erro != 0) {
    if (why) *why = l.razao();
    return {};
  }
  QStringList names;
  for (const QByteArray& line : l.bytes.split('\n')) {
    // Only what can be a file of the folder: a line that is none names no file it holds.
    const QString n = nomeDoSistema(QByteArray::fromBase64(line));
    if (!line.isEmpty() && bareName(n)) names << n;
  }
  return names;
}

bool writeMixed(const QStringList& names, QString* why) {
  if (names.isEmpty()) {
    const QByteArray path = nomeParaSistema(resolvePath(QString::fromLatin1(kMixedName)));
    if (::unlink(path.constData()) != 0 && errno != ENOENT) {
      if (why) *why = reason(errno);
      return false;
    }
    if (const int err = syncFolder(programFolder())) {
      if (why) *why = reason(err);
      return false;
    }
    return true;
  }
  QByteArray b;
  for (const QString& n : names) b += nomeParaSistema(n).toBase64() + '\n';
  return rewriteFile(QString::fromLatin1(kMixedName), b, why);
}

}  // namespace

QStringList filesThatMayBeMixed() {
  QString why;
  QStringList names = readMixed(&why);
  if (!why.isEmpty()) names << QString::fromLatin1(kMixedName);
  return names;
}

QString confirmMixedFiles() {
  QString why;
  if (!writeMixed({}, &why)) return writeFailureText(QString::fromLatin1(kMixedName), why);
  return {};
}

QString mixedFilesQuestion(const QStringList& files) {
  // The list itself could not be read (filesThatMayBeMixed names it then): say why.
  if (files.contains(QString::fromLatin1(kMixedName))) {
    QString why;
    readMixed(&why);
    if (!why.isEmpty())
      return QStringLiteral("Não foi possível ler a lista \"%1\" dos ficheiros que uma gravação interrompida pode ter "
                            "deixado com parte dos dados novos e parte dos antigos: %2.\r\nAs gravações que alteram "
                            "vários ficheiros em conjunto estão suspensas.\r\nReponha uma cópia de segurança ou, se "
                            "já verificou os ficheiros, confirme que estão correctos (a lista é apagada).\r\n"
                            "Confirma que os ficheiros estão correctos?")
          .arg(QString::fromLatin1(kMixedName), why);
  }
  return QStringLiteral("Os ficheiros %1 podem ter parte dos dados novos e parte dos antigos de uma gravação "
                        "interrompida; as gravações que os alteram em conjunto estão suspensas.\r\n"
                        "Reponha uma cópia de segurança ou, se já os verificou, confirme que estão correctos.\r\n"
                        "Confirma que os ficheiros estão correctos?")
      .arg(listaNomes(files));
}

namespace {

// Why a joint save of these files waits: one of them (*which) may be mixed. Empty when none is.
QString mixedBlock(const std::vector<QString>& paths, size_t* which) {
  QString why;
  const QStringList mixed = readMixed(&why);
  if (!why.isEmpty()) return readFailureText(QString::fromLatin1(kMixedName), frase(why));
  for (size_t i = 0; i < paths.size(); ++i) {
    const QString n = QFileInfo(paths[i]).fileName();
    *which = i;
    if (mixed.contains(n, Qt::CaseInsensitive))
      return QStringLiteral("O ficheiro \"%1\" pode ter parte dos dados novos e parte dos antigos de uma gravação "
                            "interrompida; a gravação não foi feita.\r\n"
                            "Reponha uma cópia de segurança ou confirme o ficheiro no arranque do programa.")
          .arg(n);
  }
  return {};
}

// After a restore has put these files in, they are no longer mixed.
void restoredFiles(const std::vector<QString>& paths) {
  QString why;
  QStringList mixed = readMixed(&why);
  if (!why.isEmpty() || mixed.isEmpty()) return;
  const qsizetype before = mixed.size();
  for (const QString& p : paths) mixed.removeIf([&](const QString& m) { return m.compare(QFileInfo(p).fileName(), Qt::CaseInsensitive) == 0; });
  // A list that cannot be rewritten keeps them waiting: the user confirms them at the start.
  if (mixed.size() != before) (void)writeMixed(mixed, &why);
}

}  // namespace

Recovery recoverInterruptedRewrite() {
  Recovery r;
  const QString folder = programFolder();
  if (pastaPorLer.pasta == cleanFolder(folder)) pastaPorLer = {};
  bool pending = false;  // a journal stays: its temporaries stay with it
  // The folder could not be read (opened or listed): nothing more is decided, and joint
  // saves wait for a start that can.
  const auto porLer = [&](int err) {
    r.unreadFolder = QDir::toNativeSeparators(folder);
    r.unreadWhy = razaoEmPortugues(reason(err));
    pastaPorLer = {cleanFolder(folder), r.unreadWhy};
    pending = true;
  };
  FolderFd dir;
  dir.fd = ::open(nomeParaSistema(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd < 0) {
    if (errno != ENOENT) porLer(errno);  // else no folder yet: nothing to mend
    return r;
  }
  const QByteArray jname(kJournalName);
  struct stat jst;
  // Refused whole: set aside under a name no save waits for, so saves go on.
  const auto setAside = [&](const QString& why) {
    r.refused = why;
    const QString aside = QString::fromLatin1(kAsidePrefix) +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".jnl");
    QString use = aside;
    for (int k = 2; ::faccessat(dir.fd, nomeParaSistema(use).constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0; ++k)
      use = aside.chopped(4) + QLatin1Char('-') + QString::number(k) + QStringLiteral(".jnl");
    int se = ::renameat(dir.fd, jname.constData(), dir.fd, nomeParaSistema(use).constData()) == 0 ? 0 : errno;
    if (se == 0 && (se = syncDescriptor(dir.fd)) == EINVAL) se = 0;
    if (se == 0) {
      r.refusedAs = use;
    } else {
      r.failed << QString::fromLatin1(kJournalName);
      r.failedWhy << razaoEmPortugues(reason(se));
    }
    pending = true;  // its temporaries are left for a person to look at, this once
  };
  // Every entry checked before any file is touched; then the files are put in.
  const auto finish = [&](const std::vector<JournalEntry>& entries) {
    std::vector<const JournalEntry*> toMove;
    for (const JournalEntry& e : entries) {
      const QString name = nomeDoSistema(e.target);
      QByteArray h;
      const int te = fileHashAt(dir.fd, e.target, e.hash, &h);
      if (te == 0 && h == e.hash) {  // already in place
        r.alreadyIn << name;
        continue;
      }
      if (te != 0 && te != ENOENT) {
        r.failed << name;
        r.failedWhy << entryWhy(te, false);
        continue;
      }
      // Moved in, so a plain file whose only other name is the save's own second link.
      int xe = singleLink(dir.fd, e.tmp, e.tmp + "n");
      if (xe == 0) xe = fileHashAt(dir.fd, e.tmp, e.hash, &h);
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
      return;
    }
    for (const JournalEntry* e : toMove) {
      if (::renameat(dir.fd, e->tmp.constData(), dir.fd, e->target.constData()) != 0) {
        // Kept: the next start finishes what is left (the files moved hold their digests).
        r.failed << nomeDoSistema(e->target);
        r.failedWhy << razaoEmPortugues(reason(errno));
        r.partial = e != toMove.front();
        pending = true;
        return;
      }
    }
    for (const JournalEntry& e : entries) r.finished << nomeDoSistema(e.target);
    if (const int fe = syncDescriptor(dir.fd); fe != 0 && fe != EINVAL) {
      r.failed << folder;
      r.failedWhy << razaoEmPortugues(reason(fe));
      r.finished.clear();
      r.partial = true;
      pending = true;
      return;
    }
    // A journal that comes back after a power cut is finished again: every file holds its digest.
    ::unlinkat(dir.fd, jname.constData(), 0);
    (void)syncDescriptor(dir.fd);
  };
  int je = journalLookupFailErr;
  if (je == 0 && ::fstatat(dir.fd, jname.constData(), &jst, AT_SYMLINK_NOFOLLOW) != 0) je = errno;
  const bool journal = je == 0;
  // The entries of the program folder: a journal naming more files than that is no journal
  // of this folder. A folder that cannot be listed is no empty folder: the journal waits.
  const ListagemPasta entradas = journal ? listarPasta(dir.fd) : ListagemPasta{};
  if (je != 0 && je != ENOENT) {
    // Not known to be missing: a journal that may be there keeps its temporaries.
    porLer(je);
  } else if (journal && entradas.erro != 0) {
    porLer(entradas.erro);
    r.journalKept = true;
  } else if (journal) {
    LeituraEstado lido;
    if (S_ISREG(jst.st_mode)) lido = readJournalAt(dir.fd);
    const QByteArray& bytes = lido.bytes;
    const qint64 maxEntries = qint64(entradas.nomes.size());
    Parsed p;
    if (!S_ISREG(jst.st_mode) || lido.erro == EINVAL || lido.erro == ELOOP)
      p.refused = QStringLiteral("o diário não é um ficheiro normal");
    else if (lido.erro == 0) p = parseJournal(bytes, maxEntries);
    if (p.refused.isEmpty() && lido.erro != 0) {
      // Not read: kept for a later start, nothing touched.
      r.failed << QString::fromLatin1(kJournalName);
      r.failedWhy << razaoEmPortugues(lido.razao());
      pending = true;
    } else if (p.damaged) {
      const Salvage sv = salvageJournal(bytes, maxEntries);
      if (!sv.refused.isEmpty()) {
        setAside(sv.refused);
      } else if (sv.complete()) {
        // Every line is still read from its other copy: the save is finished.
        std::vector<JournalEntry> entries;
        for (const auto& [i, e] : sv.byPlace) entries.push_back(e);
        finish(entries);
      } else if (const int le = mendDamaged(dir.fd, sv, r); le != 0) {
        // Which files may be mixed is not all known: the journal stays for a start that can
        // read the folder.
        r.mayBeMixed = false;
        r.mixed.clear();
        porLer(le);
        r.journalKept = true;
      } else {
        QString why;
        QStringList mixed = r.mixed;
        if (r.mayBeMixed) {
          QString rwhy;
          for (const QString& m : readMixed(&rwhy))
            if (!mixed.contains(m, Qt::CaseInsensitive)) mixed << m;
          if (!rwhy.isEmpty()) why = rwhy;
        }
        if (r.mayBeMixed && !r.mixed.isEmpty() && (!why.isEmpty() || !writeMixed(mixed, &why))) {
          // The files cannot be held back by the list: the journal stays and holds back
          // every joint save instead.
          r.refused = kDamaged;
          r.failed << QString::fromLatin1(kMixedName);
          r.failedWhy << razaoEmPortugues(why);
          pending = true;
        } else {
          setAside(kDamaged);
        }
      }
    } else if (!p.refused.isEmpty()) {
      setAside(p.refused);
    } else {
      finish(p.entries);
    }
  }
  // Temporary files that no journal claims any more.
  if (!pending) {
    const ListagemPasta lista = listarPasta(dir.fd);
    if (lista.erro != 0) porLer(lista.erro);
    for (const QByteArray& b : lista.nomes) {
      if (!isOwnTemporary(nomeDoSistema(b))) continue;
      struct stat st;
      if (::fstatat(dir.fd, b.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
          ::unlinkat(dir.fd, b.constData(), 0) == 0)
        ++r.temporariesRemoved;
    }
  }
  return r;
}

namespace {

// What the start tells when it could not read the program folder: never that nothing changed.
QString unreadText(const Recovery& r) {
  QString t = QStringLiteral("Não foi possível ler a pasta do programa \"%1\": %2.").arg(r.unreadFolder, r.unreadWhy);
  if (r.journalKept)
    t += QStringLiteral("\r\nUma gravação interrompida, registada no ficheiro \"%1\", fica por concluir: o programa "
                        "volta a tentar no próximo arranque. Não apague o ficheiro \"%1\".")
             .arg(QString::fromLatin1(kJournalName));
  else
    t += QStringLiteral("\r\nOs ficheiros temporários de gravações anteriores ficam por apagar.");
  return t + QStringLiteral("\r\nAs gravações de vários ficheiros ficam suspensas até que o programa, aberto de novo, "
                            "consiga ler a pasta.");
}

}  // namespace

QString Recovery::message() const {
  if (!unreadFolder.isEmpty()) {
    Recovery rest = *this;
    rest.unreadFolder.clear();
    const QString t = rest.message();
    return t.isEmpty() ? unreadText(*this) : t + QStringLiteral("\r\n") + unreadText(*this);
  }
  const auto lista = [](const QStringList& l) { return listaNomes(l); };
  if (!refused.isEmpty()) {
    QString t = QStringLiteral("Foi encontrado um diário de gravação que não pode ser aceite: %1.\r\n").arg(refused);
    if (!undone.isEmpty())
      t += QStringLiteral("A gravação interrompida foi desfeita: os ficheiros %1 voltaram a ter os dados de antes "
                          "da gravação.")
               .arg(lista(undone));
    else if (mayBeMixed && !mixed.isEmpty())
      t += QStringLiteral("A gravação interrompida pode ter alterado só parte dos seus ficheiros: %1 podem ter parte "
                          "dos dados novos e parte dos antigos.\r\nAs gravações que alteram estes ficheiros em "
                          "conjunto ficam suspensas até que reponha uma cópia de segurança ou confirme que estão "
                          "correctos.")
               .arg(lista(mixed));
    else if (mayBeMixed)
      t += QStringLiteral("A gravação interrompida pode ter alterado parte dos seus ficheiros e o diário já não diz "
                          "quais: verifique os ficheiros da pasta do programa ou reponha uma cópia de segurança.");
    else
      t += QStringLiteral("Nenhum ficheiro foi alterado.");
    if (!refusedAs.isEmpty())
      t += QStringLiteral("\r\nO diário foi posto de parte com o nome \"%1\".").arg(refusedAs);
    for (qsizetype i = 0; i < failed.size(); ++i)
      t += QStringLiteral("\r\nNão foi possível pôr de parte ou registar \"%1\": %2; as gravações de vários ficheiros "
                          "ficam suspensas.")
               .arg(nomeParaMostrar(failed[i]), i < failedWhy.size() ? failedWhy[i] : QString());
    return t;
  }
  if (!failed.isEmpty()) {
    QStringList linhas;
    for (qsizetype i = 0; i < failed.size() && i < kNomesNumEcra; ++i)
      linhas << (i < failedWhy.size() && !failedWhy[i].isEmpty()
                     ? QStringLiteral("\"%1\": %2").arg(nomeParaMostrar(failed[i]), failedWhy[i])
                     : QStringLiteral("\"%1\"").arg(nomeParaMostrar(failed[i])));
    if (failed.size() > kNomesNumEcra)
      linhas << QStringLiteral("… ") + maisFicheiros(failed.size() - kNomesNumEcra) + QLatin1Char('.');
    QString estado;
    // A journal that could not be read says nothing of what its save changed.
    if (partial || failed.contains(QString::fromLatin1(kJournalName)))
      estado = QStringLiteral("O programa volta a tentar no próximo arranque. ");
    else if (!alreadyIn.isEmpty())
      estado = QStringLiteral("Os ficheiros %1 já têm os dados novos e os outros ainda não; o programa volta a tentar "
                              "no próximo arranque. ")
                   .arg(lista(alreadyIn));
    else
      estado = QStringLiteral("Nenhum ficheiro foi alterado. ");
    return QStringLiteral("Uma gravação foi interrompida e não pôde ser concluída.\r\n%1\r\n%2"
                          "Não apague o ficheiro \"%3\"; feche o programa e verifique a pasta.")
        .arg(linhas.join(QStringLiteral("\r\n")), estado, QString::fromLatin1(kJournalName));
  }
  if (!finished.isEmpty())
    return QStringLiteral("Uma gravação foi interrompida e foi agora concluída: %1.").arg(listaNomes(finished, false));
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
