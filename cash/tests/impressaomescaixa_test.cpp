/*
 * Prints made-up days of a cash month, as a table and as a bar chart, and reads the spool back to
 * check what landed on the page. dias builds rows whose display texts and amounts agree, and the
 * print functions return a result that names the spool they wrote. IndiceSpool loads that spool,
 * and the tests then find elements by text, picture name or position and compare coordinates,
 * colours and page counts. The spool being written is shared state, so the fixture closes it
 * around each test.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <set>

#include "cash/impressaomescaixa.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/graficobarras.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace impressaomescaixa_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;

using namespace calvtest;
using namespace caixa;

// Even days pay out 20,00 and odd days nothing, and the last amount is 100 + d, so day 31 ends at
// 131,00. Keep each text equal to the number beside it, because the expectations draw on both.
// With n = 0 the list is empty.
LinhasMesCaixa dias(int n) {
  LinhasMesCaixa l;
  for (int d = 1; d <= n; ++d)
    l.push_back({{QStringLiteral("%1-05-2024").arg(d, 2, 10, QChar('0')), QStringLiteral("1.234,50"),
                  d % 2 ? QStringLiteral("0,00") : QStringLiteral("20,00"), QStringLiteral("-30,00"),
                  QStringLiteral("%1,00").arg(100 + d)},
                 {1234.50, d % 2 ? 0.0 : 20.0, -30, 100.0 + d}});
  return l;
}

// The seven colours are all different, so an element that takes its colour from the wrong field
// fails the comparison. A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
void escreverCores() {
  impressao::RegCorListagem c;
  c.CorTextoColunas = 1;
  c.CorFundoColunas = 2;
  c.CorTextoDados = 3;
  c.CorFundoDados = 4;
  c.CorBordaDados = 5;
  c.CorBordaColunas = 6;
  c.CorTextoTitulo = 7;
  ASSERT_TRUE(plat::rewriteFile(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c)));
}

// A single text item is enough of a header to recognise: the table test expects this text as the
// first element of every page.
void escreverCabecalho() {
  impressao::RegItemCabecalho t;
  t.Tipo = "TEXTO";
  t.Texto = "Clube Desportivo";
  t.FontName = "Arial";
  t.FontSize = 12;
  t.Height = 1;
  t.Width = 10;
  t.top = 1;
  ASSERT_TRUE(plat::rewriteFile(QStringLiteral("poccab.inf"), impressao::kRegItemCabecalho.encode(t)));
}

// The folder is a member, so it exists before SetUp runs and outlives TearDown; the spool is
// closed while its folder is still there.
class ImpressaoMesCaixa : public ::testing::Test {
 protected:
  void SetUp() override { impressao::FecharSpoolEscrita(); }
  void TearDown() override { impressao::FecharSpoolEscrita(); }
  TempProgramFolder pasta;
};

// The day table under the listings' header: 42 rows a page, the footer one empty row below
// the last row; an empty table still has its page, "Página Nº1 de 1".
TEST_F(ImpressaoMesCaixa, TablePagesRowsAndFooter) {
  // Both settings go in before the first print, since the expected colours and header text come
  // from them.
  escreverCores();
  escreverCabecalho();
  struct Caso {
    int linhas;
    double ultimaY1;  // of the last row
    std::vector<std::pair<QString, double>> rodapes;  // text, Y1
  };
  // Rows start at 5.5 and are 0.5 high. With 31 rows the last is at 5.5 + 30 * 0.5 = 20.5 and the
  // footer 1.0 lower, at 21.5. With 43, page one is full down to the row at 26.0, its footer is at
  // 27.0, and the one row left over opens page two at 5.5.
  const std::vector<Caso> casos{{0, 0, {{"Página Nº1 de 1", 6.0}}},
                                {31, 20.5, {{"Página Nº1 de 1", 21.5}}},
                                {43, 5.5, {{"Página Nº1 de 2", 27.0}, {"Página Nº2 de 2", 6.5}}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linhas);
    impressao::ResultadoListagem r = ImprimirTabelaMesCaixa(dias(c.linhas), "Maio", "2024");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, qint16(c.rodapes.size()));
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    EXPECT_EQ(s.ultimaPagina(), r.paginas);
    for (qint16 p = 1; p <= r.paginas; ++p) {
      const auto es = s.elementosDaPagina(p);
      // "zivCab.inf" brought the designed header.
      ASSERT_FALSE(es.empty());
      EXPECT_EQ(es[0].Texto, "Clube Desportivo");
      const auto titulo = ElementoComTexto(es, "Tabela de Movimentos na Caixa do mês de Maio de 2024");
      ASSERT_TRUE(titulo);
      EXPECT_EQ((std::vector<double>{titulo->X1, titulo->X2, titulo->Y1, titulo->Y2, titulo->CorTexto}),
                (std::vector<double>{2, 18, 4, 5, 7}));
      // A column heading takes text colour 1 and background 2, but its border is the data's colour
      // 5, not the columns' 6.
      const auto saldo = ElementoComTexto(es, "Saldo");
      ASSERT_TRUE(saldo);
      EXPECT_EQ((std::vector<double>{saldo->X1, saldo->X2, saldo->Y1, saldo->CorTexto, saldo->CorFundo,
                                     saldo->CorBorda}),
                (std::vector<double>{13, 15, 5, 1, 2, 5}));
      const auto rodape = ElementoComTexto(es, c.rodapes[size_t(p - 1)].first);
      ASSERT_TRUE(rodape);
      EXPECT_DOUBLE_EQ(rodape->Y1, c.rodapes[size_t(p - 1)].second);
      EXPECT_DOUBLE_EQ(rodape->Y2, rodape->Y1 + 0.5);
      EXPECT_EQ((std::vector<double>{rodape->X1, rodape->X2, rodape->Alinhamento}), (std::vector<double>{4, 15, 1}));
      EXPECT_EQ(rodape->Borda, 0);
    }
    // An empty table has no last row to look for, and back() on an empty list is undefined.
    if (c.linhas == 0) continue;
    const auto es = s.elementosDaPagina(r.paginas);
    const auto ultima = ElementoComTexto(es, dias(c.linhas).back().celulas[0]);
    ASSERT_TRUE(ultima);
    EXPECT_DOUBLE_EQ(ultima->Y1, c.ultimaY1);
    // The cells carry the texts as shown, opaque, boxed, in colours 3, 4 and 5.
    const auto valor = ElementoComTexto(es, "-30,00");
    ASSERT_TRUE(valor);
    EXPECT_EQ((std::vector<double>{valor->X1, valor->X2, valor->Alinhamento, valor->CorTexto, valor->CorFundo,
                                   valor->CorBorda, double(valor->FundoTransparente), double(valor->Borda),
                                   double(valor->Tamanho)}),
              (std::vector<double>{11, 13, 1, 3, 4, 5, 0, -1, 8}));
  }
}

// The month chart from the table's texts: amounts read with their grouping, the start
// balance as shown, the month's legends and pictures, and an empty band after a full one.
TEST_F(ImpressaoMesCaixa, MonthChart) {
  impressao::ResultadoListagem r = GraficoMesCaixa(dias(31), -500, "Maio", "2024");
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.paginas, 1);
  EXPECT_EQ(r.listaPaginas, QStringList{"1"});
  const auto es = IndiceSpool::ler(r.spool).elementos();
  ASSERT_FALSE(es.empty());
  EXPECT_EQ(es[0].Texto, "Gráfico de movimentos na caixa do mês de Maio de 2024");
  // 1.234,50 is the largest amount: the scale top is 2000.5.
  const auto topo = ElementoComTexto(es, plat::FormatCurrency(2000));
  ASSERT_TRUE(topo);
  EXPECT_DOUBLE_EQ(topo->Y1, 3.75);
  // Legends are told from the rest of the chart by position alone: they start between 0.5 and 0.8
  // and end at 2.0, where the first day's bars begin.
  QStringList legendas, figuras;
  std::vector<double> fundos;
  // Points into es, so it is good only while es lives. The first "Linha2" met is the line's
  // opening segment.
  const impressao::RegElementoImpressao* segmento = nullptr;
  for (const auto& e : es) {
    if (e.X2 == 2.0 && e.X1 >= 0.5 && e.X1 <= 0.8) {
      legendas << e.Texto;
      figuras << e.Comando;
      fundos.push_back(e.CorFundo);
    }
    if (!segmento && e.Comando == "Linha2") segmento = &e;
  }
  // Twelve days fill a band, so 31 days take three bands, and four legends in each make 12.
  ASSERT_EQ(legendas.size(), 12);
  EXPECT_EQ(legendas.mid(0, 4), (QStringList{"Entradas", "Saidas", "Soma Mês", "__Saldo"}));
  EXPECT_EQ(figuras.mid(0, 4),
            (QStringList{"Barra_verde.wmf", "Barra_verm.wmf", "Barra_amarela.wmf", "botaocremeclaro.jpg"}));
  EXPECT_EQ(figuras.mid(4, 4),
            (QStringList{"barra_verde.wmf", "barra_verm.wmf", "barra_amarela.wmf", "botaocremeclaro.jpg"}));
  EXPECT_EQ(std::vector<double>(fundos.begin(), fundos.begin() + 4),
            (std::vector<double>{65280, 255, 65535, impressao::kCorCremeGrafico}));
  // The line starts at the previous month's balance, below the baseline.
  ASSERT_TRUE(segmento);
  // Y grows downwards from the top of the page, the baseline is at 9 and the scale is 5 high. The
  // balance of -500 lands at about 9 + 1.25 = 10.25, and day one's balance of 101 at about 9 -
  // 0.25 = 8.75.
  EXPECT_NEAR(segmento->Y1, 9 + 500 * 5 / 2000.5, 1e-9);
  EXPECT_NEAR(segmento->Y2, 9 - 101 * 5 / 2000.5, 1e-9);
  // The legend uses the same picture name, so X1 == 2.0 is what selects day one's bar.
  const auto verde = std::find_if(es.begin(), es.end(), [](const auto& e) { return e.Comando == "Barra_verde.wmf" && e.X1 == 2.0; });
  ASSERT_NE(verde, es.end());
  EXPECT_NEAR(verde->Y1, 9 - 1234.5 * 5 / 2000.5, 1e-9);
  // No bar for the negative running sum.
  EXPECT_FALSE(std::any_of(es.begin(), es.end(), [](const auto& e) { return e.Comando == "Barra_amarela.wmf" && e.X1 >= 2.0; }));
  // The day labels in one size (drawn to CALV_PNG_DIR when it is set).
  std::set<qint16> tamanhos;
  // The set keeps one entry for each distinct size, so a single entry means that no label was
  // shrunk on its own.
  for (const auto& e : es)
    if (e.Texto.endsWith(QStringLiteral("-05-2024"))) tamanhos.insert(e.Tamanho);
  EXPECT_EQ(tamanhos.size(), 1u);
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
    impressao::DesenharPaginaImagem(IndiceSpool::ler(r.spool), 1, QSizeF(21, 29.7), 150, 0)
        .save(QDir(dir).filePath(QStringLiteral("caixa_grafico_mes.png")));

  // Twelve days: an empty band with its legend follows.
  impressao::ResultadoListagem d = GraficoMesCaixa(dias(12), 0, "Maio", "2024");
  ASSERT_TRUE(d.ok);
  const auto de = IndiceSpool::ler(d.spool).elementos();
  // Counting one legend text counts the bands: the full one and the empty one.
  EXPECT_EQ(std::count_if(de.begin(), de.end(), [](const auto& e) { return e.Texto == "Entradas"; }), 2);
}

}  // namespace impressaomescaixa_test
