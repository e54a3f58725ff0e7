#pragma once
// Rec, "Calvenor2020 - Controlo de Recibos e Outros Documentos Emitidos ": the documents'
// module window. A menu bar and a row of pictures open the document forms over the main
// window's background picture; it holds no data of its own. While no entity was ever
// created it reminds the user, at each activation, to create one first.
#include "janelas/janelamenuimagens.h"

namespace documentos {

class Rec : public janelas::JanelaMenuImagens {
  Q_OBJECT

 public:
  explicit Rec(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* IM1 = nullptr;  // strip along the top edge
  plat::Imagem* Image2 = nullptr;  // background picture, stretched; the main window sets it
  // Members 0, 1, 2 and 4; nullptr for any other.
  plat::Imagem* Image1(int i) const { return imagem(i); }
  plat::RotuloOculto* Fnivel = nullptr;  // the operator's level as the main window copies it; not acted on
  // itemMenu("Rec011", "Rec04", "Mout"): a menu entry or menu title by its control name.
  // definirAbertura: a picture standing for an entry without a window shows faded.

  // ---- handlers ----
  void Mout_Click() { sairModulo(); }  // "Sair dos Recibos"
  void Image1_Click(int i) { clicarImagem(i); }
  void Image1_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
  void Image1_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }
  void Form_Activate() override;  // the warning while no entity exists

  // Opens the view of the headers file, "Bases de dados de Documentos Emitidos"; no menu
  // entry, picture or key of the window calls it.
  void AbrirRec51();
};

}  // namespace documentos
