/*
 * Low-level steps for copying files: yielding to the window, opening and reading a source by
 * descriptor, flushing a batch of written files and replacing a small file whole. Failures come
 * back as a FalhaFicheiro naming the path, ready for a retry loop. Origem must be opened before it
 * is read, and closes its descriptor itself.
 */
#include "backup/ficheiros/passos.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/fdwrite.h"
#include "platform/recordfile.h"
#include "platform/ficheiroestado.h"

namespace copias {

void Cedencia::operator()() {
  if (!c_.ceder) {
    y_();
    return;
  }
  if (t_.elapsed() < 50) return;
  c_.ceder();
  // Restarted after the callback, so its own duration does not count towards the next 50 ms.
  t_.restart();
}

void Cedencia::agora() {
  if (c_.ceder) c_.ceder();
  t_.restart();
}

QString razaoAbertura(int err) { return plat::LeituraEstado{err, {}}.razao(); }

int abrirFicheiro(int pasta, const QString& nome, struct stat* st, int* err) {
  const int fd = ::openat(pasta, nativo(nome).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *err = errno;
    return -1;
  }
  *err = 0;
  // Checked on the open descriptor, so the file judged is the file read; a read-only open of a
  // folder succeeds and must be refused here.
  if (::fstat(fd, st) != 0) *err = errno;
  else if (S_ISDIR(st->st_mode)) *err = EISDIR;
  else if (!S_ISREG(st->st_mode)) *err = EINVAL;
  if (*err == 0) return fd;
  ::close(fd);
  return -1;
}

FalhaFicheiro Origem::abrir(int pasta, const QString& nome, const QString& caminho) {
  fechar();
  caminho_ = caminho;
  struct stat st {};
  int err = 0;
  fd_ = abrirFicheiro(pasta, nome, &st, &err);
  if (fd_ < 0) return {numeroErro(err), caminho, razaoAbertura(err)};
  tamanho_ = st.st_size;
  return {};
}

FalhaFicheiro Origem::ler(qint64 pos, char* buf, qint64 n) {
  qint64 lido = 0;
  while (lido < n) {
    // pread may return less than asked: of 65536 bytes, after 4096 the next call asks for 61440 at
    // pos + 4096. It leaves the file offset alone, so a Retry can repeat the block.
    const ssize_t r = ::pread(fd_, buf + lido, size_t(n - lido), off_t(pos + lido));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return FalhaFicheiro::doErrno(errno, caminho_);
    if (r == 0) return {erros::kIO, caminho_, QStringLiteral("O ficheiro ficou mais pequeno durante a cópia")};
    lido += r;
  }
  return {};
}

void Origem::fechar() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FalhaFicheiro sincronizarFicheiros(int dirfd, const QByteArray& pasta, const QList<QByteArray>& nomes) {
  const auto mostrar = [&](const QByteArray& n) { return plat::nomeDoSistema(pasta.isEmpty() ? n : pasta + '/' + n); };
  int algum = -1;
  bool porFicheiro = false;
  FalhaFicheiro falha;
  for (const QByteArray& n : nomes) {
    const int fd = ::openat(dirfd, n.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      falha = FalhaFicheiro::doErrno(errno, mostrar(n));
      break;
    }
    // Offset 0 with length 0 means through to the end of the file. This writes data only, hence
    // the syncfs below.
    int r = porFicheiro ? -1 : ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                                                SYNC_FILE_RANGE_WAIT_AFTER);
    int err = errno;
    if (r != 0 && (porFicheiro || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ESPIPE)) {
      // Once a range is refused as unsupported, the remaining files go straight to a flush of
      // their own.
      porFicheiro = true;
      err = plat::syncDescriptor(fd);
      r = err ? -1 : 0;
    }
    if (r != 0) {
      ::close(fd);
      falha = FalhaFicheiro::doErrno(err, mostrar(n));
      break;
    }
    // The first descriptor stays open to name the file system for syncfs; an empty list leaves it
    // at -1 and flushes nothing.
    if (algum < 0) algum = fd;
    else ::close(fd);
  }
  if (!falha && algum >= 0 && !porFicheiro && ::syncfs(algum) != 0)
    falha = FalhaFicheiro::doErrno(errno, pasta.isEmpty() ? QFileInfo(mostrar(nomes.first())).absolutePath()
                                                          : plat::nomeDoSistema(pasta));
  if (algum >= 0) ::close(algum);
  return falha;
}

FalhaFicheiro regravar(const QString& caminho, const QByteArray& texto) {
  QString erro;
  // Cleared so that a failure that sets no errno is reported as EIO, not as some earlier call's
  // error.
  errno = 0;
  if (plat::rewritePath(caminho, texto, &erro)) return {};
  return {numeroErro(errno ? errno : EIO), caminho, erro};
}

}  // namespace copias
