// The map listings read back from their spool: pages and their rows under the break line,
// carried sums, "Totais" and "Resultado", the account path of the complete listing, the
// heads of the three maps, the routes to the preview and the printer, a full disk; and
// page 1 of each listing drawn, every text inside its box (kept as a picture in
// CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/fonts.h"
#include "platform/format.h"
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
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/hiddenlabel.h"
#include "printing/vabvx.h"
#include "reports/listagemmapa.h"
#include "reports/tests/elementos.h"
#include "reports/tests/movimentos.h"
#include "platform/errosistema.h"

namespace listagemmapa_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using namespace calvtest;
using namespace elementostestes;
using namespace relatorios;

constexpr const char* kCabecalho = movtestes::kCabecalhoTeste;

void prepararPasta(const TempProgramFolder& pasta, bool coresDistintas = true) {
  movtestes::pastaListagem(pasta, coresDistintas);
}

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

const char* nome(TipoMapa t) {
  switch (t) {
    case TipoMapa::Receitas: return "receitas";
    case TipoMapa::Despesas: return "despesas";
    case TipoMapa::ReceitasDespesas: break;
  }
  return "receitas e despesas";
}

// A map's rows: row i (from 1) dated in March 2024, history "Mov i", revenue 1000.10 i and
// expense 0.25 i (Ziv48), or the value and its running sum (Ziv46, Ziv47).
std::vector<LinhaMapaImpressa> grelha(TipoMapa tipo, int n, const QString& codigo = QStringLiteral("611")) {
  std::vector<LinhaMapaImpressa> g;
  qint64 soma = 0;
  for (int i = 1; i <= n; ++i) {
    const qint64 a = 100010LL * i, b = 25LL * i;
    soma += a;
    const bool ambos = tipo == TipoMapa::ReceitasDespesas;
    g.push_back({QStringLiteral("%1-03-2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')), codigo,
                 QStringLiteral("Mov %1").arg(i), QStringLiteral("Factura"), QStringLiteral("F%1").arg(i), a,
                 ambos ? b : soma});
  }
  return g;
}

// Rows given whole, as a listing reads those of a query.
class LinhasDadas : public LinhasMapa {
 public:
  explicit LinhasDadas(std::vector<LinhaMapaImpressa> l) : l_(std::move(l)) {}
  size_t size() const override { return l_.size(); }
  void Impressa(size_t i, LinhaMapaImpressa& linha) const override { linha = l_[i]; }
  QString Codigo(size_t i) const override { return l_[i].codigo; }

 private:
  std::vector<LinhaMapaImpressa> l_;
};

DadosMapa mapa(TipoMapa tipo, std::vector<LinhaMapaImpressa> linhas, const CaminhosContas* contas = nullptr) {
  DadosMapa d;
  d.tipo = tipo;
  d.titulo = NomeMapa(tipo);
  d.desde = QStringLiteral("01-03-2024");
  d.ate = QStringLiteral("31-03-2024");
  d.linhas = std::make_shared<LinhasDadas>(std::move(linhas));
  d.contas = contas;
  return d;
}

// Pages of the simple listing: 39 movements a page, a break after every 39th, the last
// page holding what is left and the closing lines; the carried sums of all pages so far,
// the footers with " de " on the last page only; no sums in the maps with a running sum.
TEST(ListagemMapa, SimplePagesCarriedSumsAndClosingLines) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    TipoMapa tipo;
    int linhas;
    std::vector<int> porPagina;
  } casos[] = {
      {TipoMapa::ReceitasDespesas, 0, {0}},          {TipoMapa::ReceitasDespesas, 38, {38}},
      {TipoMapa::ReceitasDespesas, 39, {39, 0}},     {TipoMapa::ReceitasDespesas, 78, {39, 39, 0}},
      {TipoMapa::ReceitasDespesas, 80, {39, 39, 2}}, {TipoMapa::Receitas, 0, {0}},
      {TipoMapa::Receitas, 39, {39, 0}},             {TipoMapa::Despesas, 41, {39, 2}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(nome(k.tipo));
    SCOPED_TRACE(k.linhas);
    const bool totais = k.tipo == TipoMapa::ReceitasDespesas;
    const ResultadoListagem r = EscreverMapa(mapa(k.tipo, grelha(k.tipo, k.linhas)), false);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    int numero = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      EXPECT_TRUE(s.textosDaPagina(p).contains(QString::fromLatin1(kCabecalho)));
      EXPECT_TRUE(ElementoComTexto(els, NomeMapa(k.tipo)));
      EXPECT_TRUE(ElementoComTexto(els, QStringLiteral("Desde 01-03-2024 até 31-03-2024")));
      const int m = k.porPagina[size_t(p - 1)];
      int naPagina = 0;
      for (const RegElementoImpressao& e : els)
        if (e.Texto.startsWith(QLatin1String("Mov "))) {
          EXPECT_EQ(e.Texto, QStringLiteral("Mov %1").arg(++numero));
          caixaElemento(e, 4, 11, 5.5 + 0.5 * naPagina, 6.0 + 0.5 * naPagina);
          ++naPagina;
        }
      EXPECT_EQ(naPagina, m);
      const double y = 5.5 + 0.5 * m;  // below the page's last movement
      const bool ultima = p == paginas;
      // Revenue and expense of movements 1..numero.
      const double t = numero * (numero + 1) / 2.0;
      const QString receita = valor(1000.10 * t), despesa = valor(0.25 * t);

      const auto rodape = ElementoComTexto(
          els, ultima ? QStringLiteral("Página Nº %1 de %1").arg(p) : QStringLiteral("Página Nº %1").arg(p));
      ASSERT_TRUE(rodape);
      const double yRodape = y + (totais && ultima ? 1.0 : 0.5);
      caixaElemento(*rodape, 1, 20, yRodape, yRodape + 0.5);
      EXPECT_EQ(rodape->Tamanho, 10);
      EXPECT_EQ(rodape->Alinhamento, 1);

      const auto transportar = ElementoComTexto(els, QStringLiteral("A transportar"));
      const auto fecho = ElementoComTexto(els, QStringLiteral("Totais"));
      EXPECT_EQ(bool(transportar), totais && !ultima);
      EXPECT_EQ(bool(fecho), totais && ultima);
      EXPECT_EQ(bool(ElementoComTexto(els, QStringLiteral("Resultado"))), totais && ultima);
      if (!totais) continue;
      const auto linha = aPartirDe(els, ultima ? QStringLiteral("Totais") : QStringLiteral("A transportar"), 3);
      ASSERT_EQ(linha.size(), 3u);
      caixaElemento(linha[0], 10, 16, y, y + 0.5);
      EXPECT_EQ(linha[0].Borda, 0);
      EXPECT_EQ(linha[1].Texto, receita);
      caixaElemento(linha[1], 16, 18, y, y + 0.5);
      EXPECT_EQ(linha[2].Texto, despesa);
      caixaElemento(linha[2], 18, 20, y, y + 0.5);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(linha[size_t(i)].Alinhamento, 1);
      EXPECT_EQ(linha[1].Borda, -1);
      if (ultima) {
        const auto res = aPartirDe(els, QStringLiteral("Resultado"), 2);
        ASSERT_EQ(res.size(), 2u);
        caixaElemento(res[0], 10, 16, y + 0.5, y + 1.0);
        EXPECT_EQ(res[1].Texto, valor(999.85 * t));
        caixaElemento(res[1], 16, 18, y + 0.5, y + 1.0);
      }
    }
    EXPECT_EQ(numero, k.linhas);
  }
  // Three pages carry 3.081.308,10 of revenue at the foot of page 2.
  EXPECT_EQ(valor(1000.10 * 78 * 79 / 2), QStringLiteral("3.081.308,10"));
}

// The complete listing: the path of 6211 under the accounts 6, 62 and 6211 (no 621) as
// three lines 0.3 cm apart indented 0, 3 and 9 blanks, the history 12 blanks in on the
// fourth line with the document and amounts, the date and code on the first, the boxes
// 1.4 cm high; a code held twice gives two lines, a code without accounts the first line
// only. Rows of 1.4 cm fill a page until one reaches 25 cm, and the carried sums add up.
TEST(ListagemMapa, CompleteRowsFollowTheAccountPath) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const CaminhosContas contas({{"6", "Custos"},
                               {"62", "Fornecimentos"},
                               {"6211", "Electricidade"},
                               {"7", "Proveitos"},
                               {"7", "Proveitos (2)"},
                               {"72", "Quotas"}});
  std::vector<LinhaMapaImpressa> rows = grelha(TipoMapa::ReceitasDespesas, 3, QStringLiteral("6211"));
  rows[1].codigo = QStringLiteral("72");
  rows[2].codigo = QStringLiteral("999");
  const ResultadoListagem r = EscreverMapa(mapa(TipoMapa::ReceitasDespesas, rows, &contas), true);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const auto cabeca = aPartirDe(els, QStringLiteral("Data"), 7);
  ASSERT_EQ(cabeca.size(), 7u);
  EXPECT_EQ(cabeca[2].Texto, QStringLiteral("Classe / Conta / Sub-contas / Histórico"));

  // Row 1, in writing order.
  const auto l1 = aPartirDe(els, QStringLiteral("Custos"), 3 + 5 + 9);
  ASSERT_EQ(l1.size(), 17u);
  const char* caminho[] = {"Custos", "   Fornecimentos", "         Electricidade"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l1[size_t(i)].Texto, QString::fromLatin1(caminho[i]));
    caixaElemento(l1[size_t(i)], 4, 11, 5.5 + 0.3 * i, 6.0 + 0.3 * i);
  }
  const QString ultima[] = {QStringLiteral("            Mov 1"), QStringLiteral("Factura"), QStringLiteral("F1"),
                            valor(1000.10), valor(0.25)};
  const double x[] = {0, 2, 4, 11, 14, 16, 18, 20};
  for (int i = 0; i < 5; ++i) {
    const RegElementoImpressao& e = l1[size_t(3 + i)];
    EXPECT_EQ(e.Texto, ultima[i]);
    caixaElemento(e, x[2 + i], x[3 + i], 6.4, 6.9);
    EXPECT_EQ(e.Alinhamento, i < 3 ? 0 : 1);
    EXPECT_EQ(e.Borda, 0);
  }
  // Box, date, box, code, then the other five boxes.
  const std::vector<RegElementoImpressao> resto(l1.begin() + 8, l1.end());
  EXPECT_EQ(resto[1].Texto, rows[0].data);
  caixaElemento(resto[1], 0, 2, 5.5, 6.0);
  EXPECT_EQ(resto[3].Texto, QStringLiteral("6211"));
  caixaElemento(resto[3], 2, 4, 5.5, 6.0);
  int caixas = 0;
  for (const RegElementoImpressao& e : resto)
    if (e.Borda == -1) {
      EXPECT_TRUE(e.Texto.isEmpty());
      caixaElemento(e, x[caixas], x[caixas + 1], 5.5, 6.9);
      ++caixas;
    }
  EXPECT_EQ(caixas, 7);

  // Row 2: two lines for the class held twice, then Quotas; row 3: its first line only.
  const auto l2 = aPartirDe(els, QStringLiteral("Proveitos"), 4);
  ASSERT_EQ(l2.size(), 4u);
  EXPECT_EQ(l2[1].Texto, QStringLiteral("Proveitos (2)"));
  EXPECT_EQ(l2[2].Texto, QStringLiteral("   Quotas"));
  caixaElemento(l2[0], 4, 11, 6.9, 7.4);
  caixaElemento(l2[3], 4, 11, 7.8, 8.3);
  EXPECT_EQ(l2[3].Texto, QStringLiteral("      Mov 2"));
  const auto l3 = ElementoComTexto(els, QStringLiteral("         Mov 3"));
  ASSERT_TRUE(l3);
  caixaElemento(*l3, 4, 11, 8.3, 8.8);

  // 30 rows of 1.4 cm: 14 on a page (the 14th ends at 25.1 cm), the carry line right
  // below it with the sums of every row so far.
  const ResultadoListagem r2 =
      EscreverMapa(mapa(TipoMapa::ReceitasDespesas, grelha(TipoMapa::ReceitasDespesas, 30, QStringLiteral("6211")), &contas), true);
  ASSERT_TRUE(r2.ok) << r2.erro.toStdString();
  const IndiceSpool s = IndiceSpool::ler(r2.spool);
  ASSERT_EQ(s.ultimaPagina(), 3);
  for (qint16 p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    const auto e = s.elementosDaPagina(p);
    const int feitas = 14 * p;
    EXPECT_TRUE(ElementoComTexto(e, QStringLiteral("            Mov %1").arg(feitas)));
    EXPECT_FALSE(ElementoComTexto(e, QStringLiteral("            Mov %1").arg(feitas + 1)));
    const auto t = aPartirDe(e, QStringLiteral("A transportar"), 3);
    ASSERT_EQ(t.size(), 3u);
    caixaElemento(t[0], 10, 16, 25.1, 25.6);
    EXPECT_EQ(t[1].Texto, valor(1000.10 * feitas * (feitas + 1) / 2));
    EXPECT_EQ(t[2].Texto, valor(0.25 * feitas * (feitas + 1) / 2));
    const auto rodape = ElementoComTexto(e, QStringLiteral("Página Nº %1").arg(p));
    ASSERT_TRUE(rodape);
    caixaElemento(*rodape, 1, 20, 25.6, 26.1);
  }
  const auto fim = s.elementosDaPagina(3);
  EXPECT_TRUE(ElementoComTexto(fim, QStringLiteral("            Mov 30")));
  const auto totais = aPartirDe(fim, QStringLiteral("Totais"), 2);
  ASSERT_EQ(totais.size(), 2u);
  caixaElemento(totais[0], 10, 16, 8.3, 8.8);
  EXPECT_EQ(totais[1].Texto, valor(1000.10 * 465));
  EXPECT_TRUE(ElementoComTexto(fim, QStringLiteral("Página Nº 3 de 3")));

  // 15 rows of 1.1 cm and 6 of 0.5 cm end exactly on 25 cm: the page closes there.
  std::vector<LinhaMapaImpressa> exactas = grelha(TipoMapa::ReceitasDespesas, 22, QStringLiteral("62"));
  for (size_t i = 15; i < exactas.size(); ++i) exactas[i].codigo = QStringLiteral("999");
  const ResultadoListagem r3 = EscreverMapa(mapa(TipoMapa::ReceitasDespesas, exactas, &contas), true);
  ASSERT_TRUE(r3.ok) << r3.erro.toStdString();
  const IndiceSpool s3 = IndiceSpool::ler(r3.spool);
  ASSERT_EQ(s3.ultimaPagina(), 2);
  const auto p1 = s3.elementosDaPagina(1);
  const auto ultimaDe1 = ElementoComTexto(p1, QStringLiteral("         Mov 21"));
  ASSERT_TRUE(ultimaDe1);
  caixaElemento(*ultimaDe1, 4, 11, 24.5, 25.0);
  const auto transporte = ElementoComTexto(p1, QStringLiteral("A transportar"));
  ASSERT_TRUE(transporte);
  caixaElemento(*transporte, 10, 16, 25.0, 25.5);
  const auto seguinte = ElementoComTexto(s3.elementosDaPagina(2), QStringLiteral("         Mov 22"));
  ASSERT_TRUE(seguinte);
  caixaElemento(*seguinte, 4, 11, 5.5, 6.0);
}

// "Resultado" under "Receita" when the revenue is at least the expenses (a zero result
// included, even where a sum of the amounts as floating values would come out a hair
// below zero), else stretched to 18 cm with the negative result under "Despesa".
TEST(ListagemMapa, ResultGoesUnderRevenueOrExpense) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    std::vector<std::pair<qint64, qint64>> movimentos;  // revenue, expense cents
    const char* resultado;
    bool negativo;
  } casos[] = {
      {{{150000, 0}, {0, 25040}}, "1.249,60", false},
      {{{30, 0}, {0, 10}, {0, 20}}, "0,00", false},
      {{{1000, 0}, {0, 101001}}, "-1.000,01", true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.resultado);
    std::vector<LinhaMapaImpressa> rows = grelha(TipoMapa::ReceitasDespesas, int(k.movimentos.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i].valor = k.movimentos[i].first;
      rows[i].outro = k.movimentos[i].second;
    }
    const ResultadoListagem r = EscreverMapa(mapa(TipoMapa::ReceitasDespesas, rows), false);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto res = aPartirDe(IndiceSpool::ler(r.spool).elementosDaPagina(1), QStringLiteral("Resultado"), 2);
    ASSERT_EQ(res.size(), 2u);
    const double y = 5.5 + 0.5 * double(rows.size()) + 0.5;
    caixaElemento(res[0], 10, k.negativo ? 18 : 16, y, y + 0.5);
    EXPECT_EQ(res[1].Texto, QString::fromUtf8(k.resultado));
    caixaElemento(res[1], k.negativo ? 18 : 16, k.negativo ? 20 : 18, y, y + 0.5);
  }
}

// The page head of each map and listing: title, period, the seven heads in the colours
// and command of the file; the rows in their colours, not bold, Arial 8.
TEST(ListagemMapa, HeadsAndLooksOfTheThreeMaps) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    TipoMapa tipo;
    const char *valor, *segunda;
  } casos[] = {{TipoMapa::ReceitasDespesas, "Receita", "Despesa"},
               {TipoMapa::Receitas, "Receita", "Soma"},
               {TipoMapa::Despesas, "Despesa", "Soma"}};
  for (const auto& k : casos)
    for (bool completa : {false, true}) {
      SCOPED_TRACE(nome(k.tipo));
      SCOPED_TRACE(completa);
      DadosMapa d = mapa(k.tipo, grelha(k.tipo, 1));
      d.titulo = QStringLiteral("Mapa do mês de Março de 2024");
      const ResultadoListagem r = EscreverMapa(d, completa);
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
      const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
      const auto cabeca = aPartirDe(els, d.titulo, 9);
      ASSERT_EQ(cabeca.size(), 9u);
      caixaElemento(cabeca[0], 0, 20, 4, 5);
      EXPECT_EQ(cabeca[0].Tamanho, 14);
      EXPECT_EQ(cabeca[0].Negrito, -1);
      EXPECT_EQ(cabeca[0].CorTexto, 7);
      EXPECT_EQ(cabeca[0].CorBorda, 0x0FFFFF);
      EXPECT_EQ(cabeca[0].Borda, 0);
      EXPECT_EQ(cabeca[1].Texto, QStringLiteral("Desde 01-03-2024 até 31-03-2024"));
      caixaElemento(cabeca[1], 16, 20, 4.7, 5.0);
      EXPECT_EQ(cabeca[1].Alinhamento, 1);
      EXPECT_EQ(cabeca[1].Tamanho, 8);
      const QString titulos[] = {QStringLiteral("Data"),
                                 QStringLiteral("NºConta"),
                                 completa ? QStringLiteral("Classe / Conta / Sub-contas / Histórico")
                                          : QStringLiteral("Histórico"),
                                 QStringLiteral("Documento"),
                                 QStringLiteral("NºDoc."),
                                 QString::fromLatin1(k.valor),
                                 QString::fromLatin1(k.segunda)};
      const double x[] = {0, 2, 4, 11, 14, 16, 18, 20};
      for (int i = 0; i < 7; ++i) {
        const RegElementoImpressao& e = cabeca[size_t(2 + i)];
        EXPECT_EQ(e.Texto, titulos[i]);
        caixaElemento(e, x[i], x[i + 1], 5.0, 5.5);
        EXPECT_EQ(e.CorTexto, 1);
        EXPECT_EQ(e.CorFundo, 2);
        EXPECT_EQ(e.CorBorda, 6);
        EXPECT_EQ(e.Tamanho, 10);
        EXPECT_EQ(e.Negrito, -1);
        EXPECT_EQ(e.Borda, -1);
        EXPECT_EQ(e.Comando, QStringLiteral("cab.bmp"));
      }
      // The row: Mov 1 (history cell) and its amounts as the grid holds them.
      const auto linha = aPartirDe(els, completa ? QStringLiteral("         Mov 1") : QStringLiteral("Mov 1"), 5);
      ASSERT_EQ(linha.size(), 5u);
      EXPECT_EQ(linha[3].Texto, valor(1000.10));
      EXPECT_EQ(linha[4].Texto, k.tipo == TipoMapa::ReceitasDespesas ? valor(0.25) : valor(1000.10));
      for (const RegElementoImpressao& e : linha) {
        EXPECT_EQ(e.CorTexto, 3);
        EXPECT_EQ(e.CorFundo, 4);
        EXPECT_EQ(e.CorBorda, 5);
        EXPECT_EQ(e.Tamanho, 8);
        EXPECT_EQ(e.Negrito, 0);
        EXPECT_EQ(e.FundoTransparente, -1);
        EXPECT_EQ(e.Fonte, QStringLiteral("Arial"));
        EXPECT_TRUE(e.Comando.isEmpty());
      }
    }
}

// An empty map gives one page: the frame, then in the map of revenue and expenses zero
// totals and result right below the heads; in the others only the footer.
TEST(ListagemMapa, EmptyMapIsOnePage) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  for (bool completa : {false, true}) {
    SCOPED_TRACE(completa);
    const ResultadoListagem r = EscreverMapa(mapa(TipoMapa::ReceitasDespesas, {}), completa);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.paginas, 1);
    const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
    const auto fecho = aPartirDe(els, QStringLiteral("Totais"), 6);
    ASSERT_EQ(fecho.size(), 6u);
    const char* textos[] = {"Totais", "0,00", "0,00", "Resultado", "0,00", "Página Nº 1 de 1"};
    const double y[] = {5.5, 5.5, 5.5, 6.0, 6.0, 6.5};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(fecho[size_t(i)].Texto, QString::fromUtf8(textos[i]));
      EXPECT_NEAR(fecho[size_t(i)].Y1, y[i], 1e-9) << textos[i];
    }
    EXPECT_NEAR(fecho[4].X1, 16, 1e-9);

    const ResultadoListagem r46 = EscreverMapa(mapa(TipoMapa::Receitas, {}), completa);
    ASSERT_TRUE(r46.ok);
    const auto e46 = IndiceSpool::ler(r46.spool).elementosDaPagina(1);
    const auto rodape = ElementoComTexto(e46, QStringLiteral("Página Nº 1 de 1"));
    ASSERT_TRUE(rodape);
    caixaElemento(*rodape, 1, 20, 6.0, 6.5);
    EXPECT_FALSE(ElementoComTexto(e46, QStringLiteral("Totais")));
  }
}

// A spool that cannot be written is told with the file and the system's reason, is not
// left behind, and opens no preview.
TEST(ListagemMapa, FullDiskIsReportedAndOpensNoPreview) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const QString temp = pasta.windowsFolder() + "/temp";
  for (bool completa : {false, true}) {
    SCOPED_TRACE(completa);
    MessageRecorder ui;
    {
      const calvtest::FullDisk limite(20000);
      ListarMapa(mapa(TipoMapa::ReceitasDespesas, grelha(TipoMapa::ReceitasDespesas, 200)), completa, 0);
    }
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// Mode 0 opens the preview on page 1 with the pages 1..n and the title; any other mode
// prints every page (here, without a printer, to a PDF file) and leaves no spool.
TEST(ListagemMapa, PreviewAndPrintRoutes) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  MessageRecorder ui;
  const DadosMapa d = mapa(TipoMapa::ReceitasDespesas, grelha(TipoMapa::ReceitasDespesas, 78));
  ListarMapa(d, false, 0);
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->Combo1->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v->Combo1->itemText(i), QString::number(i + 1));
  EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
  EXPECT_EQ(v->Info->Caption(), d.titulo);
  const QString spool = v->Directorio->caption();
  EXPECT_EQ(IndiceSpool::ler(spool).ultimaPagina(), 3);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(QFile::exists(spool));

  impressao::FecharSpoolEscrita();
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  ListarMapa(d, true, 1);
  impressao::DefinirFonteImpressoras({});
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_EQ(QDir(pasta.windowsFolder() + "/temp").entryList(QDir::Files), QStringList());
}

// Page 1 of each listing with long histories, deep paths and large amounts, drawn as
// printed: every text starts and ends inside its own box, readable.
TEST(ListagemMapa, LookEveryTextInsideItsBox) {
  TempProgramFolder pasta;
  prepararPasta(pasta, false);
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  const CaminhosContas contas({{"6", "Custos e perdas"},
                               {"62", "Fornecimentos e serviços externos"},
                               {"622", "Fornecimentos e serviços"},
                               {"6221", "Electricidade"},
                               {"62211", "Electricidade da sede social e do pavilhão"},
                               {"7", "Proveitos e ganhos"},
                               {"72", "Quotizações"}});
  std::vector<LinhaMapaImpressa> rows = grelha(TipoMapa::ReceitasDespesas, 45);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].codigo = i % 2 ? QStringLiteral("62211") : QStringLiteral("72");
    rows[i].documento = QStringLiteral("Factura-recibo");
    rows[i].numDoc = QStringLiteral("FR 2024/%1").arg(1000 + i);
    rows[i].valor = i % 2 ? 0 : 98765432;
    rows[i].outro = i % 2 ? 12345678 : 0;
    rows[i].historico = i % 3 ? QStringLiteral("Pagamento da electricidade de Fevereiro")
                       : QStringLiteral("Quota de Março");
  }
  for (bool completa : {false, true}) {
    SCOPED_TRACE(completa);
    DadosMapa d = mapa(TipoMapa::ReceitasDespesas, rows, &contas);
    d.titulo = QStringLiteral("Mapa de Receitas e Despesas do mês de Fevereiro de 2024");
    const ResultadoListagem r = EscreverMapa(d, completa);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    for (qint16 p : {qint16(1), ix.ultimaPagina()}) {
      QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
      AlvoMedido alvo(pagina);
      impressao::DesenharPaginas(alvo, ix, p, p, 0);
      if (!dir.isEmpty()) {
        pagina.save(QDir(dir).filePath(QStringLiteral("listagemmapa_%1_%2.png").arg(completa).arg(p)));
        // The title, period and heads at full size.
        const int cm = qRound(150 / 2.54);
        pagina.copy(8 * cm, int(3.8 * cm), pagina.width() - 8 * cm, int(2.5 * cm))
            .save(QDir(dir).filePath(QStringLiteral("listagemmapa_%1_%2_topo.png").arg(completa).arg(p)));
      }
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

}  // namespace listagemmapa_test
