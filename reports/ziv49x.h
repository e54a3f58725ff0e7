#pragma once
// The association's balance sheet at a date: the assets on the left, the liabilities and
// the net position on the right, each with its total, printed on a portrait or a
// landscape page.
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "reports/balanco.h"
#include "reports/consultabalanco.h"
#include "reports/listagembalanco.h"

class QLabel;
class QRadioButton;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

namespace relatorios {

class Ziv49X : public JanelaConsultaBalanco {
  Q_OBJECT
 public:
  explicit Ziv49X(QWidget* parent = nullptr);

  // ---- controls, by their names (the rest are the shell's) ----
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
  // In the print dialog.
  QRadioButton* Option1 = nullptr;  // portrait
  QRadioButton* Option2 = nullptr;  // landscape
  plat::RotuloOculto* Label20 = nullptr;  // landscape print: "1" prints, "0" previews

  // The print; tests put their own in its place.
  std::function<bool(const balanco::DadosBalanco&, bool horizontal, double modo, const balanco::ProgressoBalancoFn&)>
      listar = balanco::ListarBalanco;

  // What the print reads from the window, as it stands.
  balanco::DadosBalanco dadosListagem() const;

  // ---- handlers ----
  void Label19_Click() override;  // portrait print
  void Label20_Click();           // landscape print

 private:
  void criarDemonstracao();
  void imprimir(bool horizontal);
  void limpar() override;
  void mostrarValores(const balanco::ValoresBalanco& v) override;
  QString textoEstado(const QString& estado) const override;
  plat::RotuloOculto* rotuloImpressao() const override;

  // The amounts the labels show, in whole cents, in the print's order.
  std::array<qint64, balanco::DadosBalanco::kValores> centimos_{};
};

}  // namespace relatorios
