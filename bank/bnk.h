#pragma once
// BNK, "Calvenor2020 - Gestão Bancária": the bank module's window. Menus and seven
// toolbar pictures open the bank forms over a background picture the main window hands
// in; the operator's level, handed through FNivel, shows or hides them by the access
// rules. It warns while no account exists and offers the developer a counter reset.
#include <functional>

#include "controls/base/janelamodulo.h"

class Imagem;
class QPushButton;
namespace plat {
class RotuloOculto;
}

namespace banco {

class BNK : public JanelaModulo {
  Q_OBJECT

 public:
  explicit BNK(QWidget* parent = nullptr);  // the window's load

  // ---- design constants (twips) ----
  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;

  // ---- controls, by their names ----
  Imagem* Image1 = nullptr;              // background; the main window puts its picture here
  Imagem* Image3 = nullptr;              // strip along the top edge
  Imagem* Image2(int i) const;           // 0..6; nullptr out of range
  plat::RotuloOculto* FNivel = nullptr;  // the operator's level; a change applies the rules
  QPushButton* Command1 = nullptr;       // the developer's counter reset
  // itemMenu("mnu11"): a menu entry or menu heading by its control name.

  // Gives the entry `entrada` its window: the entry is enabled and opens it. False, and
  // nothing changed, for a name that is no entry. Entries without one stay disabled.
  using JanelaModulo::definirAbertura;

  // ---- handlers ----
  void FNivel_Change();  // the access rules of FNivel's level, then the pictures' links
  void Command1_Click();
  void Sair_Click();
  void Image2_Click(int i);
  void Image2_MouseDown(int i, qint16 Button);
  void Image2_MouseUp(int i, qint16 Button);
  void Form_Activate();  // the warning while no account exists

 protected:
  bool event(QEvent* e) override;

 private:
  void criarMenus();
  void criarControlos();
  void ligarJanelas();
  void dispor() override;

  // The warning's own box takes the activation away and gives it back: that return is
  // not a new activation of the window.
  bool avisando_ = false;
  bool desactivadaPeloAviso_ = false;
  bool aRepor_ = false;  // the counter reset's input box is up
};

}  // namespace banco
