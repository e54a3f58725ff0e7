/*
 * Writes, lists, empties and flushes the files of a backup medium through POSIX calls, reporting
 * each failure as a FalhaFicheiro instead of throwing. Files are created through a writer that
 * owns one descriptor. The folder operations, free space aside, check the root before touching it,
 * and those that need its entries share one listing. Files created on a medium are closed
 * unflushed, so a run has to end with sincronizar() for its data to be known to be on the disk.
 */
#include "backup/ficheiros/suporte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/definicoes.h"
#include "platform/listagempasta.h"
#include "platform/programfolder.h"

namespace copias {

namespace {

// Owns the descriptor: fechar() sets it to -1, so the destructor closes it only when a run drops
// the writer early, and then any close error is lost.
class EscritaPosix : public EscritaSuporte {
 public:
  EscritaPosix(int fd, QString caminho, bool sincronizar)
      : fd_(fd), caminho_(std::move(caminho)), sincronizar_(sincronizar) {}
  ~EscritaPosix() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // A short write is continued from where it stopped. *escritos counts this call alone and is set
  // on failure too: with n = 4096, if 1024 bytes go in and the next write fails, it gets 1024,
  // which a caller can use to resume or cut back.
  FalhaFicheiro escrever(const char* dados, qint64 n, qint64* escritos) override {
    qint64 feito = 0;
    while (feito < n) {
      const ssize_t w = ::write(fd_, dados + feito, size_t(n - feito));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        const int err = w < 0 ? errno : ENOSPC;  // no progress at the limit
        if (escritos) *escritos = feito;
        return FalhaFicheiro::doErrno(err, caminho_);
      }
      feito += w;
    }
    if (escritos) *escritos = feito;
    return {};
  }

  FalhaFicheiro cortar(qint64 tamanho) override {
    // ftruncate does not move the file offset. Cutting from 300 to 200 bytes without the seek
    // would put the next write at 300, leaving 100 zero bytes between.
    if (::ftruncate(fd_, off_t(tamanho)) != 0 || ::lseek(fd_, off_t(tamanho), SEEK_SET) < 0)
      return FalhaFicheiro::doErrno(errno, caminho_);
    return {};
  }

  FalhaFicheiro fechar() override {
    if (fd_ < 0) return {};
    int err = 0;
    // EINVAL and EROFS mean the descriptor's file does not support flushing, which is not a lost
    // write.
    if (sincronizar_ && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) err = errno;
    // Unflushed, its writing to the disk starts now, beside the copy of the next files, so
    // the one flush at the end of the run finds little left to write.
    if (!sincronizar_) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    // The flush error, being the first, wins over one from close. EINTR is not retried: Linux has
    // already released the descriptor, and its number may belong to another open file.
    if (::close(fd_) != 0 && err == 0 && errno != EINTR) err = errno;
    fd_ = -1;
    return err ? FalhaFicheiro::doErrno(err, caminho_) : FalhaFicheiro{};
  }

 private:
  int fd_;
  QString caminho_;
  bool sincronizar_;
};

bool dispositivo(const QString& caminho, dev_t* dev) {
  struct stat st {};
  if (::stat(plat::nomeParaSistema(caminho).constData(), &st) != 0) return false;
  *dev = st.st_dev;
  return true;
}

}  // namespace

QString Suporte::caminho(const QString& nome) const { return QDir(raiz()).filePath(nome); }

std::unique_ptr<EscritaSuporte> abrirEscritaPosix(const QString& caminho, FalhaFicheiro* falha, bool sincronizar) {
  // The old file is unlinked rather than emptied: a link in its place goes, not its target,
  // and the file system does not flush a file emptied and written anew on its close.
  const QByteArray nome = plat::nomeParaSistema(caminho);
  struct stat st {};
  // A missing file simply goes on to the open. A directory is not unlinked, so the exclusive open
  // below refuses it with EEXIST.
  if (::lstat(nome.constData(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(nome.constData()) != 0) {
    if (falha) *falha = FalhaFicheiro::doErrno(errno, caminho);
    return {};
  }
  // Exclusive: whatever took the name since the unlink (a FIFO, a link) is refused, not opened.
  const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (falha) *falha = FalhaFicheiro::doErrno(errno, caminho);
    return {};
  }
  if (falha) *falha = {};
  return std::make_unique<EscritaPosix>(fd, caminho, sincronizar);
}

// The writer takes over `fd` and closes it; the caller must not close it again.
std::unique_ptr<EscritaSuporte> escritaDeDescritor(int fd, const QString& caminho, bool sincronizar) {
  return std::make_unique<EscritaPosix>(fd, caminho, sincronizar);
}

FalhaFicheiro SuporteDisco::verificar() {
  if (raiz_.isEmpty() || !QFileInfo(raiz_).isDir()) return {erros::kNaoPreparado, raiz_, {}};
  const QStorageInfo v(raiz_);
  if (!v.isValid() || !v.isReady()) return {erros::kNaoPreparado, raiz_, {}};
  return {};
}

namespace {

// The root's entries with their kinds (links not followed), or the failure of the listing:
// a medium whose root cannot be read is neither empty nor wiped.
struct EntradaRaiz {
  QByteArray nome;
  bool normal = false;  // a regular file
};
// All or nothing: an error clears what was gathered, so no caller acts on half a listing. An entry
// deleted between the listing and its fstatat is skipped.
FalhaFicheiro listarRaiz(const QString& raiz, std::vector<EntradaRaiz>* r) {
  r->clear();
  const int fd = ::open(plat::nomeParaSistema(raiz).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FalhaFicheiro::doErrno(errno, raiz);
  const plat::ListagemPasta l = plat::listarPasta(fd);
  int err = l.erro;
  for (const QByteArray& n : l.nomes) {
    struct stat st {};
    if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      err = errno;
      break;
    }
    r->push_back({n, S_ISREG(st.st_mode)});
  }
  ::close(fd);
  if (err) {
    r->clear();
    return FalhaFicheiro::doErrno(err, raiz);
  }
  return {};
}

}  // namespace

// False also means the check failed, so `falha` tells that from a medium with files. Folders and
// links do not count, but hidden regular files do, though ficheiros() leaves them out.
bool SuporteDisco::vazio(FalhaFicheiro* falha) {
  FalhaFicheiro f = verificar();
  std::vector<EntradaRaiz> entradas;
  if (!f) f = listarRaiz(raiz_, &entradas);
  if (falha) *falha = f;
  if (f) return false;
  return std::none_of(entradas.begin(), entradas.end(), [](const EntradaRaiz& e) { return e.normal; });
}

// The listing is complete before the first removal. It stops at the first failure, with the files
// before it already gone.
FalhaFicheiro SuporteDisco::limpar() {
  if (const FalhaFicheiro f = verificar()) return f;
  std::vector<EntradaRaiz> entradas;
  if (const FalhaFicheiro f = listarRaiz(raiz_, &entradas)) return f;
  for (const EntradaRaiz& e : entradas) {
    // Only regular files of the root itself: a link is not followed, nor removed.
    if (!e.normal) continue;
    const QString c = caminho(plat::nomeDoSistema(e.nome));
    if (::unlink(plat::nomeParaSistema(c).constData()) != 0) return FalhaFicheiro::doErrno(errno, c);
  }
  return {};
}

std::unique_ptr<EscritaSuporte> SuporteDisco::criar(const QString& nome, FalhaFicheiro* falha) {
  if (const FalhaFicheiro f = verificar()) {
    if (falha) *falha = f;
    return {};
  }
  return abrirEscritaPosix(caminho(nome), falha, false);
}

FalhaFicheiro SuporteDisco::sincronizar() {
  if (const FalhaFicheiro f = verificar()) return f;
  const int fd = ::open(plat::nomeParaSistema(raiz_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FalhaFicheiro::doErrno(errno, raiz_);
  const int r = ::syncfs(fd);
  // Kept before close, which may overwrite errno.
  const int err = errno;
  ::close(fd);
  return r == 0 ? FalhaFicheiro{} : FalhaFicheiro::doErrno(err, raiz_);
}

qint64 SuporteDisco::livre() const { return EspacoLivreDisco(raiz_); }

QStringList SuporteDisco::ficheiros(FalhaFicheiro* falha) {
  FalhaFicheiro f = verificar();
  std::vector<EntradaRaiz> entradas;
  if (!f) f = listarRaiz(raiz_, &entradas);
  if (falha) *falha = f;
  if (f) return {};
  QStringList r;
  for (const EntradaRaiz& e : entradas)
    if (e.normal && !e.nome.startsWith('.')) r << plat::nomeDoSistema(e.nome);
  std::sort(r.begin(), r.end());
  return r;
}

// Accepts the configured folder only when it is itself the root of a mounted volume, on another
// device than the program folder and the home folder. With a volume mounted at /media/x, the
// setting /media/x/sub is refused, since its volume's root is /media/x.
QString raizDisquete(FalhaFicheiro* falha) {
  const QString dado = plat::definicaoTexto(QString::fromLatin1(kChaveDisquete));
  const QString canonico = dado.isEmpty() ? QString() : QFileInfo(dado).canonicalFilePath();
  auto recusa = [&]() {
    if (falha) *falha = {erros::kNaoPreparado, dado.isEmpty() ? QStringLiteral("a:") : dado, {}};
    return QString();
  };
  if (canonico.isEmpty() || !QFileInfo(canonico).isDir()) return recusa();
  const QStorageInfo v(canonico);
  if (!v.isValid() || !v.isReady() || QDir(v.rootPath()).canonicalPath() != canonico) return recusa();
  dev_t dv = 0, dp = 0, dh = 0;
  if (!dispositivo(canonico, &dv)) return recusa();
  if (dispositivo(plat::programFolder(), &dp) && dp == dv) return recusa();
  if (dispositivo(QDir::homePath(), &dh) && dh == dv) return recusa();
  if (falha) *falha = {};
  return canonico;
}

FalhaFicheiro SuporteDisquete::verificar() {
  FalhaFicheiro f;
  const QString r = raizDisquete(&f);
  if (f) return f;
  // The setting is read anew on each call, and the root changes only once accepted. It must be set
  // before the base check, which reads it.
  raiz_ = r;
  return SuporteDisco::verificar();
}

}  // namespace copias
