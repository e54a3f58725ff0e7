#pragma once
// "Definir Cor dos Titulos no Plano": the 17 title and footer styles of the account
// listings, edited on a miniature listing page and saved to "ZivCorTitulo.cor".
#include <QWidget>

#include <array>

#include "accounts/ficheiros/corestitulo.h"

class QComboBox;
class QFrame;
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl

namespace contas {

class Ziv221 : public QWidget {
  Q_OBJECT

 public:
  explicit Ziv221(QWidget* parent = nullptr);  // the window's load

  ctl::Nimbreluro* LB1 = nullptr;       // window title
  ctl::Nimbreluro* Amostra = nullptr;   // the sample page
  ctl::Nimbreluro* Edicao = nullptr;    // the edit panel
  std::array<QLabel*, kCamposCorTitulo> LM{};      // captions, index = field - 1
  std::array<QFrame*, kCamposCorTitulo> Shape1{};  // boxes
  std::array<QLabel*, kCamposCorTitulo> Numero{};  // the red number badges
  ctl::Txt* Txt1 = nullptr;  // field number
  QComboBox* Combo1 = nullptr;  // "1" .. "17"
  ctl::Txt* Txt2 = nullptr;  // caption
  ctl::Nimbreluro* CR2 = nullptr;  // back-colour swatch
  ctl::Nimbreluro* CR1 = nullptr;  // text-colour swatch
  ctl::Nimbreluro* Letra = nullptr;  // font name
  ctl::Txt* Txt3 = nullptr;  // font size
  QComboBox* Combo2 = nullptr;  // "1-Esquerda", "2-Centro", "3-Direita"
  ctl::Botao* Botao1 = nullptr;  // "Gravar"
  ctl::Botao* Botao8 = nullptr;  // "Voltar"

  // The style of field n (1..17) as the sample holds it; size in points as the caption has it.
  const RegCorTitulo& campo(int n) const { return campos_[size_t(std::clamp(n, 1, kCamposCorTitulo) - 1)]; }
  double tamanho(int n) const { return tamanhos_[size_t(std::clamp(n, 1, kCamposCorTitulo) - 1)]; }
  int campoSeleccionado() const;  // the number in Txt1 when it is 1..17, else 0

  // ---- handlers ----
  void SeleccionarCampo(int n);
  void LM_Click(int indice);
  void Combo1_Click();
  void Txt1_KeyPress(qint16& tecla);
  void Txt1_LostFocus();
  void Txt2_KeyPress(qint16& tecla);
  void Txt3_KeyPress(qint16& tecla);
  void CR2_Click();
  void CR1_Click();
  void Letra_Click();
  void Combo2_Click();
  void Botao1_Click();  // "Gravar"
  void Botao8_Click();  // "Voltar"

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void aplicar(int n);  // shows field n's style on the sample
  void colocarNumeros();  // each badge beside its box where it covers no caption

  std::array<RegCorTitulo, kCamposCorTitulo> campos_{};
  std::array<double, kCamposCorTitulo> tamanhos_{};
};

}  // namespace contas
