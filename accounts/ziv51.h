#pragma once
// "Indexação de Contas": rebuilds the account balances from the chart and the diary,
// showing the counts and a bar while it runs. A second start is refused while a run is
// going on, and closing the window during a run waits for the run's end.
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

namespace contas {

class Ziv51 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Ziv51(QWidget* parent = nullptr);  // the window's load

  ctl::Nimbreluro* LB1 = nullptr;  // title panel
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
  QLabel *NContV = nullptr, *NContP = nullptr, *NRegV = nullptr, *NRegP = nullptr;
  plat::Imagem* P1 = nullptr;
  ctl::Botao* Botao1 = nullptr;  // "Iniciar Indexação"
  ctl::Botao* Voltar = nullptr;

  void Botao1_Click();  // the rebuild
  void Voltar_Click();

  bool aCorrer() const { return ocupado_; }
  bool fechoPendente() const { return fecharPedido_; }

 private:
  void desenharBarra(double valor, double escala);
};

}  // namespace contas
