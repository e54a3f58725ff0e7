#include "platform/travapasta.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errosistema.h"
#include "platform/fdwrite.h"
#include "platform/programfolder.h"

namespace plat {
namespace {

int g_fd = -1;
QString g_pasta;

}  // namespace

Trava travarPastaPrograma(QString* razao) {
  const QString pasta = QDir::cleanPath(programFolder());
  if (g_fd >= 0 && g_pasta == pasta) return Trava::Obtida;
  largarPastaPrograma();
  const QByteArray caminho = QFile::encodeName(pasta + QLatin1Char('/') + QLatin1String(kNomeTravaPasta));
  // Never through a link: the lock file is the folder's own. Readable by its owner only:
  // another user could otherwise hold a lock on it and keep the program from starting.
  const int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) {
    if (razao) *razao = razaoSistema(errno);
    return Trava::Falhou;
  }
  // A hard link planted under its name would have a file elsewhere truncated and written.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    if (razao) *razao = razaoSistema(err);
    return Trava::Falhou;
  }
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    if (razao)
      *razao = QStringLiteral("O ficheiro \"%1\" não é um ficheiro normal com um só nome (outro nome, talvez fora "
                              "da pasta, aponta para os mesmos dados).")
                   .arg(QLatin1String(kNomeTravaPasta));
    return Trava::Falhou;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Trava::Ocupada;
    if (razao) *razao = razaoSistema(err);
    return Trava::Falhou;
  }
  // A lock file left by an older program may be readable by others. A file system without
  // modes (FAT) refuses the change: nothing to protect there.
  if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0 && errno != EPERM && errno != EROFS && errno != ENOTSUP) {
    if (razao) *razao = razaoSistema(errno);
    ::close(fd);
    return Trava::Falhou;
  }
  // The holder's process number, for a person who looks (the lock is the flock, not this).
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  if (::ftruncate(fd, 0) == 0) (void)writeAllAt(fd, 0, pid.constData(), pid.size());
  g_fd = fd;
  g_pasta = pasta;
  return Trava::Obtida;
}

QString textoTravaPasta(Trava t, const QString& razao) {
  const QString pasta = QDir::toNativeSeparators(programFolder());
  if (t == Trava::Ocupada)
    return QStringLiteral("A pasta do programa \"%1\" está a ser usada por outro programa Calvenor2017.\r\n"
                          "Feche o outro programa antes de abrir este.")
        .arg(pasta);
  if (t == Trava::Falhou)
    return QStringLiteral("Não foi possível reservar a pasta do programa \"%1\".\r\n%2")
        .arg(pasta, razaoEmPortugues(razao));
  return {};
}

void largarPastaPrograma() {
  if (g_fd >= 0) ::close(g_fd);
  g_fd = -1;
  g_pasta.clear();
}

}  // namespace plat
