#pragma once
// BNKJuros, "Calcular Montante a Pagar por de um Empréstimo": the amount, annual rate and
// months of a loan give its monthly payment, its total interest and a table of the months,
// which prints as a listing. The window reads and writes no file and shows no messages.
#include <QWidget>

#include <memory>

#include "bank/ficheiros/emprestimo.h"
#include "janelas/janelatrabalho.h"

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace banco {

class BNKJuros : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit BNKJuros(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // inputs, results and buttons
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  ctl::Txt* Txt1 = nullptr;  // amount
  ctl::Txt* Txt2 = nullptr;  // annual rate
  ctl::Txt* Txt3 = nullptr;  // months
  ctl::Nimbreluro* LB3 = nullptr;    // monthly payment
  ctl::Nimbreluro* Juros = nullptr;  // total interest
  ctl::Botao* Botao1 = nullptr;      // "Cálcular"
  ctl::Botao* Botao3 = nullptr;      // "Imprimir"
  ctl::Botao* Botao2 = nullptr;      // "Voltar"
  ctl::Nimbreluro* LB4 = nullptr;    // holds the table
  plat::Grelha* Grid1 = nullptr;     // the months

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Txt_KeyPress(ctl::Txt* campo, qint16& k);

 private:
  void criarControlos();
  void activarBotoes(bool sim);

  // The last calculation, whose months the table shows (a row's RowData its month's place
  // + 1); the print takes it from here.
  std::shared_ptr<const TabelaEmprestimo> tabela_;

};

}  // namespace banco
