/*
 * Reads a state file through a single descriptor: open without following a link, check type and
 * size, then read to the end under the same cap. The outcome is an error code with a text for it,
 * or the bytes. Two helpers shorten long lists of names for messages.
 */
#include "platform/ficheiroestado.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errosistema.h"

namespace plat {

QString LeituraEstado::razao() const {
  switch (erro) {
    case 0: return {};
    case ELOOP: return QStringLiteral("é uma ligação simbólica, não um ficheiro");
    case EINVAL: return QStringLiteral("não é um ficheiro normal");
    case EFBIG: return QStringLiteral("é maior do que o programa aceita");
    default: return razaoSistema(erro);
  }
}

LeituraEstado lerFicheiroEstado(const QString& caminho, qint64 limite, int dirfd) {
  LeituraEstado r;
  const QByteArray nome = QFile::encodeName(caminho);
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is refused below.
  const int fd = ::openat(dirfd >= 0 ? dirfd : AT_FDCWD, nome.constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    r.erro = errno;
    return r;
  }
  struct stat st;
  // The checks use the open descriptor, not the path, so a file swapped in under that name
  // afterwards cannot be the one read.
  if (::fstat(fd, &st) != 0) r.erro = errno;
  else if (!S_ISREG(st.st_mode)) r.erro = EINVAL;
  else if (st.st_size > limite) r.erro = EFBIG;
  if (r.erro == 0) {
    r.bytes.reserve(qsizetype(st.st_size));
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.erro = errno;
        break;
      }
      if (n == 0) break;
      r.bytes.append(buf, n);
      // The size checked earlier may be out of date, so the cap is applied again after each block;
      // memory passes it by one block at most.
      if (r.bytes.size() > limite) {  // it grew while being read
        r.erro = EFBIG;
        break;
      }
    }
    // A failure midway leaves no partial content for a caller to mistake for the whole file.
    if (r.erro != 0) r.bytes.clear();
  }
  ::close(fd);
  return r;
}

QStringList limitarNomes(const QStringList& nomes, qsizetype maximo) {
  if (nomes.size() <= maximo) return nomes;
  QStringList r = nomes.mid(0, maximo);
  // 25 names with a maximum of 20 give 21 entries, the last being "… e mais 5 ficheiros."
  r << QStringLiteral("… ") + maisFicheiros(nomes.size() - maximo) + QLatin1Char('.');
  return r;
}

QString maisFicheiros(qsizetype mais) {
  return mais == 1 ? QStringLiteral("e mais 1 ficheiro") : QStringLiteral("e mais %1 ficheiros").arg(mais);
}

}  // namespace plat
