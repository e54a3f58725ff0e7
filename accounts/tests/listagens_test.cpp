#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "accounts/listagemdiario.h"
#include "accounts/listagensplano.h"
#include "accounts/ficheiros/planocontas.h"
#include "common/grelharotinas.h"
#include "platform/format.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/recorder.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "platform/testsupport/writefailure.h"
#include "platform/errosistema.h"

namespace listagens_test {

using impressao::IndiceSpool;
using impressao::ResultadoListagem;

using namespace contas;

using comum::EstilosNivel;
using comum::RecuoNivel;
using comum::RegCorNivel;

using namespace calvtest;

plat::Currency euros(double v) { return plat::Currency::fromDouble(v); }

// A balances row; with amounts, its cells show them.
LinhaArvoreConta linha(const QString& codigo, const std::optional<std::array<double, 6>>& valores = {}) {
  LinhaArvoreConta l;
  l.codigoMostrado = RecuoNivel(codigo) + codigo;
  l.designacaoMostrada = RecuoNivel(codigo) + QStringLiteral("Conta ") + codigo;
  l.codigo = codigo;
  l.alturaTwips = 300;
  if (valores) {
    l.montantes.emplace();
    for (size_t i = 0; i < 6; ++i) {
      (*l.montantes)[i] = euros((*valores)[i]);
      l.valores[i] = FormatarValor((*l.montantes)[i]);
    }
  }
  return l;
}

TotaisPlano totais(double receitas, double despesas, double receitasAno, double despesasAno) {
  TotaisPlano t;
  t.receitasGerais = euros(receitas);
  t.despesasGerais = euros(despesas);
  t.receitasAno = euros(receitasAno);
  t.despesasAno = euros(despesasAno);
  return t;
}

// Rows numbered "1001", "1002", ... all of level 4, plus the class "1" first.
std::vector<LinhaArvoreConta> linhas(int n) {
  std::vector<LinhaArvoreConta> v{linha("1")};
  for (int i = 1; i < n; ++i) v.push_back(linha(QString::number(1000 + i)));
  return v;
}

std::optional<impressao::RegElementoImpressao> procurar(const std::vector<impressao::RegElementoImpressao>& els, const QString& texto) {
  return impressao::ElementoComTexto(els, texto);
}

// Index of the code cell (at 1 cm) holding the text; -1 when none.
int celulaCodigo(const std::vector<impressao::RegElementoImpressao>& els, const QString& texto) {
  for (size_t i = 0; i < els.size(); ++i)
    if (els[i].Texto == texto && els[i].X1 == kCodigoRelatorio[0]) return int(i);
  return -1;
}

TEST(ListagemSaldos, BreaksAtTheLineOfTheOrientationAndEndsWithTotals) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 3, 7);
  DadosImpressaoSaldos d;
  d.linhas = linhas(41);
  d.totais = totais(1000, 200, 0, 0);
  d.linhas[0] = linha("1", std::array<double, 6>{250, 50, 200, 0, 50, -50});

  const ResultadoListagem r = ImprimirSaldosContas(d, 0, false);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.paginas, 2);
  EXPECT_EQ(r.listaPaginas, (QStringList{"1", "2"}));
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  const auto p1 = ix.elementosDaPagina(1), p2 = ix.elementosDaPagina(2);
  // 40 rows of 0.529 cm fit from 6.1 cm: the 40th ends past 27 cm and closes the page.
  ASSERT_TRUE(procurar(p1, "        1039"));
  EXPECT_FALSE(procurar(p1, "        1040"));
  const auto r41 = procurar(p2, "        1040");
  ASSERT_TRUE(r41);
  EXPECT_DOUBLE_EQ(r41->Y1, 2.6);
  const int i = celulaCodigo(p1, "1");
  ASSERT_GE(i, 0);
  EXPECT_DOUBLE_EQ(p1[size_t(i)].Y1, 6.1);
  EXPECT_TRUE(procurar(p1, "Relatório de Receitas e Despesas em 07-03-2024"));
  EXPECT_TRUE(procurar(p2, "Relatório de Receitas e Despesas em 07-03-2024"));
  // Percentages: revenue and result over revenue, expenses over expenses.
  const auto texto = [&](int k) { return p1[size_t(k)].Texto; };
  ASSERT_LT(i + 7, int(p1.size()));
  EXPECT_EQ(texto(i + 3), "25%");
  EXPECT_EQ(texto(i + 5), "25%");
  EXPECT_EQ(texto(i + 7), "20%");
  // Totals one row height below the last row, on the last page.
  const auto tot = procurar(p2, "Totais");
  ASSERT_TRUE(tot);
  EXPECT_NEAR(tot->Y1, 2.6 + 2 * 300.0 / 567, 1e-9);
  EXPECT_TRUE(procurar(p2, QString::fromUtf8("1.000,00 €")));

  // Landscape: the break line is 17 cm (21 rows on page 1), year columns and their
  // percentages over the revenue of all years appear.
  const ResultadoListagem l = ImprimirSaldosContas(d, 0, true);
  const IndiceSpool lx = IndiceSpool::ler(l.spool);
  EXPECT_TRUE(procurar(lx.elementosDaPagina(1), "        1020"));
  EXPECT_TRUE(procurar(lx.elementosDaPagina(2), "        1021"));
  EXPECT_TRUE(procurar(lx.elementosDaPagina(1), "Movimento do Ano"));
  EXPECT_TRUE(procurar(lx.elementosDaPagina(1), "5%"));  // year expenses 50 of revenue 1000
}

TEST(ListagemSaldos, ZeroRevenueEmptiesPercentagesAndAnEmptyChartPrintsTotalsAt66) {
  TempProgramFolder pasta;
  DadosImpressaoSaldos d;
  d.linhas = {linha("1", std::array<double, 6>{0, 40, -40, 0, 0, 0}), linha("11")};
  d.totais = totais(0, 40, 0, 0);
  const ResultadoListagem r = ImprimirSaldosContas(d, 1, false);  // level 1 only
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const int i = celulaCodigo(els, "1");
  ASSERT_GE(i, 0);
  ASSERT_LT(i + 7, int(els.size()));
  EXPECT_EQ(els[size_t(i + 3)].Texto, "");
  EXPECT_EQ(els[size_t(i + 5)].Texto, "100%");  // expenses over expenses
  EXPECT_EQ(els[size_t(i + 7)].Texto, "");
  EXPECT_FALSE(procurar(els, "    11"));

  const ResultadoListagem vazio = ImprimirSaldosContas(DadosImpressaoSaldos{}, 0, false);
  EXPECT_EQ(vazio.paginas, 1);
  const auto tot = procurar(IndiceSpool::ler(vazio.spool).elementosDaPagina(1), "Totais");
  ASSERT_TRUE(tot);
  EXPECT_DOUBLE_EQ(tot->Y1, 6.6);
}

// Amounts with parts of a cent: each share is the one the figures beside it make, as
// their cells show them to the cent (half away from zero), never the share of the amounts
// behind them.
TEST(ListagemSaldos, SharesAreThoseOfTheCentsTheCellsShow) {
  // The share the shown texts make, read back as a user reads them.
  auto dosTextos = [](plat::Currency v, plat::Currency t) {
    return TextoPercentagem(plat::parseNumber(FormatarValor(v)),
                            plat::parseNumber(plat::Format(t.toDouble(), QStringLiteral("0.00"))))
        .value_or(QString());
  };
  auto bruto = [](qint64 r) { return plat::Currency::fromRaw(r); };
  const struct {
    qint64 valor, total;  // ten-thousandths
    const char* esperado;
  } casos[] = {
      {50, 150, "50%"},       // 0,01 of 0,02; the amounts make 33%
      {-50, 150, "-50%"},     // -0,01 of 0,02
      {149, 251, "33%"},      // 0,01 of 0,03; the amounts make 59%
      {1250, 2500, "52%"},    // 0,13 of 0,25
      {100, 49, ""},          // a total that shows 0,00 gives no share
      {-49, 150, "0%"},       // an amount that shows 0,00
      {123456789, 987654321, "13%"},  // 12.345,68 of 98.765,43; the amounts make 12,4999%
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(PercentagemMostrada(bruto(c.valor), bruto(c.total)).value_or(QString()), QString::fromLatin1(c.esperado));
    EXPECT_EQ(PercentagemMostrada(bruto(c.valor), bruto(c.total)).value_or(QString()), dosTextos(bruto(c.valor), bruto(c.total)));
  }
  // The captions beside the totals: over the revenue as shown; "100%" when it shows 0,00.
  TotaisPlano t;
  t.receitasGerais = bruto(150);
  t.despesasGerais = bruto(50);
  t.receitasAno = bruto(149);
  t.despesasAno = bruto(-50);
  EXPECT_EQ(TextosTotais(t), (std::array<QString, 6>{"0,02", "0,01", "0,01", "0,01", "-0,01", "0,02"}));
  EXPECT_EQ(PercentagensTotais(t), (std::array<QString, 6>{"100%", "50%", "50%", "50%", "-50%", "100%"}));
  t.receitasGerais = bruto(49);
  EXPECT_EQ(PercentagensTotais(t), (std::array<QString, 6>{"100%", "100%", "100%", "100%", "100%", "100%"}));

  // The print: each share against the figures the same page shows.
  TempProgramFolder pasta;
  DadosImpressaoSaldos d;
  d.linhas = {linha("1"), linha("11"), linha("12")};
  const qint64 montantes[3][6] = {{150, 50, 100, 149, -50, 199}, {50, 149, -99, 1250, 49, 1201}, {-50, 0, -50, 0, 0, 0}};
  for (size_t r = 0; r < 3; ++r) {
    d.linhas[r].montantes.emplace();
    for (size_t k = 0; k < 6; ++k) {
      (*d.linhas[r].montantes)[k] = bruto(montantes[r][k]);
      d.linhas[r].valores[k] = FormatarValor(bruto(montantes[r][k]));
    }
  }
  d.totais.receitasGerais = bruto(150);
  d.totais.despesasGerais = bruto(251);
  d.totais.receitasAno = bruto(1250);
  d.totais.despesasAno = bruto(49);
  const ResultadoListagem res = ImprimirSaldosContas(d, 0, true);
  ASSERT_TRUE(res.ok) << res.erro.toStdString();
  const auto els = IndiceSpool::ler(res.spool).elementosDaPagina(1);
  const std::array<plat::Currency, 6> totais = ValoresTotais(d.totais);
  const size_t sobre[6] = {0, 1, 0, 0, 0, 0};  // revenue and result over revenue, expenses over expenses
  for (size_t r = 0; r < 3; ++r) {
    const int i = celulaCodigo(els, d.linhas[r].codigoMostrado);
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 13, int(els.size()));
    for (size_t k = 0; k < 6; ++k) {
      SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(k).toStdString());
      EXPECT_EQ(els[size_t(i) + 2 + 2 * k].Texto, d.linhas[r].valores[k]);
      EXPECT_EQ(els[size_t(i) + 3 + 2 * k].Texto, dosTextos((*d.linhas[r].montantes)[k], totais[sobre[k]]));
    }
  }
  const size_t i11 = size_t(celulaCodigo(els, d.linhas[1].codigoMostrado));
  EXPECT_EQ(els[i11 + 3].Texto, "50%");  // 0,01 of 0,02
  EXPECT_EQ(els[i11 + 5].Texto, "33%");  // 0,01 of 0,03
  // The totals in the currency form, to the cent shown, with their captions.
  const auto tot = std::find_if(els.begin(), els.end(), [](const auto& e) { return e.Texto == "Totais"; });
  ASSERT_LT(std::distance(els.begin(), tot) + 12, std::ptrdiff_t(els.size()));
  const std::array<QString, 6> pct = PercentagensTotais(d.totais);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(tot[std::ptrdiff_t(1 + 2 * k)].Texto, FormatarMoeda(plat::parseNumber(TextosTotais(d.totais)[k])));
    EXPECT_EQ(tot[std::ptrdiff_t(2 + 2 * k)].Texto, pct[k]);
  }
  EXPECT_EQ(tot[1].Texto, QString::fromUtf8("0,02 €"));
  EXPECT_EQ(tot[5].Texto, QString::fromUtf8("-0,01 €"));  // 0,0150 - 0,0251
}

TEST(ListagemPlano, HalfPagesHold38ThenFortyFiveRows) {
  TempProgramFolder pasta;
  struct Caso {
    int linhas;
    qint16 paginas;
  } casos[] = {{0, 1}, {38, 1}, {76, 2}, {77, 2}, {76 + 89, 2}, {76 + 90, 3}};
  for (const Caso& c : casos) {
    const ResultadoListagem r = ImprimirPlanoContas(linhas(c.linhas), 0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.paginas, c.paginas) << c.linhas;
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    EXPECT_EQ(ix.ultimaPagina(), c.paginas) << c.linhas;
    // Every page has its title and its number once, whatever its halves hold; the right
    // half of page 1 starts at 10 cm.
    for (qint16 p = 1; p <= c.paginas; ++p) {
      const auto els = ix.elementosDaPagina(p);
      for (const QString& t : {QStringLiteral("Plano de Receitas e Despesas"), QStringLiteral("Página Nº %1").arg(p)})
        EXPECT_EQ(std::count_if(els.begin(), els.end(), [&](const auto& e) { return e.Texto == t; }), 1)
            << c.linhas << " " << p << " " << t.toStdString();
    }
  }
  const IndiceSpool ix = IndiceSpool::ler(ImprimirPlanoContas(linhas(77), 0).spool);
  const auto p1 = ix.elementosDaPagina(1);
  const auto r38 = procurar(p1, "        1037");  // 38th row: last of the left half
  ASSERT_TRUE(r38);
  EXPECT_DOUBLE_EQ(r38->X1, 0.5);
  const auto r39 = procurar(p1, "        1038");
  ASSERT_TRUE(r39);
  EXPECT_DOUBLE_EQ(r39->X1, 10.5);
  EXPECT_DOUBLE_EQ(r39->Y1, 6.1);
  const auto r77 = procurar(ix.elementosDaPagina(2), "        1076");
  ASSERT_TRUE(r77);
  EXPECT_DOUBLE_EQ(r77->Y1, 2.6);
  // Column titles come from the default styles when "ZivCorTitulo.cor" is missing.
  EXPECT_TRUE(procurar(p1, "Classe / Conta / Sub-Conta"));

  // Level 1: only the class.
  const ResultadoListagem n1 = ImprimirPlanoContas(linhas(77), 1);
  EXPECT_EQ(n1.paginas, 1);
  EXPECT_FALSE(procurar(IndiceSpool::ler(n1.spool).elementosDaPagina(1), "        1001"));
}

TEST(PlanoContas, TreeRowsTotalsAndPercentagesFromTheFiles) {
  TempProgramFolder pasta;
  auto conta = [](double n, const char* c, float sit = 0) {
    RegConta r;
    r.CodInt = n;
    r.Codigo = QString::fromLatin1(c);
    r.Designacao = QStringLiteral("D") + QString::fromLatin1(c);
    r.Sit = sit;
    return kRegConta.encode(r);
  };
  auto saldo = [](double rg, double dg, double ra) {
    RegSaldoConta s;
    s.ReceitasGerais = plat::Currency::fromDouble(rg);
    s.DespesasGerais = plat::Currency::fromDouble(dg);
    s.ReceitasAno = plat::Currency::fromDouble(ra);
    return kRegSaldoConta.encode(s);
  };
  pasta.write("ZIV_Base.db_", conta(1, "11") + conta(2, "1") + conta(3, "2", kContaEliminada) + conta(4, "111"));
  pasta.write("ZIV_CCR.db_", saldo(200, 80, 50) + saldo(200, 80, 50) + saldo(5, 0, 0));  // record 4 missing

  const auto plano = CarregarPlano(true);
  ASSERT_EQ(plano.size(), 3u);
  EXPECT_EQ(plano[0].codigo, "1");
  EXPECT_TRUE(plano[0].temSubContas);
  EXPECT_TRUE(plano[1].temSubContas);
  EXPECT_FALSE(plano[2].temSubContas);
  const auto totais = TotaisClasses(plano);
  EXPECT_EQ(TextosTotais(totais), (std::array<QString, 6>{"200,00", "80,00", "120,00", "50,00", "0,00", "50,00"}));
  EXPECT_EQ(PercentagensTotais(totais), (std::array<QString, 6>{"100%", "40%", "60%", "25%", "0%", "25%"}));
  EXPECT_EQ(PercentagensTotais(TotaisPlano{})[1], "100%");

  const auto def = LinhasArvore(plano, EstilosNivel(std::vector<RegCorNivel>{}), TipoArvore::Definicao);
  EXPECT_EQ(def[0].codigoMostrado, "      1 + ");
  EXPECT_EQ(def[0].designacaoMostrada, "D1");
  EXPECT_EQ(def[2].designacaoMostrada, "      D111");
  const auto sal = LinhasArvore(plano, EstilosNivel(std::vector<RegCorNivel>{}), TipoArvore::Saldos);
  EXPECT_EQ(sal[0].codigoMostrado, "1 + ");
  EXPECT_EQ(sal[1].codigoMostrado, "    11 + ");
  EXPECT_EQ(sal[0].valores[2], "120,00");
  EXPECT_EQ(sal[2].valores[0], "0,00");
}

// A spool that cannot be written (a full disk): the listing says so with the file and the
// system's reason, deletes its partial spool and is not ok, so no window goes on to show
// or print it.
TEST(Listagens, FullDiskStopsTheListingReportsItAndDeletesTheSpool) {
  TempProgramFolder pasta;
  const QString temp = pasta.windowsFolder() + "/temp";
  struct Caso {
    const char* nome;
    std::function<ResultadoListagem()> listar;
  } casos[] = {
      {"saldos",
       [] {
         DadosImpressaoSaldos d;
         d.linhas = linhas(200);
         return ImprimirSaldosContas(d, 0, true);
       }},
      {"plano", [] { return ImprimirPlanoContas(linhas(200), 0); }},
      {"diario",
       [] {
         DadosImpressaoDiario d;
         for (int i = 1; i <= 200; ++i) d.linhas.push_back({QString::number(i), "05-03-2024", "611", "Quotas"});
         return ImprimirDiario(d);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    MessageRecorder ui;
    ResultadoListagem r;
    {
      const calvtest::FullDisk limite(20000);
      r = c.listar();
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.spool.isEmpty());
    EXPECT_TRUE(r.erro.contains(temp)) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EFBIG))) << r.erro.toStdString();
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].contains(r.erro));
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// A listing nobody shows or prints leaves no spool behind.
TEST(Listagens, AResultNobodyTakesDeletesItsSpool) {
  TempProgramFolder pasta;
  QString spool;
  {
    const ResultadoListagem r = ImprimirPlanoContas(linhas(3), 0);
    ASSERT_TRUE(r.ok);
    spool = r.spool;
    EXPECT_TRUE(QFile::exists(spool));
  }
  EXPECT_FALSE(QFile::exists(spool));
  EXPECT_EQ(QDir(pasta.windowsFolder() + "/temp").entryList(QDir::Files), QStringList());
}

}  // namespace listagens_test
