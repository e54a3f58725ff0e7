// The detailed account report listings read back from their spool: the portrait pages of
// 40 rows (the break after the 40th, the last included) with their fills, totals and
// balances; the landscape pages of 24 rows with the frames, closing strokes, carried
// totals and the final block; the titles; a full disk; the routes to the preview and the
// printer and a second run refused while one is written; page 1 of each listing drawn,
// every text inside its box (kept as a picture in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "controls/nimbreluro/nimbreluro.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/alvoimagem.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/relatoriodetalhado.h"
#include "reports/tests/elementos.h"
#include "reports/tests/movimentos.h"
#include "platform/errosistema.h"

namespace relatoriodetalhado_test {

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using namespace calvtest;
using namespace elementostestes;
using namespace relatorios;

constexpr const char* kCabecalho = movtestes::kCabecalhoTeste;
constexpr double kBranco = 0xFFFFFF;

void prepararPasta(const TempProgramFolder& pasta, bool coresDistintas = true) {
  movtestes::pastaListagem(pasta, coresDistintas);
}

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }
// Revenue i is 1000.10 i, expense i 0.25 i; the sums of 1..k in the currency format.
QString somaReceitas(int k) { return plat::FormatCurrency(double(100010LL * k * (k + 1) / 2) / 100); }
QString somaDespesas(int k) { return plat::FormatCurrency(double(25LL * k * (k + 1) / 2) / 100); }

// The window's grid: nr revenue entries "R1".. and nd expense entries "D1".. sharing rows.
std::vector<QStringList> grelha(int nr, int nd) {
  std::vector<QStringList> g;
  for (int i = 1; i <= std::max(nr, nd); ++i) {
    QStringList c;
    for (int k = 0; k < 14; ++k) c << QString();
    if (i <= nr) {
      c[0] = QString::number(i);
      c[1] = QStringLiteral("R%1").arg(i);
      c[2] = QStringLiteral("Recibo %1").arg(i);
      c[3] = valor(1000.10 * i);
      c[8] = QStringLiteral("%1-03-2024").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
      c[10] = QStringLiteral("Recibo");
      c[12] = QString::number(i);
    }
    if (i <= nd) {
      c[4] = QString::number(i);
      c[5] = QStringLiteral("D%1").arg(i);
      c[6] = QStringLiteral("Factura F%1").arg(i);
      c[7] = valor(0.25 * i);
      c[9] = QStringLiteral("%1-03-2024").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
      c[11] = QStringLiteral("Factura");
      c[13] = QStringLiteral("F%1").arg(i);
    }
    g.push_back(c);
  }
  return g;
}

// A month's report; the window's totals differ from the rows' so the two are told apart.
DadosRelatorioDetalhado dados(int nr, int nd) {
  DadosRelatorioDetalhado d;
  d.linhas = grelha(nr, nd);
  for (int i = 1; i <= std::max(nr, nd); ++i) {
    ValoresLinhaDetalhada& v = d.valores.emplace_back();
    if (i <= nr) v.receita = 100010LL * i;
    if (i <= nd) v.despesa = 25LL * i;
  }
  d.saldoInicial = 500;
  d.totalReceitas = 3000;
  d.totalDespesas = 1000.5;
  d.titulo = QStringLiteral("Relatório de Receitas e Despesas do Mês de Março de 2024");
  d.tipo = QStringLiteral("1");
  d.unidade = QStringLiteral("Mês");
  d.periodo = QStringLiteral("De 01-03-2024 a 31-03-2024");
  return d;
}

// Rows of a half on a page: the history cells whose text starts with `prefixo`, numbered on
// from `primeira`, each at its row's place; returns how many.
int linhasDaMetade(const std::vector<RegElementoImpressao>& els, QChar prefixo, int primeira, double x1,
                   double x2) {
  int k = 0;
  for (const RegElementoImpressao& e : els)
    if (e.Texto.size() > 1 && e.Texto[0] == prefixo && e.Texto[1].isDigit()) {
      EXPECT_EQ(e.Texto, QString(prefixo) + QString::number(primeira + k));
      caixaElemento(e, x1, x2, 6.5 + 0.5 * k, 7.0 + 0.5 * k);
      ++k;
    }
  return k;
}

// Portrait: 40 rows a page and a break after every 40th, the last included, so 40 rows
// leave page 2 with only its head, the totals and the balances. Rows filled white on page
// 1 and in colour 4 after, as are the totals and balances where they fall; an empty
// revenue half beside an expense keeps five empty boxes.
TEST(RelatorioDetalhado, PortraitPagesFillsTotalsAndBalances) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    int nr, nd;
    std::vector<int> porPagina;  // rows of the deeper side on each page
  } casos[] = {{0, 0, {0}}, {3, 2, {3}}, {40, 12, {40, 0}}, {41, 41, {40, 1}}, {12, 41, {40, 1}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.nr << " " << k.nd);
    const DadosRelatorioDetalhado d = dados(k.nr, k.nd);
    const ResultadoListagem r = EscreverRelatorioDetalhado(d, false);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    int antes = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      EXPECT_TRUE(s.textosDaPagina(p).contains(QString::fromLatin1(kCabecalho)));
      EXPECT_TRUE(impressao::ElementoComTexto(els, d.titulo));
      const int m = k.porPagina[size_t(p - 1)];
      const int nr = std::clamp(k.nr - antes, 0, m), nd = std::clamp(k.nd - antes, 0, m);
      EXPECT_EQ(linhasDaMetade(els, u'R', antes + 1, 1.7, 7.0), nr);
      EXPECT_EQ(linhasDaMetade(els, u'D', antes + 1, 11.8, 17.1), nd);
      const double fundo = p == 1 ? kBranco : 4;
      int vazias = 0;
      for (const RegElementoImpressao& e : els) {
        // The rows' cells, by their tops (the totals lie 0.1 cm off that step).
        const double passo = (e.Y1 - 6.5) / 0.5;
        if (passo < -1e-9 || passo > m - 1 + 1e-9 || std::abs(passo - std::round(passo)) > 1e-9) continue;
        EXPECT_EQ(e.CorFundo, fundo) << e.Texto.toStdString();
        EXPECT_EQ(e.CorTexto, 3);
        EXPECT_EQ(e.CorBorda, 5);
        EXPECT_EQ(e.Borda, -1);
        EXPECT_EQ(e.FundoTransparente, 0);
        EXPECT_EQ(e.Tamanho, 8);
        if (e.Texto.isEmpty()) ++vazias;
      }
      EXPECT_EQ(vazias, 5 * std::abs(nd - nr));
      const auto recR = aPartirDe(els, valor(1000.10 * (antes + 1)), 1);
      if (nr > 0) {
        ASSERT_EQ(recR.size(), 1u);
        caixaElemento(recR[0], 8.5, 10.0, 6.5, 7.0);
        EXPECT_EQ(recR[0].Alinhamento, 1);
      }
      antes += m;
      const bool ultima = p == paginas;
      const auto totais = aPartirDe(els, QStringLiteral("Total das Receitas"), 8);
      ASSERT_EQ(totais.size(), ultima ? 8u : 0u);
      if (!ultima) continue;
      const double y = 6.6 + 0.5 * m;
      const char* textos[] = {"Total das Receitas",    nullptr, "Total das Despesas",        nullptr,
                              "Saldo do Mês anterior", nullptr, "Saldo para o Mês seguinte", nullptr};
      const QString valores[] = {plat::FormatCurrency(3000), plat::FormatCurrency(1000.5),
                                 plat::FormatCurrency(500), plat::FormatCurrency(2499.5)};
      const double x[] = {0.0, 8.5, 10.0, 10.1, 18.6, 20.1};
      for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const RegElementoImpressao& e = totais[size_t(i)];
        EXPECT_EQ(e.Texto, textos[i] ? QString::fromUtf8(textos[i]) : valores[i / 2]);
        const int c = i % 4;
        const double y1 = i < 4 ? y : y + 0.6;
        caixaElemento(e, x[c < 2 ? c : c + 1], x[c < 2 ? c + 1 : c + 2], y1, y1 + 0.5);
        EXPECT_EQ(e.Borda, i % 2 ? -1 : 0);
        EXPECT_EQ(e.FundoTransparente, 0);
        EXPECT_EQ(e.CorFundo, fundo);
        EXPECT_EQ(e.Negrito, i >= 6 ? -1 : 0);
        EXPECT_EQ(e.Alinhamento, 1);
      }
    }
  }
}

// The page heads: the month's title centred at 4.5-5.5 cm and no period line; a free
// period (and a listing made before any computation) titled "Relatório de Receitas e
// Despesas" with the period line below, right-aligned; the two sides' captions in the
// colours and command of the file; in landscape the frames of every column.
TEST(RelatorioDetalhado, HeadsOfBothListings) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const QString livre = QStringLiteral("Relatório de Receitas e Despesas");
  for (bool horizontal : {false, true})
    for (const char* tipo : {"1", "0", ""}) {
      SCOPED_TRACE(testing::Message() << horizontal << " '" << tipo << "'");
      DadosRelatorioDetalhado d = dados(1, 1);
      d.tipo = QString::fromLatin1(tipo);
      const ResultadoListagem r = EscreverRelatorioDetalhado(d, horizontal);
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
      const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
      const double x1 = horizontal ? 1.2 : 1.0, x2 = horizontal ? 27.7 : 20.0;
      const bool mes = d.tipo == QLatin1String("1");
      const auto titulo = aPartirDe(els, mes ? d.titulo : livre, mes ? 2 : 3);
      ASSERT_FALSE(titulo.empty());
      caixaElemento(titulo[0], x1, x2, mes ? 4.5 : 4.0, mes ? 5.5 : 5.0);
      EXPECT_EQ(titulo[0].Tamanho, 16);
      EXPECT_EQ(titulo[0].Alinhamento, 2);
      EXPECT_EQ(impressao::ElementoComTexto(els, d.periodo).has_value(), !mes);
      if (!mes) {
        const RegElementoImpressao& e = titulo[1];
        EXPECT_EQ(e.Texto, d.periodo);
        caixaElemento(e, x1, x2, 5.0, 5.5);
        EXPECT_EQ(e.Tamanho, 10);
        EXPECT_EQ(e.Italico, -1);
        EXPECT_EQ(e.Alinhamento, 1);
      }
      for (const RegElementoImpressao& e : std::vector(titulo.begin(), titulo.end() - 1)) {
        EXPECT_EQ(e.CorTexto, 7);
        EXPECT_EQ(e.CorFundo, kBranco);
        EXPECT_EQ(e.Negrito, -1);
        EXPECT_EQ(e.Borda, 0);
        EXPECT_EQ(e.FundoTransparente, -1);
      }

      // "Receitas", its captions (and frames), "Despesas", its captions (and frames).
      const int porMetade = horizontal ? 6 : 5;
      const int porLado = 1 + porMetade * (horizontal ? 2 : 1);
      const auto cabeca = aPartirDe(els, QStringLiteral("Receitas"), 2 * porLado);
      ASSERT_EQ(cabeca.size(), size_t(2 * porLado));
      const QStringList legendas =
          horizontal ? QStringList{"Nº", "Data", "Designação", "Doc.", "NºDoc.", "Importância"}
                     : QStringList{"Nº", "Data", "Designação", "Nº Doc.", "Importância"};
      // The captions' bounds, revenue then expense.
      const std::vector<double> xs[2] = {
          horizontal ? std::vector<double>{1.2, 1.8, 3.4, 8.9, 10.9, 12.4, 14.4}
                     : std::vector<double>{0.0, 0.5, 1.7, 7.0, 8.5, 10.0},
          horizontal ? std::vector<double>{14.5, 15.1, 16.8, 22.2, 24.2, 25.7, 27.7}
                     : std::vector<double>{10.1, 10.6, 11.8, 17.1, 18.6, 20.1}};
      for (int lado = 0; lado < 2; ++lado) {
        SCOPED_TRACE(lado);
        const std::vector<double>& xr = xs[lado];
        const RegElementoImpressao& t = cabeca[size_t(lado * porLado)];
        EXPECT_EQ(t.Texto, lado ? QStringLiteral("Despesas") : QStringLiteral("Receitas"));
        caixaElemento(t, xr.front(), xr.back(), 5.5, 6.0);
        const double borda = horizontal && lado == 0 ? 5 : 6;
        for (int i = 0; i <= porMetade; ++i) {
          const RegElementoImpressao& e = cabeca[size_t(lado * porLado + i)];
          if (i > 0) {
            EXPECT_EQ(e.Texto, legendas[i - 1]);
            caixaElemento(e, xr[size_t(i - 1)], xr[size_t(i)], 6.0, 6.5);
          }
          EXPECT_EQ(e.CorTexto, 1);
          EXPECT_EQ(e.CorFundo, 2);
          EXPECT_EQ(e.CorBorda, borda);
          EXPECT_EQ(e.Tamanho, 10);
          EXPECT_EQ(e.Negrito, -1);
          EXPECT_EQ(e.Borda, -1);
          EXPECT_EQ(e.FundoTransparente, 0);
          EXPECT_EQ(e.Alinhamento, 2);
          EXPECT_EQ(e.Comando, QStringLiteral("cab.bmp"));
        }
        for (int i = 0; horizontal && i < porMetade; ++i) {
          const RegElementoImpressao& f = cabeca[size_t(lado * porLado + 1 + porMetade + i)];
          const RegElementoImpressao& legenda = cabeca[size_t(lado * porLado + 1 + i)];
          EXPECT_TRUE(f.Texto.isEmpty());
          caixaElemento(f, legenda.X1, legenda.X2, 6.5, 18.5);
          EXPECT_EQ(f.CorTexto, 3);
          EXPECT_EQ(f.CorFundo, 4);
          EXPECT_EQ(f.CorBorda, 5);
          EXPECT_EQ(f.Borda, -1);
          EXPECT_EQ(f.FundoTransparente, -1);
          EXPECT_TRUE(f.Comando.isEmpty());
        }
      }
    }
}

// Landscape: 24 rows a page as plain text in the frames; each half closed below its last
// row by a rule and a stroke (none at a break for a half holding the page's 24th row, a
// whole stroke for a half without rows); the carried totals of pages 1 to n at each
// break; the final block with the running totals, the result and the closing balance.
TEST(RelatorioDetalhado, LandscapeStrokesCarriedTotalsAndFinalBlock) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    int nr, nd;
    std::vector<std::pair<double, double>> regras;  // per page: revenue, expense rule (0 none)
  } casos[] = {
      {10, 24, {{11.6, 0}, {6.6, 6.6}}},
      {24, 24, {{0, 0}, {6.6, 6.6}}},
      {50, 30, {{0, 0}, {0, 9.6}, {7.6, 6.6}}},
      {5, 3, {{9.1, 8.1}}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.nr << " " << k.nd);
    const DadosRelatorioDetalhado d = dados(k.nr, k.nd);
    const ResultadoListagem r = EscreverRelatorioDetalhado(d, true);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const qint16 paginas = qint16(k.regras.size());
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      const int antes = 24 * (p - 1);
      const int nr = std::clamp(k.nr - antes, 0, 24), nd = std::clamp(k.nd - antes, 0, 24);
      EXPECT_EQ(linhasDaMetade(els, u'R', antes + 1, 3.4, 8.9), nr);
      EXPECT_EQ(linhasDaMetade(els, u'D', antes + 1, 16.8, 22.2), nd);
      const double fundo = p == 1 ? kBranco : 4;
      if (nr > 0) {
        // A row's six cells, plain text.
        const auto linha = aPartirDe(els, QString::number(antes + 1), 6);
        ASSERT_EQ(linha.size(), 6u);
        const QString textos[] = {QString::number(antes + 1), d.linhas[size_t(antes)][8],
                                  QStringLiteral("R%1").arg(antes + 1), QStringLiteral("Recibo"),
                                  QString::number(antes + 1), valor(1000.10 * (antes + 1))};
        const double x[] = {1.2, 1.8, 3.4, 8.9, 10.9, 12.4, 14.4};
        const int al[] = {2, 2, 0, 0, 0, 1};
        for (int i = 0; i < 6; ++i) {
          EXPECT_EQ(linha[size_t(i)].Texto, textos[i]);
          caixaElemento(linha[size_t(i)], x[i], x[i + 1], 6.5, 7.0);
          EXPECT_EQ(linha[size_t(i)].Alinhamento, al[i]);
          EXPECT_EQ(linha[size_t(i)].Borda, 0);
          EXPECT_EQ(linha[size_t(i)].FundoTransparente, -1);
          EXPECT_EQ(linha[size_t(i)].Tamanho, 8);
          EXPECT_EQ(linha[size_t(i)].CorTexto, 3);
        }
      }

      // The closing strokes, revenue half first.
      std::vector<RegElementoImpressao> tracos;
      for (const RegElementoImpressao& e : els)
        if (e.Comando == QLatin1String("Linha")) tracos.push_back(e);
      const auto [rr, rd] = k.regras[size_t(p - 1)];
      ASSERT_EQ(tracos.size(), size_t(2 * ((rr > 0) + (rd > 0))));
      size_t t = 0;
      for (const auto& [y, x1, x2] : {std::tuple{rr, 1.3, 14.3}, std::tuple{rd, 14.6, 27.6}}) {
        if (y == 0) continue;
        caixaElemento(tracos[t], x1, x2, y, y);
        caixaElemento(tracos[t + 1], x1, x2, 18.3, y);
        for (size_t i = t; i < t + 2; ++i) {
          EXPECT_TRUE(tracos[i].Texto.isEmpty());
          EXPECT_EQ(tracos[i].CorBorda, 5);
          EXPECT_EQ(tracos[i].Borda, 0);
        }
        t += 2;
      }

      const bool ultima = p == paginas;
      const auto transporte = aPartirDe(els, QStringLiteral("Total das Receitas a transportar"), 4);
      ASSERT_EQ(transporte.size(), ultima ? 0u : 4u);
      const int feitas = antes + 24;
      if (!ultima) {
        const QString textos[] = {QStringLiteral("Total das Receitas a transportar"),
                                  somaReceitas(std::min(feitas, k.nr)),
                                  QStringLiteral("Total das Despesas a transportar"),
                                  somaDespesas(std::min(feitas, k.nd))};
        const double x[] = {0.0, 12.4, 14.4, 14.5, 25.7, 27.7};
        for (int i = 0; i < 4; ++i) {
          const RegElementoImpressao& e = transporte[size_t(i)];
          EXPECT_EQ(e.Texto, textos[i]);
          caixaElemento(e, x[i < 2 ? i : i + 1], x[i < 2 ? i + 1 : i + 2], 18.6, 19.1);
          EXPECT_EQ(e.Borda, i % 2 ? -1 : 0);
          EXPECT_EQ(e.FundoTransparente, 0);
          EXPECT_EQ(e.CorFundo, fundo);
        }
        continue;
      }
      // The final block: running totals, the result of the rows, the window's closing balance.
      const auto fim = aPartirDe(els, QStringLiteral("Total das Receitas"), 10);
      ASSERT_EQ(fim.size(), 10u);
      const qint64 resultado = 100010LL * k.nr * (k.nr + 1) / 2 - 25LL * k.nd * (k.nd + 1) / 2;
      const QString textos[] = {QStringLiteral("Total das Receitas"),
                                somaReceitas(k.nr),
                                QStringLiteral("Total das Despesas"),
                                somaDespesas(k.nd),
                                QStringLiteral("Saldo do Mês anterior"),
                                plat::FormatCurrency(500),
                                QStringLiteral("Resultado do Exercício"),
                                plat::FormatCurrency(double(resultado) / 100),
                                QStringLiteral("Saldo para o Mês seguinte"),
                                plat::FormatCurrency(2499.5)};
      const double y[] = {18.55, 19.1, 19.65};
      const double x[] = {0.0, 12.4, 14.4, 14.5, 25.7, 27.7};
      for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const RegElementoImpressao& e = fim[size_t(i)];
        EXPECT_EQ(e.Texto, textos[i]);
        const int c = i < 8 ? i % 4 : i - 6;
        caixaElemento(e, x[c < 2 ? c : c + 1], x[c < 2 ? c + 1 : c + 2], y[i / 4], y[i / 4] + 0.5);
        EXPECT_EQ(e.Borda, i % 2 ? -1 : 0);
        EXPECT_EQ(e.FundoTransparente, 0);
        EXPECT_EQ(e.CorFundo, fundo);
        EXPECT_EQ(e.Negrito, i >= 8 ? -1 : 0);
        EXPECT_EQ(e.Alinhamento, 1);
      }
    }
  }
}

// A spool that cannot be written is told with the file and the system's reason, is not
// left behind, and opens no preview.
TEST(RelatorioDetalhado, FullDiskIsReportedAndOpensNoPreview) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const QString temp = pasta.windowsFolder() + "/temp";
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal);
    MessageRecorder ui;
    {
      const calvtest::FullDisk limite(20000);
      EXPECT_FALSE(ListarRelatorioDetalhado(dados(200, 200), horizontal, 1));
    }
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// Mode 0 opens the preview on page 1 with the pages 1..n, the title and the orientation;
// any other mode prints every page (here to a PDF file), leaves no spool and answers true.
// A run asked for while the rows are being written is refused and writes nothing.
TEST(RelatorioDetalhado, RoutesAndASecondRunRefused) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  MessageRecorder ui;
  const QString temp = pasta.windowsFolder() + "/temp";
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal);
    DadosRelatorioDetalhado d = dados(45, 3);
    d.tipo.clear();
    int chamadas = 0, recusadas = 0;
    qsizetype ficheiros = -1;
    const bool impresso = ListarRelatorioDetalhado(d, horizontal, 0, [&](int linha, int linhas) {
      ++chamadas;
      EXPECT_EQ(linhas, 45);
      if (linha != 2) return;
      ficheiros = QDir(temp).entryList(QDir::Files).size();
      for (bool h : {false, true})
        for (double modo : {0.0, 1.0}) recusadas += !ListarRelatorioDetalhado(d, h, modo);
      EXPECT_EQ(QDir(temp).entryList(QDir::Files).size(), ficheiros);
    });
    EXPECT_FALSE(impresso);
    EXPECT_EQ(chamadas, 45);
    EXPECT_EQ(recusadas, 4);
    EXPECT_EQ(ficheiros, 1);
    EXPECT_TRUE(ui.texts().isEmpty());
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    const int paginas = 2;
    ASSERT_EQ(v->Combo1->count(), paginas);
    for (int i = 0; i < paginas; ++i) EXPECT_EQ(v->Combo1->itemText(i), QString::number(i + 1));
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(v->Info->Caption(), QStringLiteral("Relatório de Receitas e Despesas"));
    EXPECT_EQ(v->Portrait->caption(), horizontal ? QStringLiteral("1") : QStringLiteral("0"));
    const QString spool = v->Directorio->caption();
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    EXPECT_FALSE(QFile::exists(spool));
  }

  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  EXPECT_TRUE(ListarRelatorioDetalhado(dados(3, 3), true, 1));
  impressao::DefinirFonteImpressoras({});
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  // Without a printer the only word is where the PDF went.
  ASSERT_EQ(ui.texts().size(), 1);
  EXPECT_TRUE(ui.texts()[0].contains(pasta.desktopFolder())) << ui.texts()[0].toStdString();
}

// Page 1 and the last page of each listing with long texts and large amounts, drawn as
// printed: every text starts and ends inside its own box, readable.
TEST(RelatorioDetalhado, LookEveryTextInsideItsBox) {
  TempProgramFolder pasta;
  prepararPasta(pasta, false);
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  for (bool horizontal : {false, true})
    for (bool mes : {false, true}) {
      SCOPED_TRACE(testing::Message() << horizontal << mes);
      DadosRelatorioDetalhado d = dados(30, 45);
      for (size_t i = 0; i < d.linhas.size(); ++i) {
        QStringList& c = d.linhas[i];
        if (i < 30) {
          c[1] = QStringLiteral("Quota de Setembro do sócio %1").arg(1000 + i);
          c[2] = QStringLiteral("Recibo 2024/%1").arg(1000 + i);
          c[3] = valor(98765.43);
          d.valores[i].receita = 9876543;
          c[10] = QStringLiteral("Recibo");
          c[12] = QStringLiteral("2024/%1").arg(1000 + i);
        }
        c[5] = QStringLiteral("Pagamento de electricidade da sede");
        c[6] = QStringLiteral("Factura 2024/%1").arg(1000 + i);
        c[7] = valor(12345.67);
        d.valores[i].despesa = 1234567;
        c[11] = QStringLiteral("Factura");
        c[13] = QStringLiteral("FT 2024/%1").arg(1000 + i);
      }
      d.saldoInicial = 1234567.89;
      d.totalReceitas = 2962962.90;
      d.totalDespesas = 555555.15;
      d.titulo = QStringLiteral("Relatório de Receitas e Despesas do Mês de Setembro de 2024");
      d.tipo = mes ? QStringLiteral("1") : QStringLiteral("0");
      d.periodo = QStringLiteral("De 01-09-2024 a 15-09-2024");
      const ResultadoListagem r = EscreverRelatorioDetalhado(d, horizontal);
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
      const IndiceSpool ix = IndiceSpool::ler(r.spool);
      for (qint16 p : {qint16(1), ix.ultimaPagina()}) {
        QImage pagina = impressao::AlvoImagem::novaPagina(horizontal ? QSizeF(29.7, 21) : QSizeF(21, 29.7), 150);
        AlvoMedido alvo(pagina);
        impressao::DesenharPaginas(alvo, ix, p, p, 0);
        if (!dir.isEmpty())
          pagina.save(QDir(dir).filePath(
              QStringLiteral("relatoriodetalhado_%1_%2_%3.png").arg(horizontal).arg(mes).arg(p)));
        for (const RegElementoImpressao& e : ix.elementosDaPagina(p)) {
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
}

}  // namespace relatoriodetalhado_test
