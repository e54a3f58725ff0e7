#pragma once
// Cax11, "Valores em Caixa": the totals of money in and out and the value in cash, as
// the totals record holds them (they are not recomputed here).
#include <QWidget>

class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
}

namespace caixa {

class Cax11 : public QWidget {
  Q_OBJECT

 public:
  explicit Cax11(QWidget* parent = nullptr);  // the window's load

  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // panel of the values
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  ctl::Nimbreluro* Entr = nullptr;   // total of money in
  ctl::Nimbreluro* Sair = nullptr;   // total of money out
  ctl::Nimbreluro* Saldo = nullptr;  // value in cash
  ctl::BtImg* Botao1 = nullptr;      // "Voltar"

  void Botao1_Click();
};

}  // namespace caixa
