#pragma once
// Cax, the cash book's module window: menus and picture buttons that open the cash forms
// over a background picture the main window hands in. It holds no data of its own.
#include "janelas/janelamenuimagens.h"

namespace caixa {

class Cax : public janelas::JanelaMenuImagens {
  Q_OBJECT

 public:
  explicit Cax(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* IM1 = nullptr;  // band along the top edge
  // 0..4; nullptr out of range.
  plat::Imagem* Image1(int i) const { return imagem(i); }
  plat::RotuloOculto* Fnivel = nullptr;  // the operator's access level as the main window copies it
  plat::Imagem* Image2 = nullptr;        // background picture
  // itemMenu("cax011"): a menu entry or top-level menu by its control name.

  // ---- handlers ----
  void cax011_Click();  // values in cash
  void Cax032_Click();  // cash sheet of a day
  void Cax033_Click();  // cash sheet of a period
  void Cax041_Click();  // diary of cash movements
  void Cax042_Click();  // monthly cash table and chart
  void cax061_Click();  // annulment of a cash movement
  void cax051_Click();  // rebuild of the cash totals
  void Sair_Click() { sairModulo(); }
  void Image1_Click(int i) { clicarImagem(i); }
  void Image1_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
  void Image1_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }
  // Opens the raw record browser Cax59. No menu entry or picture leads here.
  void AbrirCax59();

 private:
  void criarMenus();
  void criarControlos();
};

}  // namespace caixa
