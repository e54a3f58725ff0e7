#pragma once
// Cax51, "Indexar Ficheiros da Caixa": rebuilds the cash totals from the valid movements,
// with a progress text and bar. One rebuild per opening.
#include <QWidget>

#include "janelas/janelatrabalho.h"

namespace plat {
class Imagem;
}  // namespace plat
class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
}

namespace caixa {

class Cax51 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Cax51(QWidget* parent = nullptr);

  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // panel of the progress
  QLabel* Label1 = nullptr;                // "0 registos indexados", then the count
  plat::Imagem* Picture1 = nullptr;        // progress bar
  ctl::BtImg* Botao2 = nullptr;            // "Indexar"
  ctl::BtImg* Botao1 = nullptr;            // "Voltar"

  void Botao2_Click();  // the rebuild
  void Botao1_Click();

  bool aIndexar() const { return ocupado_; }

 private:
  void progresso(qint64 feitos, qint64 total);
};

}  // namespace caixa
