/*
 * Shows a balance statement in two columns, assets on the left and liabilities on the right, and
 * prints it upright or across. The base window runs the query and calls back here to clear the
 * lines and show the values. mostrarValores rounds each line to whole cents, derives the totals
 * from those cents and keeps them in centimos_, which the print later reads, so paper and window
 * show the same figures. The two hidden labels Label19 and Label20 start the upright and the
 * landscape print.
 */
#include "reports/ziv49x.h"

#include <QLabel>
#include <QRadioButton>

#include <array>
#include <utility>

#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"

namespace relatorios {

namespace {

constexpr int kLargura = 11400, kAltura = 7110;
constexpr quint32 kBranco = 0x00FFFFFF;
const QString kTitulo = QStringLiteral("Balanço da Colectividade");
const QString kValor = QStringLiteral("###,##0.00");

// The statement's columns: headings, captions and amounts, relative to each column's left.
constexpr int kColunaPassivo = 5580;
// Offsets within a column: captions run from 600 to 3600, and amounts start at 3660 and end at
// 5340, short of the second column at 5580. There the amounts end at 10920, inside the panel's
// width of 11160.
constexpr int kTitulos = 360, kLegendas = 600, kFimLegendas = 3600, kValores = 3660, kLarguraValor = 1680;
constexpr int kAlturaLinha = 300;

QString texto(double v) { return plat::Format(v, kValor); }
// Cents become units only for the formatting: 123456 is passed on as 1234.56. Sums are done on the
// whole numbers before this.
QString textoCentimos(qint64 c) { return texto(double(c) / 100); }

void letra(QLabel* l, double tamanho, bool negrito, bool italico = false) {
  QFont f = l->font();
  f.setPointSizeF(tamanho);
  f.setBold(negrito);
  f.setItalic(italico);
  l->setFont(f);
}

}  // namespace

Ziv49X::Ziv49X(QWidget* parent)
    : JanelaConsultaBalanco({QStringLiteral("Ziv49X"), kTitulo, kLargura, kAltura,
                             QStringLiteral("Balanço da Colectividade em:"), QStringLiteral("Consultar o Balanço")},
                            parent) {
  criarDemonstracao();
  criarBarra(6135, {7920, 6360, 9480});
  // The two options are made in the callback because they are children of Fr2, the print panel.
  criarImpressao(QStringLiteral("Imprimir Balanço"), 6255, 2655, 1200, {720, 2400, 4080}, [this] {
    Option1 = janelas::Opcao(Fr2, QStringLiteral("Option1"), QStringLiteral("Impressão na Vertical"), 480, 720, 2655);
    Option2 =
        janelas::Opcao(Fr2, QStringLiteral("Option2"), QStringLiteral("Impressão na Horizontal"), 3240, 720, 2775);
    // Landscape is the starting choice, so rotuloImpressao returns Label20 until the user picks
    // the other option.
    Option2->setChecked(true);
  });
  Label20 = new plat::RotuloOculto(QStringLiteral("Label20"), QStringLiteral("0"), Fr2);
  connect(Label20, &plat::RotuloOculto::clicked, this, [this] { Label20_Click(); });
  concluir();
}

void Ziv49X::criarDemonstracao() {
  using namespace janelas;
  Nimbreluro1 = Painel(this, QStringLiteral("Nimbreluro1"), QString(), 120, 720, kLargura - 240, 5295, kBranco);
  // Label1 and Label2 are the column headings, so the first caption becomes Label3. Names follow
  // the order of the calls: a caption inserted midway renumbers those after it.
  int nome = 2;
  const auto rotulo = [&](int x, int top, int largura, const char* t, bool negrito) {
    QLabel* l = Rotulo(Nimbreluro1, QStringLiteral("Label%1").arg(++nome), QString::fromUtf8(t), x, top, largura,
                       kAlturaLinha, kAzul, negrito);
    letra(l, 9, negrito);
    return l;
  };
  // A heading over its lines, a line's caption, a total's caption before its amount.
  const auto titulo = [&](int coluna, int top, const char* t) {
    // A heading has no amount beside it, so it may run on over the amounts' space, up to 5340.
    return rotulo(coluna + kTitulos, top, kValores + kLarguraValor - kTitulos, t, true);
  };
  const auto legenda = [&](int coluna, int top, const char* t) {
    return rotulo(coluna + kLegendas, top, kFimLegendas - kLegendas, t, false);
  };
  const auto total = [&](int coluna, int top, const char* t) {
    QLabel* l = rotulo(coluna + kTitulos, top, kFimLegendas - kTitulos, t, true);
    // Aligned right, the caption ends at 3600, just before its amount at 3660.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  // Amount labels take their object name from the caller and leave the caption numbering alone.
  // They start at a formatted zero, and right alignment keeps the decimals under each other.
  const auto valor = [&](int coluna, int top, const char* n, bool negrito) {
    QLabel* l = Rotulo(Nimbreluro1, QString::fromLatin1(n), texto(0), coluna + kValores, top, kLarguraValor,
                       kAlturaLinha, kAzul, negrito);
    letra(l, 9, negrito);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };

  Label1 = Rotulo(Nimbreluro1, QStringLiteral("Label1"), QStringLiteral("Activo"), 240, 150, 2400, 330, kAzul, true);
  letra(Label1, 12, true, true);
  Label2 = Rotulo(Nimbreluro1, QStringLiteral("Label2"), QStringLiteral("Passivo"), kColunaPassivo + 240, 150, 2400,
                  330, kAzul, true);
  letra(Label2, 12, true, true);

  constexpr int a = 0, p = kColunaPassivo;
  titulo(a, 660, "Disponibilidades");
  legenda(a, 990, "Caixa.................................................:");
  SdCax = valor(a, 990, "SdCax", false);
  legenda(a, 1320, "Bancos.............................................:");
  SdBnk = valor(a, 1320, "SdBnk", false);
  // "Terceiros" and its qualifier on one row, a blank apart.
  QLabel* terceiros = rotulo(kTitulos, 1800, 1020, "Terceiros", true);
  // Measured on the label itself, after rotulo has set its bold 9 point font, so the qualifier
  // follows closely whatever the font's real width. If the text takes 70 pixels at 15 twips each,
  // it starts at 360 + 1050 = 1410 and is 3930 wide.
  const int depois =
      kTitulos + plat::pixelsToTwips(terceiros->fontMetrics().horizontalAdvance(QStringLiteral("Terceiros ")));
  rotulo(depois, 1800, kValores + kLarguraValor - depois, "- Créditos a curto prazo", true);
  legenda(a, 2130, "Sócios..............................................:");
  SdSoc = valor(a, 2130, "SdSoc", false);
  legenda(a, 2460, "Patrocinadores e outros............:");
  SdCli = valor(a, 2460, "SdCli", false);
  titulo(a, 2940, "Imobilizado");
  legenda(a, 3270, "Imobilizações corpóreas..........:");
  SDImb = valor(a, 3270, "SDImb", false);
  legenda(a, 3600, "Amortizações acumuladas......:");
  SDAmr = valor(a, 3600, "SDAmr", false);
  total(a, 4680, "Total do Activo....:");
  TActivo = valor(a, 4680, "TActivo", true);

  titulo(p, 660, "Débitos a curto prazo");
  legenda(p, 990, "Fornecedores................................:");
  SdFOR = valor(p, 990, "SdFOR", false);
  legenda(p, 1320, "Sector público estatal.................:");
  SdEst = valor(p, 1320, "SdEst", false);
  total(p, 1800, "Total do Passivo....:");
  TPassivo = valor(p, 1800, "TPassivo", true);
  total(p, 2130, "Situação Liquida....:");
  SLiq = valor(p, 2130, "SLiq", true);
  total(p, 4680, "Total do passivo e situação liquida:");
  TPassLiq = valor(p, 4680, "TPassLiq", true);
}

// ---- the computation ---------------------------------------------------------------------

namespace {

// The lines' labels with the balance line each shows.
constexpr size_t kLinhas = 8;
// The order is a contract with mostrarValores, which adds the lines by position: Fornecedores is 4
// and SectorPublico 7, the rest are assets. The label pointers are read at each call, so
// criarDemonstracao must have run.
std::array<std::pair<QLabel*, balanco::LinhaBalanco>, kLinhas> linhasDe(const Ziv49X& w) {
  using L = balanco::LinhaBalanco;
  return {{{w.SdCax, L::Caixa},
           {w.SdBnk, L::Bancos},
           {w.SdSoc, L::Socios},
           {w.SdCli, L::Clientes},
           {w.SdFOR, L::Fornecedores},
           {w.SDImb, L::Imobilizado},
           {w.SDAmr, L::Amortizacoes},
           {w.SdEst, L::SectorPublico}}};
}

}  // namespace

void Ziv49X::limpar() {
  for (const auto& [l, i] : linhasDe(*this)) l->setText(texto(0));
  // Cleared with the lines, so that the last balance's cents do not stay behind for a print.
  centimos_ = {};
}

void Ziv49X::mostrarValores(const balanco::ValoresBalanco& v) {
  const auto linhas = linhasDe(*this);
  // Each line in whole cents, as its caption shows it; the totals add those cents, so what
  // is shown adds up.
  std::array<qint64, kLinhas> c{};
  for (size_t k = 0; k < c.size(); ++k) {
    // A value that yields no cents counts as 0. With lines of 10.004 and 20.004 the window shows
    // 10.00 and 20.00 and a total of 30.00; adding the raw values would show 30.01.
    c[k] = plat::formattedCents(v.linhas[size_t(linhas[k].second)]).value_or(0);
    linhas[k].first->setText(textoCentimos(c[k]));
  }
  // Caixa, Bancos, Sócios, Clientes, Imobilizado, Amortizações; Fornecedores, Sector Público.
  const qint64 activo = c[0] + c[1] + c[2] + c[3] + c[5] + c[6];
  // The assets above add c[6], the depreciation, like the other lines, so it lowers their total
  // only when its value is negative.
  const qint64 passivo = c[4] + c[7];
  // May be negative, when the liabilities exceed the assets.
  const qint64 liquido = activo - passivo;
  TActivo->setText(textoCentimos(activo));
  TPassivo->setText(textoCentimos(passivo));
  SLiq->setText(textoCentimos(liquido));
  // Equal to the assets by construction: assets of 500000 cents and liabilities of 120000 leave
  // 380000, and the two add up to 500000 again.
  TPassLiq->setText(textoCentimos(passivo + liquido));
  // What the print shows, in the order of its values.
  centimos_ = {c[0], c[1], c[2], c[3], c[5], c[6], c[4], c[7], activo, passivo, liquido};
}

// The members' status here ends in three dots.
QString Ziv49X::textoEstado(const QString& t) const {
  // Only this exact text is changed; other status texts pass through as they are.
  return t == QStringLiteral("A consultar dados dos sócios") ? t + QStringLiteral("...") : t;
}

// ---- the print -----------------------------------------------------------------------------

balanco::DadosBalanco Ziv49X::dadosListagem() const {
  balanco::DadosBalanco d;
  // The title is read from the window as it stands, next to the cents kept by the last
  // mostrarValores.
  d.titulo = LB1->Caption();
  d.centimos = centimos_;
  return d;
}

// Must agree with the click handlers and with imprimir: Label19 is upright, Label20 landscape.
plat::RotuloOculto* Ziv49X::rotuloImpressao() const { return Option1->isChecked() ? Label19 : Label20; }

void Ziv49X::Label19_Click() { imprimir(false); }
void Ziv49X::Label20_Click() { imprimir(true); }

void Ziv49X::imprimir(bool horizontal) {
  if (!listar) return;
  // The callback holds horizontal by reference, so it has to run before this method returns.
  imprimirPagina(horizontal ? Label20 : Label19, [&](double modo) {
    return listar(dadosListagem(), horizontal, modo, [this](int percentagem) {
      // The listing reports a percentage, hence the full scale of 100, and repaint draws it
      // without waiting for the event loop.
      janelas::BarraProgresso(Picture2, percentagem, 100);
      Picture2->repaint();
    });
  });
}

}  // namespace relatorios
