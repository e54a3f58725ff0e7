// The map query on a small hand-made diary, chart and document list: which movements each
// map keeps, their order, cells and paths, the sums, and the whole-month title.
#include <gtest/gtest.h>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "common/datas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/units.h"
#include "platform/testsupport/testsupport.h"
#include "reports/grelhamapa.h"
#include "reports/mapa.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "tools/dataset/conjunto.h"

#include <QDate>
#include <QFontMetrics>

#include <algorithm>

namespace mapa_test {

using contas::DescricaoTipoDocumento;
using contas::LerDiario;
using contas::RegDiario;
using contas::kFicheiroContas;
using contas::kFicheiroDiario;
using contas::kRegDiario;

using comum::ValorData;

using namespace relatorios;
using calvtest::TempProgramFolder;
using janelastestes::escreverDemo;

struct Mov {
  double reg;
  const char* data;
  double receita, despesa;
  const char* codigo = "6211";
  float tipo = 1;
  const char* historico = "mov";
  float estado = 0;
  const char* numDoc = "";
};

QByteArray diario(std::initializer_list<Mov> movs) {
  QByteArray b;
  for (const Mov& m : movs) {
    RegDiario r;
    r.NumRegisto = m.reg;
    r.Data = QString::fromLatin1(m.data);
    r.Codigo = QString::fromLatin1(m.codigo);
    r.TipoDocumento = m.tipo;
    r.NumDocumento = QString::fromLatin1(m.numDoc);
    r.Receita = plat::Currency::fromDouble(m.receita);
    r.Despesa = plat::Currency::fromDouble(m.despesa);
    r.Historico = QString::fromUtf8(m.historico);
    r.Estado = m.estado;
    b += kRegDiario.encode(r);
  }
  return b;
}

double dia(const char* t) { return ValorData(QString::fromLatin1(t)); }

QStringList coluna(const std::vector<QStringList>& linhas, int c) {
  QStringList out;
  for (const QStringList& l : linhas) out << l.value(c);
  return out;
}

const QString kCR = QString(QChar(13));
QString brancos(int n) { return QString(n, QLatin1Char(' ')); }

// March 2024, in file order out of date order; around it the day before and the day after,
// an annulled movement and a record numbered 0.
struct Fixture {
  TempProgramFolder pasta;
  CaminhosContas contas;
  Fixture() {
    pasta.write(QString::fromLatin1(kFicheiroDiario),
                diario({{1, "10-03-2024", 100, 0, "6211", 2.4f, "Luz de Março", 0, "F-12"},
                        {2, "29-02-2024", 5, 0},
                        {3, "01-03-2024", 0, 50, "6", 1, "Material"},
                        {4, "31-03-2024", -20.5, 0, "6211", 9, "Estorno"},
                        {5, "01-04-2024", 7, 0},
                        {6, "05-03-2024", 70, 0, "6211", 1, "anulado", 2},
                        {0, "02-03-2024", 3, 0},
                        {8, "10-03-2024", 1234.5, 10, "6211", 1, "Quotas"},
                        {9, "05-03-2024", 0, 0, "62", 1, "Nada"}}));
    pasta.write(QString::fromLatin1(contas::kFicheiroDocumentos), movtestes::documentos({{1, "Factura"}, {2, "Recibo"}}));
    pasta.write(QString::fromLatin1(kFicheiroContas), movtestes::contas({{1, "6211", "Electricidade"},
                                                             {2, "62", "Fornecimentos"},
                                                             {3, "621", "Subcontratos", 2},  // deleted
                                                             {0, "6", "sem número"},
                                                             {5, "6", "Custos"}}));
    contas = CaminhosContas::LerPlano();
  }
  std::vector<QStringList> mapa(TipoMapa t, const char* de = "01-03-2024", const char* ate = "31-03-2024") {
    return ConsultarMapa(t, dia(de), dia(ate), contas).Linhas();
  }
};

// Which movements each map keeps, in date order with one day's movements in file order, and
// the sums: the running sum down column 6 for the single maps, the totals for the other.
TEST(ConsultarMapa, SelectionOrderAndSums) {
  Fixture f;
  struct Caso {
    TipoMapa tipo;
    QStringList datas, valores, somas;
    const char *receitas, *despesas, *resultado;
  };
  const Caso casos[] = {
      {TipoMapa::Receitas,
       {"10-03-2024", "10-03-2024", "31-03-2024"},
       {"100,00", "1.234,50", "-20,50"},
       {"100,00", "1.334,50", "1.314,00"},
       "1.314,00", "0,00", "1.314,00"},
      {TipoMapa::Despesas, {"01-03-2024", "10-03-2024"}, {"50,00", "10,00"}, {"50,00", "60,00"}, "60,00", "0,00",
       "60,00"},
      {TipoMapa::ReceitasDespesas,
       {"01-03-2024", "05-03-2024", "10-03-2024", "10-03-2024", "31-03-2024"},
       {"0,00", "0,00", "100,00", "1.234,50", "-20,50"},
       {"50,00", "0,00", "0,00", "10,00", "0,00"},
       "1.314,00", "60,00", "1.254,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(int(c.tipo));
    const MapaConsultado m = ConsultarMapa(c.tipo, dia("01-03-2024"), dia("31-03-2024"), f.contas);
    std::vector<QStringList> l = m.Linhas();
    EXPECT_EQ(coluna(l, kMapaData), c.datas);
    EXPECT_EQ(coluna(l, kMapaValor), c.valores);
    EXPECT_EQ(coluna(l, kMapaSoma), c.somas);
    // The totals are the query's, from its amounts.
    EXPECT_EQ(m.somas().textoReceitas(), QLatin1String(c.receitas));
    EXPECT_EQ(m.somas().textoDespesas(), QLatin1String(c.despesas));
    EXPECT_EQ(m.somas().textoResultado(), QLatin1String(c.resultado));
    for (const QStringList& r : l) {
      ASSERT_EQ(r.size(), kColunasMapa);
      EXPECT_EQ(r[kMapaSerial], QString::number(ValorData(r[kMapaData])));
    }
  }
  // A result below zero keeps its sign; no row at all sums to zero.
  EXPECT_EQ((SomasMapa{100, 250}).textoResultado(), QStringLiteral("-1,50"));
  // Amount texts read back: the written form, and anything else as the locale reads it.
  const std::pair<const char*, qint64> textos[] = {{"1.234.567,89", 123456789}, {"-1.234,50", -123450},
                                                   {"0,05", 5},  {"12,5", 1250}, {"1.23,00", 12300},
                                                   {"abc", 0}, {"", 0}, {" 7,00", 700}};
  for (const auto& [t, c] : textos) EXPECT_EQ(CentimosMapa(QString::fromLatin1(t)), c) << t;
  const MapaConsultado nenhuma = ConsultarMapa(TipoMapa::ReceitasDespesas, dia("31-03-2024"), dia("01-03-2024"), f.contas);
  EXPECT_TRUE(nenhuma.empty());
  EXPECT_EQ(nenhuma.somas().textoResultado(), QStringLiteral("0,00"));
}

// The cells of a row: the path of 6211 under the active 6 and 62 (621 deleted, the record
// numbered 0 ignored) then the history after twenty blanks; the document by its type taken
// to the nearest whole number, none for a type with no record; a one-character code.
TEST(ConsultarMapa, CellsAndPaths) {
  Fixture f;
  const std::vector<QStringList> l = f.mapa(TipoMapa::ReceitasDespesas);
  ASSERT_EQ(l.size(), 5u);
  const QStringList& a = l[2];
  EXPECT_EQ(a[kMapaConta], QStringLiteral("6211"));
  EXPECT_EQ(a[kMapaCaminho], QStringLiteral("Custos") + kCR + brancos(5) + QStringLiteral("Fornecimentos") + kCR +
                                 brancos(15) + QStringLiteral("Electricidade") + kCR + brancos(20) +
                                 QStringLiteral("Luz de Março"));
  EXPECT_EQ(a[kMapaDocumento], QStringLiteral("Recibo"));
  EXPECT_EQ(a[kMapaNumDoc], QStringLiteral("F-12"));
  EXPECT_EQ(a[kMapaHistorico], QStringLiteral("Luz de Março"));
  EXPECT_EQ(AlturaLinhaMapa(a), 1240);
  EXPECT_EQ(l[4][kMapaDocumento], QString());  // type 9: no record
  const QStringList& c = l[0];
  EXPECT_EQ(c[kMapaCaminho], QStringLiteral("Custos") + kCR + brancos(5) + QStringLiteral("Material"));
  EXPECT_EQ(c[kMapaDocumento], QStringLiteral("Factura"));
  EXPECT_EQ(AlturaLinhaMapa(c), 310);
  const MapaConsultado m = ConsultarMapa(TipoMapa::ReceitasDespesas, dia("01-03-2024"), dia("31-03-2024"), f.contas);
  EXPECT_EQ(m.Altura(0), 310);
  EXPECT_EQ(m.Altura(2), 1240);
  EXPECT_EQ(m.Celulas(2), a);

  // A code held by two accounts gives two lines; a code with no account only the indent.
  const CaminhosContas duas({{"7", "Proveitos"}, {"71", "Vendas"}, {"71", "Vendas (antiga)"}});
  EXPECT_EQ(duas.Caminho(QStringLiteral("71")), QStringLiteral("Proveitos") + kCR + brancos(5) +
                                                    QStringLiteral("Vendas") + kCR + brancos(5) +
                                                    QStringLiteral("Vendas (antiga)") + kCR + brancos(10));
  EXPECT_EQ(duas.Caminho(QStringLiteral("999")), brancos(15));
}

// What a listing prints of a row is what its grid line shows: the texts of columns 0, 1, 7,
// 3 and 4, and amounts whose cents write columns 5 and 6; a date that is no date as it
// stands, a type with no record no document; a row past the end is empty.
TEST(ConsultarMapa, PrintedRowsAreTheGridLines) {
  Fixture f;
  const auto comparar = [](const MapaConsultado& m) {
    LinhaMapaImpressa p;
    for (size_t i = 0; i < m.size(); ++i) {
      SCOPED_TRACE(i);
      m.Impressa(i, p);
      const QStringList c = m.Celulas(i);
      EXPECT_EQ(QStringList({p.data, p.codigo, p.historico, p.documento, p.numDoc, TextoValorMapa(p.valor),
                             TextoValorMapa(p.outro)}),
                QStringList({c[kMapaData], c[kMapaConta], c[kMapaHistorico], c[kMapaDocumento], c[kMapaNumDoc],
                             c[kMapaValor], c[kMapaSoma]}));
      EXPECT_EQ(m.Codigo(i), c[kMapaConta]);
    }
    m.Impressa(m.size(), p);
    EXPECT_EQ(QStringList({p.data, p.codigo, p.historico, p.documento, p.numDoc}), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(std::pair(p.valor, p.outro), std::pair(qint64(0), qint64(0)));
    EXPECT_EQ(m.Codigo(m.size()), QString());
  };
  for (TipoMapa t : {TipoMapa::Receitas, TipoMapa::Despesas, TipoMapa::ReceitasDespesas}) {
    SCOPED_TRACE(int(t));
    const MapaConsultado m = ConsultarMapa(t, dia("01-03-2024"), dia("31-03-2024"), f.contas);
    ASSERT_FALSE(m.empty());
    comparar(m);
  }
  f.pasta.write(QString::fromLatin1(kFicheiroDiario), diario({{1, "sem data", 5, 1.5, "62", 0, "Sem data", 0, "N-1"},
                                                              {2, "10-03-2024", 7, 0, "6211", 2, "Luz", 0, "R-2"}}));
  const MapaConsultado m = ConsultarMapa(TipoMapa::ReceitasDespesas, 0, dia("31-03-2024"), f.contas);
  ASSERT_EQ(m.size(), 2u);
  LinhaMapaImpressa p;
  m.Impressa(0, p);
  EXPECT_EQ(p.data, QStringLiteral("sem data"));
  EXPECT_EQ(p.documento, QString());
  EXPECT_EQ(std::pair(p.valor, p.outro), std::pair(qint64(500), qint64(150)));
  comparar(m);
}

// The window's grid takes the map's rows as they are read: each row's cells are the map's,
// its height the code's or, when more, the lines of its path cell in the grid's font (a
// history may hold a line break of its own); a second map replaces the first whole.
TEST(ConsultarMapa, GridTakesTheRowsOnDemand) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroDiario),
              diario({{1, "02-03-2024", 10, 0, "6", 1, "uma linha"},
                      {2, "03-03-2024", 20, 0, "6", 1, "duas\rlinhas"},
                      {3, "04-03-2024", 30, 0, "6211", 1, "Luz\r\rde Março"},
                      {4, "20-03-2024", 40, 0, "62", 1, "Renda"}}));
  pasta.write(QString::fromLatin1(kFicheiroContas),
              movtestes::contas({{1, "6", "Custos"}, {2, "62", "Fornecimentos"}, {3, "6211", "Electricidade"}}));
  const CaminhosContas contas = CaminhosContas::LerPlano();
  plat::Grelha g;
  g.setCols(kColunasMapa);
  const int porLinha = plat::pixelsToTwips(QFontMetrics(g.font()).lineSpacing());
  const int margem = plat::pixelsToTwips(6);
  for (const char* ate : {"31-03-2024", "10-03-2024"}) {
    SCOPED_TRACE(ate);
    const std::vector<QStringList> l = ConsultarMapa(TipoMapa::Receitas, dia("01-03-2024"), dia(ate), contas).Linhas();
    ASSERT_EQ(MostrarMapa(g, ConsultarMapa(TipoMapa::Receitas, dia("01-03-2024"), dia(ate), contas))->size(), l.size());
    ASSERT_EQ(g.Rows(), int(l.size()) + 1);
    for (int r = 1; r < g.Rows(); ++r) {
      const QStringList& linha = l[size_t(r - 1)];
      for (int c = 0; c < kColunasMapa; ++c) EXPECT_EQ(g.TextMatrix(r, c), linha[c]) << r << ' ' << c;
      const int linhas = int(linha[kMapaCaminho].count(kCR)) + 1;
      EXPECT_EQ(g.RowHeight(r), std::max(AlturaLinhaMapa(linha), linhas * porLinha + margem)) << r;
    }
  }
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_GT(g.RowHeight(2), g.RowHeight(1));  // the history's own break
}

// Without a diary the map is empty; without the document list the document cells are.
TEST(ConsultarMapa, MissingFiles) {
  {
    TempProgramFolder pasta;
    EXPECT_TRUE(ConsultarMapa(TipoMapa::ReceitasDespesas, 0, 1e6, {}).empty());
  }
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroDiario), diario({{1, "10-03-2024", 1, 0, "6", 1}}));
  const std::vector<QStringList> l = ConsultarMapa(TipoMapa::Receitas, dia("10-03-2024"), dia("10-03-2024"), {}).Linhas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0][kMapaDocumento], QString());
  EXPECT_EQ(l[0][kMapaCaminho], brancos(5) + QStringLiteral("mov"));
}

TEST(TituloMapa, WholeMonth) {
  struct Caso {
    TipoMapa tipo;
    const char *de, *ate, *titulo;
  };
  const Caso casos[] = {
      {TipoMapa::ReceitasDespesas, "01-02-2024", "29-02-2024", "Mapa de Receitas e Despesas do mês de Fevereiro de 2024"},
      {TipoMapa::ReceitasDespesas, "01-02-2024", "28-02-2024", "Mapa de Receitas e Despesas"},
      {TipoMapa::Receitas, "01-02-2023", "28-02-2023", "Mapa de Receitas do mês de Fevereiro de 2023"},
      {TipoMapa::Despesas, "01-03-2019", "31-03-2019", "Mapa de Despesas do mês de Março de 2019"},
      {TipoMapa::Despesas, "01-03-2019", "30-04-2019", "Mapa de Despesas"},
      {TipoMapa::Receitas, "sem data", "31-03-2019", "Mapa de Receitas"},
      {TipoMapa::Receitas, "01-03-2019", "", "Mapa de Receitas"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TituloMapa(c.tipo, QString::fromLatin1(c.de), QString::fromLatin1(c.ate)), QString::fromUtf8(c.titulo))
        << c.de << " " << c.ate;
}

// The demo data: every row as a plain record-by-record reading of the diary, the chart and
// the document list gives it.
TEST(ConsultarMapa, DemoDataAgreesWithPlainReading) {
  TempProgramFolder pasta;
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2026, 6, 15)));
  const CaminhosContas contas = CaminhosContas::LerPlano();
  const double desde = dia("01-01-2025"), ate = dia("31-12-2025");
  for (TipoMapa tipo : {TipoMapa::Receitas, TipoMapa::ReceitasDespesas}) {
    std::vector<std::pair<double, QStringList>> esperadas;
    for (const RegDiario& m : LerDiario()) {
      const double s = ValorData(m.Data);
      if (!m.valido() || !m.eMovimento() || s < desde || s > ate) continue;
      if (tipo == TipoMapa::Receitas && m.Receita.raw == 0) continue;
      const QString codigo = m.Codigo.trimmed(), historico = m.Historico.trimmed();
      const double t = plat::roundHalfEven(m.TipoDocumento);
      esperadas.push_back(
          {s,
           {plat::dateText(int(s)), codigo, contas.Caminho(codigo) + historico,
            t >= 1 ? DescricaoTipoDocumento(t).trimmed() : QString(), m.NumDocumento.trimmed(),
            plat::Format(m.Receita.toDouble(), QStringLiteral("###,##0.00")),
            tipo == TipoMapa::Receitas ? QString() : plat::Format(m.Despesa.toDouble(), QStringLiteral("###,##0.00")),
            historico, QString::number(s)}});
    }
    std::stable_sort(esperadas.begin(), esperadas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QStringList> l = ConsultarMapa(tipo, desde, ate, contas).Linhas();
    ASSERT_EQ(l.size(), esperadas.size());
    ASSERT_GT(l.size(), 100u);
    for (size_t i = 0; i < l.size(); ++i) {
      if (tipo == TipoMapa::Receitas) l[i][kMapaSoma].clear();  // the running sum, checked above
      ASSERT_EQ(l[i], esperadas[i].second) << i;
    }
  }
}

}  // namespace mapa_test
