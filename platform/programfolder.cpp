#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

QString g_programFolder;
QString g_windowsFolder;
// Used in place of g_windowsFolder when that one was refused.
QString g_fallbackFolder;
QString g_desktopFolder;
QHash<QChar, QString> g_drives;

// Finds the entry of dir whose name matches name without regard to case,
// preferring an exact match.
QString matchEntry(const QString& dir, const QString& name) {
  if (QFileInfo::exists(dir + '/' + name)) return name;
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return {};
}

// Makes the folder when missing and keeps it only when it is a folder of this user's, not a
// link, made private (0700). Looked at through one descriptor, so what is checked is what is
// changed: a link or another user's folder is refused as it stands, never changed.
bool ensurePrivateDir(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
  const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  const bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
                  ((st.st_mode & 0077) == 0 || ::fchmod(fd, 0700) == 0);
  ::close(fd);
  return ok;
}

// The "temp" of a private folder of ours, looked at through the folder's descriptor, so
// what is checked is what is used: made when missing, and kept only when it is a folder of
// this user's, made private. A link there (planted while the folder was open to others) is
// removed, said on stderr, and a private folder takes its place; anything else that is not a
// folder of ours refuses the folder.
bool ensurePrivateTemp(const QString& folder) {
  const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dfd < 0) return false;
  struct stat st{};
  bool ok = ::fstat(dfd, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
  if (ok && ::fstatat(dfd, "temp", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    ok = ::unlinkat(dfd, "temp", 0) == 0;
    std::fprintf(stderr, "Calvenor2017: %s/temp was a link; %s\n", QFile::encodeName(folder).constData(),
                 ok ? "removed, a private folder takes its place" : "it could not be removed");
  }
  if (ok && ::mkdirat(dfd, "temp", 0700) != 0 && errno != EEXIST) ok = false;
  if (ok) {
    const int tfd = ::openat(dfd, "temp", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ok = tfd >= 0 && ::fstat(tfd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         ((st.st_mode & 0077) == 0 || ::fchmod(tfd, 0700) == 0);
    if (tfd >= 0) ::close(tfd);
  }
  ::close(dfd);
  return ok;
}

// A folder of ours with a "temp" of ours, both private.
bool ensurePrivateSpoolDir(const QString& path) { return ensurePrivateDir(path) && ensurePrivateTemp(path); }

// The folder in place of a refused Windows folder: the first of the candidates that is a
// private folder of this user's. The names are this user's, tried in the same order by every
// run, so a run finds the one before used and sweeps what a killed run left there. The
// numbered ones can be planted in a shared temporary folder; the cache folder is the user's own.
// Empty, with the candidates tried in `tried`, when none will do.
QString findFallbackFolder(QStringList& tried) {
  const QString name = QStringLiteral("calvenor2017-") + QString::number(::getuid());
  for (int i = 1; i <= kFallbackWindowsFolders + 1; ++i) {
    QString c;
    if (i <= kFallbackWindowsFolders) {
      c = QDir::tempPath() + '/' + name + '-' + QString::number(i);
    } else {
      const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
      if (cache.isEmpty() || !QDir().mkpath(cache)) break;
      c = cache + '/' + name;
    }
    tried << c;
    if (ensurePrivateSpoolDir(c)) return c;
  }
  return {};
}

}  // namespace

void setProgramFolder(const QString& dir) {
  g_programFolder = QDir::cleanPath(QDir(dir).absolutePath());
}

QString programFolder() {
  if (g_programFolder.isEmpty()) setProgramFolder(chooseProgramFolder({}));
  return g_programFolder;
}

QString chooseProgramFolder(const QStringList& args) {
  for (int i = 0; i + 1 < args.size(); ++i)
    if (args[i] == QLatin1String("--pasta")) return args[i + 1];
  for (const QString& a : args)
    if (a.startsWith(QLatin1String("--pasta="))) return a.mid(8);
  const QByteArray env = qgetenv("CALVENOR_PASTA");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QDir::homePath() + QStringLiteral("/.local/share/Calvenor2017");
}

QString resolvePath(const QString& name) {
  QString n = name.trimmed();
  n.replace('\\', '/');
  QString base;
  if (n.startsWith('/')) {
    base = QStringLiteral("/");
  } else {
    base = programFolder();
  }
  const QStringList parts = n.split('/', Qt::SkipEmptyParts);
  QString cur = base;
  bool missing = false;
  for (const QString& part : parts) {
    QString use = part;
    if (part == QLatin1String(".")) continue;
    if (part != QLatin1String("..") && !missing) {
      const QString found = matchEntry(cur, part);
      if (found.isEmpty())
        missing = true;
      else
        use = found;
    }
    cur = cur.endsWith('/') ? cur + use : cur + '/' + use;
  }
  return cur;
}

void setWindowsFolder(const QString& dir) {
  g_windowsFolder = dir;
  g_fallbackFolder.clear();
}

QString windowsFolder() {
  if (g_windowsFolder.isEmpty()) {
    QString root = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (root.isEmpty() || !QFileInfo(root).isDir()) root = QDir::tempPath();
    g_windowsFolder = root + QStringLiteral("/calvenor2017-") + QString::number(::getuid());
  }
  // A folder that failed the ownership check is never used, not even once it passes:
  // the spools of one run stay in one place.
  if (g_fallbackFolder.isEmpty() && ensurePrivateSpoolDir(g_windowsFolder)) return g_windowsFolder;
  if (g_fallbackFolder.isEmpty() || !ensurePrivateSpoolDir(g_fallbackFolder)) {
    QStringList tried;
    g_fallbackFolder = findFallbackFolder(tried);
    if (g_fallbackFolder.isEmpty()) {
      std::fprintf(stderr,
                   "Calvenor2017: %s is not a private folder of this user, and none of %s can be had in its place\n",
                   QFile::encodeName(g_windowsFolder).constData(),
                   QFile::encodeName(tried.join(QStringLiteral(", "))).constData());
      return {};
    }
    std::fprintf(stderr, "Calvenor2017: %s is not a private folder of this user; using %s instead\n",
                 QFile::encodeName(g_windowsFolder).constData(), QFile::encodeName(g_fallbackFolder).constData());
  }
  return g_fallbackFolder;
}

void setDesktopFolder(const QString& dir) { g_desktopFolder = dir; }

QString desktopFolder() {
  if (!g_desktopFolder.isEmpty()) return g_desktopFolder;
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void setDriveRoot(QChar letter, const QString& dir) { g_drives[letter.toUpper()] = dir; }

QString driveRoot(QChar letter) {
  const QChar l = letter.toUpper();
  if (g_drives.contains(l)) return g_drives.value(l);
  if (l == QLatin1Char('C')) return programFolder();
  return {};
}

}  // namespace plat
