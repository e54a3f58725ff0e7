#pragma once
// TRC31, "Relação de Entidades": the active entities between two names and two kinds in a
// grid that a press on a column title sorts, and the simple or complete print of what the
// grid shows. The window writes no data file.
#include <QWidget>

#include <memory>

#include "janelas/crescimento.h"
#include "janelas/janelatrabalho.h"
#include "janelas/rotaimpressao.h"
#include "terceiros/ficheiros/listaentidades.h"

class QComboBox;
class QLabel;
class QRadioButton;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace terceiros {

class TRC31 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit TRC31(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // frame of the grid
  plat::Grelha* Grid1 = nullptr;   // the entities
  ctl::Nimbreluro* LB3 = nullptr;  // button bar
  ctl::BtImg* Botao5 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao4 = nullptr;    // "Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* FR1 = nullptr;  // selection panel
  ctl::Txt* Txt1 = nullptr;        // from name
  ctl::Txt* Txt2 = nullptr;        // to name
  QComboBox* Combo1 = nullptr;     // from kind
  QComboBox* Combo2 = nullptr;     // to kind
  ctl::BtImg* Botao3 = nullptr;    // "Cancelar"
  ctl::BtImg* Botao2 = nullptr;    // "Consultar"
  ctl::Nimbreluro* FR2 = nullptr;  // print panel
  QRadioButton* Option1 = nullptr;  // "Listagem Simples"
  QRadioButton* Option2 = nullptr;  // "Listagem Completa"
  ctl::BtImg* Botao6 = nullptr;     // "Imprimir"
  ctl::BtImg* Botao8 = nullptr;     // "Ver Antes"
  ctl::BtImg* Botao7 = nullptr;     // "Cancelar"
  plat::Imagem* Picture1 = nullptr;  // progress of a print
  plat::RotuloOculto* Label1 = nullptr;  // simple print: "0" preview, any other number the printer
  plat::RotuloOculto* Label6 = nullptr;  // complete print: the same

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();  // the selection
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label1_Click();  // simple print
  void Label6_Click();  // complete print
  void Grid1_MouseDown(int botao);

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void encaminhar(janelas::Rota rota);
  void imprimir(bool completa);
  void listar(bool completa);  // the print, run under the window's guard
  void dispor() override;

  // The texts of the selection that filled the grid, for the print's selection line.
  QString nomeDe_, nomeAte_, tipoDe_, tipoAte_;
  // The rows of that selection beside Grid1: a grid row's RowData is its place in them + 1.
  std::shared_ptr<const ListaEntidades> lista_;
  janelas::Crescimento crescimento_;
};

}  // namespace terceiros
