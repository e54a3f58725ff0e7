#pragma once
// The summary of revenue and expenses over a range of years: one row per year with its
// shares and running sums, the accumulated result and the balance at the end of each year
// from the balance brought forward; its table printed or drawn as a bar chart.
#include <QPixmap>
#include <QWidget>

#include "reports/listagemresumo.h"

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

class Ziv424b : public QWidget {
  Q_OBJECT

 public:
  explicit Ziv424b(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  Imagem* Image1 = nullptr;  // backdrop strip behind the title
  Imagem* Image2 = nullptr;  // backdrop
  ctl::Nimbreluro* Lb2 = nullptr;  // title
  plat::RotuloOculto* MaxValor = nullptr;  // the chart's axis maximum
  ctl::Nimbreluro* Lb3 = nullptr;
  plat::Grelha* Grid2 = nullptr;
  ctl::Nimbreluro* Lb4 = nullptr;  // bottom bar
  QLabel* Label16 = nullptr;
  QLabel* Label15 = nullptr;  // balance brought forward
  QLabel* Label14 = nullptr;
  QLabel* Label13 = nullptr;  // balance after the last year
  BtImg* Botao10 = nullptr;  // "Gráfico de Barras"
  BtImg* Botao9 = nullptr;   // "Imprimir"
  BtImg* Botao4 = nullptr;   // "Nova Consulta"
  BtImg* Botao1 = nullptr;   // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // query panel
  Txt* Desde = nullptr;  // first year
  Txt* Ate = nullptr;    // last year
  BtImg* Botao2 = nullptr;  // "Consultar"
  BtImg* Botao3 = nullptr;  // "Cancelar"
  ctl::Nimbreluro* InfoLer = nullptr;  // wait panel over the year fields
  Imagem* INF = nullptr;               // progress of the diary pass
  Imagem* SB1 = nullptr;
  relatorios::PainelImpressaoResumo* Impressao = nullptr;  // FramePrint and its controls

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();  // the computation
  void Botao3_Click();
  void Botao4_Click();
  void Botao9_Click();
  void Botao10_Click();

  // What the listing and the chart read: the grid's rows, the period fields, the balances.
  relatorios::DadosQuadro Dados() const;
  bool ocupado() const { return ocupado_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor();
  void pintarCabecalho();
  void mostrarPainel(QWidget* painel);
  void progresso(double registo, double contador);

  bool ocupado_ = false;
  bool fecharPedido_ = false;
  bool mostrada_ = false;
  QPixmap rascunho_;
};
