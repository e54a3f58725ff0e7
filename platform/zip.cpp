#include "platform/zip.h"
#include "platform/fdwrite.h"
#include "platform/errosistema.h"
#include "platform/estadocopias.h"
#include "platform/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace plat {
namespace {

constexpr zip_uint32_t kDosReparsePoint = 0x400;  // links and junctions made on Windows

QString libzipError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  const QString s = QString::fromUtf8(zip_error_strerror(&e));
  zip_error_fini(&e);
  return s;
}

QString archiveError(zip_t* za) { return QString::fromUtf8(zip_error_strerror(zip_get_error(za))); }

struct ZipCloser {
  zip_t* za = nullptr;
  ~ZipCloser() {
    if (za) zip_discard(za);
  }
};

zip_t* openForReading(const QString& archive, QString* error) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za && error) *error = QStringLiteral("%1: %2").arg(archive, libzipError(code));
  return za;
}

struct PlannedEntry {
  zip_uint64_t index = 0;
  QStringList parts;  // safe components, relative to the destination
  bool directory = false;
  zip_uint64_t size = 0;
};

// The components of a stored name, or nullopt (with the reason) when the name could
// point outside the destination.
std::optional<QStringList> safeParts(const QString& stored, QString* why) {
  QString n = stored;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  for (QChar c : n) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      *why = QStringLiteral("nome com caracteres de controlo");
      return std::nullopt;
    }
  }
  if (n.startsWith(QLatin1Char('/')) ||
      (n.size() >= 2 && n[1] == QLatin1Char(':') && n[0].isLetter())) {
    *why = QStringLiteral("caminho absoluto");
    return std::nullopt;
  }
  QStringList parts;
  for (const QString& p : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (p == QLatin1String(".")) continue;
    if (p == QLatin1String("..")) {
      *why = QStringLiteral("caminho com \"..\"");
      return std::nullopt;
    }
    parts << p;
  }
  return parts;
}

enum class Node { Missing, File, Dir, Link, Other };

Node nodeAt(const QString& path) {
  struct stat st{};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return Node::Missing;
  if (S_ISLNK(st.st_mode)) return Node::Link;
  if (S_ISDIR(st.st_mode)) return Node::Dir;
  if (S_ISREG(st.st_mode)) return Node::File;
  return Node::Other;
}

QString systemError(const QString& path, int err) {
  return QStringLiteral("%1: %2").arg(path, plat::razaoSistema(err));
}

// The names in the destination's folders, each folder listed once, looked up without
// regard to case; names the unpack is going to create are added as it plans them.
class FolderMap {
 public:
  // The entry of dir named like name: the exact spelling first, else one that differs
  // only by case, else name itself (a new entry).
  QString match(const QString& dir, const QString& name) {
    Folder& f = load(dir);
    if (f.exact.contains(name)) return name;
    return f.folded.value(name.toCaseFolded(), name);
  }
  void add(const QString& dir, const QString& name) {
    Folder& f = load(dir);
    f.exact.insert(name);
    f.folded.insert(name.toCaseFolded(), name);
  }

 private:
  struct Folder {
    QSet<QString> exact;
    QHash<QString, QString> folded;  // first spelling listed for each folded name
  };
  Folder& load(const QString& dir) {
    auto it = folders_.find(dir);
    if (it != folders_.end()) return it.value();
    Folder f;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
      f.exact.insert(e);
      if (!f.folded.contains(e.toCaseFolded())) f.folded.insert(e.toCaseFolded(), e);
    }
    return folders_.insert(dir, f).value();
  }
  QHash<QString, Folder> folders_;
};

// Where the entries go, worked out before anything is written: existing folders and
// files keep their spelling on disk, a link or a file in the way refuses, and the
// folders and files to be made are added to the map so later entries find them.
struct Placement {
  FolderMap map;
  QStringList folders;  // to create, parents first
  QSet<QString> folderSet, fileSet;

  std::optional<QString> folder(const QString& root, const QStringList& parts, qsizetype count, QString* why) {
    QString cur = root;
    for (qsizetype i = 0; i < count; ++i) {
      const QString name = map.match(cur, parts[i]);
      const QString next = cur + QLatin1Char('/') + name;
      const Node there = nodeAt(next);
      if (there == Node::Link) {
        *why = QStringLiteral("%1: o caminho passa por uma ligação").arg(next);
        return std::nullopt;
      }
      if ((there != Node::Dir && there != Node::Missing) || fileSet.contains(next)) {
        *why = QStringLiteral("%1: não é uma pasta").arg(next);
        return std::nullopt;
      }
      if (there == Node::Missing && !folderSet.contains(next)) {
        folderSet.insert(next);
        folders << next;
        map.add(cur, name);
      }
      cur = next;
    }
    return cur;
  }

  std::optional<QString> file(const QString& folder, const QString& stored, QString* why) {
    const QString name = map.match(folder, stored);
    const QString target = folder + QLatin1Char('/') + name;
    const Node there = nodeAt(target);
    if (there == Node::Dir || there == Node::Other || folderSet.contains(target)) {
      *why = QStringLiteral("%1: já existe e não é um ficheiro").arg(target);
      return std::nullopt;
    }
    map.add(folder, name);
    fileSet.insert(target);
    return target;
  }
};

// Unpacks one entry into a new file `staged`, synced to disk.
bool extractFile(zip_t* za, const PlannedEntry& e, const QString& staged, QString* why) {
  const int fd = ::open(QFile::encodeName(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = systemError(staged, errno);
    return false;
  }
  zip_file_t* zf = zip_fopen_index(za, e.index, 0);
  if (!zf) {
    ::close(fd);
    *why = archiveError(za);
    return false;
  }
  QByteArray buf(64 * 1024, Qt::Uninitialized);
  zip_uint64_t total = 0;
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(zf, buf.data(), zip_uint64_t(buf.size()));
    if (n < 0) {
      *why = QString::fromUtf8(zip_error_strerror(zip_file_get_error(zf)));
      ok = false;
      break;
    }
    if (n == 0) break;
    total += zip_uint64_t(n);
    if (total > e.size) {  // more data than declared: refuse rather than trust it
      *why = QStringLiteral("tamanho diferente do declarado");
      ok = false;
      break;
    }
    if (!writeAll(fd, buf.constData(), n)) {
      *why = systemError(staged, errno);
      ok = false;
      break;
    }
  }
  zip_fclose(zf);
  if (ok && ::fsync(fd) != 0) {
    *why = systemError(staged, errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    *why = systemError(staged, errno);
    ok = false;
  }
  return ok;
}

// Creates a folder planned earlier, never through a link.
bool makeFolder(const QString& path, QString* why) {
  if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0 && errno != EEXIST) {
    *why = systemError(path, errno);
    return false;
  }
  if (nodeAt(path) != Node::Dir) {
    *why = QStringLiteral("%1: não é uma pasta").arg(path);
    return false;
  }
  return true;
}

// The staging folder and what is still in it go on every way out.
struct Staging {
  QString path;
  ~Staging() {
    if (!path.isEmpty()) QDir(path).removeRecursively();
  }
};

qint64 systemFreeBytes(const QString& dir) {
  struct statvfs st{};
  if (::statvfs(QFile::encodeName(dir).constData(), &st) != 0) return -1;
  return qint64(st.f_bavail) * qint64(st.f_frsize);
}

}  // namespace

QString skippedText(const UnzipResult& r) {
  if (r.skipped.isEmpty()) return {};
  return QStringLiteral("O arquivo trazia ficheiros de estado do programa, que não foram instalados: %1.")
      .arg(r.skipped.join(QStringLiteral(", ")));
}

UnzipResult unzipArchive(const QString& archive, const QString& destDir,
                         const UnzipOptions& options) {
  UnzipResult r;
  zip_t* za = openForReading(archive, &r.error);
  if (!za) return r;
  ZipCloser closer{za};

  const zip_int64_t count = zip_get_num_entries(za, 0);
  if (count <= 0) {
    r.error = QStringLiteral("%1: arquivo vazio").arg(archive);
    return r;
  }

  // Check every entry before writing anything.
  std::vector<PlannedEntry> plan;
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const zip_uint64_t idx = zip_uint64_t(i);
    const char* raw = zip_get_name(za, idx, ZIP_FL_ENC_GUESS);
    if (!raw) {
      r.error = archiveError(za);
      return r;
    }
    const QString name = QString::fromUtf8(raw);
    auto refuse = [&](const QString& why) {
      r.error = QStringLiteral("%1: entrada \"%2\" recusada (%3)").arg(archive, name, why);
      return r;
    };
    QString why;
    const auto parts = safeParts(name, &why);
    if (!parts) return refuse(why);

    PlannedEntry e;
    e.index = idx;
    e.parts = *parts;
    e.directory = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));

    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(za, idx, 0, &opsys, &attr) == 0) {
      if (opsys == ZIP_OPSYS_UNIX) {
        const zip_uint32_t type = (attr >> 16) & S_IFMT;
        if (type == S_IFDIR)
          e.directory = true;
        else if (type != 0 && type != S_IFREG)
          return refuse(type == S_IFLNK ? QStringLiteral("ligação") : QStringLiteral("ficheiro especial"));
      }
      if (attr & kDosReparsePoint) return refuse(QStringLiteral("ligação"));
    }

    if (e.parts.isEmpty()) {
      if (e.directory) continue;  // "./": the destination itself
      return refuse(QStringLiteral("nome vazio"));
    }
    // Program state anywhere in the name (a backup's temporary folder, its marks, the
    // journal): the entry is left out, named once by the part up to that name.
    if (const qsizetype estado = statePart(e.parts); estado >= 0) {
      const QString deixado = e.parts.mid(0, estado + 1).join(QLatin1Char('/'));
      if (!r.skipped.contains(deixado)) r.skipped << deixado;
      continue;
    }
    if (!options.intoFolder.isEmpty()) {
      const bool under = e.parts.front().compare(options.intoFolder, Qt::CaseInsensitive) == 0 &&
                         (e.directory || e.parts.size() > 1);
      if (!under) e.parts.prepend(options.intoFolder);
    }

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, idx, 0, &st) != 0) {
      r.error = archiveError(za);
      return r;
    }
    if (!e.directory) {
      if (!(st.valid & ZIP_STAT_SIZE)) return refuse(QStringLiteral("tamanho desconhecido"));
      e.size = st.size;
      if (st.size > zip_uint64_t(options.maxTotalBytes) ||
          (total += qint64(st.size)) > options.maxTotalBytes)
        return refuse(QStringLiteral("arquivo demasiado grande"));
    }
    plan.push_back(e);
  }

  if (nodeAt(destDir) != Node::Dir && !QFileInfo(destDir).isDir()) {
    r.error = QStringLiteral("%1: a pasta de destino não existe").arg(destDir);
    return r;
  }
  const QString root = QDir::cleanPath(destDir);

  // Where each entry goes, and which folders are to be made, before anything is written.
  Placement place;
  std::vector<QString> targets(plan.size());
  for (size_t k = 0; k < plan.size(); ++k) {
    const PlannedEntry& e = plan[k];
    QString why;
    const qsizetype n = e.directory ? e.parts.size() : e.parts.size() - 1;
    const auto folder = place.folder(root, e.parts, n, &why);
    const auto target = folder && !e.directory ? place.file(*folder, e.parts.back(), &why) : folder;
    if (!target) {
      r.error = why;
      return r;
    }
    if (!e.directory) targets[k] = *target;
  }

  const qint64 free = options.freeBytes ? options.freeBytes(root) : systemFreeBytes(root);
  if (free >= 0 && total > free) {
    r.error = QStringLiteral("%1: espaço livre insuficiente em %2 (%3 bytes precisos, %4 livres)")
                  .arg(archive, root)
                  .arg(total)
                  .arg(free);
    return r;
  }

  // Everything unpacked into a private folder beside the targets (same file system, so
  // the moves below are renames).
  Staging staging;
  {
    QByteArray pattern = QFile::encodeName(root + QStringLiteral("/.calvzip-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
      r.error = systemError(root, errno);
      return r;
    }
    staging.path = QFile::decodeName(pattern);
  }
  std::vector<QString> staged(plan.size());
  for (size_t k = 0; k < plan.size(); ++k) {
    if (plan[k].directory) continue;
    staged[k] = staging.path + QLatin1Char('/') + QString::number(k);
    QString why;
    if (!extractFile(za, plan[k], staged[k], &why)) {
      r.error = QStringLiteral("%1: %2").arg(plan[k].parts.join(QLatin1Char('/')), why);
      return r;
    }
  }

  // Into place: folders, then the files in archive order with the `last` names at the end.
  for (const QString& f : place.folders) {
    QString why;
    if (!makeFolder(f, &why)) {
      r.error = why;
      return r;
    }
  }
  auto isLast = [&](const PlannedEntry& e) {
    for (const QString& l : options.last)
      if (e.parts.back().compare(l, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  QSet<QString> touched;
  for (const bool lastPass : {false, true}) {
    for (size_t k = 0; k < plan.size(); ++k) {
      if (plan[k].directory || isLast(plan[k]) != lastPass) continue;
      // rename() replaces whatever is at the target, a link included, without following it.
      if (::rename(QFile::encodeName(staged[k]).constData(), QFile::encodeName(targets[k]).constData()) != 0) {
        r.error = systemError(targets[k], errno);
        return r;
      }
      r.files << targets[k];
      touched.insert(QFileInfo(targets[k]).path());
    }
    // The renames so far reach the disk before the markers are put in place.
    for (const QString& f : touched)
      if (const int err = syncFolder(f)) {
        r.error = systemError(f, err);
        return r;
      }
  }
  r.ok = true;
  return r;
}

bool writeZip(const QString& archive, const QList<ZipEntryData>& entries, QString* error) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    if (error) *error = QStringLiteral("%1: %2").arg(archive, libzipError(code));
    return false;
  }
  std::vector<QByteArray> names;  // kept alive until zip_close
  names.reserve(size_t(entries.size()));
  for (const ZipEntryData& e : entries) {
    names.push_back(e.name.toUtf8());
    const char* name = names.back().constData();
    zip_int64_t idx = -1;
    if (e.kind == ZipEntryData::Kind::Directory) {
      idx = zip_dir_add(za, name, ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
      if (src) {
        idx = zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) zip_source_free(src);
      }
    }
    if (idx < 0) {
      if (error) *error = QStringLiteral("%1: %2").arg(e.name, archiveError(za));
      zip_discard(za);
      return false;
    }
    const zip_uint32_t mode = e.kind == ZipEntryData::Kind::Symlink     ? (S_IFLNK | 0777)
                              : e.kind == ZipEntryData::Kind::Directory ? (S_IFDIR | 0755)
                                                                        : (S_IFREG | 0644);
    zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, mode << 16);
  }
  // libzip writes a temporary file and renames it over the archive.
  if (zip_close(za) != 0) {
    if (error) *error = QStringLiteral("%1: %2").arg(archive, archiveError(za));
    zip_discard(za);
    return false;
  }
  return true;
}

QStringList zipEntryNames(const QString& archive, QString* error) {
  QString err;
  zip_t* za = openForReading(archive, &err);
  if (!za) {
    if (error) *error = err;
    return {};
  }
  ZipCloser closer{za};
  QStringList names;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    names << (raw ? QString::fromUtf8(raw) : QString());
  }
  return names;
}

}  // namespace plat
