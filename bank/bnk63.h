#pragma once
// Bnk63, "Anular um Cheque Emitido": the valid cheques of one account listed as in the
// issued-cheques list, and one of them annulled (its status only) from the annul panel.
#include "bank/janelacheques.h"

class QLabel;

namespace banco {

class Bnk63 : public JanelaCheques {
  Q_OBJECT

 public:
  explicit Bnk63(QWidget* parent = nullptr);  // the window's load

  // ---- its own controls (the rest are the cheque windows' shared ones) ----
  ctl::Nimbreluro* FrNul = nullptr;  // annul panel
  QLabel* LbCheque = nullptr;        // the held cheque as the list shows it
  QLabel* LbData = nullptr;
  QLabel* LbOrdem = nullptr;
  QLabel* LbValor = nullptr;
  ctl::BtImg* Botao6 = nullptr;  // "Eliminar"
  ctl::BtImg* Botao7 = nullptr;  // "Cancelar"

  // ---- handlers ----
  void Botao5_Click();  // "Eliminar Cheque": the annul panel
  void Botao6_Click();  // the annulment
  void Botao7_Click();

  // The register number of the cheque the annul panel holds; 0 none.
  double chequeRetido() const { return retido_.NReg; }

 private:
  RegChequeEmitido retido_;
};

}  // namespace banco
