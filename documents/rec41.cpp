/*
 * Finds the documents of a period, brings one of them back into view and prints it again. procurar
 * reads the list for the two dates into lista_ and binds Grid2 to it. AbrirDocumento takes the
 * picked row's document number, reads header and lines from the files, and fills the fields,
 * Grid1, linhas_ and totais_. imprimir builds the printed document from the header fields on show
 * plus those two members, so they have to change together with the view. The period, list and
 * print panels float over the window and share the shadow SB1.
 */
#include "documents/rec41.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "printing/envio.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentos.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/impressaodocumento.h"
#include "documents/painelimpressaodoc.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/locale.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

// Sizes and places here are in twips, 1440 to the inch; at 96 dpi 15 twips make a pixel, so 9600
// by 7200 is 640 by 480 pixels. dispor measures a larger window against these two values.
constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;
// Colours are in OLE order, blue in the high byte and red in the low one: 0x00C2DFE7 is red E7,
// green DF, blue C2. They need plat::oleColor before Qt can use them.
constexpr quint32 kCinzento = 0x00A6A6A6;  // the window
constexpr quint32 kCreme = 0x00C2DFE7;     // FrCons, FrPrint, LB4, LB5
constexpr quint32 kCremeClaro = 0x00D0E6EC;  // FrDoc
constexpr quint32 kAzulClaro = 0x00FAE6D6;   // titles, LB2, LB6, LB8
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kAzul = 0x00800000;
const QString kMontante = QStringLiteral("###,##0.00");

// The description and entity columns are narrower than designed so that every column
// shows whole beside the vertical scroll bar a long document or list brings.
constexpr int kLargurasGrid1[8] = {3500, 1000, 500, 500, 500, 1000, 1000, 1000};
// The visible widths add up to 7500 of the grid's 7935, which leaves 435 for the scroll bar. A
// width of 0 keeps columns 5 to 8 and 10 to 13 in the grid but out of sight, so the column numbers
// still match those of ListaDocumentos.
constexpr int kLargurasGrid2[kColunasDocumentosPeriodo] = {600, 900, 3000, 1000, 1000, 0, 0,
                                                           0,   0,   1000, 0,    0,    0, 0};

QString montante(double v) { return plat::Format(v, kMontante); }

}  // namespace

// ---- the window --------------------------------------------------------------------------------

namespace {

// Design places in LB6 and LB8: left and width of each field, titles above.
constexpr int kLB6Esq[6] = {120, 2520, 4335, 5670, 6885, 8460};
// Each field ends 120 before the next begins: 120 + 2280 = 2400 and the second starts at 2520. The
// last ends at 8460 + 795 = 9255, again 120 short of the panel's 9375, so a changed width means
// moving the fields to its right.
constexpr int kLB6Larg[6] = {2280, 1695, 1215, 1095, 1455, 795};
// The step is the field width plus a gap of 120, so the five totals start at 120, 1965, 3810, 5655
// and 7500.
constexpr int kLB8Esq = 120, kLB8Passo = 1845, kLB8Larg = 1725;

}  // namespace

// The order of the last three calls matters: carregar writes into the controls and dispor
// dereferences them, the print panel included, so criarControlos has to come first.
Rec41::Rec41(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Rec41"), kLargura, kAltura);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(kCinzento));
  setPalette(pal);
  setWindowTitle(QString());
  plat::maximizar(*this);
  criarControlos();
  carregar();
  dispor();
}

ctl::BtImg* Rec41::BtImg1(int i) const { return i >= 0 && i < 2 ? btImg1_[i] : nullptr; }

// Builds the controls at their design places; dispor moves the main ones afterwards, so a place
// changed here usually has to change there too. Qt stacks a later child above an earlier one,
// which makes the order of creation the order of layers.
void Rec41::criarControlos() {
  using janelas::BotaoSimples;
  // The two background pictures are made first so that they lie beneath the panels.
  Image2 = new plat::Imagem(QStringLiteral("Image2"), this);
  Image2->setStretch(true);
  Image2->Move(0, 2175, kLargura, kAltura - 2175);
  Image1 = new plat::Imagem(QStringLiteral("Image1"), this);
  Image1->setStretch(true);
  Image1->Move(0, 0, kLargura, 2175);

  // The entity.
  LB5 = janelas::Painel(this, QStringLiteral("LB5"), QString(), 3720, 120, 5775, 1935, kCreme);
  Label1 = janelas::Rotulo(LB5, QStringLiteral("Label1"), QStringLiteral("Prefixo...............:"), 120, 150, 1500,
                           255, janelas::kAzul, true);
  Txt3 = janelas::AzulEmBranco(janelas::CaixaTexto(LB5, QStringLiteral("Txt3"), 1620, 120, 2055, 285, false));
  Label2 = janelas::Rotulo(LB5, QStringLiteral("Label2"), QStringLiteral("Cód. Entidade...:"), 3735, 150, 1215, 255,
                           janelas::kAzul, true);
  CodCli = janelas::AzulEmBranco(janelas::CaixaTexto(LB5, QStringLiteral("CodCli"), 4950, 120, 705, 285, false));
  Label3 = janelas::Rotulo(LB5, QStringLiteral("Label3"), QStringLiteral("Nome................:"), 120, 510, 1500, 255,
                           janelas::kAzul, true);
  NomeCli = janelas::AzulEmBranco(janelas::CaixaTexto(LB5, QStringLiteral("NomeCli"), 1620, 480, 4035, 285, false));
  Label4 = janelas::Rotulo(LB5, QStringLiteral("Label4"), QStringLiteral("Morada.............:"), 120, 870, 1500, 255,
                           janelas::kAzul, true);
  MoraCli1 = janelas::AzulEmBranco(janelas::CaixaTexto(LB5, QStringLiteral("MoraCli1"), 1620, 840, 4035, 285, false));
  MoraCli2 = janelas::AzulEmBranco(janelas::CaixaTexto(LB5, QStringLiteral("MoraCli2"), 1620, 1200, 4035, 285, false));
  Label5 = janelas::Rotulo(LB5, QStringLiteral("Label5"), QStringLiteral("Localidade........:"), 120, 1590, 1500, 255,
                           janelas::kAzul, true);
  LocaCli = janelas::AzulEmBranco(janelas::CaixaTexto(LB5, QStringLiteral("LocaCli"), 1620, 1560, 4035, 285, false));

  // The document.
  LB6 = janelas::Painel(this, QStringLiteral("LB6"), QString(), 120, 2160, 9375, 855, kAzulClaro);
  const char* titulosLB6[6] = {"N/Assistente", "Condições de Pgtº", "Nº Contribuinte", "Data", "Documento", "Nº Doc."};
  // These tables hold the addresses of the members, so the loop can create a control and store it
  // in one step. They run in parallel with the titles, the names and kLB6Esq/kLB6Larg: index 3 is
  // Label9, "Data" and the field Data, the one made as a date box. An entry moved in one table
  // must move in the others.
  QLabel** rotulosLB6[6] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11};
  ctl::Txt** camposLB6[6] = {&Txt1, &Txt2, &Contrib, &Data, &Docum, &NDoc};
  const char* nomesLB6[6] = {"Txt1", "Txt2", "Contrib", "Data", "Docum", "NDoc"};
  for (int i = 0; i < 6; ++i) {
    *rotulosLB6[i] = janelas::Rotulo(LB6, QStringLiteral("Label%1").arg(6 + i), QString::fromUtf8(titulosLB6[i]),
                                     kLB6Esq[i], 90, kLB6Larg[i], 255, janelas::kAzul, true);
    *camposLB6[i] = i == 3 ? janelas::AzulEmBranco(janelas::CaixaData(LB6, QString::fromLatin1(nomesLB6[i]), kLB6Esq[i],
                                                                      390, kLB6Larg[i]))
                           : janelas::AzulEmBranco(janelas::CaixaTexto(LB6, QString::fromLatin1(nomesLB6[i]),
                                                                       kLB6Esq[i], 390, kLB6Larg[i], 285, false));
  }

  // The lines.
  LB3 = janelas::Painel(this, QStringLiteral("LB3"), QString(), 120, 3120, 9375, 2175, kBranco);
  Grid1 = janelas::Grelha(LB3, QStringLiteral("Grid1"), 0, 0, 9375, 2175);

  // The totals.
  LB8 = janelas::Painel(this, QStringLiteral("LB8"), QString(), 120, 5400, 9375, 735, kAzulClaro);
  const char* titulosLB8[5] = {"V.Iliquido", "T.Descontos", "Valor Liquido", "Total Iva", "Total Doc."};
  QLabel** rotulosLB8[5] = {&Label12, &Label13, &Label14, &Label15, &Label16};
  // Same order as totais_ and as the captions AbrirDocumento fills: gross, discounts, net, VAT,
  // total.
  ctl::Nimbreluro** totais[5] = {&TotIliq, &TotDesc, &TotLiq, &TotIva, &TotDoc};
  const char* nomesLB8[5] = {"TotIliq", "TotDesc", "TotLiq", "TotIva", "TotDoc"};
  for (int i = 0; i < 5; ++i) {
    const int esq = kLB8Esq + i * kLB8Passo;
    *rotulosLB8[i] = janelas::Rotulo(LB8, QStringLiteral("Label%1").arg(12 + i), QString::fromUtf8(titulosLB8[i]), esq,
                                     60, kLB8Larg, 255, janelas::kAzul, true);
    *totais[i] =
        janelas::Valor(LB8, QString::fromLatin1(nomesLB8[i]), esq, 330, kLB8Larg, 315, ctl::kAlinhaDireita, QString());
  }

  // The buttons.
  LB4 = janelas::Painel(this, QStringLiteral("LB4"), QString(), 120, 6240, 9375, 855, kCreme);
  Botao6 = BotaoSimples(LB4, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao12 = BotaoSimples(LB4, QStringLiteral("Botao12"), QStringLiteral("Ver Outro Doc."), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(LB4, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  // carregar borrows SB1's Rascunho() to paint the grid headings, so the shadow has to exist
  // before the load even though no panel shows it yet.
  SB1 = janelas::CaixaSombra(this);

  // The period.
  FrCons = janelas::Painel(this, QStringLiteral("FrCons"), QString(), 0, 0, 5175, 2175, kCreme, 2);
  Nimbreluro2 = janelas::Titulo(FrCons, QStringLiteral("Nimbreluro2"), QStringLiteral("Consultar Documentos Emitidos"),
                                120, 120, 4935, 375, 9);
  Label17 = janelas::Rotulo(FrCons, QStringLiteral("Label17"), QStringLiteral("Desde.....:"), 360, 765, 1000, 255);
  Txt4 = janelas::AzulEmBranco(janelas::CaixaData(FrCons, QStringLiteral("Txt4"), 1380, 750, 1335));
  Label18 = janelas::Rotulo(FrCons, QStringLiteral("Label18"), QStringLiteral("até"), 2715, 765, 585, 255);
  Label18->setAlignment(Qt::AlignCenter);
  Txt5 = janelas::AzulEmBranco(janelas::CaixaData(FrCons, QStringLiteral("Txt5"), 3300, 750, 1335));
  Botao3 = BotaoSimples(FrCons, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 960, 1380, kBotaoL, kBotaoA);
  Botao2 = BotaoSimples(FrCons, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 2640, 1380, kBotaoL, kBotaoA);

  // The list.
  FrDoc = janelas::Painel(this, QStringLiteral("FrDoc"), QString(), 0, 0, 8295, 5415, kCremeClaro, 2);
  // The list stays hidden until procurar has rows to offer; the period panel comes first.
  FrDoc->hide();
  Nimbreluro3 = janelas::Titulo(FrDoc, QStringLiteral("Nimbreluro3"),
                                QStringLiteral("Indique o Documento a Visualizar"), 120, 120, 8055, 375, 9);
  LB2 = janelas::Painel(FrDoc, QStringLiteral("LB2"), QString(), 120, 600, 8055, 3975, kAzulClaro);
  Grid2 = janelas::Grelha(LB2, QStringLiteral("Grid2"), 60, 60, 7935, 3855);
  // The index says what the button does in BtImg1_Click, not where it stands: 1, cancel, is on the
  // left and 0, confirm, on the right.
  btImg1_[1] = janelas::BotaoImagem(FrDoc, QStringLiteral("BtImg1_1"), QStringLiteral("Cancelar"), 2400, 4680, kBotaoL,
                                    kBotaoA);
  btImg1_[0] = janelas::BotaoImagem(FrDoc, QStringLiteral("BtImg1_0"), QStringLiteral("Confirmar"), 4320, 4680,
                                    kBotaoL, kBotaoA);

  // The print panel, shared with the document form.
  impressao = new PainelImpressaoDoc(*this, false);
  impressao->FrPrint->setBackcolor(kCreme);
  impressao->FrPrint->setBorderSize(2);
  // The shared panel knows nothing of this window; it calls back here when the user chooses to
  // print or preview, and imprimir tells the two apart through the panel's Label24.
  impressao->aoImprimir = [this] { Label24_Click(); };

  // Connects a button to a handler without arguments. Passing this as the context makes Qt drop
  // the connection when the window is destroyed.
  auto clique = [this](ctl::Controlo* c, void (Rec41::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Rec41::Botao1_Click);
  clique(Botao2, &Rec41::Botao2_Click);
  clique(Botao3, &Rec41::Botao3_Click);
  clique(Botao6, &Rec41::Botao6_Click);
  clique(Botao12, &Rec41::Botao12_Click);
  // i is captured by value, so each button keeps its own index after the loop has ended.
  for (int i = 0; i < 2; ++i) connect(btImg1_[i], &ctl::Controlo::Click, this, [this, i] { BtImg1_Click(i); });
  connect(Grid2, &plat::Grelha::DblClick, this, [this] { AbrirDocumento(); });
}

// Sets the state before any search: default period, two grids with nothing but their heading row,
// and placeholder texts. It runs once, from the constructor.
void Rec41::carregar() {
  comum::CursorEspera();
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  // The search reads the period back as text from these two boxes, so the day-month-year form used
  // for today is also what procurar hands on.
  Txt4->setTexto(comum::InicioAno(hoje));
  Txt5->setTexto(hoje);

  Grid2->setRows(1);
  Grid2->setFormatString(
      QStringLiteral("NºReg.|Data|Entidade|Documento|NºDoc.|Iliquido|Desconto|Liquido|Iva|Total Doc.|Soma|N1Lin|NuLin|Data"));
  for (int c = 0; c < kColunasDocumentosPeriodo; ++c) Grid2->setColWidth(c, kLargurasGrid2[c]);
  comum::PintarCabecalhoGrelha(*Grid2, SB1->Rascunho(), janelas::Servicos().cabecalhoGrelha);

  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral(
      "<Descrição|>Preço Un.|>%Desc.|>%Desc.|>%Iva|>Total S/Iva|>Valor Iva|>Total Parcial"));
  for (int c = 0; c < 8; ++c) Grid1->setColWidth(c, kLargurasGrid1[c]);

  // The view's design texts.
  CodCli->setTexto(QStringLiteral("0000"));
  Contrib->setTexto(QStringLiteral("000,000,000"));
  Data->setTexto(QStringLiteral("00-00-0000"));
  Txt2->setTexto(QStringLiteral("Pronto Pgtº."));
  // The zero captions agree with totais_, which starts at zero, and with the empty linhas_.
  for (ctl::Nimbreluro* t : {TotIliq, TotDesc, TotLiq, TotIva, TotDoc}) t->setCaption(QStringLiteral("0.00"));

  // The stored paper model and copies (a failure leaves the design choices).
  impressao->LerOpcoes();

  comum::PintarCabecalhoGrelha(*Grid1, SB1->Rascunho(), janelas::Servicos().cabecalhoGrelha);
  // The panel is shown here without its shadow; aoMostrar opens it properly once the window itself
  // is on screen.
  FrCons->show();
  comum::CursorNormal();
}

// painel_ is left pointing at the hidden panel. That does no harm because dispor checks that the
// panel is visible before it draws the shadow again.
void Rec41::esconderPainel(QWidget* painel) {
  SB1->hide();
  painel->hide();
}

// Called with false before long work and with true after it. A new early return in procurar or
// imprimir has to switch the buttons back on, or the window stays dead.
void Rec41::activarBotoes(bool sim) {
  for (ctl::Controlo* b : std::initializer_list<ctl::Controlo*>{Botao1, Botao2, Botao3, Botao6, Botao12, btImg1_[0],
                                                                btImg1_[1]})
    b->setEnabled(sim);
  if (impressao->FrPrint) impressao->FrPrint->setEnabled(sim);
}

// ---- the search ----------------------------------------------------------------------------------

void Rec41::Botao2_Click() {
  correr([this] { procurar(); });
}

// Empties the old list, searches, then binds the grid to the result and chooses the next panel:
// the list if there are rows, the period again if there are none. The redraw, the buttons and the
// cursor have to be restored on both ways out.
void Rec41::procurar() {
  comum::CursorEspera();
  activarBotoes(false);
  // The last list goes before the next is read.
  Grid2->setFonteLinhas(0, 0, {});
  // The grid's row source holds its own share of the list, so the memory goes only when both that
  // source and this pointer have let go. Otherwise two long lists would be held during the search.
  lista_.reset();
  Grid2->setRows(1);
  Grid2->setRow(0);
  plat::Yielder ceder;
  Grid2->setRedraw(false);
  auto lista = std::make_shared<ListaDocumentos>();
  // The callback lets pending events run and then answers whether to go on; false asks the search
  // to stop. An empty erro means that no failure was reported.
  const QString erro = lista->procurar(Txt4->Texto(), Txt5->Texto(), [&] {
    ceder();
    // "Voltar" meanwhile: the rows are not wanted any more.
    return !fecharPedido_;
  });
  // A row's texts are made when it is shown.
  const int n = int(std::min<qint64>(lista->tamanho(), std::numeric_limits<int>::max() - 1));
  // One row more than the documents, for the heading: 3 documents give 4 rows. n is capped one
  // below the int limit so that n + 1 cannot overflow.
  Grid2->setRows(n + 1);
  // The lambda holds the list by shared pointer, so the rows can still be made for as long as the
  // grid keeps this source. Grid row 1 is place 0 in the list.
  Grid2->setFonteLinhas(1, n, [lista](int r, plat::LinhaGrelha& l) { lista->linha(r - 1, l); });
  // The tag travels with the row when the grid is sorted. The document at place 4 carries 5; if a
  // sort brings it to row 1, RowData(1) - 1 still gives 4.
  for (int r = 1; r <= n; ++r) Grid2->setRowData(r, r);
  lista_ = lista;
  // A close was asked for during the search, so no panel and no message may appear now.
  if (fecharPedido_) {
    Grid2->setRedraw(true);
    activarBotoes(true);
    comum::CursorNormal();
    return;
  }
  // No document is current until the user picks one.
  Grid2->setRow(0);
  Grid2->setTopRow(1);
  Grid2->setRedraw(true);
  // The cursor and buttons are back to normal before a message box can open and wait for the user.
  esconderPainel(FrCons);
  activarBotoes(true);
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
  // A search that failed part of the way can still bring rows: the error is told and the list
  // shown. The "Não existem documentos" text is kept for a search without error, so a failure is
  // not passed off as an empty period.
  if (n == 0) {
    if (erro.isEmpty()) plat::MsgBox(QStringLiteral("Não existem documentos no periodo referido."), plat::vbOKOnly);
    mostrarPainel(FrCons);
  } else {
    mostrarPainel(FrDoc);
  }
}

void Rec41::Botao3_Click() {
  if (ocupado_) return;
  esconderPainel(FrCons);
}

// ---- opening a document ----------------------------------------------------------------------------

void Rec41::BtImg1_Click(int i) {
  // Index 0 needs no test of ocupado_ here because AbrirDocumento makes its own.
  if (i == 0) {
    AbrirDocumento();
  } else if (i == 1 && !ocupado_) {
    esconderPainel(FrDoc);
  }
}

// Brings the picked document into view. It first reads into locals and then fills the controls,
// with no failure reported in between, so the view never mixes two documents after a failed read.
void Rec41::AbrirDocumento() {
  if (ocupado_) return;
  const int r = Grid2->Row();
  // Row 0 is the heading, and also where procurar leaves the grid, so confirming without a pick
  // does nothing.
  if (r < 1) return;
  comum::CursorEspera();
  if (r >= Grid2->Rows()) {
    comum::CursorNormal();
    return;
  }
  // The row's own document, wherever a sort has put the row.
  const qint32 numero = lista_ ? lista_->numeroDoc(Grid2->RowData(r) - 1) : 0;
  // Covers both a missing list, which gives 0 above, and a row that has no usable document number.
  if (numero < 1) {
    comum::CursorNormal();
    return;
  }
  // Read everything first: a failed read leaves the view as it was and names the file.
  RegRecCab cab;
  std::vector<RegRecLin> linhas;
  // The three checks run in sequence, header, documents file, lines, and each is skipped once erro
  // holds a text, so the user is told the first failure. From the test of erro onwards nothing can
  // report one.
  QString erro = LerCabecalhoDoc(numero, cab);
  const QString fDocs = QString::fromLatin1(terceiros::kFicheiroDocumentos);
  if (erro.isEmpty())
    if (const QString razao = terceiros::RazaoIlegivel(fDocs); !razao.isEmpty()) erro = terceiros::TextoFalhaLeitura(fDocs, razao);
  if (erro.isEmpty()) erro = LerLinhasDoc(cab, linhas);
  if (!erro.isEmpty()) {
    comum::CursorNormal();
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }

  Txt3->setTexto(SemBrancosFinais(cab.Prefixo));
  CodCli->setTexto(SemBrancosFinais(cab.Codigo));
  NomeCli->setTexto(SemBrancosFinais(cab.Nome));
  MoraCli1->setTexto(SemBrancosFinais(cab.Mora1));
  MoraCli2->setTexto(SemBrancosFinais(cab.Mora2));
  LocaCli->setTexto(SemBrancosFinais(cab.Loca));
  Txt1->setTexto(SemBrancosFinais(cab.Funcionario));
  Txt2->setTexto(SemBrancosFinais(cab.CondPgto));
  Contrib->setTexto(SemBrancosFinais(cab.Contr));
  Data->setTexto(SemBrancosFinais(cab.Data));
  // A designation number outside 1..10 names none: the field is left empty.
  Docum->setTexto(SemBrancosFinais(terceiros::DesignacaoDe(terceiros::LerDesignacoes(), cab.Doc)));
  NDoc->setTexto(SemBrancosFinais(cab.Ndoc));
  // The stored amounts, not a sum of the lines.
  const double totais[5] = {cab.Iliq, cab.Desc, cab.Iliq - cab.Desc, cab.TIva, cab.Total};
  ctl::Nimbreluro* legendas[5] = {TotIliq, TotDesc, TotLiq, TotIva, TotDoc};
  // totais_ keeps the amounts as read while the captions show two decimals. The net is the one
  // derived value: 100.00 gross less 10.00 discounts gives 90.00.
  for (int i = 0; i < 5; ++i) {
    totais_[i] = totais[i];
    legendas[i]->setCaption(montante(totais[i]));
  }

  Grid1->setRedraw(false);
  Grid1->setRows(int(std::min<size_t>(linhas.size(), size_t(std::numeric_limits<int>::max() - 1))) + 1);
  // One row object serves for the whole loop: limpar empties it and each celula adds the next
  // column, so the eight calls must follow the order of Grid1's headings.
  plat::LinhaGrelha linha;
  for (int i = 1; i < Grid1->Rows(); ++i) {
    const RegRecLin& l = linhas[size_t(i - 1)];
    linha.limpar();
    linha.celula(SemBrancosFinais(l.Designa));
    linha.celula(montante(l.Preco));
    linha.celula(QString::number(l.Desc1));
    linha.celula(QString::number(l.Desc2));
    linha.celula(QString::number(l.Iva));
    linha.celula(montante(l.TotSIva));
    linha.celula(montante(l.ValIva));
    linha.celula(montante(l.TotParcial));
    Grid1->setLinha(i, linha);
  }
  Grid1->setRedraw(true);
  // Keeps as many lines as the grid has rows below its heading, so that the print and the view
  // agree even when the row count was capped.
  linhas.resize(size_t(Grid1->Rows() - 1));
  linhas_ = std::move(linhas);
  esconderPainel(FrDoc);
  comum::CursorNormal();
}

// The document in view stays, and can still be printed, until another one is opened.
void Rec41::Botao12_Click() {
  if (ocupado_) return;
  mostrarPainel(FrCons);
}

// ---- the print ------------------------------------------------------------------------------------

void Rec41::Botao6_Click() {
  if (ocupado_) return;
  janelas::Centrar(impressao->FrPrint);
  // Set by hand because this panel opens through impressao->Mostrar; dispor reads painel_ to know
  // which panel the shadow belongs to.
  painel_ = impressao->FrPrint;
  impressao->Mostrar(SB1);
  if (ctl::BtImg* b = impressao->Botao14(0)) b->SetFocus();
}

void Rec41::Label24_Click() {
  correr([this] { imprimir(); });
}

// Prints or previews the document in view. Header texts come from the fields, but lines and
// amounts come from linhas_ and totais_, so no number is read back from formatted text.
void Rec41::imprimir() {
  const bool previsualizar = janelas::RotaDe(impressao->Label24) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  activarBotoes(false);
  // What the view shows now, as the user may have changed it; a failed print has told the
  // user why.
  DocumentoImpresso d = CabecalhoDaJanela(*this, Docum->Texto(), NDoc->Texto());
  // The grid shows the lines as read, the sixth cell (after discounts) the last printed.
  for (const RegRecLin& l : linhas_) d.linhas.push_back(LinhaGuardada(l, l.TotSIva));
  d.totIliq = totais_[0];
  d.totDesc = totais_[1];
  d.totLiq = totais_[2];
  d.totIva = totais_[3];
  d.totDoc = totais_[4];
  // The print call stands first in the condition so that it runs for a preview as well. The panel
  // closes only after a successful print; after a preview or a failure it stays open for another
  // choice.
  if (ImprimirDocumentoDaJanela(d, impressao->a4(), impressao->vias(), previsualizar,
                                QStringLiteral("Visualizar ") + d.designacao) &&
      !previsualizar) {
    impressao->Esconder();
    SB1->hide();
  }
  activarBotoes(true);
  comum::CursorNormal();
}

void Rec41::Botao1_Click() { close(); }

// ---- layout, showing, closing ------------------------------------------------------------------------

void Rec41::dispor() {
  // Also called from the constructor, so the places must follow from the window's size alone. The
  // size comes in pixels and is turned into twips to compare with the design values.
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so a second resize to the same size changes nothing;
  // a window below its design size keeps the design places.
  int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // A window of 12000 by 9000 gives dx 2400 and dy 1800. The lines panel takes the extra height,
  // 2175 + 1800 = 3975, and the totals and buttons move down by the same 1800, which keeps the
  // gaps between them.
  Image1->Move(0, 0, kLargura + dx, 2175);
  Image2->Move(0, 2175, kLargura + dx, kAltura - 2175 + dy);
  LB4->Move(120, 6240 + dy, 9375 + dx, 855);
  LB8->Move(120, 5400 + dy, 9375 + dx, 735);
  LB3->Move(120, 3120, 9375 + dx, 2175 + dy);
  Grid1->setGeometry(plat::twipsRect(0, 0, 9375 + dx, 2175 + dy));
  // The first four columns gain an eighth of dx and the others a ninth. With dx 2400 that is 300
  // and 267, together 2268, so the columns grow less than the grid and do not eat into the scroll
  // bar's room.
  for (int c = 0; c < 8; ++c)
    Grid1->setColWidth(c, kLargurasGrid1[c] + int(std::lround(c < 4 ? dx / 8.0 : dx / 9.0)));
  LB5->Move(3720 + dx, 120, 5775, 1935);
  LB6->Move(120, 2160, 9375 + dx, 855);
  QLabel* rotulos[6] = {Label6, Label7, Label8, Label9, Label10, Label11};
  ctl::Txt* campos[6] = {Txt1, Txt2, Contrib, Data, Docum, NDoc};
  // Starts at 1 because the first field keeps its place at the left; the other five move right by
  // dx. QLabel::move takes pixels, hence the conversion, while the fields' Move takes twips.
  for (int i = 1; i < 6; ++i) {
    rotulos[i]->move(plat::twipsToPixels(kLB6Esq[i] + dx), rotulos[i]->y());
    campos[i]->Move(kLB6Esq[i] + dx, 390, kLB6Larg[i], 285);
  }
  Botao6->Move(4320 + dx, 120, kBotaoL, kBotaoA);
  Botao12->Move(6000 + dx, 120, kBotaoL, kBotaoA);
  Botao1->Move(7680 + dx, 120, kBotaoL, kBotaoA);
  QWidget* paineis[3] = {FrCons, FrDoc, impressao->FrPrint};
  for (QWidget* p : paineis) janelas::Centrar(p);
  // The shadow follows the panel opened last.
  if (painel_ && painel_->isVisible() && SB1->isVisible()) janelas::MostrarPainel(SB1, painel_, *this);
}

// Reopens the period panel through mostrarPainel, now that the window can be seen, and puts the
// cursor in the first date.
void Rec41::aoMostrar() {
  if (FrCons->isVisible()) mostrarPainel(FrCons);
  Txt4->SetFocus();
}

Rec41* AbrirRec41() { return ctl::AbrirJanela<Rec41>(QStringLiteral("Rec41")); }

}  // namespace documentos
