#pragma once
// The check box: a framed panel with a small square mark and a one-line caption.
// A click toggles Pressed and then raises Click; the ticked box has its border
// colours exchanged, a bright red mark, and mark and caption 20 twips up and left.
// It takes no focus and raises no keyboard events.
#include "controls/base/moldura.h"

namespace ctl {

class ChBx : public Moldura3D {
  Q_OBJECT
  Q_PROPERTY(bool Pressed READ Pressed WRITE setPressed)

 public:
  explicit ChBx(QWidget* parent = nullptr);
  QString progId() const override { return QStringLiteral("Dorvanel.ChBx"); }

  bool Pressed() const { return premido_; }
  // Runs the toggle; raises no event.
  void setPressed(bool v);
  // The caption's state only: the box still toggles while it is False.
  bool Enabled() const override { return legendaActiva(); }
  void setEnabled(bool v) override;

  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) const override;
  void relayout() override;

  QRect marca() const { return marca_; }  // twips
  quint32 corMarca() const { return premido_ ? 0x000000FFu : 0x00000080u; }

 protected:
  void activacaoMudou() override { desactivarSoALegenda(); }
  void pintarTopo(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  bool premido_ = false;
  QRect marca_{0, 0, 180, 180};
};

}  // namespace ctl
