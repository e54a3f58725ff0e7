#pragma once
// The editors of the movement kinds and account types: BNK21 (debit kinds), BNK22 (credit
// kinds) and BNK24 (account types), one window told which file range it keeps.
#include <QWidget>

#include <array>

#include "bank/ficheiros/parametrosbanco.h"

class QFrame;
class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}

namespace banco {

class EditorParametrosBanco : public QWidget {
  Q_OBJECT

 public:
  enum class Tipo { Debitos, Creditos, TiposConta };
  explicit EditorParametrosBanco(Tipo tipo, QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* Titulo = nullptr;
  ctl::Nimbreluro* Painel1 = nullptr;  // Txt1(0..9)
  ctl::Nimbreluro* Painel2 = nullptr;  // Txt1(10..19)
  std::array<ctl::Txt*, kParametrosPorFaixa> Txt1{};
  std::array<QLabel*, kParametrosPorFaixa> Label1{};
  ctl::BtImg* Botao1 = nullptr;  // "Gravar"
  ctl::BtImg* Botao2 = nullptr;  // "Voltar"
  std::array<QFrame*, 4> Line{};  // Line1 .. Line4

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Txt1_KeyDown(int indice, qint16 keyCode);

  FaixaParametros faixa() const { return faixa_; }

 private:
  FaixaParametros faixa_;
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

}  // namespace banco
