#pragma once
// The EAN barcode control: draws an EAN-13 or EAN-8 symbol with its digits and an
// optional caption into a surface whose picture the caller takes from Image().
#include <QImage>
#include <QString>

#include "controls/base/controlo.h"

#include "controls/quenlit/quenlit_export.h"

class QLabel;

namespace ctl {

class QUENLIT_EXPORT Quenlit : public ctl::Controlo {
  Q_OBJECT
 public:
  static constexpr const char* kProgId = "Quenlitlib.Quenlit";

  explicit Quenlit(QWidget* parent = nullptr);
  QString progId() const override { return QString::fromLatin1(kProgId); }

  // Draws `Barcode` (13 or 8 digits, drawn as given) and the caption `PLU_Code` on a
  // cleared surface. Any other text leaves the surface blank and shows the error
  // caption over the control; nothing is reported to the caller.
  void GenerateBarcode(const QString& Barcode, const QString& PLU_Code = {});

  // The surface's picture as the last call left it (121 x 84 pixels, 1815 x 1260 twips).
  QImage Image() const { return surface_; }

  // The error caption, for hosts and tests that look at it.
  bool errorShown() const;

  // No stored properties and no layout of its own: the surface keeps its size.
  void ReadProperties(const ctl::PropertyBag&) override {}
  void WriteProperties(ctl::PropertyBag&) const override {}
  void relayout() override {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage surface_;
  QLabel* lblError_ = nullptr;
};

}  // namespace ctl
