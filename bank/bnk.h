#pragma once
// BNK, "Calvenor2020 - Gestão Bancária": the bank module's window.
#include <QWidget>

class BNK : public QWidget {
  Q_OBJECT

 public:
  explicit BNK(QWidget* parent = nullptr);  // the window's load
};
