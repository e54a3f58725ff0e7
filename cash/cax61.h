#pragma once
// Cax61, "Anular um Registo na Caixa": the user types a movement's record number, presses
// Enter, sees the movement and annuls it. The totals are left to the next rebuild.
#include <QWidget>

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class RotuloOculto;
}

namespace caixa {

class Cax61 : public QWidget {
  Q_OBJECT

 public:
  explicit Cax61(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // panel of the fields
  ctl::Txt* Nreg = nullptr;
  ctl::Nimbreluro* Data = nullptr;
  ctl::Nimbreluro* Tipo = nullptr;
  ctl::Nimbreluro* NDoc = nullptr;
  ctl::Nimbreluro* Hist = nullptr;
  ctl::Nimbreluro* Valor = nullptr;
  plat::RotuloOculto* Label8 = nullptr;  // Nreg's text when the movement on show was looked up
  ctl::Botao* Botao2 = nullptr;          // "Anular Registo"
  ctl::Botao* Botao1 = nullptr;          // "Voltar"

  // ---- procedures and handlers ----
  void LimparQd();
  void Nreg_KeyPress(qint16& keyAscii);  // Enter looks the movement up
  void Botao2_Click();                   // annuls
  void Botao1_Click();

 private:
  void criarControlos();
  qint32 numero_ = 0;  // the record on show; 0 none
};

}  // namespace caixa
