#include "common/gerirficheiros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/errosistema.h"

namespace comum {

bool FicheiroExiste(const QString& path) {
  const QString p = path.trimmed();
  if (p.isEmpty()) return false;
  const QString real = plat::resolvePath(p);
  if (QFileInfo(real).isDir()) return false;
  QFile f(real);
  if (!f.open(QIODevice::ReadOnly)) return false;
  f.close();
  return true;
}

bool PastaExiste(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  return QFileInfo(plat::resolvePath(path)).isDir();
}

bool VerificarPasta(const QString& path) { return PastaExiste(path); }

QString PastaWindows() { return plat::windowsFolder() + '/'; }

QString PastaEspecial(qint32 csidl, QWidget*) {
  switch (csidl) {
    case 0:   // desktop
    case 16:  // desktop directory
      return plat::desktopFolder();
    case 5:  // personal documents
      return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    default:
      return {};
  }
}

static qsizetype lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
}

QString CaminhoFicheiro(const QString& path) {
  const qsizetype i = lastSeparator(path);
  return i < 0 ? QString() : path.left(i + 1);
}

QString NomeFicheiro(const QString& path) {
  const qsizetype i = lastSeparator(path);
  return (i < 0 ? path : path.mid(i + 1)).trimmed();
}

qint32 EspacoLivreMB(const QString& drive) {
  const QString d = drive.trimmed();
  if (d.isEmpty()) return 0;
  const QString root = plat::driveRoot(d.at(0));
  if (root.isEmpty()) return 0;
  struct statvfs st{};
  if (::statvfs(QFile::encodeName(root).constData(), &st) != 0) return 0;
  const double mb = double(st.f_bavail) / 1024.0 * double(st.f_frsize) / 1024.0;
  return qint32(std::nearbyint(std::min(mb, 2147483647.0)));
}

QString NomeFicheiroTemp() {
  const QString windows = plat::windowsFolder();
  if (windows.isEmpty())
    throw std::runtime_error("Não foi possível criar uma pasta temporária privada para a listagem.");
  const QString folder = windows + QStringLiteral("/temp/");
  // Bounded: a folder where nothing can be created would otherwise loop for ever.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    const quint32 n = QRandomGenerator::system()->bounded(999999u);
    const QString name = folder + QStringLiteral("BVX") + QString::number(n) + QStringLiteral(".tmp");
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) {
      const int e = errno;
      throw std::runtime_error(QStringLiteral("Não foi possível criar um ficheiro temporário em %1: %2")
                                   .arg(folder, plat::razaoSistema(e))
                                   .toStdString());
    }
  }
  throw std::runtime_error(
      QStringLiteral("Não foi possível criar um ficheiro temporário em %1").arg(folder).toStdString());
}

qint32 ProximoRegisto(const QFileDevice& file, double recordLength) {
  if (!file.isOpen()) return 0;
  return plat::nextRecordNumber(file.size(), recordLength);
}

}  // namespace comum
