#pragma once
// TRC, "Calvenor2020 - Gestão de Terceiros": the third parties' module window. A menu bar
// and a row of pictures open the third-party forms over the main window's background
// picture; it holds no data of its own. While no entity was ever created it reminds the
// user, at each activation, to create one first.
#include <functional>

#include "controls/base/janelamodulo.h"

class Imagem;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

class TRC : public JanelaModulo {
  Q_OBJECT

 public:
  explicit TRC(QWidget* parent = nullptr);  // the window's load

  // ---- design constants (twips) ----
  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;

  // ---- controls, by their names ----
  ctl::Nimbreluro* IM1 = nullptr;        // strip along the top edge
  Imagem* Image2 = nullptr;              // background picture, stretched
  Imagem* Image1(int i) const;           // members 0, 3, 4, 5 and 6; nullptr for any other
  plat::RotuloOculto* FNivel = nullptr;  // the operator's level as the main window copies it; not acted on
  // itemMenu("TRC011", "Trc04", "Mout"): a menu entry or menu title by its control name.

  // Gives the entry `entrada` its window: the entry is enabled and opens it, and its
  // picture (if it has one) shows as usable. False, and nothing changed, for a name that
  // is no entry. Entries without one stay visible and disabled.
  bool definirAbertura(const QString& entrada, std::function<void()> abrir);

  // ---- handlers ----
  void Mout_Click();  // "Sair"
  void Image1_Click(int i);
  void Image1_MouseDown(int i, qint16 Button);
  void Image1_MouseUp(int i, qint16 Button);
  void Form_Activate();  // the warning while no entity exists

 protected:
  bool event(QEvent* e) override;

 private:
  void criarMenus();
  void ligarJanelas();
  void criarControlos();
  void mostrarImagens();
  void dispor() override;

  // The warning's own box takes the activation away and gives it back when it closes:
  // that return is no new activation.
  bool avisando_ = false;
  bool regressoDoAviso_ = false;
};
