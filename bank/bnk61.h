#pragma once
// BNK61, "Anular uma Conta Bancária".
#include <QWidget>

class BNK61 : public QWidget {
  Q_OBJECT

 public:
  explicit BNK61(QWidget* parent = nullptr);  // the window's load
};
