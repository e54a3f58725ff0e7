#pragma once
// The association's balance sheet at a date: the assets on the left, the liabilities and
// the net position on the right, each with its total, printed on a portrait or a
// landscape page.
#include <QString>
#include <QWidget>

#include <functional>

#include "janelas/janelatrabalho.h"
#include "reports/balanco.h"
#include "reports/listagembalanco.h"

class BtImg;
class Imagem;
class QLabel;
class QRadioButton;
class Txt;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

class Ziv49X : public janelas::JanelaTrabalho {
  Q_OBJECT
 public:
  explicit Ziv49X(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  Imagem* Image1 = nullptr;  // backdrop
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // the statement
  QLabel* Label1 = nullptr;  // "Activo"
  QLabel* Label2 = nullptr;  // "Passivo"
  // The amounts, "###,##0.00".
  QLabel* SdCax = nullptr;
  QLabel* SdBnk = nullptr;
  QLabel* SdSoc = nullptr;
  QLabel* SdCli = nullptr;
  QLabel* SDImb = nullptr;
  QLabel* SDAmr = nullptr;
  QLabel* TActivo = nullptr;
  QLabel* SdFOR = nullptr;
  QLabel* SdEst = nullptr;
  QLabel* TPassivo = nullptr;
  QLabel* SLiq = nullptr;
  QLabel* TPassLiq = nullptr;
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // toolbar
  BtImg* Botao4 = nullptr;  // "Imprimir"
  BtImg* Botao1 = nullptr;  // "Nova Consulta"
  BtImg* Botao2 = nullptr;  // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // date dialog
  QLabel* Label30 = nullptr;
  Txt* Txt1 = nullptr;
  ctl::Nimbreluro* LB12 = nullptr;  // status of the computation
  Imagem* Picture1 = nullptr;
  BtImg* Botao3 = nullptr;  // "Consultar"
  BtImg* Botao5 = nullptr;  // "Cancelar"
  ctl::Nimbreluro* Fr2 = nullptr;  // print dialog
  ctl::Nimbreluro* Nimbreluro4 = nullptr;
  QRadioButton* Option1 = nullptr;  // portrait
  QRadioButton* Option2 = nullptr;  // landscape
  Imagem* Picture2 = nullptr;
  BtImg* Botao8 = nullptr;  // "Ver Antes"
  BtImg* Botao6 = nullptr;  // "Imprimir"
  BtImg* Botao7 = nullptr;  // "Cancelar"
  plat::RotuloOculto* Label19 = nullptr;  // portrait print: "1" prints, "0" previews
  plat::RotuloOculto* Label20 = nullptr;  // landscape print: the same

  // The computation; tests put their own in its place.
  std::function<balanco::ValoresBalanco(const QString&, const balanco::ProgressoBalanco&)> calcular =
      balanco::CalculoBalanco;
  // The print; tests put their own in its place.
  std::function<bool(const balanco::DadosBalanco&, bool horizontal, double modo, const balanco::ProgressoBalancoFn&)>
      listar = balanco::ListarBalanco;

  // What the print reads from the window, as it stands.
  balanco::DadosBalanco dadosListagem() const;

  // ---- handlers ----
  void Botao1_Click();  // "Nova Consulta"
  void Botao2_Click();  // "Voltar"
  void Botao3_Click();  // "Consultar"
  void Botao4_Click();  // opens the print dialog
  void Botao5_Click();
  void Botao6_Click();  // print
  void Botao7_Click();
  void Botao8_Click();  // preview
  void Label19_Click();
  void Label20_Click();

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void consultar();
  void imprimir(bool horizontal);
  void dispor() override;
  void sair() override;

  // The amounts the labels show, in whole cents, in the print's order.
  std::array<qint64, balanco::DadosBalanco::kValores> centimos_{};
};
