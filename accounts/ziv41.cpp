/*
 * Queries the diary of movements, or the annulled ones, into a grid that can be sorted and
 * printed; modo_ chooses the variant throughout. The constructor builds the controls, fills in the
 * default limits and leaves the query panel open. Botao1_Click turns that panel into a filter,
 * fills Grid2 and keeps the outcome in resultado_. Label9_Click later prints from the grid's order
 * together with resultado_, so a query must come before a print. Query, sort and print each run
 * inside correr, which keeps them from overlapping.
 */
#include "accounts/ziv41.h"

#include <QEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

#include "accounts/ficheiros/contas.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/dialogoimpressora.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/vabvx.h"

namespace contas {

namespace {

// The design size in twips. dispor adds the window's extra width and height to positions laid out
// for this size.
constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
// One width for each of the diary's 15 headings; the annulled listing has 11 and uses the first
// 11. Columns of width 0 hold data without showing it.
constexpr int kLarguras[15] = {1000, 1000, 1000, 4000, 4000, 2000, 1000, 1200, 1200, 1200, 0, 0, 0, 0, 0};

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

// An account list entry: its text up to the first blank (the code).
QString codigoDaEntrada(const QString& entrada) {
  // "11 - Caixa" gives "11". Text without a blank, such as the empty text of a list with no
  // selection, gives an empty code.
  const int i = entrada.indexOf(QLatin1Char(' '));
  return i < 0 ? QString() : entrada.left(i);
}

}  // namespace

// carregar writes into the controls, so it must follow criarControlos.
JanelaListagemDiario::JanelaListagemDiario(ModoDiario modo, const QString& nome, QWidget* parent)
    : JanelaTrabalho(parent), modo_(modo) {
  janelas::PrepararJanela(*this, nome, kLargura, kAltura);
  plat::maximizar(*this);
  criarControlos();
  carregar();
}

// Builds the three fixed panels, then the query and print panels that open over them. Controls
// that belong to the diary alone are not created for the annulled listing, so code using them must
// test the mode first.
void JanelaListagemDiario::criarControlos() {
  using namespace janelas;
  const bool validos = modo_ == ModoDiario::Validos;
  // The diary has picture buttons and the annulled listing plain ones; returning the shared base
  // type lets the rest of the class treat them alike.
  auto botao = [&](QWidget* pai, const QString& n, const QString& t, int l, int tp, int w, int h) -> ctl::Controlo* {
    if (validos) return BotaoImagem(pai, n, t, l, tp, w, h);
    return BotaoSimples(pai, n, t, l, tp, w, h);
  };

  LX1 = Painel(this, QStringLiteral("LX1"),
               validos ? QStringLiteral("Consultar o Diário de Movimentos") : QStringLiteral("Consultar o Movimentos Anulados"),
               120, 120, 9360, 495);
  if (validos) {
    for (int i = 0; i < 2; ++i) {
      Image3[i] = new QLabel(this);
      Image3[i]->setObjectName(QStringLiteral("Image3_%1").arg(i));
      // Both labels hold the same picture, stretched to whatever size dispor gives them.
      Image3[i]->setScaledContents(true);
      Image3[i]->setPixmap(QPixmap::fromImage(janelas::Servicos().cabecalhoGrelha));
      Image3[i]->lower();
    }
  }

  Lx2 = Painel(this, QStringLiteral("Lx2"), QString(), 120, 720, 9360, 5520);
  Grid2 = new plat::Grelha(Lx2);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setGeometry(plat::twipsRect(60, 60, 9240, 5400));
  Grid2->setFixedCols(0);
  Grid2->setSelectionMode(1);
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid2->setFont(fonteGrelha);
  Grid2->installEventFilter(this);
  connect(Grid2, &plat::Grelha::Click, this, [this] { Grid2_Click(); });
  connect(Grid2, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16 s) { Grid2_KeyDown(k, s); });

  Lx3 = Painel(this, QStringLiteral("Lx3"), QString(), 120, 6300, 9360, 780);
  if (validos) {
    Label13 = Rotulo(Lx3, QStringLiteral("Label13"), QStringLiteral("Total das Receitas"), 120, 90, 1700, 255);
    Label14 = Rotulo(Lx3, QStringLiteral("Label14"), QStringLiteral("Total das Despesas"), 1920, 90, 1700, 255);
    Label15 = Rotulo(Lx3, QStringLiteral("Label15"), QStringLiteral("Resultado"), 3720, 90, 1700, 255);
    Label16 = Rotulo(Lx3, QStringLiteral("Label16"), QStringLiteral("0.00"), 120, 390, 1700, 285, kAzul, true);
    Label17 = Rotulo(Lx3, QStringLiteral("Label17"), QStringLiteral("0.00"), 1920, 390, 1700, 285, kAzul, true);
    Label18 = Rotulo(Lx3, QStringLiteral("Label18"), QStringLiteral("0.00"), 3720, 390, 1700, 285, kAzul, true);
    for (QLabel* l : {Label16, Label17, Label18}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  Botao3 = botao(Lx3, QStringLiteral("Botao3"),
                 validos ? QStringLiteral("   Nova   Consulta") : QStringLiteral("Nova Consulta"), 5700, 120, 1095, 540);
  Botao4 = botao(Lx3, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 6900, 120, 1095, 540);
  Voltar = botao(Lx3, QStringLiteral("Voltar"), QStringLiteral("Voltar"), 8100, 120, 1095, 540);
  Botao4->setEnabled(validos);  // the annulled listing opens with nothing to print
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Voltar, &ctl::Controlo::Click, this, [this] { Voltar_Click(); });

  SB1 = CaixaSombra(this);

  // Query panel.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 5400, validos ? 4500 : 4080);
  auto* titulo = Painel(Frame1, validos ? QStringLiteral("Nimbreluro6") : QStringLiteral("Nimbreluro6"),
                        validos ? QStringLiteral("Consultar o Diário") : QStringLiteral("Consultar Registos"), 60, 60,
                        5280, 375, kFundoJanela);
  Q_UNUSED(titulo);
  // Runs down the panel as rows are added. The annulled listing skips the record number row, so
  // everything below moves up 420 twips, the same amount by which its panel is shorter (4500
  // against 4080).
  int y = 540;
  auto linha = [&](const QString& nomeRotulo, const QString& texto) {
    // The label sits 45 twips below the top of its row to line up with the text inside the taller
    // box.
    Rotulo(Frame1, nomeRotulo, texto, 180, y + 45, 1500, 255);
  };
  auto data = [&](ctl::Txt* t) {
    t->setValData(true);
    t->setFormatarData(QStringLiteral("dd-mm-yyyy"));
    t->setAplicarFoco(true);
    t->setAlinhamento(2);
  };
  if (validos) {
    linha(QStringLiteral("Label1"), QStringLiteral("Do Reg. Nº...:"));
    Txt5 = CaixaTexto(Frame1, QStringLiteral("Txt5"), 1680, y, 1200, 345, true);
    Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("Até"), 2980, y + 45, 400, 255);
    Txt6 = CaixaTexto(Frame1, QStringLiteral("Txt6"), 3420, y, 1200, 345, true);
    for (ctl::Txt* t : {Txt5, Txt6}) {
      t->setValNum(true);
      t->setFormatarNum(QStringLiteral("0"));
      t->setAplicarFoco(true);
    }
    // The lower limit; carregar sets the upper one from the diary's counter.
    Txt5->setTexto(QStringLiteral("1"));
    y += 420;
  }
  linha(QStringLiteral("Label3"), QStringLiteral("Desde...........:"));
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), 1680, y, 1200, 345, true);
  Rotulo(Frame1, QStringLiteral("Label4"), QStringLiteral("Até"), 2980, y + 45, 400, 255);
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), 3420, y, 1200, 345, true);
  data(Desde);
  data(Ate);
  y += 420;
  linha(QStringLiteral("Label5"), QStringLiteral("da Conta nº...:"));
  NConta1 = CaixaTexto(Frame1, QStringLiteral("NConta1"), 1680, y, 900, 345, true);
  Combo1 = Lista(Frame1, QStringLiteral("Combo1"), {}, 2640, y, 2580, 345);
  y += 420;
  linha(QStringLiteral("Label6"), QStringLiteral("à Conta nº.....:"));
  NConta2 = CaixaTexto(Frame1, QStringLiteral("NConta2"), 1680, y, 900, 345, true);
  Combo2 = Lista(Frame1, QStringLiteral("Combo2"), {}, 2640, y, 2580, 345);
  y += 420;
  linha(QStringLiteral("Label7"), QStringLiteral("Do Histórico.:"));
  Txt3 = CaixaTexto(Frame1, QStringLiteral("Txt3"), 1680, y, 3540, 345, false);
  y += 420;
  linha(QStringLiteral("Label8"), QStringLiteral("ao Histórico.:"));
  Txt4 = CaixaTexto(Frame1, QStringLiteral("Txt4"), 1680, y, 3540, 345, false);
  Txt3->setTexto(QString());
  // Together with the empty Txt3 this is the opening range for the history text; both go to the
  // filter as they stand.
  Txt4->setTexto(QStringLiteral("zzzz"));
  y += 420;
  linha(QStringLiteral("Label11"), QStringLiteral("Do Doc..........:"));
  Doc1 = Lista(Frame1, QStringLiteral("Doc1"), {}, 1680, y, 3540, 345);
  y += 420;
  linha(QStringLiteral("Label12"), QStringLiteral("Ao Doc..........:"));
  Doc2 = Lista(Frame1, QStringLiteral("Doc2"), {}, 1680, y, 3540, 345);
  y += 480;
  for (ctl::Txt* t : {NConta1, NConta2, Txt3, Txt4}) t->setAplicarFoco(true);
  Botao2 = botao(Frame1, QStringLiteral("Botao2"), QStringLiteral("Cancelar"), 1680, y, 1500, 480);
  Botao1 = botao(Frame1, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 3720, y, 1500, 480);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  Text1 = CaixaTexto(Frame1, QStringLiteral("Text1"), 0, 0, 100, 100, false);
  Text1->hide();
  if (validos) {
    // The maintenance command is not offered: it has no action here.
    Command1 = new QPushButton(Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command1->hide();
  }

  // Keys and focus of the query fields.
  for (QComboBox* c : {Combo1, Combo2}) c->installEventFilter(this);
  // Enter and leaving the box do the same thing: they look up the typed code in the list.
  connect(NConta1, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) NConta_Enter(1);
  });
  connect(NConta2, &ctl::Controlo::KeyPress, this, [this](qint16& k) {
    if (k == 13) NConta_Enter(2);
  });
  connect(NConta1, &ctl::Controlo::LostFocus, this, [this] { NConta_Enter(1); });
  connect(NConta2, &ctl::Controlo::LostFocus, this, [this] { NConta_Enter(2); });
  // In the diary only the end date gets the key filter and the check on leaving; in the annulled
  // listing the start date gets them too.
  std::vector<ctl::Txt*> filtrados{Ate};
  if (!validos) filtrados.push_back(Desde);
  for (ctl::Txt* t : filtrados) {
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
    connect(t, &ctl::Controlo::LostFocus, this, [this, t] { Data_LostFocus(t); });
  }

  // Print panel.
  FramePrint = Painel(this, QStringLiteral("FramePrint"), QString(), 0, 0, 5400, 2700);
  Painel(FramePrint, QStringLiteral("Nimbreluro1"),
         validos ? QStringLiteral("Imprimir o Diário de Receitas e Despesas") : QStringLiteral("Imprimir Registos Anulados"),
         60, 60, 5280, 375, kFundoJanela);
  Rotulo(FramePrint, QStringLiteral("Label19"), QStringLiteral("Da Página Nº...:"), 240, 645, 1800, 255);
  Txt1 = CaixaTexto(FramePrint, QStringLiteral("Txt1"), 2160, 600, 900, 345, true);
  Rotulo(FramePrint, QStringLiteral("Label20"), QStringLiteral("Até à Página Nº...:"), 240, 1065, 1800, 255);
  Txt2 = CaixaTexto(FramePrint, QStringLiteral("Txt2"), 2160, 1020, 900, 345, true);
  Txt1->setTexto(QStringLiteral("1"));
  Txt2->setTexto(QStringLiteral("1"));
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setAplicarFoco(true);
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  }
  Botao8 = botao(FramePrint, QStringLiteral("Botao8"),
                 validos ? QStringLiteral("Impressora Definições") : QStringLiteral("Definições da Impressora"), 3300,
                 600, 1860, 765);
  Botao5 = botao(FramePrint, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 240, 1800, 1500, 480);
  Botao7 = botao(FramePrint, QStringLiteral("Botao7"), QStringLiteral("Ver Antes"), 1950, 1800, 1500, 480);
  Botao6 = botao(FramePrint, QStringLiteral("Botao6"), QStringLiteral("Cancelar"), 3660, 1800, 1500, 480);
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  // Placed over the page number boxes, so they are covered while the listing is being prepared;
  // the buttons at 1800 stay in view.
  InfP = Painel(FramePrint, QStringLiteral("InfP"), QString(), 120, 480, 5160, 1200, kFundoJanela);
  Label10 = Rotulo(InfP, QStringLiteral("Label10"), QStringLiteral("A preparar a listagem... Aguarde... "), 120, 150,
                   4900, 255, kAzul, true);
  Picture1 = new QProgressBar(InfP);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setTextVisible(false);
  Picture1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #00FF00; }"));
  Picture1->setGeometry(plat::twipsRect(120, 540, 4900, 420));
  InfP->hide();
  Label9 = new plat::RotuloOculto(QStringLiteral("Label9"), QString(), FramePrint);
  // Label9 stands between the print buttons and the printing: they send it their route, its click
  // starts the work, and Label9_Click reads the route back from it.
  connect(Label9, &plat::RotuloOculto::clicked, this, [this] { Label9_Click(); });
  FramePrint->hide();
}

// Sets the grid's headings and the widest useful limits, so that a query can be run without typing
// anything.
void JanelaListagemDiario::carregar() {
  comum::CursorEspera();
  const bool validos = modo_ == ModoDiario::Validos;
  // Only the heading row is left.
  Grid2->setRows(1);
  Grid2->setFormatString(validos ? QStringLiteral("NºReg|Data|NºConta|<Descrição|<Histórico|<Documento|<NºDoc|Receita|"
                                                  "Despesa|Soma|Data|Reg.Cx|Reg.Bk|d|C")
                                 : QStringLiteral("NºReg|Data|NºConta|Descrição|Histórico|Documento|NºDoc|Receita|"
                                                  "Despesa|Soma|Data"));
  for (int c = 0; c < Grid2->Cols(); ++c) Grid2->setColWidth(c, kLarguras[c]);
  if (validos) comum::PintarCabecalhoGrelha(*Grid2, rascunho_, janelas::Servicos().cabecalhoGrelha);

  const QString hoje = hojeTexto();
  // The diary opens on the year so far, the annulled listing on today alone.
  Desde->setTexto(validos ? comum::InicioAno(hoje) : hoje);
  Ate->setTexto(hoje);
  Desde->setTag(Desde->Texto());
  Ate->setTag(Ate->Texto());
  if (validos) Txt6->setTexto(TextoNumeroSimples(ContadorDiario()));

  QStringList contas;
  // The code must come first and be followed by a blank: codigoDaEntrada cuts there, and
  // NConta_Enter compares from the start of the entry.
  for (const RegConta& c : LerContas(true))
    contas << c.Codigo.trimmed() + QStringLiteral(" - ") + c.Designacao.trimmed();
  // The range below is preset from the first and last entries, so it depends on this order.
  std::sort(contas.begin(), contas.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (QComboBox* c : {Combo1, Combo2}) {
    // Refilling changes the current index; the blocker keeps those passing changes from being
    // signalled.
    QSignalBlocker b(c);
    c->clear();
    c->addItems(contas);
  }
  Combo1->setCurrentIndex(contas.isEmpty() ? -1 : 0);
  // An empty list gives -1, which is Qt's value for no selection.
  Combo2->setCurrentIndex(int(contas.size()) - 1);
  NConta1->setTexto(codigoDaEntrada(Combo1->currentText()));
  NConta2->setTexto(codigoDaEntrada(Combo2->currentText()));

  const QStringList tipos = ListaTiposDocumento();
  // Both lists must hold the same types in the same order, since the query passes on their indexes
  // and not their texts.
  for (QComboBox* c : {Doc1, Doc2}) {
    c->clear();
    c->addItems(tipos);
  }
  Doc1->setCurrentIndex(tipos.isEmpty() ? -1 : 0);
  Doc2->setCurrentIndex(int(tipos.size()) - 1);

  // Only places the controls here: the shadow is not visible yet, so its branch in dispor is
  // skipped.
  dispor();
  // The query panel is open over the empty grid until the first query; its shadow is
  // drawn once the window shows.
  Frame1->show();
  Frame1->raise();
  comum::CursorNormal();
}

// Leaves the print panel alone; Botao6_Click and a finished print close that one.
void JanelaListagemDiario::esconderPaineis() {
  SB1->hide();
  Frame1->hide();
}

// Gives a width to columns 11 and 12, Reg.Cx and Reg.Bk, which carregar set to 0. Only the diary's
// headings have these columns.
void JanelaListagemDiario::revelarLigacoes() {
  revelado_ = true;
  Grid2->setColWidth(11, 1000);
  Grid2->setColWidth(12, 1000);
}

// Reads the query panel, fills the grid and closes the panel. The rows, totals and any error text
// come back in one result from PreencherGrelhaDiario.
void JanelaListagemDiario::Botao1_Click() {
  correr([this] {
    const bool validos = modo_ == ModoDiario::Validos;
    comum::CursorEspera();
    if (validos)
      for (QLabel* l : {Label16, Label17, Label18}) l->setText(QStringLiteral("0"));
    Grid2->setRows(1);
    // Hidden, and later with redraw off, so the rows are not painted one by one while they are
    // added.
    Grid2->hide();

    // Lets a single code take in its subaccounts: in text order "111" falls between "11" and
    // "11z". The box itself is changed, so on a second query the two texts differ and no further z
    // is added.
    if (validos && NConta1->Texto() == NConta2->Texto()) NConta2->setTexto(NConta2->Texto() + QStringLiteral("z"));
    CamposFiltroDiario c;
    // The record number boxes exist only in the diary.
    if (validos) {
      c.registoDe = Txt5->Texto();
      c.registoAte = Txt6->Texto();
    }
    c.desde = Desde->Texto();
    c.ate = Ate->Texto();
    c.contaDe = NConta1->Texto();
    c.contaAte = NConta2->Texto();
    c.historicoDe = Txt3->Texto();
    c.historicoAte = Txt4->Texto();
    c.docDe = Doc1->currentIndex();
    c.docAte = Doc2->currentIndex();
    const FiltroDiario filtro = MontarFiltroDiario(c, modo_);

    // Taken from the list itself, so positions here match the indexes placed in the filter above.
    QStringList tipos;
    for (int i = 0; i < Doc1->count(); ++i) tipos << Doc1->itemText(i);
    Grid2->setRedraw(false);
    const PreenchimentoDiario res = PreencherGrelhaDiario(*Grid2, filtro, tipos);
    // Kept after the query because Label9_Click needs it to make the printed rows.
    resultado_ = res.resultado;
    if (res.revelarLigacoes) revelarLigacoes();
    if (validos && res.linhas > 0) {
      Label16->setText(TextoTotal(res.totais.receitas));
      Label17->setText(TextoTotal(res.totais.despesas));
      Label18->setText(TextoTotal(res.totais.resultado()));
    }
    // Row 0 holds the headings, so there is a first movement to select only when more than one row
    // exists.
    if (Grid2->Rows() > 1) {
      Grid2->setRow(1);
      Grid2->setCol(0);
    }
    Grid2->setTopRow(1);
    Grid2->setRedraw(true);
    Grid2->show();
    // Printing is offered only for a query that found something.
    Botao4->setEnabled(res.linhas > 0);
    esconderPaineis();
    comum::CursorNormal();
    // Shown last, when the grid is back, the panel closed and the cursor normal, so the message
    // does not stand over a half-updated window.
    if (!res.erro.isEmpty()) plat::MsgBox(res.erro, plat::vbCritical);
  });
}

void JanelaListagemDiario::Botao2_Click() { esconderPaineis(); }

void JanelaListagemDiario::Botao3_Click() {
  // The two panels share one shadow, so the other must be closed before this one opens;
  // Botao4_Click does the same the other way round.
  FramePrint->hide();
  mostrarPainel(Frame1);
}

void JanelaListagemDiario::Botao4_Click() {
  Frame1->hide();
  mostrarPainel(FramePrint);
  Txt1->setTexto(QStringLiteral("1"));
  const int n = std::max(0, Grid2->Rows() - 1);
  // Rounds up at 34 rows to a page: 34 rows give 1, 35 give 2 and an empty grid gives 0. The
  // heading row is not counted.
  Txt2->setTexto(QString::number((n + 33) / 34));
}

// Differs from Botao7_Click only in the route; both lead to the same printing code.
void JanelaListagemDiario::Botao5_Click() { janelas::Encaminhar(*this, Label9, janelas::Rota::Impressora); }

void JanelaListagemDiario::Botao7_Click() { janelas::Encaminhar(*this, Label9, janelas::Rota::Previsualizar); }

void JanelaListagemDiario::Botao6_Click() {
  SB1->hide();
  FramePrint->hide();
}

// The annulled listing only shows the dialog (no copies); the diary's takes its copies too.
// Both print the page range of their own panel: the dialog offers none.
void JanelaListagemDiario::Botao8_Click() {
  impressao::ConfigurarImpressoraActual(this, {.copias = modo_ == ModoDiario::Validos});
}

void JanelaListagemDiario::Voltar_Click() { close(); }

// The namespace is needed: without it the name would find this method, which takes no grid.
void JanelaListagemDiario::SomaGrid() { contas::SomaGrid(*Grid2); }

void JanelaListagemDiario::OrdenarColuna(int coluna) {
  // Not while a query or a print runs: the print reads the rows as it goes.
  correr([this, coluna] {
    comum::CursorEspera();
    OrdenarPorCabecalho(*Grid2, coluna, modo_);
    comum::CursorNormal();
  });
}

void JanelaListagemDiario::Grid2_Click() {
  // A click sorts only on the heading row; clicks on movements are ignored.
  if (Grid2->MouseRow() != 0) return;
  OrdenarColuna(Grid2->MouseCol());
}

// Copies the list's choice to its code box; NConta_Enter goes the other way.
void JanelaListagemDiario::Combo_LostFocus(int lista) {
  QComboBox* c = lista == 1 ? Combo1 : Combo2;
  ctl::Txt* campo = lista == 1 ? NConta1 : NConta2;
  campo->setTexto(codigoDaEntrada(c->currentText()));
}

// Selects the first entry that begins with the typed text, respecting case. "1" therefore stops at
// the first code starting with 1, and an empty box matches the first entry. Without a match the
// list keeps its choice, and the typed text is left as it is in either case.
void JanelaListagemDiario::NConta_Enter(int campo) {
  QComboBox* c = campo == 1 ? Combo1 : Combo2;
  const QString texto = (campo == 1 ? NConta1 : NConta2)->Texto();
  for (int i = 0; i < c->count(); ++i)
    if (c->itemText(i).startsWith(texto)) {
      // The selection follows the typed code silently, so nothing listening to the list reacts to
      // it.
      QSignalBlocker b(c);
      c->setCurrentIndex(i);
      return;
    }
}

void JanelaListagemDiario::Data_LostFocus(ctl::Txt* campo) {
  QString t = campo->Texto();
  std::optional<int> s = plat::dateTextSerial(t);
  // Text that is not a date is replaced by today; a readable date is rewritten in the program's
  // usual form.
  if (!s) s = plat::dateSerial(plat::today());
  if (s) campo->setTexto(plat::dateText(*s));
}

// Prepares the pages once and then sends them to the preview or the printer. Both routes use the
// page limits typed in the print panel.
void JanelaListagemDiario::Label9_Click() {
  correr([this] {
    comum::CursorEspera();
    const bool validos = modo_ == ModoDiario::Validos;
    DadosImpressaoDiario dados;
    dados.modo = modo_;
    dados.desde = Desde->Texto();
    dados.ate = Ate->Texto();
    dados.paginaDe = Txt1->Texto();
    dados.paginaAte = Txt2->Texto();
    // The query's rows as the window keeps them, in the grid's present order, each made from
    // its movement as it is printed.
    LinhasDaGrelha(dados, *Grid2, resultado_);
    InfP->show();
    InfP->raise();
    // The maximum is at least 1 because QProgressBar shows a busy animation for the range 0 to 0;
    // it is capped because the row count is a size_t and the bar takes an int.
    Picture1->setRange(0, std::max<int>(1, int(std::min<size_t>(dados.numeroLinhas, size_t(INT_MAX)))));
    Picture1->setValue(0);
    // Lets the progress panel appear before the long work starts.
    plat::CederEventos();
    plat::Yielder ceder;
    const impressao::ResultadoListagem res = ImprimirDiario(dados, [&](int feitas, int) {
      Picture1->setValue(feitas);
      // Called at every progress step so the window can repaint while the pages are being made.
      ceder();
    });
    if (res.ok) {
      // Starts as an empty range, last page below first, until the typed limits are worked out
      // against the number of pages made.
      qint16 de = 1, ate = 0;
      impressao::IntervaloPaginas(dados.paginaDe, dados.paginaAte, res.paginas, de, ate);
      if (janelas::RotaDe(Label9) == janelas::Rota::Previsualizar) {
        QList<qint16> paginas;
        // The counter is an int, so it can step past the largest qint16 and end the loop.
        for (int p = de; p <= ate; ++p) paginas << qint16(p);
        impressao::VaBvx::Abrir(res.spool, paginas, TituloDiario(modo_, dados.desde, dados.ate),
                     validos ? impressao::OrientacaoImpressora() : 0);
      } else {
        // The printer route closes the panel and its shadow; after a preview they stay open, ready
        // for printing.
        impressao::ImprimirSpoolImpressoraActual(res.spool, de, ate);
        SB1->hide();
        FramePrint->hide();
      }
    }
    // Outside the test on the result, so the progress panel also goes away when the listing
    // failed.
    InfP->hide();
    comum::CursorNormal();
  });
}

// Stretches the design layout to the window. A window of 12000 by 9000 twips gives dx 2400 and dy
// 1800, so Lx2 becomes 11760 by 7320 and Lx3 moves down to 8100.
void JanelaListagemDiario::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Never below zero: in a window smaller than the design size the controls keep their original
  // places and sizes.
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  if (9360 + dx > w && w > 0 && dx > 0) return;
  LX1->Move(120, 120, 9360 + dx, 495);
  Lx2->Move(120, 720, 9360 + dx, 5520 + dy);
  Grid2->setGeometry(plat::twipsRect(60, 60, 9240 + dx, 5400 + dy));
  Lx3->Move(120, 6300 + dy, 9360 + dx, 780);
  // The buttons keep their size and move with the right edge.
  Botao3->Move(5700 + dx, 120, 1095, 540);
  Botao4->Move(6900 + dx, 120, 1095, 540);
  Voltar->Move(8100 + dx, 120, 1095, 540);
  // The pictures lie behind the panels: a strip behind the title and the backdrop.
  if (Image3[0]) Image3[0]->setGeometry(plat::twipsRect(0, 0, 9600 + dx, 735));
  // The pictures are made only for the diary, hence the test.
  if (Image3[1]) Image3[1]->setGeometry(plat::twipsRect(0, 735, 9600 + dx, 6465 + dy));
  janelas::Centrar(Frame1);
  janelas::Centrar(FramePrint);
  // Centring has moved the open panel, so it is shown again to bring the shadow back under it.
  if (SB1->isVisible()) {
    QWidget* aberto = Frame1->isVisible() ? static_cast<QWidget*>(Frame1) : FramePrint;
    if (aberto->isVisible()) mostrarPainel(aberto);
  }
}

void JanelaListagemDiario::depoisDeMostrar() {
  // isVisible is true only once the window itself is on screen, so this cannot be done during the
  // load.
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

bool JanelaListagemDiario::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (obj == Combo1) Combo_LostFocus(1);
    else if (obj == Combo2) Combo_LostFocus(2);
  }
  // The event is passed on, so the list still does its own handling of the lost focus.
  return QWidget::eventFilter(obj, e);
}

}  // namespace contas
