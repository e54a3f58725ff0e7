/*
 * Builds and runs the common part of a summary window: a derived window calls the creation pieces
 * in its own order, then links the buttons and lowers the backdrop. A computation hands its table
 * to encherLinhas, which keeps it in quadro_ beside the grid, and dadosGrelha later gathers it
 * again in grid order for printing. The period panel and the print panel take turns over one
 * shadow, SB1, and the busy state of a run or a listing blocks their buttons. dispor uses the
 * title, grid, bar, backdrop and Frame1 unchecked, so these must exist before the first layout.
 */
#include "reports/molduraresumo.h"


#include <algorithm>
#include <cmath>

#include "accounts/ficheiros/diario.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/units.h"

namespace relatorios {

namespace {

// The design size in twips. The positions given in this file belong to a window of this size, and
// dispor measures how far the real one departs from it.
constexpr int kLargura = 12000, kAltura = 9000;
constexpr int kBotaoA = 615;

constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhas = 0x00F9A590;

}  // namespace

MolduraResumo::MolduraResumo(const QString& nome, QWidget* parent) : JanelaRelatorio(parent) {
  janelas::PrepararJanela(*this, nome, kLargura, kAltura);
}

// ---- building ----------------------------------------------------------------------------

void MolduraResumo::criarFundo() {
  // The main window's header picture behind everything.
  for (plat::Imagem** im : {&Image1, &Image2}) {
    *im = new plat::Imagem(im == &Image1 ? QStringLiteral("Image1") : QStringLiteral("Image2"), this);
    (*im)->setStretch(true);
    (*im)->setPicture(janelas::Servicos().cabecalhoGrelha);
  }
  Image1->Move(0, 0, 12015, 615);
  Image2->Move(0, 600, 12015, 8415);
}

void MolduraResumo::criarTitulo(const QString& texto) {
  Lb2 = janelas::Painel(this, QStringLiteral("Lb2"), texto, 120, 120, 11775, 375);
  Lb2->Font()->setSize(14.25);
}

// The grid is a child of Lb3 with a margin of 15 twips on each side: 15 + 11745 + 15 = 11775
// across and 15 + 7305 + 15 = 7335 down. dispor repeats these numbers, so change both together.
void MolduraResumo::criarGrelha() {
  Lb3 = janelas::Painel(this, QStringLiteral("Lb3"), QString(), 120, 600, 11775, 7335);
  Grid2 = new plat::Grelha(Lb3);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setGeometry(plat::twipsRect(15, 15, 11745, 7305));
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid2->setFont(fonteGrelha);
}

void MolduraResumo::criarBarra() {
  Lb4 = janelas::Painel(this, QStringLiteral("Lb4"), QString(), 120, 8040, 11775, 855);
}

// Needs Lb4 already made. The design left is recorded in botoesBarra_ because dispor computes each
// position from it and not from where the button stands.
ctl::BtImg* MolduraResumo::botaoBarra(const QString& nome, const QString& texto, int esquerda) {
  ctl::BtImg* b = janelas::BotaoImagem(Lb4, nome, texto, esquerda, 120, larguraBotaoBarra_, kBotaoA);
  botoesBarra_.emplace_back(b, esquerda);
  return b;
}

// The lefts are 1320 apart, which leaves 105 twips between buttons of the default width 1215. A
// larger larguraBotaoBarra_ eats into that gap.
void MolduraResumo::criarBotoesBarra() {
  Botao9 = botaoBarra(QStringLiteral("Botao9"), QStringLiteral("Imprimir"), 7680);
  Botao4 = botaoBarra(QStringLiteral("Botao4"), QStringLiteral("   Nova   Consulta"), 9000);
  Botao1 = botaoBarra(QStringLiteral("Botao1"), QStringLiteral("Voltar"), 10320);
}

// The key filter takes the key by reference, so it can change it before the field uses it. The
// text itself is only put right in Data_LostFocus.
void MolduraResumo::campoData(ctl::Txt* t) {
  t->setAlinhamento(2);
  t->setAplicarFoco(true);
  t->setCaixaDeData(true);
  connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  connect(t, &ctl::Controlo::LostFocus, this, [this, t] { Data_LostFocus(t); });
}

void MolduraResumo::criarImpressao(relatorios::TipoResumo tipo, std::function<relatorios::DadosQuadro()> dados) {
  // The print panel's controls are named in the window; a close asked during a listing
  // comes after it.
  painel = new relatorios::PainelImpressaoResumo(*this, tipo, std::move(dados));
  // While the listing runs, emCurso answers true through the panel and a close is held back; this
  // call lets the waiting close go on.
  painel->fimDaListagem = [this] { fecharSePedido(); };
}

// Call it once all five buttons exist, Botao2 and Botao3 included, which the window makes itself:
// connect links nothing to a null sender.
void MolduraResumo::ligarBotoes() {
  // Calling through a member pointer still dispatches virtually, so a window's override of a
  // handler is the one that runs.
  auto clique = [this](ctl::Controlo* c, void (MolduraResumo::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &MolduraResumo::Botao1_Click);
  clique(Botao2, &MolduraResumo::Botao2_Click);
  clique(Botao3, &MolduraResumo::Botao3_Click);
  clique(Botao4, &MolduraResumo::Botao4_Click);
  clique(Botao9, &MolduraResumo::Botao9_Click);
}

// Each lower() puts its picture beneath everything, so Image1, lowered last, ends under Image2
// where the two overlap (600 to 615 twips down).
void MolduraResumo::baixarFundo() {
  for (plat::Imagem* im : {Image2, Image1}) im->lower();
}

// The group texts are repeated once per column so that equal neighbours in row 0 can merge into
// one head; grupo opens both lists so that the two cells of column 0 merge as well.
MolduraResumo::Cabecalhos MolduraResumo::cabecalhosResumo(const QString& grupo, const QString& total,
                                                          const QString& resultado, bool comSaldo) {
  const QString receitas = QStringLiteral("Receitas"), despesas = QStringLiteral("Despesas"),
                resultados = QStringLiteral("Resultados"), parte = QStringLiteral("%"), soma = QStringLiteral("Soma");
  Cabecalhos c;
  c.topo = {grupo, receitas, receitas, receitas, despesas, despesas, despesas, resultados, resultados, resultados};
  c.titulos = {grupo, total, parte, soma, total, parte, soma, resultado, parte, soma};
  // The balance makes an eleventh column and widens the results group from three columns to four;
  // the caller's widths must then have eleven entries.
  if (comSaldo) {
    c.topo << resultados;
    c.titulos << QStringLiteral("Saldo");
  }
  return c;
}

// The column count comes from c.topo, and larguras must hold at least that many widths, since a
// bare pointer carries no length.
void MolduraResumo::montarGrelha(const Cabecalhos& c, const int* larguras) {
  Grid2->setCols(int(c.topo.size()));
  Grid2->setFixedCols(0);
  Grid2->setRows(2);
  Grid2->setFixedRows(2);
  Grid2->setBackColor(kBranco);
  Grid2->setForeColor(janelas::kAzul);
  Grid2->setBackColorFixed(janelas::kFundoPainel);
  Grid2->setForeColorFixed(janelas::kAzul);
  Grid2->setBackColorSel(kCiano);
  Grid2->setGridColor(kLinhas);
  Grid2->setGridColorFixed(kLinhas);
  Grid2->setBackColorBkg(kBranco);
  cabecalhos(c, larguras);
}

void MolduraResumo::cabecalhos(const Cabecalhos& cab, const int* larguras) {
  Grid2->setMergeCells(3);
  Grid2->setMergeRow(0, true);
  Grid2->setMergeCol(0, true);
  // The shortest of the three counts bounds the loop, so uneven lists never index past an end.
  const int colunas = std::min<int>(Grid2->Cols(), int(std::min(cab.topo.size(), cab.titulos.size())));
  for (int c = 0; c < colunas; ++c) {
    Grid2->setColWidth(c, larguras[c]);
    Grid2->setTextMatrix(0, c, cab.topo[c]);
    Grid2->setTextMatrix(1, c, cab.titulos[c]);
    // Alignment applies to the current cell, so the loop has to move Row and Col; they are put
    // back to the first column of the second head row afterwards.
    for (int r = 0; r < 2; ++r) {
      Grid2->setRow(r);
      Grid2->setCol(c);
      Grid2->setCellAlignment(plat::flexAlignCenterCenter);
    }
  }
  Grid2->setRow(1);
  Grid2->setCol(0);
}

void MolduraResumo::encherLinhas(relatorios::QuadroResumo q) {
  quadro_ = std::move(q);
  // The cap keeps 2 + the row count within an int.
  Grid2->setRows(2 + int(std::min<size_t>(quadro_.linhas.size(), size_t(1) << 30)));
  plat::LinhaGrelha linha;
  for (int i = 2; i < Grid2->Rows(); ++i) {
    linha.limpar();
    for (const QString& t : quadro_.linhas[size_t(i - 2)].celulas) linha.celula(t);
    Grid2->setLinha(i, linha);
    // Grid row 2 carries index 0, row 3 index 1, and so on: dadosGrelha finds the table row by
    // this number.
    Grid2->setRowData(i, i - 2);
  }
}

// Rows are fetched by their RowData and not by position, so the result follows the order the grid
// has now. An index outside quadro_ is skipped, and the period is read from the fields as they
// stand at the call.
relatorios::DadosQuadro MolduraResumo::dadosGrelha() const {
  relatorios::DadosQuadro d;
  d.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 2)));
  for (int r = 2; r < Grid2->Rows(); ++r) {
    const qint64 k = Grid2->RowData(r);
    if (k >= 0 && k < qint64(quadro_.linhas.size())) d.linhas.push_back(quadro_.linhas[size_t(k)]);
  }
  d.saldoAnterior = quadro_.saldoAnterior;
  d.saldoSeguinte = quadro_.saldoSeguinte;
  d.desde = Desde->Texto();
  d.ate = Ate->Texto();
  return d;
}

void MolduraResumo::abrirPeriodo() {
  Frame1->show();
  Frame1->raise();
}

// ---- the progress bar --------------------------------------------------------------------

void MolduraResumo::lerEscala() {
  const double contador = contas::ContadorDiario();
  if (std::isfinite(contador) && contador > 0) escala_ = contador;
}

// Draws nothing until the window has INF and a positive scale. The share is clamped to 0..1, so a
// record number above the counter shows a full bar: with a scale of 1000, record 250 gives 262144
// of 1048576 steps and record 1200 gives all of them.
void MolduraResumo::progresso(double registo) {
  if (!INF || !(escala_ > 0) || !std::isfinite(registo)) return;
  constexpr int kPassos = 1 << 20;
  const double parte = std::clamp(registo / escala_, 0.0, 1.0);
  janelas::BarraProgresso(INF, int(parte * kPassos), kPassos);
}

// ---- the shared handlers -----------------------------------------------------------------

void MolduraResumo::Botao1_Click() { close(); }

void MolduraResumo::Botao3_Click() {
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

// The print panel is hidden before the shadow is drawn, since the shadow copies what the window
// shows.
void MolduraResumo::Botao4_Click() {
  if (ocupado_ || (painel && painel->ocupado())) return;
  painel->Esconder();
  janelas::Centrar(Frame1);
  janelas::MostrarPainel(SB1, Frame1, *this);
}

void MolduraResumo::Botao9_Click() {
  if (ocupado_ || !painel || painel->ocupado()) return;
  Frame1->hide();
  if (painel->FramePrint) janelas::Centrar(painel->FramePrint);
  painel->Mostrar(SB1);
}

// A text that reads as a date is rewritten in the standard form; one that doesn't is replaced by
// today's date.
void MolduraResumo::Data_LostFocus(ctl::Txt* campo) {
  std::optional<int> s = plat::dateTextSerial(campo->Texto());
  if (!s) s = plat::dateSerial(plat::today());
  if (s) campo->setTexto(plat::dateText(*s));
}

// ---- layout, closing ------------------------------------------------------------------------

void MolduraResumo::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // A window 11000 twips wide gives dx = -1000 and shrinks the controls, or 0 with soCresce_,
  // which keeps the design width.
  const int dx = soCresce_ ? std::max(0, w - kLargura) : w - kLargura;
  const int dy = soCresce_ ? std::max(0, h - kAltura) : h - kAltura;
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design values: a second event at the same size changes nothing.
  Lb2->Move(120, 120, mais(11775, dx), 375);
  Lb3->Move(120, 600, mais(11775, dx), mais(7335, dy));
  const int larguraGrelha = mais(11745, dx);
  // Centred in Lb3: at the design size 5887 - 5872 = 15, the left that criarGrelha gives it.
  Grid2->setGeometry(plat::twipsRect(std::max(0, Lb3->Width() / 2 - larguraGrelha / 2), 15, larguraGrelha,
                                     mais(7305, dy)));
  pintarCabecalho();
  Lb4->Move(120, 8040 + dy, mais(11775, dx), 855);
  // Buttons shift by the whole dx, so their distance from the right edge stays fixed; the floor of
  // 0 keeps them from leaving the bar on the left.
  for (const auto& [botao, esquerda] : botoesBarra_) botao->Move(std::max(0, esquerda + dx), 120, larguraBotaoBarra_, kBotaoA);
  Image1->Move(0, 0, mais(12015, dx), 615);
  Image2->Move(0, 600, mais(12015, dx), mais(8415, dy));
  janelas::Centrar(Frame1);
  if (painel && painel->FramePrint) janelas::Centrar(painel->FramePrint);
  // Comes after all the moves, because a shadow already on screen was copied from the former
  // layout and must be drawn again for whichever panel is open.
  if (SB1->isVisible()) {
    if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
    else if (painel && painel->FramePrint && painel->FramePrint->isVisible())
      janelas::MostrarPainel(SB1, painel->FramePrint, *this);
  }
}

void MolduraResumo::pintarCabecalho() {
  comum::PintarCabecalhoGrelha(*Grid2, rascunho_, janelas::Servicos().cabecalhoGrelha);
}

void MolduraResumo::depoisDeMostrar() {
  if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
}

bool MolduraResumo::emCurso() const {
  // A listing of the print panel holds a close back as a run does.
  return ocupado_ || (painel && painel->ocupado());
}

// The base class handles the window's own runs; a listing belongs to the print panel and has to be
// stopped separately.
void MolduraResumo::pararCorridas() {
  JanelaTrabalho::pararCorridas();
  if (painel) painel->parar();
}

}  // namespace relatorios
