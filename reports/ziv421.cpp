/*
 * Builds the filtered summary windows and runs the diary pass from their filter panel. The
 * constructor creates the controls and then loads the lists and the default period into them, an
 * order the loading depends on. Botao2_Click leads to consultar, directly by week and through one
 * of two hidden labels by day. There the fields are copied into a FiltroResumo, turned into a
 * request, run, and the resulting table is put into the grid. The check box, the wait panel and
 * the hidden labels exist by day only, so shared code must test for the type or for null before
 * using them.
 */
#include "reports/ziv421.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "common/datas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/yield.h"

namespace relatorios {

// Both code bounds and both type bounds are always set, so the pass always applies these two
// filters. The sum modes stay at their defaults: plain floating point for the groups, fixed point
// for the totals.
PedidoVarrimento PedidoFiltrado(const FiltroResumo& f, Agrupamento agrupamento) {
  PedidoVarrimento p;
  p.regra.desde = comum::ValorData(f.desde);
  p.regra.ate = comum::ValorData(f.ate);
  p.regra.contaDe = f.contaDe;
  p.regra.contaAte = f.contaAte;
  // Positions 0 and 2 give types 1 to 3. With nothing chosen in either list the range is 0 to 0,
  // which only a record of type 0 meets.
  p.regra.tipoDe = double(f.posicaoDe) + 1;
  p.regra.tipoAte = double(f.posicaoAte) + 1;
  p.agrupamento = agrupamento;
  return p;
}

QuadroResumo ResumoFiltrado(const PedidoVarrimento& pedido) {
  OpcoesQuadro o;
  o.omitirVazios = false;
  o.comSaldo = false;
  return MontarQuadro(pedido, VarrerDiario(pedido), o);
}

namespace {

constexpr int kColunas = 10;
// The two width tables differ in the first column only.
constexpr int kLargurasDias[kColunas] = {1300, 1300, 700, 1300, 1300, 700, 1300, 1300, 700, 1300};
constexpr int kLargurasSemanas[kColunas] = {1200, 1300, 700, 1300, 1300, 700, 1300, 1300, 700, 1300};

// The filter panel (twips): one field a row from kTopoCampos on.
constexpr int kPainelL = 6495;
constexpr int kTopoCampos = 720, kPasso = 420, kAlturaCampo = 345;
// Labels start at 240 and end at 1980, the code fields run from 2040 to 3135, and the lists from
// 3240 to 6255, which leaves 240 to the panel's right edge.
constexpr int kRotuloL = 1740, kCampoE = 2040, kCodigoL = 1095, kListaE = 3240, kListaL = 3015;

constexpr quint32 kBranco = 0x00FFFFFF;

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

// An account list entry: its text up to the first blank (the code).
QString codigoDaEntrada(const QString& entrada) {
  // The entry "12 - Caixa" gives 12. An entry without a blank, such as the empty text of an empty
  // list, gives an empty code.
  const int i = int(entrada.indexOf(QLatin1Char(' ')));
  return i < 0 ? QString() : entrada.left(i);
}

}  // namespace

JanelaResumoFiltrado::JanelaResumoFiltrado(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent)
    : MolduraResumo(nome, parent), tipo_(tipo) {
  setWindowTitle(QString());
  criarControlos();
  carregar();
}

void JanelaResumoFiltrado::criarControlos() {
  using namespace janelas;
  const bool dias = porDias();

  criarFundo();
  criarTitulo(dias ? QStringLiteral("Resumo de Receitas e Despesas por Dias da Semana")
                   : QStringLiteral("Resumo de Receitas e Despesas por Semanas do Ano"));
  criarGrelha();
  criarBarra();
  criarBotoesBarra();

  SB1 = CaixaSombra(this);

  // The filter panel.
  const int linhas = 6;
  // Six rows put the option at 720 + 2520 + 60 = 3300. The buttons then stand at 3855 by day, and
  // at 3300 by week, where there is no check box. The number of rows must match the fields created
  // below.
  const int topoOpcao = kTopoCampos + linhas * kPasso + 60;
  const int topoBotoes = dias ? topoOpcao + 555 : topoOpcao;
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 1200, 2400, kPainelL, topoBotoes + 615 + 120,
                  kFundoJanela);
  Painel(Frame1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Receitas e Despesas"), 120, 120,
         kPainelL - 240, 495);
  int y = kTopoCampos;
  // Takes y by reference, so each label lands on the row being built; call it before y moves on.
  auto rotulo = [&](const QString& nome, const QString& texto) {
    QLabel* l = Rotulo(Frame1, nome, texto, 240, y + 45, kRotuloL, 255, kAzul, true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  };
  rotulo(QStringLiteral("Label1"), QStringLiteral("Desde...........:"));
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), kCampoE, y, 1335, kAlturaCampo, true);
  campoData(Desde);
  y += kPasso;
  rotulo(QStringLiteral("Label2"), QStringLiteral("Até.................:"));
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), kCampoE, y, 1335, kAlturaCampo, true);
  campoData(Ate);
  y += kPasso;
  rotulo(QStringLiteral("Label3"), QStringLiteral("da Conta nº...:"));
  NConta1 = CaixaTexto(Frame1, QStringLiteral("NConta1"), kCampoE, y, kCodigoL, kAlturaCampo, false);
  Combo1 = Lista(Frame1, QStringLiteral("Combo1"), {}, kListaE, y, kListaL, kAlturaCampo);
  y += kPasso;
  rotulo(QStringLiteral("Label4"), QStringLiteral("à Conta nº.....:"));
  NConta2 = CaixaTexto(Frame1, QStringLiteral("NConta2"), kCampoE, y, kCodigoL, kAlturaCampo, false);
  Combo2 = Lista(Frame1, QStringLiteral("Combo2"), {}, kListaE, y, kListaL, kAlturaCampo);
  y += kPasso;
  rotulo(QStringLiteral("Label5"), QStringLiteral("Do Doc..........:"));
  // The width is worked out so that these lists end at the same right edge as the account lists
  // above.
  Doc1 = Lista(Frame1, QStringLiteral("Doc1"), {}, kCampoE, y, kListaE + kListaL - kCampoE, kAlturaCampo);
  y += kPasso;
  rotulo(QStringLiteral("Label6"), QStringLiteral("Ao Doc..........:"));
  Doc2 = Lista(Frame1, QStringLiteral("Doc2"), {}, kCampoE, y, kListaE + kListaL - kCampoE, kAlturaCampo);
  for (ctl::Txt* t : {NConta1, NConta2}) t->setAplicarFoco(true);
  // Leaving one of these lists copies its code into the text field beside it, through eventFilter
  // and Combo_LostFocus.
  for (QComboBox* c : {Combo1, Combo2}) c->installEventFilter(this);

  if (dias) {
    ChBx2 = new ctl::ChBx(Frame1);
    ChBx2->setObjectName(QStringLiteral("ChBx2"));
    ChBx2->setBackcolor(kFundoJanela);
    ChBx2->setForeColor(kAzul);
    ChBx2->setCaption(
        QStringLiteral("Compactar valores aos dias da semana sem diferenciar datas? Clique se sim."));
    ChBx2->Move(120, topoOpcao, kPainelL - 240, 435);
    // Starts pressed, so the first run by day folds onto the weekdays unless the user clears it.
    ChBx2->setPressed(true);
  }

  // The two buttons sit either side of the middle: 1687 to 3142 and 3352 to 4807, with 210 between
  // them.
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), kPainelL / 2 - 1560, topoBotoes,
                       1455, 615);
  Botao2 = BotaoImagem(Frame1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), kPainelL / 2 + 105, topoBotoes,
                       1455, 615);

  if (dias) {
    // The wait panel covers the fields while the diary is read.
    InfoLer = Painel(Frame1, QStringLiteral("InfoLer"), QString(), 120, kTopoCampos - 60, kPainelL - 240,
                     topoBotoes - kTopoCampos - 60, kFundoJanela);
    // The wait panel spans 660 to 3735 and so stops 120 short of the buttons. Its contents are
    // placed around its middle.
    const int meio = InfoLer->Height() / 2;
    QLabel* aguarde = Rotulo(InfoLer, QStringLiteral("Label9"),
                             QStringLiteral("Aguarde a leitura dos dados necessários..."), 120, meio - 420,
                             kPainelL - 480, 255, kAzul, true);
    aguarde->setAlignment(Qt::AlignCenter);
    INF = new plat::Imagem(QStringLiteral("INF"), InfoLer);
    INF->setBackColor(kBranco);
    INF->setBorderStyle(1);
    INF->setStretch(true);
    INF->Move(120, meio - 60, kPainelL - 480, 345);
    InfoLer->hide();
    Ler1 = new plat::RotuloOculto(QStringLiteral("Ler1"), QString(), this);
    Ler2 = new plat::RotuloOculto(QStringLiteral("Ler2"), QString(), this);
    // Each hidden label stands for one grouping, and a click on it, also one made by code, starts
    // that run.
    connect(Ler1, &plat::RotuloOculto::clicked, this, [this] { consultar(relatorios::Agrupamento::Dia); });
    connect(Ler2, &plat::RotuloOculto::clicked, this, [this] { consultar(relatorios::Agrupamento::DiaSemana); });
  }

  // The data is fetched when the function is called, so a listing shows the grid as it stands
  // then.
  criarImpressao(tipo_, [this] { return dados(); });
  ligarBotoes();
  baixarFundo();
}

void JanelaResumoFiltrado::prepararGrelha() {
  const bool dias = porDias();
  montarGrelha(cabecalhosResumo(dias ? QStringLiteral("Dia") : QStringLiteral("Semana Nº"),
                                dias ? QStringLiteral("Total do Dia") : QStringLiteral("Total Semana"),
                                dias ? QStringLiteral("Resultado-Dia") : QStringLiteral("Resultado Sem."), false),
               dias ? kLargurasDias : kLargurasSemanas);
}

// The grid is laid out first, then the period, the account lists and the document types are filled
// in. The panel therefore opens with a complete filter that takes in the whole of each list.
void JanelaResumoFiltrado::carregar() {
  comum::CursorEspera();
  prepararGrelha();
  const QString hoje = hojeTexto();
  // By week the period starts on 1 January of the current year; by day it starts where
  // InicioSemana puts the start of today's week.
  Desde->setTexto(porDias() ? comum::InicioSemana(hoje) : QStringLiteral("01-01-") + QString::number(plat::today().year()));
  Ate->setTexto(hoje);

  // Live accounts, sorted by their text; both lists alike.
  QStringList contas;
  for (const contas::RegConta& c : contas::LerContas(true))
    contas << c.Codigo.trimmed() + QStringLiteral(" - ") + c.Designacao.trimmed();
  std::sort(contas.begin(), contas.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (QComboBox* c : {Combo1, Combo2}) {
    // Signals are held back only while this list is refilled; the blocker ends with each turn of
    // the loop, before an index is chosen.
    QSignalBlocker b(c);
    c->clear();
    c->addItems(contas);
  }
  Combo1->setCurrentIndex(contas.isEmpty() ? -1 : 0);
  // The last entry, or -1 for an empty list, so that no separate test is needed.
  Combo2->setCurrentIndex(int(contas.size()) - 1);
  // Choosing an index by code moves no focus, so the code fields have to be filled by calling the
  // handler directly.
  Combo_LostFocus(Combo1);
  Combo_LostFocus(Combo2);

  // Document types in file order; position p is type p + 1.
  const QStringList tipos = contas::ListaTiposDocumento();
  for (QComboBox* c : {Doc1, Doc2}) {
    QSignalBlocker b(c);
    c->clear();
    c->addItems(tipos);
  }
  Doc1->setCurrentIndex(tipos.isEmpty() ? -1 : 0);
  Doc2->setCurrentIndex(int(tipos.size()) - 1);

  dispor();
  abrirPeriodo();
  comum::CursorNormal();
}

// ---- the computation ---------------------------------------------------------------------

void JanelaResumoFiltrado::Botao2_Click() {
  // One run at a time: the read by day yields, and a listing of the panel may be yielding.
  if (ocupado_ || (painel && painel->ocupado())) return;
  // The week window must leave here, since the check box and both hidden labels used below are
  // null in it.
  if (!porDias()) {
    consultar(relatorios::Agrupamento::Semana);
    return;
  }
  (ChBx2->Pressed() ? Ler2 : Ler1)->click();
}

void JanelaResumoFiltrado::consultar(relatorios::Agrupamento agrupamento) {
  using namespace relatorios;
  // Checked again because a click on a hidden label gets here without passing through
  // Botao2_Click.
  if (painel && painel->ocupado()) return;
  correr([&] {
    const bool dias = porDias();

    // The fields as they stand at the click, whatever is typed while the diary is read.
    // The upper code takes its "z" once: the fields then differ on the next run.
    QString contaAte = NConta2->Texto();
    // The local copy goes into the filter and the field is updated to match, so the user sees the
    // bound that was applied.
    if (AlargarContaAte(NConta1->Texto(), contaAte)) NConta2->setTexto(contaAte);

    FiltroResumo f;
    f.desde = Desde->Texto();
    f.ate = Ate->Texto();
    f.contaDe = NConta1->Texto();
    f.contaAte = contaAte;
    f.posicaoDe = Doc1->currentIndex();
    f.posicaoAte = Doc2->currentIndex();

    comum::CursorEspera();
    if (dias) {
      // The bar is reset before the panel is shown, so the end state of an earlier run does not
      // appear.
      janelas::BarraProgresso(INF, 0, 0);
      InfoLer->show();
      InfoLer->raise();
    }
    // Drops the data rows of the previous run and leaves the two heading rows.
    Grid2->setRows(2);
    if (dias) {
      // Gives the wait panel a chance to be painted before the reading begins.
      plat::CederEventos();
      lerEscala();
    }

    PedidoVarrimento p = PedidoFiltrado(f, agrupamento);
    // By week no callback is set, so the pass runs through without yielding to the event loop.
    if (dias) p.progresso = [this](double registo) { progresso(registo); };

    QuadroResumo q = ResumoFiltrado(p);

    // Redrawing stays off until the rows are in, so the grid is not repainted row by row.
    Grid2->setRedraw(false);
    // The date of a day is centred; a weekday's name and a week's number keep the default.
    Grid2->setColAlignment(0, agrupamento == Agrupamento::Dia ? plat::flexAlignCenterCenter : plat::flexAlignGeneral);
    encherLinhas(std::move(q));
    // Row 2 is the first data row; the test avoids scrolling to it when there is none.
    if (Grid2->Rows() > 2) Grid2->setTopRow(2);
    Grid2->setRedraw(true);

    // The wait panel is null by week. Hiding the filter panel last uncovers the filled grid.
    if (InfoLer) InfoLer->hide();
    SB1->hide();
    Frame1->hide();
    comum::CursorNormal();
  });
}

// ---- the other handlers ------------------------------------------------------------------

void JanelaResumoFiltrado::Combo_LostFocus(QComboBox* lista) {
  // Any list other than the two account lists is ignored.
  ctl::Txt* campo = lista == Combo1 ? NConta1 : lista == Combo2 ? NConta2 : nullptr;
  if (!campo) return;
  comum::CursorEspera();
  // Replaces whatever the field held, including a typed code or an appended z, with the code of
  // the chosen entry.
  campo->setTexto(codigoDaEntrada(lista->currentText()));
  comum::CursorNormal();
}

bool JanelaResumoFiltrado::eventFilter(QObject* obj, QEvent* e) {
  // The event is only observed: it still goes to the base class, so the list handles its own loss
  // of focus.
  if (e->type() == QEvent::FocusOut && (obj == Combo1 || obj == Combo2)) Combo_LostFocus(static_cast<QComboBox*>(obj));
  return QWidget::eventFilter(obj, e);
}

}  // namespace relatorios
