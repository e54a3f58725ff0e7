/*
 * Lets the user choose entities by name and kind, lists them in a grid that a title press sorts,
 * and prints the grid's rows in its current order. Botao2_Click replaces the rows in lista_ and
 * the texts of the bounds together, so listar can describe the rows it prints. A print button only
 * picks a hidden label and a route; the label's click then leads through imprimir to listar.
 * Selecting and sorting are refused while ocupado_ is set, because a print lets events through.
 */
#include "terceiros/trc31.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/grelhaconsulta.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/linhassobpedido.h"
#include "platform/janela.h"
#include "platform/yield.h"
#include "terceiros/listagementidades.h"

namespace terceiros {

namespace {

// The coordinates in criarControlos are laid out within this size: the title's 120 + 9375 = 9495
// leaves 105 of the width, and the button bar's 6240 + 855 = 7095 leaves 105 of the height.
constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
// Buttons on the bar stand 1680 apart, which leaves 105 between them: 4320 + 1575 = 5895, and the
// next starts at 6000.
constexpr int kBotaoL = 1575, kBotaoA = 615;
// One width for each column but the last. A column added to the list without a width here would
// get 0, since array elements left out are zero.
constexpr int kLarguras[kColunasListaEntidades - 1] = {1000, 1100, 3700, 3400, 3000, 1000,
                                                        1000, 1000, 1000, 1000, 2000};

}  // namespace

// The grid and the bounds can be read only once criarControlos has made the controls, and dispor
// needs both panels and the frame registered there.
TRC31::TRC31(QWidget* parent) : JanelaTrabalho(parent), crescimento_(kLargura, kAltura) {
  comum::CursorEspera();
  janelas::PrepararJanela(*this, QStringLiteral("TRC31"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Relação de Entidades"));
  plat::maximizar(*this);
  criarControlos();
  prepararGrelha();
  // A print asked before the first selection finds these starting bounds instead of empty texts.
  nomeDe_ = Txt1->Texto();
  nomeAte_ = Txt2->Texto();
  tipoDe_ = Combo1->currentText();
  tipoAte_ = Combo2->currentText();
  dispor();
  comum::CursorNormal();
}

void TRC31::criarControlos() {
  using namespace janelas;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QStringLiteral("Relação de Entidades"), 120, 120, 9375, 615, 14.25,
                        kFundoJanela);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 840, 9375, 5280);
  Grid1 = GrelhaConsulta(LB2, QStringLiteral("Grid1"), 20, 20, 9340, 5240);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6240, 9375, 855);
  Botao5 = BotaoImagem(LB3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao4 = BotaoImagem(LB3, QStringLiteral("Botao4"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // The selection panel, shown when the window opens.
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 0, 0, 5415, 3375);
  janelas::Titulo(FR1, QStringLiteral("Nimbreluro2"), QStringLiteral("Consultar Entidades"), 120, 120, 5175, 495, 9,
                  kFundoPainel);
  Rotulo(FR1, QStringLiteral("Label2"), QStringLiteral("De...............:"), 360, 840, 1500, 255);
  Txt1 = CaixaTexto(FR1, QStringLiteral("Txt1"), 1920, 795, 3135, 315, false);
  Rotulo(FR1, QStringLiteral("Label3"), QStringLiteral("a..................:"), 360, 1230, 1500, 255);
  Txt2 = CaixaTexto(FR1, QStringLiteral("Txt2"), 1920, 1185, 3135, 315, false);
  // Both lists take the same names in the same order, so a position means the same kind in either
  // one.
  const QStringList& tipos = NomesTiposEntidade();
  Rotulo(FR1, QStringLiteral("Label4"), QStringLiteral("Do tipo.........:"), 360, 1620, 1500, 255);
  Combo1 = Lista(FR1, QStringLiteral("Combo1"), tipos, 1920, 1575, 3135, 315);
  Rotulo(FR1, QStringLiteral("Label5"), QStringLiteral("ao tipo.........:"), 360, 2010, 1500, 255);
  Combo2 = Lista(FR1, QStringLiteral("Combo2"), tipos, 1920, 1965, 3135, 315);
  Txt1->setTexto(QStringLiteral("AAAAAA"));
  Txt2->setTexto(QStringLiteral("zzzzzz"));
  // Positions 0 and 1 reach the first selection as kinds 1 and 2.
  Combo1->setCurrentIndex(0);
  Combo2->setCurrentIndex(1);
  Botao3 = BotaoImagem(FR1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 960, 2520, kBotaoL, kBotaoA);
  Botao2 = BotaoImagem(FR1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 2880, 2520, kBotaoL, kBotaoA);

  // The print panel.
  FR2 = Painel(this, QStringLiteral("FR2"), QString(), 0, 0, 5415, 2535);
  janelas::Titulo(FR2, QStringLiteral("Nimbreluro1"), QStringLiteral("Imprimir Relação de Terceiros"), 120, 120, 5175,
                  495, 9, kFundoPainel);
  Option1 = janelas::Opcao(FR2, QStringLiteral("Option1"), QStringLiteral("Listagem Simples"), 480, 780, 2160);
  Option2 = janelas::Opcao(FR2, QStringLiteral("Option2"), QStringLiteral("Listagem Completa"), 2760, 780, 2280);
  // One option must start checked: encaminhar tests Option1 alone and takes everything else as the
  // complete print.
  Option1->setChecked(true);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), FR2);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->setBorderStyle(1);
  Picture1->setStretch(true);
  Picture1->Move(240, 1230, 4935, 255);
  Picture1->hide();
  Botao6 = BotaoImagem(FR2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 240, 1680, kBotaoL, kBotaoA);
  Botao8 = BotaoImagem(FR2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), 1920, 1680, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(FR2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 3600, 1680, kBotaoL, kBotaoA);
  // One label for each print. Each carries its own route, which listar reads back from the label
  // that matches the print it runs.
  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), FR2);
  Label6 = new plat::RotuloOculto(QStringLiteral("Label6"), QStringLiteral("0"), FR2);
  FR2->hide();

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Label1, &plat::RotuloOculto::clicked, this, [this] { Label1_Click(); });
  connect(Label6, &plat::RotuloOculto::clicked, this, [this] { Label6_Click(); });
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });

  // Takes the pointers as they are now, so it has to follow the creation of these controls.
  crescimento_.moldura(LB1, {LB2, Grid1}, LB3, {Botao5, Botao4, Botao1});
}

// Row 0 holds the titles, so a grid with Rows() equal to 1 is empty and the entities start at row
// 1.
void TRC31::prepararGrelha() {
  Grid1->setRows(1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  Grid1->setFormatString(
      QStringLiteral("^Código|<Prefixo|<Nome da Entidade|<Morada|<Localidade|^Contribuinte|<Telefone|<Telefone|"
                     "<Telemóvel|<Fax|<E-Mail|tp"));
  // Stops before the last column, "tp", which has no entry in kLarguras.
  for (int c = 0; c < kColunasListaEntidades - 1; ++c) Grid1->setColWidth(c, kLarguras[c]);
  Grid1->setLeftCol(0);
}

void TRC31::Botao2_Click() {
  // A print reads the rows it lists before it yields; a selection then waits its turn.
  if (ocupado_) return;
  SeleccaoEntidades s;
  s.nomeDe = Txt1->Texto();
  s.nomeAte = Txt2->Texto();
  // Lists count from 0 and kinds from 1, so the second entry, position 1, is sent as 2.
  s.tipoDe = Combo1->currentIndex() + 1;
  s.tipoAte = Combo2->currentIndex() + 1;
  comum::CursorEspera();
  // The old rows leave the grid while lista_ still holds them; it is replaced only when the new
  // rows are shown.
  Grid1->setRows(1);
  ListaEntidades lista;
  lista.linhas = SeleccionarEntidades(s);
  Grid1->setRedraw(false);
  lista_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(lista));
  Grid1->setRedraw(true);
  // Kept apart from the fields, which can change without a new selection. After a selection from
  // "A" to "M", typing "Z" and cancelling still prints "A" to "M".
  nomeDe_ = s.nomeDe;
  nomeAte_ = s.nomeAte;
  tipoDe_ = Combo1->currentText();
  tipoAte_ = Combo2->currentText();
  comum::CursorNormal();
  SB1->hide();
  FR1->hide();
  Botao4->SetFocus();
}

// What was typed stays in the fields, while the grid and the bounds kept for the print are
// untouched.
void TRC31::Botao3_Click() {
  SB1->hide();
  FR1->hide();
}

// Hides the other panel first, as Botao5_Click does in reverse, so that one panel at a time covers
// the grid.
void TRC31::Botao4_Click() {
  FR2->hide();
  mostrarPainel(FR1);
  Botao2->SetFocus();
}

void TRC31::Botao5_Click() {
  FR1->hide();
  mostrarPainel(FR2);
}

void TRC31::Botao6_Click() { encaminhar(janelas::Rota::Impressora); }
void TRC31::Botao8_Click() { encaminhar(janelas::Rota::Previsualizar); }

// The label decides the kind of print: Label1 leads to imprimir(false) and Label6 to
// imprimir(true).
void TRC31::encaminhar(janelas::Rota rota) {
  janelas::Encaminhar(*this, Option1->isChecked() ? Label1 : Label6, rota);
}

void TRC31::Botao7_Click() {
  SB1->hide();
  FR2->hide();
}

void TRC31::Botao1_Click() {
  hide();
  close();
}

void TRC31::Label1_Click() { imprimir(false); }
void TRC31::Label6_Click() { imprimir(true); }

void TRC31::imprimir(bool completa) {
  // One print at a time: the turn given to the events lets clicks through.
  correr([&] { listar(completa); });
}

// Gathers bounds and rows into d before the first yield, so later changes in the window do not
// reach the print.
void TRC31::listar(bool completa) {
  const bool previsualizar = janelas::RotaDe(completa ? Label6 : Label1) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  DadosListagemEntidades d;
  d.nomeDe = nomeDe_;
  d.nomeAte = nomeAte_;
  d.tipoDe = tipoDe_;
  d.tipoAte = tipoAte_;
  // The title row is not counted. With no rows at all the difference would be -1, which as a
  // size_t would ask for an enormous reserve.
  d.linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  // The selection's rows in the order the grid shows them now.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    // Sorting moves grid rows but not lista_, so each row is found by its RowData: 3 takes
    // linhas[2]. A value of 0 or past the end gives a blank line, which keeps the count equal to
    // the grid's.
    const qint64 k = Grid1->RowData(r);
    d.linhas.push_back(lista_ && k >= 1 && size_t(k) <= lista_->size() ? lista_->linhas[size_t(k - 1)]
                                                                         : LinhaListaEntidades{});
  }
  janelas::BarraProgresso(Picture1, 0, 0);
  Picture1->show();
  // Gives the empty bar a chance to be painted before the listing starts.
  plat::CederEventos();
  const auto progresso = [&](int linha, int linhas) { janelas::BarraProgresso(Picture1, linha, linhas); };
  const impressao::ResultadoListagem res = completa ? ImprimirListagemCompletaEntidades(d, progresso)
                                         : ImprimirListagemSimplesEntidades(d, progresso);
  // A failed spool has been told by the listing; the panel then stays for another try.
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    impressao::EnviarListagem(res, previsualizar, QString(), 1);
    // After a preview the panel stays open, so the same listing can still be sent to the printer.
    if (!previsualizar) Botao7_Click();
  }
  Picture1->hide();
  comum::CursorNormal();
}

// Only a press of button 1 on the title row sorts, and only with at least one entity, since row 1
// must exist to be selected.
void TRC31::Grid1_MouseDown(int botao) {
  if (botao != 1 || Grid1->MouseRow() != 0 || Grid1->Rows() <= 1 || ocupado_) return;
  comum::CursorEspera();
  Grid1->setRow(1);
  Grid1->setCol(Grid1->MouseCol());
  // The selected columns are the sort keys, from the pressed one to the last: entities with equal
  // names are then ordered by address.
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(plat::flexSortGenericAscending);
  comum::CursorNormal();
}

void TRC31::dispor() {
  crescimento_.dispor(*this);
  recentrarPaineis({FR1, FR2});
}

// Does nothing once the selection panel has been hidden, so showing the window again does not
// reopen it.
void TRC31::depoisDeMostrar() {
  if (!FR1->isVisible()) return;
  mostrarPainel(FR1);
  Botao2->SetFocus();
}

}  // namespace terceiros
