/*
 * Works out the monthly table of a loan from three typed values, shows it and prints it.
 * Botao1_Click() makes a new table, keeps it in tabela_ and fills the grid and the two result
 * captions from it. Botao3_Click() takes the results and months from that same table, using the
 * grid for the column titles and the order of the rows. Until the first calculation tabela_ is
 * null, and the print then has no months.
 */
#include "bank/bnkjuros.h"

#include <QLabel>

#include "bank/ficheiros/emprestimo.h"
#include "bank/listagememprestimo.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace banco {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7215;
constexpr quint32 kFundo = 0x00A6A6A6;
// Must agree with the titles in the grid's format string and with the eight texts of a printed
// line in Botao3_Click().
constexpr int kColunas = 8;
// In twips: 1000 + 7 x 1110 = 8770, which fits in the grid's 9135.
constexpr int kLarguras[kColunas] = {1000, 1110, 1110, 1110, 1110, 1110, 1110, 1110};
constexpr int kBotaoL = 1575, kBotaoA = 615;

}  // namespace

BNKJuros::BNKJuros(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("BNKJuros"), kLargura, kAltura);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(kFundo));
  setPalette(pal);
  setWindowTitle(QStringLiteral("Calcular Montante a Pagar por de um Empréstimo"));
  comum::CursorEspera();
  criarControlos();
  // Just the heading row until Botao1_Click() adds the months.
  Grid1->setRows(1);
  // These titles are also the printed ones: Botao3_Click() reads them back from row 0, so a change
  // here changes the listing too.
  Grid1->setFormatString(QStringLiteral(
      "Nº Mês| Valor a Pagar|Total Pago|Valor a Abater|Total Abatido|Total por Abater|Juros|Total Juros"));
  for (int c = 0; c < kColunas; ++c) Grid1->setColWidth(c, kLarguras[c]);
  comum::CursorNormal();
}

void BNKJuros::criarControlos() {
  using namespace janelas;
  Nimbreluro1 = Titulo(this, QStringLiteral("Nimbreluro1"),
                       QStringLiteral("Calcular Montante a Pagar por de um Empréstimo"), 120, 120, 9375, 495, 13.5,
                       kFundoPainel, true, QStringLiteral("MS Sans Serif"));

  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 9375, 2055);
  // Captions sit 30 twips below the top they are given, to line up with the text of the box beside
  // them: for 240 the caption goes to 270 and its box stays at 240.
  auto legenda = [&](const QString& nome, const QString& texto, int top) {
    return Rotulo(Nimbreluro2, nome, texto, 240, top + 30, 2220, 255);
  };
  Label1 = legenda(QStringLiteral("Label1"), QStringLiteral("Montante do Empréstimo..........:"), 240);
  Txt1 = janelas::CaixaNumero(Nimbreluro2, QStringLiteral("Txt1"), 2520, 240, 1335, 285, QStringLiteral("###,##0.00"));
  Txt1->setTexto(QStringLiteral("0,00"));
  Label2 = legenda(QStringLiteral("Label2"), QStringLiteral("[%] da Taxa de Juro Anual.......:"), 600);
  Txt2 = janelas::CaixaNumero(Nimbreluro2, QStringLiteral("Txt2"), 2520, 600, 1335, 285, QStringLiteral("0.##"));
  Txt2->setTexto(QStringLiteral("0"));
  Label3 = legenda(QStringLiteral("Label3"), QStringLiteral("Nº de Mêses do Empréstimo....:"), 960);
  Txt3 = janelas::CaixaNumero(Nimbreluro2, QStringLiteral("Txt3"), 2520, 960, 1335, 285, QStringLiteral("0"));
  Txt3->setTexto(QStringLiteral("0"));
  Label4 = legenda(QStringLiteral("Label4"), QStringLiteral("Valor a Pagar por Mês.............:"), 1320);
  LB3 = janelas::Valor(Nimbreluro2, QStringLiteral("LB3"), 2520, 1320, 1335, 285, ctl::kAlinhaCentro,
                       QStringLiteral("0,00"));
  Label5 = legenda(QStringLiteral("Label5"), QStringLiteral("Valor Total dos Juros...............:"), 1680);
  Juros = janelas::Valor(Nimbreluro2, QStringLiteral("Juros"), 2520, 1680, 1335, 285, ctl::kAlinhaCentro,
                         QStringLiteral("0,00"));
  Botao1 = BotaoSimples(Nimbreluro2, QStringLiteral("Botao1"), QStringLiteral("Cálcular"), 4200, 1200, kBotaoL, kBotaoA);
  Botao3 = BotaoSimples(Nimbreluro2, QStringLiteral("Botao3"), QStringLiteral("Imprimir"), 5880, 1200, kBotaoL, kBotaoA);
  Botao2 = BotaoSimples(Nimbreluro2, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 7560, 1200, kBotaoL, kBotaoA);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, 2880, 9375, 4215);
  Grid1 = Grelha(LB4, QStringLiteral("Grid1"), 120, 120, 9135, 3975);

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  // t is captured by value because the loop variable is gone by the time a key is pressed.
  for (ctl::Txt* t : {Txt1, Txt2, Txt3})
    connect(t, &ctl::Controlo::KeyPress, this, [this, t](qint16& k) { Txt_KeyPress(t, k); });
}

// Enter (13) leads from the amount to the rate, the months and then the calculate button. Other
// keys pass through untouched.
void BNKJuros::Txt_KeyPress(ctl::Txt* t, qint16& k) {
  if (k != 13) return;
  if (t == Txt1) Txt2->SetFocus();
  else if (t == Txt2) Txt3->SetFocus();
  else if (t == Txt3) Botao1->SetFocus();
}

void BNKJuros::Botao1_Click() {
  // A click while the window is busy is dropped, so the table and grid are not replaced in the
  // middle of other work.
  if (ocupado_) return;
  comum::CursorEspera();
  auto tabela = std::make_shared<const TabelaEmprestimo>(CalcularEmprestimo(plat::parseTypedNumber(Txt1->Texto()), plat::parseTypedNumber(Txt2->Texto()),
                                                plat::parseTypedNumber(Txt3->Texto())));
  // The table is replaced whole and never altered in place, so a print holding the previous
  // pointer keeps a consistent set of months.
  tabela_ = tabela;
  const TabelaEmprestimo& t = *tabela;
  Grid1->setRedraw(false);
  Grid1->setRows(1);
  // One row more than the months, for the headings. Twelve months give 13 rows, and row 12 shows
  // meses[11] with RowData 12.
  Grid1->setRows(int(t.meses.size()) + 1);
  plat::LinhaGrelha linha;
  for (size_t i = 0; i < t.meses.size(); ++i) {
    // One row object serves for every month; without this it would still hold the cells of the
    // month before.
    linha.limpar();
    for (const QString& c : TextosMesEmprestimo(t.meses[i])) linha.celula(c);
    Grid1->setLinha(int(i) + 1, linha);
    Grid1->setRowData(int(i) + 1, qint64(i) + 1);
  }
  Grid1->setRedraw(true);
  LB3->setCaption(TextoPagamentoEmprestimo(t));
  Juros->setCaption(TextoJurosEmprestimo(t));
  comum::CursorNormal();
}

void BNKJuros::Botao2_Click() { close(); }

// Covers "Voltar" as well, so during a print the window cannot be closed from its own button.
void BNKJuros::activarBotoes(bool sim) {
  for (ctl::Botao* b : {Botao1, Botao2, Botao3}) b->setEnabled(sim);
}

void BNKJuros::Botao3_Click() {
  // One print at a time; the window stays while its failure is being told.
  correr([this] {
    comum::CursorEspera();
    activarBotoes(false);
    DadosListagemEmprestimo d;
    // The captions and d.valores are paired by position: a field added to one list needs its
    // partner at the same place in the other.
    d.legendas = {Label1->text(), Label2->text(), Label3->text(), Label4->text(), Label5->text()};
    // The results and the months of the last calculation, the months in the table's order;
    // before any, the results' design captions and no month.
    const std::shared_ptr<const TabelaEmprestimo> t = tabela_;
    // The three inputs are read from their boxes at the moment of printing, the two results from
    // the last table.
    d.valores = {Txt1->Texto(), Txt2->Texto(), Txt3->Texto(), t ? TextoPagamentoEmprestimo(*t) : LB3->Caption(),
                 t ? TextoJurosEmprestimo(*t) : Juros->Caption()};
    for (int c = 0; c < kColunas; ++c) d.titulos[size_t(c)] = Grid1->TextMatrix(0, c);
    // Follows the grid's row order and finds each month by RowData, not by row number. With no
    // table t ends the loop before its first pass.
    for (int r = 1; t && r < Grid1->Rows(); ++r) {
      const qint64 k = Grid1->RowData(r) - 1;
      if (k < 0 || k >= qint64(t->meses.size())) continue;
      const QStringList textos = TextosMesEmprestimo(t->meses[size_t(k)]);
      std::array<QString, 8>& l = d.linhas.emplace_back();
      // Stops at the shorter of the two counts, so missing texts leave empty cells. The reference
      // l holds only until the next emplace_back().
      for (int c = 0; c < kColunas && c < textos.size(); ++c) l[size_t(c)] = textos[c];
    }
    // A failed print has told the user why (its spool owner does).
    const impressao::ResultadoListagem res = ImprimirEmprestimo(d);
    if (res.ok) impressao::EnviarListagem(res, true, QString(), 1);
    // Reached whether the print worked or not. A return added between the two activarBotoes()
    // calls would leave all three buttons disabled.
    activarBotoes(true);
    comum::CursorNormal();
  });
}

}  // namespace banco
