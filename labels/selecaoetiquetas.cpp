/*
 * Runs the windows that choose records and print them as labels, address sheets or envelopes, all
 * from one class steered by a DefinicaoSelecao. encher reads the data file once: an accepted
 * record becomes a row of Grid1 and a key in chaves_, and the row carries the 1-based index of its
 * key, so sorting and moving rows to Grid2 keep the tie to the record. The print panel leaves its
 * route in Label1, and imprimir then turns the rows of Grid2, top to bottom, into record numbers
 * for correrImpressao. ocupado_ holds off the handlers that would disturb a run, and aEncher_
 * keeps the code boxes still while Grid1 is filled.
 */
#include "labels/selecaoetiquetas.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/ficheiros/imoveis.h"
#include "common/datas.h"
#include "common/gerirficheiros.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/recordscan.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/dialogoimpressora.h"
#include "printing/impressora.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace etiquetas {

namespace {

using namespace janelas;

// Width and height of the side and panel buttons, in twips like the other design measures here.
constexpr int kBotaoL = 1695, kBotaoA = 615;
constexpr quint32 kPreto = 0x00000000, kBranco = 0x00FFFFFF, kCinzento = 0x00808080;

const QString kMedidas = QStringLiteral("Medidas na Impressão ");

// The number a text begins with (blanks before it, a sign, digits, a decimal point); 0 when
// it begins with none: "007" and "7" are equal, "" is 0.
double valorInicial(QStringView t) {
  // Traced on " -12.5 A": the blank is skipped, then the sign, "12", the point and "5" are taken,
  // so the slice is "-12.5". "A12" leaves an empty slice and gives 0.
  qsizetype i = 0;
  while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
  const qsizetype inicio = i;
  // The digit tests below also ask for a code under 128, because isDigit alone accepts the digits
  // of other scripts.
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
  }
  bool ok = false;
  const double v = t.sliced(inicio, i - inicio).toString().toDouble(&ok);
  // An empty slice, a lone sign or a value too large for a double ends here as 0.
  return ok && std::isfinite(v) ? v : 0;
}

// Turns one raw record into a grid row and its key; false makes encher skip the record. The cells
// must come in the column order of `formato`, six here.
bool linhaEntidade(const char* p, plat::LinhaGrelha& l, ChaveSelecao& k) {
  const terceiros::RegRecEnt e = terceiros::kRegRecEnt.decode(p);
  if (e.Activo != 1.0f) return false;  // annulled, or never written
  // The key keeps the code as text and the record number apart from it. A negative number becomes
  // 0, which the print run takes as no card.
  k = {std::max<qint32>(0, e.codint), e.Codigo};
  l.celula(e.Codigo);
  l.celula(e.Nome);
  l.celula(e.Morada1);
  l.celula(e.Morada2);
  l.celula(e.Localidade);
  // The record number goes into the column of width 0, where it serves as the last sort key.
  l.celula(QString::number(e.codint));
  return true;
}

// Rewrites a date text in the form composeDateText gives; a text that does not parse as a date is
// shown as it stands.
QString textoData(const QString& data) {
  int y = 0, m = 0, d = 0;
  return plat::parseDateText(data, y, m, d) ? plat::composeDateText(y, m, d) : data;
}

// The counterpart of linhaEntidade for the property file: five cells, matching the five columns
// set in DefinicaoIMB32.
bool linhaImovel(const char* p, plat::LinhaGrelha& l, ChaveSelecao& k) {
  const imobilizado::RegImovel i = imobilizado::kRegImovel.decode(p);
  if (i.Estado != imobilizado::EstadoActivo) return false;  // written off, or never written
  // The code is made from the number, padded to four digits: 7 shows as "0007". Typing 7 still
  // finds it, since procurarCodigo compares values and not texts.
  k = {std::max<qint32>(0, i.Numero), plat::Format(i.Numero, QStringLiteral("0000"))};
  l.celula(k.codigo);
  l.celula(i.Descricao);
  l.celula(textoData(i.DataAquisicao));
  // The date again as a number, in a column of width 0 beside the readable one.
  l.celula(plat::Format(comum::ValorData(i.DataAquisicao), QStringLiteral("######")));
  l.celula(QString::number(i.Numero));
  return true;
}

// Captions for the designer's page panel, by position: top, left, vertical gap, horizontal gap,
// count across, count down. DefinicaoTrc392 replaces them in the same order.
const QStringList kMedidasEtiquetas{
    QStringLiteral("Distãncia entre o Topo do Papel e a 1ª Etiqueta"),
    QStringLiteral("Distãncia da Margem esquerda à 1ª Etiqueta"),
    QStringLiteral("Distãncia entre Etiquetas na Vertical"),
    QStringLiteral("Distãncia entre Etiquetaa na Horizontal"),
    QStringLiteral("Nº de Etiquetas na Horizontal"),
    QStringLiteral("Nº de Etiquetas na Vertical")};

// The base that the four public definitions start from. A value changed here reaches each of them
// that does not set that field itself.
DefinicaoSelecao entidades() {
  DefinicaoSelecao d;
  d.nome = QStringLiteral("Trc39");
  d.titulo = QStringLiteral("Impressão de Etiquetas");
  d.tituloImpressao = QStringLiteral("Imprimir Etiquetas");
  d.botaoDesenho = QStringLiteral("Definir Etiquetas");
  d.porSeleccionar = QStringLiteral("Entidades por Seleccionar");
  d.seleccionados = QStringLiteral("Entidades Seleccionadas");
  d.dicaCima = QStringLiteral("Nº de Sócio + Enter");
  d.dicaBaixo = QStringLiteral("Digite Enter depois do Nº de Sócio para o Remover da Selecção");
  d.naoEncontrado = QStringLiteral("Nº de Entidade Não encontrado ou já seleccionado...");
  d.naoEncontradoBaixo = QStringLiteral("Nº de Entidade Não encontrado ou já removido da selecção...");
  d.semSeleccao = QStringLiteral(
      "Seleccione as entidades da tabela superior para a tabela inferior com double click ou enter, primeiro");
  d.semDesenho = QStringLiteral(
      "Ainda não foi definido o modelo das etiquetas. Defina o modelo das etiquetas e volte a tentar a impressão...");
  d.ligacao = &desenho::LigacaoEntidades;
  d.linha = linhaEntidade;
  // One column per part between the bars, "^" centred and "<" to the left. The parts must agree in
  // number and order with the cells of linhaEntidade and with `larguras`.
  d.formato = QStringLiteral("^Código|<Nome da Entidade|<Morada||<Localidade|Codint");
  d.larguras = {1000, 3700, 3400, 3400, 3000, 0};
  // Index of the Codint column, where the sorts from a header click or an order box end. Rows
  // equal in the columns before it are then settled by record number.
  d.colunaChave = 5;
  // The first sort runs over columns 1 to 5: by name, then both address columns, the locality and
  // the record number.
  d.fimOrdemCarga = 5;
  d.caixasOrdem = {QStringLiteral("Ordenar por Código"), QStringLiteral("Ordenar por Nome"),
                   QStringLiteral("Ordenar por Morada"), QStringLiteral("Ordenar por Localidade")};
  // The same name serves the designer and the print run; both get it through ficheiroDesenho.
  d.abertura.ficheiro = QStringLiteral("EntEtiquetas.inf");
  d.abertura.titulo = QStringLiteral("Definir Etiquetas");
  d.abertura.medidas = kMedidasEtiquetas;
  d.abertura.infMed = kMedidas;
  return d;
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference handed out stays valid
// for a window opened with it. The three definitions below work the same way.
const DefinicaoSelecao& DefinicaoTrc39() {
  static const DefinicaoSelecao d = entidades();
  return d;
}

// Same entities, columns and record layout as DefinicaoTrc39; what changes is the wording and the
// design file, so the two designs are kept apart.
const DefinicaoSelecao& DefinicaoTrc392() {
  static const DefinicaoSelecao d = [] {
    DefinicaoSelecao r = entidades();
    // The name is also what abrir passes to ctl::AbrirJanela, so each definition needs its own.
    r.nome = QStringLiteral("Trc392");
    r.titulo = QStringLiteral("Impressão de Endereços em Folha A-4");
    r.tituloImpressao = QStringLiteral("Imprimir Endereços");
    r.botaoDesenho = QStringLiteral("Definir Mod. Impressão");
    r.semDesenho = QStringLiteral(
        "Ainda não foi definido o modelo de impressão. Defina o modelo de impressão e volte a tentar a impressão...");
    r.abertura.ficheiro = QStringLiteral("EntFlha4.inf");
    r.abertura.titulo = QStringLiteral("Definir Endereços em folha A-4");
    r.abertura.medidas = {QStringLiteral("Distãncia entre o Topo do Papel e a 1ª Impressão"),
                          QStringLiteral("Distãncia da Margem esquerda à 1ª Impressão"),
                          QStringLiteral("Distãncia entre Impressões na Vertical"),
                          QStringLiteral("Distãncia entre Impressões na Horizontal"),
                          QStringLiteral("Nº de Impressões na Horizontal"),
                          QStringLiteral("Nº de Impressões na Vertical")};
    return r;
  }();
  return d;
}

// The definition with envelope sizes. A list that is not empty is what sets envelopes_ in the
// window, and with it the size options, the landscape paper and the choice of design by size.
const DefinicaoSelecao& DefinicaoTrc391() {
  static const DefinicaoSelecao d = [] {
    DefinicaoSelecao r = entidades();
    r.nome = QStringLiteral("Trc391");
    r.titulo = QStringLiteral("Impressão de Envelopes");
    r.tituloImpressao = QStringLiteral("Imprimir Envelopes");
    r.botaoDesenho = QStringLiteral("Definir Impressão");
    // The page-panel captions stay the designer's own.
    r.abertura.ficheiro.clear();
    r.abertura.titulo = QStringLiteral("Definir Envelopes");
    r.abertura.medidas.clear();
    // Each size has a design file of its own; the position in this list is also the index of its
    // option button.
    r.envelopes = {{QStringLiteral("162 x 115mm"), QStringLiteral("TrcEenv0.inf")},
                   {QStringLiteral("220 x 110mm"), QStringLiteral("TrcEenv1.inf")},
                   {QStringLiteral("229 x 162mm"), QStringLiteral("TrcEenv2.inf")},
                   {QStringLiteral("325 x 230mm"), QStringLiteral("TrcEenv3.inf")}};
    // Index into the list above, counted from 0: 1 marks "220 x 110mm" when the window opens.
    r.envelopeInicial = 1;
    return r;
  }();
  return d;
}

// Property labels. Whatever is not set here, such as the print panel's title and the captions of
// the measures, comes from entidades.
const DefinicaoSelecao& DefinicaoIMB32() {
  static const DefinicaoSelecao d = [] {
    DefinicaoSelecao r = entidades();
    r.nome = QStringLiteral("IMB32");
    r.titulo = QStringLiteral("Impressão de Etiquetas de Imóveis");
    r.porSeleccionar = QStringLiteral("Imóveis por Seleccionar");
    r.seleccionados = QStringLiteral("Imóveis Seleccionados");
    r.dicaCima = QStringLiteral("Nº do Imóvel + Enter");
    r.dicaBaixo = QStringLiteral("Digite Enter depois do Nº do Imóvel para o Remover da Selecção");
    r.naoEncontrado = QStringLiteral("Nº de Imóvel Não encontrado ou já seleccionado...");
    r.naoEncontradoBaixo = QStringLiteral("Nº de Imóvel Não encontrado ou já removido da selecção...");
    r.semSeleccao = QStringLiteral(
        "Seleccione os imóveis da tabela superior para a tabela inferior com double click ou enter, primeiro");
    // Data binding, row function, format, widths and key column describe one record layout and
    // must change together; a mix with the entity values would put cells under the wrong headings.
    r.ligacao = &desenho::LigacaoImoveis;
    r.linha = linhaImovel;
    r.formato = QStringLiteral("^Código|<Designação do Imóvel|^Data Aquisição|Data|Cod");
    r.larguras = {1000, 3700, 2000, 0, 0};
    r.colunaChave = 4;
    // The load sorts on column 1 alone, the designation, where the entity windows go on through
    // column 5.
    r.fimOrdemCarga = 1;
    // With this set, Botao14_Click sorts the refilled upper grid; without it the rows stay in file
    // order after a reset.
    r.ordenarAoRepor = true;
    r.caixasOrdem = {QStringLiteral("Ordenar por Código"), QStringLiteral("Ordenar por Nome")};
    r.abertura.ficheiro = QStringLiteral("ImbEtiquetas.inf");
    return r;
  }();
  return d;
}

namespace {

// A separator line across, `largura` pixels thick.
QFrame* linha(QWidget* pai, const QString& nome, quint32 cor) {
  // A bare frame filled with its window colour. Without autoFillBackground the palette colour
  // would not be painted. Its place and size come from porLinha.
  auto* l = new QFrame(pai);
  l->setObjectName(nome);
  l->setFrameShape(QFrame::NoFrame);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, plat::oleColor(cor));
  l->setPalette(p);
  return l;
}

void porLinha(QFrame* l, int x1, int x2, int y) {
  // Line1 and Line2 are not created in the envelopes window, yet dispor places them in every case.
  if (!l) return;
  const int px = plat::twipsToPixels(x1), py = plat::twipsToPixels(y);
  // Two pixels thick, starting one pixel above y so that the line straddles it. The width is taken
  // between the two converted ends, so the right end falls on x2.
  l->setGeometry(px, py - 1, plat::twipsToPixels(x2) - px, 2);
}

// Sorts every data row on the key columns c1..c2; the current column becomes c1.
void ordenar(plat::Grelha* g, int c1, int c2, int modo) {
  // Beyond this check c1 is at most Cols() - 1, which std::clamp below needs: its lower bound may
  // not exceed its upper one.
  if (c1 < 0 || c1 >= g->Cols()) return;
  const int vista = g->LeftCol();
  g->setRow(g->Row());  // a sort over the rows marked would leave the others out
  g->setCol(c1);
  // An end column left of c1 becomes c1, and one past the grid becomes the last column.
  g->setColSel(std::clamp(c2, c1, g->Cols() - 1));
  g->setSort(modo);
  g->setLeftCol(vista);  // the view stays where the user had it
}

}  // namespace

// ---- load ----------------------------------------------------------------------------------

SelecaoEtiquetas::SelecaoEtiquetas(const DefinicaoSelecao& d, QWidget* parent)
    : JanelaTrabalho(parent), def_(d), envelopes_(!d.envelopes.empty()) {
  PrepararJanela(*this, def_.nome, kLargura, kAltura);
  setWindowTitle(def_.titulo);
  plat::maximizar(*this);
  // The order counts from here: the grids must exist before they get their columns, have columns
  // before encher writes rows, and have rows before the first sort.
  criarControlos();
  comum::CursorEspera();
  prepararGrelhas();
  // The envelopes print across the paper from the load on; a printer that refuses is
  // passed over.
  if (envelopes_) impressao::DefinirOrientacaoImpressora(2);
  encher();
  // The code boxes start at "1", whatever row the sort leaves current.
  aEncher_ = true;
  ordenar(Grid1, 1, def_.fimOrdemCarga, plat::flexSortGenericAscending);
  aEncher_ = false;
  comum::CursorNormal();
  dispor();
}

SelecaoEtiquetas::~SelecaoEtiquetas() = default;

// Creates the controls at their design places, in twips, and connects them. dispor later moves and
// stretches them from those same figures, so a place changed here must be changed there too.
void SelecaoEtiquetas::criarControlos() {
  LB1 = Titulo(this, QStringLiteral("LB1"), def_.titulo, 120, 120, 9375, 495, 12);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 7335, 3135);
  Label2 = Rotulo(LB2, QStringLiteral("Label2"), def_.porSeleccionar, 120, 120, 3735, 255, kAzul, true);
  Label8 = Rotulo(LB2, QStringLiteral("Label8"), QStringLiteral("Código"), 5280, 120, 855, 255, kAzul, true);
  // The numbering is crossed: Txt2 belongs to the upper Grid1, and Txt1 to the lower Grid2.
  Txt2 = CaixaTexto(LB2, QStringLiteral("Txt2"), 6120, 120, 1095, 315, true);
  LB4 = Painel(LB2, QStringLiteral("LB4"), QString(), 120, 480, 7095, 2535);
  Grid1 = janelas::Grelha(LB4, QStringLiteral("Grid1"));

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 3960, 7335, 3135);
  Label3 = Rotulo(LB3, QStringLiteral("Label3"), def_.seleccionados, 120, 120, 3735, 255, kAzul, true);
  Label7 = Rotulo(LB3, QStringLiteral("Label7"), QStringLiteral("Código"), 5280, 120, 855, 255, kAzul, true);
  Txt1 = CaixaTexto(LB3, QStringLiteral("Txt1"), 6120, 120, 1095, 315, true);
  LB5 = Painel(LB3, QStringLiteral("LB5"), QString(), 120, 480, 7095, 2535);
  Grid2 = janelas::Grelha(LB5, QStringLiteral("Grid2"));

  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setValNum(true);
    t->setFormatarNum(QStringLiteral("0"));
    t->setAplicarFoco(true);
    t->setAlinhamento(2);
    t->setTexto(QStringLiteral("1"));
  }
  Txt2->setToolTip(def_.dicaCima);
  Txt1->setToolTip(def_.dicaBaixo);

  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 7560, 720, 1935, 6375);
  Botao14 = BotaoSimples(Frame1, QStringLiteral("Botao14"), QStringLiteral("Repôr Tabelas"), 120, 120, kBotaoL, kBotaoA);
  if (envelopes_) {
    Frame3 = new QGroupBox(QStringLiteral(" Mod. Envelope"), Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Frame3->setFont(f);
    QPalette p = Frame3->palette();
    p.setColor(QPalette::WindowText, plat::oleColor(kAzul));
    Frame3->setPalette(p);
    Frame3->setGeometry(plat::twipsRect(120, 840, kBotaoL, 2520));
    // Options stand 480 twips apart from 420 down: four sizes end with one at 1860, inside the
    // frame's height of 2520.
    for (size_t i = 0; i < def_.envelopes.size(); ++i)
      Opt.push_back(Opcao(Frame3, QStringLiteral("Opt(%1)").arg(i), def_.envelopes[i].legenda, 105,
                          420 + int(i) * 480, kBotaoL - 165));
    // The cast makes a negative index huge, so an index out of range marks no option;
    // ficheiroDesenho then falls back by itself.
    if (size_t(def_.envelopeInicial) < Opt.size()) Opt[size_t(def_.envelopeInicial)]->setChecked(true);
  } else {
    Line2 = linha(Frame1, QStringLiteral("Line2"), kBranco);
    Line1 = linha(Frame1, QStringLiteral("Line1"), kCinzento);
  }
  Botao4 = BotaoSimples(Frame1, QStringLiteral("Botao4"), QStringLiteral("Definições da Impressora"), 120, 3480,
                        kBotaoL, kBotaoA);
  Botao3 = BotaoSimples(Frame1, QStringLiteral("Botao3"), def_.botaoDesenho, 120, 4200, kBotaoL, kBotaoA);
  Botao2 = BotaoSimples(Frame1, QStringLiteral("Botao2"), QStringLiteral("Imprimir"), 120, 4920, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(Frame1, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 120, 5640, kBotaoL, kBotaoA);

  // The print panel: shorter with two sort boxes.
  const bool curto = def_.caixasOrdem.size() <= 2;
  // Two boxes fewer at 480 each make 960: the buttons rise from 2880 to 1920, the lower line from
  // 2760 to 1800, and the panel shrinks from 3615 to 2655.
  const int topoBotoes = curto ? 1920 : 2880;
  Frame4 = Painel(this, QStringLiteral("Frame4"), QString(), curto ? 1200 : 1560, curto ? 2280 : 1680, 5895,
                  curto ? 2655 : 3615);
  Nimbreluro2 = Titulo(Frame4, QStringLiteral("Nimbreluro2"), def_.tituloImpressao, 120, 120, 5655, 495, 10);
  Line7 = linha(Frame4, QStringLiteral("Line7"), kCinzento);
  Line6 = linha(Frame4, QStringLiteral("Line6"), kCinzento);
  porLinha(Line7, 240, 5640, 720);
  porLinha(Line6, 240, 5640, curto ? 1800 : 2760);
  for (int k = 0; k < int(def_.caixasOrdem.size()); ++k) {
    auto* c = new ctl::ChBx(Frame4);
    c->setObjectName(QStringLiteral("ChBx1(%1)").arg(k));
    c->setCaption(def_.caixasOrdem[k]);
    c->Move(360, 840 + k * 480, 5175, 375);
    // k is captured by value, so each box reports its own index after the loop has moved on.
    connect(c, &ctl::Controlo::Click, this, [this, k] { ChBx1_Click(k); });
    ChBx1.push_back(c);
  }
  if (!ChBx1.empty()) ChBx1[0]->setPressed(true);
  Botao10 = BotaoSimples(Frame4, QStringLiteral("Botao10"), QStringLiteral("Ver Antes"), 240, topoBotoes, kBotaoL,
                         kBotaoA);
  Botao7 = BotaoSimples(Frame4, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 2040, topoBotoes, kBotaoL,
                        kBotaoA);
  Botao9 = BotaoSimples(Frame4, QStringLiteral("Botao9"), QStringLiteral("Cancelar"), 3840, topoBotoes, kBotaoL,
                        kBotaoA);
  // Hidden label that carries the chosen route from the panel's buttons to imprimir; its click
  // starts the run.
  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), Frame4);
  Frame4->hide();

  // The run's progress: a shadowed title over a black band with the bar.
  Frame2 = Painel(this, QStringLiteral("Frame2"), QString(), 9600, 2000, 6495, 1095);
  const QString espera = QStringLiteral("A Enviar os dados Necessários...");
  // The same text twice: black here, then white 30 twips to the right and 30 up. The white label
  // is created later and so lies on top.
  Label9 = Rotulo(Frame2, QStringLiteral("Label9"), espera, 120, 120, 6255, 375, kPreto, true);
  Label10 = Rotulo(Frame2, QStringLiteral("Label10"), espera, 150, 90, 6255, 375, kBranco, true);
  for (QLabel* l : {Label9, Label10}) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
  }
  Nimbreluro1 = Painel(Frame2, QStringLiteral("Nimbreluro1"), QString(), 120, 480, 6255, 495, kPreto);
  FLS = new plat::Imagem(QStringLiteral("FLS"), Nimbreluro1);
  FLS->setBackColor(kPreto);
  FLS->Move(120, 120, 6015, 255);
  Frame2->hide();

  // Hidden memory of the key search: the row and the key of the last key press, kept as text. Both
  // grids share the pair.
  ANT = new plat::RotuloOculto(QStringLiteral("ANT"), QStringLiteral("0"), this);
  ANTK = new plat::RotuloOculto(QStringLiteral("ANTK"), QStringLiteral("0"), this);

  auto clique = [this](ctl::Controlo* c, void (SelecaoEtiquetas::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao14, &SelecaoEtiquetas::Botao14_Click);
  clique(Botao4, &SelecaoEtiquetas::Botao4_Click);
  clique(Botao3, &SelecaoEtiquetas::Botao3_Click);
  clique(Botao2, &SelecaoEtiquetas::Botao2_Click);
  clique(Botao1, &SelecaoEtiquetas::Botao1_Click);
  clique(Botao10, &SelecaoEtiquetas::Botao10_Click);
  clique(Botao7, &SelecaoEtiquetas::Botao7_Click);
  clique(Botao9, &SelecaoEtiquetas::Botao9_Click);
  connect(Label1, &plat::RotuloOculto::clicked, this, [this] { Label1_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid2, &plat::Grelha::DblClick, this, [this] { Grid2_DblClick(); });
  // The key goes on by reference, so what teclaGrelha makes of it gets back to the grid.
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid2, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid2_KeyPress(k); });
  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid2, &plat::Grelha::Click, this, [this] { Grid2_Click(); });
  // Entering a row puts its code into the grid's box, so Enter there moves that row.
  connect(Grid1, &plat::Grelha::EnterCell, this, [this] {
    if (!aEncher_ && Grid1->Row() >= 1) Txt2->setTexto(chaveDe(Grid1, Grid1->Row()).codigo);
  });
  connect(Grid2, &plat::Grelha::EnterCell, this, [this] {
    if (!aEncher_ && Grid2->Row() >= 1) Txt1->setTexto(chaveDe(Grid2, Grid2->Row()).codigo);
  });
  connect(Txt2, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt2_KeyPress(k); });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  // The filter sees the grids' focus changes, which eventFilter turns into their focus rectangle.
  Grid1->installEventFilter(this);
  Grid2->installEventFilter(this);
}

void SelecaoEtiquetas::prepararGrelhas() {
  // Both grids get identical columns, which lets mover copy a row cell by cell.
  for (plat::Grelha* g : {Grid1, Grid2}) {
    g->setRows(1);
    g->setFormatString(def_.formato);
    for (int c = 0; c < int(def_.larguras.size()); ++c) g->setColWidth(c, def_.larguras[size_t(c)]);
    g->setLeftCol(0);  // the view starts at the code
  }
}

void SelecaoEtiquetas::encher() {
  // A file that cannot be read leaves the rows read up to the failure, and no message.
  const desenho::LigacaoEtiqueta& ligacao = def_.ligacao();
  const plat::RecordView v(ligacao.ficheiroDados, ligacao.comprimentoRegisto);
  std::vector<plat::LinhaGrelha> linhas;
  std::vector<ChaveSelecao> chaves;
  plat::LinhaGrelha l;
  ChaveSelecao k;
  // The row and the key are reused from record to record, hence the clearing first. Both lists
  // grow together, so position i in one belongs to position i in the other.
  v.forEach([&](qint64, const char* p) {
    l.limpar();
    if (def_.linha(p, l, k)) {
      linhas.push_back(l);
      chaves.push_back(k);
    }
  });
  aEncher_ = true;
  Grid1->setRedraw(false);
  // The old rows go before chaves_ is replaced, since their row data are indices into the old
  // list.
  Grid1->setRows(1);
  chaves_ = std::move(chaves);
  // One row more than the records, for the header; the cap keeps that sum within an int.
  Grid1->setRows(int(std::min<size_t>(linhas.size(), size_t(std::numeric_limits<int>::max() - 1))) + 1);
  for (int r = 1; r < Grid1->Rows(); ++r) {
    Grid1->setLinha(r, linhas[size_t(r - 1)]);
    // Row 1 gets 1 and stands for chaves_[0]. Counting from 1 leaves 0 free to mean no key.
    Grid1->setRowData(r, r);
  }
  if (Grid1->Rows() > 1 && Grid1->Row() < 1) Grid1->setRow(1);
  Grid1->setRedraw(true);
  aEncher_ = false;
}

// ---- moving rows ---------------------------------------------------------------------------

void SelecaoEtiquetas::mover(plat::Grelha* de, plat::Grelha* para) {
  if (ocupado_) return;
  // A current row outside the data rows, such as the header in an empty grid, moves nothing.
  const int r = de->Row();
  // The header row is no entity, whatever the current row says.
  if (de->Rows() < 2 || r < 1 || r >= de->Rows()) return;
  // The old row count is the index of the new last row: with a header and two rows it is 3.
  const int n = para->Rows();
  para->setRows(n + 1);
  for (int c = 0; c < de->Cols(); ++c) para->setTextMatrix(n, c, de->TextMatrix(r, c));
  // The index into chaves_ goes along with the cells. Without it the moved row would have no code
  // to search for and no record to print.
  para->setRowData(n, de->RowData(r));
  // When a single data row is left, the grid is cut back to its header instead of removing the
  // item.
  if (de->Rows() == 2) de->setRows(1);
  else de->RemoveItem(r);
  // With just one data row there is nothing to sort.
  if (para->Rows() >= 3) ordenar(para, 2, 2, plat::flexSortStringAscending);
  // A grid that was empty gets a current row, so that Enter or a double click there has a row to
  // act on.
  if (para->Row() < 1) para->setRow(1);
}

const ChaveSelecao& SelecaoEtiquetas::chaveDe(const plat::Grelha* grelha, int linha) const {
  static const ChaveSelecao nenhuma;
  // Goes by the row data and not by the row number, so the answer holds after any sort or move. An
  // index outside 1 to the size of chaves_ gives an empty key, which is static so that a reference
  // can be returned.
  const qint64 k = grelha->RowData(linha);
  return k >= 1 && size_t(k) <= chaves_.size() ? chaves_[size_t(k - 1)] : nenhuma;
}

void SelecaoEtiquetas::Grid1_DblClick() { mover(Grid1, Grid2); }
void SelecaoEtiquetas::Grid2_DblClick() { mover(Grid2, Grid1); }

void SelecaoEtiquetas::teclaGrelha(plat::Grelha* grelha, plat::Grelha* outra, qint16& k) {
  if (ocupado_) return;
  double ultimaLinha = valorInicial(ANT->caption());
  comum::ProcurarPorTecla(*grelha, k, valorInicial(ANTK->caption()), ultimaLinha);
  // Row and key are stored before the move below, which can change the current row.
  ANT->setCaption(QString::number(grelha->Row()));
  ANTK->setCaption(QString::number(k));
  // 13 is Enter: the current row goes to the other grid, as with a double click.
  if (k == 13) mover(grelha, outra);
}

void SelecaoEtiquetas::Grid1_KeyPress(qint16& k) { teclaGrelha(Grid1, Grid2, k); }
void SelecaoEtiquetas::Grid2_KeyPress(qint16& k) { teclaGrelha(Grid2, Grid1, k); }

void SelecaoEtiquetas::cliqueGrelha(plat::Grelha* g) {
  // Row 0 is the header; a click on a data row sorts nothing.
  if (ocupado_ || g->MouseRow() != 0) return;
  const int c = g->MouseCol();
  if (c < 0 || c >= g->Cols()) return;
  // Sorts from the clicked column through the key column. In the entity windows a click on the
  // name covers columns 1 to 5, so equal names follow the address and in the end the record
  // number.
  ordenar(g, c, def_.colunaChave, plat::flexSortGenericAscending);
}

void SelecaoEtiquetas::Grid1_Click() { cliqueGrelha(Grid1); }
void SelecaoEtiquetas::Grid2_Click() { cliqueGrelha(Grid2); }

// Moves the first row whose code has the value typed. mensagemAntes settles whether the message
// shows while the wait cursor is still on or after it is gone.
void SelecaoEtiquetas::procurarCodigo(ctl::Txt* caixa, plat::Grelha* grelha, plat::Grelha* outra,
                                      const QString& mensagem, bool mensagemAntes) {
  comum::CursorEspera();
  // Read before setRow, because entering a row writes that row's code into this very box. Values
  // are compared, so "7" finds "0007", and a text with no leading number counts as 0.
  const double procurado = valorInicial(caixa->Texto());
  int achada = 0;
  for (int r = 1; r < grelha->Rows(); ++r)
    if (valorInicial(chaveDe(grelha, r).codigo) == procurado) {
      achada = r;
      break;
    }
  if (achada) {
    // mover works on the current row, so the row found is made current first.
    grelha->setRow(achada);
    mover(grelha, outra);
    comum::CursorNormal();
  } else if (mensagemAntes) {
    plat::MsgBox(mensagem, plat::vbOKOnly);
    comum::CursorNormal();
  } else {
    comum::CursorNormal();
    plat::MsgBox(mensagem, plat::vbOKOnly);
  }
  // The next code typed replaces this one.
  comum::FocarTexto(*caixa);
}

void SelecaoEtiquetas::Txt2_KeyPress(qint16& k) {
  // With no data rows left in the grid, Enter does nothing and gives no message.
  if (ocupado_ || k != 13 || Grid1->Rows() < 2) return;
  procurarCodigo(Txt2, Grid1, Grid2, def_.naoEncontrado, true);
}

void SelecaoEtiquetas::Txt1_KeyPress(qint16& k) {
  if (ocupado_ || k != 13 || Grid2->Rows() < 2) return;
  procurarCodigo(Txt1, Grid2, Grid1, def_.naoEncontradoBaixo, false);
}

void SelecaoEtiquetas::Botao14_Click() {
  if (ocupado_) return;
  comum::CursorEspera();
  // The lower grid is emptied before encher builds a new chaves_; rows left in it would point into
  // the new list with old indices.
  Grid2->setRows(1);
  encher();
  if (def_.ordenarAoRepor) ordenar(Grid1, 1, def_.fimOrdemCarga, plat::flexSortGenericAscending);
  comum::CursorNormal();
}

// ---- sorting and the print panel -------------------------------------------------------------

void SelecaoEtiquetas::ordenarCaixa(int k) {
  // The boxes behave like options: choosing one releases the others.
  for (int i = 0; i < int(ChBx1.size()); ++i)
    if (i != k) ChBx1[size_t(i)]->setPressed(false);
  // This is the order of printing, since imprimir takes Grid2 from top to bottom. Box 1, for one,
  // sorts from column 1 through the key column.
  if (Grid2->Rows() > 1) ordenar(Grid2, k, def_.colunaChave, plat::flexSortGenericAscending);
}

void SelecaoEtiquetas::ChBx1_Click(int k) {
  if (k < 0 || k >= int(ChBx1.size())) return;
  if (ocupado_) {
    // The box turned itself over on the click: the order stays the run's.
    ChBx1[size_t(k)]->setPressed(!ChBx1[size_t(k)]->Pressed());
    return;
  }
  ordenarCaixa(k);
}

void SelecaoEtiquetas::Botao2_Click() {
  if (ocupado_) return;
  if (Grid2->Rows() < 2) {
    plat::MsgBox(def_.semSeleccao, plat::vbOKOnly);
    return;
  }
  // Each opening of the panel starts by sorting the selection by code.
  ordenarCaixa(0);
  Centrar(Frame4);
  Frame4->show();
  Frame4->raise();
}

void SelecaoEtiquetas::Botao9_Click() {
  if (ocupado_) return;
  Frame4->hide();
}

// This and Botao7_Click differ in the route alone; imprimir reads it back with RotaDe.
void SelecaoEtiquetas::Botao10_Click() { janelas::Encaminhar(*this, Label1, janelas::Rota::Previsualizar); }

void SelecaoEtiquetas::Botao7_Click() { janelas::Encaminhar(*this, Label1, janelas::Rota::Impressora); }

// ---- the designer and the printer ---------------------------------------------------------------

QString SelecaoEtiquetas::ficheiroDesenho() const {
  if (!envelopes_) return def_.abertura.ficheiro;
  // The first marked option decides, and the design is taken at the same index.
  for (size_t i = 0; i < Opt.size() && i < def_.envelopes.size(); ++i)
    if (Opt[i]->isChecked()) return def_.envelopes[i].ficheiro;
  // Reached when no option is marked. The clamp keeps the index inside the list, which is not
  // empty here because envelopes_ is true.
  return def_.envelopes[size_t(std::clamp(def_.envelopeInicial, 0, int(def_.envelopes.size()) - 1))].ficheiro;
}

desenho::AberturaEtiquetas SelecaoEtiquetas::aberturaDesenho() const {
  // Works on a copy, so the shared definition stays as it is. The designer thus opens the design
  // that imprimir would print at this moment.
  desenho::AberturaEtiquetas a = def_.abertura;
  a.ficheiro = ficheiroDesenho();
  return a;
}

void SelecaoEtiquetas::Botao3_Click() {
  comum::CursorEspera();
  desenho::AbrirEtqDesigner(def_.ligacao(), aberturaDesenho());
  comum::CursorNormal();
}

// The labels print on the current printer, whose copies go with the job.
void SelecaoEtiquetas::Botao4_Click() { impressao::ConfigurarImpressoraActual(this, {.copias = true}); }

// ---- the print run ------------------------------------------------------------------------------

void SelecaoEtiquetas::activarComandos(bool sim) {
  // Botao1 is not in this list: its handler asks adiarFecho before it closes anything.
  for (ctl::Botao* b : {Botao10, Botao7, Botao9, Botao14, Botao2}) b->setEnabled(sim);
}

void SelecaoEtiquetas::Label1_Click() {
  // One run at a time: the run lets events through while it writes the spool.
  correr([this] { imprimir(); });
}

void SelecaoEtiquetas::imprimir() {
  comum::CursorEspera();
  // Taken once, so the check for the file and the run speak of the same design even if another
  // envelope is marked meanwhile.
  const QString ficheiro = ficheiroDesenho();
  // Envelopes go across the paper whatever the printer dialog left; the other cards
  // are laid out for portrait paper.
  if (envelopes_) impressao::DefinirOrientacaoImpressora(2);
  // Botao2_Click checked this when it opened the panel, but rows can be moved back to the upper
  // grid while the panel is showing.
  if (Grid2->Rows() < 2) {
    plat::MsgBox(def_.semSeleccao, plat::vbOKOnly);
    comum::CursorNormal();
    return;
  }
  if (!comum::FicheiroExiste(ficheiro)) {
    plat::MsgBox(def_.semDesenho, plat::vbOKOnly);
    comum::CursorNormal();
    return;
  }
  // Set after both checks, so a run refused for lack of rows or design leaves the orientation
  // alone in the windows without envelopes.
  if (!envelopes_) impressao::DefinirOrientacaoImpressora(1);

  // The selection as it stands now: rows moved while the run yields do not change it.
  PedidoEtiquetas p;
  p.ligacao = &def_.ligacao();
  p.ficheiroDesenho = ficheiro;
  p.numeros.reserve(size_t(Grid2->Rows() - 1));
  // Row 0 is the header. The numbers go in the order of the rows, which becomes the order of the
  // cards.
  for (int r = 1; r < Grid2->Rows(); ++r) p.numeros.push_back(chaveDe(Grid2, r).registo);
  DestinoEtiquetas d;
  d.previsao = janelas::RotaDe(Label1) == janelas::Rota::Previsualizar;
  d.paisagem = envelopes_;

  // Must come before CederEventos: from there on, clicks get through while the run is going.
  activarComandos(false);
  const int total = int(p.numeros.size());
  BarraProgresso(FLS, 0, total);
  Centrar(Frame2);
  Frame2->show();
  Frame2->raise();
  plat::CederEventos();  // the panel paints once before the run
  // With no runner set the run counts as failed. The progress function holds references to this
  // method's locals, so it may be called during the run but not kept after it. The time is taken
  // once for the whole run.
  const bool ok = correrImpressao ? correrImpressao(p, d, plat::now(), [&](int feito) {
    BarraProgresso(FLS, feito, total);
  })
                                  : false;
  // The panel closes after a printed run. After a preview it stays open, so the same selection can
  // go on to the printer, and after a failure it stays for another try.
  if (ok && !d.previsao) Frame4->hide();
  Frame2->hide();
  activarComandos(true);
  comum::CursorNormal();
}

// ---- layout and closing -------------------------------------------------------------------------

void SelecaoEtiquetas::dispor() {
  // dx and dy are what the window has beyond its design size; every place below is a design figure
  // plus a share of them.
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design places, so a second resize to the same size changes nothing;
  // a window below its design size keeps them.
  int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // The title alone needs 9375 twips. In a window 9000 wide it cannot fit, so the extra height is
  // given up too and the design places stand.
  if (9375 + dx > w) dx = dy = 0;
  // The two panels share the extra height. With dy 1000 the upper one grows by 500 and the lower
  // one starts 500 further down and also grows by 500, so the gap of 105 between them stays, and
  // the lower edge still meets that of Frame1.
  const int meio = dy / 2;
  LB1->Move(120, 120, 9375 + dx, 495);
  LB2->Move(120, 720, 7335 + dx, 3135 + meio);
  LB4->Move(120, 480, 7095 + dx, 2535 + meio);
  Grid1->setGeometry(plat::twipsRect(120, 120, 6855 + dx, 2295 + meio));
  LB3->Move(120, 3960 + meio, 7335 + dx, 3135 + meio);
  LB5->Move(120, 480, 7095 + dx, 2535 + meio);
  Grid2->setGeometry(plat::twipsRect(120, 120, 6855 + dx, 2295 + meio));
  Label8->setGeometry(plat::twipsRect(5280 + dx, 120, 855, 255));
  Label7->setGeometry(plat::twipsRect(5280 + dx, 120, 855, 255));
  Txt2->Move(6120 + dx, 120, 1095, 315);
  Txt1->Move(6120 + dx, 120, 1095, 315);
  Frame1->Move(7560 + dx, 720, 1935, 6375 + dy);
  // These four buttons keep their distance from the bottom of Frame1, while Botao14 stays at the
  // top.
  Botao4->Move(120, 3480 + dy, kBotaoL, kBotaoA);
  Botao3->Move(120, 4200 + dy, kBotaoL, kBotaoA);
  Botao2->Move(120, 4920 + dy, kBotaoL, kBotaoA);
  Botao1->Move(120, 5640 + dy, kBotaoL, kBotaoA);
  // Line2 stays under Botao14; Line1 follows the lower buttons, 120 above Botao4.
  porLinha(Line2, 120, 1800, 840);
  porLinha(Line1, 120, 1800, 3360 + dy);
  Centrar(Frame2);
  Centrar(Frame4);
}

bool SelecaoEtiquetas::eventFilter(QObject* o, QEvent* e) {
  if (o == Grid1 || o == Grid2) {
    auto* g = static_cast<plat::Grelha*>(o);
    if (e->type() == QEvent::FocusIn) g->setFocusRect(0);
    else if (e->type() == QEvent::FocusOut) g->setFocusRect(1);
  }
  // The filter just watches; the event goes on to the grid as usual.
  return QWidget::eventFilter(o, e);
}

void SelecaoEtiquetas::Botao1_Click() {
  // When adiarFecho answers true the window stays open and this click does nothing more.
  if (adiarFecho()) return;
  hide();
  close();
}

void SelecaoEtiquetas::aoFechar() {
  // However the envelopes' window goes, the shared printer goes back to portrait for
  // every later listing.
  if (envelopes_) impressao::DefinirOrientacaoImpressora(1);
}

// ---- openers ------------------------------------------------------------------------------------

namespace {

// The window is built by the function passed in, under the definition's name. The reference
// captured stays good because the definitions are static; the cast gives null if the window
// returned is of another class.
SelecaoEtiquetas* abrir(const DefinicaoSelecao& d) {
  return qobject_cast<SelecaoEtiquetas*>(ctl::AbrirJanela(d.nome, [&d] { return new SelecaoEtiquetas(d); }));
}

}  // namespace

// The four openers differ in the definition alone; a further kind of print needs a definition and
// a line here.
SelecaoEtiquetas* AbrirTrc39() { return abrir(DefinicaoTrc39()); }
SelecaoEtiquetas* AbrirTrc392() { return abrir(DefinicaoTrc392()); }
SelecaoEtiquetas* AbrirTrc391() { return abrir(DefinicaoTrc391()); }
SelecaoEtiquetas* AbrirIMB32() { return abrir(DefinicaoIMB32()); }

}  // namespace etiquetas
