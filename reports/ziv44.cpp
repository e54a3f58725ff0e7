/*
 * Computes a one-page account statement for a period, shows it and hands it to the printing code.
 * The constructor builds the controls, fills in a default period and opens the period panel; from
 * there Botao2_Click runs consultar() through correr(), reading the cash file, then the bank file,
 * then the totals from VarrerDiario. Amounts reach the labels through Valor and are kept in
 * valores_, which pagina() later joins with the captions for printing. Opening balance plus result
 * is checked against the closing balance in whole cents. Positions come from the design constants
 * through dispor(), which needs the controls to exist first.
 */
#include "reports/ziv44.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordscan.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "reports/saldoanterior.h"
#include "reports/tituloperiodo.h"
#include "reports/varrimentodiario.h"

namespace relatorios {

namespace {

// Sizes and positions are in twips; dispor() converts the window's pixel size to the same unit
// before it compares or adds anything.
constexpr int kLargura = 12000, kAltura = 9000;
constexpr int kLarguraTitulo = 11775;
constexpr int kBotaoL = 1215, kBotaoA = 615;
constexpr int kBotoesEsquerda[3] = {7680, 9000, 10320};  // Botao7, Botao1, Voltar
constexpr quint32 kBranco = 0x00FFFFFF;
// Colours are OLE values with red in the lowest byte, so 0x000000FF is red here and would be blue
// if read as 0xRRGGBB. They must go through plat::oleColor before a palette or an image takes
// them.
constexpr quint32 kVermelho = 0x000000FF;
constexpr quint32 kVerde = 0x0000FF00;
// The bar is drawn from the top of Picture1 and ends at 495, above Label12, which starts at 570,
// so the step's text stays readable while the bar is full.
constexpr int kAlturaBarra = 495;

// The statement's columns, relative to the panel at design width.
constexpr int kColunaTitulos = 2400, kColunaDetalhes = 2880, kFimLegendas = 6600;
// Amounts start 240 after the captions end (6600 to 6840) and are aligned to the right edge at
// 6840 + 2400 = 9240, so their decimals line up.
constexpr int kColunaValores = 6840, kLarguraValores = 2400, kAlturaLinha = 300;

// Rows of the statement, in the order of Label1..Label9: the top of each and whether it
// heads a block (the details sit further in).
constexpr int kTopos[9] = {1320, 1680, 2010, 3120, 3450, 2760, 4200, 4560, 4890};
// Index 5 (Label6, the result) is a heading placed at 2760, above its two details at 3120 and
// 3450, although it comes after them in the arrays. The index order is therefore not the order
// down the page.
constexpr bool kCabeca[9] = {true, false, false, false, false, true, true, false, false};
constexpr int kTopoDiferenca = 5250;

const QString kValor = QStringLiteral("###,##0.00");

QString texto(double v) { return plat::Format(v, kValor); }
// An amount kept beside its label, as the label shows it.
struct Valor {
  QLabel* rotulo;
  double v = 0;
  // The label and v are set together from the same x, but v takes the value given by amountShown.
  // Totals built from v therefore start from that figure and not from the raw argument.
  void mostrar(double x) {
    rotulo->setText(texto(x));
    v = plat::amountShown(x);
  }
  // The sum goes on in cents from what the label shows.
  void somar(double x) { mostrar(relatorios::Centimos(v + x)); }
};

// Changes only the text role of a copy of the label's palette, so its other colours survive.
void pintar(QLabel* l, quint32 cor) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, plat::oleColor(cor));
  l->setPalette(p);
}

// Starts from the label's current font, so a family set earlier is kept and only size and weight
// change.
void letra(QLabel* l, double tamanho, bool negrito) {
  QFont f = l->font();
  f.setPointSizeF(tamanho);
  f.setBold(negrito);
  l->setFont(f);
}

}  // namespace

// criarControlos() must come before carregar(), which writes to the text boxes and calls dispor(),
// and that moves nearly every control through its pointer.
Ziv44::Ziv44(QWidget* parent) : JanelaRelatorio(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv44"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Relatório de Contas"));
  criarControlos();
  carregar();
}

void Ziv44::criarControlos() {
  using namespace janelas;

  // The backdrop: the main window's header picture behind everything.
  for (plat::Imagem** im : {&Image1, &Image2}) {
    *im = new plat::Imagem(im == &Image1 ? QStringLiteral("Image1") : QStringLiteral("Image2"), this);
    (*im)->setStretch(true);
    (*im)->setPicture(janelas::Servicos().cabecalhoGrelha);
  }

  LB1 = Painel(this, QStringLiteral("LB1"), QStringLiteral("Relatório de Contas"), 120, 120, kLarguraTitulo, 375);
  LB1->Font()->setSize(14.25);

  // The statement: three blocks, a heading and its two details, amounts in one column.
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 600, kLarguraTitulo, 7335, kBranco);
  Label11 = new RotuloComTag(QStringLiteral("Relatório de Contas entre:"), LB2);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label11->setAlignment(Qt::AlignCenter);
  Label11->setFont(QFont(QStringLiteral("MS Sans Serif")));
  // This comes after the setFont above, because letra() works on the font already in place; the
  // other way round the size and weight would be lost.
  letra(Label11, 12, true);
  pintar(Label11, kAzul);
  plat::ajustarAoTamanho(Label11);

  // Label1..Label9 and their amounts.
  QLabel** const legendas[9] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9};
  // legendas, valores, nomesValores, textos, kTopos and kCabeca are read with one index, as are
  // the two arrays in dispor(), so an entry moved in one must move in all. Index 5, for example,
  // is Label6, Resultado, the text "Resultado do Exercício", top 2760 and a heading.
  QLabel** const valores[9] = {&SDAnt, &SDCax, &SDBnk, &Receita, &Despesa, &Resultado, &SDSegue, &SDCaxS, &SDBnkS};
  const char* const nomesValores[9] = {"SDAnt",   "SDCax",     "SDBnk",   "Receita", "Despesa",
                                       "Resultado", "SDSegue", "SDCaxS",  "SDBnkS"};
  const char* const textos[9] = {"Saldo do dia anterior", "Caixa",   "Bancos",
                                 "Receitas",              "Despesas", "Resultado do Exercício",
                                 "Saldo para o dia seguinte", "Caixa", "Bancos"};
  const QString zero = texto(0);
  // Captions and amounts are created with an empty rectangle, since dispor() gives them their real
  // place from kTopos and the column constants.
  for (int i = 0; i < 9; ++i) {
    *legendas[i] = Rotulo(LB2, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(textos[i]), 0, 0, 0, 0, kAzul,
                          kCabeca[i]);
    letra(*legendas[i], 10, kCabeca[i]);
    *valores[i] = Rotulo(LB2, QLatin1String(nomesValores[i]), zero, 0, 0, 0, 0, kAzul, true);
    letra(*valores[i], 10, true);
    (*valores[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Stays hidden until the check in consultar() finds a difference.
  Label15 = Rotulo(LB2, QStringLiteral("Label15"), QStringLiteral("0"), 0, 0, 0, 0, kVermelho, true);
  letra(Label15, 10, true);
  Label15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label15->hide();

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 8040, kLarguraTitulo, 855);
  Botao7 = BotaoImagem(LB3, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), kBotoesEsquerda[0], 120, kBotaoL,
                       kBotaoA);
  Botao1 = BotaoImagem(LB3, QStringLiteral("Botao1"), QStringLiteral("   Nova   Consulta"), kBotoesEsquerda[1], 120,
                       kBotaoL, kBotaoA);
  Voltar = BotaoImagem(LB3, QStringLiteral("Voltar"), QStringLiteral("Voltar"), kBotoesEsquerda[2], 120, kBotaoL,
                       kBotaoA);
  // Carries the chosen route from Botao4 or Botao5 to Label13_Click, which reads it back with
  // RotaDe.
  Label13 = new plat::RotuloOculto(QStringLiteral("Label13"), QStringLiteral("1"), LB3);

  SB1 = CaixaSombra(this);

  // The period panel.
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 0, 0, 6495, 2415, kFundoJanela);
  Nimbreluro1 = Painel(FR1, QStringLiteral("Nimbreluro1"), QStringLiteral("Relatório de Contas"), 120, 120, 6255, 375);
  Label10 = Rotulo(FR1, QStringLiteral("Label10"), QStringLiteral("De.........:"), 240, 855, 1740, 255, kAzul, true);
  Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Txt1 = CaixaTexto(FR1, QStringLiteral("Txt1"), 2040, 840, 1335, 285, true);
  Label14 = Rotulo(FR1, QStringLiteral("Label14"), QStringLiteral("a"), 3375, 855, 945, 255, kAzul, true);
  Label14->setAlignment(Qt::AlignCenter);
  Txt2 = CaixaTexto(FR1, QStringLiteral("Txt2"), 4320, 840, 1335, 285, true);
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setValData(true);
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
  }
  Botao3 = BotaoImagem(FR1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 1800, 1680, 1455, 615);
  Botao2 = BotaoImagem(FR1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 3360, 1680, 1455, 615);
  // The progress box covers the period fields while the files are read.
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), FR1);
  Picture1->setBackColor(kBranco);
  Picture1->setBorderStyle(1);
  Picture1->Move(120, 600, 6255, 975);
  Label12 = Rotulo(Picture1, QStringLiteral("Label12"), QStringLiteral("A consultar"), 120, 570, 6015, 255, kAzul,
                   true);
  Label12->setAlignment(Qt::AlignCenter);
  Picture1->hide();

  // The print panel.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 0, 0, 5400, 1560, kFundoJanela);
  Nimbreluro3 = Painel(Fr2, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir Relatório de Contas"), 60, 60,
                       5280, 375);
  Botao4 = BotaoImagem(Fr2, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 480, 780, 1335, 480);
  Botao5 = BotaoImagem(Fr2, QStringLiteral("Botao5"), QStringLiteral("Ver Antes"), 2032, 780, 1335, 480);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Cancelar"), 3585, 780, 1335, 480);
  Fr2->hide();

  // The member pointer is captured by value because the parameter f is gone by the time the click
  // arrives. Passing this as the context ends the connection when the window is destroyed.
  auto clique = [this](ctl::Controlo* c, void (Ziv44::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Ziv44::Botao1_Click);
  clique(Botao2, &Ziv44::Botao2_Click);
  clique(Botao3, &Ziv44::Botao3_Click);
  clique(Botao4, &Ziv44::Botao4_Click);
  clique(Botao5, &Ziv44::Botao5_Click);
  clique(Botao6, &Ziv44::Botao6_Click);
  clique(Botao7, &Ziv44::Botao7_Click);
  clique(Voltar, &Ziv44::Voltar_Click);
  connect(Label13, &plat::RotuloOculto::clicked, this, [this] { Label13_Click(); });

  // lower() puts a widget at the very bottom, so the last one lowered, Image1, ends beneath
  // Image2, and both lie under the panels.
  for (plat::Imagem* im : {Image2, Image1}) im->lower();
}

void Ziv44::carregar() {
  // Today is read once, so both ends of the default period come from the same day even if midnight
  // passes in between.
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Txt1->setTexto(comum::InicioAno(hoje));
  Txt2->setTexto(comum::FimAno(hoje));
  dispor();
  // The period panel is open over the statement; its shadow is drawn once the window
  // shows, since it copies what the window shows.
  FR1->show();
  FR1->raise();
}

// Captions are read from the labels and so follow the last query's wording, while amounts are
// formatted again from valores_ with the format the labels use. Before the first query valores_
// holds zeros, and the page is built with zero amounts.
relatorios::PaginaRelatorioResumido Ziv44::pagina() const {
  relatorios::PaginaRelatorioResumido p;
  p.titulo = Label11->text();
  const QLabel* legendas[9] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9};
  for (size_t i = 0; i < 9; ++i) {
    p.legendas[i] = legendas[i]->text();
    p.valores[i] = texto(valores_[i]);
  }
  return p;
}

// ---- the computation ---------------------------------------------------------------------

void Ziv44::Botao2_Click() {
  // Events are let through once before the files are read: one run at a time, and a
  // close asked meanwhile waits for the end.
  correr([this] { consultar(); });
}

// Each stage uses the v of earlier ones: the closing balances need the opening ones, sdAnt and
// sdSegue need both cash and bank, and the check needs sdAnt, resultado and sdSegue. Moving a step
// up would make it read a zero or a partial sum.
void Ziv44::consultar() {
  using namespace relatorios;
  // The period as it stands at the click.
  const QString d1 = Txt1->Texto(), d2 = Txt2->Texto();

  comum::CursorEspera();
  const TituloPeriodoTextos t = TituloPeriodo(d1, d2);
  Label11->setText(t.titulo);
  Label11->setTag(t.tipo);
  Label11->setToolTip(t.unidade);
  // The unit word is placed inside both balance captions, so a unidade of "Mês" would give "Saldo
  // para o Mês Seguinte" here and "Saldo do Mês Anterior" below.
  Label7->setText(QStringLiteral("Saldo para o ") + t.unidade + QStringLiteral(" Seguinte"));
  Label1->setText(QStringLiteral("Saldo do ") + t.unidade + QStringLiteral(" Anterior"));

  const double inicio = comum::ValorData(d1), fim = comum::ValorData(d2);

  Picture1->Cls();
  Picture1->show();
  Picture1->raise();
  // Lets the progress box appear before the long reads begin. The dates were already copied and
  // converted, so typing handled here cannot change the period being computed.
  plat::CederEventos();
  Valor sdCax{SDCax}, sdBnk{SDBnk}, sdCaxS{SDCaxS}, sdBnkS{SDBnkS}, receita{Receita}, despesa{Despesa},
      sdAnt{SDAnt}, resultado{Resultado}, sdSegue{SDSegue};
  // These six are built up with somar(), which adds to v, so they start from zero and their labels
  // lose the last run's figures. The other three are set outright by mostrar() and need no reset.
  for (Valor* v : {&sdCax, &sdBnk, &sdCaxS, &sdBnkS, &receita, &despesa}) v->mostrar(0);

  // Cash, then bank: each file read once for the balance before the period and the
  // movements within it.
  etapa(QStringLiteral("A consultar dados da caixa"));
  {
    const plat::RecordView caixa(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length());
    // Only the cash view is passed, so only the cash fields of the result are used; the bank pass
    // below does the reverse with its own view. The braces end each view's life before the next
    // stage.
    const SaldosPeriodo s = SaldosDoPeriodo(inicio, fim, &caixa, nullptr);
    sdCax.somar(s.anterior.caixa);
    sdCaxS.somar(s.caixaPeriodo);
    // Done and total are the same count, so the bar jumps to full once the file has been read. An
    // empty file gives a total of 0 and progresso() draws nothing.
    progresso(double(caixa.count()), double(caixa.count()));
  }
  // Until this line sdCaxS holds only the period's movement. With 500.00 before the period and
  // 120.00 within it, 120.00 becomes 620.00, the closing cash balance.
  sdCaxS.somar(sdCax.v);

  etapa(QStringLiteral("A consultar dados bancários"));
  {
    const plat::RecordView banco(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length());
    const SaldosPeriodo s = SaldosDoPeriodo(inicio, fim, nullptr, &banco);
    sdBnk.somar(s.anterior.banco);
    sdBnkS.somar(s.bancoPeriodo);
    progresso(double(banco.count()), double(banco.count()));
  }
  sdBnkS.somar(sdBnk.v);

  sdAnt.mostrar(Centimos(sdCax.v + sdBnk.v));

  etapa(QStringLiteral("A consultar receitas e despesas"));
  PedidoVarrimento p;
  p.regra.desde = inicio;
  p.regra.ate = fim;
  p.somaTotais = ModoSoma::Centimos;
  // Revenue and expenses come from a pass of their own and not from the two balance reads above,
  // which is what gives the check further down something to compare.
  const ResultadoVarrimento r = VarrerDiario(p);
  receita.somar(r.totalReceitas);
  despesa.somar(r.totalDespesas);
  progresso(1, 1);

  resultado.mostrar(Centimos(receita.v - despesa.v));
  sdSegue.mostrar(Centimos(sdCaxS.v + sdBnkS.v));
  // The v figures are stored, not the raw sums, so the printed page agrees with the amounts the
  // labels were given.
  valores_ = {sdAnt.v, sdCax.v, sdBnk.v, resultado.v, receita.v, despesa.v, sdSegue.v, sdCaxS.v, sdBnkS.v};

  // The check, in whole cents: amounts that agree to the cent are equal, whatever their
  // binary forms give when added.
  const qint64 esperado =
      plat::formattedCents(sdAnt.v).value_or(0) + plat::formattedCents(resultado.v).value_or(0);
  // An amount for which formattedCents returns no value counts as 0 in the comparison.
  const qint64 segue = plat::formattedCents(sdSegue.v).value_or(0);
  // An opening balance of 100.00 and a result of 50.00 against a closing balance of 140.00 give
  // 10000 + 5000 - 14000 = 1000, which Label15 shows as 10.00. The sign is negative when the
  // closing balance is the larger.
  const qint64 diferenca = esperado - segue;
  if (diferenca == 0) {
    // The label keeps its colour between queries, so a matching result has to turn it back from
    // red.
    pintar(SDSegue, janelas::kAzul);
  } else {
    pintar(SDSegue, kVermelho);
    Label15->show();
  }
  Label15->setText(plat::Format(double(diferenca) / 100.0, QStringLiteral("0.00")));

  Picture1->hide();
  SB1->hide();
  FR1->hide();
  comum::CursorNormal();
}

// Cls() wipes the previous stage's full bar, so each stage starts with an empty one.
void Ziv44::etapa(const QString& t) {
  Picture1->Cls();
  Label12->setText(t);
  // Painted now: the passes do not let events through.
  if (Picture1->isVisible()) Picture1->repaint();
}

void Ziv44::progresso(double feito, double total) {
  // Written as !(total > 0) so that a NaN total is refused along with zero and negative ones; the
  // division and the clamp below then work on usable numbers.
  if (!(total > 0) || !std::isfinite(feito)) return;
  QImage verde(1, 1, QImage::Format_RGB32);
  verde.fill(plat::oleColor(kVerde));
  const double parte = std::clamp(feito / total, 0.0, 1.0);
  // The single green pixel is stretched to the done share of the box: 50 of 200 gives 0.25, a
  // quarter of Picture1's width.
  Picture1->PaintPicture(verde, 0, 0, double(Picture1->Width()) * parte, kAlturaBarra);
  if (Picture1->isVisible()) Picture1->repaint();
}

// ---- the other handlers ------------------------------------------------------------------

void Ziv44::Botao3_Click() {
  // Closing FR1 during a run would also hide the progress box, which is its child.
  if (ocupado_) return;
  SB1->hide();
  FR1->hide();
}

void Ziv44::Botao1_Click() {
  if (ocupado_) return;
  mostrarPainel(FR1);
  Txt1->SetFocus();
}

void Ziv44::Botao7_Click() {
  if (ocupado_) return;
  mostrarPainel(Fr2);
  Botao5->SetFocus();
}

void Ziv44::Botao4_Click() { janelas::Encaminhar(*this, Label13, janelas::Rota::Impressora); }

void Ziv44::Botao5_Click() { janelas::Encaminhar(*this, Label13, janelas::Rota::Previsualizar); }

void Ziv44::Botao6_Click() {
  if (ocupado_) return;
  SB1->hide();
  Fr2->hide();
}

void Ziv44::Label13_Click() {
  // An empty std::function throws when called, so a window without a print function ignores the
  // click.
  if (!imprimirPagina) return;
  correr([this] {
    // Mode 0 previews and mode 1 prints. The panel closes only when the function returns true; on
    // false it stays open for another try.
    if (imprimirPagina(pagina(), janelas::RotaDe(Label13) == janelas::Rota::Previsualizar ? 0 : 1)) {
      SB1->hide();
      Fr2->hide();
    }
  });
}

void Ziv44::Voltar_Click() { close(); }

// ---- layout, closing ------------------------------------------------------------------------

void Ziv44::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so a second resize to the same size changes nothing;
  // a window below its design size, or one the widened title would not fit, keeps them.
  int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // At a width of 13000, dx is 1000 and the title ends at 12895, which fits. At 11000, dx is 0 but
  // the title would end at 11895, so dy is dropped too and the whole layout keeps its design size.
  if (120 + kLarguraTitulo + dx > w) dx = dy = 0;
  LB1->Move(120, 120, kLarguraTitulo + dx, 375);
  LB2->Move(120, 600, kLarguraTitulo + dx, 7335 + dy);
  Label11->setGeometry(plat::twipsRect(240, 360, kLarguraTitulo - 480 + dx, 420));
  // The statement stays in the middle of its panel.
  const int meio = dx / 2;
  QLabel* const legendas[9] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9};
  QLabel* const valores[9] = {SDAnt, SDCax, SDBnk, Receita, Despesa, Resultado, SDSegue, SDCaxS, SDBnkS};
  for (int i = 0; i < 9; ++i) {
    const int esquerda = (kCabeca[i] ? kColunaTitulos : kColunaDetalhes) + meio;
    // The right edge is fixed and the left one varies, so headings are 6600 - 2400 = 4200 wide and
    // details 6600 - 2880 = 3720; meio cancels out and widening the window only shifts them.
    legendas[i]->setGeometry(plat::twipsRect(esquerda, kTopos[i], kFimLegendas + meio - esquerda, kAlturaLinha));
    valores[i]->setGeometry(plat::twipsRect(kColunaValores + meio, kTopos[i], kLarguraValores, kAlturaLinha));
  }
  Label15->setGeometry(plat::twipsRect(kColunaValores + meio, kTopoDiferenca, kLarguraValores, kAlturaLinha));
  LB3->Move(120, 8040 + dy, kLarguraTitulo + dx, 855);
  ctl::BtImg* const botoes[3] = {Botao7, Botao1, Voltar};
  // The buttons move by the whole dx, unlike the statement, which moves by half, so they keep
  // their distance from the panel's right edge.
  for (int i = 0; i < 3; ++i) botoes[i]->Move(kBotoesEsquerda[i] + dx, 120, kBotaoL, kBotaoA);
  Image1->Move(0, 0, 12015 + dx, 615);
  Image2->Move(0, 600, 12015 + dx, 8415 + dy);
  janelas::Centrar(FR1);
  janelas::Centrar(Fr2);
  // The shadow is a copy of the window at its former size, so an open panel has it drawn again
  // after the move.
  if (SB1->isVisible()) {
    if (FR1->isVisible()) janelas::MostrarPainel(SB1, FR1, *this);
    else if (Fr2->isVisible()) janelas::MostrarPainel(SB1, Fr2, *this);
  }
}

void Ziv44::depoisDeMostrar() {
  // A panel the user has already closed is not visible and stays closed when the window is shown
  // again.
  if (FR1->isVisible()) mostrarPainel(FR1);
}

}  // namespace relatorios
