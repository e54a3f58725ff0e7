#pragma once
// The About box: the product's pictures on a borderless window of 9630 x 7470 twips,
// centred on the screen, not in the task bar. "Voltar" (or Escape) closes and unloads it.
#include <QWidget>

namespace ctl {
class Controlo;
}

namespace programa {

class Acerca : public QWidget {
  Q_OBJECT

 public:
  explicit Acerca(QWidget* parent = nullptr);

  ctl::Controlo* ok = nullptr;  // "Voltar"

  void ok_Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

}  // namespace programa
