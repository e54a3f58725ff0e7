#pragma once
// BNK44, "Balancete de Contas Bancárias": the trial balance of the active bank
// accounts at a chosen date (general, this year's, book and available columns,
// then a totals row) and its print. The window writes no data file.
#include <QWidget>

#include <vector>

#include "bank/ficheiros/balancetebanco.h"
#include "janelas/crescimento.h"
#include "janelas/janelatrabalho.h"

class QLabel;
namespace ctl {
class BtImg;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace banco {

class BNK44 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit BNK44(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB2 = nullptr;     // title
  ctl::Nimbreluro* LB3 = nullptr;     // frame of the grid
  plat::Grelha* Grid1 = nullptr;      // the trial balance
  ctl::Nimbreluro* LB4 = nullptr;     // button bar
  ctl::BtImg* Botao5 = nullptr;       // "Imprimir"
  ctl::BtImg* Botao4 = nullptr;       // "Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;       // "Voltar"
  ctl::Nimbreluro* FrData = nullptr;  // date panel
  ctl::Txt* Dataem = nullptr;
  ctl::BtImg* Botao3 = nullptr;          // "Cancelar"
  ctl::BtImg* Botao2 = nullptr;          // "Consultar"
  ctl::Nimbreluro* FrEspera = nullptr;   // wait panel
  plat::Imagem* Picture1 = nullptr;      // progress box
  ctl::Nimbreluro* FrPrint = nullptr;    // print panel
  ctl::ChBx* ChBx1 = nullptr;            // "Imprimir linhas no balancete"
  ctl::BtImg* Botao6 = nullptr;          // "Imprimir"
  ctl::BtImg* Botao7 = nullptr;          // "Ver Antes"
  ctl::BtImg* Botao8 = nullptr;          // "Cancelar"
  plat::RotuloOculto* Label4 = nullptr;  // "0" preview, any other number the printer

  // ---- handlers ----
  void Dataem_GotFocus();
  void Dataem_KeyPress(qint16& keyAscii);
  void Dataem_LostFocus();
  void Botao1_Click();
  void Botao2_Click();  // the query
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label4_Click();  // the print

  // How often a query serves the events (ms); tests make it 0 to act in the
  // middle of one.
  int intervaloCeder = 50;

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor() override;

  // The last query's lines, which the grid shows and the print takes.
  std::vector<LinhaBalancete> linhas_;
  janelas::Crescimento crescimento_;
};

}  // namespace banco
