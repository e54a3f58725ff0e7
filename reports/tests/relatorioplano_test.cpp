// The two listings of the report by the chart of accounts read back from their spool: the
// full one (pages of 42 then 49 half-centimetre rows, a row reaching 27 cm ending its page,
// the level limit and "only accounts with values", the row cells with their shares, the
// heads and the totals) and the simplified one (class gaps, amounts or the result, the
// totals alone on a new page); a full disk, the routes and a second run refused; page 1 of
// each drawn with every text inside its box (kept in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "accounts/ficheiros/corestitulo.h"
#include "common/grelharotinas.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/relatorioplano.h"
#include "reports/tests/elementos.h"
#include "reports/tests/movimentos.h"
#include "platform/errosistema.h"

namespace relatorioplano_test {

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using contas::CorTituloPredefinida;
using contas::RegCorTitulo;
using contas::kCamposCorTitulo;
using contas::kFicheiroCorTitulo;
using contas::kRegCorTitulo;

using comum::RecuoNivel;

using namespace calvtest;
using namespace elementostestes;
using namespace relatorios;

constexpr double kBranco = 0xFFFFFF;

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }
// A height in twips as the window writes it.
// A text as the spool gives it back: without trailing blanks.
QString lido(const QString& t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == u' ') --n;
  return t.left(n);
}

// Title styles told apart: record n captioned "T<n>" (record 11 "Pág." with trailing
// blanks), text colour 100 + n, back colour 200 + n, alignment n % 3, font size 5 + n.
RegCorTitulo registoTitulo(int n) {
  RegCorTitulo r;
  r.NumeroCampo = qint16(n);
  r.Texto = n == 11 ? QStringLiteral("Pág.   ") : QStringLiteral("T%1").arg(n);
  r.Alinhamento = float(n % 3);
  r.CorTexto = 100 + n;
  r.CorFundo = 200 + n;
  r.Fonte = QStringLiteral("Arial");
  r.Tamanho = qint16(5 + n);
  r.Negrito = n % 2 ? -1 : 0;
  return r;
}

void prepararPasta(const TempProgramFolder& pasta, bool predefinidas = false) {
  movtestes::pastaListagem(pasta, false);
  QByteArray b;
  for (int n = 1; n <= kCamposCorTitulo; ++n)
    b += kRegCorTitulo.encode(predefinidas ? CorTituloPredefinida(n) : registoTitulo(n));
  pasta.write(QString::fromLatin1(kFicheiroCorTitulo), b);
}

// A grid row: its code, amounts and height in twips; `sub` marks sub-accounts after it.
LinhaRelatorioPlano linha(const QString& chave, double receitas, double despesas, bool sub = false,
                          double altura = 283.5) {
  LinhaRelatorioPlano l;
  l.chave = chave;
  l.codigo = RecuoNivel(chave) + chave + (sub ? QStringLiteral(" + ") : QString());
  l.descricao = RecuoNivel(chave) + QStringLiteral("Conta ") + chave;
  l.receitas = valor(receitas);
  l.despesas = valor(despesas);
  l.resultado = valor(receitas - despesas);
  l.montantes = MontantesPlano{receitas, despesas, receitas - despesas};
  l.altura = altura;
  l.fonte = QFont(QStringLiteral("Verdana"));
  l.fonte.setPointSize(chave.size() == 1 ? 9 : 7);
  l.fonte.setItalic(chave.size() == 1);
  l.corTexto = 0x10 + int(chave.size());
  l.corFundo = 0x20 + int(chave.size());
  return l;
}

// n rows of class `classe`, codes classe + "001" .., each with some revenue.
std::vector<LinhaRelatorioPlano> linhas(int n, const char* classe = "1") {
  std::vector<LinhaRelatorioPlano> v;
  for (int i = 1; i <= n; ++i)
    v.push_back(linha(QString::fromLatin1(classe) + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), i, 1));
  return v;
}

DadosRelatorioPlano dados(std::vector<LinhaRelatorioPlano> l, int nivel = 0, bool apenas = false) {
  DadosRelatorioPlano d;
  d.linhas = std::move(l);
  d.titulo = QStringLiteral("Relatório de Contas do Ano 2024");
  d.totais = {200, 50, 150};
  d.partReceitas = QStringLiteral("100%");
  d.partDespesas = QStringLiteral("25%");
  d.partResultado = QStringLiteral("75%");
  d.nivel = nivel;
  d.apenasComValores = apenas;
  return d;
}

// The elements of a page with their left edge at x1 and their top at or below `desde`.
std::vector<RegElementoImpressao> coluna(const std::vector<RegElementoImpressao>& els, double x1, double desde) {
  std::vector<RegElementoImpressao> out;
  for (const RegElementoImpressao& e : els)
    if (std::abs(e.X1 - x1) < 1e-9 && e.Y1 >= desde - 1e-9) out.push_back(e);
  return out;
}

// The elements of a page whose top is y.
std::vector<RegElementoImpressao> naAltura(const std::vector<RegElementoImpressao>& els, double y) {
  std::vector<RegElementoImpressao> out;
  for (const RegElementoImpressao& e : els)
    if (std::abs(e.Y1 - y) < 1e-9) out.push_back(e);
  return out;
}

double topoLinhas(qint16 pagina) { return pagina == 1 ? 6.1 : 2.6; }

// The seven cells of the totals row, from "Totais" on.
std::vector<RegElementoImpressao> totais(const std::vector<RegElementoImpressao>& els) {
  auto it = std::find_if(els.begin(), els.end(), [](const auto& e) { return e.Texto == QLatin1String("Totais"); });
  if (els.end() - it < 7) return {};
  return {it, it + 7};
}

void verificarTotais(const std::vector<RegElementoImpressao>& t, const DadosRelatorioPlano& d, double y, double h) {
  ASSERT_EQ(t.size(), 7u);
  const QString textos[] = {QStringLiteral("Totais"),     plat::FormatCurrency(200), d.partReceitas,
                            plat::FormatCurrency(50),     d.partDespesas,            plat::FormatCurrency(150),
                            d.partResultado};
  const double xs[] = {0.6, 9.5, 11.5, 12.7, 14.7, 15.9, 17.9, 19.1};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[size_t(i)].Texto, textos[i]);
    caixaElemento(t[size_t(i)], xs[i], xs[i + 1], y, y + h);
    EXPECT_EQ(t[size_t(i)].Alinhamento, 1);
    EXPECT_EQ(t[size_t(i)].CorTexto, 0);
    EXPECT_EQ(t[size_t(i)].CorFundo, kBranco);
    EXPECT_EQ(t[size_t(i)].CorBorda, 0);
    EXPECT_EQ(t[size_t(i)].FundoTransparente, -1);
    EXPECT_EQ(t[size_t(i)].Borda, i == 0 ? 0 : -1);
  }
}

// The full listing's pages: rows from 6.1 cm on page 1 and 2.6 cm after, a page full once
// a row reaches 27 cm (42 then 49 rows of 0.5 cm; a 0.4 cm first row makes the 42nd end
// at exactly 27.0), the level limit, "only accounts with values" leaving out rows whose
// revenue and expenses are both 0, and the totals one row's height below the last row,
// alone under the head of a new page when the last row filled its page.
TEST(RelatorioPlano, FullListingPagesLevelsAndValues) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  std::vector<LinhaRelatorioPlano> ate27 = linhas(43);
  ate27[0].altura = 226.8;
  std::vector<LinhaRelatorioPlano> niveis = {linha("1", 5, 1, true), linha("11", 5, 0, true), linha("111", 5, 0),
                                             linha("12", 0, 1),       linha("2", 0, 0, true),   linha("21", 0, 0)};
  const struct {
    const char* nome;
    std::vector<LinhaRelatorioPlano> linhas;
    int nivel;
    bool apenas;
    std::vector<int> porPagina;  // printed rows on each page
    QStringList chaves;          // the printed codes, when not every row's
  } casos[] = {
      {"vazia", {}, 0, false, {0}, {}},
      {"60", linhas(60), 0, false, {42, 18}, {}},
      {"91", linhas(91), 0, false, {42, 49, 0}, {}},
      {"27.0", ate27, 0, false, {42, 1}, {}},
      {"todos", niveis, 0, false, {6}, {}},
      {"nivel 2", niveis, 2, false, {5}, {"1", "11", "12", "2", "21"}},
      {"nivel 1", niveis, 1, false, {2}, {"1", "2"}},
      {"com valores", niveis, 0, true, {4}, {"1", "11", "111", "12"}},
      {"com valores, nivel 2", niveis, 2, true, {3}, {"1", "11", "12"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    const DadosRelatorioPlano d = dados(k.linhas, k.nivel, k.apenas);
    const ResultadoListagem r = EscreverRelatorioPlano(d, false);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    QStringList chaves;
    if (k.chaves.isEmpty())
      for (const auto& l : k.linhas) chaves << l.chave;
    else
      chaves = k.chaves;
    int feitas = 0;
    double y = 0, h = 0.5;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      EXPECT_EQ(s.textosDaPagina(p).contains(QString::fromLatin1(movtestes::kCabecalhoTeste)), p == 1);
      y = topoLinhas(p);
      const auto codigos = coluna(els, 0.5, y);
      ASSERT_EQ(int(codigos.size()), k.porPagina[size_t(p - 1)]);
      for (const RegElementoImpressao& e : codigos) {
        const LinhaRelatorioPlano& l =
            *std::find_if(k.linhas.begin(), k.linhas.end(), [&](const auto& x) { return x.chave == chaves[feitas]; });
        EXPECT_EQ(e.Texto, lido(l.codigo));
        h = *l.altura / 567;
        caixaElemento(e, 0.5, 3.0, y, y + h);
        y += h;
        ++feitas;
      }
      EXPECT_LT(y - h, 27);
      if (p < paginas) { EXPECT_GE(y, 27 - 1e-9); }
      EXPECT_EQ(totais(els).empty(), p < paginas);
    }
    EXPECT_EQ(feitas, chaves.size());
    verificarTotais(totais(s.elementosDaPagina(paginas)), d, y + h, h);
  }
}

// A row's eight cells: code and name as the grid has them (the name in the row's colours),
// the amounts right-aligned, the shares centred (revenue and result against the total
// revenue, expenses against the total expenses, empty against a total of 0), all in the
// row's font. The heads of page 1 and 2 in the styles of their records, the page number
// right after record 11's text. The totals in the last row's font, or record 9's when the
// last row opened a new page.
TEST(RelatorioPlano, FullListingCellsSharesHeadsAndTotals) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    double receitas, despesas;
    double totalReceitas, totalDespesas;
    const char* partes[3];
  } casos[] = {
      {100, 25, 200, 50, {"50%", "50%", "38%"}},
      {100, 125, 100, 125, {"100%", "100%", "-25%"}},
      {100, 25, 0, 50, {"", "50%", ""}},
      {10, 0, 20, 0, {"50%", "", "50%"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.receitas << " " << k.despesas << " " << k.totalDespesas);
    DadosRelatorioPlano d = dados({linha("1", k.receitas, k.despesas, true)});
    d.totais.receitas = k.totalReceitas;
    d.totais.despesas = k.totalDespesas;
    const ResultadoListagem r = EscreverRelatorioPlano(d, false);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto linhaImpressa = naAltura(IndiceSpool::ler(r.spool).elementosDaPagina(1), 6.1);
    ASSERT_EQ(linhaImpressa.size(), 8u);
    const LinhaRelatorioPlano& l = d.linhas[0];
    const QString textos[] = {lido(l.codigo), l.descricao,  l.receitas,   QString::fromLatin1(k.partes[0]),
                              l.despesas,   QString::fromLatin1(k.partes[1]), l.resultado,
                              QString::fromLatin1(k.partes[2])};
    const double xs[][2] = {{0.5, 3.0},   {3.0, 9.4},  {9.5, 11.5}, {11.5, 12.7},
                            {12.7, 14.7}, {14.7, 15.9}, {15.9, 17.9}, {17.9, 19.1}};
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      const RegElementoImpressao& e = linhaImpressa[size_t(i)];
      EXPECT_EQ(e.Texto, textos[i]);
      caixaElemento(e, xs[i][0], xs[i][1], 6.1, 6.6);
      EXPECT_EQ(e.Alinhamento, i < 2 ? 0 : i % 2 ? 2 : 1);
      EXPECT_EQ(e.CorTexto, i == 1 ? 0x11 : 0);
      EXPECT_EQ(e.CorFundo, i == 1 ? 0x21 : kBranco);
      EXPECT_EQ(e.CorBorda, 0);
      EXPECT_EQ(e.FundoTransparente, i == 1 ? -1 : 0);
      EXPECT_EQ(e.Borda, -1);
      EXPECT_EQ(e.Fonte, QStringLiteral("Verdana"));
      EXPECT_EQ(e.Tamanho, 9);
      EXPECT_EQ(e.Italico, -1);
      EXPECT_EQ(e.Negrito, 0);
      EXPECT_TRUE(e.Comando.isEmpty());
    }
  }

  // Heads: title, page number, then records 1 to 9 in order.
  const DadosRelatorioPlano d = dados(linhas(91));
  const ResultadoListagem r = EscreverRelatorioPlano(d, false);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const IndiceSpool s = IndiceSpool::ler(r.spool);
  const struct {
    int registo;
    double x1, x2, y1, y2;
  } cabeca[] = {{10, 0, 20.5, 3, 4},     {11, 15, 19.1, 3.5, 4},    {1, 0.5, 3.0, 4, 5},
                {2, 3.0, 9.4, 4, 5},    {3, 9.5, 19.1, 4, 4.5},   {4, 9.5, 11.5, 4.5, 5},
                {5, 12.7, 14.7, 4.5, 5}, {6, 11.5, 12.7, 4.5, 5},   {7, 14.7, 15.9, 4.5, 5},
                {8, 15.9, 17.9, 4.5, 5}, {9, 17.9, 19.1, 4.5, 5}};
  for (qint16 p : {1, 2, 3}) {
    SCOPED_TRACE(p);
    const auto els = s.elementosDaPagina(p);
    auto it = std::find_if(els.begin(), els.end(), [&](const auto& e) { return e.Texto == d.titulo; });
    ASSERT_GE(els.end() - it, 11);
    const double b = p == 1 ? 1 : -2.5;
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE(i);
      const RegElementoImpressao& e = *(it + i);
      const int n = cabeca[i].registo;
      const RegCorTitulo c = registoTitulo(n);
      EXPECT_EQ(e.Texto, n == 10 ? d.titulo : n == 11 ? QStringLiteral("Pág.%1").arg(p) : c.Texto);
      caixaElemento(e, cabeca[i].x1, cabeca[i].x2, b + cabeca[i].y1, b + cabeca[i].y2);
      EXPECT_EQ(e.Alinhamento, c.Alinhamento);
      EXPECT_EQ(e.CorTexto, c.CorTexto);
      EXPECT_EQ(e.CorFundo, c.CorFundo);
      EXPECT_EQ(e.Tamanho, c.Tamanho);
      EXPECT_EQ(e.Negrito, c.Negrito);
      EXPECT_EQ(e.FundoTransparente, -1);
      EXPECT_EQ(e.Borda, n >= 10 ? 0 : -1);
    }
    if (p == 3) {
      // Alone on the last page: record 9's font.
      const auto t = totais(els);
      verificarTotais(t, d, 3.1, 0.5);
      for (const auto& e : t) EXPECT_EQ(e.Tamanho, 14);
    }
  }
  // Under the last row: that row's font.
  const ResultadoListagem r2 = EscreverRelatorioPlano(dados(linhas(3)), false);
  ASSERT_TRUE(r2.ok);
  const auto t = totais(IndiceSpool::ler(r2.spool).elementosDaPagina(1));
  ASSERT_EQ(t.size(), 7u);
  EXPECT_NEAR(t[0].Y1, 8.1, 1e-9);
  for (const auto& e : t) {
    EXPECT_EQ(e.Fonte, QStringLiteral("Verdana"));
    EXPECT_EQ(e.Tamanho, 7);
  }
}

// The simplified listing: a description for every row, the result alone for a row with
// sub-accounts ("+" in its code) even when 0, otherwise the revenue and the expenses that
// are not 0; 1 cm above the first row of each class but the first row printed (a row left
// out does not count), with no page test, so a class row may end below 27 cm; the totals
// alone under the head of a new page when the last row filled its page.
TEST(RelatorioPlano, SimplifiedClassGapsAmountsAndTotals) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const std::vector<LinhaRelatorioPlano> base = {linha("1", 50, 50, true), linha("11", 50, 20), linha("12", 0, 30),
                                                 linha("2", 7, 0, true),   linha("21", 7, 0),   linha("3", 0, 0)};
  struct Esperada {
    qint16 pagina;
    double y;
    QString valores;  // the amount cells written: R revenue, D expenses, S result
  };
  std::vector<LinhaRelatorioPlano> quarentaEUm = linhas(41);
  quarentaEUm.push_back(linha("2001", 1, 1));
  std::vector<LinhaRelatorioPlano> quarentaETres = linhas(43);
  quarentaETres.push_back(linha("2001", 1, 1));
  auto paginaCheia = [](int n, const std::vector<Esperada>& depois) {
    std::vector<Esperada> e;
    for (int i = 0; i < n; ++i) e.push_back({1, 6.1 + 0.5 * i, "RD"});
    e.insert(e.end(), depois.begin(), depois.end());
    return e;
  };
  const struct {
    const char* nome;
    std::vector<LinhaRelatorioPlano> linhas;
    int nivel;
    bool apenas;
    std::vector<Esperada> esperadas;  // the printed rows in order
    qint16 paginaTotais;
    double yTotais;
  } casos[] = {
      {"todos",
       base,
       0,
       false,
       {{1, 6.1, "S"}, {1, 6.6, "RD"}, {1, 7.1, "D"}, {1, 8.6, "S"}, {1, 9.1, "R"}, {1, 10.6, ""}},
       1,
       11.6},
      {"com valores", base, 0, true, {{1, 6.1, "S"}, {1, 6.6, "RD"}, {1, 7.1, "D"}, {1, 8.6, "S"}, {1, 9.1, "R"}}, 1,
       10.1},
      {"nivel 1", base, 1, false, {{1, 6.1, "S"}, {1, 7.6, "S"}, {1, 9.1, ""}}, 1, 10.1},
      {"primeira classe sem valores",
       {linha("1", 0, 0, true), linha("11", 0, 0), linha("2", 5, 0)},
       0,
       true,
       {{1, 6.1, "R"}},
       1,
       7.1},
      {"espaco sem teste de pagina", quarentaEUm, 0, false, paginaCheia(41, {{1, 27.6, "RD"}}), 2, 3.1},
      {"espaco no topo da pagina 2", quarentaETres, 0, false,
       paginaCheia(42, {{2, 2.6, "RD"}, {2, 4.1, "RD"}}), 2, 5.1},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    const DadosRelatorioPlano d = dados(k.linhas, k.nivel, k.apenas);
    const ResultadoListagem r = EscreverRelatorioPlano(d, true);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, k.paginaTotais);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), k.paginaTotais);
    size_t n = 0;
    for (qint16 p = 1; p <= k.paginaTotais; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      for (const RegElementoImpressao& e : coluna(els, 3.0, topoLinhas(p))) {
        ASSERT_LT(n, k.esperadas.size());
        const Esperada& x = k.esperadas[n];
        SCOPED_TRACE(e.Texto.toStdString());
        EXPECT_EQ(p, x.pagina);
        caixaElemento(e, 3.0, 9.4, x.y, x.y + 0.5);
        EXPECT_EQ(e.Alinhamento, 0);
        EXPECT_EQ(e.CorFundo, kBranco);
        EXPECT_EQ(e.CorBorda, kBranco);
        EXPECT_EQ(e.FundoTransparente, -1);
        EXPECT_EQ(e.Borda, 0);
        const LinhaRelatorioPlano* l = nullptr;
        for (const auto& c : k.linhas)
          if (c.descricao == e.Texto) l = &c;
        ASSERT_TRUE(l);
        EXPECT_EQ(e.Tamanho, l->fonte.pointSize());
        QString valores;
        for (const RegElementoImpressao& v : naAltura(els, x.y)) {
          if (v.X1 < 9.45) continue;
          const int i = v.X1 < 12 ? 0 : v.X1 < 15 ? 1 : 2;
          const double xs[][2] = {{9.5, 11.5}, {12.7, 14.7}, {15.9, 17.9}};
          caixaElemento(v, xs[i][0], xs[i][1], x.y, x.y + 0.5);
          EXPECT_EQ(v.Texto, i == 0 ? l->receitas : i == 1 ? l->despesas : l->resultado);
          EXPECT_EQ(v.Alinhamento, 1);
          EXPECT_EQ(v.FundoTransparente, 0);
          EXPECT_EQ(v.Borda, 0);
          valores += QStringLiteral("RDS")[i];
        }
        EXPECT_EQ(valores, x.valores);
        ++n;
      }
    }
    EXPECT_EQ(n, k.esperadas.size());
    verificarTotais(totais(s.elementosDaPagina(k.paginaTotais)), d, k.yTotais, 0.5);
  }

  // The head: title and page number, then the captions of records 2, 3, 4, 5 and 8.
  const ResultadoListagem r = EscreverRelatorioPlano(dados(base), true);
  ASSERT_TRUE(r.ok);
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  auto it = std::find_if(els.begin(), els.end(), [](const auto& e) { return e.Texto.startsWith(u"Relatório"); });
  ASSERT_GE(els.end() - it, 7);
  const struct {
    int registo;
    double x1, x2, y1, y2;
    bool cores;
    double borda;
    int comBorda;
  } cabeca[] = {{10, 0, 20.5, 4, 5, true, 0, 0},         {11, 15, 19.1, 4.5, 5, true, 0, 0},
                {2, 3.0, 9.4, 5.2, 5.8, false, 0, -1},   {3, 9.5, 19.1, 5, 5.5, false, kBranco, 0},
                {4, 9.5, 11.5, 5.5, 6, true, 0, -1},     {5, 12.7, 14.7, 5.5, 6, true, 0, -1},
                {8, 15.9, 17.9, 5.5, 6, true, 0, -1}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const RegElementoImpressao& e = *(it + i);
    const RegCorTitulo c = registoTitulo(cabeca[i].registo);
    if (i > 1) { EXPECT_EQ(e.Texto, c.Texto); }
    if (i == 1) { EXPECT_EQ(e.Texto, QStringLiteral("Pág.1")); }
    caixaElemento(e, cabeca[i].x1, cabeca[i].x2, cabeca[i].y1, cabeca[i].y2);
    EXPECT_EQ(e.Alinhamento, c.Alinhamento);
    EXPECT_EQ(e.CorTexto, cabeca[i].cores ? c.CorTexto : 0);
    EXPECT_EQ(e.CorFundo, cabeca[i].cores ? c.CorFundo : kBranco);
    EXPECT_EQ(e.CorBorda, cabeca[i].borda);
    EXPECT_EQ(e.Borda, cabeca[i].comBorda);
    EXPECT_EQ(e.FundoTransparente, -1);
    EXPECT_EQ(e.Tamanho, c.Tamanho);
  }
}

// A spool that cannot be written is told with the file and the system's reason, is not
// left behind and opens no preview. A run asked for while the rows are written is refused
// and writes nothing; mode 1 previews under the report's title, mode 0 prints (here to a
// PDF file) and answers true, any other mode writes nothing.
TEST(RelatorioPlano, FullDiskRoutesAndASecondRunRefused) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const QString temp = pasta.windowsFolder() + "/temp";
  for (bool simplificado : {false, true}) {
    SCOPED_TRACE(simplificado);
    MessageRecorder ui;
    {
      const calvtest::FullDisk limite(20000);
      EXPECT_FALSE(ListarRelatorioPlano(dados(linhas(200)), simplificado, 1));
    }
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }

  MessageRecorder ui;
  for (bool simplificado : {false, true}) {
    SCOPED_TRACE(simplificado);
    const DadosRelatorioPlano d = dados(linhas(50));
    int chamadas = 0, recusadas = 0;
    qsizetype ficheiros = -1;
    const bool impresso = ListarRelatorioPlano(d, simplificado, 1, [&](int linha, int total) {
      ++chamadas;
      EXPECT_EQ(linha, chamadas);
      EXPECT_EQ(total, 50);
      if (linha != 2) return;
      ficheiros = QDir(temp).entryList(QDir::Files).size();
      for (bool s : {false, true})
        for (double modo : {0.0, 1.0}) recusadas += !ListarRelatorioPlano(d, s, modo);
      EXPECT_EQ(QDir(temp).entryList(QDir::Files).size(), ficheiros);
    });
    EXPECT_FALSE(impresso);
    EXPECT_EQ(chamadas, 50);
    EXPECT_EQ(recusadas, 4);
    EXPECT_EQ(ficheiros, 1);
    EXPECT_TRUE(ui.texts().isEmpty());
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Combo1->count(), 2);
    EXPECT_EQ(v->Combo1->itemText(1), QStringLiteral("2"));
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(v->Info->Caption(), QStringLiteral("Demonstração de Resultados por Contas do Plano"));
    EXPECT_EQ(v->Portrait->caption(), QStringLiteral("0"));
    const QString spool = v->Directorio->caption();
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    EXPECT_FALSE(QFile::exists(spool));
  }

  EXPECT_FALSE(ListarRelatorioPlano(dados(linhas(3)), false, 2));
  EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  impressao::DefinirOrientacaoImpressora(2);
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  EXPECT_TRUE(ListarRelatorioPlano(dados(linhas(3)), true, 0));
  impressao::DefinirFonteImpressoras({});
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
}

// Page 1 of both listings with the program's own title styles, long names and large
// amounts, drawn as printed: every text starts and ends inside its own box.
TEST(RelatorioPlano, LookEveryTextInsideItsBox) {
  TempProgramFolder pasta;
  prepararPasta(pasta, true);
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  std::vector<LinhaRelatorioPlano> l;
  const char* nomes[] = {"Receitas e despesas de funcionamento", "Quotizações dos sócios efectivos",
                         "Donativos e subsídios recebidos da autarquia"};
  for (int c = 1; c <= 3; ++c)
    for (const QString& chave : {QString::number(c), QStringLiteral("%1%1").arg(c), QStringLiteral("%1%1%1").arg(c),
                                 QStringLiteral("%1%1%1%1%1%1").arg(c)}) {
      LinhaRelatorioPlano x = linha(chave, 1234567.89, 987654.32, chave.size() < 6);
      x.descricao = RecuoNivel(chave) + QString::fromUtf8(nomes[c - 1]);
      x.altura = 285;
      x.fonte = QFont(QStringLiteral("Arial"));
      x.fonte.setPointSize(chave.size() == 1 ? 9 : 8);
      x.fonte.setBold(chave.size() == 1);
      x.corTexto = chave.size() == 1 ? 0xFFFFFF : 0x800000;
      x.corFundo = chave.size() == 1 ? 0x804000 : 0xFFFFFF;
      l.push_back(x);
    }
  DadosRelatorioPlano d = dados(l);
  d.titulo = QStringLiteral("Relatório de Contas entre 01-01-2024 até 31-12-2024");
  d.totais = {12345678.90, 9876543.21, -2469135.69};
  d.partReceitas = QStringLiteral("100%");
  d.partDespesas = QStringLiteral("80%");
  d.partResultado = QStringLiteral("-20%");
  for (bool simplificado : {false, true}) {
    SCOPED_TRACE(simplificado);
    const ResultadoListagem r = EscreverRelatorioPlano(d, simplificado);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
    AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
    if (!dir.isEmpty())
      pagina.save(QDir(dir).filePath(QStringLiteral("relatorioplano_%1.png").arg(simplificado)));
    for (const RegElementoImpressao& e : ix.elementosDaPagina(1)) {
      const QString tx = e.Texto;
      if (e.Y1 < 4 || tx.trimmed().isEmpty()) continue;
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(), [&](const auto& a) {
        return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2;
      });
      ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString() << " at " << it->fonte.tamanho << " pt";
      EXPECT_GE(it->fonte.tamanho, 6) << tx.toStdString();
    }
  }
}

}  // namespace relatorioplano_test
