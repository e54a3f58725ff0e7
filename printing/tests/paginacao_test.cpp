/*
 * Checks how listing rows are split into pages and what reaches the spool file. Two tests write a
 * whole listing through escrever, whose callbacks draw column heads, rows, footers and carry lines
 * at the positions the page plan hands them, then read the closed spool back page by page. The
 * break test looks at the plan itself and at the order of the callbacks, with no spool. The last
 * two call the column title and running sum writers directly and compare each element in the order
 * it was written.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testsupport/testsupport.h"
#include "printing/paginacao.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace paginacao_test {

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::TextoPaginaDe;

using namespace calvtest;

// A table listing of fixed rows: 34 rows of 0.6 cm from 5.6 cm, the footer 0.4 cm below
// the last row, "A transportar" / "Transporte" lines carrying a running count.
struct Listagem {
  QString spool;
  qint16 paginas = 0;
};

// Writes n numbered rows and returns the page count of the plan. The range de to ate limits the
// pages whose rows are drawn, not the pages counted; its default end is the largest qint16, so it
// sets no limit.
Listagem escrever(const QString& spool, int n, qint16 de = 1, qint16 ate = 32767, bool transporte = false) {
  impressao::RegraPaginacao r;
  r.inicioLinhas = 5.6;
  r.linhasPorBloco = 34;
  r.primeiraPaginaEscrita = de;
  r.ultimaPaginaEscrita = ate;
  // Height kept at the top of a continued page for the "Transporte" line; with 0 the rows start
  // straight at 5.6.
  r.alturaTransporte = transporte ? 0.6 : 0;
  const std::vector<impressao::ColunaListagem> colunas{{"Nº", 0, 2, 2}, {"Valor", 2, 20, 1}};
  const impressao::EstilosListagem est = impressao::EstilosDeCores(impressao::CoresListagemPredefinidas());
  // Shared by reference with the carry callbacks, so the figure they print depends on call order:
  // after a page's rows for "A transportar", before the next page's rows for "Transporte". With 35
  // rows both must read 34.
  int soma = 0;
  impressao::DesenhoListagem d;
  d.cabeca = [&](const impressao::BlocoPagina& b) { impressao::EscreverTitulosColunas(spool, b.pagina, colunas, 5.0, 5.5, est.colunas); };
  d.linha = [&](const impressao::LugarLinha& l) {
    soma += 1;
    impressao::EscreverLinhaColunas(spool, l.pagina, colunas, {QString::number(l.indice + 1), "x"}, l.y1, l.y2, est.dados);
  };
  // The total is already wanted in the footer of page 1, so the pages have to be planned before
  // the first one is drawn.
  d.rodape = [&](const impressao::FimPagina& f) {
    impressao::EscreverElemento(spool, f.pagina, TextoPaginaDe(f.pagina, f.totalPaginas), 1, 1, 20, f.y + 0.4, f.y + 1.0,
                     est.rodape);
  };
  if (transporte) {
    d.aTransportar = [&](const impressao::FimPagina& f) {
      impressao::EscreverElemento(spool, f.pagina, impressao::kTextoATransportar + " " + QString::number(soma), 1, 0, 20, f.y, f.y + 0.4,
                       est.dados);
    };
    d.transporte = [&](const impressao::BlocoPagina& b, double y) {
      impressao::EscreverElemento(spool, b.pagina, impressao::kTextoTransporte + " " + QString::number(soma), 1, 0, 20, y, y + 0.6,
                       est.dados);
    };
  }
  const impressao::PlanoPaginas p = impressao::EscreverPaginas(r, n, [](int) { return 0.6; }, d);
  // The tests read the spool back as soon as this returns, so writing has to be finished here.
  impressao::FecharSpoolEscrita();
  return {spool, p.paginas};
}

std::optional<RegElementoImpressao> procurar(const std::vector<RegElementoImpressao>& els, const QString& texto) {
  return impressao::ElementoComTexto(els, texto);
}

TEST(Paginacao, ThirtyFourRowsAPageWithTheFooterUnderTheLastRow) {
  TempProgramFolder pasta;
  // The edges of a 34-row page: no rows still give one page, 35 spill a single row onto a second,
  // and 68 fill two without opening an empty third.
  struct Caso {
    int linhas;
    qint16 paginas;
    int naUltima;
  } casos[] = {{0, 1, 0}, {34, 1, 34}, {35, 2, 1}, {68, 2, 34}};
  int k = 0;
  for (const Caso& c : casos) {
    const Listagem l = escrever(pasta.file(QStringLiteral("s%1.tmp").arg(k++)), c.linhas);
    EXPECT_EQ(l.paginas, c.paginas) << c.linhas;
    // The floor of 1 covers the empty listing, which still has its page.
    EXPECT_EQ(l.paginas, std::max<qint16>(1, impressao::NumeroPaginas(qint16(c.linhas), 34)));
    const IndiceSpool ix = IndiceSpool::ler(l.spool);
    const auto ult = ix.elementosDaPagina(c.paginas);
    const auto rodape = procurar(ult, TextoPaginaDe(c.paginas, c.paginas));
    ASSERT_TRUE(rodape) << c.linhas;
    // Rows start at 5.6 and the footer sits 0.4 lower than their end, hence 6.0 plus 0.6 a row:
    // 6.0 with no rows, 26.4 with 34.
    EXPECT_NEAR(rodape->Y1, 6.0 + 0.6 * c.naUltima, 1e-9) << c.linhas;
    if (c.paginas == 2) {
      const auto p1 = procurar(ix.elementosDaPagina(1), TextoPaginaDe(1, 2));
      ASSERT_TRUE(p1);
      EXPECT_NEAR(p1->Y1, 26.4, 1e-9);
      const auto r35 = procurar(ult, "35");
      ASSERT_TRUE(r35);
      EXPECT_NEAR(r35->Y1, 5.6, 1e-9);
      EXPECT_NEAR(r35->Y2, 6.2, 1e-9);
    }
  }
  EXPECT_EQ(TextoPaginaDe(12, 13), QString::fromUtf8("Página Nº12 de 13"));
}

TEST(Paginacao, PageRangeAndCarryLines) {
  TempProgramFolder pasta;
  // 80 rows make pages of 34, 34 and 12, starting at rows 1, 35 and 69. Only page 2 is in the
  // range, yet pages 1 and 3 keep their footers and the total stays 3.
  const Listagem l = escrever(pasta.file("r.tmp"), 80, 2, 2);
  EXPECT_EQ(l.paginas, 3);
  const IndiceSpool ix = IndiceSpool::ler(l.spool);
  EXPECT_FALSE(procurar(ix.elementosDaPagina(1), "1"));
  EXPECT_TRUE(procurar(ix.elementosDaPagina(2), "35"));
  EXPECT_TRUE(procurar(ix.elementosDaPagina(3), TextoPaginaDe(3, 3)));
  EXPECT_FALSE(procurar(ix.elementosDaPagina(3), "69"));
  // A page outside the range: its footer right under the column titles.
  EXPECT_NEAR(procurar(ix.elementosDaPagina(1), TextoPaginaDe(1, 3))->Y1, 6.0, 1e-9);

  const Listagem t = escrever(pasta.file("t.tmp"), 35, 1, 32767, true);
  const IndiceSpool tx = IndiceSpool::ler(t.spool);
  const auto fim = procurar(tx.elementosDaPagina(1), "A transportar 34");
  ASSERT_TRUE(fim);
  // 34 rows of 0.6 from 5.6 end at 26.0, where the carry line begins.
  EXPECT_NEAR(fim->Y1, 26.0, 1e-9);
  const auto inicio = procurar(tx.elementosDaPagina(2), "Transporte 34");
  ASSERT_TRUE(inicio);
  EXPECT_NEAR(inicio->Y1, 5.6, 1e-9);
  // The "Transporte" line takes 5.6 to 6.2, pushing the page's first row down by its height.
  EXPECT_NEAR(procurar(tx.elementosDaPagina(2), "35")->Y1, 6.2, 1e-9);
  // The last page has nothing to carry forward.
  EXPECT_FALSE(procurar(tx.elementosDaPagina(2), "A transportar 35"));
}

// A block ends with the row that passes limiteY, not before it. On page 1 rows start at 5.1 + 1 =
// 6.1, and the 38th ends near 26.21, past 26. On page 2 they start at 5.1 - 2.5 = 2.6, and it
// takes 45 rows to pass 26.
TEST(Paginacao, BreakLineWithTwoBlocksWritesTheNextHeadAtOnce) {
  impressao::RegraPaginacao r;
  r.topoPrimeira = 1;
  r.topoSeguintes = -2.5;
  r.inicioLinhas = 5.1;
  r.limiteY = 26;
  r.blocosPorPagina = 2;
  r.larguraBloco = 10;
  const auto h = [](int) { return 300.0 / 567; };
  const impressao::PlanoPaginas p = impressao::PlanearPaginas(r, 38, h);
  EXPECT_EQ(p.paginas, 1);
  EXPECT_EQ(p.blocoFinal, 1);  // the right half began, with no rows
  // Row 76 fills the second block of page 1, so page 2 begins although no row is left for it.
  EXPECT_EQ(impressao::PlanearPaginas(r, 38 + 38, h).paginas, 2);
  // Both blocks of page 1, the first of page 2, and one row more: that row opens the right half,
  // at x = larguraBloco.
  const impressao::PlanoPaginas q = impressao::PlanearPaginas(r, 38 + 38 + 45 + 1, h);
  EXPECT_EQ(q.linhas.back().pagina, 2);
  EXPECT_EQ(q.linhas.back().bloco, 1);
  EXPECT_DOUBLE_EQ(q.linhas.back().y1, 2.6);
  EXPECT_DOUBLE_EQ(q.linhas.back().x, 10);

  std::vector<QString> eventos;
  impressao::DesenhoListagem d;
  d.cabeca = [&](const impressao::BlocoPagina& b) { eventos.push_back(QStringLiteral("c%1.%2").arg(b.pagina).arg(b.bloco)); };
  d.rodape = [&](const impressao::FimPagina& f) { eventos.push_back(QStringLiteral("r%1").arg(f.pagina)); };
  impressao::EscreverPaginas(r, 76, h, d);
  // Heads come once a block, footers once a page; the rowless page 2 still gets both.
  EXPECT_EQ(eventos, (std::vector<QString>{"c1.0", "c1.1", "r1", "c2.0", "r2"}));
}

// A title of two lines: an empty boxed title cell over the whole height, then its lines
// bare over the halves, in the column's alignment; a one-line title stays one cell.
TEST(Paginacao, TwoLineColumnTitles) {
  TempProgramFolder pasta;
  const QString spool = pasta.file("d.tmp");
  const impressao::EstilosListagem est = impressao::EstilosDeCores(impressao::CoresListagemPredefinidas());
  // The final 1 shifts every column right, so 0 to 2 becomes 1 to 3 and 2 to 5 becomes 3 to 6. The
  // 0.7 height splits at 5.35 for the two-line title.
  impressao::EscreverTitulosColunas(spool, 1, {{"Cód.", 0, 2, 2}, {"Valor\nCompra", 2, 5, 1}}, 5.0, 5.7, est.colunas, 1);
  impressao::FecharSpoolEscrita();
  const auto els = IndiceSpool::ler(spool).elementosDaPagina(1);
  ASSERT_EQ(els.size(), 4u);
  const struct {
    const char* texto;
    double x1, x2, y1, y2;
    float alinhamento;
    bool caixa;
  } esperados[] = {{"Cód.", 1, 3, 5.0, 5.7, 2, true},
                   {"", 3, 6, 5.0, 5.7, 1, true},
                   {"Valor", 3, 6, 5.0, 5.35, 1, false},
                   {"Compra", 3, 6, 5.35, 5.7, 1, false}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& k = esperados[i];
    const RegElementoImpressao& e = els[i];
    SCOPED_TRACE(k.texto);
    EXPECT_EQ(e.Texto, QString::fromUtf8(k.texto));
    EXPECT_NEAR(e.X1, k.x1, 1e-9);
    EXPECT_NEAR(e.X2, k.x2, 1e-9);
    EXPECT_NEAR(e.Y1, k.y1, 1e-9);
    EXPECT_NEAR(e.Y2, k.y2, 1e-9);
    EXPECT_EQ(e.Alinhamento, k.alinhamento);
    EXPECT_EQ(e.Borda, k.caixa ? -1 : 0);
    // The bare lines are transparent so that the fill of the empty cell written before them shows
    // through.
    EXPECT_EQ(e.FundoTransparente, k.caixa ? est.colunas.fundoTransparente : -1);
    EXPECT_EQ(e.CorTexto, est.colunas.corTexto);
    EXPECT_EQ(e.CorFundo, est.colunas.corFundo);
    EXPECT_EQ(e.CorBorda, est.colunas.corBorda);
    EXPECT_EQ(e.Negrito, -1);
  }
}

// Running sums of the rows' amounts: nothing for an amount that is no number or one the
// row lacks; written as the label and the sums in the currency format, each in its box.
TEST(Paginacao, CarriedSums) {
  TempProgramFolder pasta;
  impressao::SomasColunas s(3);
  s.somar(std::vector<double>{1234.5, -10});
  s.somar(std::vector<double>{std::nan(""), 2.5});
  // The infinity is skipped and the 99 has no fourth column to go to, so the sums end at 1234.5,
  // -10 + 2.5 + 1 = -6.5, and 0.
  s.somar(std::vector<double>{HUGE_VAL, 1, 0, 99});
  s.somar({});
  ASSERT_EQ(s.somas().size(), 3u);
  EXPECT_DOUBLE_EQ(s.somas()[0], 1234.5);
  EXPECT_DOUBLE_EQ(s.somas()[1], -6.5);
  EXPECT_DOUBLE_EQ(s.somas()[2], 0);

  const QString spool = pasta.file("s.tmp");
  const impressao::EstiloElemento rotulo = impressao::EstiloListagem(3, 4, 5, 8, false, false, {}, true);
  const impressao::EstiloElemento caixa = impressao::EstiloListagem(3, 4, 5, 8, false, true, {}, true);
  // The last argument, 0.5, moves the label and the sum boxes right alike: 10 to 14 becomes 10.5
  // to 14.5.
  s.escrever(spool, 2, impressao::kTextoATransportar, {{}, 10, 14, 1}, {{{}, 14, 16, 1}, {{}, 16, 18, 1}, {{}, 18, 20, 2}},
             25.8, 26.3, rotulo, caixa, 0.5);
  impressao::FecharSpoolEscrita();
  const auto els = IndiceSpool::ler(spool).elementosDaPagina(2);
  ASSERT_EQ(els.size(), 4u);
  const struct {
    const char* texto;
    double x1, x2;
    float alinhamento;
    qint16 borda;
  } esperados[] = {{"A transportar", 10.5, 14.5, 1, 0},
                   {"1.234,50 €", 14.5, 16.5, 1, -1},
                   {"-6,50 €", 16.5, 18.5, 1, -1},
                   {"0,00 €", 18.5, 20.5, 2, -1}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& k = esperados[i];
    const RegElementoImpressao& e = els[i];
    SCOPED_TRACE(k.texto);
    EXPECT_EQ(e.Texto, QString::fromUtf8(k.texto));
    EXPECT_NEAR(e.X1, k.x1, 1e-9);
    EXPECT_NEAR(e.X2, k.x2, 1e-9);
    EXPECT_NEAR(e.Y1, 25.8, 1e-9);
    EXPECT_NEAR(e.Y2, 26.3, 1e-9);
    EXPECT_EQ(e.Alinhamento, k.alinhamento);
    EXPECT_EQ(e.Borda, k.borda);
    EXPECT_EQ(e.FundoTransparente, 0);
    EXPECT_EQ(e.CorTexto, 3);
  }
  EXPECT_EQ(impressao::kTextoTotais, QStringLiteral("Totais"));
}

}  // namespace paginacao_test
