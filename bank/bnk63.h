#pragma once
// Bnk63, "Anular um Cheque Emitido".
#include <QWidget>

class Bnk63 : public QWidget {
  Q_OBJECT

 public:
  explicit Bnk63(QWidget* parent = nullptr);  // the window's load
};
