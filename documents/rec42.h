#pragma once
#include <QWidget>

class Rec42 : public QWidget {
  Q_OBJECT

 public:
  explicit Rec42(QWidget* parent = nullptr);
};
