/*
 * Runs a window that goes from picking an entity to asking a period, listing the rows and printing
 * them. The derived window supplies the data through virtual methods, while the sequence of
 * panels, the button states and the error messages are kept here. EscolherEntidade leads to the
 * period panel, Botao1 runs consultar, and the two print buttons reach imprimir through Label5.
 * Queries and prints both go through correr, and several handlers return at once while ocupado_ is
 * set. The derived constructor must call carregar itself, once its own controls exist.
 */
#include "terceiros/janelaentidade.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/yield.h"

namespace terceiros {

namespace {

constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;

}  // namespace

// The design is moved into desenho_, so the body reads only the member. carregar is not called
// here: during a base constructor the derived overrides are not yet in effect, and it needs the
// pure virtual encherEntidades.
JanelaEntidade::JanelaEntidade(DesenhoJanelaEntidade desenho, QWidget* parent)
    : JanelaTrabalho(parent), desenho_(std::move(desenho)), crescimento_(kLargura, kAltura) {
  janelas::PrepararJanela(*this, desenho_.nome, kLargura, kAltura);
  setWindowTitle(desenho_.titulo);
  plat::maximizar(*this);
  criarControlos();
}

void JanelaEntidade::criarControlos() {
  using namespace janelas;
  const DesenhoJanelaEntidade& d = desenho_;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), d.titulo, 120, 120, 9375, 495, 12);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 480);
  Label1 = Rotulo(LB2, QStringLiteral("Label1"), QStringLiteral("Entidade....:"), 120, 120, 5415, 255, kAzul, true);
  Label2 = Rotulo(LB2, QStringLiteral("Label2"), QStringLiteral("Desde.:"), 5760, 120, 3495, 255, kAzul, true);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 1320, 9375, 4815);
  Grid2 = janelas::Grelha(LB3, QStringLiteral("Grid2"), 120, 120, 9135, 4575);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, 6240, 9375, 855);
  Botao4 = BotaoSimples(LB4, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao3 = BotaoSimples(LB4, QStringLiteral("Botao3"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao2 = BotaoSimples(LB4, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // The entity picker, over the rows' view.
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 120, 120, 9375, 6975);
  Label7 = Rotulo(FR1, QStringLiteral("Label7"), d.pedido, 120, 120, 9135, 255, kAzul, true);
  Label7->setAlignment(Qt::AlignCenter);
  Grid1 = janelas::Grelha(FR1, QStringLiteral("Grid1"), 120, 480, 9135, 5655);
  Botao13 = BotaoSimples(FR1, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), 2880, 6240, kBotaoL, kBotaoA);
  Botao12 = BotaoSimples(FR1, QStringLiteral("Botao12"), QStringLiteral("Confirmar"), 4680, 6240, kBotaoL, kBotaoA);

  // The period.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 2280, 2280, 5295, 2055);
  Nimbreluro1 = janelas::Titulo(Fr2, QStringLiteral("Nimbreluro1"), d.tituloPeriodo, 120, 120, 5055, 375, 9);
  Label3 = Rotulo(Fr2, QStringLiteral("Label3"), QStringLiteral("Desde.......:"), 480, 735, 1080, 255);
  Txt1 = janelas::CaixaData(Fr2, QStringLiteral("Txt1"), 1560, 720, 1335, 285, janelas::kDataVazia);
  Label4 = Rotulo(Fr2, QStringLiteral("Label4"), QStringLiteral("até"), 2895, 735, 585, 255);
  Label4->setAlignment(Qt::AlignCenter);
  Txt2 = janelas::CaixaData(Fr2, QStringLiteral("Txt2"), 3480, 720, 1335, 285, janelas::kDataVazia);
  Botao5 = BotaoSimples(Fr2, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1080, 1200, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(Fr2, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 2760, 1200, kBotaoL, kBotaoA);
  Fr2->hide();

  // The print panel; the progress bar covers the settings button while a print runs.
  Fr3 = Painel(this, QStringLiteral("Fr3"), QString(), 2280, 2160, 5175, 2295);
  Nimbreluro3 = janelas::Titulo(Fr3, QStringLiteral("Nimbreluro3"), d.tituloImpressao, 120, 120, 4935, 495, 9);
  // Without a caption Botao9 stays null, so code that uses it has to test for that. Its click is
  // not connected here either.
  if (!d.definicoes.isEmpty())
    Botao9 = BotaoSimples(Fr3, QStringLiteral("Botao9"), d.definicoes, 480, 765, 4215, 495);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), Fr3);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->Move(240, d.topoBarra, 4695, 375);
  Picture1->hide();
  Botao8 = BotaoSimples(Fr3, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 480, 1440, 1335, kBotaoA);
  Botao6 = BotaoSimples(Fr3, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 1920, 1440, 1335, kBotaoA);
  Botao7 = BotaoSimples(Fr3, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 3360, 1440, 1335, kBotaoA);
  Fr3->hide();
  Label5 = new plat::RotuloOculto(QStringLiteral("Label5"), QStringLiteral("0"), this);

  // The member pointer is captured by value because the lambda outlives this function. Passing the
  // window as context ends the connection when the window is destroyed.
  auto clique = [this](ctl::Controlo* c, void (JanelaEntidade::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &JanelaEntidade::Botao1_Click);
  clique(Botao2, &JanelaEntidade::Botao2_Click);
  clique(Botao3, &JanelaEntidade::Botao3_Click);
  clique(Botao4, &JanelaEntidade::Botao4_Click);
  clique(Botao5, &JanelaEntidade::Botao5_Click);
  clique(Botao6, &JanelaEntidade::Botao6_Click);
  clique(Botao7, &JanelaEntidade::Botao7_Click);
  clique(Botao8, &JanelaEntidade::Botao8_Click);
  clique(Botao12, &JanelaEntidade::EscolherEntidade);
  clique(Botao13, &JanelaEntidade::Botao13_Click);
  connect(Label5, &plat::RotuloOculto::clicked, this, [this] { Label5_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { EscolherEntidade(); });
  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });

  // Past the design size the views widen and grow, the bar's buttons and the period keep
  // to the right, the picker's buttons to the middle; nothing grows while the widened
  // title would not fit.
  using C = Crescimento;
  crescimento_.semCrescerAbaixoDe(9375);
  crescimento_.moldura(LB1, {LB3, Grid2}, LB4, {Botao4, Botao3, Botao2});
  crescimento_.juntar({LB2, Label7}, C::Largura);
  crescimento_.juntar({Label2}, C::Direita);
  crescimento_.juntar({FR1, Grid1}, C::Largura | C::Altura);
  crescimento_.juntar({Botao13, Botao12}, C::MeioDireita | C::Baixo);
}

void JanelaEntidade::carregar() {
  comum::CursorEspera();
  // One row leaves just the titles, so both grids start without data whatever they held before.
  Grid2->setRows(1);
  Grid2->setFormatString(desenho_.formatoLinhas);
  for (int c = 0; c < int(desenho_.largurasLinhas.size()); ++c) Grid2->setColWidth(c, desenho_.largurasLinhas[size_t(c)]);
  Grid1->setRows(1);
  Grid1->setFormatString(desenho_.formatoEntidades);
  for (int c = 0; c < int(desenho_.largurasEntidades.size()); ++c)
    Grid1->setColWidth(c, desenho_.largurasEntidades[size_t(c)]);

  // Redrawing is held back while the list is filled and placed, and must be turned on again below
  // even when the read failed.
  Grid1->setRedraw(false);
  // The error is kept until the end, so that the window is fully set up and the cursor is normal
  // again before the message box appears.
  const QString erro = encherEntidades();
  // The type-ahead looks in the names (column 1), the view starts at the code.
  if (Grid1->Rows() > 1) Grid1->setRow(1);
  Grid1->setCol(1);
  Grid1->setLeftCol(0);
  Grid1->setRedraw(true);

  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  // Without an inicioPeriodo function the period offered is today alone.
  Txt1->setTexto(desenho_.inicioPeriodo ? desenho_.inicioPeriodo(hoje) : hoje);
  Txt2->setTexto(hoje);
  // Comes after the lists and dates are set, so an override finds them filled in.
  aoCarregar();
  FR1->show();
  FR1->raise();
  comum::CursorNormal();
  // Told, so an unreadable file does not pass for "no entity".
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

// ---- the entity ----------------------------------------------------------------------------

void JanelaEntidade::Grid1_Click() {
  // Only a click on the title row sorts, and only when there is at least one entity below it.
  if (ocupado_ || Grid1->MouseRow() != 0 || Grid1->Rows() < 2) return;
  const int c = Grid1->MouseCol();
  if (c < 0 || c >= Grid1->Cols()) return;
  comum::CursorEspera();
  // The clicked column first, then every column to its right.
  Grid1->setCol(c);
  // The selected column range gives the sort keys: in a grid of 4 columns, a click on column 1
  // sorts by 1, then 2, then 3.
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(plat::flexSortGenericAscending);
  comum::CursorNormal();
}

// Enter chooses the entity and then still passes through the search like other keys. The key and
// the row are stored after the search, so the next key press is judged against the row it ended
// on.
void JanelaEntidade::Grid1_KeyPress(qint16& k) {
  if (k == 13) EscolherEntidade();
  comum::ProcurarPorTecla(*Grid1, k, ultimaTecla_, ultimaLinha_);
  ultimaTecla_ = k;
  ultimaLinha_ = Grid1->Row();
}

// Shared by the double click, Enter and Botao12. The row is checked first because row 0 holds the
// titles and is no entity.
void JanelaEntidade::EscolherEntidade() {
  if (ocupado_) return;
  const int r = Grid1->Row();
  // An empty list names no entity.
  if (r < 1 || r >= Grid1->Rows()) return;
  FR1->hide();
  Label1->setText(QStringLiteral("Entidade..: ") + Grid1->TextMatrix(r, 1));
  // The override is what records the choice; nothing in the base class assigns entidade_. It runs
  // before the period panel opens, so Botao1 finds the new entity.
  escolherLinha(r);
  mostrarPainel(Fr2);
  Botao1->SetFocus();
}

// Only hides the picker: the entity and the name in Label1 stay as they were, and no period is
// asked.
void JanelaEntidade::Botao13_Click() {
  if (ocupado_) return;
  FR1->hide();
}

// ---- the entity's rows ------------------------------------------------------------------------

void JanelaEntidade::activarBotoes(bool sim) {
  for (ctl::Botao* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8, Botao9, Botao12, Botao13})
    if (b) b->setEnabled(sim);
}

void JanelaEntidade::Botao1_Click() {
  // Zero stands for no entity chosen. Windows that do not set exigeEntidade run the query even
  // then.
  if (desenho_.exigeEntidade && entidade_ == 0) return;
  correr([this] { consultar(); });
}

void JanelaEntidade::consultar() {
  // The period as it stands now, whatever is typed while the query runs.
  const QString desde = Txt1->Texto(), ate = Txt2->Texto();
  comum::CursorEspera();
  activarBotoes(false);
  // Emptied before the label changes and the read starts, so rows of the earlier period never
  // stand under the new one, even if the read fails.
  limparLinhas();
  Label2->setText(QStringLiteral("Desde...:") + desde + QStringLiteral(" até ") + ate);
  const QString erro = consultarPeriodo(desde, ate);
  activarBotoes(true);
  comum::CursorNormal();
  // The panel closes on failure as well; the message then appears over a window whose buttons
  // already work again.
  esconderPainel(Fr2);
  // Told, so an unreadable file does not pass for "no rows".
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

void JanelaEntidade::Botao5_Click() { esconderPainel(Fr2); }

// Goes back to the picker for another entity. Both floating panels are closed first and the old
// rows are emptied, so the next choice starts from a blank grid.
void JanelaEntidade::Botao3_Click() {
  if (ocupado_) return;
  esconderPainel(Fr2);
  esconderPainel(Fr3);
  FR1->show();
  FR1->raise();
  limparLinhas();
  // Gives the list the keyboard, so that typing a letter searches the names straight away.
  Grid1->setFocus(Qt::OtherFocusReason);
}

void JanelaEntidade::Botao2_Click() { close(); }

// ---- the print -----------------------------------------------------------------------------

void JanelaEntidade::Botao4_Click() {
  if (ocupado_) return;
  mostrarPainel(Fr3);
  Botao7->SetFocus();
}

// The two print buttons differ only in the route they pass; imprimir reads it back from Label5
// with RotaDe.
void JanelaEntidade::Botao6_Click() { janelas::Encaminhar(*this, Label5, janelas::Rota::Previsualizar); }

void JanelaEntidade::Botao7_Click() { janelas::Encaminhar(*this, Label5, janelas::Rota::Impressora); }

void JanelaEntidade::Botao8_Click() {
  if (ocupado_) return;
  esconderPainel(Fr3);
}

void JanelaEntidade::Label5_Click() {
  // One run at a time (the repaint and a message box of the run let events through).
  correr([this] { imprimir(); });
}

void JanelaEntidade::imprimir() {
  // The route is read before CederEventos lets events through, so the run keeps the destination it
  // was started with.
  const bool previsualizar = janelas::RotaDe(Label5) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  activarBotoes(false);
  // Taken before events are let through as well, so that the print is of the rows present when it
  // was asked for.
  const EscritaImpressao escrever = impressao();
  Picture1->show();
  Picture1->raise();
  // Shows the bar at its start, before the number of rows to print is known.
  janelas::BarraProgresso(Picture1, 0, 0);
  plat::CederEventos();  // the panel repaints once before the run
  // A failed print has told the user why (the listing's spool owner does).
  const impressao::ResultadoListagem res =
      escrever([this](int feitas, int total) { janelas::BarraProgresso(Picture1, feitas, total); });
  // After a failure nothing is sent and the panel stays open, so the user can try again or cancel.
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    impressao::EnviarListagem(res, previsualizar, QString(), 1);
    // A preview leaves the panel open, so the same rows can then go to the printer.
    if (!previsualizar) esconderPainel(Fr3);
  }
  Picture1->hide();
  // Reached after success and failure alike, as a failed listing is reported in res and does not
  // return early.
  activarBotoes(true);
  comum::CursorNormal();
}

// ---- layout, showing -------------------------------------------------------------------------

void JanelaEntidade::dispor() {
  crescimento_.dispor(*this);
  recentrarPaineis({Fr2, Fr3});
}

// The list takes the focus only while the picker is open; otherwise the focus is left alone.
void JanelaEntidade::depoisDeMostrar() {
  if (FR1->isVisible()) Grid1->setFocus(Qt::OtherFocusReason);
}

}  // namespace terceiros
