#pragma once
// TRC, "Calvenor2020 - Gestão de Terceiros": the third parties' module window. A menu bar
// and a row of pictures open the third-party forms over the main window's background
// picture; it holds no data of its own. While no entity was ever created it reminds the
// user, at each activation, to create one first.
#include "janelas/janelamenuimagens.h"

namespace terceiros {

class TRC : public janelas::JanelaMenuImagens {
  Q_OBJECT

 public:
  explicit TRC(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* IM1 = nullptr;  // strip along the top edge
  plat::Imagem* Image2 = nullptr;  // background picture, stretched
  // Members 0, 3, 4, 5 and 6; nullptr for any other.
  plat::Imagem* Image1(int i) const { return imagem(i); }
  plat::RotuloOculto* FNivel = nullptr;  // the operator's level as the main window copies it; not acted on
  // itemMenu("TRC011", "Trc04", "Mout"): a menu entry or menu title by its control name.
  // definirAbertura: a picture standing for an entry without a window shows faded.

  // ---- handlers ----
  void Mout_Click() { sairModulo(); }  // "Sair"
  void Image1_Click(int i) { clicarImagem(i); }
  void Image1_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
  void Image1_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }
  void Form_Activate() override;  // the warning while no entity exists

 private:
  void dispor() override;  // with the hourglass on
};

}  // namespace terceiros
