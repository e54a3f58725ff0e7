#pragma once
// A listing's spool, owned from the moment its name is asked for until the preview or
// the printer takes it. NomeFicheiroTemp creates the file at once, so every path out of
// a listing that does not hand the spool on must delete it; this owner does that.
#include <QString>

#include <exception>

namespace impressao {

class SpoolListagem {
 public:
  SpoolListagem() = default;  // owns nothing
  // A fresh spool from NomeFicheiroTemp; throws as it does.
  static SpoolListagem novo();
  // Takes over an existing spool.
  explicit SpoolListagem(QString caminho) : caminho_(std::move(caminho)) {}

  // Deletes the spool unless a window keeps it (ReterSpool): the preview that shows it
  // deletes it when it closes, and the printer deletes the spools nobody keeps.
  ~SpoolListagem();
  SpoolListagem(SpoolListagem&& o) noexcept;
  SpoolListagem& operator=(SpoolListagem&& o) noexcept;
  SpoolListagem(const SpoolListagem&) = delete;
  SpoolListagem& operator=(const SpoolListagem&) = delete;

  const QString& caminho() const { return caminho_; }
  // Where a spool path is expected (VaBvx::Abrir, ImprimirSpool).
  operator const QString&() const { return caminho_; }
  bool isEmpty() const { return caminho_.isEmpty(); }

  // Gives the spool up: the caller deletes it from now on.
  QString entregar();
  // Closes the spool for writing, if it is open, and deletes it now.
  void eliminar();
  // A listing that stopped on `e`: deletes the spool, tells the user (the text names the
  // file and the system's reason) and returns that text.
  QString falhou(const std::exception& e);

 private:
  QString caminho_;
};

}  // namespace impressao
