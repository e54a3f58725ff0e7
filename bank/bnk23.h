#pragma once
// BNK23, "Definir Cores nas Listagens": the colours of the bank listings.
#include <QWidget>

class BNK23 : public QWidget {
  Q_OBJECT

 public:
  explicit BNK23(QWidget* parent = nullptr);  // the window's load
};
