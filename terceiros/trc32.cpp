/*
 * Lists the movements in the entities' accounts between chosen record numbers, dates and entities,
 * and prints the rows the grid holds. The selection and the print both run through correr and
 * yield to events as they work, with activarBotoes switching the fields and most buttons off
 * meanwhile. linhas_ keeps the selected rows and each grid row points into it by RowData:
 * consultar replaces it and imprimir reads it. A print starts from a click on Label7, which
 * carries the route chosen by the preview or printer button.
 */
#include "terceiros/trc32.h"


#include <algorithm>
#include <limits>

#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/grelhaconsulta.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/linhassobpedido.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "terceiros/ficheiros/diarioentidades.h"
#include "terceiros/listagemdiarioent.h"

namespace terceiros {

namespace {

constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;
// The widths add up to 11500, more than the grid's 9335 at design size, so the last columns start
// out of view.
constexpr int kLarguras[kColunasDiarioEnt] = {1000, 3000, 1200, 1500, 1200, 1200, 1200, 1200};

// Day first with two digits, joined by dashes: the fifth of March gives 05-03 and then the year.
// Both date fields start with this text.
QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

TRC32::TRC32(QWidget* parent) : JanelaTrabalho(parent), crescimento_(kLargura, kAltura) {
  janelas::PrepararJanela(*this, QStringLiteral("TRC32"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Diário de Movimentos nas C/correntes de Terceiros"));
  plat::maximizar(*this);
  criarControlos();
  // One panel at a time over the grid.
  juntarPainel(FR1);
  juntarPainel(FR2);
  // Shows the selection panel, so both panels have to be joined before it. The layout comes last
  // because it recentres them.
  carregar();
  dispor();
}

void TRC32::criarControlos() {
  using namespace janelas;
  LB1 =
      janelas::Titulo(this, QStringLiteral("LB1"), QStringLiteral("Diário de Movimentos nas C/correntes de Terceiros"),
                      120, 120, 9375, 495, 12, kFundoJanela);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 5415);
  Grid1 = GrelhaConsulta(LB2, QStringLiteral("Grid1"), 20, 20, 9335, 5375);
  Grid1->setLeftCol(0);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6240, 9375, 855);
  Botao5 = BotaoImagem(LB3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao2 = BotaoImagem(LB3, QStringLiteral("Botao2"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);
  // There is one kind of print here, so one label carries the route for both print buttons.
  Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), LB3);

  SB1 = CaixaSombra(this);

  // The selection.
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 0, 0, 5175, 3540);
  janelas::Titulo(FR1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar o Diário"), 120, 120, 4935, 495, 9,
                  kFundoJanela);
  Rotulo(FR1, QStringLiteral("Label1"), QStringLiteral("Do Registo Nº..:"), 240, 765, 1500, 255);
  Txt1 = CaixaTexto(FR1, QStringLiteral("Txt1"), 1800, 720, 1095, 345, true);
  Rotulo(FR1, QStringLiteral("Label2"), QStringLiteral("ao Reg. Nº"), 2955, 765, 900, 255);
  Txt2 = CaixaTexto(FR1, QStringLiteral("Txt2"), 3840, 720, 1095, 345, true);
  Rotulo(FR1, QStringLiteral("Label3"), QStringLiteral("Desde.................:"), 240, 1245, 1500, 255);
  Txt3 = CaixaTexto(FR1, QStringLiteral("Txt3"), 1800, 1200, 1335, 345, false);
  Rotulo(FR1, QStringLiteral("Label4"), QStringLiteral("até"), 3195, 1245, 345, 255);
  Txt4 = CaixaTexto(FR1, QStringLiteral("Txt4"), 3600, 1200, 1335, 345, false);
  Rotulo(FR1, QStringLiteral("Label5"), QStringLiteral("Da entidade......:"), 240, 1725, 1500, 255);
  Txt5 = CaixaTexto(FR1, QStringLiteral("Txt5"), 1800, 1680, 3135, 345, false);
  Rotulo(FR1, QStringLiteral("Label6"), QStringLiteral("à entidade.........:"), 240, 2205, 1500, 255);
  Txt6 = CaixaTexto(FR1, QStringLiteral("Txt6"), 1800, 2160, 3135, 345, false);
  // All six bounds are read as text by consultar, numbers and dates included, and turned into a
  // filter by MontarFiltroDiarioEntidades.
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setValNum(true);
    t->setFormatarNum(QStringLiteral("0"));
  }
  for (ctl::Txt* t : {Txt3, Txt4}) {
    t->setValData(true);
    t->setAlinhamento(2);
  }
  // Only the entity bounds are fixed texts. The record numbers and dates are filled by carregar,
  // as they depend on the file and the day.
  Txt5->setTexto(QStringLiteral("AAAAAA"));
  Txt6->setTexto(QStringLiteral("zzzzzzzzz"));
  Botao4 = BotaoImagem(FR1, QStringLiteral("Botao4"), QStringLiteral("Cancelar"), 1080, 2760, kBotaoL, kBotaoA);
  Botao3 = BotaoImagem(FR1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 2760, 2760, kBotaoL, kBotaoA);

  // The print.
  FR2 = Painel(this, QStringLiteral("FR2"), QString(), 0, 0, 5415, 2055);
  janelas::Titulo(FR2, QStringLiteral("Nimbreluro2"), QStringLiteral("Imprimir Diário de Movimentos"), 120, 120, 5175,
                  495, 9, kFundoJanela);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), FR2);
  // The measures are in twips while Qt's geometry is in pixels. At 15 twips to the pixel the bar
  // is 4935 / 15 = 329 wide and 375 / 15 = 25 high.
  Picture1->setGeometry(plat::twipsRect(240, 780, 4935, 375));
  Picture1->hide();
  Botao8 = BotaoImagem(FR2, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 240, 1320, kBotaoL, kBotaoA);
  Botao6 = BotaoImagem(FR2, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 1920, 1320, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(FR2, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 3600, 1320, kBotaoL, kBotaoA);
  FR2->hide();

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });

  // Registers the controls that dispor later lays out, so they must all exist by now.
  crescimento_.moldura(LB1, {LB2, Grid1}, LB3, {Botao5, Botao2, Botao1});
}

// Prepares an empty grid and opening bounds that cover every record number but only the current
// day.
void TRC32::carregar() {
  comum::CursorEspera();
  Grid1->setRows(1);
  Grid1->setFormatString(
      QStringLiteral("^NºReg|<Entidade|^Data|<Documento|<NºDoc.|>V.Débito|>V.Crédito|>Soma"));
  for (int c = 0; c < kColunasDiarioEnt; ++c) Grid1->setColWidth(c, kLarguras[c]);
  Txt1->setTexto(QStringLiteral("1"));
  // The count serves as the last record number: 250 records offer 1 to 250, and an empty file
  // offers 1 to 0. It is taken once, at load, so the field does not follow records added later.
  Txt2->setTexto(QString::number(ContarRegistosEntidades()));
  Txt3->setTexto(hojeTexto());
  Txt4->setTexto(hojeTexto());
  comum::CursorNormal();
  mostrarPainel(FR1);
}

// Nothing else here switches these controls back on, so a run that calls this with false must call
// it with true on every way out.
void TRC32::activarBotoes(bool sim) {
  // "Voltar" stays: a close asked during a run waits for its end. The panels' fields and
  // buttons wait too, so what shows after the run is what it used.
  for (ctl::BtImg* b : {Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8}) b->setEnabled(sim);
  for (ctl::Txt* t : {Txt1, Txt2, Txt3, Txt4, Txt5, Txt6}) t->setEnabled(sim);
}

// ---- the selection ---------------------------------------------------------------------

void TRC32::Botao3_Click() {
  // Shares the guard with the print, so neither can start inside the other when events are let
  // through.
  correr([this] { consultar(); });
}

// Takes the bounds, empties the grid, scans and then shows the result. The order matters because
// the scan yields: the grid may be repainted in the middle of it.
void TRC32::consultar() {
  // The bounds as they stand now, whatever is typed while the scan yields.
  CamposDiarioEntidades c{Txt1->Texto(), Txt2->Texto(), Txt3->Texto(), Txt4->Texto(), Txt5->Texto(), Txt6->Texto()};
  const FiltroDiarioEntidades f = MontarFiltroDiarioEntidades(c);
  comum::CursorEspera();
  activarBotoes(false);
  // The last rows go with their source: the grid asks none of them while the scan yields.
  Grid1->setFonteLinhas(0, 0, {});
  Grid1->setRows(1);
  // Released only after the grid has lost its source and its rows, so nothing displayed still
  // points into them.
  linhas_.reset();
  plat::Yielder ceder(intervaloCeder_);
  // The scan's two counts are ignored: its reports serve only to give events a turn, and no
  // progress bar is drawn.
  ConsultaDiarioEntidades res = ConsultarDiarioEntidades(f, [&](qint64, qint64) { ceder(); });
  Grid1->setRedraw(false);
  // The result is moved into shared storage that the grid draws its rows from and that imprimir
  // reads later.
  linhas_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(res));
  // An empty result leaves only the title row, and then there is no row 1 to select.
  if (Grid1->Rows() > 1) Grid1->setRow(1);
  Grid1->setRedraw(true);
  esconderPainel();
  activarBotoes(true);
  comum::CursorNormal();
  // Comes after the buttons are switched on again, since a disabled widget cannot take the focus.
  Botao2->SetFocus();
}

// Leaves the rows and the typed bounds as they are; only the panel goes.
void TRC32::Botao4_Click() {
  esconderPainel();
  Botao1->SetFocus();
}

void TRC32::Botao2_Click() {
  if (ocupado_) return;
  // The fields keep the values of the last selection.
  mostrarPainel(FR1);
  Botao3->SetFocus();
}

// ---- the print ---------------------------------------------------------------------------

void TRC32::Botao5_Click() {
  // The button is off during a run as well; this test also covers a direct call of the handler.
  if (ocupado_) return;
  mostrarPainel(FR2);
  Botao6->SetFocus();
}

// This button and the printer one differ only in the route they hand over, which imprimir reads
// back from Label7.
void TRC32::Botao6_Click() { janelas::Encaminhar(*this, Label7, janelas::Rota::Previsualizar); }

void TRC32::Botao7_Click() { janelas::Encaminhar(*this, Label7, janelas::Rota::Impressora); }

void TRC32::Botao8_Click() { esconderPainel(); }

void TRC32::Label7_Click() {
  // One run at a time (a message box of the run lets events through).
  correr([this] { imprimir(); });
}

// Turns the grid's rows into text first and yields only afterwards, so the listing works on its
// own copy.
void TRC32::imprimir() {
  const bool previsualizar = janelas::RotaDe(Label7) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  activarBotoes(false);
  // Each grid row's cells written from the kept rows its RowData points to.
  std::vector<LinhaListagemDiarioEnt> linhas;
  // Leaves out the title row; max stops a grid without rows from giving -1, a huge number once it
  // is a size_t.
  linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  plat::LinhaGrelha celulas;
  for (int r = 1; r < Grid1->Rows(); ++r) {
    // RowData is the place in linhas_ plus one, so 5 reads Linha(4). A row that points nowhere is
    // printed blank.
    const qint64 k = Grid1->RowData(r);
    if (linhas_ && k >= 1 && size_t(k) <= linhas_->size())
      linhas_->Linha(size_t(k - 1), celulas);
    else
      celulas.limpar();
    LinhaListagemDiarioEnt l;
    // Stops at the shorter of the two, so columns for which the row has no cell stay empty.
    for (int c = 0; c < kColunasListagemDiarioEnt && c < celulas.celulas(); ++c)
      l[size_t(c)] = celulas.celula(c).toString();
    linhas.push_back(std::move(l));
  }
  Picture1->show();
  janelas::BarraProgresso(Picture1, 0, 0);
  plat::Yielder ceder;
  // A failed print has told the user why (the listing's spool owner does).
  const impressao::ResultadoListagem res = ImprimirDiarioEntidades(linhas, [&](int linha, int total) {
    janelas::BarraProgresso(Picture1, linha, total);
    ceder();
  });
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    impressao::EnviarListagem(res, previsualizar, QString(), 1);
    // Closes the panel only after a print sent to the printer. After a preview or a failure it
    // stays, ready for another choice.
    if (!previsualizar) esconderPainel();
  }
  Picture1->hide();
  // Reached whether the print succeeded or failed, so the window is usable again in both cases.
  activarBotoes(true);
  comum::CursorNormal();
}

// ---- layout, closing ---------------------------------------------------------------------

void TRC32::Botao1_Click() { close(); }

// Places the frame for the window's present size first, then recentres the panels joined in the
// constructor.
void TRC32::dispor() {
  crescimento_.dispor(*this);
  recentrarPaineis();
}

void TRC32::depoisDeMostrar() {
  // Once the window shows: the panel's shadow and the focus.
  if (painel_ == FR1) {
    mostrarPainel(FR1);
    Botao3->SetFocus();
  }
}

// Uses the same name that the constructor gives to PrepararJanela; the two should be changed
// together.
TRC32* AbrirTRC32() { return ctl::AbrirJanela<TRC32>(QStringLiteral("TRC32")); }

}  // namespace terceiros
