#pragma once
// "Anular um Documento".
#include <QWidget>

class Rec61 : public QWidget {
  Q_OBJECT

 public:
  explicit Rec61(QWidget* parent = nullptr);
};
