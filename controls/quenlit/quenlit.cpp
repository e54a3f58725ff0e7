/*
 * Shows a barcode picture in a widget, with an error label laid over it when the code is refused.
 * GenerateBarcode() replaces the stored picture and sets the label from the same result, so the
 * two agree; paintEvent() only copies that picture and never builds one.
 */
#include "controls/quenlit/quenlit.h"

#include <QLabel>
#include <QPainter>

#include "controls/base/registo.h"
#include "controls/quenlit/ean.h"
#include "platform/units.h"

namespace ctl {

Quenlit::Quenlit(QWidget* parent) : ctl::Controlo(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  surface_ = quenlit::picture(QString());  // the cleared surface

  lblError_ = new QLabel(QStringLiteral("ERROR GENERATING BARCODE!"), this);
  // In pixels this is 121 x 41 starting at y = 24, the full width of the surface.
  lblError_->setGeometry(plat::twipsRect(0, 360, 1815, 615));
  lblError_->setAlignment(Qt::AlignCenter);
  lblError_->setWordWrap(true);
  lblError_->setAutoFillBackground(true);
  QPalette lp = lblError_->palette();
  lp.setColor(QPalette::Window, Qt::white);
  lp.setColor(QPalette::WindowText, Qt::black);
  lblError_->setPalette(lp);
  lblError_->hide();

  Move(0, 0, quenlit::kSurfaceWidthTwips, quenlit::kSurfaceHeightTwips);
}

void Quenlit::GenerateBarcode(const QString& Barcode, const QString& PLU_Code) {
  bool ok = false;
  surface_ = quenlit::picture(Barcode, PLU_Code, &ok);
  // A good call hides an error caption left by an earlier one.
  lblError_->setVisible(!ok);
  update();
}

// isHidden() reports the label's own flag, so the answer holds even while the control itself is
// not on screen; isVisible() would be false then.
bool Quenlit::errorShown() const { return !lblError_->isHidden(); }

void Quenlit::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The surface keeps its size whatever the control's size.
  p.drawImage(QPoint(0, 0), surface_);
}

}  // namespace ctl

CALVENOR_EXPORTAR_CONTROLO(ctl::Quenlit, "Quenlitlib.Quenlit", "Quenlitlib")
