#pragma once
// "Visualizar um Documento": the documents of a period, one brought back into view and reprinted.
#include <QWidget>

class Rec41 : public QWidget {
  Q_OBJECT

 public:
  explicit Rec41(QWidget* parent = nullptr);
};
