#pragma once
// The editors of the movement kinds and account types: BNK21 (debit kinds), BNK22 (credit
// kinds) and BNK24 (account types), one window told which file range it keeps.
#include <QWidget>

class EditorParametrosBanco : public QWidget {
  Q_OBJECT

 public:
  enum class Tipo { Debitos, Creditos, TiposConta };
  explicit EditorParametrosBanco(Tipo tipo, QWidget* parent = nullptr);  // the window's load
};

class BNK21 : public EditorParametrosBanco {
  Q_OBJECT
 public:
  explicit BNK21(QWidget* parent = nullptr) : EditorParametrosBanco(Tipo::Debitos, parent) {}
};
class BNK22 : public EditorParametrosBanco {
  Q_OBJECT
 public:
  explicit BNK22(QWidget* parent = nullptr) : EditorParametrosBanco(Tipo::Creditos, parent) {}
};
class BNK24 : public EditorParametrosBanco {
  Q_OBJECT
 public:
  explicit BNK24(QWidget* parent = nullptr) : EditorParametrosBanco(Tipo::TiposConta, parent) {}
};
