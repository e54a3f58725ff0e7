// The variation chart and the day-by-day balance prints read back from their spool: the
// scale top as a table, the chart's elements for every line and for one, the table page
// under the same chart, the progress steps, a full disk, the routes to the preview and the
// printer with a second run refused; both pages drawn, every text inside its box (kept as
// pictures in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstring>

#include "controls/nimbreluro/nimbreluro.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/alvoimagem.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/graficovariacao.h"
#include "reports/listagemvariacao.h"
#include "reports/tests/elementos.h"
#include "reports/tests/movimentos.h"
#include "platform/errosistema.h"

namespace listagemvariacao_test {

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using namespace calvtest;
using namespace relatorios;
using namespace elementostestes;

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

// A cell as the computation fills it: its text and, beside it, the amount shown.
void por(DadosVariacao& d, size_t linha, size_t coluna, double v) {
  d.valores.resize(d.linhas.size());
  d.linhas[linha][coluna] = valor(v);
  d.valores[linha][coluna] = plat::amountShown(v);
}

// The window's grid: 31 rows of zeros with the values given by (row, column).
DadosVariacao grelha(const QString& data, std::initializer_list<std::tuple<int, int, double>> valores) {
  DadosVariacao d;
  d.titulo = QStringLiteral("Variação do Balancete por Meses do Ano em: ") + data;
  d.data = data;
  d.cabecalhos = {QStringLiteral("Mês"),        QStringLiteral("Conta Nº11"), QStringLiteral("Conta Nº12"),
                  QStringLiteral("Conta Nº21"), QStringLiteral("Conta Nº22"), QStringLiteral("Conta Nº24"),
                  QStringLiteral("Conta Nº25"), QStringLiteral("Conta Nº42"), QStringLiteral("Conta Nº48"),
                  QStringLiteral("Conta Nº88")};
  for (int r = 1; r <= 31; ++r) {
    std::array<QString, 10> l;
    l[0] = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
    for (int c = 1; c < 10; ++c) l[size_t(c)] = valor(0);
    d.linhas.push_back(l);
  }
  for (const auto& [r, c, v] : valores) por(d, size_t(r - 1), size_t(c), v);
  return d;
}

// Cash 100 r in every row r (31 rows: up to 3100), suppliers -500 in row 2 and 250 in row 4.
DadosVariacao pequena(const QString& data) {
  DadosVariacao d = grelha(data, {{2, 4, -500}, {4, 4, 250}});
  for (int r = 1; r <= 31; ++r) por(d, size_t(r - 1), 1, 100 * r);
  return d;
}

QString n(double v) { return QString::number(v, 'g', 10); }

class ListagemVariacao : public testing::Test {
 protected:
  void SetUp() override { movtestes::pastaListagem(pasta); }
  TempProgramFolder pasta;
};

constexpr size_t kQuadrados = 21 * 34, kEscala = 44;

// The scale top: whole thousands above the nearest whole number, or the fraction kept.
TEST(GraficoVariacao, ScaleTop) {
  const struct {
    double maior;
    RegraEscala regra;
    double topo;
  } casos[] = {{0, RegraEscala::MilharInteiro, 1000},       {234.56, RegraEscala::MilharInteiro, 1000},
               {2000, RegraEscala::MilharInteiro, 3000},    {2500, RegraEscala::MilharInteiro, 3000},
               {3000, RegraEscala::MilharInteiro, 4000},    {2999.6, RegraEscala::MilharInteiro, 4000},
               {2999.5, RegraEscala::MilharInteiro, 4000},  {2999.4, RegraEscala::MilharInteiro, 3000},
               {1234.56, RegraEscala::ComFraccao, 1999.56}, {3000, RegraEscala::ComFraccao, 4000}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(TopoEscalaVariacao(c.maior, c.regra), c.topo) << c.maior;
  // Symmetric: set by the larger magnitude.
  EXPECT_EQ(TopoEscalaVariacao(MaiorMagnitude({1800, -2500}), RegraEscala::MilharInteiro), 3000);
  EXPECT_EQ(MaiorMagnitude({}), 0);
}

// End labels whose texts would overlap are spread 0.35 cm apart around the middle of where
// they want to stand, in the order given, and held inside the bounds.
TEST(GraficoVariacao, EndLabelsSpreadApart) {
  const struct {
    std::vector<double> desejadas, centros;
  } casos[] = {
      {{}, {}},
      {{10}, {10}},
      {{10, 12}, {10, 12}},                      // far enough apart: where they want
      {{10, 10.1}, {9.875, 10.225}},             // around their middle, 10.05
      {{10.1, 10}, {10.225, 9.875}},             // the order given kept
      {{10, 10, 10.5}, {9.8166666667, 10.1666666667, 10.5166666667}},  // a run reaching the next
      {{16.9, 16.95}, {16.475, 16.825}},         // held inside the bottom bound
      {{6.0, 12}, {6.675, 12}},                  // and the top one
  };
  for (const auto& c : casos) {
    const std::vector<double> r = CentrosRotulosFim(c.desejadas, 0.35, 6.675, 16.825);
    ASSERT_EQ(r.size(), c.centros.size());
    for (size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.centros[i], 1e-9) << c.desejadas.size() << " " << i;
  }
}

// Every line ending at about the same height on the chart: their end labels stand apart,
// each still in its line's colour and in column order, none over another or out of the
// squares.
TEST_F(ListagemVariacao, EndLabelsOfCloseLinesDoNotOverlap) {
  DadosVariacao d = grelha(QStringLiteral("15-03-2005"), {});
  for (int c = 1; c <= 9; ++c) {
    por(d, 1, size_t(c), 1000);
    por(d, 2, size_t(c), c == 9 ? -3990 : 1000 + 10 * c);  // 88 at the foot of the scale
  }
  const ResultadoListagem r = EscreverGraficoVariacaoDiaria(d, 0);
  ASSERT_TRUE(r.ok);
  std::vector<RegElementoImpressao> rotulos;
  for (const RegElementoImpressao& e : doTitulo(r.spool, d.titulo))
    if (e.Tamanho == 7 && !e.Texto.isEmpty()) rotulos.push_back(e);
  ASSERT_EQ(rotulos.size(), 9u);
  static const char* const kCodigos[9] = {"11", "12", "21", "22", "24", "25", "42", "48", "88"};
  std::vector<double> centros;
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(rotulos[i].Texto, QString::fromLatin1(kCodigos[i]));
    EXPECT_EQ(rotulos[i].CorBorda, kCoresLinhasVariacao[i]);
    EXPECT_NEAR(rotulos[i].X1, 5.8, 1e-9);
    EXPECT_NEAR(rotulos[i].Y2 - rotulos[i].Y1, 0.35, 1e-9);
    centros.push_back((rotulos[i].Y1 + rotulos[i].Y2) / 2);
    EXPECT_GE(centros.back(), 6.5 + 0.17);
    EXPECT_LE(centros.back(), 17 - 0.17);
  }
  // The top eight in the order of their heights (11 lowest, 48 highest), 0.35 cm apart.
  std::vector<double> cimo(centros.begin(), centros.end() - 1);
  for (size_t i = 1; i < cimo.size(); ++i) EXPECT_NEAR(cimo[i - 1] - cimo[i], 0.35, 1e-9) << i;
  EXPECT_LT(centros[8], 17);
  EXPECT_GT(centros[8] - centros[7], 4);
  // Drawn: every text inside its box (kept as a picture in CALV_PNG_DIR).
  plat::registerFontSubstitutions();
  int vistos = 0;
  TextosNaCaixa(IndiceSpool::ler(r.spool), qEnvironmentVariable("CALV_PNG_DIR"), "variacao_rotulos_fim.png", vistos);
  EXPECT_GT(vistos, 30);
}

// Lines that run on past the end month, close together: every segment that passes through
// a label's box is drawn before it, and the label covers it on a white ground; no label
// covers another.
TEST_F(ListagemVariacao, LinesRunningPastTheEndMonthPassUnderTheLabels) {
  DadosVariacao d = grelha(QStringLiteral("15-03-2005"), {});
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 9; ++c) por(d, size_t(r - 1), size_t(c), 1000 + 15 * c + (r % 3) * 40 * (c % 2 ? 1 : -1));
  const ResultadoListagem r = EscreverGraficoVariacaoDiaria(d, 0);
  ASSERT_TRUE(r.ok);
  const std::vector<RegElementoImpressao> els = doTitulo(r.spool, d.titulo);
  auto caixa = [](const RegElementoImpressao& e) { return QRectF(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2)).normalized(); };
  // Whether the segment passes through the inside of the box.
  auto atravessa = [](const RegElementoImpressao& s, const QRectF& c) {
    const QRectF dentro = c.adjusted(1e-6, 1e-6, -1e-6, -1e-6);
    for (int k = 0; k <= 400; ++k) {
      const double t = k / 400.0;
      if (dentro.contains(QPointF(s.X1 + t * (s.X2 - s.X1), s.Y1 + t * (s.Y2 - s.Y1)))) return true;
    }
    return false;
  };
  int rotulos = 0, cruzados = 0;
  for (size_t i = 0; i < els.size(); ++i) {
    const RegElementoImpressao& l = els[i];
    if (l.Tamanho != 7 || l.Texto.trimmed().isEmpty()) continue;
    ++rotulos;
    SCOPED_TRACE(l.Texto.toStdString());
    EXPECT_EQ(l.FundoTransparente, 0);
    EXPECT_EQ(l.CorFundo, 16777215);
    EXPECT_GE(std::min(l.Y1, l.Y2), 6.5);
    EXPECT_LE(std::max(l.X1, l.X2), 20);
    for (size_t j = 0; j < els.size(); ++j) {
      const RegElementoImpressao& s = els[j];
      if (s.Comando.trimmed() == QStringLiteral("Linha2") && atravessa(s, caixa(l))) {
        ++cruzados;
        EXPECT_LT(j, i) << "a segment drawn over the label";
      }
      if (j != i && s.Tamanho == 7 && !s.Texto.trimmed().isEmpty()) {
        EXPECT_FALSE(caixa(l).intersects(caixa(s).adjusted(1e-6, 1e-6, -1e-6, -1e-6))) << s.Texto.toStdString();
      }
    }
  }
  EXPECT_EQ(rotulos, 9);
  EXPECT_GT(cruzados, 0);  // the case this checks: lines under the labels
}

// Every line: title, 21 rows of 34 squares, the scale from the whole grid (row 31 holds
// 3100: top 4000) upward then downward, the months, the zero line; segments only into a
// place that is not 0 (from the zero line out of a 0), line by line within each place, and
// the end labels last, on a white ground, just right of the month of the date where a
// segment arrives.
TEST_F(ListagemVariacao, ChartOfEveryLine) {
  const DadosVariacao d = pequena(QStringLiteral("15-03-2005"));
  const ResultadoListagem r = EscreverGraficoVariacaoDiaria(d, 0);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(IndiceSpool::ler(r.spool).paginas(), QList<qint16>{1});
  EXPECT_TRUE(IndiceSpool::ler(r.spool).textosDaPagina(1).contains(QString::fromLatin1(movtestes::kCabecalhoTeste)));
  const std::vector<RegElementoImpressao> els = doTitulo(r.spool, d.titulo);
  ASSERT_GT(els.size(), 1 + kQuadrados + kEscala + 13);
  const QString t = d.titulo;
  EXPECT_EQ(descricao(els[0]), t + "|2|2|20|5|6|0/16777215/0|14b|-1 0|");
  EXPECT_EQ(descricao(els[1]), "|2|2|3.5|6.5|7|16777215/16777215/12632256|8|-1 -1|");
  EXPECT_EQ(descricao(els[kQuadrados]), "|2|18.5|20|16.5|17|16777215/16777215/12632256|8|-1 -1|");

  const QString euros = plat::FormatCurrency(4000), menos = plat::FormatCurrency(-4000);
  const QStringList escala = descricoes(els, 1 + kQuadrados, 1 + kQuadrados + kEscala);
  EXPECT_EQ(escala[0], "|2|1.9|2|11.5|12|0/16777215/0|10|-1 -1|");
  EXPECT_EQ(escala[1], plat::FormatCurrency(0) + "|1|1|1.9|11.75|12.25|0/16777215/0|10|-1 0|");
  EXPECT_EQ(escala[3], plat::FormatCurrency(400) + "|1|1|1.9|11.25|11.75|0/16777215/0|10|-1 0|");
  EXPECT_EQ(escala[21], euros + "|1|1|1.9|6.75|7.25|0/16777215/0|10|-1 0|");
  EXPECT_EQ(escala[22], "|2|1.9|2|11.5|12|0/16777215/0|10|-1 -1|");
  EXPECT_EQ(escala[25], plat::FormatCurrency(-400) + "|1|1|1.9|12.25|12.75|0/16777215/0|10|-1 0|");
  EXPECT_EQ(escala[42], "|2|1.9|2|16.5|17|0/16777215/0|10|-1 -1|");
  EXPECT_EQ(escala[43], menos + "|1|1|1.9|16.75|17.25|0/16777215/0|10|-1 0|");

  const size_t lugares = 1 + kQuadrados + kEscala;
  const QStringList meses = descricoes(els, lugares, lugares + 12);
  EXPECT_EQ(meses[0], "JAN|2|2|3.5|6|6.5|1/2/0|10b|-1 -1|");
  EXPECT_EQ(meses[2], "MAR|2|5|6.5|6|6.5|1/2/0|10b|-1 -1|");
  EXPECT_EQ(meses[11], "DEZ|2|18.5|20|6|6.5|1/2/0|10b|-1 -1|");
  EXPECT_EQ(descricao(els[lugares + 12]), "|2|2|20|12|12|16777215/16777215/0|8|-1 0|Linha");

  // y(v) = 12 - 5 v / 4000.
  const auto seg = [](int p, double a, double b, int cor) {
    return QStringLiteral("|1|%1|%2|%3|%4|0/16777215/%5|7|-1 0|Linha2")
        .arg(n(1.25 + 1.5 * (p - 1)))
        .arg(n(2.75 + 1.5 * (p - 1)))
        .arg(n(12 - 5 * a / 4000))
        .arg(n(12 - 5 * b / 4000))
        .arg(cor);
  };
  QStringList esperado{seg(2, 100, 200, 130000), seg(2, 0, -500, 255), seg(3, 200, 300, 130000),
                       seg(4, 300, 400, 130000), seg(4, 0, 250, 255)};
  for (int p = 5; p <= 12; ++p) esperado << seg(p, 100 * (p - 1), 100 * p, 130000);
  esperado << "11|0|5.8|6.4|11.45|11.8|0/16777215/130000|7|0 0|";
  EXPECT_EQ(descricoes(els, lugares + 13, els.size()), esperado);
}

// One line: the scale from its column alone, its texts in the value row under each month,
// its segments only; a place at 0 takes no end label, a date that is no date none at all.
TEST_F(ListagemVariacao, ChartOfOneLine) {
  for (const char* data : {"30-04-2005", "xx-04-2005"}) {
    SCOPED_TRACE(data);
    const DadosVariacao d = pequena(QString::fromLatin1(data));
    const ResultadoListagem r = EscreverGraficoVariacaoDiaria(d, 4);
    ASSERT_TRUE(r.ok);
    const std::vector<RegElementoImpressao> els = doTitulo(r.spool, d.titulo);
    const size_t lugares = 1 + kQuadrados + kEscala;
    ASSERT_GT(els.size(), lugares + 25);
    EXPECT_EQ(els[lugares - 1].Texto.trimmed(), plat::FormatCurrency(-1000));
    const QStringList meses = descricoes(els, lugares, lugares + 24);
    EXPECT_EQ(meses[0], "JAN|2|2|3.5|6|6.5|1/2/0|10b|-1 -1|");
    EXPECT_EQ(meses[1], "0,00|1|2|3.5|17|17.5|3/4/0|8|-1 -1|");
    EXPECT_EQ(meses[3], "-500,00|1|3.5|5|17|17.5|3/4/0|8|-1 -1|");
    EXPECT_EQ(meses[7], "250,00|1|6.5|8|17|17.5|3/4/0|8|-1 -1|");
    EXPECT_EQ(els[lugares + 24].Comando.trimmed(), QStringLiteral("Linha"));
    QStringList esperado{"|1|2.75|4.25|12|14.5|0/16777215/255|7|-1 0|Linha2",
                         "|1|5.75|7.25|12|10.75|0/16777215/255|7|-1 0|Linha2"};
    if (data[0] != 'x') esperado << "22|0|7.3|7.9|10.575|10.925|0/16777215/255|7|0 0|";
    EXPECT_EQ(descricoes(els, lugares + 25, els.size()), esperado);
  }
  // All zero: top 1000, nothing drawn past the zero line.
  const DadosVariacao zeros = grelha(QStringLiteral("31-12-2005"), {});
  const ResultadoListagem r = EscreverGraficoVariacaoDiaria(zeros, 0);
  const std::vector<RegElementoImpressao> els = doTitulo(r.spool, zeros.titulo);
  ASSERT_EQ(els.size(), 1 + kQuadrados + kEscala + 12 + 1);
  EXPECT_EQ(els[kQuadrados + kEscala - 22].Texto.trimmed(), plat::FormatCurrency(1000));
}

// The table page: the same chart of every line, then the column titles in the colours of
// the lines, twelve months of the grid's first rows as shown, and the legend.
TEST_F(ListagemVariacao, TablePage) {
  DadosVariacao d = pequena(QStringLiteral("15-03-2005"));
  por(d, 11, 9, 1234567.89);
  por(d, 12, 9, -9999999.99);  // row 13: in the scale, not in the table
  const ResultadoListagem grafico = EscreverGraficoVariacaoDiaria(d, 0);
  const ResultadoListagem tabela = EscreverTabelaVariacao(d);
  ASSERT_TRUE(grafico.ok);
  ASSERT_TRUE(tabela.ok);
  const std::vector<RegElementoImpressao> g = doTitulo(grafico.spool, d.titulo);
  const std::vector<RegElementoImpressao> t = doTitulo(tabela.spool, d.titulo);
  ASSERT_EQ(t.size(), g.size() + 1 + 9 + 12 * 10 + 1 + 9);
  EXPECT_EQ(descricoes(t, 0, g.size()), descricoes(g, 0, g.size()));
  EXPECT_EQ(t[1 + kQuadrados + 21].Texto.trimmed(), plat::FormatCurrency(10001000));

  const QStringList tab = descricoes(t, g.size(), t.size());
  EXPECT_EQ(tab[0], "Mês|2|0.6|2.1|18|18.8|1/2/5|10b|0 -1|");
  EXPECT_EQ(tab[1], "Conta Nº11|2|2.1|4.1|18|18.8|0/130000/5|10b|0 -1|");
  EXPECT_EQ(tab[4], "Conta Nº22|2|8.1|10.1|18|18.8|0/255/5|10b|0 -1|");
  EXPECT_EQ(tab[9], "Conta Nº88|2|18.1|20.1|18|18.8|0/49152/5|10b|0 -1|");
  EXPECT_EQ(tab[10], "Janeiro|0|0.6|2.1|18.8|19.4|3/4/5|8|0 -1|");
  EXPECT_EQ(tab[11], "100,00|1|2.1|4.1|18.8|19.4|3/4/5|8|0 -1|");
  EXPECT_EQ(tab[10 + 10 + 4], "-500,00|1|8.1|10.1|19.4|20|3/4/5|8|0 -1|");
  EXPECT_EQ(tab[10 + 110], "Dezembro|0|0.6|2.1|25.4|26|3/4/5|8|0 -1|");
  EXPECT_EQ(tab[10 + 110 + 9], "1.234.567,89|1|18.1|20.1|25.4|26|3/4/5|8|0 -1|");
  const QStringList legenda = descricoes(t, g.size() + 130, t.size());
  EXPECT_EQ(legenda, QStringList({"Designação das contas:|0|2|7.2|26.1|26.4|3/16777215/16777215|7b|0 0|",
                                  "11-Caixa|0|2.2|7.2|26.5|26.8|3/16777215/16777215|7|0 0|",
                                  "12-Bancos|0|2.2|7.2|26.8|27.1|3/16777215/16777215|7|0 0|",
                                  "21-Clientes (Patrocinadores e Outros)|0|2.2|7.2|27.1|27.4|3/16777215/16777215|7|0 0|",
                                  "22-Fornecedores|0|7.7|12.7|26.5|26.8|3/16777215/16777215|7|0 0|",
                                  "24-Sector Público Estatal|0|7.7|12.7|26.8|27.1|3/16777215/16777215|7|0 0|",
                                  "25-Sócios|0|7.7|12.7|27.1|27.4|3/16777215/16777215|7|0 0|",
                                  "42-Imobilizações corpóreas|0|13.2|18.2|26.5|26.8|3/16777215/16777215|7|0 0|",
                                  "48-Amortizações Acumuladas|0|13.2|18.2|26.8|27.1|3/16777215/16777215|7|0 0|",
                                  "88-Resultados Liquidos|0|13.2|18.2|27.1|27.4|3/16777215/16777215|7|0 0|"}));
}

// The strips' steps, in the order they are drawn.
TEST_F(ListagemVariacao, ProgressSteps) {
  const DadosVariacao d = pequena(QStringLiteral("15-03-2005"));
  std::vector<int> passos;
  ASSERT_TRUE(EscreverGraficoVariacaoDiaria(d, 0, [&](int n) { passos.push_back(n); }).ok);
  EXPECT_EQ(passos, std::vector<int>({30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 40, 70, 90}));
  passos.clear();
  ASSERT_TRUE(EscreverTabelaVariacao(d, [&](int n) { passos.push_back(n); }).ok);
  std::vector<int> esperado{10, 20};
  for (int i = 1; i <= 11; ++i) esperado.push_back(20 + i);
  for (int i = 1; i <= 10; ++i) esperado.push_back(30 + i);
  esperado.push_back(40);
  for (int p = 1; p <= 12; ++p) esperado.push_back(40);
  for (int p = 1; p <= 12; ++p) esperado.push_back(52 + p);
  for (int n : {65, 60, 80, 100}) esperado.push_back(n);
  EXPECT_EQ(passos, esperado);
}

// A spool that cannot be written is told with the file and the system's reason, is not
// left behind, and opens no preview.
TEST_F(ListagemVariacao, FullDiskIsReported) {
  const QString temp = pasta.windowsFolder() + "/temp";
  const DadosVariacao d = pequena(QStringLiteral("15-03-2005"));
  for (bool tabela : {false, true}) {
    SCOPED_TRACE(tabela);
    MessageRecorder ui;
    {
      const FullDisk limite(20000);
      EXPECT_FALSE(tabela ? ListarTabelaVariacao(d, 1) : ListarGraficoVariacao(d, 0, 1));
    }
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// Mode 0 opens the preview on its one page, titled as the window, the printer turned to
// portrait; any other mode prints (here to a PDF file) and leaves no spool. A run asked
// for while a page is written is refused and writes nothing.
TEST_F(ListagemVariacao, RoutesAndASecondRunRefused) {
  MessageRecorder ui;
  const QString temp = pasta.windowsFolder() + "/temp";
  const DadosVariacao d = pequena(QStringLiteral("15-03-2005"));
  for (bool tabela : {false, true}) {
    SCOPED_TRACE(tabela);
    impressao::DefinirOrientacaoImpressora(2);
    int recusadas = 0;
    const auto progresso = [&](int n) {
      if (n != 40) return;
      recusadas += !ListarGraficoVariacao(d, 0, 0) + !ListarTabelaVariacao(d, 1);
      EXPECT_EQ(QDir(temp).entryList(QDir::Files).size(), 1);
    };
    EXPECT_FALSE(tabela ? ListarTabelaVariacao(d, 0, progresso) : ListarGraficoVariacao(d, 0, 0, progresso));
    EXPECT_GE(recusadas, 2);
    EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Combo1->count(), 1);
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(v->Info->Caption(), d.titulo);
    EXPECT_EQ(v->Portrait->caption(), QStringLiteral("0"));
    const QString spool = v->Directorio->caption();
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(spool));
  }
  EXPECT_TRUE(ui.texts().isEmpty());

  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  impressao::DefinirOrientacaoImpressora(2);
  EXPECT_TRUE(ListarGraficoVariacao(d, 3, 2));
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  EXPECT_TRUE(ListarTabelaVariacao(d, 1));
  impressao::DefinirFonteImpressoras({});
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);
  EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
}

// Both pages drawn with large amounts: every text starts and ends inside its own box.
TEST_F(ListagemVariacao, LookEveryTextInsideItsBox) {
  plat::registerFontSubstitutions();
  QFile::remove(pasta.file(QString::fromLatin1(impressao::kFicheiroCoresListagem)));
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  DadosVariacao d = grelha(QStringLiteral("15-08-2024"), {});
  const double base[9] = {12345.67, 98765.43, 4500, -23456.78, -1234.5, 3456.7, 250000, -87654.32, 0};
  for (int r = 1; r <= 31; ++r) {
    double soma = 0;
    for (int c = 1; c <= 8; ++c) {
      const double v = c <= 2 || r <= 8 ? base[c - 1] * (1 + 0.07 * r) : 0;
      por(d, size_t(r - 1), size_t(c), v);
      soma += v;
    }
    if (r <= 8) por(d, size_t(r - 1), 9, soma);
  }
  const struct {
    int conta;
    bool tabela;
    const char* nome;
  } casos[] = {{0, false, "variacao_grafico.png"}, {2, false, "variacao_grafico_conta.png"},
               {0, true, "variacao_tabela.png"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const ResultadoListagem r = c.tabela ? EscreverTabelaVariacao(d) : EscreverGraficoVariacaoDiaria(d, c.conta);
    ASSERT_TRUE(r.ok);
    int vistos = 0;
    TextosNaCaixa(IndiceSpool::ler(r.spool), dir, c.nome, vistos);
    if (HasFatalFailure()) return;
    EXPECT_GT(vistos, 30);
  }
}

}  // namespace listagemvariacao_test
