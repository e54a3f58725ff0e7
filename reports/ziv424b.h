#pragma once
// The summary of revenue and expenses over a range of years: one row per year with its
// shares and running sums, the accumulated result and the balance at the end of each year
// from the balance brought forward; its table printed or drawn as a bar chart.
#include "reports/listagemresumo.h"
#include "reports/molduraresumo.h"

namespace ctl {
class BtImg;
}  // namespace ctl
class QLabel;
namespace plat {
class RotuloOculto;
}

namespace relatorios {

class Ziv424b : public MolduraResumo {
  Q_OBJECT

 public:
  explicit Ziv424b(QWidget* parent = nullptr);

  // ---- controls, by their names (the frame's in MolduraResumo; Desde and Ate are the
  // first and last year, InfoLer covers them during the diary pass) ----
  plat::RotuloOculto* MaxValor = nullptr;  // the chart's axis maximum
  QLabel* Label16 = nullptr;
  QLabel* Label15 = nullptr;  // balance brought forward
  QLabel* Label14 = nullptr;
  QLabel* Label13 = nullptr;  // balance after the last year
  ctl::BtImg* Botao10 = nullptr;  // "Gráfico de Barras"
  relatorios::PainelImpressaoResumo* Impressao = nullptr;  // the frame's print panel

  // ---- handlers ----
  void Botao2_Click() override;  // the computation
  void Botao3_Click() override;
  void Botao10_Click();

  // What the listing and the chart read: the grid's rows, the period fields, the balances.
  relatorios::DadosQuadro Dados() const { return dadosGrelha(); }

 protected:
  void pintarCabecalho() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void progresso(double registo, double contador);
};

}  // namespace relatorios
