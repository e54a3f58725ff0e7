#pragma once
// "Relação de designações aplicadas Anteriormente": a line already issued, picked into the form.
#include <QWidget>

class Rec11B : public QWidget {
  Q_OBJECT

 public:
  explicit Rec11B(QWidget* parent = nullptr);
};
