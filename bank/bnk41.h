#pragma once
// BNK41, "Relação de Contas Bancárias": the active accounts, listed and printed.
#include <QWidget>

class BNK41 : public QWidget {
  Q_OBJECT

 public:
  explicit BNK41(QWidget* parent = nullptr);  // the window's load
};
