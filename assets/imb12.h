#pragma once
// The asset card: "IMB12" enters a new asset and appends it, its twin "IMB13" shows the
// asset named by its NReg caption and rewrites it in place. While the user types, the
// value follows quantity x unit price and the card previews the yearly depreciation and
// the current value.
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class RotuloOculto;
}

namespace imobilizado {

struct RegImovel;

// The new-asset card; retorno 1 when the assets in use open it.
QWidget* AbrirIMB12(float retorno = 0);
// The card of asset `nreg` (its NReg caption).
QWidget* AbrirIMB13(const QString& nreg);

class FichaImovel : public QWidget {
  Q_OBJECT

 public:
  enum class Tipo { Novo, Alterar };  // IMB12, IMB13

  // The window's load: controls, today's date, the location list.
  explicit FichaImovel(Tipo tipo, QWidget* parent = nullptr);
  Tipo tipo() const { return tipo_; }

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title strip
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // the fields
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // the buttons
  ctl::Txt* Txt1 = nullptr;  // description
  QComboBox* Combo1 = nullptr;  // location
  ctl::Txt* Txt2 = nullptr;  // acquisition date
  ctl::Txt* Txt5 = nullptr;  // quantity
  ctl::Txt* Txt6 = nullptr;  // unit price
  ctl::Txt* Txt3 = nullptr;  // life in years
  ctl::Txt* Txt4 = nullptr;  // acquisition value
  ctl::Nimbreluro* Desv = nullptr;  // yearly depreciation preview
  ctl::Nimbreluro* Vact = nullptr;  // current value preview
  ctl::Botao* Botao1 = nullptr;  // "Voltar"
  ctl::Botao* Botao2 = nullptr;  // "Gravar"
  ctl::Botao* Botao3 = nullptr;  // "Inserir Outro"; IMB12 only
  plat::RotuloOculto* NReg = nullptr;  // the asset shown; IMB13 only

  float Retorno = 0;  // IMB12: 1.0 when the assets in use opened it

  // ---- handlers ----
  void Txt5_Change();  // value = quantity x unit price
  void Txt6_Change();
  void Calc_Im();      // the preview
  void NReg_Change();  // shows the asset
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();

 private:
  void criarControlos();
  void valorPorQuantidade();
  // The record from the fields; false (after saying which field) when one cannot be stored.
  bool lerCampos(RegImovel& r);

  Tipo tipo_;
  bool aEncher_ = false;  // showing a stored asset: no recomputation
  qint32 registo_ = 0;    // IMB13: the asset on show, as NReg last named it
};

}  // namespace imobilizado
