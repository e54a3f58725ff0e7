#pragma once
// The association's trial balance at a date: the nine balance lines with their debit or
// credit balance and the totals, in a grid, printed on one page.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "janelas/janelatrabalho.h"
#include "reports/balanco.h"
#include "reports/listagembalanco.h"

class BtImg;
class Imagem;
class QLabel;
class Txt;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

class Ziv49Y : public janelas::JanelaTrabalho {
  Q_OBJECT
 public:
  explicit Ziv49Y(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  Imagem* Image1 = nullptr;  // backdrop
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // holds the grid
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // toolbar
  BtImg* Botao1 = nullptr;  // "Nova Consulta"
  BtImg* Botao4 = nullptr;  // "Imprimir"
  BtImg* Botao2 = nullptr;  // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // date dialog
  QLabel* Label30 = nullptr;
  Txt* Txt1 = nullptr;
  ctl::Nimbreluro* LB12 = nullptr;  // status of the computation
  Imagem* Picture1 = nullptr;       // its progress
  BtImg* Botao3 = nullptr;          // "Consultar"
  BtImg* Botao5 = nullptr;          // "Cancelar"
  ctl::Nimbreluro* Fr2 = nullptr;   // print dialog
  ctl::Nimbreluro* Nimbreluro4 = nullptr;
  Imagem* Picture2 = nullptr;  // progress of the print
  BtImg* Botao8 = nullptr;     // "Ver Antes"
  BtImg* Botao6 = nullptr;     // "Imprimir"
  BtImg* Botao7 = nullptr;     // "Cancelar"
  plat::RotuloOculto* Label19 = nullptr;  // "1" prints, "0" previews

  // The computation; tests put their own in its place.
  std::function<balanco::ValoresBalanco(const QString&, const balanco::ProgressoBalanco&)> calcular =
      balanco::CalculoBalanco;
  // The print; tests put their own in its place.
  std::function<bool(const balanco::DadosBalancete&, double modo, const ProgressoListagemFn&)> listar =
      balanco::ListarBalancete;

  // What the print reads from the window, as it stands.
  balanco::DadosBalancete dadosListagem() const;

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

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void consultar();
  void mostrar();  // rows 1 to 10 from valores_
  void dispor() override;
  void sair() override;

  // The last computation's amounts, which the grid and the print show; none before one.
  std::optional<balanco::ValoresBalanco> valores_;
  QPixmap rascunho_;
};
