#pragma once
// The small steps the copy runs share (the diskette run, the folder run and its recovery,
// the restore): the window's callbacks, the error box's Retry, the yield, a source read in
// blocks, and the flush of files written without flushing. Internal to the files layer:
// only its own sources include it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/errosbackup.h"
#include "platform/listagempasta.h"
#include "platform/yield.h"

namespace copias {

// A path as the system spells it: the bytes of a name that is not UTF-8 come back whole.
inline QByteArray nativo(const QString& c) { return plat::nomeParaSistema(c); }

// The window's callbacks; an empty one does nothing, an empty question answers Cancel.
inline void info(const ChamadasCopia& c, const QString& t) {
  if (c.info) c.info(t);
}
inline bool perguntar(const ChamadasCopia& c, const QString& t) { return c.perguntar && c.perguntar(t); }
inline void avisar(const ChamadasCopia& c, const QString& t) {
  if (c.avisar) c.avisar(t);
}
// The error box: true for Retry.
inline bool repetir(const ChamadasCopia& c, const FalhaFicheiro& f) { return c.erro && c.erro(textoFalha(f)); }

// Runs a step until it succeeds or the user answers Cancel in the error box.
template <class F>
bool comRepeticao(const ChamadasCopia& c, F&& passo) {
  for (;;) {
    const FalhaFicheiro f = passo();
    if (!f) return true;
    if (!repetir(c, f)) return false;
  }
}

// Lets the window live, at most every 50 ms: through the window's callback when it
// gave one, else through the event loop.
class Cedencia {
 public:
  explicit Cedencia(const ChamadasCopia& c) : c_(c) { t_.start(); }
  void operator()();
  // At once, before a step that may take long (the window's callback only).
  void agora();

 private:
  const ChamadasCopia& c_;
  QElapsedTimer t_;
  plat::Yielder y_;
};

// The reason an open was refused, in the user's words (a link, a folder, not a regular file …).
QString razaoAbertura(int err);

// Opens `nome` (relative to the folder `pasta`, or AT_FDCWD) for reading: never through a
// link, never waiting for a writer on a FIFO, and only when it is a regular file. -1 with
// the reason's errno in *err otherwise (EISDIR a folder, EINVAL any other kind of file).
int abrirFicheiro(int pasta, const QString& nome, struct stat* st, int* err);

// A source opened for reading in blocks at known offsets, so a repeated read reads the same
// bytes. Opened as abrirFicheiro opens; `caminho` is what a failure names.
class Origem {
 public:
  Origem() = default;
  Origem(const Origem&) = delete;
  Origem& operator=(const Origem&) = delete;
  ~Origem() { fechar(); }
  FalhaFicheiro abrir(int pasta, const QString& nome, const QString& caminho);
  qint64 tamanho() const { return tamanho_; }
  FalhaFicheiro ler(qint64 pos, char* buf, qint64 n);
  void fechar();

 private:
  int fd_ = -1;
  QString caminho_;
  qint64 tamanho_ = 0;
};

// Flushes files written without flushing, once, after all the writes: each file's data
// written out and waited for (a failed write is told by its file), then its file system
// flushed once for their metadata and the disk's cache (one fsync a file would empty the
// disk's cache once a file). Where the file system cannot write a range, each file is
// flushed on its own. `nomes` are relative to the folder `dirfd` whose path is `pasta`, or
// paths with AT_FDCWD and an empty `pasta`. The folder itself is not flushed.
FalhaFicheiro sincronizarFicheiros(int dirfd, const QByteArray& pasta, const QList<QByteArray>& nomes);

// A list or record of the runs replaced whole through a flushed temporary (plat::rewritePath);
// the old one stays on a failure.
FalhaFicheiro regravar(const QString& caminho, const QByteArray& texto);

}  // namespace copias
