#pragma once
// Rec11, "Efectuar um Documento": the document form.
#include <QWidget>

class BtImg;
class QComboBox;
class Txt;
namespace ctl {
class Botao;
}

class Rec11 : public QWidget {
  Q_OBJECT

 public:
  explicit Rec11(QWidget* parent = nullptr);

  // The line editor's fields the item picker fills.
  Txt* Designa = nullptr;
  Txt* Preco = nullptr;
  QComboBox* Iva = nullptr;
  ctl::Botao* Botao2 = nullptr;  // "Confirmar"
};
