#pragma once
// "Indexação de Fichas de Terceiros": the entities' totals rebuilt from their valid
// registers, with the count of registers read and a bar while it runs. A second start is
// refused while a run is going on, and closing the window during a run waits for its end.
#include <QWidget>

#include "janelas/janelatrabalho.h"

namespace plat {
class Imagem;
}  // namespace plat
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl

namespace terceiros {

class TRC61 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit TRC61(QWidget* parent = nullptr);  // the form's load

  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QLabel* Label3 = nullptr;  // registers to read, counted at load
  QLabel* Label4 = nullptr;  // registers read by the run
  plat::Imagem* Picture1 = nullptr;
  ctl::Botao* Botao2 = nullptr;  // "Iniciar Indexacção"
  ctl::Botao* Botao1 = nullptr;  // "Voltar"

  void Botao2_Click();  // the rebuild
  void Botao1_Click();

  bool aCorrer() const { return ocupado_; }

 private:
  void desenharBarra(qint64 feito);

  qint64 aIndexar_ = 0;  // the registers counted at load, the bar's scale
};

}  // namespace terceiros
