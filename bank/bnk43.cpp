/*
 * Lets the user pick a bank account and a period, computes that account's statement into a grid
 * and prints the rows on show. Control passes through panels: the picker sets conta_ and leads to
 * the period, whose confirmation runs consultar behind a wait panel and fills Grid1 and extracto_;
 * the print then reads both back. Another window can skip the picker by writing an account code
 * into vaiConta. Queries and prints go through correr, one at a time, and a hand-over arriving
 * meanwhile is kept until the run ends. The constructor must build the controls before it loads
 * data, and load data before it lays the window out.
 */
#include "bank/bnk43.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "bank/ficheiros/contasbancarias.h"
#include "bank/ficheiros/extracto.h"
#include "bank/grelhaextracto.h"
#include "bank/janelasbanco.h"
#include "bank/listagemextracto.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace banco {

namespace {

// Design measures in twips. dispor takes them as the smallest layout and adds whatever the real
// window has beyond them.
constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;
constexpr int kGrelhaL = 9340, kGrelhaA = 4400;
// Widths of the nine columns on show, then two of width 0, which keep the data and DATA2 columns
// out of sight.
constexpr int kLargurasExtracto[kColunasExtracto] = {600, 900, 900, 1850, 850, 850, 850, 1080, 1080, 0, 0};
// CodInt has width 0: the row carries the code, but the user sees number, bank and holder.
constexpr int kLargurasContas[4] = {0, 1500, 4000, 4000};

// An account code from a number the window holds: nullopt outside the 16-bit codes.
std::optional<qint16> codigoConta(double v) {
  // The range is tested before the conversion, because casting a double that does not fit the
  // integer is undefined. So 12.9 gives 12, while 32767.5, infinity and NaN give nullopt.
  if (!std::isfinite(v) || v < -32768 || v > 32767) return std::nullopt;
  return qint16(std::trunc(v));
}

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

// The panels are joined before carregar, which may already show Frame1. dispor comes last because
// it sets the widths of columns that carregar's format string creates.
BNK43::BNK43(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("BNK43"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Extracto de Conta Corrente Bancário"));
  plat::maximizar(*this);
  criarControlos();
  // One panel at a time over the statement.
  for (QWidget* p : {Frame1, Frame4, Frame5, Frame6}) juntarPainel(p);
  carregar();
  dispor();
}

// An index other than 0 or 1 gives nullptr, so callers must test the result.
plat::Imagem* BNK43::Image1(int i) const { return i >= 0 && i < 2 ? image1_[size_t(i)] : nullptr; }

// Creates the controls as children of the window or of its panels, so Qt deletes them with their
// parents. The four panels start hidden, and the signals are connected before carregar puts any
// data in.
void BNK43::criarControlos() {
  using namespace janelas;
  // Made first, so that the controls created later stack above the two strips.
  for (int i = 0; i < 2; ++i) {
    image1_[size_t(i)] = new plat::Imagem(QStringLiteral("Image1(%1)").arg(i), this);
    image1_[size_t(i)]->setStretch(true);
  }
  LB3 = janelas::Titulo(this, QStringLiteral("LB3"), QStringLiteral("Extracto de Conta Corrente Bancário"), 120, 120,
                        9375, 495, 12, janelas::kFundoJanela);

  FRM1 = Painel(this, QStringLiteral("FRM1"), QString(), 120, 720, 9375, 855);
  Rotulo(FRM1, QStringLiteral("Label1"), QStringLiteral("Nº Conta...:"), 120, 135, 1200, 255);
  Nconta = Rotulo(FRM1, QStringLiteral("Nconta"), QString(), 1320, 135, 3000, 255, kAzul, true);
  Rotulo(FRM1, QStringLiteral("Label2"), QStringLiteral("Titular.......:"), 120, 480, 1200, 255);
  Titular = Rotulo(FRM1, QStringLiteral("Titular"), QString(), 1320, 480, 4600, 255, kAzul, true);
  Rotulo(FRM1, QStringLiteral("Label3"), QStringLiteral("Banco.......:"), 4440, 135, 1200, 255);
  Banco = Rotulo(FRM1, QStringLiteral("Banco"), QString(), 5640, 135, 3600, 255, kAzul, true);
  Label8 = Rotulo(FRM1, QStringLiteral("Label8"), QString(), 6000, 480, 3240, 255, kAzul, true);
  Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Frm2 = Painel(this, QStringLiteral("Frm2"), QString(), 120, 1680, 9375, 4440);
  Grid1 = janelas::Grelha(Frm2, QStringLiteral("Grid1"), 20, 20, kGrelhaL, kGrelhaA);

  Frm3 = Painel(this, QStringLiteral("Frm3"), QString(), 120, 6240, 9375, 855);
  Botao5 = BotaoImagem(Frm3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao2 = BotaoImagem(Frm3, QStringLiteral("Botao2"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(Frm3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // The account picker.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 120, 960, 9360, 5235);
  janelas::Titulo(Frame1, QStringLiteral("FRA2"), QStringLiteral("Indique a Conta a Consultar o Extracto de Conta"),
                  120, 120, 9135, 495, 9, janelas::kFundoJanela);
  Rotulo(Frame1, QStringLiteral("Label11"), QStringLiteral("Nº de Conta....:"), 240, 765, 1500, 255);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 1800, 720, 2895, 345, false);
  ctl::Nimbreluro* fra1 = Painel(Frame1, QStringLiteral("FRA1"), QString(), 120, 1200, 9135, 3255);
  Grid2 = janelas::Grelha(fra1, QStringLiteral("Grid2"), 20, 20, 9095, 3215);
  Botao10 = BotaoImagem(Frame1, QStringLiteral("Botao10"), QStringLiteral("Cancelar"), 2880, 4530, kBotaoL, kBotaoA);
  Botao9 = BotaoImagem(Frame1, QStringLiteral("Botao9"), QStringLiteral("Confirmar"), 4560, 4530, kBotaoL, kBotaoA);
  Frame1->hide();

  // The period.
  Frame4 = Painel(this, QStringLiteral("Frame4"), QString(), 0, 0, 4695, 2655);
  janelas::Titulo(Frame4, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar o Extracto de Conta"), 120, 120,
                  4455, 495, 9, janelas::kFundoJanela);
  ctl::Nimbreluro* datas = Painel(Frame4, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 4455, 855);
  Rotulo(datas, QStringLiteral("Label5"), QStringLiteral("Desde......:"), 240, 90, 1500, 255);
  Desde = janelas::CaixaTexto(datas, QStringLiteral("Desde"), 240, 360, 1335, 345, false);
  Rotulo(datas, QStringLiteral("Label6"), QStringLiteral("Até"), 2520, 90, 1335, 255);
  ate = janelas::CaixaTexto(datas, QStringLiteral("ate"), 2520, 360, 1335, 345, false);
  for (ctl::Txt* t : {Desde, ate}) {
    t->setAlinhamento(ctl::kAlinhaCentro);
    t->setCaixaDeData(true);
  }
  Botao3 = BotaoImagem(Frame4, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 600, 1800, kBotaoL, kBotaoA);
  Consultar =
      BotaoImagem(Frame4, QStringLiteral("Consultar"), QStringLiteral("Consultar"), 2520, 1800, kBotaoL, kBotaoA);
  Frame4->hide();

  // The wait panel.
  Frame5 = Painel(this, QStringLiteral("Frame5"), QString(), 0, 0, 5415, 1335);
  Rotulo(Frame5, QStringLiteral("Label9"), QStringLiteral("Aguarde a leitura dos dados necessários..."), 240, 240, 4935,
         255, kAzul, true);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), Frame5);
  Picture1->setGeometry(plat::twipsRect(240, 720, 4935, 300));
  Frame5->hide();

  // The print panel.
  Frame6 = Painel(this, QStringLiteral("Frame6"), QString(), 0, 0, 5415, 2535);
  janelas::Titulo(Frame6, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir Extracto de Conta"), 120, 120, 5175,
                  495, 9, janelas::kFundoJanela);
  ChBx1 = new ctl::ChBx(Frame6);
  ChBx1->setObjectName(QStringLiteral("ChBx1"));
  ChBx1->setCaption(QStringLiteral("Imprimir linhas no extracto de conta"));
  ChBx1->Move(240, 720, 4935, 345);
  ChBx1->setPressed(true);
  Picture2 = new plat::Imagem(QStringLiteral("Picture2"), Frame6);
  Picture2->setGeometry(plat::twipsRect(240, 1200, 4935, 200));
  Botao6 = BotaoImagem(Frame6, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 240, 1680, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(Frame6, QStringLiteral("Botao7"), QStringLiteral("Ver Antes"), 1920, 1680, kBotaoL, kBotaoA);
  Botao8 = BotaoImagem(Frame6, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3600, 1680, kBotaoL, kBotaoA);
  Frame6->hide();

  // Hidden labels used as channels: a caption written to vaiConta hands over an account, and a
  // click on Label10 starts a print. Both start at "0", which vaiConta_Change ignores.
  vaiConta = new plat::RotuloOculto(QStringLiteral("vaiConta"), QStringLiteral("0"), this);
  Label10 = new plat::RotuloOculto(QStringLiteral("Label10"), QStringLiteral("0"), this);

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Botao9, &ctl::Controlo::Click, this, [this] { EscolherConta(); });
  connect(Botao10, &ctl::Controlo::Click, this, [this] { Botao10_Click(); });
  connect(Consultar, &ctl::Controlo::Click, this, [this] { Consultar_Click(); });
  // A click on the picker's own background closes it, with the same effect as its cancel button.
  connect(Frame1, &ctl::Controlo::Click, this, [this] {
    esconderPainel();
    Botao1->SetFocus();
  });
  connect(vaiConta, &plat::RotuloOculto::captionChanged, this, [this] { vaiConta_Change(); });
  connect(Label10, &plat::RotuloOculto::clicked, this, [this] { Label10_Click(); });
  connect(Grid2, &plat::Grelha::DblClick, this, [this] { EscolherConta(); });
  connect(Grid2, &plat::Grelha::Click, this, [this] { Grid2_Click(); });
  connect(Grid2, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid2_KeyPress(k); });
  // Moving through the list copies the row's account number into the search box. The bounds keep
  // out the heading row and a row past the end.
  connect(Grid2, &plat::Grelha::EnterCell, this, [this] {
    const int r = Grid2->Row();
    if (r >= 1 && r < Grid2->Rows()) Txt1->setTexto(Grid2->TextMatrix(r, 1));
  });
  // Escape (27) goes to the button that closes the window, Enter (13) to the one that starts a new
  // query.
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) {
    if (k == 27) Botao1->SetFocus();
    else if (k == 13) Botao2->SetFocus();
  });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  for (ctl::Txt* t : {Desde, ate}) {
    // The filter takes the key by reference and runs first, so the test for Enter sees what the
    // filter left. Enter leads from the first date to the second and from there to the query
    // button.
    connect(t, &ctl::Controlo::KeyPress, this, [this, t](qint16& k) {
      comum::FiltrarTeclaNumero(k);
      if (k != 13) return;
      if (t == Desde) ate->SetFocus();
      else Consultar->SetFocus();
    });
    connect(t, &ctl::Controlo::KeyDown, this, [t](qint16& k, qint16& shift) {
      // Up (38) and down (40) step the date. The text is changed in a copy and written back, as
      // DataPorTecla works on a string and not on the box.
      if (k != 38 && k != 40) return;
      QString data = t->Texto();
      comum::DataPorTecla(data, k, shift);
      t->setTexto(data);
    });
    connect(t, &ctl::Controlo::LostFocus, this, [this, t] { Data_LostFocus(t); });
  }
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao5, Botao6, Botao7, Botao8, Botao9, Botao10, Consultar})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });
}

// Sets up both grids, reads the accounts and proposes the period. With at least one account it
// ends with the picker open; with none, no panel opens and a new query stays disabled.
void BNK43::carregar() {
  comum::CursorEspera();
  const QImage faixa = FaixaBanco();
  for (plat::Imagem* i : image1_) i->setPicture(faixa);
  // One row is the heading alone, that is, an empty grid. The tests for Rows() > 1 in this class
  // rest on that.
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral(
      ">NºReg.|^Data Mov.|^Data Valor|<Descrição Mov.|<Nº Doc.|>Débito|>Crédito|>Saldo Contab.|>Saldo Disp|data|DATA2"));
  for (int c = 0; c < kColunasExtracto; ++c) Grid1->setColWidth(c, kLargurasExtracto[c]);
  Grid2->setRows(1);
  Grid2->setFormatString(QStringLiteral("CodInt|Nº Conta|Banco|Titular"));
  for (int c = 0; c < 4; ++c) Grid2->setColWidth(c, kLargurasContas[c]);

  // contas_ must stay as it was when the grid was filled: ContaDaLinha finds a row's account in
  // it, also after the list has been sorted.
  contas_ = ListarContas();
  MostrarContas(*Grid2, contas_);

  const QDate hoje = plat::today();
  // The period proposed runs from 1 January of the current year to today: on 14-03-2025 the boxes
  // get 01-01-2025 and 14-03-2025.
  Desde->setTexto(QStringLiteral("01-01-%1").arg(hoje.year(), 4, 10, QLatin1Char('0')));
  ate->setTexto(hojeTexto());

  if (Grid2->Rows() > 1) {
    // By bank, then holder.
    Grid2->setCol(2);
    Grid2->setColSel(3);
    Grid2->setSort(plat::flexSortGenericAscending);
    Grid2->setRow(1);
    Grid2->setCol(1);
    mostrarPainel(Frame1);
  } else {
    Botao2->setEnabled(false);
  }
  comum::CursorNormal();
}

// ---- the account ---------------------------------------------------------------------------

void BNK43::EscolherConta() {
  // Makes the list's current row the chosen account and moves on to the period. Callers must set
  // the row first. During a run, or on a row without an account, nothing changes and the earlier
  // choice stands.
  if (ocupado_) return;
  const RegContaBancaria* c = ContaDaLinha(*Grid2, contas_, Grid2->Row());
  if (!c) return;
  conta_ = c->CodInt;
  Nconta->setText(c->NumeroConta);
  Titular->setText(c->NomeTitular);
  Banco->setText(c->NomeBanco);
  esconderPainel();
  mostrarPainel(Frame4);
  Desde->SetFocus();
}

// Takes the account code from the caption, selects its row and goes on as if the user had picked
// it. Text that is no number, zero and negatives are ignored.
void BNK43::vaiConta_Change() {
  const QString codigo = vaiConta->caption();
  bool ok = false;
  if (!(plat::parseNumber(codigo, &ok) > 0) || !ok) return;
  // A query or print running takes the hand-over when it ends.
  if (ocupado_) {
    // Just the fact is noted, not the code: aoFimDaCorrida comes back here and reads the caption
    // again, so of several hand-overs during one run the last one counts.
    entregaPendente_ = true;
    return;
  }
  // Codes are compared as text, so the caption must be the plain decimal form that AbrirBNK43
  // writes: "12" matches account 12, "012" does not. Without a match the window stays as it was.
  for (int r = 1; r < Grid2->Rows(); ++r)
    if (const RegContaBancaria* c = ContaDaLinha(*Grid2, contas_, r); c && QString::number(c->CodInt) == codigo) {
      Grid2->setRow(r);
      EscolherConta();
      return;
    }
}

// Sorts the list by the heading clicked. Clicks on account rows, or on a list without accounts, do
// nothing here.
void BNK43::Grid2_Click() {
  if (ocupado_ || Grid2->MouseRow() != 0 || Grid2->Rows() < 2) return;
  const int c = Grid2->MouseCol();
  if (c < 0 || c >= Grid2->Cols()) return;
  comum::CursorEspera();
  Grid2->setCol(c);
  // The sort covers the clicked column up to the last one, so ties are settled by the columns to
  // its right: a click on Banco orders by bank and then by holder.
  Grid2->setColSel(Grid2->Cols() - 1);
  Grid2->setSort(plat::flexSortGenericAscending);
  comum::CursorNormal();
}

// Enter chooses the row; other keys feed the type-ahead. The key is stored after the search, which
// is thus handed the previous one to compare with.
void BNK43::Grid2_KeyPress(qint16& k) {
  if (k == 13) {
    EscolherConta();
    return;
  }
  comum::ProcurarPorTecla(*Grid2, k, ultimaTecla_, ultimaLinha_);
  ultimaTecla_ = k;
}

// Looks the typed number up in column 1, the account number. EscolherConta reads the grid's
// current row, so the search has to leave it on the match; a result of 0 or less means not found.
void BNK43::Txt1_KeyPress(qint16& k) {
  if (k != 13 || ocupado_) return;
  if (comum::OrdenarEProcurar(*Grid2, 1, Txt1->Texto()) > 0) {
    EscolherConta();
    return;
  }
  plat::MsgBox(QStringLiteral("Nº de Conta Inexistente..."), plat::vbOKOnly);
}

// A date that can be read is rewritten in the standard form, and anything else, an empty box
// included, becomes today.
void BNK43::Data_LostFocus(ctl::Txt* data) {
  const std::optional<int> s = plat::dateTextSerial(data->Texto());
  data->setTexto(s ? plat::dateText(*s) : hojeTexto());
}

// ---- the query -----------------------------------------------------------------------------

void BNK43::activarBotoes(bool sim) {
  // Botao2 is set apart because it also needs an account in the list; otherwise the end of a run
  // would enable it over an empty picker.
  for (ctl::BtImg* b : {Botao1, Botao5, Botao6, Botao7, Botao8, Botao9, Botao10, Botao3, Consultar}) b->setEnabled(sim);
  Botao2->setEnabled(sim && Grid2->Rows() > 1);
}

void BNK43::Consultar_Click() { correr([this] { consultar(); }); }

// Runs one query from start to finish: locks the buttons, shows the wait panel, computes the rows,
// hands them to the grid and unlocks. It must be entered through correr, since events can arrive
// while it works.
void BNK43::consultar() {
  // The account and the period as they stand now, whatever changes while it runs.
  ConsultaExtracto c;
  c.desde = Desde->Texto();
  c.ate = ate->Texto();
  // A number outside the 16-bit codes skips the calculation, so ex stays empty and the statement
  // ends up without rows.
  const std::optional<qint16> conta = codigoConta(conta_);
  comum::CursorEspera();
  activarBotoes(false);
  esconderPainel();
  mostrarPainel(Frame5);
  Label8->setText(QStringLiteral("desde ") + c.desde + QStringLiteral(" até ") + c.ate);
  // Always from an empty statement, also after a hand-over while one was shown.
  Grid1->setRows(1);
  janelas::BarraProgresso(Picture1, 0, 0);
  Extracto ex;
  if (conta) {
    c.conta = *conta;
    plat::Yielder ceder;
    ex = CalcularExtracto(c, [&](qint64 lidos, qint64 escala) {
      constexpr qint64 kMax = std::numeric_limits<int>::max();
      // The counts are 64-bit and the bar takes int, so each is capped before the cast: 3000000000
      // becomes 2147483647 and does not wrap to a negative number.
      janelas::BarraProgresso(Picture1, int(std::min(lidos, kMax)), int(std::min(escala, kMax)));
      ceder();
    });
  }
  // Drawing is off while the rows are replaced and the current cell walks along the headings,
  // which would otherwise show on screen. It must be turned on again below.
  Grid1->setRedraw(false);
  // A row's cells are made when it is shown or read (the print reads them all).
  extracto_ = MostrarLinhasExtracto(*Grid1, std::move(ex.linhas));
  for (int col = 0; col < kColunasExtracto; ++col) {
    Grid1->setRow(0);
    Grid1->setCol(col);
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  Grid1->setCol(0);
  // The heading loop left the current cell in row 0; it goes back to the first movement if there
  // is one.
  if (Grid1->Rows() > 1) Grid1->setRow(1);
  Grid1->setRedraw(true);
  esconderPainel();
  // Comes before the focus is set, because a disabled button cannot take it.
  activarBotoes(true);
  comum::CursorNormal();
  if (Grid1->Rows() > 1) Grid1->setFocus(Qt::OtherFocusReason);
  else Botao2->SetFocus();
}

void BNK43::aoFimDaCorrida() {
  // A window that goes takes no hand-over.
  if (fecharPedido_ || !entregaPendente_) return;
  // Cleared before the call, as vaiConta_Change may set it again if the window is still busy.
  entregaPendente_ = false;
  vaiConta_Change();
}

// ---- the bar and the panels ------------------------------------------------------------------

void BNK43::Botao1_Click() { close(); }

// Empties the statement before the picker opens, so rows of the earlier account are not left
// beside a new choice. Cancelling the picker therefore leaves the grid empty.
void BNK43::Botao2_Click() {
  if (ocupado_) return;
  Grid1->setRows(1);
  Label8->clear();
  mostrarPainel(Frame1);
  Grid2->setFocus(Qt::OtherFocusReason);
}

// Closes the period without a query; conta_ and the account block keep the account just chosen.
void BNK43::Botao3_Click() {
  esconderPainel();
  Botao1->SetFocus();
}

void BNK43::Botao10_Click() {
  esconderPainel();
  Botao1->SetFocus();
}

void BNK43::Botao5_Click() {
  if (ocupado_) return;
  mostrarPainel(Frame6);
  Botao6->SetFocus();
}

// The button does not print by itself: it passes the route through Label10, whose click starts the
// run, and imprimir reads the route back from there. Botao7 differs in the route alone.
void BNK43::Botao6_Click() { janelas::Encaminhar(*this, Label10, janelas::Rota::Impressora); }

void BNK43::Botao7_Click() { janelas::Encaminhar(*this, Label10, janelas::Rota::Previsualizar); }

void BNK43::Botao8_Click() {
  esconderPainel();
  Botao1->SetFocus();
}

// ---- the print -----------------------------------------------------------------------------

void BNK43::Label10_Click() {
  // One run at a time (a message box of the run lets events through).
  correr([this] { imprimir(); });
}

// Gathers the account, the period and the grid's rows into one structure, lays the listing out and
// sends it to the preview or the printer. Must be entered through correr, like consultar.
void BNK43::imprimir() {
  const bool previsualizar = janelas::RotaDe(Label10) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  activarBotoes(false);
  DadosListagemExtracto d;
  d.desde = Desde->Texto();
  d.ate = ate->Texto();
  // The account is read again by its code. If the code is out of range or the record cannot be
  // read, d.conta keeps its initial value and the rows are still gathered.
  if (const std::optional<qint16> conta = codigoConta(conta_))
    if (std::optional<RegContaBancaria> r = LerConta(*conta)) d.conta = *r;
  d.linhasDados = ChBx1->Pressed();
  // The heading row is not printed, hence the minus one; the max keeps a negative count from
  // turning into a huge size_t.
  d.linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  // The statement's rows the grid keeps, in its present order.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    // RowData counts from 1, so 5 stands for index 4 of extracto_, and a row without a number
    // gives -1 and is passed over. Going through it, and not through r, keeps the match when the
    // grid's order differs from the query's.
    const qint64 k = Grid1->RowData(r) - 1;
    if (!extracto_ || k < 0 || k >= qint64(extracto_->size())) continue;
    const auto celulas = (*extracto_)[size_t(k)];
    LinhaListagemExtracto l;
    // Grid columns 1 to 8 go to places 0 to 7: the movement's date to 0, the available balance to
    // 7. The record number and the two hidden columns are left out.
    for (int c = 1; c <= 8; ++c) l[size_t(c - 1)] = celulas[size_t(c)];
    d.linhas.push_back(std::move(l));
  }
  janelas::BarraProgresso(Picture2, 0, 0);
  // A failed print has told the user why (the listing's spool owner does).
  const impressao::ResultadoListagem res = ImprimirExtracto(d, [&](int linha, int linhas) {
    janelas::BarraProgresso(Picture2, linha, linhas);
  });
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    impressao::EnviarListagem(res, previsualizar, QString(), 1);
    // After a preview the panel stays open, so the user can go on to print; it also stays after a
    // failure, for another try.
    if (!previsualizar) esconderPainel();
  }
  janelas::BarraProgresso(Picture2, 0, 0);
  activarBotoes(true);
  comum::CursorNormal();
}

// ---- keys, layout, closing ---------------------------------------------------------------------

void BNK43::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  // Each group from left to right; the arrows go round.
  janelas::FocoNoGrupo({{Botao5, Botao2, Botao1}, {Botao6, Botao7, Botao8}, {Botao3, Consultar}, {Botao10, Botao9}}, b,
                       keyCode, *this);
}

// Stretches the window's parts to its present size. A window smaller than the design gives dx and
// dy of 0, so the parts keep their design size and are cut off, not squeezed.
void BNK43::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // Placed from the design values, so a second resize to the same size changes nothing.
  image1_[0]->Move(0, 0, kLargura + dx, 735);
  image1_[1]->Move(0, 720, kLargura + dx, kAltura - 720 + dy);
  LB3->Move(120, 120, 9375 + dx, 495);
  FRM1->Move(120, 720, 9375 + dx, 855);
  Label8->setGeometry(plat::twipsRect(6000 + dx, 480, 3240, 255));
  Frm2->Move(120, 1680, 9375 + dx, 4440 + dy);
  Grid1->setGeometry(plat::twipsRect(20, 20, kGrelhaL + dx, kGrelhaA + dy));
  // The extra width is shared among the nine visible columns: with dx at 2700 each gains 300. The
  // division drops up to 8 twips, and columns 9 and 10 are left out so that they stay hidden.
  for (int c = 0; c <= 8; ++c) Grid1->setColWidth(c, kLargurasExtracto[c] + dx / 9);
  Frm3->Move(120, 6240 + dy, 9375 + dx, 855);
  Botao5->Move(4320 + dx, 120, kBotaoL, kBotaoA);
  Botao2->Move(6000 + dx, 120, kBotaoL, kBotaoA);
  Botao1->Move(7680 + dx, 120, kBotaoL, kBotaoA);
  for (QWidget* p : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5),
                     static_cast<QWidget*>(Frame6)})
    janelas::Centrar(p);
  // Centring moved the open panel, so its shadow must be placed again. Before the window is first
  // shown SB1 is not visible, and depoisDeMostrar does this instead.
  if (painel_ && SB1->isVisible()) janelas::MostrarPainel(SB1, painel_, *this);
}

// The panel may have been opened while the window was still hidden, so it is shown again here. The
// focus follows it: the list for the picker, the first date after a hand-over, and the close
// button when neither is open.
void BNK43::depoisDeMostrar() {
  // Once the window shows: the panel's shadow and the focus the load (or a hand-over) left.
  if (painel_) mostrarPainel(painel_);
  if (painel_ == Frame1) Grid2->setFocus(Qt::OtherFocusReason);
  else if (painel_ == Frame4) Desde->SetFocus();
  else Botao1->SetFocus();
}

BNK43* AbrirBNK43(qint16 codInt) {
  return ctl::AbrirJanela<BNK43>(QStringLiteral("BNK43"), [codInt](BNK43& w) {
    // Setting the caption is what triggers vaiConta_Change. With 0 or a negative code the caption
    // is not touched and the window just opens.
    if (codInt > 0) w.vaiConta->setCaption(QString::number(codInt));
  });
}

}  // namespace banco
