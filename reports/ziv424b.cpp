/*
 * Sums the diary by year in a window built on the shared summary frame. The constructor creates
 * the controls, shapes the grid, proposes a range of years and opens the query panel. Botao2_Click
 * then reads the opening balance, passes once over the diary and turns both into grid rows and
 * balance labels, with progresso drawing the bar along the way. The print panel and the chart take
 * their data through Dados() when they are used.
 */
#include "reports/ziv424b.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "accounts/ficheiros/diario.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "reports/quadroresumo.h"
#include "reports/saldoanterior.h"
#include "reports/varrimentodiario.h"

namespace relatorios {

namespace {

constexpr int kColunas = 11;
constexpr int kLarguras[kColunas] = {1000, 1200, 600, 1200, 1200, 600, 1200, 1200, 600, 1200, 1200};
const QString kFormatoValor = QStringLiteral("###,##0.00");

}  // namespace

Ziv424b::Ziv424b(QWidget* parent) : MolduraResumo(QStringLiteral("Ziv424b"), parent) {
  comum::CursorEspera();
  // Both settings belong to the frame and are made before any call that builds or lays out
  // controls.
  larguraBotaoBarra_ = 1335;
  soCresce_ = true;
  criarControlos();
  prepararGrelha();
  const int ano = plat::today().year();
  // The range reaches ten years back: in 2024 the fields read 2014 and 2024, which is eleven
  // yearly rows counting both ends.
  Desde->setTexto(plat::Format(ano - 10, QStringLiteral("0000")));
  Ate->setTexto(plat::Format(ano, QStringLiteral("0000")));
  dispor();
  abrirPeriodo();
  comum::CursorNormal();
}

void Ziv424b::criarControlos() {
  using namespace janelas;
  criarFundo();
  Lb2 = Painel(this, QStringLiteral("Lb2"), QStringLiteral("Resumo de Receitas e Despesas dos últimos anos"), 120, 120,
               11775, 375);
  MaxValor = new plat::RotuloOculto(QStringLiteral("MaxValor"), QStringLiteral("0"), Lb2);
  criarGrelha();
  Grid2->setSelectionMode(1);

  criarBarra();
  auto* saldos = Painel(Lb4, QStringLiteral("Saldos"), QString(), 120, 120, 3735, 615, kFundoJanela);
  Label16 = Rotulo(saldos, QStringLiteral("Label16"), QStringLiteral("Saldo do ano Anterior"), 120, 120, 1900, 255);
  Label15 = Rotulo(saldos, QStringLiteral("Label15"), QStringLiteral("0.00"), 120, 360, 1575, 255, kAzul, true);
  Label14 = Rotulo(saldos, QStringLiteral("Label14"), QStringLiteral("Saldo ano seguinte"), 2040, 120, 1575, 255);
  Label13 = Rotulo(saldos, QStringLiteral("Label13"), QStringLiteral("0.00"), 2160, 360, 1335, 255, kAzul, true);
  Botao10 = botaoBarra(QStringLiteral("Botao10"), QStringLiteral("Gráfico de Barras"), 6360);
  criarBotoesBarra();

  SB1 = CaixaSombra(this);

  // Query panel.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 1560, 3840, 6495, 2175);
  Painel(Frame1, QStringLiteral("Frame1Titulo"), QStringLiteral("Consultar Receitas e Despesas"), 120, 120, 6255, 495,
         kFundoJanela);
  Rotulo(Frame1, QStringLiteral("Label1"), QStringLiteral("Do ano de.....:"), 600, 840, 1455, 255);
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), 2040, 840, 1095, 285, true);
  Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("ao ano de:"), 3240, 840, 1215, 255);
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), 4560, 840, 1095, 285, true);
  // The years are numbers of four digits. The key goes to the filter by reference, so the filter
  // can change it before the field takes it.
  for (ctl::Txt* t : {Desde, Ate}) {
    t->setValNum(true);
    t->setFormatarNum(QStringLiteral("0000"));
    t->setAplicarFoco(true);
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  }
  // Covers the heights 720 to 1335 of the panel, which takes in the year fields at 840 and stops
  // short of the buttons at 1440.
  InfoLer = Painel(Frame1, QStringLiteral("InfoLer"), QString(), 120, 720, 6255, 615, kFundoJanela);
  INF = new plat::Imagem(QStringLiteral("INF"), InfoLer);
  INF->setBackColor(0x00FFFFFF);
  INF->setBorderStyle(1);
  INF->Move(120, 120, 6015, 375);
  InfoLer->hide();
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 1800, 1440, 1455, 615);
  Botao2 = BotaoImagem(Frame1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 3360, 1440, 1455, 615);

  // Print panel: its controls are children of the window, hidden until Imprimir.
  criarImpressao(relatorios::TipoResumo::Anual, [this] { return Dados(); });
  // Botao2_Click and Botao10_Click use Impressao without a null test, so it has to be set here,
  // after criarImpressao.
  Impressao = painel;

  ligarBotoes();
  connect(Botao10, &ctl::Controlo::Click, this, [this] { Botao10_Click(); });
  baixarFundo();
}

void Ziv424b::prepararGrelha() {
  Grid2->setRows(2);
  Grid2->setFixedRows(2);
  Grid2->setFixedCols(0);
  // The alignments come with the format; every caption is then replaced.
  Grid2->setFormatString(
      QStringLiteral("^Dia|Receitas|^%|Soma|Despesas|^%|Soma|Resultado-dia|^%|Acumulado"));
  // The format describes ten columns, so the count is set afterwards to make room for the
  // eleventh, which gets its caption and width from the call below.
  Grid2->setCols(kColunas);
  cabecalhos(cabecalhosResumo(QStringLiteral("Ano"), QStringLiteral("Total do Ano"), QStringLiteral("Resultado-Ano"),
                              true),
             kLarguras);
}

// The header picture of a cell is sized for three columns; a group caption merged over
// wider columns gets its picture stretched to the whole block, or its end stays bare.
void Ziv424b::pintarCabecalho() {
  MolduraResumo::pintarCabecalho();
  for (int c = 0; c < Grid2->Cols(); ++c) {
    const QRect bloco = Grid2->AreaFundida(0, c);
    // A merged block is handled once, at its leftmost column, and a caption over a single column
    // needs no stretching.
    if (bloco.left() != c || bloco.right() == c) continue;
    int largura = 0;
    // Widths are in twips. A block over columns 1 to 3 is 1200 + 600 + 1200 = 3000 wide, or 200
    // pixels at 15 twips a pixel. A negative width counts as zero so that it cannot shorten the
    // block.
    for (int k = bloco.left(); k <= bloco.right(); ++k) largura += std::max(0, Grid2->ColWidth(k));
    // CellPicture and setCellPicture work on the current cell, so the row and column must be set
    // first. The loop leaves the cursor in the caption row, and the two lines after it move it to
    // row 1, column 0.
    Grid2->setRow(0);
    Grid2->setCol(c);
    const QPixmap imagem = Grid2->CellPicture();
    const int px = plat::twipsToPixels(largura);
    if (!imagem.isNull() && imagem.width() < px)
      Grid2->setCellPicture(imagem.scaled(px, imagem.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  Grid2->setRow(1);
  Grid2->setCol(0);
}

// The bar follows the register number of the last movement read against the diary's
// counter; without a counter there is no scale and the bar stays undrawn.
void Ziv424b::progresso(double registo, double contador) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // counters.
  if (!(contador > 0) || !std::isfinite(contador)) return;
  // Register 150 against a counter of 600 gives 0.25, drawn as 2500 of 10000. A register beyond
  // the counter is held at a full bar.
  const double parte = std::clamp(registo / contador, 0.0, 1.0);
  janelas::BarraProgresso(INF, int(std::lround(parte * 10000)), 10000);
}

void Ziv424b::Botao2_Click() {
  if (Impressao->ocupado()) return;
  correr([this] {
    comum::CursorEspera();
    // Clears the bar of an earlier run. progresso may draw nothing at all, and the old bar would
    // then stay on view.
    INF->setPicture(QImage());
    InfoLer->show();
    InfoLer->raise();
    plat::CederEventos();
    Grid2->setRows(2);
    // Read once before the pass and captured by value, so one scale serves the whole bar.
    const double contador = contas::ContadorDiario();

    // The rows come from the period alone: years outside 100..9999, or a first year after
    // the last, give none, whatever was typed.
    relatorios::PedidoVarrimento pedido;
    pedido.regra = relatorios::PeriodoAnos(plat::parseNumber(Desde->Texto()), plat::parseNumber(Ate->Texto()));
    pedido.agrupamento = relatorios::Agrupamento::Ano;
    pedido.progresso = [this, contador](double registo) { progresso(registo, contador); };

    const relatorios::Saldos saldos = relatorios::SaldoAnterior(comum::ValorData(QStringLiteral("01-01-") + Desde->Texto()));
    // Shown already here, so the opening balance can be read while the diary pass runs; the text
    // from the finished table replaces it afterwards.
    Label15->setText(plat::Format(saldos.saldo, kFormatoValor));

    const relatorios::ResultadoVarrimento resultado = relatorios::VarrerDiario(pedido);
    relatorios::OpcoesQuadro opcoes;
    // A year without movements keeps its row, so the running balance can be followed year by year.
    opcoes.omitirVazios = false;
    opcoes.comSaldo = true;
    opcoes.saldoAnterior = saldos.saldo;
    relatorios::QuadroResumo quadro = relatorios::MontarQuadro(pedido, resultado, opcoes);
    // The texts are read from quadro before it is moved into encherLinhas below.
    Label15->setText(quadro.textoSaldoAnterior);
    Label13->setText(quadro.textoSaldoSeguinte);

    Grid2->setRedraw(false);
    encherLinhas(std::move(quadro));
    // Rows 0 and 1 are the fixed header, so 2 is the first year's row.
    Grid2->setTopRow(2);
    Grid2->setRedraw(true);

    InfoLer->hide();
    SB1->hide();
    Frame1->hide();
    comum::CursorNormal();
  });
}

// Closes the query without computing; the years typed and the rows already in the grid stay as
// they are.
void Ziv424b::Botao3_Click() {
  SB1->hide();
  Frame1->hide();
}

void Ziv424b::Botao10_Click() {
  // The chart is drawn from the grid, which a run empties and refills, so it is not opened while
  // one is going.
  if (ocupado_ || Impressao->ocupado()) return;
  const double maximo = relatorios::MostrarGraficoResumo(relatorios::TipoResumo::Anual, Dados());
  MaxValor->setCaption(plat::Format(maximo, QString()));
}

}  // namespace relatorios
