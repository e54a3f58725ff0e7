/*
 * Shows the trial balance in an eleven-row grid and prints the same cells. New amounts come in
 * through mostrarValores and a blank state through limpar; both store into valores_ and redraw
 * with mostrar. celulasBalancete turns valores_ into text for the grid as well as for
 * dadosListagem, so screen and paper follow one set of rules. The constructor has to create the
 * panel and the grid before prepararGrelha, which works on Grid1 directly.
 */
#include "reports/ziv49y.h"

#include <algorithm>

#include "common/grelharotinas.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "reports/janelarelatorio.h"

namespace relatorios {

namespace {

// Window and panel sizes are in twips, the unit twipsRect turns into pixels.
constexpr int kLargura = 9500, kAltura = 5655;
constexpr int kAlturaLB2 = 3840;
constexpr int kAlturaLinha = 315;

// The grid's rows 1 to 9, in the engine's order: code, account, and whether the balance
// stands on the credit side.
struct LinhaGrelhaBalancete {
  const char* codigo;
  const char* conta;
  bool credor;
};
// The order is a contract: celulasBalancete pairs entry i with v.linhas[i], so moving a row here
// without moving it in the computation puts an amount beside the wrong account.
constexpr LinhaGrelhaBalancete kLinhas9[balanco::kLinhasBalanco] = {
    {"11", "Caixa", false},
    {"12", "Bancos", false},
    {"21", "Clientes-Patrocinadores e Outros", false},
    {"22", "Fornecedores c/c", true},
    {"24", "Sector público estatal", true},
    {"25", "Sócios", false},
    {"42", "Imobilizações Corpórias", false},
    {"48", "Amortizações acumuladas", false},
    {"88", "Resultados Liquidos", true},
};

const QString kTitulo = QStringLiteral("Balancete da Colectividade");

QString moeda(double v) { return plat::FormatCurrency(v); }

constexpr const char* kCabecalhos[4] = {"Cód.", "Contas", "Saldo Devedor", "Saldo Credor"};

// Rows 0 to 10 as the grid shows them: the heads; the nine lines, each balance on its side
// and 0 on the other; the totals, which are empty before a computation.
balanco::CelulasBalancete celulasBalancete(const std::optional<balanco::ValoresBalanco>& v) {
  balanco::CelulasBalancete c;
  for (int k = 0; k < 4; ++k) c[0][size_t(k)] = QString::fromUtf8(kCabecalhos[k]);
  const QString zero = moeda(0);
  for (int i = 0; i < balanco::kLinhasBalanco; ++i) {
    // Row 0 holds the heads, so line i lands in row i + 1.
    auto& l = c[size_t(i) + 1];
    l = {QString::fromLatin1(kLinhas9[i].codigo), QString::fromUtf8(kLinhas9[i].conta), zero, zero};
    // Overwrites one of the two zeros. Account 22 is entry 3 with credor true, so its balance goes
    // to row 4, column 3, and column 2 keeps the zero.
    if (v) l[kLinhas9[i].credor ? 3 : 2] = moeda(v->linhas[size_t(i)]);
  }
  c[10][1] = QStringLiteral("Totais");
  if (v) {
    c[10][2] = moeda(v->totalDebito);
    c[10][3] = moeda(v->totalCredito);
  }
  return c;
}

}  // namespace

Ziv49Y::Ziv49Y(QWidget* parent)
    : JanelaConsultaBalanco({QStringLiteral("Ziv49Y"), kTitulo, kLargura, kAltura,
                             QStringLiteral("Balancete da Colectividade em:"), QStringLiteral("Consultar o Balancete")},
                            parent) {
  LB2 = janelas::Painel(this, QStringLiteral("LB2"), QString(), 120, 720, kLargura - 240, kAlturaLB2);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bar starts at 720 + 3840 + 120 = 4680 twips, 120 below the panel's lower edge.
  criarBarra(720 + kAlturaLB2 + 120, {4560, 6120, 7680});
  criarImpressao(QStringLiteral("Imprimir Balancete"), 5655, 2175, 720, {480, 2100, 3720});
  prepararGrelha();
  concluir();
}

void Ziv49Y::prepararGrelha() {
  Grid1->setRows(11);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  Grid1->setFormatString(QStringLiteral("^%1|<%2|>%3|>%4")
                             .arg(QString::fromUtf8(kCabecalhos[0]), QString::fromUtf8(kCabecalhos[1]),
                                  QString::fromUtf8(kCabecalhos[2]), QString::fromUtf8(kCabecalhos[3])));
  // Set again after the format string, so the loops below find eleven rows whatever that call
  // leaves.
  Grid1->setRows(11);
  const int larguras[4] = {1000, 5000, 1450, 1450};
  for (int c = 0; c < 4; ++c) {
    Grid1->setColWidth(c, larguras[c]);
    Grid1->setRow(0);
    Grid1->setCol(c);
    // Acts on the cell picked by setRow and setCol, so the heads are centred while the columns
    // keep the alignment from the format string.
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  for (int r = 0; r < 11; ++r) Grid1->setRowHeight(r, kAlturaLinha);
  relatorios::CoresGrelha(*Grid1);
  mostrar();
  // Only the "Totais" cell is made bold; the current cell then goes back to the first data row.
  Grid1->setRow(10);
  Grid1->setCol(1);
  Grid1->setCellFontBold(true);
  Grid1->setRow(1);
  Grid1->setCol(0);
}

// ---- the computation ---------------------------------------------------------------------

void Ziv49Y::limpar() {
  // Holds a fresh ValoresBalanco instead of being reset to none, so the totals now show amounts
  // where they were empty at the start.
  valores_ = balanco::ValoresBalanco{};
  mostrar();
}

void Ziv49Y::mostrarValores(const balanco::ValoresBalanco& v) {
  valores_ = v;
  mostrar();
}

// ---- the print -----------------------------------------------------------------------------

void Ziv49Y::mostrar() {
  const balanco::CelulasBalancete c = celulasBalancete(valores_);
  // Starts at row 1 because prepararGrelha has already written the heads through the format
  // string.
  for (int r = 1; r < 11; ++r)
    for (int k = 0; k < 4; ++k) Grid1->setTextMatrix(r, k, c[size_t(r)][size_t(k)]);
}

balanco::DadosBalancete Ziv49Y::dadosListagem() const {
  balanco::DadosBalancete d;
  d.titulo = LB1->Caption();
  // Built again from valores_, not read back from the grid.
  d.celulas = celulasBalancete(valores_);
  return d;
}

void Ziv49Y::Label19_Click() {
  // The print lets events through after each line.
  if (!listar) return;
  imprimirPagina(Label19, [this](double modo) {
    plat::Yielder ceder(0);
    // The data is a finished copy before listar starts, so events let through by ceder cannot
    // change the rows being printed.
    return listar(dadosListagem(), modo, [&](int linha, int linhas) {
      janelas::BarraProgresso(Picture2, linha, linhas);
      ceder();
    });
  });
}

// ---- layout --------------------------------------------------------------------------------

void Ziv49Y::disporCorpo() {
  // Tall and wide enough for its eleven rows and four columns: no scroll bars.
  const QRect g = plat::twipsRect(120, 120, kLargura - 480, kAlturaLB2 - 240);
  // The panel allows 3600 twips and eleven rows need 3465 plus the frame. The larger pixel height
  // wins, because rounding each row to pixels may add up to more than the panel's share.
  Grid1->setGeometry(g.x(), g.y(), g.width(),
                     std::max(g.height(), 11 * plat::twipsToPixels(kAlturaLinha) + 2 * Grid1->frameWidth()));
  comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
}

}  // namespace relatorios
