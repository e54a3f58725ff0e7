#pragma once
// The framed label and panel: a filled, framed rectangle with a one-line caption.
// It holds other controls (children placed in twips relative to it, clipped to it,
// shown, hidden and moved with it). No focus, no keyboard; clicks and mouse moves.
#include "controls/base/moldura.h"

namespace ctl {

class Nimbreluro : public Moldura3D {
  Q_OBJECT

 public:
  explicit Nimbreluro(QWidget* parent = nullptr);
  QString progId() const override { return QStringLiteral("Nimbrel.Nimbreluro"); }

  // The caption's state only: the controls inside stay usable.
  bool Enabled() const override { return legendaActiva(); }
  void setEnabled(bool v) override;

  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) const override;
  void relayout() override;

 protected:
  void activacaoMudou() override { desactivarSoALegenda(); }
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace ctl
