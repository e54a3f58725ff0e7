#pragma once
// IMB11: the assets in use, chosen by a range of locations and an acquisition date, with
// the write-off, the cards of the assets and the complete and simple listings.
#include "assets/janelaimoveis.h"

class QComboBox;
class QLabel;
namespace ctl {
class Txt;
}  // namespace ctl

namespace imobilizado {

class IMB11 : public JanelaListaImoveis {
  Q_OBJECT

 public:
  explicit IMB11(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names (the frame's in JanelaListaImoveis) ----
  ctl::Botao* Botao6 = nullptr;  // "Inserir Novo"
  ctl::Botao* Botao8 = nullptr;  // "Alterar Imóvel"
  ctl::Botao* Botao7 = nullptr;  // "Eliminar Imóvel"
  // "1" refills the grid with every asset in use (the cards set it as they close).
  plat::RotuloOculto* Actualizar = nullptr;
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // "Consultar Imóveis Existentes em:"
  ctl::Txt* Txt1 = nullptr;                // the date of the consult
  QComboBox* Combo1 = nullptr;             // from location
  QComboBox* Combo2 = nullptr;             // to location
  ctl::Nimbreluro* FRNul = nullptr;        // the write-off panel
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // "Eliminar Imóvel"
  ctl::Txt* Txt2 = nullptr;                // the number of the asset written off
  ctl::Txt* Txt3 = nullptr;                // its description
  ctl::Botao* Botao13 = nullptr;           // "Cancelar"
  ctl::Botao* Botao12 = nullptr;           // "Eliminar"
  plat::RotuloOculto* NR = nullptr;        // shows the grid row the panel was opened on

  // ---- handlers ----
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao12_Click();
  void Botao13_Click();
  void Actualizar_Change();
  void Grid1_KeyDown(qint16& tecla, qint16 shift);

 protected:
  void consultar() override;
  ListagemImoveis listagem(bool completa) const override;
  QString tituloListagem(bool completa) const override;

 private:
  // Empties the grid and adds a row for every asset `incluir` accepts, in record order;
  // a file that cannot be read is reported and the grid left as it was. False then.
  bool encher(const std::function<bool(const RegImovel&)>& incluir);
  void abater();

  int linhaAbate_ = 0;  // the grid row the write-off panel was opened on; 0 none
};

// Opens the window, or brings the open one to the front.
QWidget* AbrirIMB11();

}  // namespace imobilizado
