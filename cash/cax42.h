#pragma once
// Cax42, "Tabela de Movimentos na Caixa Mensal": one month of the cash book day by day
// (receipts, payments, running result, balance) beside its bar chart, which the user drags
// in its frame; the table and the chart print from here.
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

#include "cash/ficheiros/folhacaixa.h"
#include "cash/impressaomescaixa.h"
#include "janelas/janelatrabalho.h"
#include "janelas/rotaimpressao.h"
#include "platform/linhassobpedido.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
namespace ctl {
class Botao;
class BtImg;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace caixa {

// The days of a computed month as the day table keeps them: Linha writes row i's cells
// (the date, then receipts, payments, running result and balance as "###,##0.00").
struct TabelaMesCaixa : plat::LinhasSobPedido<TabelaMesCaixa, 5> {
  std::vector<LinhaMesCaixa> linhas;
  size_t size() const { return linhas.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
  // Row i's cells and the amounts behind them, for the prints.
  LinhaTabelaMesCaixa LinhaTabela(size_t i) const;
};

class Cax42 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Cax42(QWidget* parent = nullptr);  // the window's load
  ~Cax42() override;

  // ---- controls, by their names ----
  ctl::Nimbreluro* Lb2 = nullptr;  // title
  ctl::Nimbreluro* LB5 = nullptr;  // main panel
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;  // balance brought from the previous month
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB1 = nullptr;  // chart panel
  QFrame* Frame1 = nullptr;        // the chart's viewport
  plat::Imagem* Picture1 = nullptr;  // the chart page
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;  // balance for the next month
  ctl::Nimbreluro* LB4 = nullptr;  // bottom bar
  QRadioButton* Option1 = nullptr;  // "Visualizar tabela"
  QRadioButton* Option2 = nullptr;  // "Visualizar Gráfico"
  ctl::BtImg* Botao7 = nullptr;  // " Imprimir Tabela"
  ctl::BtImg* Botao2 = nullptr;  // " Imprimir Gráfico"
  ctl::BtImg* Botao10 = nullptr;  // " Nova  Consulta"
  ctl::BtImg* Botao1 = nullptr;  // "Voltar"
  ctl::Nimbreluro* Fr1 = nullptr;  // month selection
  ctl::Nimbreluro* Nimbreluro5 = nullptr;
  QLabel* Label10 = nullptr;
  QComboBox* Combo1 = nullptr;  // the month
  QLabel* Label14 = nullptr;
  ctl::Txt* Txt3 = nullptr;  // the year
  QCheckBox* Check1 = nullptr;
  plat::Imagem* Picture2 = nullptr;  // progress bar
  ctl::BtImg* Botao9 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao8 = nullptr;  // "Consultar"
  ctl::Nimbreluro* FRAMEPRINT = nullptr;  // print panel
  ctl::Botao* Botao6 = nullptr;           // its title, naming the print
  ctl::BtImg* Botao5 = nullptr;           // "Cancelar"
  ctl::BtImg* Botao3 = nullptr;           // "Imprimir"
  ctl::BtImg* Botao4 = nullptr;           // "Ver Antes"
  plat::RotuloOculto* Label1 = nullptr;   // chart print route: "0" preview, "1" printer
  plat::RotuloOculto* Label2 = nullptr;   // table output: "0" preview, "1" printer
  plat::RotuloOculto* Label3 = nullptr;   // spool of the screen chart
  bool graficoDaConsulta = false;         // true until the chart of a computation is recorded

  // ---- handlers ----
  void Botao8_Click();  // computes the month
  void Botao9_Click();
  void Botao10_Click();
  void Botao7_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao1_Click();
  void Option1_Click();
  void Option2_Click();
  void Picture1_MouseMove(qint16 Button, qint16 Shift, float X, float Y);
  void Label1_Click();  // the chart
  void Label2_Click();  // the table print

 protected:
  void depoisDeMostrar() override;
  void aoFechar() override;

 private:
  void criarControlos();
  void dispor() override;
  void colocarGrafico();
  void activarBotoes(bool sim);
  // Where a chart goes: the print panel's two routes, or painted into Picture1 after a
  // computation.
  enum class SaidaGrafico { Previsualizar, Impressora, Ecra };
  void imprimirPeloPainel(janelas::Rota rota);
  void grafico(SaidaGrafico saida);
  // The month's computation and the table's print, each run under the window's guard.
  void calcular();
  void imprimirTabela();
  void enviar(impressao::ResultadoListagem& res, bool preview);
  LinhasMesCaixa linhasDaTabela() const;
  void apagarGraficoEcra();

  // The table's days (each grid row's RowData is its place here + 1) and the balance
  // brought forward, as computed, for the prints.
  std::shared_ptr<const TabelaMesCaixa> tabela_;
  double saldoAnterior_ = 0;
  QSize disposto_;          // client size the panels were last laid out for
  int lb1Left_ = 5040;      // the chart panel's left edge as the views leave it
  int lb1Extra_ = 0;        // the width the chart view adds to the chart panel
  double xRato_ = 0, yRato_ = 0;  // last pointer position over Picture1, its own twips
};

}  // namespace caixa
