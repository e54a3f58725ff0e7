#pragma once
// The three-D frame of the bordered controls: background rectangle Shape1, the
// four outer lines (Line1 top, Line2 bottom, Line3 right, Line4 left) of width
// BorderSize pixels and the two one-pixel inner lines (Line5 bottom, Line6 right).
// Coordinates are twips; painting snaps them to pixels.
#include <QLine>

#include "controls/base/controlo.h"

namespace ctl {

struct Linha {
  QLine pos;             // twips, from -> to
  int largura = 1;       // pixels
  quint32 cor = kCorTextoBotao;
  bool visivel = true;   // as the layout decides; nothing is drawn while the lines are off
};

class Moldura3D : public Controlo {
  Q_OBJECT
  Q_PROPERTY(quint32 Backcolor READ Backcolor WRITE setBackcolor)
  Q_PROPERTY(quint32 LinSupEsqCor READ LinSupEsqCor WRITE setLinSupEsqCor)
  Q_PROPERTY(quint32 LinInfDirCor READ LinInfDirCor WRITE setLinInfDirCor)

 public:
  explicit Moldura3D(QWidget* parent = nullptr);

  // Fill of Shape1 as shown.
  quint32 Backcolor() const { return fundo_; }
  virtual void setBackcolor(quint32 ole);
  // Colour of Line4 (top-left) / Line2 (bottom-right).
  quint32 LinSupEsqCor() const { return linhas_[3].cor; }
  quint32 LinInfDirCor() const { return linhas_[1].cor; }
  void setLinSupEsqCor(quint32 ole);
  void setLinInfDirCor(quint32 ole);
  // 0 while the lines are off, else the width of Line1.
  qint16 BorderSize() const { return linhasLigadas_ ? static_cast<qint16>(linhas_[0].largura) : 0; }
  // > 0: width of Line1..4, lines on, layout; 0: lines off; < 0: nothing.
  void setBorderSize(qint16 v);

  // Line n, 1..6 (out of range gives Line1).
  const Linha& linha(int n) const;
  bool linhasLigadas() const { return linhasLigadas_; }
  // Whether a line is actually drawn.
  bool linhaDesenhada(int n) const { return linhasLigadas_ && linha(n).visivel; }
  // The pixel rectangle a line covers (empty when it is not drawn).
  QRect pixeisLinha(int n) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // The control's topmost part (focus rectangle, check mark), drawn last.
  virtual void pintarTopo(QPainter& p) {}

  // The frame layout, run first by every control's relayout().
  void disporMoldura();
  // Colours the lines without touching anything else (pressed looks).
  void pintarLinhas(quint32 supEsq, quint32 infDir);
  // BorderSize as loaded from a bag: > 0 width and lines on (no layout run), 0
  // lines off, negative or missing: unchanged.
  void lerBorderSize(const PropertyBag& bag);
  void gravarBorderSize(PropertyBag& bag) const;
  void setFundo(quint32 ole) { fundo_ = ole; update(); }

  // Left clicks of the panels that act on the release (check box, framed label).
  // A double click marks its second click and raises DblClick.
  void duploCliqueRato(const QMouseEvent* e);
  // Raises MouseUp; then true when this is a left release inside the control that
  // ends a single click (not the second of a double click). False when the control
  // went away in its MouseUp: the caller must then not touch it.
  bool cliqueAoSoltar(const QMouseEvent* e);

 private:
  quint32 fundo_ = kCorTextoBotao;
  Linha linhas_[6];
  bool linhasLigadas_ = true;
  bool duploClique_ = false;  // the press under way is the second of a double click
};

}  // namespace ctl
