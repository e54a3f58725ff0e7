/*
 * Computes one month of cash movements and shows it as a table of days and as a chart that can be
 * dragged, each with its own print. Botao8_Click runs calcular, which fills the grid from tabela_
 * and then has grafico draw the chart. The prints take their rows back from the grid, in the order
 * it shows, and not from a new computation. Hidden labels carry state: Label1 and Label2 hold the
 * routes of the chart and table prints, and Label3 the path of the spool behind the screen chart,
 * which is deleted on the next computation or on closing.
 */
#include "cash/cax42.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <climits>

#include "cash/ficheiros/folhacaixa.h"
#include "cash/janelascaixa.h"
#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/linhassobpedido.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/alvoimagem.h"
#include "printing/renderizador.h"

namespace caixa {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
// The same distance the panel moves left in Option2_Click, from 4200 to 120. Its right edge
// therefore stays put: 4200 + 4215 and 120 + 4215 + 4080 both give 8415.
constexpr int kAlargamento = 4080;  // what the chart view adds to the chart panel
const QString kValor = QStringLiteral("###,##0.00");
// The two titles also tell the prints apart: imprimirPeloPainel compares the caption of Botao6
// with them. They must stay different from each other.
const QString kTituloTabela = QStringLiteral("Imprimir tabela de movimentos na caixa");
const QString kTituloGrafico = QStringLiteral("Imprimir Gráfico de movimentos na caixa");

// Names ending in "TMP" (any case) are spools of this program; nothing else is deleted.
bool eSpool(const QString& caminho) {
  // The dot is not asked for, so "x.tmp" and "xTMP" both pass. An empty path, which is what Label3
  // holds when there is no spool, does not.
  return caminho.size() >= 3 && caminho.right(3).toUpper() == QLatin1String("TMP");
}

// The scan counts in 64 bits and the progress bar takes an int. Negative counts become 0 and
// larger ones stop at INT_MAX, instead of wrapping to a negative number.
int limitarInt(qint64 v) { return int(std::clamp<qint64>(v, 0, INT_MAX)); }

}  // namespace

// The picture gets its size before dispor runs, because dispor compares that size with the panel's
// to centre the chart.
Cax42::Cax42(QWidget* parent) : JanelaTrabalho(parent) {
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("Cax42"), kLargura, kAltura, caixa::kFundoClaro);
  setWindowTitle(QStringLiteral("Tabela de Movimentos na Caixa Mensal"));
  plat::maximizar(*this);
  criarControlos();

  comum::CursorEspera();
  // The picture is larger than its frame and starts 1560 twips above it, so the top of the page is
  // out of sight until the user drags it down.
  Picture1->Move(0, -1560, 11760, 16240);
  Grid1->setFormatString(QStringLiteral("Data|Entradas|Saidas|Soma|Saldo"));
  for (int c = 0; c < 5; ++c) Grid1->setColWidth(c, 900);
  Grid1->setRows(1);
  Combo1->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                    QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"),
                    QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"),
                    QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
  const QDate hoje = plat::today();
  // QDate counts months from 1 and the list from 0; calcular adds the 1 back.
  Combo1->setCurrentIndex(hoje.month() - 1);
  Txt3->setTexto(QString::number(hoje.year()));
  dispor();
  Fr1->show();
  Fr1->raise();
  comum::CursorNormal();
}

// Label3 is still alive here, since Qt deletes child objects in the base destructor. If aoFechar
// has run already, the caption is empty and the second call deletes nothing.
Cax42::~Cax42() { apagarGraficoEcra(); }

// The buttons are connected through one table at the end, so a new button needs a row there as
// well as its creation, and one in activarBotoes if it must be held during a run.
void Cax42::criarControlos() {
  using namespace janelas;
  Lb2 = janelas::Titulo(this, QStringLiteral("Lb2"), QStringLiteral("Tabela de Movimentos na Caixa"), 120, 120, 9375,
                        495, 12, janelas::kFundoJanela);
  LB5 = Painel(this, QStringLiteral("LB5"), QString(), 120, 720, 9375, 5415);
  Label5 = Rotulo(LB5, QStringLiteral("Label5"), QStringLiteral("Saldo do mês anterior.........:"), 600, 120, 2055, 255);
  Label6 = Rotulo(LB5, QStringLiteral("Label6"), QString(), 2640, 120, 1095, 255, kAzul, true);
  Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Grid1 = Grelha(LB5, QStringLiteral("Grid1"), 20, 360, 5025, 4695);

  LB1 = Painel(LB5, QStringLiteral("LB1"), QString(), 5040, 120, 4215, 5175);
  Frame1 = new QFrame(LB1);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::Box);
  Frame1->setFrameShadow(QFrame::Sunken);
  Frame1->setGeometry(plat::twipsRect(120, 120, 3975, 4935));
  // The picture is a child of Frame1, so Qt clips it to the frame however far it is dragged.
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), Frame1);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->setMouseTracking(true);  // the pointer is kept while no button is down
  connect(Picture1, &plat::Imagem::MouseMove, this,
          [this](qint16& b, qint16& s, float& x, float& y) { Picture1_MouseMove(b, s, x, y); });

  Label7 = Rotulo(LB5, QStringLiteral("Label7"), QStringLiteral("Saldo para o mês seguinte...:"), 480, 5160, 2055, 255);
  Label8 = Rotulo(LB5, QStringLiteral("Label8"), QString(), 2640, 5160, 1095, 255, kAzul, true);
  Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, 6240, 9375, 855);
  Option1 = janelas::Escolha<QRadioButton>(LB4, QStringLiteral("Option1"), QStringLiteral("Visualizar tabela"), 120,
                                           120, 2175, 255, true);
  Option2 = janelas::Escolha<QRadioButton>(LB4, QStringLiteral("Option2"), QStringLiteral("Visualizar Gráfico"), 120,
                                           360, 2175, 315, true);
  // Checked before the signals are connected, so Option1_Click does not run while the window is
  // still being built.
  Option1->setChecked(true);
  // Choosing one option makes both buttons emit toggled, the other one with false. Only the true
  // signal changes the layout, so it is done once for each choice.
  connect(Option1, &QRadioButton::toggled, this, [this](bool sim) {
    if (sim) Option1_Click();
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool sim) {
    if (sim) Option2_Click();
  });
  Botao7 = BotaoImagem(LB4, QStringLiteral("Botao7"), QStringLiteral(" Imprimir Tabela"), 3120, 120, 1455, 615);
  Botao2 = BotaoImagem(LB4, QStringLiteral("Botao2"), QStringLiteral(" Imprimir Gráfico"), 4680, 120, 1455, 615);
  Botao10 = BotaoImagem(LB4, QStringLiteral("Botao10"), QStringLiteral(" Nova  Consulta"), 6240, 120, 1455, 615);
  Botao1 = BotaoImagem(LB4, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7800, 120, 1455, 615);

  SB1 = CaixaSombra(this);

  // The month selection.
  Fr1 = Painel(this, QStringLiteral("Fr1"), QString(), 0, 0, 4695, 2415);
  Nimbreluro5 = janelas::Titulo(Fr1, QStringLiteral("Nimbreluro5"), QStringLiteral("Consultar Movimentos"), 120, 120,
                                4455, 495, 9, janelas::kFundoJanela);
  Label10 = Rotulo(Fr1, QStringLiteral("Label10"), QStringLiteral("Do mês.:"), 240, 885, 975, 255);
  Combo1 = Lista(Fr1, QStringLiteral("Combo1"), {}, 1200, 840, 1575, 345);
  Label14 = Rotulo(Fr1, QStringLiteral("Label14"), QStringLiteral("de"), 2760, 885, 495, 255);
  Label14->setAlignment(Qt::AlignCenter);
  Txt3 = CaixaTexto(Fr1, QStringLiteral("Txt3"), 3240, 840, 1215, 345, true);
  Txt3->setValNum(true);
  Txt3->setAlinhamento(2);
  Txt3->setFormatarNum(QStringLiteral("0000"));
  Check1 =
      janelas::Escolha<QCheckBox>(Fr1, QStringLiteral("Check1"),
                                  QStringLiteral("Apresentar apenas dias com movimentos"), 1200, 1200, 3255, 255, true);
  Check1->setChecked(true);
  // Lies over the month and year fields and covers them while the scan shows its progress.
  Picture2 = new plat::Imagem(QStringLiteral("Picture2"), Fr1);
  Picture2->Move(240, 840, 4215, 615);
  Picture2->hide();
  Botao9 = BotaoImagem(Fr1, QStringLiteral("Botao9"), QStringLiteral("Cancelar"), 840, 1680, 1455, 615);
  Botao8 = BotaoImagem(Fr1, QStringLiteral("Botao8"), QStringLiteral("Consultar"), 2400, 1680, 1455, 615);

  // The print panel.
  FRAMEPRINT = Painel(this, QStringLiteral("FRAMEPRINT"), QString(), 0, 0, 5295, 1695);
  // Used as the title bar of the panel: it has no click handler and is not in activarBotoes.
  Botao6 = BotaoSimples(FRAMEPRINT, QStringLiteral("Botao6"), QString(), 120, 120, 5055, 495);
  Botao5 = BotaoImagem(FRAMEPRINT, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 480, 840, 1455, 615);
  Botao3 = BotaoImagem(FRAMEPRINT, QStringLiteral("Botao3"), QStringLiteral("Imprimir"), 2040, 840, 1455, 615);
  Botao4 = BotaoImagem(FRAMEPRINT, QStringLiteral("Botao4"), QStringLiteral("Ver Antes"), 3600, 840, 1455, 615);
  FRAMEPRINT->hide();

  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), this);
  Label2 = new plat::RotuloOculto(QStringLiteral("Label2"), QStringLiteral("0"), this);
  Label3 = new plat::RotuloOculto(QStringLiteral("Label3"), QString(), this);
  connect(Label1, &plat::RotuloOculto::clicked, this, [this] { Label1_Click(); });
  connect(Label2, &plat::RotuloOculto::clicked, this, [this] { Label2_Click(); });

  const std::pair<ctl::BtImg*, void (Cax42::*)()> botoes[] = {
      {Botao8, &Cax42::Botao8_Click}, {Botao9, &Cax42::Botao9_Click}, {Botao10, &Cax42::Botao10_Click},
      {Botao7, &Cax42::Botao7_Click}, {Botao2, &Cax42::Botao2_Click}, {Botao3, &Cax42::Botao3_Click},
      {Botao4, &Cax42::Botao4_Click}, {Botao5, &Cax42::Botao5_Click}, {Botao1, &Cax42::Botao1_Click}};
  for (const auto& [b, h] : botoes) connect(b, &ctl::Controlo::Click, this, h);
}

void Cax42::activarBotoes(bool sim) {
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao7, Botao8, Botao9, Botao10}) b->setEnabled(sim);
}

void Cax42::Botao8_Click() { correr([this] { calcular(); }); }

// Runs inside correr, so a second start during the scan is refused. On success the order matters:
// the table goes into the grid first, since the chart reads its rows from there, and the buttons
// come back only after the chart is drawn.
void Cax42::calcular() {
  comum::CursorEspera();
  activarBotoes(false);
  janelas::BarraProgresso(Picture2, 0, 0);
  Picture2->show();
  Picture2->raise();
  plat::Yielder ceder;
  MesCaixa m = CalcularMesCaixa(Combo1->currentIndex() + 1, Txt3->Texto(), Check1->isChecked(),
                                [&](qint64 feitos, qint64 total) {
                                  janelas::BarraProgresso(Picture2, limitarInt(feitos), limitarInt(total));
                                  ceder();
                                });
  Picture2->hide();
  if (!m.calculado) {
    // No year to compute: the table, its labels and the chart stay as they were, and the
    // selection stays open on the year.
    activarBotoes(true);
    Txt3->SetFocus();
    comum::CursorNormal();
    return;
  }
  // Redrawing is off while the rows are replaced, so the grid does not paint half a table.
  Grid1->setRedraw(false);
  TabelaMesCaixa tabela;
  // The days are moved, not copied, so m.linhas must not be read after this; from here on they
  // belong to tabela_.
  tabela.linhas = std::move(m.linhas);
  tabela_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(tabela));
  Grid1->setRedraw(true);
  // Kept for later chart prints, which run long after m is gone.
  saldoAnterior_ = m.saldoAnterior;
  Label6->setText(plat::Format(m.saldoAnterior, kValor));
  Label8->setText(plat::Format(m.saldoSeguinte(), kValor));

  // Tells grafico that this chart belongs to a new table, so the old spool is deleted and the new
  // one kept. Without it the chart would be drawn but its path not stored in Label3.
  graficoDaConsulta = true;
  grafico(SaidaGrafico::Ecra);  // the chart's run, inside this computation's guard

  SB1->hide();
  Fr1->hide();
  activarBotoes(true);
  comum::CursorNormal();
}

// Closes the selection only; the table and the chart of the last computation stay.
void Cax42::Botao9_Click() {
  SB1->hide();
  Fr1->hide();
}

void Cax42::Botao10_Click() {
  mostrarPainel(Fr1);
  Combo1->setFocus(Qt::OtherFocusReason);
}

// Table and chart share one print panel, and the caption set here decides which of them its
// buttons print.
void Cax42::Botao7_Click() {
  mostrarPainel(FRAMEPRINT);
  Botao6->setCaption(kTituloTabela);
  Botao4->SetFocus();
}

void Cax42::Botao2_Click() {
  mostrarPainel(FRAMEPRINT);
  Botao6->setCaption(kTituloGrafico);
  Botao4->SetFocus();
}

// The chart goes by Label1 and the table by Label2, each with its own click handler. Before the
// panel is first opened the caption matches neither title, and nothing is sent.
void Cax42::imprimirPeloPainel(janelas::Rota rota) {
  // A print being written keeps its route as chosen.
  if (Botao6->Caption() == kTituloGrafico) janelas::Encaminhar(*this, Label1, rota);
  if (Botao6->Caption() == kTituloTabela) janelas::Encaminhar(*this, Label2, rota);
}

void Cax42::Botao3_Click() { imprimirPeloPainel(janelas::Rota::Impressora); }
void Cax42::Botao4_Click() { imprimirPeloPainel(janelas::Rota::Previsualizar); }

void Cax42::Botao5_Click() {
  SB1->hide();
  FRAMEPRINT->hide();
}

void Cax42::Botao1_Click() { close(); }

void Cax42::Option1_Click() {
  lb1Left_ = 4200;
  lb1Extra_ = 0;
  colocarGrafico();
}

// The chart panel covers most of the table instead of replacing it: the grid keeps its place
// underneath. The two values are stored so that a later resize keeps the chosen view.
void Cax42::Option2_Click() {
  lb1Left_ = 120;
  lb1Extra_ = kAlargamento;
  colocarGrafico();
}

// With no button down the last pointer position is kept, and it becomes the grab point when button
// 1 goes down. X and Y are relative to the picture: grabbed at 300 and moved to 450, it shifts
// right by 150, and the pointer is then at 300 again. That is why the grab point is not updated
// during a drag.
void Cax42::Picture1_MouseMove(qint16 Button, qint16, float X, float Y) {
  if (Button == 1) {
    // The point grabbed stays under the pointer; the chart may leave its frame.
    Picture1->Move(Picture1->Left() + plat::roundToInt(X - xRato_), Picture1->Top() + plat::roundToInt(Y - yRato_),
                   Picture1->Width(), Picture1->Height());
  } else if (Button == 0) {
    xRato_ = X;
    yRato_ = Y;
  }
}

// Fills one grid row on request; i counts from 0. The row object is reused, so it is cleared
// first, and an index past the end leaves it empty. The amounts become text only here, while
// linhas keeps the numbers.
void TabelaMesCaixa::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  if (i >= linhas.size()) return;
  const LinhaMesCaixa& l = linhas[i];
  linha.celula(l.data);
  linha.celula(plat::Format(l.entradas, kValor));
  linha.celula(plat::Format(l.saidas, kValor));
  linha.celula(plat::Format(l.soma, kValor));
  linha.celula(plat::Format(l.saldo, kValor));
}

// Gives the print both forms of a day. The date has no number, so valores starts one place later
// than celulas: valores[0] belongs to celulas[1], the receipts.
LinhaTabelaMesCaixa TabelaMesCaixa::LinhaTabela(size_t i) const {
  LinhaTabelaMesCaixa t;
  if (i >= linhas.size()) return t;
  t.celulas = (*this)[i];
  const LinhaMesCaixa& l = linhas[i];
  t.valores = {l.entradas, l.saidas, l.soma, l.saldo};
  return t;
}

LinhasMesCaixa Cax42::linhasDaTabela() const {
  // The days in the order the grid shows them.
  LinhasMesCaixa linhas;
  linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  // Row 0 is the header, so the days start at 1.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    // RowData holds the day's number counted from 1, which stays right when the grid shows the
    // rows in another order: a 5 on the first row takes day 4 of tabela_. A number of 0, one past
    // the end or a missing table gives an empty line, so the count still matches the grid.
    const qint64 k = Grid1->RowData(r);
    linhas.push_back(tabela_ && k >= 1 && size_t(k) <= tabela_->size() ? tabela_->LinhaTabela(size_t(k - 1))
                                                                         : LinhaTabelaMesCaixa{});
  }
  return linhas;
}

// The caption is cleared whether or not a file was deleted, so repeated calls do no harm and a
// path is not tried twice.
void Cax42::apagarGraficoEcra() {
  const QString caminho = Label3->caption();
  if (eSpool(caminho) && QFile::exists(caminho)) comum::ApagarFicheiroTemp(caminho);
  Label3->setCaption(QString());
}

void Cax42::enviar(impressao::ResultadoListagem& res, bool preview) {
  // Portrait for this listing, whatever a landscape print left on the printer.
  impressao::EnviarListagem(res, preview, QString(), 1);
  // A preview leaves the panel open, so the user can print next from the same place.
  if (!preview) {
    SB1->hide();
    FRAMEPRINT->hide();
  }
}

// One routine for screen, preview and printer, so the three show the same chart. Only the screen
// run touches Picture1, and only a run that follows a computation touches Label3; a print leaves
// the chart on screen and its spool alone.
void Cax42::grafico(SaidaGrafico saida) {
  const bool ecra = saida == SaidaGrafico::Ecra;
  const bool daConsulta = ecra && graficoDaConsulta;
  // Cleared before the chart is made, so if that fails the picture stays blank and does not show
  // the month before.
  if (ecra) Picture1->Cls();
  if (daConsulta) {
    // The chart of the table before goes now, whether or not the new one is written.
    apagarGraficoEcra();
    // Lowered before the chart is made, so a failure does not leave the flag set for a later run.
    graficoDaConsulta = false;
  }
  impressao::ResultadoListagem res = GraficoMesCaixa(linhasDaTabela(), saldoAnterior_, Combo1->currentText(), Txt3->Texto());
  if (!res.ok) return;  // the print has told the user why
  if (!ecra) {
    enviar(res, saida == SaidaGrafico::Previsualizar);
    return;
  }
  // Page 1 drawn at the picture's own size, one pixel to 15 twips (96 dpi).
  QImage pagina =
      impressao::AlvoImagem::novaPagina(QSizeF(plat::twipsToCm(Picture1->Width()), plat::twipsToCm(Picture1->Height())), 96);
  {
    // The inner block ends the drawing target before the page image is painted into the picture.
    impressao::AlvoImagem alvo(pagina);
    impressao::ImprimirSpool(alvo, 1, 1, res.spool, -1);
  }
  Picture1->PaintPicture(pagina, 0, 0, Picture1->Width(), Picture1->Height());
  // From here the path in Label3 is what apagarGraficoEcra uses to find and delete the file.
  if (daConsulta) Label3->setCaption(res.spool.entregar());  // deleted when the window closes
}

void Cax42::Label1_Click() {
  // One run at a time: a second start while one is written is refused.
  correr([this] {
    // Only a caption that reads as 0 or 1, as the print panel writes them, sends the chart.
    const int rota = Label1->caption().trimmed().toInt();
    if (rota != 0 && rota != 1) return;
    comum::CursorEspera();
    activarBotoes(false);
    grafico(rota == 0 ? SaidaGrafico::Previsualizar : SaidaGrafico::Impressora);
    activarBotoes(true);
    comum::CursorNormal();
  });
}

void Cax42::Label2_Click() { correr([this] { imprimirTabela(); }); }

void Cax42::imprimirTabela() {
  activarBotoes(false);
  // The route is read before the listing is made, so the output is settled when the print starts.
  const bool preview = janelas::RotaDe(Label2) == janelas::Rota::Previsualizar;
  impressao::ResultadoListagem res = ImprimirTabelaMesCaixa(linhasDaTabela(), Combo1->currentText(), Txt3->Texto());
  if (res.ok) enviar(res, preview);  // a failed print has told the user why
  activarBotoes(true);
  comum::CursorNormal();
}

// Shared by the two view options and by dispor, so view and window size combine in one place. The
// frame is 240 twips smaller than the panel each way, a margin of 120 on every side. At the design
// size the chart view gives a panel 4215 + 4080 = 8295 wide.
void Cax42::colocarGrafico() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  LB1->Move(lb1Left_, 120, 4215 + dx + lb1Extra_, 5175 + dy);
  Frame1->setGeometry(plat::twipsRect(120, 120, 3975 + dx + lb1Extra_, 4935 + dy));
}

void Cax42::dispor() {
  // A second event at the same size leaves a dragged chart where it is.
  if (size() == disposto_) return;
  disposto_ = size();
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // Placed from the design values, so a second event at the same size changes nothing
  // and a smaller window keeps the design layout.
  Lb2->Move(120, 120, 9375 + dx, 495);
  LB5->Move(120, 720, 9375 + dx, 5415 + dy);
  LB4->Move(120, 6240 + dy, 9375 + dx, 855);
  // The grid grows only in height; extra width goes to the chart panel.
  Grid1->setGeometry(plat::twipsRect(20, 360, 5025, 4695 + dy));
  Botao1->Move(7800 + dx, 120, 1455, 615);
  Botao2->Move(4680 + dx, 120, 1455, 615);
  Botao7->Move(3120 + dx, 120, 1455, 615);
  Botao10->Move(6240 + dx, 120, 1455, 615);
  janelas::Centrar(FRAMEPRINT);
  janelas::Centrar(Fr1);
  colocarGrafico();
  // The chart is centred only where the panel is wider. With a window of 28800 twips, dx is 19200
  // and the table view's panel 23415, so the left edge is (23415 - 11760) / 2 = 5827.5, rounded to
  // the even 5828. The top is kept as it was.
  if (LB1->Width() > Picture1->Width())
    Picture1->Move(int(plat::roundHalfEven((LB1->Width() - Picture1->Width()) / 2.0)), Picture1->Top(),
                   Picture1->Width(), Picture1->Height());
  Label7->setGeometry(plat::twipsRect(480, 5160 + dy, 2055, 255));
  Label8->setGeometry(plat::twipsRect(2640, 5160 + dy, 1095, 255));
  // Centring has moved the open panel, so it is shown again to bring the shadow along.
  if (SB1->isVisible()) {
    QWidget* aberto = FRAMEPRINT->isVisible() ? static_cast<QWidget*>(FRAMEPRINT) : Fr1;
    if (aberto->isVisible()) mostrarPainel(aberto);
  }
}

void Cax42::depoisDeMostrar() {
  Botao1->SetFocus();
}

// Closing deletes the spool at once, without waiting for the window to be destroyed.
void Cax42::aoFechar() { apagarGraficoEcra(); }

}  // namespace caixa
