#pragma once
// Bnk45, "Relação de Cheques Emitidos": the valid cheques issued on one account, for a
// range of payees and of dates, by date with a running sum; re-sorted on a column title
// (the sum worked out again), searched by cheque number, and printed or previewed.
// The window writes no file.
#include "bank/janelacheques.h"

namespace plat {
class RotuloOculto;
}

namespace banco {

class Bnk45 : public JanelaCheques {
  Q_OBJECT

 public:
  explicit Bnk45(QWidget* parent = nullptr);  // the window's load

  // ---- its own controls (the rest are the cheque windows' shared ones) ----
  ctl::Nimbreluro* FrPrint = nullptr;  // print panel
  ctl::BtImg* Botao6 = nullptr;        // "Ver Antes"
  ctl::BtImg* Botao7 = nullptr;        // "Imprimir"
  ctl::BtImg* Botao8 = nullptr;        // "Cancelar"
  plat::RotuloOculto* Label7 = nullptr;  // "0" preview, any other number the printer

  // ---- handlers ----
  void Grid1_MouseDown(int button);
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label7_Click();  // the print

};

}  // namespace banco
