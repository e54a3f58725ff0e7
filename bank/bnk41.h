#pragma once
// BNK41, "Relação de Contas Bancárias": the accounts that count, one block of rows each,
// built once at load, and their print or preview. The window writes no data file.
#include <QWidget>

#include <vector>

#include "bank/listagemcontas.h"
#include "janelas/crescimento.h"
#include "janelas/janelatrabalho.h"

namespace ctl {
class BtImg;
class Nimbreluro;
}
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace banco {

class BNK41 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit BNK41(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // frame of the list
  plat::Grelha* Grid1 = nullptr;   // the accounts
  ctl::Nimbreluro* LB3 = nullptr;  // button bar
  ctl::BtImg* Botao2 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* FrPrint = nullptr;    // print panel
  ctl::BtImg* Botao6 = nullptr;          // "Ver Antes"
  ctl::BtImg* Botao7 = nullptr;          // "Imprimir"
  ctl::BtImg* Botao8 = nullptr;          // "Cancelar"
  plat::RotuloOculto* Label7 = nullptr;  // "0" preview, any other number the printer

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label7_Click();  // the print
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;

  std::vector<LinhaListaContas> linhas_;  // the grid's rows, as printed
  janelas::Crescimento crescimento_;
};

}  // namespace banco
