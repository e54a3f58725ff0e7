/*
 * Lets the operator issue a document: pick the entity, fill in the header, enter the lines, then
 * save and print. The lines live in linhas_ and the grid only mirrors them, row r showing
 * linhas_[r - 1] because row 0 is the heading. One editor panel serves both new and changed lines,
 * and linhaEditada_ tells them apart, 0 meaning new. After a line is confirmed or removed,
 * SomarGrid refreshes totais_, which the save checks and both the save and the print pass on.
 * Saving asks first whether the document was received, then writes it and shows the number it got.
 */
#include "documents/rec11.h"
#include "documents/rec11b.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentos.h"
#include "documents/ficheiros/gravardocumento.h"
#include "documents/impressaodocumento.h"
#include "documents/painelentidadesdoc.h"
#include "documents/painelimpressaodoc.h"
#include "documents/ficheiros/somargrid.h"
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
#include "printing/envio.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

constexpr int kLargura = 12000, kAltura = 9000;  // the client area the form is laid out for

// Design places (twips) of what the resize moves.
constexpr int kLIS[4] = {120, 120, 5895, 1935};
constexpr int kLB5[4] = {6120, 120, 5775, 1935};
// The panels are stacked with gaps of 105: LB6 ends at 2160 + 855 = 3015 and LB3 starts at 3120,
// LB3 ends at 7095 and LB8 starts at 7200. A change to one top or height has to be carried down to
// the panels below it.
constexpr int kLB6[4] = {120, 2160, 11775, 855};
constexpr int kLB3[4] = {120, 3120, 11775, 3975};
constexpr int kGrid[4] = {120, 120, 11535, 3735};
constexpr int kLB8[4] = {120, 7200, 11775, 735};
constexpr int kLB4[4] = {120, 8040, 11775, 855};
constexpr int kRotuloLIS = 5655;  // width of the instruction labels
constexpr int kBotaoW = 1695, kBotaoH = 615, kBotaoT = 120;
constexpr int kBotaoL[5] = {3000, 4740, 6480, 8220, 9960};  // Botao6, Botao3, Botao12, Botao11, Botao1
// The design widths of the eight grid columns add up to 9500, within the grid's 11535; dispor adds
// a share of the extra window width to each.
constexpr int kLarguras[8] = {4000, 1000, 500, 500, 500, 1000, 1000, 1000};

// Header data, left to right: the label and field places in LB6 (left, width).
struct CampoCabecalho {
  const char* rotulo;
  int left, width;
  bool move;  // moves right with the resize
};
// Neighbouring fields are 105 apart: the first ends at 120 + 3255 = 3375 and the second starts at
// 3480. Only the first stays put when the window widens, so the extra room opens between the first
// and the second.
constexpr CampoCabecalho kCabecalho[6] = {{"N/Assistente", 120, 3255, false},
                                          {"Condições de Pgtº", 3480, 2175, true},
                                          {"Nº Contribuinte", 5760, 1455, true},
                                          {"Data", 7320, 1215, true},
                                          {"Documento", 8640, 1935, true},
                                          {"Nº Doc.", 10680, 975, true}};
constexpr int kRotuloT = 90, kCampoT = 390, kCampoH = 315;

const QString kValor = QString::fromLatin1(kFormatoValor);

// A codint or a kind from the entity list: 0 for anything but a whole number above 0.
qint32 inteiro(const QString& texto) {
  // The range is checked before the cast because converting a double that does not fit a qint32 is
  // undefined. "12" gives 12, while an empty text, "0" or "3000000000" gives 0, which as a codint
  // means no entity and makes the save refuse.
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > 2147483647.0) return 0;
  return qint32(v);
}

QString hoje() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

// The order matters: ligar connects controls that criarControlos has made, carregar fills them,
// and dispor comes last because it places the panels and asks the entity and print panels to
// exist. The wait cursor set here is taken back at the end of carregar.
Rec11::Rec11(QWidget* parent) : JanelaTrabalho(parent) {
  comum::CursorEspera();
  janelas::PrepararJanela(*this, QStringLiteral("Rec11"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Efectuar um Documento"));
  plat::maximizar(*this);
  criarControlos();
  ligar();
  carregar();
  dispor();
}

// ---- controls ------------------------------------------------------------------------------

void Rec11::criarControlos() {
  using namespace janelas;
  // The shadow first: the shared panels find it by its name.
  SB1 = CaixaSombra(this);

  LIS = Painel(this, QStringLiteral("LIS"), QString(), kLIS[0], kLIS[1], kLIS[2], kLIS[3]);
  Label20 = janelas::Rotulo(LIS, QStringLiteral("Label20"), QStringLiteral("Como Efectuar um Documento"), 120, 120,
                            kRotuloLIS, 255, janelas::kAzul, true);
  Label20->setAlignment(Qt::AlignCenter);
  Label21 = Rotulo(LIS, QStringLiteral("Label21"),
                   QStringLiteral("     Para efectuar um recibo, comece por indicar os dados da entidade a quem o vai "
                                  "emitir no quadro do lado direito. Essa entidade deve constar na lista de entidades."),
                   120, 480, kRotuloLIS, 735);
  Label22 = Rotulo(LIS, QStringLiteral("Label22"),
                   QStringLiteral("     Em seguida clique sobre o botão abaixo indicado [ Inserir Artigo ou serviço ] "
                                  "para poder discriminar os itens do documento."),
                   120, 1260, kRotuloLIS, 555);
  for (QLabel* l : {Label21, Label22}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  // The document's entity.
  LB5 = Painel(this, QStringLiteral("LB5"), QString(), kLB5[0], kLB5[1], kLB5[2], kLB5[3]);
  auto campo = [&](const QString& nome, int left, int top, int width) {
    return CaixaTexto(LB5, nome, left, top, width, 285, false);
  };
  janelas::Rotulo(LB5, QStringLiteral("Label1"), QStringLiteral("Prefixo...............:"), 120, 150, 1335, 255,
                  janelas::kAzul, true);
  Txt3 = campo(QStringLiteral("Txt3"), 1440, 120, 1455);
  janelas::Rotulo(LB5, QStringLiteral("Label2"), QStringLiteral("Cód. Entidade...:"), 2985, 150, 1425, 255,
                  janelas::kAzul, true);
  CodCli = campo(QStringLiteral("CodCli"), 4440, 120, 1215);
  janelas::Rotulo(LB5, QStringLiteral("Label3"), QStringLiteral("Nome................:"), 120, 495, 1335, 255,
                  janelas::kAzul, true);
  NomeCli = campo(QStringLiteral("NomeCli"), 1440, 465, 4215);
  janelas::Rotulo(LB5, QStringLiteral("Label4"), QStringLiteral("Morada.............:"), 120, 840, 1335, 255,
                  janelas::kAzul, true);
  MoraCli1 = campo(QStringLiteral("MoraCli1"), 1440, 810, 4215);
  MoraCli2 = campo(QStringLiteral("MoraCli2"), 1440, 1155, 4215);
  janelas::Rotulo(LB5, QStringLiteral("Label5"), QStringLiteral("Localidade........:"), 120, 1530, 1335, 255,
                  janelas::kAzul, true);
  LocaCli = campo(QStringLiteral("LocaCli"), 1440, 1500, 2415);
  Botao4 = BotaoSimples(LB5, QStringLiteral("Botao4"), QStringLiteral("Lista de Entidades"), 3960, 1470, 1695, 345);

  // Header data.
  LB6 = Painel(this, QStringLiteral("LB6"), QString(), kLB6[0], kLB6[1], kLB6[2], kLB6[3]);
  // The labels become Label6 to Label11. dispor finds them again by these names to move them with
  // their fields, so the numbering has to agree in both places.
  for (int i = 0; i < 6; ++i) {
    QLabel* l = janelas::Rotulo(LB6, QStringLiteral("Label%1").arg(6 + i), QString::fromUtf8(kCabecalho[i].rotulo),
                                kCabecalho[i].left, kRotuloT, kCabecalho[i].width, 255, janelas::kAzul, true);
    l->setAlignment(Qt::AlignCenter);
  }
  auto cabecalho = [&](int i, const QString& nome) {
    ctl::Txt* t = CaixaTexto(LB6, nome, kCabecalho[i].left, kCampoT, kCabecalho[i].width, kCampoH, false);
    t->setAlinhamento(2);
    return t;
  };
  Txt1 = cabecalho(0, QStringLiteral("Txt1"));
  Txt2 = cabecalho(1, QStringLiteral("Txt2"));
  Txt2->setTexto(QStringLiteral("Pronto Pgtº."));
  Contrib = cabecalho(2, QStringLiteral("Contrib"));
  Contrib->setTexto(QStringLiteral("000,000,000"));
  Data = cabecalho(3, QStringLiteral("Data"));
  Docum = Lista(LB6, QStringLiteral("Docum"), {}, kCabecalho[4].left, kCampoT, kCabecalho[4].width, kCampoH);
  // The document number is a caption and not a text box, so the operator cannot type it; it comes
  // from MostrarNumero or from a finished save.
  Ndoc = Painel(LB6, QStringLiteral("Ndoc"), QStringLiteral("0000"), kCabecalho[5].left, kCampoT,
                kCabecalho[5].width, kCampoH, 0x00FFFFFF);

  // Lines.
  LB3 = Painel(this, QStringLiteral("LB3"), QString(), kLB3[0], kLB3[1], kLB3[2], kLB3[3]);
  Grid1 = new plat::Grelha(LB3);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(kGrid[0], kGrid[1], kGrid[2], kGrid[3]));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  Grid1->setFont(f);
  Grid1->setFixedCols(0);
  Grid1->setSelectionMode(1);
  Grid1->setForeColor(kAzul);
  Grid1->setForeColorFixed(kAzul);

  // Totals.
  LB8 = Painel(this, QStringLiteral("LB8"), QString(), kLB8[0], kLB8[1], kLB8[2], kLB8[3]);
  const char* titulos[5] = {"V.Iliquido", "T.Descontos", "Valor Liquido", "Total Iva", "Total Doc."};
  // Holds the addresses of the member pointers, so that the loop can fill the members themselves;
  // the order must match that of the titles and of the names.
  ctl::Nimbreluro** totais[5] = {&TotIliq, &TotDesc, &TotLiq, &TotIva, &TotDoc};
  const char* nomes[5] = {"TotIliq", "TotDesc", "TotLiq", "TotIva", "TotDoc"};
  for (int i = 0; i < 5; ++i) {
    // Fields of 2175 at steps of 2310 leave gaps of 135. The last one starts at 120 + 4 * 2310 =
    // 9360 and ends at 11535, inside the panel's 11775.
    const int left = 120 + i * 2310;
    janelas::Rotulo(LB8, QStringLiteral("Label%1").arg(12 + i), QString::fromLatin1(titulos[i]), left, 75, 2175, 255,
                    janelas::kAzul, true, Qt::AlignCenter);
    *totais[i] = Painel(LB8, QString::fromLatin1(nomes[i]), QStringLiteral("0.00"), left, 360, 2175, 315, 0x00FFFFFF);
    (*totais[i])->setAlignment(ctl::kAlinhaDireita);
  }

  // Buttons.
  LB4 = Painel(this, QStringLiteral("LB4"), QString(), kLB4[0], kLB4[1], kLB4[2], kLB4[3]);
  auto botao = [&](const QString& nome, const QString& texto, int i) {
    return BotaoImagem(LB4, nome, texto, kBotaoL[i], kBotaoT, kBotaoW, kBotaoH);
  };
  Botao6 = botao(QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 0);
  Botao3 = botao(QStringLiteral("Botao3"), QStringLiteral("Inserir Linha"), 1);
  Botao12 = botao(QStringLiteral("Botao12"), QStringLiteral("Novo Documento"), 2);
  Botao11 = botao(QStringLiteral("Botao11"), QStringLiteral("Gravar Documento"), 3);
  Botao1 = botao(QStringLiteral("Botao1"), QStringLiteral("Voltar"), 4);

  criarEditor();
  criarGravacao();

  // The panel reports back through two functions: one receives the chosen entity and fills the
  // form, the other starts a new line just as Inserir Linha does.
  entidades = new PainelEntidadesDoc(
      *this, [this](const EntidadeDocumento& e) { escolherEntidade(e); }, [this] { Botao3_Click(); });
  impressao = new PainelImpressaoDoc(*this, true);
  // The print panel knows nothing of this window's data; it calls back here when its hidden label
  // is clicked, and imprimir then gathers the document.
  impressao->aoImprimir = [this] { Label24_Click(); };
}

// Builds the line editor once and leaves it hidden. Botao3_Click opens it for a new line and
// Grid1_DblClick for an existing one; both put their values into these same fields, and
// Botao2_Click reads them back.
void Rec11::criarEditor() {
  using namespace janelas;
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 9375, 1575);
  TituloEditor =
      janelas::Rotulo(Frame1, QStringLiteral("TituloEditor"), QStringLiteral("Introduza a Descrição do movimento"), 120,
                      120, 6495, 255, janelas::kAzul, true);
  janelas::Rotulo(Frame1, QStringLiteral("Label23"), QStringLiteral("Valor"), 6675, 420, 1035, 255, janelas::kAzul,
                  true, Qt::AlignCenter);
  janelas::Rotulo(Frame1, QStringLiteral("Label25"), QStringLiteral("% Desc."), 7770, 420, 780, 255, janelas::kAzul,
                  true, Qt::AlignCenter);
  janelas::Rotulo(Frame1, QStringLiteral("Label26"), QStringLiteral("Iva"), 8610, 420, 645, 255, janelas::kAzul, true,
                  Qt::AlignCenter);
  Designa = CaixaTexto(Frame1, QStringLiteral("Designa"), 120, 660, 6495, kCampoH, false);
  Preco = CaixaTexto(Frame1, QStringLiteral("Preco"), 6675, 660, 1035, kCampoH, false);
  Desc1 = CaixaTexto(Frame1, QStringLiteral("Desc1"), 7770, 660, 375, kCampoH, false);
  Desc2 = CaixaTexto(Frame1, QStringLiteral("Desc2"), 8175, 660, 375, kCampoH, false);
  for (ctl::Txt* t : {Preco, Desc1, Desc2}) t->setAlinhamento(1);
  Desc1->setTexto(QStringLiteral("0"));
  Desc2->setTexto(QStringLiteral("0"));
  Iva = Lista(Frame1, QStringLiteral("Iva"), {}, 8610, 660, 645, kCampoH);
  Botao20 = BotaoSimples(Frame1, QStringLiteral("Botao20"), QStringLiteral("Designações Existentes"), 120, 1095, 2295, 375);
  Botao9 = BotaoSimples(Frame1, QStringLiteral("Botao9"), QStringLiteral("Anular Linha"), 4680, 1095, 1455, 375);
  Botao5 = BotaoSimples(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 6240, 1095, 1455, 375);
  Botao2 = BotaoSimples(Frame1, QStringLiteral("Botao2"), QStringLiteral("Confirmar"), 7800, 1095, 1455, 375);
  Frame1->hide();
}

// Builds the question asked before a save, hidden until Botao11_Click has accepted the document.
// Its first two buttons both save and differ only in the value they give pago_; the third goes
// back without saving.
void Rec11::criarGravacao() {
  using namespace janelas;
  FrGrava = Painel(this, QStringLiteral("FrGrava"), QString(), 0, 0, 5295, 1695);
  Nimbreluro2 = Painel(FrGrava, QStringLiteral("Nimbreluro2"), QStringLiteral("Gravar o Documento"), 120, 120, 5055, 375);
  Botao17 = BotaoImagem(FrGrava, QStringLiteral("Botao17"), QStringLiteral("Documento Recebido"), 120, 840, 1635, 615);
  Botao18 = BotaoImagem(FrGrava, QStringLiteral("Botao18"), QStringLiteral("Doc. por Receber"), 1830, 840, 1635, 615);
  Botao19 = BotaoImagem(FrGrava, QStringLiteral("Botao19"), QStringLiteral("Cancelar"), 3540, 840, 1635, 615);
  FrGrava->hide();
}

void Rec11::ligar() {
  // Wraps a handler without arguments for a control's Click. With this window as the receiver, Qt
  // drops the connection when the window is destroyed.
  auto clique = [this](ctl::Controlo* c, void (Rec11::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao6, &Rec11::Botao6_Click);
  clique(Botao3, &Rec11::Botao3_Click);
  clique(Botao12, &Rec11::Botao12_Click);
  clique(Botao11, &Rec11::Botao11_Click);
  clique(Botao1, &Rec11::Botao1_Click);
  clique(Botao2, &Rec11::Botao2_Click);
  clique(Botao5, &Rec11::Botao5_Click);
  clique(Botao9, &Rec11::Botao9_Click);
  clique(Botao20, &Rec11::Botao20_Click);
  clique(Botao17, &Rec11::Botao17_Click);
  clique(Botao18, &Rec11::Botao18_Click);
  clique(Botao19, &Rec11::Botao19_Click);
  connect(Botao4, &ctl::Controlo::Click, this, [this] {
    if (!ocupado_) entidades->MostrarLista();
  });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  // Each kind of document has a number record of its own, so another choice in the list must read
  // the number again.
  connect(Docum, &QComboBox::currentIndexChanged, this, [this] { MostrarNumero(); });

  // Enter in the code field looks the entity up by the typed code instead of through the list.
  connect(CodCli, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13 && !ocupado_) entidades->EscolherPorCodigo(CodCli->Texto());
  });

  // Data, value and percents: whole text on entry, number keys only, checked when left.
  for (ctl::Txt* t : {Data, Preco, Desc1, Desc2}) {
    connect(t, &ctl::Controlo::GotFocus, this, [t] { comum::FocarTexto(*t); });
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  }
  Data->setCaixaDeData(true);
  connect(Data, &ctl::Controlo::LostFocus, this, [this] { Data_LostFocus(); });
  for (ctl::Txt* t : {Preco, Desc1, Desc2})
    connect(t, &ctl::Controlo::LostFocus, this, [this, t] { Numero_LostFocus(t); });

  // The line editor's keys.
  for (ctl::Controlo* c : {static_cast<ctl::Controlo*>(Designa), static_cast<ctl::Controlo*>(Preco),
                           static_cast<ctl::Controlo*>(Desc1), static_cast<ctl::Controlo*>(Desc2),
                           static_cast<ctl::Controlo*>(Botao2), static_cast<ctl::Controlo*>(Botao5)})
    connect(c, &ctl::Controlo::KeyDown, this, [this, c](qint16& k, qint16&) { Campo_KeyDown(c, k); });
  connect(Botao2, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) Botao3->SetFocus();
  });
  // Iva is a plain QComboBox without the KeyDown signal of the other editor controls, so its keys
  // reach Campo_KeyDown through eventFilter.
  Iva->installEventFilter(this);
}

// ---- load ------------------------------------------------------------------------------------

void Rec11::carregar() {
  entidades->PreencherTipos();
  // The operator's name follows "  Operador..: " on the main window.
  Txt1->setTexto(janelas::LegendaOperador().mid(14));
  entidades->PreencherLista();

  // One row is the heading alone: the grid starts without lines, in step with the empty linhas_.
  Grid1->setRows(1);
  Grid1->setFormatString(
      QStringLiteral("<Descrição|>Preço Un.|>%Desc.|>%Desc.|>%Iva|>Total S/Iva|>Valor Iva|>Total Parcial"));
  for (int c = 0; c < 8; ++c) Grid1->setColWidth(c, kLarguras[c]);

  // An error in reading the rates is reported but does not stop the load; whatever was read is
  // offered, and 0 when there is nothing, so the list is never empty.
  std::vector<qint16> taxas;
  const QString erroTaxas = LerTaxasIva(taxas);
  if (!erroTaxas.isEmpty()) plat::MsgBox(erroTaxas, plat::vbCritical);
  // Fewer than five rates offer those there are; none offers 0.
  if (taxas.empty()) taxas.push_back(0);
  QStringList listaTaxas;
  // The rates are listed as bare whole numbers. Grid1_DblClick looks for a line's rate by its
  // text, and Botao2_Click turns the chosen text back into a number.
  for (qint16 t : taxas) listaTaxas << QString::number(t);
  Iva->addItems(listaTaxas);
  Iva->setCurrentIndex(0);

  const terceiros::Designacoes d = terceiros::LerDesignacoes();
  {
    // Adding the first item to an empty list makes it current and would run MostrarNumero in the
    // middle of the filling. With the signals blocked nothing runs, which is why the number is
    // asked for explicitly below.
    const QSignalBlocker bloqueio(Docum);
    for (const QString& s : d) Docum->addItem(s);
  }
  Docum->setCurrentIndex(0);
  MostrarNumero();

  Data->setTexto(hoje());

  // A print options file that cannot be read leaves the panel's choices.
  impressao->LerOpcoes();
  QPixmap rascunho;
  comum::PintarCabecalhoGrelha(*Grid1, rascunho, janelas::Servicos().cabecalhoGrelha);
  entidades->MostrarLista();
  comum::CursorNormal();
}

void Rec11::MostrarNumero() {
  // The records count from 1 and the list from 0, so the first kind reads record 1. With nothing
  // selected the index is -1, k becomes 0 and nothing is read.
  const int k = Docum->currentIndex() + 1;
  if (k < 1 || k > terceiros::kDesignacoes) return;
  QByteArray bytes;
  const QString erro = terceiros::LerRegistoFicheiro(QString::fromLatin1(terceiros::kFicheiroDocumentos), terceiros::kRegRecDocs.length(), k, bytes);
  if (!erro.isEmpty()) {
    // The caption is emptied before the message, so that after a failed read no number of another
    // kind stays on show.
    Ndoc->setCaption(QString());
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  Ndoc->setCaption(QString::number(terceiros::kRegRecDocs.decode(bytes.constData()).Numero));
}

// ---- header data and the entity ------------------------------------------------------------------

void Rec11::Data_LostFocus() {
  int y = 0, m = 0, d = 0;
  // A text that is no date, an empty one included, is replaced by today's date. A valid one is
  // written back from its year, month and day, so however it was typed the field ends in one form.
  if (!plat::parseDateText(Data->Texto(), y, m, d)) {
    Data->setTexto(hoje());
    return;
  }
  Data->setTexto(plat::composeDateText(y, m, d));
}

void Rec11::escolherEntidade(const EntidadeDocumento& e) {
  NomeCli->setTexto(e.nome);
  MoraCli1->setTexto(e.morada1);
  MoraCli2->setTexto(e.morada2);
  LocaCli->setTexto(e.localidade);
  CodCli->setTexto(e.codigo);
  Contrib->setTexto(e.contribuinte);
  Txt3->setTexto(e.prefixo);
  // Comes after the texts are filled. Should codint not be a whole number above 0, inteiro gives
  // 0: the name and address are shown, but Botao11_Click refuses to save.
  DefinirEntidade(inteiro(e.codint), inteiro(e.tipo));
}

void Rec11::DefinirEntidade(qint32 codint, int tipo) {
  // The type is stored before the early return, so it is taken over even if the entity is the
  // same. The number is read again only when the entity changes.
  tipo_ = tipo;
  if (codint == codint_) return;
  codint_ = codint;
  MostrarNumero();
}

// ---- lines ---------------------------------------------------------------------------------

void Rec11::esconderPainel(QWidget* painel) {
  // One shadow serves all the panels of the window, so it has to go together with the panel it
  // stands behind.
  SB1->hide();
  painel->hide();
}

void Rec11::Botao3_Click() {
  if (ocupado_) return;
  // A line being changed is left as it was: the editor now enters a new line.
  linhaEditada_ = 0;
  // The grid is disabled while the editor is open, so a double click cannot switch the line under
  // entry. fecharEditor enables it again, so every way out of the editor has to pass through
  // there.
  Grid1->setEnabled(false);
  mostrarPainel(Frame1);
  Designa->setTexto(QString());
  // Only the description and the value start afresh; the percents and the VAT rate stay as the
  // editor last had them.
  Preco->setTexto(plat::Format(0, kValor));
  Designa->SetFocus();
}

void Rec11::Grid1_DblClick() {
  if (ocupado_ || Grid1->Rows() < 2) return;
  const int r = Grid1->Row();
  // The row must exist in the grid and in linhas_ alike, since the code below reads linhas_[r -
  // 1]. Row 0, the heading, is turned away here.
  if (r < 1 || r >= Grid1->Rows() || size_t(r) > linhas_.size()) return;
  linhaEditada_ = r;
  Grid1->setEnabled(false);
  janelas::Centrar(Frame1);
  Frame1->show();
  Frame1->raise();
  const LinhaDocumento& l = linhas_[size_t(r - 1)];
  Designa->setTexto(l.descricao);
  Preco->setTexto(TextoValor(l.preco));
  Desc1->setTexto(TextoPercentagem(l.desc1));
  Desc2->setTexto(TextoPercentagem(l.desc2));
  const int i = Iva->findText(TextoPercentagem(l.iva));
  if (i >= 0) Iva->setCurrentIndex(i);
  Designa->SetFocus();
}

void Rec11::Numero_LostFocus(ctl::Txt* campo) {
  bool ok = false;
  const double v = plat::parseTypedNumber(campo->Texto(), &ok);
  // Text that is no number, or not a finite one, counts as 0, so the field always ends with a
  // number. The percents are shown without decimals, so 12.6 becomes 13, and this text is what
  // Botao2_Click reads later.
  const double valor = ok && std::isfinite(v) ? v : 0;
  campo->setTexto(plat::Format(valor, campo == Preco ? kValor : QStringLiteral("0")));
}

// Enter walks through description, value, the two percents, the rate and Confirmar, and the left
// arrow walks back through the fields. On the two buttons either arrow jumps to the other one. The
// key codes are those of the KeyDown signal, which eventFilter imitates for the rate list.
void Rec11::Campo_KeyDown(QWidget* campo, qint16 tecla) {
  constexpr qint16 kEnter = 13, kEsquerda = 37, kDireita = 39;
  // Most of the targets are Controlo objects with a SetFocus of their own; Iva is not one, so the
  // cast gives null and Qt's setFocus is used.
  auto focar = [](QWidget* w) {
    if (auto* c = qobject_cast<ctl::Controlo*>(w)) c->SetFocus();
    else w->setFocus(Qt::OtherFocusReason);
  };
  if (campo == Designa) {
    // In the description the arrows must still move the caret, so they change field only at the
    // ends of the text. With "abc", the right arrow goes on to the value at caret 3 but not at
    // caret 1, and the left arrow leaves only at caret 0.
    const int caret = Designa->SelStart();
    if (tecla == kEnter || (tecla == kDireita && caret >= Designa->Texto().length())) focar(Preco);
    else if (tecla == kEsquerda && caret == 0) focar(Botao5);
  } else if (campo == Preco) {
    if (tecla == kEnter || tecla == kDireita) focar(Desc1);
    else if (tecla == kEsquerda) focar(Designa);
  } else if (campo == Desc1) {
    if (tecla == kEnter || tecla == kDireita) focar(Desc2);
    else if (tecla == kEsquerda) focar(Preco);
  } else if (campo == Desc2) {
    if (tecla == kEnter || tecla == kDireita) focar(Iva);
    else if (tecla == kEsquerda) focar(Desc1);
  } else if (campo == Iva) {
    if (tecla == kEnter) focar(Botao2);
    else if (tecla == kEsquerda) focar(Desc2);
  } else if (campo == Botao2) {
    if (tecla == kEsquerda || tecla == kDireita) focar(Botao5);
  } else if (campo == Botao5) {
    if (tecla == kEsquerda || tecla == kDireita) focar(Botao2);
  }
}

bool Rec11::eventFilter(QObject* o, QEvent* e) {
  if (o == Iva && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    // Qt has separate codes for the main Enter key and the one on the number pad. Returning true
    // keeps the key from the list itself; other keys, such as up and down, still reach it and
    // change the rate.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Campo_KeyDown(Iva, 13);
      return true;
    }
    if (k == Qt::Key_Left) {
      Campo_KeyDown(Iva, 37);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// Writes all eight cells of row r, which must lie between 1 and the number of lines. The last
// three are calculated amounts, so SomarGrid has to run first for a new or changed line.
void Rec11::mostrarLinha(int r) {
  const LinhaDocumento& l = linhas_[size_t(r - 1)];
  const QString celulas[8] = {l.descricao,          TextoValor(l.preco),     TextoPercentagem(l.desc1),
                              TextoPercentagem(l.desc2), TextoPercentagem(l.iva), TextoValor(l.liquido),
                              TextoValor(l.valorIva), TextoValor(l.total)};
  for (int c = 0; c < 8; ++c) Grid1->setTextMatrix(r, c, celulas[c]);
}

void Rec11::SomarGrid() {
  // The qualified name picks the function of the namespace; without it this method would hide that
  // one. It runs before the loop because the amounts written below are taken from the lines
  // afterwards.
  totais_ = documentos::SomarGrid(linhas_);
  // Stops at whichever ends first, the grid's rows or the lines, so neither is indexed past its
  // end.
  for (int r = 1; r < Grid1->Rows() && size_t(r) <= linhas_.size(); ++r) {
    const LinhaDocumento& l = linhas_[size_t(r - 1)];
    Grid1->setTextMatrix(r, 5, TextoValor(l.liquido));
    Grid1->setTextMatrix(r, 6, TextoValor(l.valorIva));
    Grid1->setTextMatrix(r, 7, TextoValor(l.total));
  }
  // With no line the totals read a bare nought.
  auto legenda = [this](ctl::Nimbreluro* n, double v) {
    n->setCaption(linhas_.empty() ? QStringLiteral("0") : TextoValor(v));
  };
  legenda(TotIliq, totais_.iliquido);
  legenda(TotDesc, totais_.descontos);
  legenda(TotLiq, totais_.liquido);
  legenda(TotIva, totais_.iva);
  legenda(TotDoc, totais_.total);
}

void Rec11::fecharEditor() {
  // Without this reset, the row last edited would still count as under change after the editor has
  // closed.
  linhaEditada_ = 0;
  esconderPainel(Frame1);
  Grid1->setEnabled(true);
}

void Rec11::Botao2_Click() {
  if (ocupado_) return;
  const int r = linhaEditada_;
  int linha = r;
  if (r < 1 || r >= Grid1->Rows() || size_t(r) > linhas_.size()) {
    // Appending can move the vector's elements in memory, so the reference to the line is taken
    // only after this.
    linhas_.emplace_back();
    linha = int(linhas_.size());
    Grid1->setRows(linha + 1);
  }
  // The editor's texts as numbers; a text that is no number counts 0.
  LinhaDocumento& l = linhas_[size_t(linha - 1)];
  l.descricao = Designa->Texto();
  l.preco = plat::parseTypedNumber(Preco->Texto());
  l.desc1 = plat::parseTypedNumber(Desc1->Texto());
  l.desc2 = plat::parseTypedNumber(Desc2->Texto());
  l.iva = plat::parseNumber(Iva->currentText());
  // Calculates first and shows afterwards: mostrarLinha also prints the net, VAT and total amounts
  // of this line.
  SomarGrid();
  mostrarLinha(linha);
  fecharEditor();
}

// Closes without touching linhas_: a new line is never added and a changed one keeps its old
// values.
void Rec11::Botao5_Click() { fecharEditor(); }

void Rec11::Botao9_Click() {
  if (ocupado_) return;
  // A new line under entry is no row of the grid: the button only closes the editor.
  const int r = linhaEditada_;
  if (r >= 1 && r < Grid1->Rows() && size_t(r) <= linhas_.size()) {
    linhas_.erase(linhas_.begin() + (r - 1));
    // Two rows mean the heading and this one line, so the grid goes back to the heading alone.
    if (Grid1->Rows() == 2)
      Grid1->setRows(1);
    else
      Grid1->RemoveItem(r);
    SomarGrid();
  }
  fecharEditor();
  Botao3->SetFocus();
}

void Rec11::Botao20_Click() {
  if (ocupado_) return;
  Rec11B::Abrir(*this);
}

// ---- new document ------------------------------------------------------------------------------

void Rec11::Botao12_Click() {
  if (ocupado_) return;
  // With codint at 0 the save is refused until an entity is chosen for the new document. If one
  // was set before, this also reads the document number again.
  DefinirEntidade(0, tipo_);
  for (ctl::Txt* t : {NomeCli, MoraCli1, MoraCli2, LocaCli, Contrib}) t->setTexto(QString());
  // A finished save leaves this button disabled, so this is where saving becomes possible again,
  // whatever the answer to the question below.
  Botao11->setEnabled(true);
  Botao11->setCaption(QStringLiteral("Gravar"));
  entidades->MostrarLista();
  // With the heading alone there are no lines to keep or to drop, so the question is not asked.
  if (Grid1->Rows() < 2) return;
  if (plat::MsgBox(QStringLiteral("Deseja efectuar um novo documento mantendo as mesmas linhas no documento?"),
                   plat::vbYesNo) == plat::vbYes)
    return;
  MostrarNumero();
  // Grid, lines and totals are emptied together. Totals left over from the last document would get
  // past the zero check in Botao11_Click with no line behind them.
  Grid1->setRows(1);
  linhas_.clear();
  totais_ = {};
  const QString zero = plat::Format(0, QStringLiteral("0.00"));
  for (ctl::Nimbreluro* n : {TotIliq, TotDesc, TotLiq, TotIva, TotDoc}) n->setCaption(zero);
}

// ---- save ----------------------------------------------------------------------------------------

void Rec11::Botao11_Click() {
  if (ocupado_) return;
  // Also catches a document without lines, whose total is 0. Both checks come before the panel
  // opens, so the question about receipt is only asked for a document that can go on to be saved.
  if (totais_.total == 0) {
    plat::MsgBox(QStringLiteral("Não pode gravar um documento cujo valor é zero"));
    return;
  }
  if (codint_ == 0) {
    plat::MsgBox(QStringLiteral("Não foi seleccionado devidamente a entidade"));
    return;
  }
  mostrarPainel(FrGrava);
  Botao17->SetFocus();
}

void Rec11::Botao17_Click() {
  if (ocupado_) return;
  // Has to be set before Label28_Click, because gravar copies it into the document.
  pago_ = true;
  Label28_Click();
}

void Rec11::Botao18_Click() {
  if (ocupado_) return;
  pago_ = false;
  Label28_Click();
}

void Rec11::Botao19_Click() {
  if (ocupado_) return;
  esconderPainel(FrGrava);
  Botao1->SetFocus();
}

// Both answers of the save panel meet here, and pago_ carries the difference between them.
void Rec11::Label28_Click() {
  correr([this] { gravar(); });
}

void Rec11::gravar() {
  comum::CursorEspera();
  // Disabled before anything is written, so a second click cannot issue the same document twice.
  // It is enabled again below only when no header was stored.
  Botao11->setEnabled(false);
  Botao11->setCaption(QStringLiteral("A Gravar"));
  esconderPainel(FrGrava);

  DocumentoAGravar d;
  d.pago = pago_;
  // Counts from 1, like the record number used in MostrarNumero.
  d.designacao = Docum->currentIndex() + 1;
  d.data = Data->Texto();
  d.codint = codint_;
  d.tipoEntidade = tipo_;
  d.codigo = CodCli->Texto();
  d.nome = NomeCli->Texto();
  d.morada1 = MoraCli1->Texto();
  d.morada2 = MoraCli2->Texto();
  d.localidade = LocaCli->Texto();
  d.contribuinte = Contrib->Texto();
  d.prefixo = Txt3->Texto();
  d.funcionario = Txt1->Texto();
  d.condicoes = Txt2->Texto();
  d.linhas = linhas_;
  d.totais = totais_;

  const GravacaoDocumento g = GravarDocumento(d);
  comum::CursorNormal();
  // Three outcomes follow: all stored, nothing stored under a number, or the header stored without
  // the posting to the entity. On full success the save button stays disabled until Botao12_Click
  // starts another document.
  if (g.ok) {
    // The number comes from the save itself and replaces the one read when the kind was chosen,
    // which may be out of date by now.
    Ndoc->setCaption(g.numero);
    Botao6->setEnabled(true);
    Botao12->SetFocus();
    Botao11->setCaption(QStringLiteral("Gravado"));
    return;
  }
  if (g.recusado || g.cabecalho < 1) {
    // Nothing stored under a number: the user may save again once the cause is mended
    // (lines written before a failure stay unreferenced; a number taken leaves a gap).
    Botao11->setCaption(QStringLiteral("Gravar Documento"));
    Botao11->setEnabled(true);
    plat::MsgBox(g.erro, g.recusado ? plat::vbExclamation : plat::vbCritical);
    // A failed attempt may have used up a number, so the field is read again; a refusal leaves it
    // as it is.
    if (!g.recusado) MostrarNumero();
    return;
  }
  // The header was written: the document exists, and a second save would issue it twice.
  // Only its posting to the entity failed, which the rebuild of the entity totals repairs.
  Ndoc->setCaption(g.numero);
  // Only the caption is put back. The button itself stays disabled from the start of the save,
  // which is what prevents the second issue.
  Botao11->setCaption(QStringLiteral("Gravar Documento"));
  Botao6->setEnabled(true);
  plat::MsgBox(g.erro + QStringLiteral("\r\n\r\nO documento ficou gravado com o nº ") + g.numero +
                   QStringLiteral(", sem o lançamento na conta da entidade."),
               plat::vbCritical);
}

// ---- print ---------------------------------------------------------------------------------------

void Rec11::Botao6_Click() {
  if (ocupado_) return;
  // An open line editor is closed as if cancelled, so the text in it does not reach the document.
  // This also frees the shared shadow and enables the grid again.
  if (Frame1->isVisible()) fecharEditor();
  janelas::Centrar(impressao->FrPrint);
  impressao->Mostrar(SB1);
}

void Rec11::Label24_Click() {
  correr([this] { imprimir(); });
}

void Rec11::activarBotoes(bool sim) {
  // Botao11 is left out because its state tells whether the document may still be saved; enabling
  // it after a print would let a saved document be saved again.
  for (ctl::BtImg* b : {Botao6, Botao3, Botao12, Botao1}) b->setEnabled(sim);
}

void Rec11::imprimir() {
  // The hidden label's caption tells the printer from the preview. It is read once at the start,
  // and the same answer then decides the printing and whether the panel closes.
  const bool previsualizar = janelas::RotaDe(impressao->Label24) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  activarBotoes(false);
  // A failed print has told the user why.
  DocumentoImpresso d = CabecalhoDaJanela(*this, Docum->currentText(), Ndoc->Caption());
  // The grid holds no net amount apart from its sixth cell: the VAT summary takes that.
  for (const LinhaDocumento& l : linhas_)
    d.linhas.push_back({l.descricao, l.preco, l.desc1, l.desc2, l.iva, l.liquido, l.liquido});
  // The totals come from totais_, as calculated by the last SomarGrid, and not from the captions
  // on the window.
  d.totIliq = totais_.iliquido;
  d.totDesc = totais_.descontos;
  d.totLiq = totais_.liquido;
  d.totIva = totais_.iva;
  d.totDoc = totais_.total;
  // The panel closes only after a successful print on the printer. After a preview or a failure it
  // stays open, so the operator can print or try again with the same choices.
  if (ImprimirDocumentoDaJanela(d, impressao->a4(), impressao->vias(), previsualizar) && !previsualizar)
    esconderPainel(impressao->FrPrint);
  // Reached after success, failure and preview alike, since nothing above returns early.
  activarBotoes(true);
  comum::CursorNormal();
}

// ---- closing and layout ------------------------------------------------------------------------

void Rec11::Botao1_Click() { close(); }

void Rec11::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so the same size twice gives the same places; a window
  // below its design size keeps them.
  int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // From the design width up, 11775 + dx stays 225 below w, so this acts only on windows narrower
  // than 11775. There dx is already 0 and the height gain is dropped too: at 11000 x 10000, dy
  // falls from 1000 to 0.
  if (kLB6[2] + dx > w) dx = dy = 0;
  // LIS grows by dx while LB5 moves right by the same dx, so the gap of 105 between them stays.
  LIS->Move(kLIS[0], kLIS[1], kLIS[2] + dx, kLIS[3]);
  Label20->setGeometry(plat::twipsRect(120, 120, kRotuloLIS + dx, 255));
  Label21->setGeometry(plat::twipsRect(120, 480, kRotuloLIS + dx, 735));
  Label22->setGeometry(plat::twipsRect(120, 1260, kRotuloLIS + dx, 555));
  LB5->Move(kLB5[0] + dx, kLB5[1], kLB5[2], kLB5[3]);
  LB6->Move(kLB6[0], kLB6[1], kLB6[2] + dx, kLB6[3]);
  QWidget* camposCabecalho[6] = {Txt1, Txt2, Contrib, Data, Docum, Ndoc};
  for (int i = 0; i < 6; ++i) {
    const int left = kCabecalho[i].left + (kCabecalho[i].move ? dx : 0);
    if (auto* l = LB6->findChild<QLabel*>(QStringLiteral("Label%1").arg(6 + i)))
      l->setGeometry(plat::twipsRect(left, kRotuloT, kCabecalho[i].width, 255));
    camposCabecalho[i]->setGeometry(plat::twipsRect(left, kCampoT, kCabecalho[i].width, kCampoH));
  }
  // All the extra height goes to the lines panel and its grid; the totals and the buttons below
  // only move down by dy.
  LB3->Move(kLB3[0], kLB3[1], kLB3[2] + dx, kLB3[3] + dy);
  Grid1->setGeometry(plat::twipsRect(kGrid[0], kGrid[1], kGrid[2] + dx, kGrid[3] + dy));
  // Integer shares: with dx = 3600 the first four columns gain 450 each and the last four 400
  // each, 3400 in all. The sum never exceeds dx, so the columns cannot outgrow the grid's own
  // gain.
  for (int c = 0; c < 8; ++c) Grid1->setColWidth(c, kLarguras[c] + (c < 4 ? dx / 8 : dx / 9));
  LB8->Move(kLB8[0], kLB8[1] + dy, kLB8[2] + dx, kLB8[3]);
  LB4->Move(kLB4[0], kLB4[1] + dy, kLB4[2] + dx, kLB4[3]);
  ctl::BtImg* botoes[5] = {Botao6, Botao3, Botao12, Botao11, Botao1};
  // The buttons keep their size and move by dx, so they stay at the right end of the widened
  // panel.
  for (int i = 0; i < 5; ++i) botoes[i]->Move(kBotaoL[i] + dx, kBotaoT, kBotaoW, kBotaoH);
  // Hidden panels are centred too, so one opened later already stands in the right place for the
  // new window size.
  for (QWidget* p : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(FrGrava),
                     static_cast<QWidget*>(impressao->FrPrint)})
    janelas::Centrar(p);
  entidades->Centrar();
  // A shadow follows its panel.
  for (QWidget* p : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(FrGrava),
                     static_cast<QWidget*>(impressao->FrPrint)})
    if (p->isVisible() && SB1->isVisible()) janelas::MostrarPainel(SB1, p, *this);
}

}  // namespace documentos
