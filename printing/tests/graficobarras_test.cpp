#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <map>
#include <set>

#include "common/gerirficheiros.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "printing/alvoimagem.h"
#include "platform/testsupport/testsupport.h"
#include "printing/graficobarras.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace graficobarras_test {

using impressao::GrupoGrafico;
using impressao::OpcoesGraficoBarras;
using impressao::RegElementoImpressao;
using impressao::ResultadoGraficoBarras;

using comum::NomeFicheiroTemp;

using namespace calvtest;

OpcoesGraficoBarras opcoes() {
  OpcoesGraficoBarras o;
  o.titulo = "Gráfico";
  o.legendas = {"A", "B", "C", "D"};
  o.figuras = {"Barra_verde.wmf", "Barra_verm.wmf", "Barra_amarela.wmf", "botaocremeclaro.jpg"};
  return o;
}

GrupoGrafico grupo(const QString& rotulo, std::array<double, 4> v) {
  GrupoGrafico g;
  g.rotulo = rotulo;
  g.valores = v;
  for (size_t i = 0; i < 4; ++i) g.textos[i] = plat::Format(v[i], "###,##0.00");
  return g;
}

std::vector<GrupoGrafico> grupos(int n) {
  std::vector<GrupoGrafico> g;
  for (int i = 1; i <= n; ++i) g.push_back(grupo(QStringLiteral("g%1").arg(i), {10.0 * i, 5, 20, 100}));
  return g;
}

class GraficoBarras : public ::testing::Test {
 protected:
  void SetUp() override { impressao::FecharSpoolEscrita(); }
  void TearDown() override { impressao::FecharSpoolEscrita(); }

  std::vector<RegElementoImpressao> escrever(const std::vector<GrupoGrafico>& g, double saldo,
                                             const OpcoesGraficoBarras& o, ResultadoGraficoBarras* r = nullptr) {
    spool_ = NomeFicheiroTemp();
    const ResultadoGraficoBarras res = impressao::EscreverGraficoBarras(spool_, g, saldo, o);
    if (r) *r = res;
    impressao::ConcluirSpoolEscrita();
    return impressao::IndiceSpool::ler(spool_).elementos();
  }

  TempProgramFolder pasta;
  QString spool_;
};

std::vector<RegElementoImpressao> comComando(const std::vector<RegElementoImpressao>& es, const QString& c) {
  std::vector<RegElementoImpressao> r;
  for (const auto& e : es)
    if (e.Comando == c) r.push_back(e);
  return r;
}

QByteArray png(QColor cor) {
  QImage img(16, 64, QImage::Format_RGB32);
  img.fill(cor);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

// The scale top and its eleven labels: the largest value, past the next multiple of 1000
// of its nearest whole number (halves to even, the remainder in 64 bits).
TEST_F(GraficoBarras, ScaleTopAndLabels) {
  struct Caso {
    std::vector<double> valores;
    double topo;
  };
  const std::vector<Caso> casos{{{}, 1000},
                                {{1234.56, 17, 0}, 1999.56},
                                {{2000}, 3000},
                                {{1234.5}, 2000.5},
                                {{1235.5}, 1999.5},
                                {{-5, -2500.75}, 1000},
                                {{3e9}, 3e9 + 1000},
                                {{3000000123.4}, 3000001000.4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valores.empty() ? -1 : c.valores[0]);
    std::vector<GrupoGrafico> g;
    for (double v : c.valores) g.push_back(grupo("x", {0, v, 0, 0}));  // any of the four counts
    ResultadoGraficoBarras r;
    const auto es = escrever(g, 0, opcoes(), &r);
    EXPECT_NEAR(r.topoEscala, c.topo, 1e-6);
    QStringList rotulos;
    for (const auto& e : es)
      if (e.X1 == 1.0 && e.X2 == 1.9) rotulos << e.Texto;
    ASSERT_EQ(rotulos.size(), 11);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(rotulos[i], plat::FormatCurrency(std::floor(i * 0.5 * c.topo / 5)));
  }
  EXPECT_EQ(impressao::RotuloEscalaGrafico(0.5, 1999.56), plat::FormatCurrency(199));
  QStringList l;
  for (int i = 0; i <= 10; ++i) l << plat::Format(std::floor(i * 0.5 * 1999.56 / 5), "0");
  EXPECT_EQ(l.join(','), "0,199,399,599,799,999,1199,1399,1599,1799,1999");
}

// Bands of twelve groups at 2, 10 and 18 cm, three a page; a full band may be followed by
// an empty one with its legend and scale; legend picture names in lower case from band 2.
TEST_F(GraficoBarras, BandsPagesAndEmptyBand) {
  struct Caso {
    int grupos;
    bool bandaVazia;
    std::vector<std::tuple<qint16, double, int>> bandas;  // page, top, groups
  };
  const std::vector<Caso> casos{
      {0, true, {{1, 2, 0}}},
      {13, true, {{1, 2, 12}, {1, 10, 1}}},
      {13, false, {{1, 2, 12}, {1, 10, 1}}},
      {31, true, {{1, 2, 12}, {1, 10, 12}, {1, 18, 7}}},
      {12, true, {{1, 2, 12}, {1, 10, 0}}},
      {12, false, {{1, 2, 12}}},
      {24, true, {{1, 2, 12}, {1, 10, 12}, {1, 18, 0}}},
      {24, false, {{1, 2, 12}, {1, 10, 12}}},
      {36, true, {{1, 2, 12}, {1, 10, 12}, {1, 18, 12}, {2, 2, 0}}},
      {37, false, {{1, 2, 12}, {1, 10, 12}, {1, 18, 12}, {2, 2, 1}}},
  };
  for (const Caso& c : casos) {
    for (bool minusculas : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.grupos << (c.bandaVazia ? " empty band" : "") << minusculas);
      OpcoesGraficoBarras o = opcoes();
      o.bandaVaziaDepoisDeCheia = c.bandaVazia;
      o.legendaMinusculasDepoisDaPrimeiraBanda = minusculas;
      ResultadoGraficoBarras r;
      const auto es = escrever(grupos(c.grupos), 0, o, &r);
      std::vector<std::tuple<qint16, double, int>> vistas;
      for (const auto& e : es) {
        if (e.Texto == "A") {
          vistas.emplace_back(e.Pagina, std::round((e.Y1 - 7.4) * 1000) / 1000, 0);
          // Ticks are written with each band: eleven of them.
          EXPECT_EQ(std::count_if(es.begin(), es.end(),
                                  [&](const auto& t) {
                                    return t.X1 == 1.9 && t.Pagina == e.Pagina && t.Y1 >= e.Y1 - 7.4 &&
                                           t.Y2 <= e.Y1 - 0.4 + 1e-9;
                                  }),
                    11);
          const bool baixa = minusculas && vistas.size() > 1;
          EXPECT_EQ(e.Comando, baixa ? "barra_verde.wmf" : "Barra_verde.wmf");
        } else if (e.Texto.startsWith('g')) {
          ASSERT_FALSE(vistas.empty());
          auto& [p, y0, n] = vistas.back();
          EXPECT_EQ(e.Pagina, p);
          EXPECT_DOUBLE_EQ(e.Y1, y0 + 7);
          EXPECT_DOUBLE_EQ(e.X1, 2 + 1.5 * n);
          ++n;
        }
      }
      EXPECT_EQ(vistas, c.bandas);
      EXPECT_EQ(r.paginas, std::get<0>(c.bandas.back()));
      // The bars keep the name as given; so does the first band's legend.
      EXPECT_EQ(comComando(es, "Barra_verde.wmf").size(), size_t(c.grupos) + (minusculas ? 1 : vistas.size()));
    }
  }
}

// The elements of the first band and of a group, in the order written.
TEST_F(GraficoBarras, ElementOrderAndLooks) {
  OpcoesGraficoBarras o = opcoes();
  o.periodo = "Desde 1 até 2";
  const auto es = escrever({grupo("d1", {100, 200, 300, 400})}, 0, o);
  QStringList ordem;
  for (const auto& e : es) ordem << (e.Comando.isEmpty() ? e.Texto : e.Comando);
  QStringList esperada{"Gráfico", "Desde 1 até 2"};
  for (int i = 0; i <= 10; ++i) esperada << "" << plat::FormatCurrency(100.0 * i);
  esperada << "Barra_verde.wmf" << "Barra_verm.wmf" << "Barra_amarela.wmf" << "botaocremeclaro.jpg";  // legend
  esperada << "Barra_verde.wmf" << "Barra_verm.wmf" << "Barra_amarela.wmf" << "Linha2" << "100,00" << "200,00"
           << "300,00" << "400,00" << "botaocremeclaro.jpg" << "d1";
  EXPECT_EQ(ordem, esperada);
  // Legend: the captions, the stepped left edges, the fills.
  for (int i = 0; i < 4; ++i) {
    const auto& e = es[size_t(24 + i)];
    EXPECT_EQ(e.Texto, o.legendas[size_t(i)]);
    EXPECT_DOUBLE_EQ(e.X1, 0.5 + 0.1 * i);
    EXPECT_NEAR(e.Y1, 9.4 + 0.4 * i, 1e-9);
    EXPECT_EQ(e.CorFundo, o.fundosLegenda[size_t(i)]);
    EXPECT_EQ(e.Tamanho, 8);
    EXPECT_EQ(e.Borda, -1);
  }
  EXPECT_EQ(es[27].CorFundo, impressao::kCorCremeGrafico);
  // The bars stand on the baseline (9 cm), 5 cm for the scale top 1000.
  const auto& verm = es[29];
  EXPECT_DOUBLE_EQ(verm.X1, 2.5);
  EXPECT_DOUBLE_EQ(verm.X2, 3.0);
  EXPECT_DOUBLE_EQ(verm.Y1, 8.0);
  EXPECT_DOUBLE_EQ(verm.Y2, 9.0);
  EXPECT_EQ(verm.CorFundo, 255.0);
  EXPECT_EQ(verm.Negrito, -1);
  for (const auto& e : es) {
    EXPECT_EQ(e.Fonte, "Arial");
    EXPECT_EQ(e.FundoTransparente, -1);
    EXPECT_EQ(e.CorTexto, 0.0);
    EXPECT_EQ(e.Pagina, 1);
  }
  EXPECT_EQ(es[0].Borda, 0);
  EXPECT_EQ(es[0].Tamanho, 14);
  EXPECT_DOUBLE_EQ(es[1].Y1, 3.0);
  EXPECT_DOUBLE_EQ(es[1].Y2, 3.5);
}

// The group labels share one size, the largest at which every one fits its 1.5 cm on the
// screen and on paper: month names come out in one smaller size, short labels in 10.
TEST_F(GraficoBarras, LabelsShareTheLargestSizeThatFits) {
  plat::registerFontSubstitutions();
  const auto tamanhos = [&](const std::vector<GrupoGrafico>& g) {
    std::set<qint16> t;
    for (const auto& e : escrever(g, 0, opcoes()))
      for (const auto& x : g)
        if (e.Texto == x.rotulo && e.Comando.isEmpty()) t.insert(e.Tamanho);
    return t;
  };
  EXPECT_EQ(tamanhos(grupos(14)), std::set<qint16>{10});

  std::vector<GrupoGrafico> meses;
  for (const char* m : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                        "Outubro", "Novembro", "Dezembro"})
    meses.push_back(grupo(QString::fromUtf8(m), {1, 2, 3, 4}));
  const std::set<qint16> t = tamanhos(meses);
  ASSERT_EQ(t.size(), 1u);
  const qint16 tamanho = *t.begin();
  EXPECT_LT(tamanho, 10);
  EXPECT_GE(tamanho, 6);
  // Every label fits at that size, on the screen and on paper; one point more, not all do.
  const auto cabem = [&](qint16 pt) {
    bool todos = true;
    for (double dpi : {96.0, 600.0}) {
      QImage img = impressao::AlvoImagem::novaPagina(QSizeF(1, 1), dpi);
      impressao::AlvoImagem alvo(img);
      alvo.definirFonte(impressao::FonteAlvo{QStringLiteral("Arial"), double(pt), true});
      for (const auto& g : meses) todos = todos && alvo.larguraTexto(g.rotulo) + 0.12 < 1.5;
    }
    return todos;
  };
  EXPECT_TRUE(cabem(tamanho));
  EXPECT_FALSE(cabem(qint16(tamanho + 1)));
}

// The balance line starts at the start balance (below the baseline when negative); a group
// whose balance draws no segment keeps the last height. Bars hang below the baseline for
// negative values when non-zero values are drawn.
TEST_F(GraficoBarras, BalanceLineAndNonPositiveValues) {
  const std::vector<GrupoGrafico> g{grupo("a", {500, 0, -100, 500}), grupo("b", {0, 0, 0, 0}),
                                    grupo("c", {0, 0, 0, -100}), grupo("d", {0, 0, 0, 250})};
  struct Caso {
    bool positivos;
    std::vector<std::pair<double, double>> segmentos;  // Y1, Y2
    int barras;  // yellow, the legend's included
  };
  // Scale top 1000: 1 cm per 200; baseline at 9 cm; start balance -200.
  const std::vector<Caso> casos{{true, {{10, 6.5}, {6.5, 7.75}}, 1},
                                {false, {{10, 6.5}, {6.5, 9.5}, {9.5, 7.75}}, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.positivos);
    OpcoesGraficoBarras o = opcoes();
    o.soValoresPositivos = c.positivos;
    const auto es = escrever(g, -200, o);
    const auto seg = comComando(es, "Linha2");
    ASSERT_EQ(seg.size(), c.segmentos.size());
    for (size_t i = 0; i < seg.size(); ++i) {
      EXPECT_NEAR(seg[i].Y1, c.segmentos[i].first, 1e-9) << i;
      EXPECT_NEAR(seg[i].Y2, c.segmentos[i].second, 1e-9) << i;
      EXPECT_EQ(seg[i].Borda, 0);
    }
    EXPECT_DOUBLE_EQ(seg.back().X1, 2 + 3 * 1.5);
    EXPECT_DOUBLE_EQ(seg.back().X2, 3.5 + 3 * 1.5);
    const auto amarelas = comComando(es, "Barra_amarela.wmf");
    ASSERT_EQ(amarelas.size(), size_t(c.barras));  // the legend's, and group a's -100 when non-zero values draw
    const auto verdes = comComando(es, "Barra_verde.wmf");
    ASSERT_EQ(verdes.size(), 2u);  // legend, group a
    EXPECT_DOUBLE_EQ(verdes[1].Y1, 6.5);
    if (!c.positivos) {
      EXPECT_DOUBLE_EQ(amarelas[1].Y1, 9.5);  // below the baseline
      EXPECT_DOUBLE_EQ(amarelas[1].Y2, 9.0);
    }
    // Every group still shows its four values and label.
    for (const char* t : {"a", "b", "c", "d"}) EXPECT_TRUE(impressao::ElementoComTexto(es, t));
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const auto& e) { return e.Texto == "0,00"; }), 1 + 4 + 3 + 3);
  }
}

// Pictures are found without regard to case and read by their content: a PNG named ".wmf"
// covers its bar; a missing one leaves the bar's filled, outlined box.
TEST_F(GraficoBarras, PicturesPaintedOrTheBoxLeft) {
  pasta.write("Barra_Verde.WMF", png(QColor(0x20, 0x40, 0xC0)));
  pasta.write("botaocremeclaro.jpg", png(QColor(0xF0, 0xE0, 0xB0)));
  const auto es = escrever({grupo("d1", {1000, 1000, 0, 0})}, 0, opcoes());
  const double dpi = 96;
  const QImage pagina = impressao::DesenharPaginaImagem(impressao::IndiceSpool::ler(spool_), 1, QSizeF(21, 29.7), dpi, 0);
  auto px = [&](double xcm, double ycm) {
    return QColor(pagina.pixel(int(xcm * dpi / 2.54), int(ycm * dpi / 2.54))).rgb() & 0xFFFFFF;
  };
  // Scale top 2000: the bars run from 6.5 to 9 cm.
  EXPECT_EQ(px(2.25, 7.75), 0x2040C0u);  // the picture, named in another case
  EXPECT_EQ(px(2.75, 7.75), 0xFF0000u);  // no picture: the red box
  bool contorno = false;  // the red box's black right edge
  for (double x = 2.9; x < 3.1; x += 0.01) contorno = contorno || px(x, 7.75) == 0;
  EXPECT_TRUE(contorno);
  EXPECT_EQ(px(2.1, 9.2), 0xF0E0B0u);  // the label's cream face (".jpg" holding a PNG)
}

}  // namespace graficobarras_test
