#pragma once
// "Definir cores nos documentos": the one colour record of the printed documents.
#include <QWidget>

class EditorCoresDoc : public QWidget {
  Q_OBJECT

 public:
  explicit EditorCoresDoc(QWidget* parent = nullptr);
};
