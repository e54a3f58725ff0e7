#pragma once
// A medium for tests: a row of folders standing for diskettes, each holding at most
// `capacidade` bytes; a write past it stops at the limit and answers "disk full" (61).
// An OK to a prompt for another medium takes the next one (created empty when new).
#include <QString>

#include <functional>

#include "backup/ficheiros/suporte.h"

namespace copias {

class SuporteTeste : public SuporteDisco {
 public:
  // Media live in base/1, base/2, ...; medium 1 is in the drive.
  SuporteTeste(const QString& base, qint64 capacidade);

  qint64 capacidade() const { return capacidade_; }
  // The medium in the drive, from 1; how many have been used.
  int atual() const { return atual_; }
  int usados() const { return usados_; }
  QString pasta(int n) const;
  // Puts medium n in the drive (created empty when new); 0 leaves the drive empty (71).
  void inserir(int n);
  // Media handed out by suporteTrocado() go on from the one in the drive, or are the one
  // aoTrocar(atual) names (the same one, when the user left it in the drive).
  void suporteTrocado() override;
  std::function<int(int atual)> aoTrocar;
  // Puts in the medium the user was asked for, or the one aoPedir(n) names (a wrong one).
  void suportePedido(int n) override;
  std::function<int(int pedido)> aoPedir;
  // Bytes of regular files on the medium in the drive.
  qint64 ocupado() const;
  // The next n calls of verificar() answer 71, as a drive without a medium.
  void falharVerificacao(int n) { falhasVerificar_ = n; }

  // Each medium's root takes at most n files; a new one past them is refused as "disk
  // full", as a root folder with a fixed number of entries does. 0: no limit.
  void limitarFicheiros(int n) { maxFicheiros_ = n; }

  FalhaFicheiro verificar() override;
  std::unique_ptr<EscritaSuporte> criar(const QString& nome, FalhaFicheiro* falha) override;
  qint64 livre() const override { return atual_ > 0 ? capacidade_ - ocupado() : -1; }

 private:
  QString base_;
  qint64 capacidade_;
  int atual_ = 1;
  int usados_ = 1;
  int falhasVerificar_ = 0;
  int maxFicheiros_ = 0;
};

}  // namespace copias
