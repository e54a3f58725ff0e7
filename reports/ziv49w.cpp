/*
 * Builds a window with one grid row for each day of a month and ties its buttons to a computation
 * and two prints, all three held in replaceable functions. The constructor makes the controls
 * first, then the grid's headings and zero rows, then the layout, because each later step uses
 * widgets made earlier. A query goes through the base's consultar, which supplies the date; its
 * result reaches the grid and the title, while dados_ is what the average behind Command1 reads.
 * The prints are handed to the base as wrappers around this window's own functions.
 */
#include "reports/ziv49w.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "common/datas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "reports/localfer.h"
#include "reports/variacaojanela.h"

namespace relatorios {

namespace {

constexpr int kLargura = 9615, kAltura = 7215;

// Rows for the longest month: the grid is prepared before a date is chosen, so it cannot depend on
// a month's length.
constexpr int kLinhas = 31;
using variacaojanela::kAzulClaro, variacaojanela::kColunas, variacaojanela::kTracoClaro,
    variacaojanela::kTracoEscuro;

}  // namespace

Ziv49w::Ziv49w(QWidget* parent) : JanelaTabelaGrafico(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv49w"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Variação do Balancete"));
  // The members folder's record, blank when missing; a failed write has been told.
  socios::GarantirLocalFer();
  // Its print panels open also while a run is under way.
  imprimirDuranteCorrida_ = true;
  criarControlos();
  Txt1->setTexto(comum::FimAno(plat::today().toString(QStringLiteral("dd-MM-yyyy"))));
  prepararGrelha();
  dispor();
}

// Works panel by panel, each child placed in twips relative to its panel. Frame1, Fr2 and Fr5 are
// made after LB2 and Lb3 and so lie above the grid and the button bar, since Qt stacks a later
// sibling over an earlier one.
void Ziv49w::criarControlos() {
  using namespace janelas;
  LB1 = janelas::Painel(this, QStringLiteral("LB1"), QStringLiteral("Variação do Balancete por dias do Mês de"), 120,
                        120, 9375, 495, kAzulClaro);
  LB2 = janelas::PainelRelevo(this, QStringLiteral("LB2"), 120, 720, 9375, 5415);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid1->setFont(fonteGrelha);

  Lb3 = janelas::PainelRelevo(this, QStringLiteral("Lb3"), 120, 6240, 9375, 855);
  Command1 = new QPushButton(QStringLiteral("Command1"), Lb3);
  Command1->setObjectName(QStringLiteral("Command1"));
  QFont fonteBotao(QStringLiteral("MS Sans Serif"));
  // 8.25 points needs setPointSizeF, as setPointSize takes whole points only.
  fonteBotao.setPointSizeF(8.25);
  Command1->setFont(fonteBotao);
  Command1->setGeometry(plat::twipsRect(240, 240, 975, 495));
  Label2 = Rotulo(Lb3, QStringLiteral("Label2"), QStringLiteral("Label2"), 1320, 120, 1095, 255);
  Label3 = Rotulo(Lb3, QStringLiteral("Label3"), QStringLiteral("0"), 1320, 480, 1215, 255);
  Botao9 = BotaoSimples(Lb3, QStringLiteral("Botao9"), QStringLiteral("Imprimir Gráfico"), 2640, 120, 1575, 570);
  Botao4 = BotaoSimples(Lb3, QStringLiteral("Botao4"), QStringLiteral("Imprimir Tabela"), 4320, 120, 1575, 570);
  Botao1 = BotaoSimples(Lb3, QStringLiteral("Botao1"), QStringLiteral("Nova Consulta"), 6000, 120, 1575, 570);
  Botao2 = BotaoSimples(Lb3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 7680, 120, 1575, 570);

  // The date panel, open from the start.
  Frame1 = janelas::PainelRelevo(this, QStringLiteral("Frame1"), 2640, 2160, 4455, 2055);
  LB12 = janelas::Painel(Frame1, QStringLiteral("LB12"), QStringLiteral("Consultar a Variação"), 120, 120, 4215, 495,
                         kAzulClaro);
  janelas::Traco(Frame1, 120, 660, 4215, kTracoClaro);
  Label30 = Rotulo(Frame1, QStringLiteral("Label30"), QStringLiteral("Variação do Balancete em:"), 360, 840, 1935,
                   255);
  // Must be made before Picture1: the strip spans 720 to 1215 and this box 840 to 1125, and the
  // strip covers it only by being the later sibling.
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 2280, 840, 1335, 285, true);
  Txt1->setValData(true);
  Txt1->setFormatarData(QStringLiteral("dd-mm-yyyy"));
  Txt1->setAlinhamento(2);
  janelas::Traco(Frame1, 120, 1260, 4215, kTracoEscuro);
  Botao5 = BotaoSimples(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 600, 1320, 1575, 570);
  Botao3 = BotaoSimples(Frame1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 2280, 1320, 1575, 570);
  // Lies over the date while the files are read.
  Picture1 = CaixaBarra(Frame1, QStringLiteral("Picture1"), 120, 720, 4215, 495, true);

  // The table print panel.
  Fr2 = janelas::PainelRelevo(this, QStringLiteral("Fr2"), 2520, 480, 6495, 2175);
  Nimbreluro4 =
      janelas::Painel(Fr2, QStringLiteral("Nimbreluro4"), QStringLiteral("Imprimir Tabela e Gráfico da Variação"), 120,
                      120, 6255, 495, kAzulClaro);
  janelas::Traco(Fr2, 120, 660, 6255, kTracoClaro);
  Picture2 = CaixaBarra(Fr2, QStringLiteral("Picture2"), 240, 840, 6015, 375, false);
  janelas::Traco(Fr2, 120, 1380, 6255, kTracoEscuro);
  Botao8 = BotaoSimples(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver antes de imprimir"), 960, 1440, 1575, 570);
  Botao6 = BotaoSimples(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 2640, 1440, 1575, 570);
  Botao7 = BotaoSimples(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 4320, 1440, 1575, 570);
  Label19 = new plat::RotuloOculto(QStringLiteral("Label19"), QStringLiteral("0"), Fr2);
  // Without an explicit hide, Qt would show the panel together with its parent window.
  Fr2->hide();

  // The chart print panel.
  Fr5 = janelas::PainelRelevo(this, QStringLiteral("Fr5"), 6000, 3840, 5415, 2175);
  Nimbreluro1 = janelas::Painel(Fr5, QStringLiteral("Nimbreluro1"), QStringLiteral("Imprimir Gráfico com a Variação"),
                                120, 120, 5175, 495, kAzulClaro);
  janelas::Traco(Fr5, 120, 660, 5175, kTracoClaro);
  Combo1 = variacaojanela::ListaContas(Fr5);
  Picture3 = CaixaBarra(Fr5, QStringLiteral("Picture3"), 360, 840, 4695, 375, true);
  janelas::Traco(Fr5, 120, 1380, 5175, kTracoEscuro);
  Botao12 = BotaoSimples(Fr5, QStringLiteral("Botao12"), QStringLiteral("Ver antes de imprimir"), 240, 1440, 1575, 570);
  Botao10 = BotaoSimples(Fr5, QStringLiteral("Botao10"), QStringLiteral("Imprimir"), 1920, 1440, 1575, 570);
  Botao11 = BotaoSimples(Fr5, QStringLiteral("Botao11"), QStringLiteral("Cancelar"), 3600, 1440, 1575, 570);
  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), Fr5);
  Fr5->hide();

  // Passed in the order of their numbers, Botao1 first. Command1 and Grid1 are not in the list and
  // are connected here.
  ligar({Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8, Botao9, Botao10, Botao11, Botao12});
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Grid1, &plat::Grelha::MouseMove, this,
          [this](int b, int s, double x, double y) { Grid1_MouseMove(b, s, x, y); });
}

void Ziv49w::prepararGrelha() {
  // Kept as UTF-8 bytes and converted with fromUtf8, because "Mês" and "Nº" hold characters
  // outside ASCII. One entry per column: a missing one would be a null pointer and give a blank
  // heading.
  static const char* const kCabecalhos[kColunas] = {"Mês",        "Conta Nº11", "Conta Nº12", "Conta Nº21",
                                                    "Conta Nº22", "Conta Nº24", "Conta Nº25", "Conta Nº42",
                                                    "Conta Nº48", "Conta Nº88"};
  std::array<QString, kColunas> cabecalhos;
  std::array<int, kColunas> larguras;
  for (int c = 0; c < kColunas; ++c) {
    cabecalhos[size_t(c)] = QString::fromUtf8(kCabecalhos[c]);
    larguras[size_t(c)] = c == 0 ? 900 : 1100;
  }
  // The day column stays fixed, as the grid has it.
  cabecalhosGrelha(cabecalhos, larguras, kLinhas, 1);
  std::array<QString, kLinhas> dias;
  // Two digits with a leading zero: row 1 gives "01" at index 0, row 31 gives "31" at index 30.
  for (int r = 1; r <= kLinhas; ++r) dias[size_t(r - 1)] = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
  linhasAZero(dias, 1);
}

// ---- the computation ---------------------------------------------------------------------

void Ziv49w::Botao3_Click() {
  // With an empty calcular the button does nothing; calling an empty std::function would throw.
  if (!calcular) return;
  // The callback answers with an error text, or with an empty one when the result has been shown.
  consultar([this](const QString& data) {
    // These three live on the callback's stack and the progress functions hold them by reference,
    // so p is usable only until calcular returns.
    double total = 0;
    int desenhado = -1;
    plat::Yielder ceder;
    balanco::ProgressoBalanco p;
    p.estado = [this](const QString& texto) {
      LB12->setCaption(texto);
      // repaint draws at once; an update would wait for the event loop, which the computation
      // holds up.
      LB12->repaint();
    };
    p.fase = [&](double t) {
      total = t;
      // No real width equals -1, so the first step of a phase draws even when its width is 0.
      desenhado = -1;
      janelas::BarraProgresso(Picture1, 0, 0);
      Picture1->repaint();
    };
    p.passo = [&](double feito) {
      // A phase without records draws nothing; the bar is redrawn only when it grows.
      if (!(total > 0)) return;
      // Share of the strip in pixels, held between none and all: 50 of 200 on a strip 280 wide
      // gives 70. A further step that still comes to 70 is not drawn again, which spares a repaint
      // for each record.
      const int largura = int(std::clamp(feito / total, 0.0, 1.0) * Picture1->width());
      if (largura != desenhado) {
        desenhado = largura;
        janelas::BarraProgresso(Picture1, largura, std::max(1, Picture1->width()));
        Picture1->repaint();
      }
      // Called on each counted step, even when the bar stays as it is, so yielding does not depend
      // on the drawing.
      ceder();
    };
    const balanco::BalancoDiario b = calcular(data, p);
    // Leaves before the grid and LB1 are touched, so after an error they still show the previous
    // result.
    if (!b.erro.isEmpty()) return b.erro;
    variacaojanela::MostrarLinhas(*Grid1, dados_, b.celulas, b.valores);
    LB1->setCaption(b.titulo);
    return QString();
  });
}

// The strip is an empty bar from the start.
void Ziv49w::esvaziarFaixa() { janelas::BarraProgresso(Picture1, 0, 0); }

// ---- the prints --------------------------------------------------------------------------

variacaojanela::JanelaTabelaGrafico::Grafico Ziv49w::grafico() const {
  // An empty function goes back as an empty one, so the caller can tell that there is no print; a
  // wrapper would always look callable.
  if (!listarGrafico) return {};
  return [this](const relatorios::DadosVariacao& d, int conta, double modo, variacaojanela::Faixa& faixa) {
    // listarGrafico is looked up when the print runs, so one replaced after this call is the one
    // used. The inner lambda turns the base's strip into the progress function the listing expects
    // and refers to faixa, so it must not outlive the call.
    return listarGrafico(d, conta, modo, [&](int n) { faixa(n); });
  };
}

// The same wrapping as grafico, without an account: the table print takes only the data and the
// mode.
variacaojanela::JanelaTabelaGrafico::Tabela Ziv49w::tabela() const {
  if (!listarTabela) return {};
  return [this](const relatorios::DadosVariacao& d, double modo, variacaojanela::Faixa& faixa) {
    return listarTabela(d, modo, [&](int n) { faixa(n); });
  };
}

// ---- the other handlers ------------------------------------------------------------------

void Ziv49w::Command1_Click() {
  // Rows 0 to 11 are summed and the divisor is fixed at 12, so a zero row lowers the average:
  // eleven rows of 120 and one of 0 give 110.
  double soma = 0;
  for (size_t r = 0; r < 12; ++r) soma += dados_.valor(r, 2);
  plat::MsgBox(plat::Format(soma / 12, QString()), plat::vbOKOnly);
}

void Ziv49w::Grid1_MouseMove(int button, int, double, double) {
  // Moves with any other button value leave both labels as they were.
  if (button != 1) return;
  Label2->setText(QString::number(Grid1->MouseRow()));
  Label3->setText(QString::number(Grid1->MouseCol()));
}

// ---- layout ---------------------------------------------------------------------------------

void Ziv49w::dispor() {
  // How far the window is from 9600 by 7200 twips, negative when smaller. At 10600 wide dx is
  // 1000: LB1 becomes 10375 wide and Botao2 moves from 7680 to 8680.
  const int dx = plat::pixelsToTwips(width()) - 9600, dy = plat::pixelsToTwips(height()) - 7200;
  // Keeps a size from going below zero in a small window. Positions do not pass through it.
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design sizes: a second event at the same size changes nothing, and
  // any later size is followed.
  LB1->Move(120, 120, mais(9375, dx), 495);
  LB2->Move(120, 720, mais(9375, dx), mais(5415, dy));
  // The button bar keeps its height and moves with the bottom edge, while LB2 above takes up the
  // change in height.
  Lb3->Move(120, 6240 + dy, mais(9375, dx), 855);
  // The four buttons shift by the same dx, which keeps their spacing and their distance to the
  // bar's right end. Command1, Label2 and Label3 stay at the left.
  Botao9->Move(2640 + dx, 120, 1575, 570);
  Botao4->Move(4320 + dx, 120, 1575, 570);
  Botao1->Move(6000 + dx, 120, 1575, 570);
  Botao2->Move(7680 + dx, 120, 1575, 570);
  Grid1->setGeometry(plat::twipsRect(120, 120, mais(9135, dx), mais(5175, dy)));
  // The panels keep their size and are centred on each layout, whether open or hidden.
  janelas::Centrar(Frame1);
  janelas::Centrar(Fr2);
  janelas::Centrar(Fr5);
}

}  // namespace relatorios
