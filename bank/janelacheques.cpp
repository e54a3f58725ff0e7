/*
 * Takes the user from choosing an account to the list of its cheques. The account panel sets
 * conta_ and leads to the date panel, whose query fills linhas_; preencherGrid1 then copies that
 * vector into the list, with each row's RowData pointing back into it, so vector and grid have to
 * change together. Confirming, searching and sorting do nothing while ocupado_ is set. The layout
 * is worked out afresh from the design size on each call, any extra width and height going mainly
 * to the list.
 */
#include "bank/janelacheques.h"

#include <QCollator>
#include <QComboBox>

#include <algorithm>
#include <cmath>

#include "bank/ficheiros/contasbancarias.h"
#include "bank/janelasbanco.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace banco {

namespace {

// The shared controls are placed for 9600 x 7200; a larger design gives the excess to the
// list as a resize would.
constexpr int kBase = 9600, kBaseAltura = 7200;
// In the order of Grid1's titles. The width 0 hides the last column, the date serial, and dispor
// widens column 3, the payee, when the list grows.
constexpr int kLargurasCheques[kColunasCheques] = {900, 1100, 1150, 3350, 1150, 1150, 0};
// Width 0 hides the CodInt column; the user sees the account number, bank and holder.
constexpr int kLargurasContas[4] = {0, 1500, 4500, 4500};
constexpr int kBotaoL = 1575, kBotaoA = 615;
constexpr int kGrelhaL = 9340, kGrelhaA = 4550;

// A data-derived number as an account code: nullopt outside the 16-bit codes.
std::optional<qint16> codigoConta(double v) {
  // The range is tested before the cast because converting a double that does not fit an integer
  // is undefined. A fraction is dropped, so 12.7 gives 12, but 32767.5 is already refused.
  if (!std::isfinite(v) || v < -32768 || v > 32767) return std::nullopt;
  return qint16(std::trunc(v));
}

}  // namespace

// The controls must exist before carregar fills them. dispor is not called here, since the derived
// window still has its own panel and buttons to add.
JanelaCheques::JanelaCheques(const DesenhoJanelaCheques& desenho, QWidget* parent)
    : JanelaTrabalho(parent), desenho_(desenho) {
  janelas::PrepararJanela(*this, desenho_.nome, desenho_.largura, desenho_.altura);
  setWindowTitle(desenho_.titulo);
  plat::maximizar(*this);
  criarControlos();
  carregar();
}

void JanelaCheques::criarControlos() {
  using namespace janelas;
  La1 = janelas::Titulo(this, QStringLiteral("La1"), desenho_.titulo, 120, 120, 9375, 495, 12, janelas::kFundoJanela);

  LAB1 = Painel(this, QStringLiteral("LAB1"), QString(), 120, 720, 9375, 735);
  Rotulo(LAB1, QStringLiteral("Label1"), QStringLiteral("Nº de Conta..:"), 120, 285, 1440, 255);
  Txt2 = CaixaTexto(LAB1, QStringLiteral("Txt2"), 1560, 240, 2655, 345, false);
  Rotulo(LAB1, QStringLiteral("Label2"), QStringLiteral("Procurar Cheque Nº..:"), 5160, 285, 2280, 255);
  Txt3 = CaixaTexto(LAB1, QStringLiteral("Txt3"), 7440, 240, 1815, 345, false);

  La2 = Painel(this, QStringLiteral("La2"), QString(), 120, 1560, 9375, 4600);
  Grid1 = janelas::Grelha(La2, QStringLiteral("Grid1"), 20, 20, kGrelhaL, kGrelhaA);

  La3 = Painel(this, QStringLiteral("La3"), QString(), 120, 6240, 9375, 855);
  Botao5 = BotaoImagem(La3, QStringLiteral("Botao5"), desenho_.botao5, 4320, 120, kBotaoL, kBotaoA);
  Botao2 = BotaoImagem(La3, QStringLiteral("Botao2"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(La3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // The account panel.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 9360, 6975);
  janelas::Titulo(Frame1, QStringLiteral("FRA2"), desenho_.tituloConta, 120, 120, 9135, 495, 9, janelas::kFundoJanela);
  Rotulo(Frame1, QStringLiteral("Label3"), QStringLiteral("Cheques passados à ordem de:"), 240, 885, 3180, 255);
  Combo1 = Lista(Frame1, QStringLiteral("Combo1"), {}, 3480, 840, 5655, 345);
  Rotulo(Frame1, QStringLiteral("Label4"), QStringLiteral("até à ordem de:"), 240, 1365, 3180, 255);
  Combo2 = Lista(Frame1, QStringLiteral("Combo2"), {}, 3480, 1320, 5655, 345);
  Rotulo(Frame1, QStringLiteral("Label11"), QStringLiteral("Nº de Conta....:"), 240, 2085, 1500, 255);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 1800, 2040, 2895, 345, false);
  ctl::Nimbreluro* fra1 = Painel(Frame1, QStringLiteral("FRA1"), QString(), 120, 2400, 9135, 3735);
  Grid2 = janelas::Grelha(fra1, QStringLiteral("Grid2"), 20, 20, 9110, 3700);
  Botao10 = BotaoImagem(Frame1, QStringLiteral("Botao10"), QStringLiteral("Cancelar"), 2880, 6240, kBotaoL, kBotaoA);
  Botao9 = BotaoImagem(Frame1, QStringLiteral("Botao9"), QStringLiteral("Confirmar"), 4560, 6240, kBotaoL, kBotaoA);

  // The date panel.
  Frame4 = Painel(this, QStringLiteral("Frame4"), QString(), 0, 0, 4695, 2655);
  janelas::Titulo(Frame4, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Cheques"), 120, 120, 4455, 495, 9,
                  janelas::kFundoJanela);
  ctl::Nimbreluro* datas = Painel(Frame4, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 4455, 855);
  QLabel* l5 = Rotulo(datas, QStringLiteral("Label5"), QStringLiteral("Desde"), 600, 90, 1335, 255);
  Desde = janelas::CaixaData(datas, QStringLiteral("Desde"), 600, 360, 1335, 345, janelas::kDataVazia);
  QLabel* l6 = Rotulo(datas, QStringLiteral("Label6"), QStringLiteral("Até"), 2520, 90, 1335, 255);
  ate = janelas::CaixaData(datas, QStringLiteral("ate"), 2520, 360, 1335, 345, janelas::kDataVazia);
  for (ctl::Txt* t : {Desde, ate}) t->setFormatarData(QStringLiteral("dd-mm-yyyy"));
  for (QLabel* l : {l5, l6}) l->setAlignment(Qt::AlignCenter);
  Botao3 = BotaoImagem(Frame4, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 600, 1800, kBotaoL, kBotaoA);
  Consultar = BotaoImagem(Frame4, QStringLiteral("Consultar"), QStringLiteral("Consultar"), 2520, 1800, kBotaoL,
                          kBotaoA);
  // Hidden until an account is confirmed. Frame1 stays as it is here, and carregar hides it if
  // there are no accounts.
  Frame4->hide();

  juntarPainel(Frame1);
  juntarPainel(Frame4);
  // Each group is given in the order its buttons stand on screen, which is the order the arrow
  // keys follow: Botao5 at 4320, Botao2 at 6000, Botao1 at 7680.
  juntarBotoes({Botao5, Botao2, Botao1}, true);
  juntarBotoes({Botao3, Consultar}, true);
  juntarBotoes({Botao10, Botao9}, true);

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao9, &ctl::Controlo::Click, this, [this] { ConfirmarConta(); });
  connect(Botao10, &ctl::Controlo::Click, this, [this] { Botao10_Click(); });
  connect(Consultar, &ctl::Controlo::Click, this, [this] { Consultar_Click(); });
  connect(Grid2, &plat::Grelha::DblClick, this, [this] { ConfirmarConta(); });
  connect(Grid2, &plat::Grelha::Click, this, [this] { Grid2_Click(); });
  connect(Grid2, &plat::Grelha::KeyPress, this, [this](qint16& k) {
    if (k == 13) ConfirmarConta();
  });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Txt2, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt2_KeyPress(k); });
  connect(Txt3, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt3_KeyPress(k); });
  // Enter moves from the first date to the second and from there to the query button, so the panel
  // can be worked without the mouse.
  connect(Desde, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) ate->SetFocus();
  });
  connect(ate, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) Consultar->SetFocus();
  });
}

// Every button passed here is switched by activarBotoes. Without anel it joins no group and its
// KeyDown stays unconnected, so the arrow keys do nothing from it.
void JanelaCheques::juntarBotoes(const std::vector<ctl::BtImg*>& botoes, bool anel) {
  for (ctl::BtImg* b : botoes) {
    botoes_.push_back(b);
    if (anel) connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });
  }
  if (anel) aneis_.push_back(botoes);
}

void JanelaCheques::carregar() {
  comum::CursorEspera();
  Grid1->setRows(1);
  // The marks before the titles set each column's alignment: > right, < left, ^ centred.
  Grid1->setFormatString(QStringLiteral(">N.Reg|^Data|<NºCheque|<à ordem de:|>Valor|>Soma|Data"));
  for (int c = 0; c < kColunasCheques; ++c) Grid1->setColWidth(c, kLargurasCheques[c]);
  Grid2->setRows(1);
  Grid2->setFormatString(QStringLiteral("CodInt|Nº Conta|Banco|Titular"));
  for (int c = 0; c < 4; ++c) Grid2->setColWidth(c, kLargurasContas[c]);

  // A counter that cannot be read offers no account and lists none, and says so.
  QString naoLido;
  // Until an account is confirmed, conta_ holds the counter's value, and a query would run on that
  // account. The 0 set on failure makes Consultar_Click send the user back to the account panel
  // instead.
  conta_ = LerContadorContas(&naoLido);
  if (!naoLido.isEmpty()) conta_ = 0;
  // naoLido is passed on to the listing too, so a failure in either read ends up in the one
  // message shown at the end.
  contas_ = naoLido.isEmpty() ? ListarContas(&naoLido) : std::vector<RegContaBancaria>{};
  MostrarContas(*Grid2, contas_);

  // Both lists alphabetical; by default the range spans every payee under the filter's
  // own comparison, so none is left out.
  std::vector<QString> nomes = ListarBeneficiarios();
  const LimitesBeneficiario limites = LimitesPredefinidos(nomes);
  QCollator collator(plat::locale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(nomes.begin(), nomes.end(), [&](const QString& a, const QString& b) { return collator(a, b); });
  for (QComboBox* c : {Combo1, Combo2})
    for (const QString& n : nomes) c->addItem(n);
  // The limits are looked up by their text because the collator's order may differ from the
  // filter's, so they need not be the first and last entries. With no payees findText gives -1 and
  // nothing is selected.
  Combo1->setCurrentIndex(Combo1->findText(limites.de, Qt::MatchExactly));
  Combo2->setCurrentIndex(Combo2->findText(limites.ate, Qt::MatchExactly));

  const QDate hoje = plat::today();
  Desde->setTexto(QStringLiteral("01-01-%1").arg(hoje.year(), 4, 10, QLatin1Char('0')));
  ate->setTexto(hoje.toString(QStringLiteral("dd-MM-yyyy")));

  if (Grid2->Rows() > 1) {
    // Makes the first account current, so that confirming straight away already has one to take.
    Grid2->setRow(1);
    Grid2->setCol(2);
  } else {
    // depoisDeMostrar reads this panel's visibility to decide where the focus goes.
    Frame1->hide();
  }
  // The title cells centred.
  for (int c = 0; c < kColunasCheques; ++c) {
    Grid1->setRow(0);
    Grid1->setCol(c);
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  Grid1->setCol(0);
  comum::CursorNormal();
  // Shown last, when the lists are filled and the normal cursor is back.
  if (!naoLido.isEmpty()) plat::MsgBox(naoLido, plat::vbCritical);
}

// Takes the account on Grid2's current row and moves on to the dates. If that row has no account,
// conta_ and Txt2 keep what they had and the date panel opens all the same.
void JanelaCheques::ConfirmarConta() {
  if (ocupado_) return;
  if (const RegContaBancaria* c = contaMarcada()) {
    conta_ = c->CodInt;
    Txt2->setTexto(c->NumeroConta);
  }
  esconderPainel(Frame1);
  mostrarPainel(Frame4);
  Desde->SetFocus();
}

const RegContaBancaria* JanelaCheques::contaMarcada() const { return ContaDaLinha(*Grid2, contas_, Grid2->Row()); }

const LinhaCheque* JanelaCheques::chequeDaLinha(int r) const {
  if (r < 1 || r >= Grid1->Rows()) return nullptr;
  // RowData counts from 1, so a row holding 0 gives -1 and yields nullptr. The pointer goes into
  // linhas_ and is good only until the next query or sort changes the vector.
  const qint64 k = Grid1->RowData(r) - 1;
  return k >= 0 && k < qint64(linhas_.size()) ? &linhas_[size_t(k)] : nullptr;
}

void JanelaCheques::Grid2_Click() {
  // Only a click on the title row sorts, and only if there is at least one account below it.
  if (ocupado_ || Grid2->MouseRow() != 0 || Grid2->Rows() < 2) return;
  const int c = Grid2->MouseCol();
  if (c < 0 || c >= Grid2->Cols()) return;
  comum::CursorEspera();
  Grid2->setCol(c);
  // The sort keys run from the clicked column to the last one, so a click on Banco orders equal
  // banks by Titular. Each row takes its RowData along, which keeps contaMarcada right.
  Grid2->setColSel(Grid2->Cols() - 1);
  Grid2->setSort(plat::flexSortGenericAscending);
  comum::CursorNormal();
}

void JanelaCheques::procurarConta(const QString& texto) {
  if (ocupado_) return;
  // Column 1 is the account number. ConfirmarConta works on the grid's current row, so this relies
  // on the search leaving the row it found current.
  if (comum::OrdenarEProcurar(*Grid2, 1, texto) > 0) {
    ConfirmarConta();
    return;
  }
  plat::MsgBox(QStringLiteral("Nº de Conta Inexistente"), plat::vbOKOnly);
}

void JanelaCheques::Txt1_KeyPress(qint16& k) {
  if (k == 13) procurarConta(Txt1->Texto());
}

void JanelaCheques::Txt2_KeyPress(qint16& k) {
  if (k == 13) procurarConta(Txt2->Texto());
}

void JanelaCheques::Txt3_KeyPress(qint16& k) {
  if (k != 13 || ocupado_) return;
  comum::CursorEspera();
  // The vector is sorted, not the grid, and the grid is then refilled, so rows and RowData still
  // match linhas_. The window's design says whether the running sums are worked out again in the
  // new order.
  OrdenarCheques(linhas_, 2, desenho_.refazerSomaNaProcura);
  preencherGrid1();
  comum::CursorNormal();
  const QString texto = Txt3->Texto();
  for (int r = 1; r < Grid1->Rows(); ++r)
    if (Grid1->TextMatrix(r, 2).startsWith(texto, Qt::CaseInsensitive)) {
      Grid1->setRow(r);
      Grid1->setTopRow(r);
      Grid1->setCol(2);
      return;
    }
  plat::MsgBox(QStringLiteral("Nº cheque inexistente..."), plat::vbOKOnly);
}

void JanelaCheques::Consultar_Click() {
  // With no account there is nothing to query, so the user is sent to the account panel.
  if (conta_ == 0) {
    mostrarPainel(Frame1);
    Grid2->setFocus(Qt::OtherFocusReason);
    return;
  }
  correr([this] {
    comum::CursorEspera();
    activarBotoes(false);
    // The list is emptied before the query, so that during it no row points to a cheque the vector
    // no longer holds.
    linhas_.clear();
    preencherGrid1();
    // An account number no code can hold lists nothing.
    if (const std::optional<qint16> conta = codigoConta(conta_)) {
      FiltroCheques f;
      f.conta = *conta;
      f.deBeneficiario = Combo1->currentText();
      f.ateBeneficiario = Combo2->currentText();
      f.desde = Desde->Texto();
      f.ate = ate->Texto();
      linhas_ = ConsultarCheques(f);
    }
    preencherGrid1();
    esconderPainel(Frame4);
    // Has to come before the focus call, as a disabled button cannot take the focus.
    activarBotoes(true);
    Botao2->SetFocus();
    comum::CursorNormal();
  });
}

// Rebuilds the list from linhas_, one row per cheque below the titles. Redrawing is off meanwhile,
// so the grid is not repainted for each row.
void JanelaCheques::preencherGrid1() {
  Grid1->setRedraw(false);
  Grid1->setRows(int(linhas_.size()) + 1);
  plat::LinhaGrelha linha;
  for (size_t i = 0; i < linhas_.size(); ++i) {
    const LinhaCheque& l = linhas_[i];
    linha.limpar();
    // The cells go in column order and must follow the titles set in carregar; the serial comes
    // last, in the hidden column.
    linha.celula(plat::Format(l.cheque.NReg, QStringLiteral("0")));
    linha.celula(l.data);
    linha.celula(l.cheque.NCheque);
    linha.celula(l.cheque.Beneficiario);
    linha.celula(plat::FormatCurrency(l.cheque.Valor));
    linha.celula(plat::FormatCurrency(l.soma));
    linha.celula(l.serial);
    Grid1->setLinha(int(i) + 1, linha);
    Grid1->setRowData(int(i) + 1, qint64(i) + 1);
  }
  // A cheque row current whenever there is one (the title cells were addressed last).
  if (Grid1->Rows() > 1 && (Grid1->Row() < 1 || Grid1->Row() >= Grid1->Rows())) Grid1->setRow(1);
  Grid1->setRedraw(true);
}

void JanelaCheques::Botao1_Click() { close(); }

// Only reopens the account panel. The cheques already listed stay until Consultar_Click runs a new
// query.
void JanelaCheques::Botao2_Click() {
  mostrarPainel(Frame1);
  Grid2->setFocus(Qt::OtherFocusReason);
}

// Closes the date panel only; an account already confirmed remains chosen.
void JanelaCheques::Botao3_Click() {
  esconderPainel(Frame4);
  Botao2->SetFocus();
}

void JanelaCheques::Botao10_Click() {
  esconderPainel(Frame1);
  Botao1->SetFocus();
}

// Covers each button given to juntarBotoes, including those a derived window has added.
void JanelaCheques::activarBotoes(bool sim) {
  for (ctl::BtImg* b : botoes_) b->setEnabled(sim);
}

void JanelaCheques::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  // Each group's buttons from left to right; the arrows go round.
  janelas::FocoNoGrupo(aneis_, b, keyCode, *this);
}

void JanelaCheques::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // dx is the width beyond 9600, first from the design and then from the window. A 9600 design in
  // a 12000 window gives 0 + 2400; a window narrower than its design counts as the design width,
  // so nothing shrinks below it.
  const int dx = desenho_.largura - kBase + std::max(0, w - desenho_.largura);
  const int dy = desenho_.altura - kBaseAltura + std::max(0, h - desenho_.altura);
  // Placed from the design values, so repeated resizes do not add up.
  La1->Move(120, 120, 9375 + dx, 495);
  LAB1->Move(120, 720, 9375 + dx, 735);
  La2->Move(120, 1560, 9375 + dx, 4600 + dy);
  if (desenho_.grelhaCentrada) {
    // With dx 2400 the frame is 11775 wide and the grid starts at (11775 - 9340) / 2 = 1217. Only
    // its height grows.
    Grid1->setGeometry(plat::twipsRect((9375 + dx - kGrelhaL) / 2, 20, kGrelhaL, kGrelhaA + dy));
  } else {
    Grid1->setGeometry(plat::twipsRect(20, 20, kGrelhaL + dx, kGrelhaA + dy));
    // The payee column takes all the extra width, so with dx 2400 it goes from 3350 to 5750 and
    // the others stay as they are.
    Grid1->setColWidth(3, kLargurasCheques[3] + dx);
  }
  La3->Move(120, 6240 + dy, 9375 + dx, 855);
  // The buttons shift by dx to stay at the right: Botao1 ends at 7680 + 1575 = 9255, 120 short of
  // the bar's edge at any width.
  Botao5->Move(4320 + dx, 120, kBotaoL, kBotaoA);
  Botao2->Move(6000 + dx, 120, kBotaoL, kBotaoA);
  Botao1->Move(7680 + dx, 120, kBotaoL, kBotaoA);
  recentrarPaineis();
}

// The test on Frame1 works only at this point, because Qt reports a child as not visible until its
// window is shown.
void JanelaCheques::depoisDeMostrar() {
  // Once the window shows: the account panel's shadow and the focus on the account list,
  // or, with no account to list, on "Voltar".
  if (Frame1->isVisible()) {
    mostrarPainel(Frame1);
    Grid2->setFocus(Qt::OtherFocusReason);
  } else {
    Botao1->SetFocus();
  }
}

}  // namespace banco
