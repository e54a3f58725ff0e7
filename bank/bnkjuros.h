#pragma once
// BNKJuros: the loan calculator and its printed table.
#include <QWidget>

class BNKJuros : public QWidget {
  Q_OBJECT

 public:
  explicit BNKJuros(QWidget* parent = nullptr);  // the window's load
};
