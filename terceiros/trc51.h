#pragma once
// "Anular um Registo no Diário": the user types an entity register's number, presses Enter,
// sees the register and annuls it; its amounts come off the entity's totals.
#include <QWidget>

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl

namespace terceiros {

class TRC51 : public QWidget {
  Q_OBJECT

 public:
  explicit TRC51(QWidget* parent = nullptr);  // the form's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  QLabel* Label8 = nullptr;                // instructions
  ctl::Txt* Txt1 = nullptr;                // the register number; Tag: the count at load
  ctl::Nimbreluro *Data = nullptr, *Nome = nullptr, *Docs = nullptr, *Ndoc = nullptr, *Deb = nullptr,
                  *Cre = nullptr;
  ctl::Botao* Botao2 = nullptr;  // "Anular este Registo"
  ctl::Botao* Botao3 = nullptr;  // "Anular Outro Registo"
  ctl::Botao* Botao1 = nullptr;  // "Voltar"

  // ---- handlers ----
  void Txt1_KeyPress(qint16& keyAscii);  // Enter looks the register up
  void Botao2_Click();                   // annuls it
  void Botao3_Click();                   // another number
  void Botao1_Click();

 private:
  void criarControlos();
  void limparPaineis();
  qint32 numero_ = 0;  // the register on show; 0 none
};

}  // namespace terceiros
