/*
 * Shows a trial balance of bank accounts at a chosen date and prints it. The date panel starts the
 * query, which reads into linhas_ behind a wait panel with a progress bar and then writes those
 * lines and a totals row to the grid. Printing formats its rows from linhas_ again, not from the
 * grid's cells, so a query has to fill linhas_ before there are rows to print. The two print
 * buttons only choose a route and hand it on through Label4, whose click handler does the print.
 * Query and print both run inside correr, because the query serves events while it reads.
 */
#include "bank/bnk44.h"

#include <QDate>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "bank/ficheiros/balancetebanco.h"
#include "bank/listagembalancete.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace banco {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;
// Column widths in twips. The 0 keeps the "Codint" column out of sight although its text is
// written like the others. The widths of columns 1 to 3 are minimums that a query may widen;
// columns 4 to 9 keep theirs.
constexpr int kLarguras[kColunasBalancete] = {0, 1200, 1870, 1870, 1050, 1050, 1050, 1050, 1050, 1050};
// Pixels a cell takes beyond its text: the margins on both sides and the grid line.
constexpr int kFolgaTexto = 7;

// Header back colours of the amount columns 4 to 9: row 0 by group, row 1 debit
// or credit.
constexpr quint32 kFundoGrupo[6] = {0xC0C0C0, 0xC0C0C0, 0xD8E7E6, 0xD8E7E6, 0xFCF1FE, 0xFCF1FE};
constexpr quint32 kFundoDebito = 0xFEF7E0, kFundoCredito = 0xF1FAFA;

// In Qt's date patterns MM is the month and mm the minutes, so the capitals matter here, unlike in
// the box's own pattern "dd-mm-yyyy".
QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

// criarControlos has to come first: the control pointers are null until it runs, and
// prepararGrelha, the date text and dispor all use them.
BNK44::BNK44(QWidget* parent) : JanelaTrabalho(parent), crescimento_(kLargura, kAltura) {
  comum::CursorEspera();
  janelas::PrepararJanela(*this, QStringLiteral("BNK44"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Balancete de Contas Bancárias"));
  plat::maximizar(*this);
  criarControlos();
  prepararGrelha();
  Dataem->setTexto(hojeTexto());
  dispor();
  comum::CursorNormal();
}

void BNK44::criarControlos() {
  using namespace janelas;
  LB2 =
      Painel(this, QStringLiteral("LB2"), QStringLiteral("Balancete de Contas Bancárias"), 120, 120, 9375, 495, kFundoJanela);
  LB2->Font()->setName(QStringLiteral("Verdana"));
  LB2->Font()->setSize(12);
  LB2->Font()->setBold(true);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 720, 9375, 5415);
  Grid1 = janelas::Grelha(LB3, QStringLiteral("Grid1"), 120, 120, 9135, 5175);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, 6240, 9375, 855);
  Botao5 = BotaoImagem(LB4, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao4 = BotaoImagem(LB4, QStringLiteral("Botao4"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(LB4, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // The date panel, shown when the window opens.
  FrData = Painel(this, QStringLiteral("FrData"), QStringLiteral("Consultar Balancete"), 600, 2160, 4935, 2295);
  Rotulo(FrData, QStringLiteral("Label1"), QStringLiteral("Consultar balancete em:"), 480, 1000, 2160, 255);
  // Keys go through the window's numeric filter alone (twice would drop the comma).
  Dataem = CaixaTexto(FrData, QStringLiteral("Dataem"), 2760, 960, 1575, 285, false);
  Dataem->setValData(true);
  Dataem->setFormatarData(QStringLiteral("dd-mm-yyyy"));
  Dataem->setAlinhamento(2);
  Botao3 = BotaoImagem(FrData, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 840, 1560, kBotaoL, kBotaoA);
  Botao2 = BotaoImagem(FrData, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 2640, 1560, kBotaoL, kBotaoA);

  // The wait panel, over the grid while a query reads.
  FrEspera = Painel(this, QStringLiteral("FrEspera"), QString(), 5640, 2640, 6375, 1095);
  Rotulo(FrEspera, QStringLiteral("Label2"), QStringLiteral("Aguarde a leitura dos dados necessários..."), 240, 150,
         5895, 255);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), FrEspera);
  Picture1->setBorderStyle(1);
  Picture1->setStretch(true);
  Picture1->Move(240, 540, 5895, 345);
  FrEspera->hide();

  // The print panel.
  FrPrint = Painel(this, QStringLiteral("FrPrint"), QStringLiteral("Imprimir Balancete"), 6720, 1320, 5175, 2535);
  ChBx1 = new ctl::ChBx(FrPrint);
  ChBx1->setObjectName(QStringLiteral("ChBx1"));
  ChBx1->setBackcolor(kFundoPainel);
  ChBx1->setForeColor(kAzul);
  ChBx1->setCaption(QStringLiteral("Imprimir linhas no balancete"));
  ChBx1->Move(480, 960, 4215, 375);
  // Starts pressed, so a listing is printed with its lines unless the user turns them off.
  ChBx1->setPressed(true);
  Botao6 = BotaoImagem(FrPrint, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 120, 1800, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(FrPrint, QStringLiteral("Botao7"), QStringLiteral("Ver Antes"), 1800, 1800, kBotaoL, kBotaoA);
  Botao8 = BotaoImagem(FrPrint, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3480, 1800, kBotaoL, kBotaoA);
  // Carries the chosen route from Botao6 or Botao7 to Label4_Click, which reads it back with
  // RotaDe.
  Label4 = new plat::RotuloOculto(QStringLiteral("Label4"), QStringLiteral("0"), FrPrint);
  FrPrint->hide();

  connect(Dataem, &ctl::Controlo::GotFocus, this, [this] { Dataem_GotFocus(); });
  // The key goes through by reference, so a change made to it in the handler gets back to whoever
  // raised the signal.
  connect(Dataem, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Dataem_KeyPress(k); });
  connect(Dataem, &ctl::Controlo::LostFocus, this, [this] { Dataem_LostFocus(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Label4, &plat::RotuloOculto::clicked, this, [this] { Label4_Click(); });

  // Only the title, the grid with its frame and the button bar are handed to crescimento_; the
  // floating panels are centred apart from it, in dispor.
  crescimento_.moldura(LB2, {LB3, Grid1}, LB4, {Botao5, Botao4, Botao1});
}

// Sets up the two header rows, which are all the grid holds until a query adds lines below them.
void BNK44::prepararGrelha() {
  static const char* const kTopo[kColunasBalancete] = {"Detalhes da Conta Bancária",
                                                       "Detalhes da Conta Bancária",
                                                       "Detalhes da Conta Bancária",
                                                       "Detalhes da Conta Bancária",
                                                       "Movimentos Gerais",
                                                       "Movimentos Gerais",
                                                       "Movimentos do Ano",
                                                       "Movimentos do Ano",
                                                       "Saldos da Conta",
                                                       "Saldos da Conta"};
  static const char* const kTitulos[kColunasBalancete] = {
      "Codint",   "Nº da Conta", "Nome do Banco", "Titular da Conta", "Débitos",
      "Créditos", "Débitos",     "Créditos",      "Contabilístico",   "Disponível"};
  Grid1->setCols(kColunasBalancete);
  Grid1->setFixedCols(0);
  Grid1->setRows(2);
  Grid1->setFixedRows(2);
  Grid1->setMergeCells(2);
  // Row 0 repeats each group title in every column of the group, and merging joins the equal
  // neighbours: columns 0 to 3, 4 and 5, 6 and 7, 8 and 9. Changing one of the repeated texts
  // would split its heading.
  Grid1->setMergeRow(0, true);
  Grid1->setMergeRow(1, false);
  for (int c = 0; c < kColunasBalancete; ++c) {
    Grid1->setColWidth(c, kLarguras[c]);
    Grid1->setTextMatrix(0, c, QString::fromUtf8(kTopo[c]));
    Grid1->setTextMatrix(1, c, QString::fromUtf8(kTitulos[c]));
    if (c >= 4) Grid1->setColAlignment(c, plat::flexAlignRightCenter);
    // The cell setters act on the current cell, so Row and Col must be set before them.
    for (int r = 0; r < 2; ++r) {
      Grid1->setRow(r);
      Grid1->setCol(c);
      Grid1->setCellAlignment(plat::flexAlignCenterCenter);
      if (r == 0) Grid1->setCellFontBold(true);
      // Column 6, for example, takes kFundoGrupo[2] in row 0 and, being even, the debit colour in
      // row 1; column 7 takes kFundoGrupo[3] and the credit colour.
      if (c >= 4) Grid1->setCellBackColor(r == 0 ? kFundoGrupo[c - 4] : (c % 2 == 0 ? kFundoDebito : kFundoCredito));
    }
  }
  // The loop leaves the current cell in the last column; this puts it back on the first column
  // that has a width.
  Grid1->setRow(Grid1->FixedRows() - 1);
  Grid1->setCol(1);
}

void BNK44::Dataem_GotFocus() { comum::FocarTexto(*Dataem); }

// Enter only moves the focus to "Consultar" and does not start the query. The key is tested after
// the filter, so the filter has to let 13 through.
void BNK44::Dataem_KeyPress(qint16& keyAscii) {
  comum::FiltrarTeclaNumero(keyAscii);
  if (keyAscii == 13) Botao2->SetFocus();
}

void BNK44::Dataem_LostFocus() {
  // The box has put back its entry text if the new one was no date; failing
  // that, today.
  int y, m, d;
  if (!plat::parseDateText(Dataem->Texto(), y, m, d)) {
    Dataem->setTexto(hojeTexto());
    return;
  }
  // Puts every accepted date in one form with leading zeros: year 2024, month 3, day 5 becomes
  // "05-03-2024".
  Dataem->setTexto(QDate(y, m, d).toString(QStringLiteral("dd-MM-yyyy")));
}

void BNK44::Botao2_Click() {
  // One query at a time; a click on "Voltar" meanwhile closes after it.
  correr([this] {
    // The date and today are taken once, before any event is served, so the whole query works with
    // the same pair.
    const QString data = Dataem->Texto();
    const QDate hoje = plat::today();
    comum::CursorEspera();
    // Events are served during the read, so the window is disabled to keep clicks and keys from
    // its controls meanwhile. Both ways out below must enable it again.
    setEnabled(false);
    SB1->hide();
    FrData->hide();
    janelas::Centrar(FrEspera);
    FrEspera->show();
    FrEspera->raise();
    janelas::BarraProgresso(Picture1, 0, 0);
    plat::Yielder ceder(intervaloCeder);
    // Lets the wait panel appear before the reading starts.
    plat::CederEventos();
    // Back to the two header rows, so that a failed read does not leave an earlier balance in the
    // grid.
    Grid1->setRows(2);
    linhas_.clear();

    double escala = 0;
    QString naoLido;
    // The first callback stores the scale and the second measures each record number against it,
    // so until the scale arrives the bar has a total of 0. An empty naoLido afterwards means that
    // the balance was made.
    linhas_ = CalcularBalancete(
        data, hoje, [&](double e) { escala = e; },
        [&](double nreg) {
          // A record number that is no number or lies beyond the scale fills
          // nothing or all.
          const double feito = std::isfinite(nreg) ? std::clamp(nreg, 0.0, std::max(escala, 0.0)) : 0;
          // The cap keeps the conversion to int in range. With a scale of 5000, record 1200 gives
          // 1200 of 5000, record 6000 is held at 5000 and a negative one counts as 0.
          const double total = std::min(escala, 2e9);
          janelas::BarraProgresso(Picture1, int(std::min(feito, total)), int(total));
          ceder();
        },
        &naoLido);
    if (!naoLido.isEmpty()) {
      // No balance was made: no empty grid with zero totals, the date panel stays for another try.
      FrEspera->hide();
      janelas::BarraProgresso(Picture1, 0, 0);
      // This branch returns early, so it restores the window and the cursor itself, and does so
      // before the message waits for an answer.
      setEnabled(true);
      comum::CursorNormal();
      plat::MsgBox(naoLido, plat::vbCritical);
      mostrarPainel(FrData);
      return;
    }

    Grid1->setRedraw(false);
    // Two header rows, the lines, a blank row and the totals. Three accounts give 7 rows: lines in
    // rows 2 to 4, row 5 blank, totals in row 6. With no accounts the totals stand in row 3.
    Grid1->setRows(2 + int(linhas_.size()) + 2);
    plat::LinhaGrelha linha;
    // The one linha object serves all the rows, so it must be emptied before each is built.
    const auto escrever = [&](int r, const TextosBalancete& t) {
      linha.limpar();
      for (const QString& s : t) linha.celula(s);
      Grid1->setLinha(r, linha);
    };
    // The account number, the bank and the holder show whole, in the grid's font: their
    // columns widen to the longest text.
    const QFontMetrics medida(Grid1->font(), Grid1->viewport());
    // Measuring starts from the design widths and not from the present ones, so a column widened
    // by one query can narrow again in the next, but never below its design width.
    int larguras[4] = {0, kLarguras[1], kLarguras[2], kLarguras[3]};
    for (size_t i = 0; i < linhas_.size(); ++i) {
      const TextosBalancete t = TextosLinhaBalancete(linhas_[i]);
      escrever(2 + int(i), t);
      for (int c = 1; c <= 3; ++c)
        larguras[c] = std::max(larguras[c], plat::pixelsToTwips(medida.horizontalAdvance(t[size_t(c)]) + kFolgaTexto));
    }
    // The totals row is written after the measuring loop and has no part in the column widths.
    escrever(Grid1->Rows() - 1, TotaisBalancete(linhas_));
    for (int c = 1; c <= 3; ++c) Grid1->setColWidth(c, larguras[c]);
    Grid1->setRedraw(true);

    FrEspera->hide();
    janelas::BarraProgresso(Picture1, 0, 0);
    setEnabled(true);
    FrData->hide();
    Grid1->setFocus(Qt::OtherFocusReason);
    comum::CursorNormal();
  });
}

// Leaves without a query; the grid and linhas_ keep what they had.
void BNK44::Botao3_Click() {
  SB1->hide();
  FrData->hide();
  Botao1->SetFocus();
}

// The print panel is hidden first so that the two panels are not up together; Botao5_Click does
// the same the other way round.
void BNK44::Botao4_Click() {
  FrPrint->hide();
  mostrarPainel(FrData);
  Dataem->SetFocus();
}

void BNK44::Botao5_Click() {
  FrData->hide();
  mostrarPainel(FrPrint);
}

// Prints nothing itself: the route goes to Label4, and Label4_Click does the work for both
// buttons.
void BNK44::Botao6_Click() { janelas::Encaminhar(*this, Label4, janelas::Rota::Impressora); }

void BNK44::Botao7_Click() { janelas::Encaminhar(*this, Label4, janelas::Rota::Previsualizar); }

void BNK44::Botao8_Click() {
  SB1->hide();
  FrPrint->hide();
}

// Rebuilds the printed rows from linhas_. The grid's blank and totals rows are not in linhas_, so
// they are not passed on as lines.
void BNK44::Label4_Click() {
  correr([this] {
    const bool previsualizar = janelas::RotaDe(Label4) == janelas::Rota::Previsualizar;
    // The grid's data rows, from the lines of the query they show.
    std::vector<LinhaImpressaoBalancete> linhas;
    linhas.reserve(linhas_.size());
    for (const LinhaBalancete& c : linhas_) {
      const TextosBalancete t = TextosLinhaBalancete(c);
      LinhaImpressaoBalancete l;
      l.numero = t[1];
      l.banco = t[2];
      // Texts 4 to 9 are the amount columns, so valores[0] holds the general debits and valores[5]
      // the available balance.
      for (size_t k = 0; k < 6; ++k) l.valores[k] = t[k + 4];
      // The amounts also go as values taken from the line, so the listing need not read numbers
      // back out of formatted text.
      l.montantes = ValoresLinhaBalancete(c);
      linhas.push_back(std::move(l));
    }
    comum::CursorEspera();
    const impressao::ResultadoListagem res = ImprimirBalancete(linhas, Dataem->Texto(), ChBx1->Pressed());
    // A failed spool has been told by the listing; the panel then stays for
    // another try.
    if (res.ok) {
      impressao::EnviarListagem(res, previsualizar, QString(), 0);
      // A direct print closes the panel; after a preview it stays, so that the user can still
      // print.
      if (!previsualizar) Botao8_Click();
    }
    comum::CursorNormal();
  });
}

void BNK44::Botao1_Click() { close(); }

// Places the framed controls for the present window size and centres the panels again, since their
// old positions no longer fit once the size changes.
void BNK44::dispor() {
  crescimento_.dispor(*this);
  janelas::Centrar(FrEspera);
  recentrarPaineis({FrData, FrPrint});
}

// isVisible is true only once the window itself is shown, so this cannot be done in the
// constructor. A date panel that is already hidden is left alone and the focus does not move.
void BNK44::depoisDeMostrar() {
  if (!FrData->isVisible()) return;
  mostrarPainel(FrData);
  Dataem->SetFocus();
}

}  // namespace banco
