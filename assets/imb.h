#pragma once
// IMB, "Calvenor2020 - Gestão de Imóveis": the fixed-assets window. Its menus and two
// pictures open the asset windows over the main window's background picture; the
// operator's level, handed through FNivel, enables and shows or disables and hides its
// menus and controls by the access rules of "ZivNiv.Inf".
#include "janelas/janelamenuimagens.h"

namespace imobilizado {

class IMB : public janelas::JanelaMenuImagens {
  Q_OBJECT

 public:
  explicit IMB(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* IM1 = nullptr;  // strip along the top edge
  plat::Imagem* Image2 = nullptr;  // background picture, stretched
  // Members 0, 1 and 9; nullptr for any other.
  plat::Imagem* Image1(int i) const { return imagem(i); }
  plat::RotuloOculto* FNivel = nullptr;  // the operator's level; a change applies the rules
  // itemMenu("imb012", "imb01", "mnuend"): a menu entry or menu heading by its control name.

  // ---- handlers ----
  void FNivel_Change();                          // the access rules of FNivel's level, then the pictures' links
  void mnuend_Click() { sairModulo(); }          // "Sair do Imobilizado"
  void Image1_Click(int i) { clicarImagem(i); }  // a picture the rules hid or disabled takes none
  void Image1_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
  void Image1_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }

 private:
  void criarMenus();
  void criarControlos();
  void ligarJanelas();
};

// Opens IMB (loading it when it is not open) with the operator's level: the rules of
// that level apply also when FNivel already holds it.
IMB* AbrirIMB(const QString& nivel);

}  // namespace imobilizado
