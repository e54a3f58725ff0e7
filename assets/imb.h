#pragma once
// IMB, "Calvenor2020 - Gestão de Imóveis": the fixed-assets window. Its menus and two
// pictures open the asset windows over the main window's background picture; the
// operator's level, handed through FNivel, enables and shows or disables and hides its
// menus and controls by the access rules of "ZivNiv.Inf".
#include <functional>

#include "controls/base/janelamodulo.h"

class Imagem;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

namespace imobilizado {

class IMB : public JanelaModulo {
  Q_OBJECT

 public:
  explicit IMB(QWidget* parent = nullptr);  // the window's load

  // ---- design constants (twips) ----
  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;

  // ---- controls, by their names ----
  ctl::Nimbreluro* IM1 = nullptr;        // strip along the top edge
  Imagem* Image2 = nullptr;              // background picture, stretched
  Imagem* Image1(int i) const;           // members 0, 1 and 9; nullptr for any other
  plat::RotuloOculto* FNivel = nullptr;  // the operator's level; a change applies the rules
  // itemMenu("imb012", "imb01", "mnuend"): a menu entry or menu heading by its control name.

  // Gives the entry `entrada` its window: the entry is enabled and opens it. False, and
  // nothing changed, for a name that is no entry. Entries without one stay disabled.
  using JanelaModulo::definirAbertura;

  // ---- handlers ----
  void FNivel_Change();  // the access rules of FNivel's level, then the pictures' links
  void mnuend_Click();   // "Sair do Imobilizado"
  void Image1_Click(int i);
  void Image1_MouseDown(int i, qint16 Button);
  void Image1_MouseUp(int i, qint16 Button);

 private:
  void criarMenus();
  void criarControlos();
  void ligarJanelas();
  void dispor() override;
};

// Opens IMB (loading it when it is not open) with the operator's level: the rules of
// that level apply also when FNivel already holds it.
IMB* AbrirIMB(const QString& nivel);

}  // namespace imobilizado
