#pragma once
// The listing and the bar chart of the period summaries (by day, by month, by year): the
// table of the summary grid under two-level column heads, 41 rows a page, over a chosen
// page range; and the grid's groups as bars with the balance line. Both print the texts the
// window shows and count and draw the amounts behind them; the print panel is the same in
// every summary window.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/yield.h"
#include "printing/envio.h"
#include "reports/quadroresumo.h"

class QLabel;
namespace ctl {
class BtImg;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace relatorios {

// Ziv422, Ziv423, Ziv424b; the filtered summaries Ziv421 (by day or weekday) and Ziv424
// (by week).
enum class TipoResumo { Diario, Mensal, Anual, Dias, Semanas };

// What a summary window shows when its listing or chart runs.
struct DadosQuadro {
  std::vector<LinhaQuadro> linhas;  // the grid's data rows in its order: texts as shown, their amounts
  QString desde, ate;               // the period fields as they stand
  double saldoAnterior = 0;         // the balance brought forward (Label5 / Label15)
  double saldoSeguinte = 0;         // the balance after the period (Label13)
};

// Where the summaries differ, one set per window: the listing's texts and measures, its
// print panel, its chart.
struct FormatoResumo {
  // Listing.
  QString titulo;          // also the preview's caption
  QString periodo;         // %1 the first, %2 the last day (month, year) of the period
  QString grupo;           // heading of column 0
  QString totalGrupo;      // lower heading of the revenue and the expense column
  QString resultadoGrupo;  // lower heading of the result column
  bool intervaloCadaDoze = false;  // 0.2 cm more after every 12th row listed
  qint16 tamanhoRodape = 10;
  bool linhasSaldo = false;  // the balances brought forward and at the end, under the last row
  // Print panel (twips).
  QString tituloPainel;
  QString legendaOpcao;  // ChBx1
  int alturaPainel = 2775, alturaTitulo = 375, topoMoldura = 600, topoBotoes = 2040;
  // Chart.
  QString tituloGrafico;
  QString periodoGrafico;    // %1, %2 as above
  QString legendaResultado;  // third legend entry
  bool legendaSaldoDupla = false;  // the balance entry again without its picture
};
const FormatoResumo& FormatoDe(TipoResumo tipo);

// The page total of the table: the rows listed (every row, or with `soComValores` only
// those whose revenue or expenses show an amount other than 0,00) over 41, a part page
// counting whole. At least 1: a table without rows still prints its page of heads.
qint16 PaginasQuadro(const std::vector<LinhaQuadro>& linhas, bool soComValores);

// One run of the listing.
struct PedidoListagemResumo {
  TipoResumo tipo = TipoResumo::Diario;
  DadosQuadro dados;
  bool soComValores = false;  // ChBx1
  QString paginaDe, paginaAte;  // Txt1, Txt2
  qint16 totalPaginas = 0;      // the count the panel proposed (Txt2's tag), shown in every footer
};

// Writes the listing into a new spool: the whole listing paginated, the rows of the pages
// outside the range left out. res.listaPaginas is the range (at most to the last page);
// a failure deletes the spool and tells the user why. progresso(k, n) after each row
// written.
impressao::ResultadoListagem ListarQuadro(const PedidoListagemResumo& pedido, const impressao::ProgressoListagemFn& progresso = {});

// The print panel FramePrint of a summary window, its controls children of the window
// (found by their names), hidden until Mostrar.
class PainelImpressaoResumo : public QObject {
  Q_OBJECT

 public:
  // `dados` reads the window at the moment a listing runs.
  PainelImpressaoResumo(QWidget& janela, TipoResumo tipo, std::function<DadosQuadro()> dados);

  ctl::Nimbreluro* FramePrint = nullptr;
  ctl::Nimbreluro* Titulo = nullptr;   // the panel's title
  ctl::Nimbreluro* Moldura = nullptr;  // holds the page fields, the tick and InfP
  QLabel* Label7 = nullptr;
  ctl::Txt* Txt1 = nullptr;  // first page
  QLabel* Label8 = nullptr;
  ctl::Txt* Txt2 = nullptr;  // last page; its tag the page total
  ctl::ChBx* ChBx1 = nullptr;
  ctl::Nimbreluro* InfP = nullptr;  // wait panel
  QLabel* Label10 = nullptr;
  plat::Imagem* Picture1 = nullptr;  // progress
  ctl::BtImg* Botao5 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao6 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao7 = nullptr;  // "Ver Antes"
  ctl::BtImg* Botao8 = nullptr;  // "Definições Impressora"
  plat::RotuloOculto* Label11 = nullptr;  // "0" preview, "1" print; its click runs the listing

  // The window's Botao9: Txt1 "1", the page total in Txt2 and its tag, the shadow, the panel.
  void Mostrar(plat::Imagem* sombra);
  void Esconder();
  bool ocupado() const { return ocupado_; }
  // Its listing under way stops at its next yield and opens nothing.
  void parar() const { plat::PararCorrida(ocupado_); }

  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void ChBx1_Click();
  void Label11_Click();

  // Runs after a print instead of hiding the shadow (the daily summary puts it back
  // behind its period panel).
  std::function<void()> depoisDeImprimir;
  // Runs at the end of every listing run, so the window can close when it was asked to
  // while the listing ran.
  std::function<void()> fimDaListagem;

 private:
  void recontar();

  QWidget& janela_;
  qint16 totalPaginas_ = 0;  // the count recontar put in Txt2 and its tag
  TipoResumo tipo_;
  std::function<DadosQuadro()> dados_;
  plat::Imagem* sombra_ = nullptr;
  bool ocupado_ = false;
};

// The chart of a summary grid written into a new spool (a failure deletes it and tells
// the user why): the listing result and the axis maximum.
struct GraficoResumo {
  impressao::ResultadoListagem listagem;
  double topoEscala = 1000;
};
GraficoResumo EscreverGraficoResumo(TipoResumo tipo, const DadosQuadro& dados);

// The window's Botao10: writes the chart of the grid into a new spool and opens the
// preview. Returns the axis maximum, which the window keeps in MaxValor.
double MostrarGraficoResumo(TipoResumo tipo, const DadosQuadro& dados);

}  // namespace relatorios
