/*
 * Owns one listing's spool file through its path, where an empty path means there is nothing to
 * delete. Moving or handing over a spool clears the source, so two owners never delete the same
 * file. Destruction and assignment spare a spool that a window keeps, while eliminar, and falhou
 * through it, delete it regardless.
 */
#include "printing/spoollistagem.h"

#include <QFile>
#include <QFileInfo>

#include "common/gerirficheiros.h"
#include "platform/ui.h"
#include "printing/spool.h"

namespace impressao {

SpoolListagem SpoolListagem::novo() { return SpoolListagem(comum::NomeFicheiroTemp()); }

SpoolListagem::~SpoolListagem() {
  if (!caminho_.isEmpty() && !SpoolRetido(caminho_)) eliminar();
}

SpoolListagem::SpoolListagem(SpoolListagem&& o) noexcept : caminho_(std::move(o.caminho_)) {
  o.caminho_.clear();
}

SpoolListagem& SpoolListagem::operator=(SpoolListagem&& o) noexcept {
  if (this != &o) {
    if (!caminho_.isEmpty() && !SpoolRetido(caminho_)) eliminar();
    caminho_ = std::move(o.caminho_);
    o.caminho_.clear();
  }
  return *this;
}

QString SpoolListagem::entregar() {
  QString c = std::move(caminho_);
  caminho_.clear();
  return c;
}

void SpoolListagem::eliminar() {
  if (caminho_.isEmpty()) return;
  const QString aberto = SpoolEmEscrita();
  // The writer may hold the same file under a relative name, so absolute paths are compared.
  if (!aberto.isEmpty() && QFileInfo(aberto).absoluteFilePath() == QFileInfo(caminho_).absoluteFilePath())
    FecharSpoolEscrita();
  comum::ApagarFicheiroTemp(caminho_);
  caminho_.clear();
}

QString SpoolListagem::falhou(const std::exception& e) {
  eliminar();
  const QString texto = QString::fromUtf8(e.what());
  plat::MsgBox(QStringLiteral("A listagem não foi concluída.\r\n") + texto, plat::vbExclamation);
  return texto;
}

}  // namespace impressao
