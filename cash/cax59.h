#pragma once
// Cax59, "Base de dados da Caixa": the raw records of the cash movement file within a
// range of record numbers, one column per field, annulled and empty records as stored.
// A maintenance view: the cash window holds its opener, and nothing calls it.
#include <QWidget>

#include "janelas/janelatrabalho.h"

namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace caixa {

class Cax59 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Cax59(QWidget* parent = nullptr);  // the window's load

  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // frame of the grid
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB3 = nullptr;  // button bar
  ctl::Botao* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // range panel
  ctl::Txt* Txt1 = nullptr;        // from record
  ctl::Txt* Txt2 = nullptr;        // to record
  ctl::Botao* Botao3 = nullptr;    // "Cancelar"
  ctl::Botao* Botao2 = nullptr;    // "Consultar"

  void Botao2_Click();  // lists the range
  void Botao3_Click();
  void Botao1_Click();

 private:
  void dispor() override;
};

}  // namespace caixa
