#pragma once
// "Bases de dados de Documentos Emitidos": the document headers file field by field.
#include <QWidget>

class Rec51 : public QWidget {
  Q_OBJECT

 public:
  explicit Rec51(QWidget* parent = nullptr);
};
