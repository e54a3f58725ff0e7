/*
 * Lists the documents issued in a period and prints either that list or one stored document.
 * procurar fills lista_ and binds Grid1 to it, tagging each row with its document's place so that
 * a sort does not matter later. reimprimir uses the tag of the current row to load that document
 * from the files, and imprimirLista walks the rows in the order the grid has them. Each print has
 * its own panel and its own hidden label, whose state says whether to preview or to print. As in
 * Rec41, the controls must exist before carregar and dispor run.
 */
#include "documents/rec42.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/impressaodocumento.h"
#include "documents/ficheiros/listadocumentos.h"
#include "documents/listagemdocumentos.h"
#include "documents/painelimpressaodoc.h"
#include "documents/rec41.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/envio.h"

namespace documentos {

namespace {

constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615, kBarraL = 1740;
// The frames leave 120 on both sides of the 9600 window. Downwards the grid panel runs from 720 to
// 6240 and the bar from 6345 to 7080, so a change of one height has to be carried into the next
// top.
constexpr int kLarguraMolduras = 9360;
constexpr int kAlturaGrelha = 5520;
constexpr int kTopoBarra = 6345;
constexpr int kAlturaBanda = 1200;
constexpr int kEsqBotoesBarra[4] = {2040, 3900, 5760, 7560};  // Botao6, Botao5, Botao4, Botao1

// Unlike the list in Rec41, this one shows all the amounts: the widths add up to 15200, more than
// the grid's 9240. The last three columns have width 0 and serve the row's data only.
constexpr int kLargurasGrid1[kColunasDocumentosPeriodo] = {800,  1000, 3500, 1500, 1200, 1200, 1200,
                                                           1200, 1200, 1200, 1200, 0,    0,    0};
// The grid columns the printed list shows: date, entity, designation, number, gross,
// discounts, VAT, total.
constexpr int kColunasImpressas[kColunasListagemDocumentos] = {1, 2, 3, 4, 5, 6, 8, 9};

// Names the controls of the shared print panel for this window. The button numbers run the other
// way here, so the panel's button 0, "Imprimir", becomes Botao16_2; criarControlos stores the
// pointers in the same reversed order.
NomesPainelImpressaoDoc nomesImpressao() {
  NomesPainelImpressaoDoc n;
  n.titulo = QStringLiteral("Nimbreluro2");
  n.rotuloVias = QStringLiteral("Label25");
  // The panel's buttons are "Imprimir", "Ver Antes", "Cancelar"; here they are Botao16 2, 1, 0.
  n.botoes[0] = QStringLiteral("Botao16_2");
  n.botoes[1] = QStringLiteral("Botao16_1");
  n.botoes[2] = QStringLiteral("Botao16_0");
  n.rotuloOculto = QStringLiteral("Label3");
  n.gravarViasAoEscolher = true;
  n.outroModeloA4 = true;
  return n;
}

}  // namespace

Rec42::Rec42(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Rec42"), kLargura, kAltura);
  setWindowTitle(QString());
  plat::maximizar(*this);
  criarControlos();
  carregar();
  dispor();
}

plat::Imagem* Rec42::Image1(int i) const { return i >= 0 && i < 2 ? image1_[i] : nullptr; }
// 0 to 2 are the shared panel's buttons and 3 to 5 those of FrPrint2. Another index gives null.
ctl::BtImg* Rec42::Botao16(int i) const { return i >= 0 && i < 6 ? botao16_[i] : nullptr; }

void Rec42::criarControlos() {
  using janelas::BotaoImagem;
  // Picture 1 covers the area below the band and is made before picture 0. Both come ahead of the
  // panels, since Qt stacks later children on top.
  image1_[1] = new plat::Imagem(QStringLiteral("Image1(1)"), this);
  image1_[0] = new plat::Imagem(QStringLiteral("Image1(0)"), this);
  for (plat::Imagem* i : image1_) i->setStretch(true);

  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QStringLiteral("Relação de Documentos Emitidos"), 120, 120,
                        kLarguraMolduras, 375, 9);
  LB2 = janelas::Painel(this, QStringLiteral("LB2"), QString(), 120, 720, kLarguraMolduras, kAlturaGrelha,
                        janelas::kFundoPainel);
  Grid1 = janelas::Grelha(LB2, QStringLiteral("Grid1"));

  LB3 = janelas::Painel(this, QStringLiteral("LB3"), QString(), 120, kTopoBarra, kLarguraMolduras, 735,
                        janelas::kFundoJanela);
  // Parallel tables in the order the buttons stand on the bar, the same order as kEsqBotoesBarra
  // and as the table in dispor.
  ctl::BtImg** barra[4] = {&Botao6, &Botao5, &Botao4, &Botao1};
  const char* nomes[4] = {"Botao6", "Botao5", "Botao4", "Botao1"};
  const char* textos[4] = {"Imprimir Mapa", "Imprimir Documento", "Nova Consulta", "Voltar"};
  for (int i = 0; i < 4; ++i)
    *barra[i] = BotaoImagem(LB3, QString::fromLatin1(nomes[i]), QString::fromUtf8(textos[i]), kEsqBotoesBarra[i], 60,
                            kBarraL, kBotaoA);

  SB1 = janelas::CaixaSombra(this);

  // The period.
  FrCons = janelas::Painel(this, QStringLiteral("FrCons"), QString(), 0, 0, 5175, 2175, janelas::kFundoJanela, 2);
  Nimbreluro1 = janelas::Titulo(FrCons, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Documentos Emitidos"),
                                120, 120, 4935, 375, 9);
  Label1 = janelas::Rotulo(FrCons, QStringLiteral("Label1"), QStringLiteral("Desde.....:"), 360, 765, 1000, 255);
  Txt1 = janelas::AzulEmBranco(
      janelas::CaixaData(FrCons, QStringLiteral("Txt1"), 1380, 750, 1335, 285, janelas::kDataVazia));
  Label2 = janelas::Rotulo(FrCons, QStringLiteral("Label2"), QStringLiteral("até"), 2715, 765, 585, 255);
  Label2->setAlignment(Qt::AlignCenter);
  Txt2 = janelas::AzulEmBranco(
      janelas::CaixaData(FrCons, QStringLiteral("Txt2"), 3300, 750, 1335, 285, janelas::kDataVazia));
  Botao3 = BotaoImagem(FrCons, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 960, 1380, kBotaoL, kBotaoA);
  Botao2 = BotaoImagem(FrCons, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 2640, 1380, kBotaoL, kBotaoA);

  // The document's print: the panel the document windows share, under this window's names.
  impressao = new PainelImpressaoDoc(*this, false, nomesImpressao());
  impressao->FrPrint->setBorderSize(2);
  impressao->aoImprimir = [this] { Label3_Click(); };
  // These are the panel's own buttons, not copies. They are left out of the connections below,
  // because the panel already answers their clicks.
  botao16_[0] = impressao->Botao14(2);
  botao16_[1] = impressao->Botao14(1);
  botao16_[2] = impressao->Botao14(0);

  // The list's print.
  FrPrint2 = janelas::Painel(this, QStringLiteral("FrPrint2"), QString(), 0, 0, 5295, 1575, janelas::kFundoJanela, 2);
  FrPrint2->hide();
  Nimbreluro3 = janelas::Titulo(FrPrint2, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir o Mapa"), 120, 120,
                                5055, 375, 9);
  const char* textos16[3] = {"Cancelar", "Ver Antes", "Imprimir"};
  // On screen the order is cancel, print, preview, while the indexes run cancel, preview, print;
  // Botao16_Click goes by the index.
  const int lefts16[3] = {240, 3480, 1860};
  for (int i = 0; i < 3; ++i)
    botao16_[3 + i] = BotaoImagem(FrPrint2, QStringLiteral("Botao16_%1").arg(3 + i), QString::fromLatin1(textos16[i]),
                                  lefts16[i], 780, kBotaoL, kBotaoA);
  // A hidden label that carries the choice for the list: its caption holds the route and its click
  // starts the print.
  Label4 = new plat::RotuloOculto(QStringLiteral("Label4"), QStringLiteral("0"), this);

  auto clique = [this](ctl::Controlo* c, void (Rec42::*fn)()) {
    connect(c, &ctl::Controlo::Click, this, [this, fn] { (this->*fn)(); });
  };
  clique(Botao1, &Rec42::Botao1_Click);
  clique(Botao2, &Rec42::Botao2_Click);
  clique(Botao3, &Rec42::Botao3_Click);
  clique(Botao4, &Rec42::Botao4_Click);
  clique(Botao5, &Rec42::Botao5_Click);
  clique(Botao6, &Rec42::Botao6_Click);
  // Starts at 3 on purpose. Connecting 0 to 2 as well would make Botao16_Click emit the very
  // signal that called it, without end.
  for (int i = 3; i < 6; ++i) connect(botao16_[i], &ctl::Controlo::Click, this, [this, i] { Botao16_Click(i); });
  connect(Label4, &plat::RotuloOculto::clicked, this, [this] { Label4_Click(); });
}

void Rec42::carregar() {
  comum::CursorEspera();
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  // Replaces the empty dates the boxes were made with, so a search can be started at once.
  Txt1->setTexto(comum::InicioAno(hoje));
  Txt2->setTexto(hoje);
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral(
      "^NºReg.|^Data|<Entidade|<Documento|<NºDoc.|Iliquido|Desconto|Liquido|Iva|Total Doc.|Soma|N1Lin|NuLin|Data"));
  for (int c = 0; c < kColunasDocumentosPeriodo; ++c) Grid1->setColWidth(c, kLargurasGrid1[c]);
  // The stored paper model and copies; nothing is stored while they are set.
  impressao->LerOpcoes();
  comum::PintarCabecalhoGrelha(*Grid1, SB1->Rascunho(), janelas::Servicos().cabecalhoGrelha);
  FrCons->show();
  // The panel is shown directly here, so painel_ is set by hand to match.
  painel_ = FrCons;
  comum::CursorNormal();
}

void Rec42::esconderPainel(QWidget* p) {
  SB1->hide();
  p->hide();
}

// ---- the search ----------------------------------------------------------------------------------

void Rec42::Botao2_Click() {
  // The search runs directly and without a callback that lets events through, so the buttons are
  // not disabled as they are in Rec41.
  if (ocupado_) return;
  procurar();
}

// Replaces the list in the grid and closes the period panel whatever the outcome. A period without
// documents leaves just the heading row and gives no message; an error is told once the cursor is
// normal again.
void Rec42::procurar() {
  comum::CursorEspera();
  Grid1->setRedraw(false);
  // The last list goes before the next is read.
  Grid1->setFonteLinhas(0, 0, {});
  // The row source cleared above held the list too; both have to let go before the memory is free
  // for the new one.
  lista_.reset();
  Grid1->setRows(1);
  auto lista = std::make_shared<ListaDocumentos>();
  const QString erro = lista->procurar(Txt1->Texto(), Txt2->Texto());
  // A row's texts are made when it is shown or printed.
  const int n = int(std::min<qint64>(lista->tamanho(), std::numeric_limits<int>::max() - 1));
  // The heading takes one row, so 3 documents give 4; n was capped so that this sum still fits an
  // int.
  Grid1->setRows(n + 1);
  Grid1->setFonteLinhas(1, n, [lista](int r, plat::LinhaGrelha& l) { lista->linha(r - 1, l); });
  // Both prints rely on this tag: RowData(r) - 1 is the document's place in lista_, wherever a
  // sort has moved the row.
  for (int r = 1; r <= n; ++r) Grid1->setRowData(r, r);
  lista_ = lista;
  // The first document becomes the current row, so "Imprimir Documento" has one to print straight
  // after a search. With no documents the heading row, 0, is current.
  Grid1->setRow(n > 0 ? 1 : 0);
  Grid1->setTopRow(n > 0 ? 1 : 0);
  Grid1->setRedraw(true);
  esconderPainel(FrCons);
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

void Rec42::Botao3_Click() {
  esconderPainel(FrCons);
  // The button that had the focus is hidden with the panel, so the focus is moved to one still in
  // view.
  Botao1->SetFocus();
}

void Rec42::Botao4_Click() {
  if (ocupado_) return;
  mostrarPainel(FrCons);
  Botao2->SetFocus();
}

void Rec42::Botao5_Click() {
  if (ocupado_) return;
  // impressao->Mostrar opens the panel, so painel_ is set here for dispor to keep the shadow with
  // it.
  painel_ = impressao->FrPrint;
  impressao->Mostrar(SB1);
}

void Rec42::Botao6_Click() {
  if (ocupado_) return;
  mostrarPainel(FrPrint2);
}

void Rec42::Botao1_Click() { close(); }

// Answers for both print panels by index: 0 to 2 are passed on to the shared panel, 3 cancels the
// list's print, 4 previews it and 5 prints it.
void Rec42::Botao16_Click(int i) {
  if (i >= 0 && i < 3) {
    // The shared panel acts on its own buttons.
    emit botao16_[i]->Click();
    return;
  }
  switch (i) {
    case 3:
      esconderPainel(FrPrint2);
      break;
    case 4:
    case 5:
      // The caption has to be set before the click, because the click leads to imprimirLista,
      // which reads the route from it: "1" for "Imprimir", "0" for "Ver Antes".
      Label4->setCaption(i == 5 ? QStringLiteral("1") : QStringLiteral("0"));
      Label4->click();
      break;
    default:
      break;
  }
}

// ---- the prints ----------------------------------------------------------------------------------

void Rec42::Label3_Click() {
  correr([this] { reimprimir(); });
}

// Prints the document of the current row as the files hold it; the texts in the grid play no part.
// The route is read first, from the shared panel's hidden label.
void Rec42::reimprimir() {
  const bool previsualizar = janelas::RotaDe(impressao->Label24) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  // The stored document of the current row; no row or no number prints an empty one.
  qint32 n = 0;
  // The number stays 0 for the heading row, for a row past the end and before the first search,
  // when lista_ is still null. A negative number is raised to 0 as well.
  const int r = Grid1->Row();
  // The row's own document, wherever a sort has put the row.
  if (r >= 1 && r < Grid1->Rows() && lista_) n = std::max(0, lista_->numeroDoc(Grid1->RowData(r) - 1));
  DocumentoImpresso d;
  // The cursor goes back to normal before the message opens, and the panel stays up so that the
  // user can try again or cancel.
  if (const QString erro = DocumentoGuardado(n, d); !erro.isEmpty()) {
    comum::CursorNormal();
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  OpcoesImpressaoDocumento o;
  o.a4 = impressao->a4();
  o.vias = impressao->vias();
  o.origem = OrigemImpressaoDoc::Ficheiros;
  // A failed print has told the user why.
  const impressao::ResultadoListagem res = EscreverDocumento(d, o);
  // Writing and sending are separate steps: nothing is sent unless the document was written. A
  // preview keeps the panel open so that the real print can follow.
  if (res.ok) {
    EnviarDocumento(res, previsualizar);
    if (!previsualizar) {
      impressao->Esconder();
      SB1->hide();
    }
  }
  comum::CursorNormal();
}

void Rec42::Label4_Click() {
  correr([this] { imprimirLista(); });
}

void Rec42::imprimirLista() {
  const bool previsualizar = janelas::RotaDe(Label4) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  // The rows in the grid's order, each made as it is written from the document the row
  // stands for (its place in the search), not from the texts its cells hold now.
  std::shared_ptr<const ListaDocumentos> lista = lista_;
  // The local shared pointer keeps the list alive for the whole print, even if lista_ were
  // replaced meanwhile. feita is one buffer used again for each row.
  plat::LinhaGrelha feita;
  const impressao::ResultadoListagem res = ImprimirDocumentosEmitidos(
      lista ? std::max(0, Grid1->Rows() - 1) : 0,
      [this, lista, &feita](qint64 i) {
        // Item 0 is grid row 1. If that row carries tag 5, place 4 of the list is written. The row
        // count is looked at again for each item, and one past the end is asked for as place -1
        // instead of reading a row that is not there.
        const int r = i < Grid1->Rows() - 1 ? int(i) + 1 : -1;
        lista->linha(r > 0 ? Grid1->RowData(r) - 1 : -1, feita);
        // Takes eight of the row's columns through kColunasImpressas, so printed column 6, VAT,
        // comes from grid column 8; the net amount in column 7 is left out.
        LinhaListagemDocumentos l;
        for (int c = 0; c < kColunasListagemDocumentos; ++c) l[size_t(c)] = feita.celula(kColunasImpressas[c]).toString();
        return l;
      },
      Txt1->Texto(), Txt2->Texto());
  // For a print the panel closes before the pages are sent; for a preview it stays open. If the
  // list could not be made, nothing is sent and the panel stays too.
  if (res.ok) {
    if (!previsualizar) esconderPainel(FrPrint2);
    // No orientation is set: the list is a portrait page either way.
    impressao::EnviarListagem(res, previsualizar, QString(), 0);
  }
  comum::CursorNormal();
}

// ---- layout, showing, closing ------------------------------------------------------------------------

void Rec42::dispor() {
  // Called from the constructor as well, so it relies on nothing but the window's size and the
  // controls. A window of 12000 by 9000 gives dx 2400 and dy 1800: the grid panel becomes 11760 by
  // 7320 and the bar moves down to 8145.
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so a second resize to the same size changes nothing;
  // a window below its design size keeps the design places.
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  image1_[0]->Move(0, 0, kLargura + dx, kAlturaBanda);
  image1_[1]->Move(0, kAlturaBanda, kLargura + dx, kAltura - kAlturaBanda + dy);
  LB1->Move(120, 120, kLarguraMolduras + dx, 375);
  LB2->Move(120, 720, kLarguraMolduras + dx, kAlturaGrelha + dy);
  // Leaves a border of 60 on each side of the panel. setGeometry works in pixels, hence twipsRect.
  Grid1->setGeometry(plat::twipsRect(60, 60, kLarguraMolduras - 120 + dx, kAlturaGrelha - 120 + dy));
  LB3->Move(120, kTopoBarra + dy, kLarguraMolduras + dx, 735);
  ctl::BtImg* barra[4] = {Botao6, Botao5, Botao4, Botao1};
  // The buttons keep their size and move right by dx, so the spare width opens up on their left.
  for (int i = 0; i < 4; ++i) barra[i]->Move(kEsqBotoesBarra[i] + dx, 60, kBarraL, kBotaoA);
  for (QWidget* p : {static_cast<QWidget*>(FrCons), static_cast<QWidget*>(impressao->FrPrint),
                     static_cast<QWidget*>(FrPrint2)})
    janelas::Centrar(p);
  // The shadow follows the panel opened last.
  if (painel_ && painel_->isVisible() && SB1->isVisible()) janelas::MostrarPainel(SB1, painel_, *this);
}

// carregar showed the period panel without a shadow; now that the window is on screen it is opened
// again with one, and "Consultar" gets the focus since the dates are already filled.
void Rec42::aoMostrar() {
  if (FrCons->isVisible()) mostrarPainel(FrCons);
  Botao2->SetFocus();
}

Rec42* AbrirRec42() { return ctl::AbrirJanela<Rec42>(QStringLiteral("Rec42")); }

}  // namespace documentos
