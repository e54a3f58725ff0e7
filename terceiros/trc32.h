#pragma once
// TRC32, "Diário de Movimentos nas C/correntes de Terceiros": the registers of the third
// parties' diary within a register range, a period and a range of entity names, with
// their running sum, and the print of what the grid shows. The window reads files only.
#include <QWidget>

#include <memory>

#include "janelas/crescimento.h"
#include "janelas/janelatrabalho.h"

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

struct ConsultaDiarioEntidades;

class TRC32 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit TRC32(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // frame of the grid
  plat::Grelha* Grid1 = nullptr;   // the registers
  ctl::Nimbreluro* LB3 = nullptr;  // button bar
  ctl::BtImg* Botao5 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao2 = nullptr;    // "Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;    // "Voltar"
  plat::RotuloOculto* Label7 = nullptr;  // "0" preview, any other number the printer
  ctl::Nimbreluro* FR1 = nullptr;  // selection panel
  ctl::Txt* Txt1 = nullptr;        // from register
  ctl::Txt* Txt2 = nullptr;        // to register
  ctl::Txt* Txt3 = nullptr;        // from date
  ctl::Txt* Txt4 = nullptr;        // to date
  ctl::Txt* Txt5 = nullptr;        // from entity name
  ctl::Txt* Txt6 = nullptr;        // to entity name
  ctl::BtImg* Botao4 = nullptr;    // "Cancelar"
  ctl::BtImg* Botao3 = nullptr;    // "Consultar"
  ctl::Nimbreluro* FR2 = nullptr;  // print panel
  ctl::BtImg* Botao8 = nullptr;    // "Cancelar"
  ctl::BtImg* Botao6 = nullptr;    // "Ver Antes"
  ctl::BtImg* Botao7 = nullptr;    // "Imprimir"
  plat::Imagem* Picture1 = nullptr;  // the run's progress

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();  // the selection
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label7_Click();  // the print

  // How often a selection lets events through (ms); a test makes it yield at every step.
  void setYieldIntervalForTests(int ms) { intervaloCeder_ = ms; }

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void activarBotoes(bool sim);
  void consultar();
  void imprimir();

  // The rows the grid shows, kept beside it: the print writes its rows from them.
  std::shared_ptr<const ConsultaDiarioEntidades> linhas_;
  int intervaloCeder_ = 50;
  janelas::Crescimento crescimento_;
};

// Opens the diary listing (or brings the open one to the front).
TRC32* AbrirTRC32();

}  // namespace terceiros
