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
#include <mutex>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "platform/listagempasta.h"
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

namespace {

// The locks of this program's spools: the files opened when each was made, kept open until
// the spool is removed. A flock() lock belongs to the open file, so another open of the
// same spool, in this program or in any other, finds it held; a killed program's locks
// die with it.
struct TrincosSpool {
  std::mutex m;
  std::vector<int> fds;
};

TrincosSpool& trincosSpool() {
  static TrincosSpool t;
  return t;
}

int trancar(int fd) {
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r;
}

bool mesmoFicheiro(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Closes the locks of spools no longer in any folder. The caller holds the mutex.
void soltarRemovidos(std::vector<int>& fds) {
  size_t fica = 0;
  for (int fd : fds) {
    struct stat st{};
    // One that cannot be looked at stays held: letting go on a doubt could free a live spool.
    if (::fstat(fd, &st) != 0 || st.st_nlink > 0)
      fds[fica++] = fd;
    else
      ::close(fd);
  }
  fds.resize(fica);
}

// Holds the spool just made on `fd`. False, with fd closed, when another program's sweep
// took the file in the instant between its creation and the lock: the caller takes
// another name.
bool reterSpool(int fd, const QByteArray& nome) {
  if (trancar(fd) != 0) {
    const bool tomado = errno == EWOULDBLOCK;
    // Without locks on this file system no sweep can take the file either: it goes unheld.
    ::close(fd);
    return !tomado;
  }
  struct stat meu{}, nomeado{};
  if (::fstat(fd, &meu) != 0 || ::lstat(nome.constData(), &nomeado) != 0 || !mesmoFicheiro(meu, nomeado)) {
    ::close(fd);
    return false;
  }
  auto& t = trincosSpool();
  const std::lock_guard<std::mutex> g(t.m);
  soltarRemovidos(t.fds);
  t.fds.push_back(fd);
  return true;
}

// The names NomeFicheiroTemp makes: "BVX", digits, ".tmp".
bool eNomeSpool(const char* nome) {
  const size_t n = std::strlen(nome);
  if (n < 8 || std::strncmp(nome, "BVX", 3) != 0 || std::strcmp(nome + n - 4, ".tmp") != 0) return false;
  for (size_t i = 3; i < n - 4; ++i)
    if (nome[i] < '0' || nome[i] > '9') return false;
  return true;
}

// Removes one entry of the folder when it is a regular file of this user that nobody
// holds, and still the file that was looked at when it goes.
bool apagarSeAbandonado(int pasta, const char* nome) {
  const int fd = ::openat(pasta, nome, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{}, agora{};
  const bool apagar = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && trancar(fd) == 0 &&
                      ::fstatat(pasta, nome, &agora, AT_SYMLINK_NOFOLLOW) == 0 && mesmoFicheiro(st, agora) &&
                      ::unlinkat(pasta, nome, 0) == 0;
  ::close(fd);
  return apagar;
}

}  // namespace

QString NomeFicheiroTemp() {
  const QString windows = plat::windowsFolder();
  if (windows.isEmpty())
    throw std::runtime_error("Não foi possível criar uma pasta temporária privada para a listagem.");
  LimparFicheirosTempAbandonados();
  const QString folder = windows + QStringLiteral("/temp/");
  // Bounded: a folder where nothing can be created would otherwise loop for ever.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    const quint32 n = QRandomGenerator::system()->bounded(999999u);
    const QString name = folder + QStringLiteral("BVX") + QString::number(n) + QStringLiteral(".tmp");
    const QByteArray nativo = QFile::encodeName(name);
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (reterSpool(fd, nativo)) return name;
      continue;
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

bool ApagarFicheiroTemp(const QString& path) {
  const bool apagado = !path.isEmpty() && ::unlink(QFile::encodeName(path).constData()) == 0;
  auto& t = trincosSpool();
  const std::lock_guard<std::mutex> g(t.m);
  soltarRemovidos(t.fds);
  return apagado;
}

qint32 LimparFicheirosTempAbandonados() {
  {
    auto& t = trincosSpool();
    const std::lock_guard<std::mutex> g(t.m);
    soltarRemovidos(t.fds);
  }
  const QString windows = plat::windowsFolder();
  if (windows.isEmpty()) return -1;
  const int pasta = ::open(QFile::encodeName(windows + QStringLiteral("/temp")).constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (pasta < 0) return -1;
  // Only a folder of this user's that nobody else can write into.
  struct stat sp{};
  if (::fstat(pasta, &sp) != 0 || sp.st_uid != ::getuid() || (sp.st_mode & 0022) != 0) {
    ::close(pasta);
    return -1;
  }
  // The whole listing first: a listing cut short by an error is no reason to remove anything.
  const plat::ListagemPasta lista = plat::listarPasta(pasta);
  qint32 apagados = 0;
  for (const QByteArray& nome : lista.nomes)
    if (eNomeSpool(nome.constData()) && apagarSeAbandonado(pasta, nome.constData())) ++apagados;
  ::close(pasta);
  return lista.erro == 0 ? apagados : -1;
}

qint32 ProximoRegisto(const QFileDevice& file, double recordLength) {
  if (!file.isOpen()) return 0;
  return plat::nextRecordNumber(file.size(), recordLength);
}

}  // namespace comum
