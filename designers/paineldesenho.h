#pragma once
// What the header designer and the label designer have in common: the element panel, the
// font panel, the scroll bars and the placing menu around the surface, the frame boxes that
// size it, and the handlers these drive.
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

#include "designers/superficie.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
namespace ctl {
class Botao;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class RotuloOculto;
}

namespace desenho {

// A bordered colour sample of the panels.
ctl::Nimbreluro* amostra(QWidget* pai, const char* nome, int left, int top, int width, quint32 cor);
// The picture a file names, relative names taken in the program folder; none for no name.
plat::Figura lerImagem(const QString& ficheiro);

// The surface's view of the panel controls of anything holding them under their names.
template <class C>
PainelElemento painelElemento(const C& c) {
  PainelElemento p;
  p.Combo1 = c.Combo1;
  p.NCampo = c.NCampo;
  p.Topo = c.Topo;
  p.Esq = c.Esq;
  p.Comp = c.Comp;
  p.Alt = c.Alt;
  p.Fundo = c.Fundo;
  p.Borda = c.Borda;
  p.Letra = c.Letra;
  p.ChBx9 = c.ChBx9;
  p.ChBx10 = c.ChBx10;
  p.FRA1 = c.FRA1;
  p.FRA2 = c.FRA2;
  p.Txt11 = c.Txt11;
  p.Combo2 = c.Combo2;
  p.ChBx1 = c.ChBx1;
  p.ChBx2 = c.ChBx2;
  p.ChBx3 = c.ChBx3;
  p.ChBx4 = c.ChBx4;
  p.ChBx5 = c.ChBx5;
  p.ChBx6 = c.ChBx6;
  p.LB2 = c.LB2;
  p.Botao2 = c.Botao2;
  p.Px = c.Px;
  return p;
}

// Where the font panel's controls go.
struct LugaresLetra {
  int larguraTipo;   // `Label14` and `Txt11`
  int leftTamanho;   // `Label15` and `Combo2`
  int leftMarcas;    // the first column of the alignment and style boxes
  int passoMarcas;   // from one column to the next
  int larguraMarca;
};


// The designer windows' common part; each window builds its panels with the pieces below,
// in its own order, and adds its own controls between them.
class JanelaDesenho : public janelas::JanelaTrabalho {
  Q_OBJECT
 public:
  // ---- controls, by their names ----
  ctl::Nimbreluro* LB5 = nullptr;   // title strip
  ctl::Nimbreluro* Lb6 = nullptr;   // title
  ctl::Nimbreluro* fr1 = nullptr;   // element panel
  ctl::Nimbreluro* FRA1 = nullptr;  // frame panel
  ctl::Nimbreluro* FRA2 = nullptr;  // font panel
  ctl::Nimbreluro* LB2 = nullptr;   // design area
  ctl::Nimbreluro* LB1 = nullptr;   // button bar
  QScrollBar* HS1 = nullptr;
  QScrollBar* VS1 = nullptr;
  desenho::Superficie* Picture2 = nullptr;

  QComboBox* Combo1 = nullptr;
  ctl::Txt *NCampo = nullptr, *Topo = nullptr, *Esq = nullptr, *Comp = nullptr, *Alt = nullptr;
  ctl::Nimbreluro *Fundo = nullptr, *Borda = nullptr, *Letra = nullptr;
  ctl::ChBx *ChBx9 = nullptr, *ChBx10 = nullptr;
  ctl::Botao *Botao2 = nullptr, *Botao3 = nullptr;

  ctl::Txt *Txt1 = nullptr, *Txt2 = nullptr, *Txt5 = nullptr;
  ctl::ChBx* ChBx7 = nullptr;
  ctl::Nimbreluro* Txt4 = nullptr;

  ctl::Txt* Txt11 = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::ChBx *ChBx1 = nullptr, *ChBx2 = nullptr, *ChBx3 = nullptr, *ChBx4 = nullptr, *ChBx5 = nullptr,
            *ChBx6 = nullptr;

  plat::RotuloOculto* OpFile = nullptr;
  QMenu* Px = nullptr;

  // ---- handlers ----
  virtual void Form_KeyDown(qint16 tecla, qint16 shift) = 0;
  void Txt1_Change();
  void Txt2_Change();
  void HS1_Change();
  void VS1_Change();
  virtual void Txt4_Click() = 0;
  void Txt5_DblClick();
  void Txt5_KeyDown(qint16 tecla);
  void LB2_Click();

 protected:
  explicit JanelaDesenho(QWidget* parent) : JanelaTrabalho(parent) {}

  bool eventFilter(QObject* o, QEvent* e) override;

  // The element panel's captions, kind list, number box, place and size boxes (preset to
  // the texts given), colour samples and the two check boxes, in `fr1`.
  void criarPainelElemento(const QString& topo, const QString& esq, const QString& comp, const QString& alt);
  void criarPainelLetra(const desenho::LugaresLetra& l);
  void criarBarras();
  void criarMenuPosicao();
  // The surface to its panel, then the handlers of the panel buttons, the frame boxes, the
  // scroll bars and the background picture box.
  void ligarPainel();

  void maximosBarras();
  void tamanhoSuperficie();
  // The frame boxes' height and width; not a number for a box that holds none.
  void medidasCaixas(double& altura, double& largura) const;
  // A frame record into the frame boxes, its background picture onto the surface.
  void mostrarMoldura(const impressao::RegItemCabecalho& q);
  // The frame record with the boxes' border and picture, followed by the surface's elements.
  std::vector<impressao::RegItemCabecalho> comElementos(impressao::RegItemCabecalho q) const;
  // Writes the design under the name in `OpFile` and says how it went.
  void gravarDesenho(const std::function<bool(const QString& ficheiro, QString* erro)>& gravar);

 private:
  const QEvent* teclaVista_ = nullptr;
};

}  // namespace desenho
