#pragma once
// BNK61, "Anular uma Conta Bancária": an active account found by its exact number, its
// holder and bank shown, and its status set to annulled.
#include <QWidget>

#include <optional>

#include "bank/ficheiros/contasbancarias.h"

namespace ctl {
class BtImg;
class Txt;
}  // namespace ctl
class QLabel;

namespace banco {

class BNK61 : public QWidget {
  Q_OBJECT

 public:
  explicit BNK61(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Txt* Txt1 = nullptr;  // the account number to find
  ctl::BtImg* Botao3 = nullptr;  // "Confirmar"
  QLabel* Titular = nullptr;
  QLabel* Banco = nullptr;
  ctl::BtImg* Botao2 = nullptr;  // "Eliminar"
  ctl::BtImg* Botao1 = nullptr;  // "Voltar"

  // ---- handlers ----
  void Txt1_KeyPress(qint16& k);
  void Botao3_Click();
  void Botao2_Click();
  void Botao1_Click();

 private:
  void procurar();

  std::optional<ContaEncontrada> encontrada_;  // the account "Eliminar" annuls
};

}  // namespace banco
