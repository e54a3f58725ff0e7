/*
 * Computes the trial balance of the entities at a date, shows it in a grid and prints it. A table
 * of three variants supplies the name, entity type and titles, so one class serves all three
 * windows. Consulting fills Grid1 and keeps the computed rows in linhas_; the print then walks the
 * grid in its present order and takes the cells from linhas_ through RowData. Both jobs go through
 * correr, and the panel handlers do nothing while ocupado_ is set. The print's destination travels
 * in the hidden Label2.
 */
#include "terceiros/trc36.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <limits>

#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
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
#include "platform/units.h"
#include "platform/yield.h"
#include "terceiros/listagembalanceteent.h"

namespace terceiros {

namespace {

// Sizes in this file are twips; they are turned into pixels only where a Qt call needs them.
constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kLarguraGrelha = 9135;
constexpr int kBotaoL = 1575, kBotaoA = 615;
// The zero widths hide the first Tipo and Codint, whose cells are still in each row. The others
// add up to 10650, more than the 9135 of the grid's design width.
constexpr int kLarguras[kColunasBalancete] = {0, 3500, 1650, 1100, 1100, 1100, 1100, 1100, 0};

const VarianteBalancete kVariantes[] = {
    {"Trc36", TipoBalancete::Todas, "Balancete de Terceiros", "Balancete de Terceiros em "},
    {"Trc37", TipoBalancete::Clientes, "Balancete de Terceiros - Clientes / Colaboradores",
     "Balancete de Clientes / Colaboradores em "},
    {"Trc38", TipoBalancete::Fornecedores, "Balancete de Terceiros - Fornecedores", "Balancete de Fornecedores em "},
};

}  // namespace

// Returns a reference into the constant table, which lives as long as the program, so a window can
// hold it as a member. A type that is not in the table gets the first entry.
const VarianteBalancete& VarianteDe(TipoBalancete tipo) {
  for (const VarianteBalancete& v : kVariantes)
    if (v.tipo == tipo) return v;
  return kVariantes[0];
}

Trc36::Trc36(TipoBalancete tipo, QWidget* parent)
    : JanelaTrabalho(parent), variante_(VarianteDe(tipo)), crescimento_(kLargura, kAltura) {
  // The order matters from here on: carregar needs the controls, abrirComTodasAsColunas adds up
  // the column widths that carregar sets, and dispor places things for the resulting size.
  janelas::PrepararJanela(*this, QString::fromLatin1(variante_.nome), kLargura, kAltura);
  setWindowTitle(QString::fromUtf8(variante_.titulo));
  criarControlos();
  carregar();
  abrirComTodasAsColunas();
  dispor();
}

// Wider than its design when its columns need it, so the balances and the running sum show
// beside the vertical scroll bar without scrolling; never wider than the screen.
void Trc36::abrirComTodasAsColunas() {
  int colunas = 0;
  for (int c = 0; c < Grid1->Cols(); ++c) colunas += Grid1->ColWidth(c);
  // In pixels: the scroll bar, the frame on both sides and two spare pixels.
  const int barra = Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid1) + 2 * Grid1->frameWidth() + 2;
  // The part of the window outside the grid is 9600 - 9135 = 465, so columns of 10650 ask for
  // 11115 plus the scroll bar. The design width is the lower limit.
  int largura = std::max(kLargura, kLargura - kLarguraGrelha + colunas + plat::pixelsToTwips(barra));
  const QScreen* ecra = QGuiApplication::primaryScreen();
  // Applied after the lower limit, so on a narrow screen the screen's width wins even over the
  // design width.
  if (ecra) largura = std::min(largura, plat::pixelsToTwips(ecra->availableGeometry().width()));
  resize(plat::twipsToPixels(largura), height());
  if (ecra) move(ecra->availableGeometry().center() - rect().center());
}

void Trc36::criarControlos() {
  using namespace janelas;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QString::fromUtf8(variante_.titulo), 120, 120, 9375, 495, 12);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 5415);
  Grid1 = janelas::Grelha(LB2, QStringLiteral("Grid1"), 120, 120, kLarguraGrelha, 5175);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6240, 9375, 855);
  Botao5 = BotaoSimples(LB3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao4 = BotaoSimples(LB3, QStringLiteral("Botao4"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  // The date.
  Fr1 = Painel(this, QStringLiteral("Fr1"), QString(), 2280, 2160, 4935, 2295);
  Nimbreluro1 = janelas::Titulo(Fr1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Balancete"), 120, 120,
                                4695, 495, 9);
  Label1 = Rotulo(Fr1, QStringLiteral("Label1"), QStringLiteral("Balancete em:"), 960, 795, 1335, 255);
  Txt1 = CaixaTexto(Fr1, QStringLiteral("Txt1"), 2400, 780, 1335, 285, true);
  Txt1->setValData(true);
  Txt1->setAplicarFoco(true);
  Txt1->setAlinhamento(2);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), Fr1);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->Move(240, 1200, 4455, 255);
  Picture1->hide();
  Botao3 = BotaoSimples(Fr1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 720, 1560, kBotaoL, kBotaoA);
  Botao2 = BotaoSimples(Fr1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 2640, 1560, kBotaoL, kBotaoA);

  // The print panel.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 2280, 2400, 4935, 1695);
  Nimbreluro3 =
      janelas::Titulo(Fr2, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir Balancete"), 120, 120, 4695, 495, 9);
  Botao7 = BotaoSimples(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 240, 840, 1455, kBotaoA);
  Botao6 = BotaoSimples(Fr2, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 1740, 840, 1455, kBotaoA);
  Botao8 = BotaoSimples(Fr2, QStringLiteral("Botao8"), QStringLiteral("Imprimir"), 3240, 840, 1455, kBotaoA);
  Fr2->hide();
  // Holds the route of the print as text, starting at "0" for the preview; its click is what
  // starts the run.
  Label2 = new plat::RotuloOculto(QStringLiteral("Label2"), QStringLiteral("0"), this);

  // Ties a control's Click to a member function without arguments, so each button below takes one
  // line.
  auto clique = [this](ctl::Controlo* c, void (Trc36::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Trc36::Botao1_Click);
  clique(Botao2, &Trc36::Botao2_Click);
  clique(Botao3, &Trc36::Botao3_Click);
  clique(Botao4, &Trc36::Botao4_Click);
  clique(Botao5, &Trc36::Botao5_Click);
  clique(Botao6, &Trc36::Botao6_Click);
  clique(Botao7, &Trc36::Botao7_Click);
  clique(Botao8, &Trc36::Botao8_Click);
  connect(Label2, &plat::RotuloOculto::clicked, this, [this] { Label2_Click(); });

  // Past the design size the balance widens and grows; nothing grows while the widened
  // title would not fit.
  crescimento_.semCrescerAbaixoDe(9375);
  crescimento_.moldura(LB1, {LB2, Grid1}, LB3, {Botao5, Botao4, Botao1});
}

void Trc36::carregar() {
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("Tipo|Entidade|Tipo|Debitos|Créditos|Saldo Dev.|Saldo Cre|Soma|Codint"));
  // The format string above has nine headings, and kLarguras gives a width for each in the same
  // order.
  for (int c = 0; c < kColunasBalancete; ++c) Grid1->setColWidth(c, kLarguras[c]);
  Txt1->setTexto(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  Fr1->show();
  Fr1->raise();
}

void Trc36::activarBotoes(bool sim) {
  for (ctl::Botao* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8}) b->setEnabled(sim);
}

// ---- the computation -----------------------------------------------------------------------

void Trc36::Botao2_Click() {
  // The message of a failed read lets events through.
  correr([this] { consultar(); });
}

void Trc36::consultar() {
  comum::CursorEspera();
  activarBotoes(false);
  Grid1->setRows(1);
  Picture1->show();
  janelas::BarraProgresso(Picture1, 0, 0);
  // repaint draws at once, whereas update would wait for an event loop that does not run during
  // the calculation.
  Picture1->repaint();
  // Drawn as it runs, without yielding: nothing else can happen meanwhile.
  BalanceteEntidades b =
      CalcularBalanceteEntidades(Txt1->Texto(), variante_.tipo, [&](qint64 registo, qint64 total) {
        // The bar takes ints, so a larger total is cut to the int maximum and the position to that
        // scale. With a total of 3000000000 the scale is 2147483647, and record 2500000000 already
        // draws a full bar.
        const int escala = int(std::min<qint64>(total, std::numeric_limits<int>::max()));
        janelas::BarraProgresso(Picture1, int(std::min<qint64>(registo, escala)), escala);
        Picture1->repaint();
      });
  Grid1->setRedraw(false);
  // A row's cells are made when it is shown or read (the print reads them all).
  linhas_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(b.linhas));
  Grid1->setRedraw(true);
  Fr1->hide();
  Picture1->hide();
  // Buttons and cursor are restored before the error box opens, so the window is back to normal
  // behind it. The text of the error outlives the move above, which took only b.linhas.
  activarBotoes(true);
  comum::CursorNormal();
  // An unreadable file would otherwise show as zeros or an empty list.
  if (!b.erro.isEmpty()) plat::MsgBox(b.erro, plat::vbCritical);
}

void Trc36::Botao3_Click() {
  if (ocupado_) return;
  Fr1->hide();
}

void Trc36::Botao4_Click() {
  if (ocupado_) return;
  Fr1->show();
  Fr1->raise();
  Txt1->SetFocus();
}

// ---- the print -----------------------------------------------------------------------------

void Trc36::Botao5_Click() {
  if (ocupado_) return;
  Fr2->show();
  Fr2->raise();
  Botao6->SetFocus();
}

// Preview and printer differ only in the route passed along with Label2; imprimir reads it back
// with RotaDe.
void Trc36::Botao6_Click() { janelas::Encaminhar(*this, Label2, janelas::Rota::Previsualizar); }

void Trc36::Botao8_Click() { janelas::Encaminhar(*this, Label2, janelas::Rota::Impressora); }

void Trc36::Botao7_Click() {
  if (ocupado_) return;
  Fr2->hide();
}

void Trc36::Label2_Click() {
  // One run at a time (the repaint and a message box of the run let events through).
  correr([this] { imprimir(); });
}

void Trc36::imprimir() {
  // Read once at the start, so the whole run keeps to the route it began with.
  const bool previsualizar = janelas::RotaDe(Label2) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  activarBotoes(false);
  std::vector<LinhaListagemBalanceteEnt> linhas;
  linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  // The computed rows the grid keeps, in its present order.
  for (int r = 1; linhas_ && r < Grid1->Rows(); ++r) {
    // RowData counts from 1, so 1 means element 0. A row with no data gives -1 and is left out of
    // the listing, not printed blank.
    const qint64 k = Grid1->RowData(r) - 1;
    if (k < 0 || k >= qint64(linhas_->size())) continue;
    const auto celulas = (*linhas_)[size_t(k)];
    LinhaListagemBalanceteEnt l;
    // Shifted by one to pass over the hidden Tipo in cell 0: the listing's first column is cell 1,
    // the entity.
    for (int c = 0; c < kColunasListagemBalanceteEnt; ++c) l[size_t(c)] = celulas[size_t(c) + 1];
    linhas.push_back(std::move(l));
  }
  // A failed print has told the user why (the listing's spool owner does).
  const impressao::ResultadoListagem res =
      ImprimirBalanceteEntidades(QString::fromUtf8(variante_.listagem) + Txt1->Texto(), linhas);
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    impressao::EnviarListagem(res, previsualizar, QString(), 1);
    // After a preview the panel stays open, so the user can go on to print from it. A failed
    // listing leaves it open too.
    if (!previsualizar) Fr2->hide();
  }
  activarBotoes(true);
  comum::CursorNormal();
}

// ---- layout, closing ------------------------------------------------------------------------

void Trc36::dispor() {
  crescimento_.dispor(*this);
  // The two panels are centred after the window's own controls have been laid out.
  janelas::Centrar(Fr1);
  janelas::Centrar(Fr2);
}

void Trc36::Botao1_Click() { close(); }

namespace {
// Passes a function that builds the window, because the constructor needs the type. The name
// looked up is the same one the constructor gives the window. The result is null if what comes
// back is not a Trc36.
Trc36* abrir(TipoBalancete tipo) {
  const QString nome = QString::fromLatin1(VarianteDe(tipo).nome);
  return qobject_cast<Trc36*>(ctl::AbrirJanela(nome, [tipo] { return static_cast<QWidget*>(new Trc36(tipo)); }));
}
}  // namespace

Trc36* AbrirTrc36() { return abrir(TipoBalancete::Todas); }
Trc36* AbrirTrc37() { return abrir(TipoBalancete::Clientes); }
Trc36* AbrirTrc38() { return abrir(TipoBalancete::Fornecedores); }

}  // namespace terceiros
