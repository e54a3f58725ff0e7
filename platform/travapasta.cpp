#include "platform/travapasta.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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
  // Never through a link: the lock file is the folder's own.
  const int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (fd < 0) {
    if (razao) *razao = razaoSistema(errno);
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
