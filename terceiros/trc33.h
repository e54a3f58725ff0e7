#pragma once
// TRC33, "Extracto de Conta de Terceiros": the statement of current account of one entity
// over a period, picked from the active entities, with its running balance, and its
// print. The window reads files only.
#include <memory>

#include "terceiros/janelaentidade.h"

namespace terceiros {

class LinhasExtractoEntidade;

class TRC33 : public JanelaEntidade {
  Q_OBJECT

 public:
  explicit TRC33(QWidget* parent = nullptr);  // the window's load

  // How often a query lets events in; a test sets 0 so it does at every step, however fast.
  void setYieldIntervalForTests(int ms) { intervaloCeder_ = ms; }

 protected:
  QString encherEntidades() override;
  void escolherLinha(int r) override;
  QString consultarPeriodo(const QString& desde, const QString& ate) override;
  void limparLinhas() override;
  EscritaImpressao impressao() override;

 private:
  // The statement's rows beside Grid2: a grid row's RowData is its place in them + 1.
  std::shared_ptr<const LinhasExtractoEntidade> extracto_;
  int intervaloCeder_ = 50;
};

// Opens the statement window, or brings the open one to the front.
TRC33* AbrirTRC33();

}  // namespace terceiros
