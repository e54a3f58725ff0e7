#pragma once
// The push button: frame, wrapped caption, a fill that changes while it has the
// focus, a dotted focus rectangle and a sunken look while the left button holds it.
// Click on a click of it and after Enter (unless KeyPress set KeyAscii to 0).
#include "controls/base/moldura.h"

namespace ctl {

class Botao : public Moldura3D {
  Q_OBJECT
  Q_PROPERTY(quint32 ForeColorFoco READ ForeColorFoco WRITE setForeColorFoco)
  Q_PROPERTY(quint32 CorFoco READ CorFoco WRITE setCorFoco)
  Q_PROPERTY(quint32 CorEnabled READ CorEnabled WRITE setCorEnabled)

 public:
  explicit Botao(QWidget* parent = nullptr);
  QString progId() const override { return QStringLiteral("Kelvast.Botao"); }

  // Public members nothing in the button reads; free for a window's own use.
  qint16 esq = 0;
  qint16 topo = 0;

  quint32 ForeColorFoco() const { return foreColorFoco_; }
  void setForeColorFoco(quint32 ole);  // shows at the next focus gain
  quint32 CorFoco() const { return corFoco_; }
  void setCorFoco(quint32 ole);        // shows at the next focus gain
  quint32 CorEnabled() const { return corEnabled_; }
  void setCorEnabled(quint32 ole);     // shows at the next disable
  void setEnabled(bool v) override;

  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) const override;
  void relayout() override;

  // Focus rectangle (twips) and whether it shows; whether the button is held down.
  QRect retanguloFoco() const { return foco_; }
  bool focoVisivel() const { return focoVisivel_; }
  bool premido() const { return premido_; }

 protected:
  void pintarTopo(QPainter& p) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void activacaoMudou() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void corDeRepouso();
  quint32 foreColorFoco_ = kCorTextoBotao;
  quint32 corFoco_ = kCorTextoBotao;
  quint32 corEnabled_ = kCorTextoBotao;
  quint32 fundoLembrado_ = kCorTextoBotao;
  bool temFoco_ = false;
  QRect foco_;
  bool focoVisivel_ = false;
  bool premido_ = false;
  bool duplo_ = false;  // the press under way is the second of a double click
  quint32 corSupEsq_ = 0, corInfDir_ = 0;  // colours to restore after a press
};

}  // namespace ctl
