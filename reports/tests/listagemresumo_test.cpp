// The summary listings and charts read back from their spool: pages of 41 rows, the page
// range, the twelve-row gaps running across pages, the daily balances, the tick that
// leaves out the groups without values, an empty table, a full disk; the chart's scale,
// bands and pages, bars below the baseline and the balance line; the print panel; and a
// listing page and a chart page drawn (kept as pictures in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "controls/base/controlo.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/alvoimagem.h"
#include "printing/graficobarras.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/listagemresumo.h"
#include "platform/errosistema.h"

namespace listagemresumo_test {

using namespace ctl;

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using namespace relatorios;
using calvtest::MessageRecorder;
using calvtest::TempProgramFolder;

QString dinheiro(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

// A grid row: label, revenue, %, sum, expenses, %, sum, result, %, accumulated, balance,
// with the amounts behind them.
LinhaQuadro linha(const QString& rotulo, double receita, double despesa, double acumulado = 0, double saldo = 0) {
  LinhaQuadro l;
  l.celulas = {rotulo,  dinheiro(receita), QStringLiteral("1,00%"), dinheiro(receita), dinheiro(despesa),
               QStringLiteral("2,00%"), dinheiro(despesa), dinheiro(receita - despesa), QStringLiteral("3,00%"),
               dinheiro(acumulado), dinheiro(saldo)};
  l.receita = receita;
  l.despesa = despesa;
  l.acumulado = acumulado;
  l.saldo = saldo;
  return l;
}

DadosQuadro quadro(int n, const QString& desde = QStringLiteral("01-01-2024"),
                   const QString& ate = QStringLiteral("31-12-2024")) {
  DadosQuadro d;
  for (int i = 1; i <= n; ++i) d.linhas.push_back(linha(QStringLiteral("g%1").arg(i), 100 + i, 40, 60.0 * i, 500 + 60.0 * i));
  d.desde = desde;
  d.ate = ate;
  d.saldoAnterior = 1234.56;
  d.saldoSeguinte = -78.90;
  return d;
}

PedidoListagemResumo pedido(TipoResumo tipo, DadosQuadro d, const QString& de = QStringLiteral("1"),
                            const QString& ate = QString(), bool soComValores = false) {
  PedidoListagemResumo p;
  p.tipo = tipo;
  p.soComValores = soComValores;
  p.totalPaginas = PaginasQuadro(d.linhas, soComValores);
  p.paginaDe = de;
  p.paginaAte = ate.isEmpty() ? QString::number(p.totalPaginas) : ate;
  p.dados = std::move(d);
  return p;
}

const char* nome(TipoResumo t) {
  return t == TipoResumo::Diario ? "diario" : t == TipoResumo::Mensal ? "mensal" : "anual";
}

std::vector<RegElementoImpressao> comTexto(const std::vector<RegElementoImpressao>& es, const QString& t) {
  std::vector<RegElementoImpressao> r;
  for (const auto& e : es)
    if (e.Texto.trimmed() == t) r.push_back(e);
  return r;
}

// The label cells (column 0) of the rows of a page, in order, with their tops.
std::vector<std::pair<QString, double>> rotulosLinhas(const IndiceSpool& ix, qint16 pagina) {
  std::vector<std::pair<QString, double>> r;
  for (const auto& e : ix.elementosDaPagina(pagina))
    if (e.Y1 >= 5.99 && e.X1 == 0 && e.X2 == 2 && e.Tamanho == 8) r.emplace_back(e.Texto.trimmed(), e.Y1);
  return r;
}

std::optional<RegElementoImpressao> rodape(const IndiceSpool& ix, qint16 pagina) {
  for (const auto& e : ix.elementosDaPagina(pagina))
    if (e.Texto.startsWith(QStringLiteral("Página Nº"))) return e;
  return std::nullopt;
}

class ListagemResumo : public ::testing::Test {
 protected:
  void SetUp() override { impressao::FecharSpoolEscrita(); }
  void TearDown() override {
    impressao::FecharSpoolEscrita();
    if (VaBvx* v = VaBvx::instancia()) v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TempProgramFolder pasta;
};

// 41 rows make one page and 42 two, the 42nd alone at the top of page 2; every page has
// its head in the texts of its summary and a footer with its number and the total; the
// monthly and yearly listings leave 0.2 cm after every twelfth row, so their full page
// ends lower, and write a larger footer.
TEST_F(ListagemResumo, PagesHeadsAndFooters) {
  struct Caso {
    TipoResumo tipo;
    const char *titulo, *periodo, *grupo, *total, *resultado;
    double rodape41;
    qint16 tamanho;
  } casos[] = {
      {TipoResumo::Diario, "Resumo Diário de Receitas e Despesas", "Desde 01-01-2024 até 31-12-2024", "Dia",
       "Total do Dia", "Resultado do Dia", 27.0, 8},
      {TipoResumo::Mensal, "Resumo Mensal de Receitas e Despesas", "Desde 01-01-2024 até 31-12-2024", "Mês",
       "Total do Mês", "Resultado do Mês", 27.6, 10},
      {TipoResumo::Anual, "Resumo de Receitas e Despesas", "De 2014 a 2024", "Ano", "Total do Ano",
       "Resultado do Ano", 27.6, 10},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(nome(c.tipo));
    const bool anual = c.tipo == TipoResumo::Anual;
    for (int n : {41, 42}) {
      SCOPED_TRACE(n);
      const ResultadoListagem r = ListarQuadro(
          pedido(c.tipo, anual ? quadro(n, QStringLiteral("2014"), QStringLiteral("2024")) : quadro(n)));
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
      const qint16 paginas = n == 41 ? 1 : 2;
      EXPECT_EQ(r.paginas, paginas);
      EXPECT_EQ(r.listaPaginas, n == 41 ? QStringList{"1"} : QStringList({"1", "2"}));
      const IndiceSpool ix = IndiceSpool::ler(r.spool);
      EXPECT_EQ(ix.ultimaPagina(), paginas);
      for (qint16 p = 1; p <= paginas; ++p) {
        const auto es = ix.elementosDaPagina(p);
        const QStringList heads{QString::fromUtf8(c.titulo), QString::fromUtf8(c.periodo), QString::fromUtf8(c.grupo),
                                "Receitas", "Despesas", "Resultados", QString::fromUtf8(c.resultado), "%", "Soma"};
        for (const QString& t : heads) EXPECT_FALSE(comTexto(es, t).empty()) << t.toStdString();
        EXPECT_EQ(comTexto(es, QString::fromUtf8(c.total)).size(), 2u);
        const auto f = rodape(ix, p);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Texto.trimmed(), QStringLiteral("Página Nº %1 de %2").arg(p).arg(paginas));
        EXPECT_EQ(f->Tamanho, c.tamanho);
      }
      const auto l1 = rotulosLinhas(ix, 1);
      ASSERT_EQ(l1.size(), 41u);
      EXPECT_EQ(l1.front().first, QStringLiteral("g1"));
      EXPECT_DOUBLE_EQ(l1.front().second, 6.0);
      if (n == 41 && c.tipo != TipoResumo::Diario) {
        EXPECT_NEAR(rodape(ix, 1)->Y1, c.rodape41, 1e-9);
      }
      if (n == 42) {
        EXPECT_NEAR(rodape(ix, 1)->Y1, c.rodape41, 1e-9);
        const auto l2 = rotulosLinhas(ix, 2);
        ASSERT_EQ(l2.size(), 1u);
        EXPECT_EQ(l2[0].first, QStringLiteral("g42"));
        EXPECT_DOUBLE_EQ(l2[0].second, 6.0);
      }
    }
  }
}

// The gap follows the rows of the whole listing: after rows 12, 24 and 36 on page 1, and
// after row 48, the seventh of page 2, the count not restarted by the page break.
TEST_F(ListagemResumo, TwelveRowGapsRunAcrossPages) {
  const ResultadoListagem r = ListarQuadro(pedido(TipoResumo::Mensal, quadro(50)));
  ASSERT_TRUE(r.ok);
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  const auto l1 = rotulosLinhas(ix, 1), l2 = rotulosLinhas(ix, 2);
  ASSERT_EQ(l1.size(), 41u);
  ASSERT_EQ(l2.size(), 9u);
  EXPECT_NEAR(l1[11].second, 11.5, 1e-9);
  EXPECT_NEAR(l1[12].second, 12.2, 1e-9);
  EXPECT_NEAR(l1[40].second, 6 + 40 * 0.5 + 0.6, 1e-9);
  EXPECT_NEAR(l2[6].second, 9.0, 1e-9);  // g48
  EXPECT_NEAR(l2[7].second, 9.7, 1e-9);
  EXPECT_NEAR(rodape(ix, 2)->Y1, 6 + 9 * 0.5 + 0.2 + 0.5, 1e-9);
  // The daily listing has none.
  const ResultadoListagem d = ListarQuadro(pedido(TipoResumo::Diario, quadro(13)));
  EXPECT_NEAR(rotulosLinhas(IndiceSpool::ler(d.spool), 1)[12].second, 12.0, 1e-9);
}

// A range prints those very pages of the whole listing, with their numbers and the total
// of the tag; the rows of the pages outside it are left out, and the daily balances stand
// on the last page, under its last row, whichever range was chosen.
TEST_F(ListagemResumo, PageRangeAndDailyBalances) {
  const int n = 4 * 41 + 3;  // five pages
  struct Caso {
    const char *de, *ate;
    QStringList lista;
  } casos[] = {{"2", "3", {"2", "3"}}, {"1", "2", {"1", "2"}}, {"3", "2", {}}, {"4", "9", {"4", "5"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.de) + ".." + c.ate);
    const ResultadoListagem r =
        ListarQuadro(pedido(TipoResumo::Diario, quadro(n), QString::fromLatin1(c.de), QString::fromLatin1(c.ate)));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.listaPaginas, c.lista);
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    for (qint16 p = 1; p <= 5; ++p) {
      const bool escrita = c.lista.contains(QString::number(p));
      EXPECT_EQ(rotulosLinhas(ix, p).size(), escrita ? (p == 5 ? 3u : 41u) : 0u) << p;
      ASSERT_TRUE(rodape(ix, p));
      EXPECT_EQ(rodape(ix, p)->Texto.trimmed(), QStringLiteral("Página Nº %1 de 5").arg(p));
      EXPECT_FALSE(comTexto(ix.elementosDaPagina(p), QStringLiteral("Resumo Diário de Receitas e Despesas")).empty());
    }
    const auto es = ix.elementosDaPagina(5);
    const auto anterior =
        comTexto(es, QStringLiteral("Saldo anterior a 01-01-2024..:          ") + plat::FormatCurrency(1234.56));
    const auto seguinte = comTexto(es, QStringLiteral("Saldo no dia 31-12-2024..:          ") + plat::FormatCurrency(-78.90));
    ASSERT_EQ(anterior.size(), 1u);
    ASSERT_EQ(seguinte.size(), 1u);
    if (c.lista.contains(QStringLiteral("5"))) {
      // Three rows: the last ends at 7.5; 0.2 below it the balances, then the footer.
      EXPECT_NEAR(anterior[0].Y1, 7.7, 1e-9);
      EXPECT_NEAR(seguinte[0].Y1, 8.2, 1e-9);
      EXPECT_NEAR(rodape(ix, 5)->Y1, 8.7, 1e-9);
      EXPECT_EQ(anterior[0].Negrito, -1);
      EXPECT_EQ(anterior[0].Alinhamento, 1);
    }
    for (qint16 p = 1; p < 5; ++p)
      EXPECT_TRUE(comTexto(ix.elementosDaPagina(p), seguinte[0].Texto.trimmed()).empty());
  }
}

// The tick leaves out the groups whose revenue and expenses both read 0 (a group with
// either one is kept) and counts only the groups listed; with no group listed, or an empty
// table, one page of heads is still proposed and listed, its footer "de 1".
TEST_F(ListagemResumo, OnlyGroupsWithValuesAndEmptyTable) {
  DadosQuadro d = quadro(0);
  for (int i = 1; i <= 45; ++i) d.linhas.push_back(linha(QStringLiteral("z%1").arg(i), 0, 0));
  d.linhas.push_back(linha(QStringLiteral("so-despesa"), 0, 5));
  d.linhas.push_back(linha(QStringLiteral("so-receita"), 7, 0));
  d.linhas.push_back(linha(QStringLiteral("negativa"), -3, 0));
  d.linhas.push_back({0, {QStringLiteral("curta")}});  // a row without the value cells
  EXPECT_EQ(PaginasQuadro(d.linhas, false), 2);
  EXPECT_EQ(PaginasQuadro(d.linhas, true), 1);
  const ResultadoListagem r = ListarQuadro(pedido(TipoResumo::Mensal, d, "1", {}, true));
  ASSERT_TRUE(r.ok);
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  std::vector<QString> rotulos;
  for (const auto& [t, y] : rotulosLinhas(ix, 1)) rotulos.push_back(t);
  EXPECT_EQ(rotulos, (std::vector<QString>{"so-despesa", "so-receita", "negativa"}));
  EXPECT_EQ(rodape(ix, 1)->Texto.trimmed(), QStringLiteral("Página Nº 1 de 1"));

  for (bool tick : {false, true}) {
    SCOPED_TRACE(tick);
    DadosQuadro vazio = quadro(0);
    if (tick) vazio.linhas.push_back(linha(QStringLiteral("z"), 0, 0));
    EXPECT_EQ(PaginasQuadro(vazio.linhas, tick), 1);
    for (TipoResumo t : {TipoResumo::Diario, TipoResumo::Anual}) {
      const ResultadoListagem e = ListarQuadro(pedido(t, vazio, "1", {}, tick));
      ASSERT_TRUE(e.ok);
      EXPECT_EQ(e.paginas, 1);
      EXPECT_EQ(e.listaPaginas, QStringList{"1"});
      const IndiceSpool ie = IndiceSpool::ler(e.spool);
      EXPECT_EQ(ie.ultimaPagina(), 1);
      EXPECT_TRUE(rotulosLinhas(ie, 1).empty());
      EXPECT_EQ(rodape(ie, 1)->Texto.trimmed(), QStringLiteral("Página Nº 1 de 1"));
      EXPECT_NEAR(rodape(ie, 1)->Y1, t == TipoResumo::Diario ? 7.2 : 6.5, 1e-9);
    }
  }
}

// A listing that cannot be written stops with the file and the system's reason told, and
// leaves no spool behind.
TEST_F(ListagemResumo, FullDiskIsTold) {
  MessageRecorder ui;
  ResultadoListagem r;
  {
    const calvtest::FullDisk limite(20000);
    r = ListarQuadro(pedido(TipoResumo::Anual, quadro(200)));
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.spool.isEmpty());
  EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EFBIG))) << r.erro.toStdString();
  ASSERT_EQ(ui.texts().size(), 1);
  EXPECT_TRUE(ui.texts()[0].contains(r.erro));
  EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
  EXPECT_TRUE(r.erro.contains(pasta.windowsFolder() + QStringLiteral("/temp"))) << r.erro.toStdString();
  EXPECT_EQ(QDir(pasta.windowsFolder() + QStringLiteral("/temp")).entryList(QDir::Files), QStringList());
}

// --- the chart ---------------------------------------------------------------------------

DadosQuadro grafico(std::vector<std::array<double, 4>> valores, double saldoAnterior = 0) {
  DadosQuadro d;
  d.desde = QStringLiteral("01-01-2024");
  d.ate = QStringLiteral("31-03-2024");
  d.saldoAnterior = saldoAnterior;
  int i = 0;
  for (const auto& v : valores) {
    d.linhas.push_back(linha(QStringLiteral("g%1").arg(++i), v[0], v[1], v[2], v[3]));
  }
  return d;
}

std::vector<RegElementoImpressao> elementos(const GraficoResumo& g) { return IndiceSpool::ler(g.listagem.spool).elementos(); }

std::vector<RegElementoImpressao> comComando(const std::vector<RegElementoImpressao>& es, const QString& c) {
  std::vector<RegElementoImpressao> r;
  for (const auto& e : es)
    if (e.Comando.trimmed() == c) r.push_back(e);
  return r;
}

// The scale top from the largest of the four charted columns; the start balance takes no
// part; a fraction stays, and the remainder is taken in 64 bits past 2^31.
TEST_F(ListagemResumo, ChartScaleTop) {
  const struct {
    double maximo, topo;
  } casos[] = {{0, 1000},        {2999, 3000},         {3000, 4000},          {345.6, 999.6},
               {999.6, 1999.6},  {12345.67, 12999.67}, {3e9 + 250, 3e9 + 1000}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.maximo);
    for (int col = 0; col < 4; ++col) {
      std::array<double, 4> v{1, 1, 1, 1};
      v[size_t(col)] = c.maximo;
      const GraficoResumo g = EscreverGraficoResumo(TipoResumo::Mensal, grafico({v, {-50000, 0, -1, -1}}, 1e7));
      ASSERT_TRUE(g.listagem.ok);
      EXPECT_NEAR(g.topoEscala, c.topo, 1e-6);
    }
  }
  EXPECT_EQ(EscreverGraficoResumo(TipoResumo::Diario, grafico({})).topoEscala, 1000);
}

// Twelve groups fill a band and end the chart; the 13th opens a band 8 cm lower, the 37th
// page 2, with no trailing empty band; the title and the period line stand on page 1 only.
TEST_F(ListagemResumo, ChartBandsAndPages) {
  const struct {
    int grupos;
    qint16 paginas;
    int bandas;
  } casos[] = {{0, 1, 1}, {12, 1, 1}, {13, 1, 2}, {36, 1, 3}, {37, 2, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.grupos);
    std::vector<std::array<double, 4>> v(size_t(c.grupos), std::array<double, 4>{10, 5, 5, 105});
    const GraficoResumo g = EscreverGraficoResumo(TipoResumo::Diario, grafico(v));
    ASSERT_TRUE(g.listagem.ok);
    EXPECT_EQ(g.listagem.paginas, c.paginas);
    const auto es = elementos(g);
    const auto legendas = comTexto(es, QStringLiteral("Acumulado"));
    ASSERT_EQ(int(legendas.size()), c.bandas);
    for (size_t b = 0; b < legendas.size(); ++b) {
      EXPECT_NEAR(legendas[b].Y1, 2 + 8 * double(b % 3) + 8.2, 1e-9);
      EXPECT_EQ(legendas[b].Pagina, qint16(1 + b / 3));
    }
    const auto titulo = comTexto(es, QStringLiteral("Gráfico Diário de Receitas e Despesas"));
    ASSERT_EQ(titulo.size(), 1u);
    EXPECT_EQ(titulo[0].Pagina, 1);
    EXPECT_EQ(comTexto(es, QStringLiteral("Desde 01-01-2024 até 31-03-2024")).size(), 1u);
    EXPECT_EQ(int(comComando(es, QStringLiteral("botaocremeclaro.jpg")).size()), c.bandas + c.grupos);
  }
}

// Bars for values other than 0, below the baseline when negative; a balance of 0 draws no
// segment and the next one starts from the last point; the start balance is the first
// point. The yearly chart titles its period "De .. a .." and writes its balance legend a
// second time without the picture.
TEST_F(ListagemResumo, ChartBarsLineAndTexts) {
  // Scale top 1000: 1 cm per 200.
  const GraficoResumo g = EscreverGraficoResumo(
      TipoResumo::Mensal, grafico({{200, 0, -400, 400}, {0, 100, 0, 0}, {0, 0, 0, 600}}, 200));
  ASSERT_TRUE(g.listagem.ok);
  const auto es = elementos(g);
  const auto verdes = comComando(es, QStringLiteral("Barra_verde.wmf"));
  ASSERT_EQ(verdes.size(), 2u);  // the legend and group 1
  EXPECT_NEAR(verdes[1].Y1, 8.0, 1e-9);
  EXPECT_NEAR(verdes[1].Y2, 9.0, 1e-9);
  const auto amarelas = comComando(es, QStringLiteral("Barra_amarela.wmf"));
  ASSERT_EQ(amarelas.size(), 2u);
  EXPECT_NEAR(amarelas[1].Y1, 11.0, 1e-9);  // hangs 2 cm below the baseline at 9
  EXPECT_NEAR(amarelas[1].Y2, 9.0, 1e-9);
  EXPECT_EQ(comComando(es, QStringLiteral("Barra_verm.wmf")).size(), 2u);
  const auto linhas = comComando(es, QStringLiteral("Linha2"));
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_NEAR(linhas[0].Y1, 8.0, 1e-9);  // from the start balance
  EXPECT_NEAR(linhas[0].Y2, 7.0, 1e-9);
  EXPECT_NEAR(linhas[1].X1, 5.0, 1e-9);  // group 3, from group 1's point
  EXPECT_NEAR(linhas[1].Y1, 7.0, 1e-9);
  EXPECT_NEAR(linhas[1].Y2, 6.0, 1e-9);
  EXPECT_EQ(comTexto(es, QStringLiteral("Gráfico de Receitas e Despesas")).size(), 1u);
  EXPECT_EQ(comTexto(es, QStringLiteral("Resultado")).size(), 1u);
  EXPECT_EQ(comTexto(es, QStringLiteral("__Saldo")).size(), 1u);
  EXPECT_EQ(comTexto(es, QStringLiteral("-400,00")).size(), 1u);

  DadosQuadro anos = grafico({{1, 1, 1, 1}});
  anos.desde = QStringLiteral("2014");
  anos.ate = QStringLiteral("2024");
  const auto ea = elementos(EscreverGraficoResumo(TipoResumo::Anual, anos));
  EXPECT_EQ(comTexto(ea, QStringLiteral("De 2014 a 2024")).size(), 1u);
  const auto saldo = comTexto(ea, QStringLiteral("__Saldo"));
  ASSERT_EQ(saldo.size(), 2u);
  EXPECT_EQ(saldo[0].Comando.trimmed(), QStringLiteral("botaocremeclaro.jpg"));
  EXPECT_EQ(saldo[1].Comando.trimmed(), QString());
  EXPECT_EQ(saldo[1].Y1, saldo[0].Y1);
  EXPECT_EQ(saldo[1].X1, saldo[0].X1);
}

// --- the panel ---------------------------------------------------------------------------

struct Janela {
  explicit Janela(TipoResumo tipo, int linhas) : dados(quadro(linhas)) {
    w.resize(plat::twipsToPixels(7095), plat::twipsToPixels(3375));
    w.setObjectName(QString::fromLatin1(nome(tipo)));
    painel = new PainelImpressaoResumo(w, tipo, [this] {
      ++leituras;
      if (aoLer) aoLer();
      return dados;
    });
    painel->FramePrint->move(plat::twipsToPixels(120), plat::twipsToPixels(120));
    w.show();
  }
  QWidget w;
  DadosQuadro dados;
  int leituras = 0;
  std::function<void()> aoLer;  // while the window is read
  PainelImpressaoResumo* painel = nullptr;
};

// Opening proposes pages 1 to the total, kept in the tag; the tick recounts and leaves the
// first page; "Ver Antes" previews the range and keeps the panel; "Imprimir" prints and
// closes it; "Cancelar" closes it. An empty table proposes and previews page 1.
TEST_F(ListagemResumo, PanelProposesPreviewsAndPrints) {
  MessageRecorder ui;
  Janela j(TipoResumo::Mensal, 90);
  for (int i = 0; i < 50; ++i) j.dados.linhas[size_t(i)] = linha(QStringLiteral("z"), 0, 0);
  PainelImpressaoResumo& p = *j.painel;
  EXPECT_FALSE(p.FramePrint->isVisible());
  p.Txt1->setTexto(QStringLiteral("7"));
  p.Mostrar(nullptr);
  EXPECT_TRUE(p.FramePrint->isVisible());
  EXPECT_EQ(p.Txt1->Texto(), QStringLiteral("1"));
  EXPECT_EQ(p.Txt2->Texto(), QStringLiteral("3"));
  EXPECT_EQ(p.Txt2->Tag(), QStringLiteral("3"));
  p.Txt1->setTexto(QStringLiteral("2"));
  QTest::mouseClick(p.ChBx1, Qt::LeftButton);
  ASSERT_TRUE(p.ChBx1->Pressed());
  EXPECT_EQ(p.Txt1->Texto(), QStringLiteral("2"));
  EXPECT_EQ(p.Txt2->Texto(), QStringLiteral("1"));
  EXPECT_EQ(p.Txt2->Tag(), QStringLiteral("1"));
  p.ChBx1->setPressed(false);
  p.ChBx1_Click();
  EXPECT_EQ(p.Txt2->Tag(), QStringLiteral("3"));

  // Pages 2 to 3 of 3.
  p.Txt1->setTexto(QStringLiteral("2"));
  p.Botao7_Click();
  EXPECT_EQ(p.Label11->caption(), QStringLiteral("0"));
  EXPECT_FALSE(p.ocupado());
  EXPECT_FALSE(p.InfP->isVisible());
  EXPECT_TRUE(p.FramePrint->isVisible());
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->Combo1->count(), 2);
  EXPECT_EQ(v->Combo1->itemText(0), QStringLiteral("2"));
  EXPECT_EQ(v->Info->Caption(), QStringLiteral("Resumo Mensal de Receitas e Despesas"));
  const IndiceSpool ix = IndiceSpool::ler(v->Directorio->caption());
  EXPECT_EQ(rodape(ix, 2)->Texto.trimmed(), QStringLiteral("Página Nº 2 de 3"));
  EXPECT_EQ(rotulosLinhas(ix, 1).size(), 0u);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // No printer here: the print goes to a PDF and says so; the panel closes.
  bool depois = false;
  p.depoisDeImprimir = [&] { depois = true; };
  int fins = 0;
  p.fimDaListagem = [&] { ++fins; };
  p.Botao5_Click();
  EXPECT_EQ(p.Label11->caption(), QStringLiteral("1"));
  EXPECT_TRUE(depois);
  EXPECT_EQ(fins, 1);
  EXPECT_FALSE(p.FramePrint->isVisible());
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  ASSERT_EQ(ui.texts().size(), 1);

  p.Mostrar(nullptr);
  p.Botao6_Click();
  EXPECT_FALSE(p.FramePrint->isVisible());

  // The page fields take digits, and "." or "," as the decimal separator; letters go.
  for (Txt* t : {p.Txt1, p.Txt2})
    for (auto [tecla, fica] : {std::pair{'7', '7'}, std::pair{'.', ','}, std::pair{'a', '\0'}, std::pair{',', ','}}) {
      qint16 k = qint16(tecla);
      emit t->KeyPress(k);
      EXPECT_EQ(k, qint16(fica)) << tecla;
    }

  Janela vazia(TipoResumo::Diario, 0);
  vazia.painel->Mostrar(nullptr);
  EXPECT_EQ(vazia.painel->Txt2->Texto(), QStringLiteral("1"));
  vazia.painel->Botao7_Click();
  ASSERT_TRUE(VaBvx::instancia());
  ASSERT_EQ(VaBvx::instancia()->Combo1->count(), 1);
  EXPECT_EQ(VaBvx::instancia()->Combo1->itemText(0), QStringLiteral("1"));
}

// A listing that cannot be written is told and opens no preview; a second run asked for
// while one runs is refused.
TEST_F(ListagemResumo, PanelFailureAndReentry) {
  MessageRecorder ui;
  Janela j(TipoResumo::Anual, 200);
  PainelImpressaoResumo& p = *j.painel;
  p.Mostrar(nullptr);
  {
    const calvtest::FullDisk limite(20000);
    p.Botao7_Click();
  }
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  ASSERT_EQ(ui.texts().size(), 1);
  EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG)));
  EXPECT_FALSE(p.InfP->isVisible());
  EXPECT_FALSE(p.ocupado());

  // "Ver Antes" or "Imprimir" clicked while the listing runs (it yields) does nothing.
  j.dados = quadro(3);
  int fins = 0;
  p.fimDaListagem = [&] {
    ++fins;
    EXPECT_FALSE(p.ocupado());
  };
  j.aoLer = [&] {
    ASSERT_TRUE(p.ocupado());
    p.Botao5_Click();
    p.Label11->click();
  };
  const int antes = j.leituras;
  p.Botao7_Click();
  EXPECT_EQ(j.leituras, antes + 1);
  EXPECT_EQ(fins, 1);
  EXPECT_EQ(p.Label11->caption(), QStringLiteral("0"));
  ASSERT_TRUE(VaBvx::instancia());
  EXPECT_EQ(ui.texts().size(), 1);
}

// The three panels at design size: every caption whole.
TEST_F(ListagemResumo, LookPanels) {
  plat::registerFontSubstitutions();
  for (TipoResumo t : {TipoResumo::Diario, TipoResumo::Mensal, TipoResumo::Anual}) {
    SCOPED_TRACE(nome(t));
    Janela j(t, 5);
    j.painel->Mostrar(nullptr);
    EXPECT_EQ(j.painel->FramePrint->height(), plat::twipsToPixels(FormatoDe(t).alturaPainel));
    calvtest::OlharJanela(j.w, (std::string("listagemresumo_painel_") + nome(t) + ".png").c_str());
    j.painel->InfP->show();
    j.painel->InfP->raise();
    calvtest::OlharJanela(j.w, (std::string("listagemresumo_espera_") + nome(t) + ".png").c_str());
  }
}

// A full daily page and a chart page drawn: every text of the listing starts and ends in
// its own box.
TEST_F(ListagemResumo, LookListingAndChartPages) {
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  DadosQuadro d = quadro(0);
  for (int i = 1; i <= 45; ++i)
    d.linhas.push_back(linha(QStringLiteral("%1-01-2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 123456.78 * i,
                             98765.43 * i, -1234567.89 * i, 9876543.21));
  for (LinhaQuadro& l : d.linhas) {
    l.celulas[2] = l.celulas[5] = l.celulas[8] = QStringLiteral("100,00%");
  }
  const ResultadoListagem r = ListarQuadro(pedido(TipoResumo::Diario, d));
  ASSERT_TRUE(r.ok);
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  for (qint16 p : {qint16(1), qint16(2)}) {
    SCOPED_TRACE(p);
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
    calvtest::AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, p, p, 0);
    if (!dir.isEmpty()) {
      pagina.save(QDir(dir).filePath(QStringLiteral("listagemresumo_pagina%1.png").arg(p)));
      const int cm = qRound(150 / 2.54);
      pagina.copy(0, int(3.5 * cm), pagina.width(), 6 * cm)
          .save(QDir(dir).filePath(QStringLiteral("listagemresumo_topo%1.png").arg(p)));
    }
    int vistos = 0;
    for (const RegElementoImpressao& e : ix.elementosDaPagina(p)) {
      const QString tx = e.Texto.trimmed();
      if (e.Y1 < 4 || tx.isEmpty()) continue;
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                             [&](const auto& a) { return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2; });
      ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString();
      EXPECT_GE(it->fonte.tamanho, 6) << tx.toStdString();
      ++vistos;
    }
    EXPECT_GT(vistos, 40);
  }

  DadosQuadro g = quadro(14);
  g.saldoAnterior = 250;
  g.linhas[3] = linha(QStringLiteral("g4"), 0, 300, -150, 0);
  const GraficoResumo gr = EscreverGraficoResumo(TipoResumo::Diario, g);
  ASSERT_TRUE(gr.listagem.ok);
  const QImage img = impressao::DesenharPaginaImagem(IndiceSpool::ler(gr.listagem.spool), 1, QSizeF(21, 29.7), 100, 0);
  if (!dir.isEmpty()) img.save(QDir(dir).filePath(QStringLiteral("listagemresumo_grafico.png")));
  EXPECT_FALSE(img.isNull());

  // The monthly chart: its month labels in one size, each drawn whole in its box at the
  // size written, on the screen as on paper.
  DadosQuadro m = quadro(0);
  for (const char* mes : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"})
    m.linhas.push_back(linha(QString::fromLatin1(mes) + QStringLiteral(" 2024"), 1500, 700, 800, 1300));
  const GraficoResumo gm = EscreverGraficoResumo(TipoResumo::Mensal, m);
  ASSERT_TRUE(gm.listagem.ok);
  const IndiceSpool ixm = IndiceSpool::ler(gm.listagem.spool);
  std::vector<RegElementoImpressao> rotulos;
  for (const RegElementoImpressao& e : ixm.elementosDaPagina(1))
    if (e.Texto.endsWith(QStringLiteral(" 2024"))) rotulos.push_back(e);
  ASSERT_EQ(rotulos.size(), 12u);
  for (const RegElementoImpressao& e : rotulos) EXPECT_EQ(e.Tamanho, rotulos[0].Tamanho) << e.Texto.toStdString();
  for (double dpi : {96.0, 150.0, 600.0}) {
    SCOPED_TRACE(dpi);
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), dpi);
    calvtest::AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ixm, 1, 1, dpi == 96 ? -1 : 0);
    if (!dir.isEmpty() && dpi == 150)
      pagina.copy(0, 0, pagina.width(), int(11 * dpi / 2.54))
          .save(QDir(dir).filePath(QStringLiteral("listagemresumo_grafico_meses.png")));
    const double dx = dpi == 96 ? 0.3 : 0;  // the preview draws 0.3 cm further right
    for (const RegElementoImpressao& e : rotulos) {
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(), [&](const auto& a) {
        return a.texto == e.Texto && a.x >= e.X1 + dx - 1e-9 && a.x < e.X2 + dx;
      });
      ASSERT_NE(it, alvo.textos.end()) << e.Texto.toStdString();
      EXPECT_EQ(it->fonte.tamanho, e.Tamanho) << e.Texto.toStdString();
      EXPECT_EQ(it->fonte.estiramento, 100) << e.Texto.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + dx + 1e-9) << e.Texto.toStdString();
    }
  }
}

}  // namespace listagemresumo_test
