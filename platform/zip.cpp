#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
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

// The entry of dir named like name without regard to case (exact spelling first).
QString matchEntry(const QString& dir, const QString& name) {
  struct stat st{};
  if (::lstat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &st) == 0) return name;
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return name;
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

// Walks (and creates) the folders of parts[0..count) under root, never through a link.
std::optional<QString> makeFolders(const QString& root, const QStringList& parts, qsizetype count,
                                   QString* why) {
  QString cur = root;
  for (qsizetype i = 0; i < count; ++i) {
    cur += QLatin1Char('/') + matchEntry(cur, parts[i]);
    switch (nodeAt(cur)) {
      case Node::Dir: break;
      case Node::Missing:
        if (::mkdir(QFile::encodeName(cur).constData(), 0755) != 0 && errno != EEXIST) {
          *why = QStringLiteral("%1: %2").arg(cur, QString::fromLocal8Bit(std::strerror(errno)));
          return std::nullopt;
        }
        if (nodeAt(cur) != Node::Dir) {
          *why = QStringLiteral("%1: não é uma pasta").arg(cur);
          return std::nullopt;
        }
        break;
      case Node::Link:
        *why = QStringLiteral("%1: o caminho passa por uma ligação").arg(cur);
        return std::nullopt;
      default:
        *why = QStringLiteral("%1: não é uma pasta").arg(cur);
        return std::nullopt;
    }
  }
  return cur;
}

bool extractFile(zip_t* za, const PlannedEntry& e, const QString& folder, const QString& target,
                 QString* why) {
  QTemporaryFile tmp(folder + QStringLiteral("/.calvzip-XXXXXX"));
  if (!tmp.open()) {
    *why = QStringLiteral("%1: %2").arg(folder, tmp.errorString());
    return false;
  }
  zip_file_t* zf = zip_fopen_index(za, e.index, 0);
  if (!zf) {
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
    if (tmp.write(buf.constData(), n) != n) {
      *why = tmp.errorString();
      ok = false;
      break;
    }
  }
  zip_fclose(zf);
  if (!ok) return false;
  if (!tmp.flush() || ::fsync(tmp.handle()) != 0) {
    *why = tmp.errorString();
    return false;
  }
  tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                     QFileDevice::ReadOther);
  const QString tmpName = tmp.fileName();
  tmp.close();
  // rename() replaces whatever is at the target, a link included, without following it.
  if (::rename(QFile::encodeName(tmpName).constData(), QFile::encodeName(target).constData()) != 0) {
    *why = QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  tmp.setAutoRemove(false);
  return true;
}

}  // namespace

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
    if (!options.requiredPrefix.isEmpty()) {
      const bool under =
          e.parts.front().compare(options.requiredPrefix, Qt::CaseInsensitive) == 0 &&
          (e.directory || e.parts.size() > 1);
      if (!under) return refuse(QStringLiteral("fora de \"%1\"").arg(options.requiredPrefix));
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

  for (const PlannedEntry& e : plan) {
    QString why;
    const qsizetype folders = e.directory ? e.parts.size() : e.parts.size() - 1;
    const auto folder = makeFolders(root, e.parts, folders, &why);
    if (!folder) {
      r.error = why;
      return r;
    }
    if (e.directory) continue;
    const QString target = *folder + QLatin1Char('/') + matchEntry(*folder, e.parts.back());
    const Node there = nodeAt(target);
    if (there == Node::Dir || there == Node::Other) {
      r.error = QStringLiteral("%1: já existe e não é um ficheiro").arg(target);
      return r;
    }
    if (!extractFile(za, e, *folder, target, &why)) {
      r.error = QStringLiteral("%1: %2").arg(e.parts.join(QLatin1Char('/')), why);
      return r;
    }
    r.files << target;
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
