#pragma once
// The removable medium "a:" that diskette sets are written to and read from. The runs go
// through this small interface, so a test medium can stand in for the drive.
#include <QString>
#include <QStringList>

#include <memory>

#include "backup/ficheiros/errosbackup.h"

namespace copias {

// An open file of the medium, written in order from its start.
class EscritaSuporte {
 public:
  virtual ~EscritaSuporte() = default;
  // Writes all of n bytes. On a failure returns it and puts in *escritos the bytes that
  // did reach the medium (a partial write at its limit).
  virtual FalhaFicheiro escrever(const char* dados, qint64 n, qint64* escritos) = 0;
  // Cuts the file back to `tamanho` bytes.
  virtual FalhaFicheiro cortar(qint64 tamanho) = 0;
  // Flushes and closes; a close that loses data is a failure.
  virtual FalhaFicheiro fechar() = 0;
};

class Suporte {
 public:
  virtual ~Suporte() = default;

  // The root folder of the medium now in the drive.
  virtual QString raiz() const = 0;
  // Empty when a medium is ready; else 71 (no medium, not mounted).
  virtual FalhaFicheiro verificar() = 0;
  // Whether the root holds no regular file: folders a volume keeps at its root (lost+found,
  // "System Volume Information") and the user's folders do not make it "not empty".
  virtual bool vazio(FalhaFicheiro* falha) = 0;
  // Deletes the regular files of the root only (no folders, links or special files).
  virtual FalhaFicheiro limpar() = 0;
  // Creates (or empties) the root file `nome` for writing; its close does not flush it.
  virtual std::unique_ptr<EscritaSuporte> criar(const QString& nome, FalhaFicheiro* falha) = 0;
  // Flushes everything written to the medium, once when its part of the run ends.
  virtual FalhaFicheiro sincronizar() = 0;
  // Free bytes on the medium in the drive; -1 when none is ready.
  virtual qint64 livre() const = 0;
  // The names of the regular files in the root, as listed (no dotfiles, folders or links).
  virtual QStringList ficheiros(FalhaFicheiro* falha) = 0;
  // Told after the user answered OK to the disk-full prompt for another medium.
  virtual void suporteTrocado() {}
  // Told after the user answered OK to a prompt for medium n of a set (restore).
  virtual void suportePedido(int n) { (void)n; }

  // Full path of a root file.
  QString caminho(const QString& nome) const;
};

// The drive itself: a volume root on this machine.
class SuporteDisco : public Suporte {
 public:
  explicit SuporteDisco(const QString& raiz) : raiz_(raiz) {}
  QString raiz() const override { return raiz_; }
  FalhaFicheiro verificar() override;
  bool vazio(FalhaFicheiro* falha) override;
  FalhaFicheiro limpar() override;
  std::unique_ptr<EscritaSuporte> criar(const QString& nome, FalhaFicheiro* falha) override;
  QStringList ficheiros(FalhaFicheiro* falha) override;
  FalhaFicheiro sincronizar() override;
  qint64 livre() const override;

 protected:
  QString raiz_;
};

// Opens a file for writing through one descriptor: created, or emptied when it exists (a
// link is refused). With `sincronizar` the close first flushes the data to the medium.
std::unique_ptr<EscritaSuporte> abrirEscritaPosix(const QString& caminho, FalhaFicheiro* falha,
                                                  bool sincronizar = true);

// The same over a descriptor already open for writing (which it then owns).
std::unique_ptr<EscritaSuporte> escritaDeDescritor(int fd, const QString& caminho, bool sincronizar);

inline constexpr const char* kChaveDisquete = "Copias/Disquete";

// "a:" as the runs use it: the root is looked up again at every check, so a medium
// mounted (or a setting made) after the window opened is found on Retry.
class SuporteDisquete : public SuporteDisco {
 public:
  SuporteDisquete() : SuporteDisco(QString()) {}
  FalhaFicheiro verificar() override;
};

// The root of "a:": [Copias] Disquete of "Calvenor2017.ini", which must be the root of a
// mounted volume other than the program folder's and $HOME's. Empty with *falha 71 when it
// is unset, missing, not a volume root or one of those two volumes.
QString raizDisquete(FalhaFicheiro* falha = nullptr);

}  // namespace copias
