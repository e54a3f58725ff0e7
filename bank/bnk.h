#pragma once
// BNK, "Calvenor2020 - Gestão Bancária": the bank module's window. Menus and seven
// toolbar pictures open the bank forms over a background picture the main window hands
// in; the operator's level, handed through FNivel, shows or hides them by the access
// rules. It warns while no account exists and offers the developer a counter reset.
#include "janelas/janelamenuimagens.h"

class QPushButton;

namespace banco {

class BNK : public janelas::JanelaMenuImagens {
  Q_OBJECT

 public:
  explicit BNK(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  plat::Imagem* Image1 = nullptr;  // background; the main window puts its picture here
  plat::Imagem* Image3 = nullptr;  // strip along the top edge
  // 0..6; nullptr out of range.
  plat::Imagem* Image2(int i) const { return imagem(i); }
  plat::RotuloOculto* FNivel = nullptr;  // the operator's level; a change applies the rules
  QPushButton* Command1 = nullptr;       // the developer's counter reset
  // itemMenu("mnu11"): a menu entry or menu heading by its control name.

  // ---- handlers ----
  void FNivel_Change();  // the access rules of FNivel's level, then the pictures' links
  void Command1_Click();
  void Sair_Click() { sairModulo(); }
  void Image2_Click(int i) { clicarImagem(i); }
  void Image2_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
  void Image2_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }
  void Form_Activate() override;  // the developer's button, or the warning while no account exists

 private:
  void criarMenus();
  void criarControlos();
  void ligarJanelas();

  bool aRepor_ = false;  // the counter reset's input box is up: its activations are its own
};

}  // namespace banco
