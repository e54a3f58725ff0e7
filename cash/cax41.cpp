/*
 * Builds a query window over cash movements and prints what the query found. The query panel opens
 * first. Botao4_Click turns its dates and kinds into a ConsultaDiarioCaixa and keeps the result in
 * diario_, which the grid shows and the print reads again, so paper and screen come from the same
 * rows. Printing starts from the print panel, which leaves the chosen route on the hidden Label5;
 * Label5_Click then builds the lines and sends them. Query and print both run inside correr, and
 * the buttons are disabled while a print is written.
 */
#include "cash/cax41.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "bank/ficheiros/marcadores.h"
#include "cash/ficheiros/caixa.h"
#include "cash/grelhascaixa.h"
#include "cash/janelascaixa.h"
#include "cash/listagemcaixa.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace caixa {

namespace {

// Design size in twips, the base of every position in dispor. At 15 twips to the pixel it is 640
// by 480 pixels.
constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
// Widened where the program's fonts need it for the headers and the dates; the
// description gives up the difference and takes half of any extra width.
constexpr int kLarguras[9] = {870, 990, 1410, 1335, 2095, 1125, 1050, 1050, 0};

}  // namespace

// The controls come first, because the steps after them and dispor use the pointers that
// criarControlos fills. The window opens with an empty grid and the query panel on top; no query
// runs until Botao4 is clicked.
Cax41::Cax41(QWidget* parent) : JanelaTrabalho(parent) {
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("Cax41"), kLargura, kAltura, caixa::kFundoClaro);
  setWindowTitle(QStringLiteral("Form1"));
  plat::maximizar(*this);
  criarControlos();

  comum::CursorEspera();
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral(
      ">NºRegisto|^Data|<Movimento|<Documento|<Histórico|>Valor Entrada|>Valor Saida|>Saldo|data"));
  // Column 8 has width 0, so its "data" cells exist in the grid but are not seen.
  for (int c = 0; c < 9; ++c) {
    Grid1->setColWidth(c, kLarguras[c]);
    // The header row centred in every column.
    Grid1->setRow(0);
    // The alignment goes to the current cell, so row and column are chosen before it is set.
    Grid1->setCol(c);
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  // The loop leaves the current cell at column 8; this takes it back to the first.
  Grid1->setRow(0);
  Grid1->setCol(0);
  // The order of these two texts is part of the query: Botao4_Click sends the index plus 1, so
  // receipts are kind 1 and payments kind 2. The defaults, index 0 and index 1, therefore ask for
  // kinds 1 to 2, which takes in both.
  const QStringList tipos{QStringLiteral("Entrada de Caixa"), QStringLiteral("Saida de Caixa")};
  Combo1->addItems(tipos);
  Combo2->addItems(tipos);
  Combo1->setCurrentIndex(0);
  Combo2->setCurrentIndex(1);
  // Qt reads "MM" as the month and "mm" as minutes, so the capitals matter here. The lower-case
  // mask given to the fields in criarControlos is read by the text control, not by Qt.
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Desde->setTexto(hoje);
  Ate->setTexto(hoje);
  dispor();
  Frame1->show();
  Frame1->raise();
  comum::CursorNormal();
}

// Children of a panel are placed relative to that panel, so moving La3 or Frame1 carries its
// buttons along. The numbers are the design layout in twips; dispor repeats those that depend on
// the window size, and a change here has to be made there too.
void Cax41::criarControlos() {
  using namespace janelas;
  La1 = janelas::Titulo(this, QStringLiteral("La1"), QStringLiteral("Diário de Movimentos na Caixa"), 120, 120, 9375,
                        495, 12, janelas::kFundoJanela);
  La2 = Painel(this, QStringLiteral("La2"), QString(), 120, 720, 9375, 5415);
  Grid1 = Grelha(La2, QStringLiteral("Grid1"), 20, 20, 9340, 5380);

  La3 = Painel(this, QStringLiteral("La3"), QString(), 120, 6240, 9375, 855);
  Botao3 = BotaoImagem(La3, QStringLiteral("Botao3"), QStringLiteral("Imprimir"), 4680, 120, 1455, 615);
  Botao2 = BotaoImagem(La3, QStringLiteral("Botao2"), QStringLiteral(" Nova  Consulta"), 6240, 120, 1455, 615);
  Botao1 = BotaoImagem(La3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7800, 120, 1455, 615);
  Command1 = new QPushButton(QStringLiteral("Command1"), La3);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(plat::twipsRect(720, 240, 495, 495));
  Command1->hide();
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });

  // Created before the two panels, so that in Qt's stacking order they start above the shadow.
  SB1 = CaixaSombra(this);

  // The query panel.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 4575, 3135);
  janelas::Titulo(Frame1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar diário de movimentos"), 120, 120,
                  4335, 375, 9, janelas::kFundoJanela);
  Rotulo(Frame1, QStringLiteral("Label1"), QStringLiteral("Desde..:"), 240, 765, 720, 255);
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), 960, 720, 1335, 345, false);
  Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("Até"), 2475, 765, 360, 255);
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), 2880, 720, 1335, 345, false);
  for (ctl::Txt* t : {Desde, Ate}) {
    t->setValData(true);
    t->setFormatarData(QStringLiteral("dd-mm-yyyy"));
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
    // A placeholder only: the constructor writes today's date over it once the controls exist.
    t->setTexto(QStringLiteral("00-00-0000"));
  }
  Rotulo(Frame1, QStringLiteral("Label3"), QStringLiteral("da Operação de:"), 240, 1245, 1440, 255);
  Combo1 = Lista(Frame1, QStringLiteral("Combo1"), {}, 1680, 1200, 2535, 345);
  Rotulo(Frame1, QStringLiteral("Label4"), QStringLiteral("até à Operação.:"), 240, 1725, 1440, 255);
  Combo2 = Lista(Frame1, QStringLiteral("Combo2"), {}, 1680, 1680, 2535, 345);
  Botao5 = BotaoImagem(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 720, 2280, 1455, 615);
  Botao4 = BotaoImagem(Frame1, QStringLiteral("Botao4"), QStringLiteral("Consultar"), 2280, 2280, 1455, 615);
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });

  // Keys of the query fields: Enter moves on, the arrows step the dates.
  connect(Desde, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) Ate->SetFocus();
  });
  connect(Ate, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) Combo1->setFocus(Qt::OtherFocusReason);
  });
  for (ctl::Txt* t : {Desde, Ate})
    connect(t, &ctl::Controlo::KeyDown, this, [t](qint16& k, qint16& shift) {
      // 38 and 40 are the up and down arrows. Other keys leave at once, so normal typing does not
      // rewrite the text of the field.
      if (k != 38 && k != 40) return;
      QString data = t->Texto();
      comum::DataPorTecla(data, k, shift);
      t->setTexto(data);
    });
  // The lists are plain Qt widgets without the KeyPress signal used above, so their Enter key is
  // caught in eventFilter.
  for (QComboBox* c : {Combo1, Combo2}) c->installEventFilter(this);

  // The print panel.
  Fprint = Painel(this, QStringLiteral("Fprint"), QString(), 0, 0, 4815, 1455);
  janelas::Titulo(Fprint, QStringLiteral("Nimbreluro2"), QStringLiteral("Imprimir o Diário de Caixa"), 120, 120, 4575,
                  375, 9, janelas::kFundoJanela);
  // The index is the button's meaning in BtImg1_Click, not its place. From left to right the panel
  // shows 1 "Cancelar", 2 "Imprimir" and 0 "Ver Antes".
  static const char* const kLegendas[3] = {"Ver Antes", "Cancelar", "Imprimir"};
  static constexpr int kEsquerdas[3] = {3240, 120, 1680};
  for (int i = 0; i < 3; ++i) {
    btImg1_[size_t(i)] = BotaoImagem(Fprint, QStringLiteral("BtImg1(%1)").arg(i), QString::fromLatin1(kLegendas[i]),
                                     kEsquerdas[i], 720, 1455, 615);
    connect(btImg1_[size_t(i)], &ctl::Controlo::Click, this, [this, i] { BtImg1_Click(i); });
  }
  Label5 = new plat::RotuloOculto(QStringLiteral("Label5"), QStringLiteral("0"), Fprint);
  connect(Label5, &plat::RotuloOculto::clicked, this, [this] { Label5_Click(); });
  Fprint->hide();

  // Left and right arrows among the picture buttons.
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });
}

// An index outside 0 to 2 gives a null pointer, which the caller has to check.
ctl::BtImg* Cax41::BtImg1(int i) const { return (i >= 0 && i < 3) ? btImg1_[size_t(i)] : nullptr; }

// The old rows leave the grid before the query runs. The new diary is held by a shared pointer to
// const, given to the grid as well, so neither the grid nor a later print can change the rows
// under the other.
void Cax41::Botao4_Click() {
  correr([this] {
    comum::CursorEspera();
    Grid1->setRows(1);
    ConsultaDiarioCaixa c;
    c.desde = Desde->Texto();
    c.ate = Ate->Texto();
    // List indexes start at 0 and kinds at 1: "Saida de Caixa" is index 1 and goes out as 2.
    c.movDe = Combo1->currentIndex() + 1;
    c.movAte = Combo2->currentIndex() + 1;
    diario_ = std::make_shared<const DiarioCaixa>(ConsultarDiarioCaixa(c));
    Grid1->setRedraw(false);
    MostrarDiarioCaixa(*Grid1, diario_);
    Grid1->setRedraw(true);
    SB1->hide();
    Frame1->hide();
    Botao1->SetFocus();
    comum::CursorNormal();
  });
}

// Cancelling leaves the grid and diario_ as they were, so the last query can still be printed.
void Cax41::Botao5_Click() {
  SB1->hide();
  Frame1->hide();
  Botao1->SetFocus();
}

// The other panel is hidden first, because both share the one shadow SB1.
void Cax41::Botao2_Click() {
  Fprint->hide();
  mostrarPainel(Frame1);
  Desde->SetFocus();
}

void Cax41::Botao3_Click() {
  Frame1->hide();
  mostrarPainel(Fprint);
}

void Cax41::Botao1_Click() { close(); }

void Cax41::BtImg1_Click(int i) {
  // This also holds back "Cancelar", so the panel cannot be closed halfway through a print.
  if (ocupado_) return;  // a print is being written: its route stays as chosen
  switch (i) {
    case 0:
      janelas::Encaminhar(*this, Label5, janelas::Rota::Previsualizar);
      break;
    case 2:
      janelas::Encaminhar(*this, Label5, janelas::Rota::Impressora);
      break;
    case 1:
      SB1->hide();
      Fprint->hide();
      break;
    default:
      break;
  }
}

// Only buttons are covered; the date fields and the lists stay enabled during a print.
void Cax41::activarBotoes(bool sim) {
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5, BtImg1(0), BtImg1(1), BtImg1(2)}) b->setEnabled(sim);
}

void Cax41::Label5_Click() {
  // One print at a time: a second start while one is written is refused.
  correr([this] {
    // Only the two captions the buttons write send the listing anywhere.
    const QString legenda = Label5->caption();
    // With another caption the listing is still built, but the test after it keeps it from being
    // sent.
    const bool roteada = legenda == QLatin1String("0") || legenda == QLatin1String("1");
    const janelas::Rota rota = janelas::RotaDe(Label5);
    comum::CursorEspera();
    activarBotoes(false);
    // The rows the grid shows, written from the diary as the grid writes them.
    LinhasDiarioCaixa linhas;
    // Before the first query there is no diary, and the listing is made with no rows.
    const size_t n = diario_ ? diario_->linhas.size() : 0;
    linhas.reserve(n);
    plat::LinhaGrelha linha;
    for (size_t i = 0; i < n; ++i) {
      diario_->Linha(i, linha);
      LinhaImpressaoCaixa l;
      // Columns 0 to 6 go as text, up to the payment amount; the balance and the zero-width column
      // are left out. The two amounts also go as numbers, so totals need not be read back from
      // formatted text.
      for (int k = 0; k <= 6; ++k) l.celulas << linha.celula(k).toString();
      l.entrada = diario_->linhas[i].VEnt;
      l.saida = diario_->linhas[i].VSai;
      linhas.push_back(std::move(l));
    }
    plat::Yielder ceder;
    const impressao::ResultadoListagem res = ImprimirDiarioCaixa(linhas, [&](int, int) { ceder(); });
    if (res.ok && roteada) {
      // Portrait for this listing, whatever a landscape print left on the printer.
      impressao::EnviarListagem(res, rota == janelas::Rota::Previsualizar, QString(), 1);
      // After a preview the panel stays open, so the same listing can then go to the printer.
      if (rota == janelas::Rota::Impressora) {
        SB1->hide();
        Fprint->hide();
      }
    }
    activarBotoes(true);
    comum::CursorNormal();
  });
}

void Cax41::Command1_Click() {
  comum::CursorEspera();
  const banco::ResultadoMarcadores r = banco::RemoverMarcadores();
  // The cursor is restored before a message box, which waits for the user.
  comum::CursorNormal();
  if (!r.ok) {
    plat::MsgBox(r.erro, plat::vbCritical);
    return;
  }
  plat::MsgBox(QString(), plat::vbOKOnly);
}

// 37 is the left arrow and 39 the right. The moves follow the screen: Botao5, Botao4 in the query
// panel and Botao3, Botao2, Botao1 in the bar. There is no wrap at the ends, where alvo stays
// null.
void Cax41::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  ctl::BtImg* alvo = nullptr;
  if (keyCode == 37) alvo = b == Botao4 ? Botao5 : b == Botao1 ? Botao2 : b == Botao2 ? Botao3 : nullptr;
  else if (keyCode == 39) alvo = b == Botao5 ? Botao4 : b == Botao3 ? Botao2 : b == Botao2 ? Botao1 : nullptr;
  // A button in a hidden panel or one disabled by a print does not take the focus.
  if (alvo && alvo->isVisibleTo(this) && alvo->isEnabled()) alvo->SetFocus();
}

// Extra space goes to the grid and the title, while the buttons keep their size and move right. A
// window of 1024 by 768 pixels is 15360 by 11520 twips, so dx is 5760 and dy 4320, and the grid
// becomes 15100 wide. Below the design size both are 0.
void Cax41::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // Placed from the design values, so repeated resizes do not add up.
  La1->Move(120, 120, 9375 + dx, 495);
  La2->Move(120, 720, 9375 + dx, 5415 + dy);
  Grid1->setGeometry(plat::twipsRect(20, 20, 9340 + dx, 5380 + dy));
  La3->Move(120, 6240 + dy, 9375 + dx, 855);
  Botao3->Move(4680 + dx, 120, 1455, 615);
  Botao2->Move(6240 + dx, 120, 1455, 615);
  Botao1->Move(7800 + dx, 120, 1455, 615);
  // With dx 5760 the description column gets 2095 + 2880 = 4975. An odd dx ends in a half, which
  // goes to the even number: 2095 + 7.5 becomes 2102.
  Grid1->setColWidth(4, int(plat::roundHalfEven(kLarguras[4] + dx / 2.0)));
  janelas::Centrar(Frame1);
  janelas::Centrar(Fprint);
  // Centring moves the open panel but not its shadow, so the panel is shown again to bring SB1
  // along.
  if (SB1->isVisible()) {
    QWidget* aberto = Frame1->isVisible() ? static_cast<QWidget*>(Frame1) : Fprint;
    if (aberto->isVisible()) mostrarPainel(aberto);
  }
}

void Cax41::depoisDeMostrar() {
  // The shadow is drawn once the window shows, then the focus goes to the first date.
  if (Frame1->isVisible()) {
    mostrarPainel(Frame1);
    Desde->SetFocus();
  }
}

bool Cax41::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (obj == Combo1 || obj == Combo2)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (obj == Combo1) Combo2->setFocus(Qt::OtherFocusReason);
      else Botao4->SetFocus();
      // Returning true keeps Enter from the list itself; other keys go on to it through the base
      // class.
      return true;
    }
  }
  return QWidget::eventFilter(obj, e);
}

}  // namespace caixa
