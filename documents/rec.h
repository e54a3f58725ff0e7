#pragma once
// Rec, "Calvenor2020 - Controlo de Recibos e Outros Documentos Emitidos ": the documents'
// module window.
#include <QMainWindow>

class Rec : public QMainWindow {
  Q_OBJECT

 public:
  explicit Rec(QWidget* parent = nullptr);
};
