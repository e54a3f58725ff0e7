// The balance by months of a year and by the twelve years up to a date, over small
// hand-made folders: which rows a dated record reaches, how each line adds, the worked
// figures of every line, the status and progress by kind, and the demo data.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>
#include <map>

#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "reports/socios.h"
#include "reports/tests/balancofixture.h"
#include "reports/variacao.h"
#include "tools/dataset/conjunto.h"

namespace variacao_test {

using namespace banco;
using namespace imobilizado;
using namespace terceiros;
using namespace balanco;
using calvtest::TempProgramFolder;
using namespace balancotestes;
using namespace caixa;

constexpr TipoVariacao kMeses = TipoVariacao::Meses, kAnos = TipoVariacao::Anos;

// Live members 1..n with their fee entries, in the folder "Socios".
void membros(const TempProgramFolder& pasta, int n, std::vector<dataset::QuotaFer> quotas) {
  dataset::PastaSociosFer p;
  for (int i = 1; i <= n; ++i) p.fichas.push_back({double(i), QString::number(i), 0});
  p.quotas = std::move(quotas);
  for (const dataset::Ficheiro& f : dataset::ficheirosPastaSocios(p)) pasta.write(f.nome, f.dados);
}

void escrever(const TempProgramFolder& pasta, const char* nome, const QByteArray& dados) {
  pasta.write(QString::fromLatin1(nome), dados);
}

// Rows as "label|c1|...|c9".
QStringList linhas(const Variacao& v) {
  QStringList out;
  for (const auto& l : v.celulas) out << QStringList(l.begin(), l.end()).join(u'|');
  return out;
}

QStringList coluna(const Variacao& v, int c) {
  QStringList out;
  for (const auto& l : v.celulas) out << l[size_t(c)];
  return out;
}

QStringList repetir(int n, const QString& s) { return QStringList(n, s); }

const QString kZeros = QStringLiteral("|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
const char* kMesesRotulos[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Every file under the program folder with its bytes.
std::map<QString, QByteArray> conteudo(const TempProgramFolder& pasta) {
  std::map<QString, QByteArray> out;
  QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile ficheiro(f);
    out[QDir(pasta.path()).relativeFilePath(f)] = ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : "?";
  }
  return out;
}

// Cash by months and by years: a record counts up to the reference date, in its month's
// row and after, or in every row when it is of an earlier year or has no date; the record
// with no date comes after one of March and does not take its month.
TEST(Variacao, RegraDosPeriodos) {
  TempProgramFolder pasta;
  escrever(pasta, kFicheiroCaixa,
           bytesCaixa({{1, "05-06-2003", 100, 0},
                  {2, "10-03-2004", 1, 0},
                  {3, "sem data", 1000, 0},
                  {4, "20-03-2004", 10, 0},
                  {5, "01-01-1990", 10000, 0},
                  {6, "31-12-1999", 100000, 0}}));
  const auto antes = conteudo(pasta);
  {
    const Variacao v = CalcularVariacao(kMeses, QStringLiteral("15-03-2004"));
    EXPECT_EQ(v.titulo, QStringLiteral("Variação do Balancete por Meses do Ano em: 15-03-2004"));
    const QStringList l = linhas(v);
    EXPECT_EQ(l[0], "JAN|111.100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|111.100,00");
    EXPECT_EQ(l[1], "FEV|111.100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|111.100,00");
    EXPECT_EQ(l[2], "MAR|111.101,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|111.101,00");
    for (int k = 4; k <= 12; ++k) EXPECT_EQ(l[k - 1], kMesesRotulos[k - 1] + kZeros);
  }
  {
    // The last day of the year: every month, the title with the year.
    const Variacao v = CalcularVariacao(kMeses, QStringLiteral("31-12-2004"));
    EXPECT_EQ(v.titulo, QStringLiteral("Variação do Balancete por Meses do Ano 2004"));
    EXPECT_EQ(coluna(v, 1), repetir(2, "111.100,00") + repetir(10, "111.111,00"));
    // Written otherwise, the same day is a reference "em:".
    const Variacao w = CalcularVariacao(kMeses, QStringLiteral("31/12/2004"));
    EXPECT_EQ(w.titulo, QStringLiteral("Variação do Balancete por Meses do Ano em: 31/12/2004"));
    EXPECT_EQ(linhas(w), linhas(v));
  }
  {
    const Variacao v = CalcularVariacao(kAnos, QStringLiteral("15-03-2004"));
    EXPECT_EQ(v.titulo, QStringLiteral("Variação Anual do Balancete entre 1993 e 2004"));
    QStringList esperado;
    for (int a = 1993; a <= 2004; ++a) {
      const char* c = a < 1999 ? "11.000,00" : a < 2003 ? "111.000,00" : a == 2003 ? "111.100,00" : "111.101,00";
      esperado << QStringLiteral("%1|%2|0,00|0,00|0,00|0,00|0,00|0,00|0,00|%2").arg(a).arg(c);
    }
    EXPECT_EQ(linhas(v), esperado);
  }
  {
    // No reference date: by months no row is written; by years only the record with no
    // date passes, in every row numbered 01 to 12, and the title is kept.
    const Variacao m = CalcularVariacao(kMeses, QString());
    EXPECT_EQ(m.titulo, QStringLiteral("Variação do Balancete por Meses do Ano em: "));
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(linhas(m)[k - 1], kMesesRotulos[k - 1] + kZeros);
    const Variacao a = CalcularVariacao(kAnos, QString());
    EXPECT_EQ(a.titulo, QString());
    for (int k = 1; k <= 12; ++k)
      EXPECT_EQ(linhas(a)[k - 1], QStringLiteral("%1|1.000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1.000,00")
                                      .arg(k, 2, 10, QChar(u'0')));
  }
  EXPECT_EQ(conteudo(pasta), antes);
}

// How each line adds: one folder per case, the row of January 2004 (reference 31-01-2004)
// or of 2004 by years.
TEST(Variacao, RegrasDeSoma) {
  struct Caso {
    const char* caso;
    std::function<void(const TempProgramFolder&)> dados;
    const char* linha;
  };
  const Caso casos[] = {
      {"cash exact",
       [](auto& p) { escrever(p, kFicheiroCaixa, bytesCaixa({{1, "10-01-2004", 0.004, 0}, {2, "11-01-2004", 0.004, 0}})); },
       "|0,01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,01"},
      {"bank exact",
       [](auto& p) { escrever(p, kFicheiroMovBancarios, balancotestes::banco({{1, "10-01-2004", "", 0.004, 0}, {2, "01-01-2003", "", 0.004, 0}})); },
       "|0,00|0,01|0,00|0,00|0,00|0,00|0,00|0,00|0,01"},
      {"assets in cents",
       [](auto& p) { escrever(p, kFicheiroImoveis, imoveis({{"10-01-2004", 5, 0.004}, {"10-01-2003", 5, 0.004}})); },
       "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"},
      {"two members in cents",
       [](auto& p) { membros(p, 2, {{"10-01-2004", 1, 0.004, 0}, {"10-01-2004", 2, 0.004, 0}}); },
       "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"},
      {"one member exact",
       [](auto& p) { membros(p, 1, {{"10-01-2004", 1, 0.004, 0}, {"10-12-2003", 1, 0.004, 0}}); },
       "|0,00|0,00|0,00|0,00|0,00|0,01|0,00|0,00|0,01"},
      // Unlike the members, each customer's balance is not cut to cents.
      {"two customers in 15 digits",
       [](auto& p) {
         escrever(p, kFicheiroEntidades, entidades({{kEntidadeCliente}, {kEntidadeCliente}}));
         escrever(p, kFicheiroRegistosEntidades, registos({{"10-01-2004", 1, 0.004, 0}, {"10-01-2004", 2, 0.004, 0}}));
       },
       "|0,00|0,00|0,01|0,00|0,00|0,00|0,00|0,00|0,01"},
      {"result from the cells",
       [](auto& p) {
         escrever(p, kFicheiroCaixa, bytesCaixa({{1, "10-01-2004", 0.004, 0}}));
         escrever(p, kFicheiroMovBancarios, balancotestes::banco({{1, "10-01-2004", "", 0.004, 0}}));
       },
       "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"},
      // Lines 22 and 24 as debit less credit, depreciation negative.
      {"result 465",
       [](auto& p) {
         escrever(p, kFicheiroCaixa, bytesCaixa({{1, "10-01-2004", 130, 30}}));
         escrever(p, kFicheiroMovBancarios, balancotestes::banco({{1, "10-01-2003", "", 25, 0}}));
         escrever(p, kFicheiroEntidades, entidades({{kEntidadeFornecedor}, {kEntidadeEstado}}));
         escrever(p, kFicheiroRegistosEntidades, registos({{"10-01-2004", 1, 0, 30}, {"10-01-2004", 2, 10, 15}}));
         escrever(p, kFicheiroImoveis, imoveis({{"01-07-2003", 4, 500}}));
       },
       "|100,00|25,00|0,00|-30,00|-5,00|0,00|500,00|-125,00|465,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    c.dados(pasta);
    EXPECT_EQ(linhas(CalcularVariacao(kMeses, QStringLiteral("31-01-2004")))[0], QStringLiteral("JAN") + c.linha);
    EXPECT_EQ(linhas(CalcularVariacao(kAnos, QStringLiteral("31-01-2004")))[11], QStringLiteral("2004") + c.linha);
  }
}

// The worked figures of each line, month by month or year by year.
TEST(Variacao, LinhasPorPeriodo) {
  struct Caso {
    const char* caso;
    std::function<void(const TempProgramFolder&)> dados;
    TipoVariacao tipo;
    const char* data;
    int coluna;
    QStringList esperado;
  };
  const auto membro = [](auto& p) { membros(p, 1, {{"15-02-2004", 1, 10, 4}, {"03-11-2003", 1, 5, 0}}); };
  const auto cliente = [](auto& p) {
    escrever(p, kFicheiroEntidades, entidades({{kEntidadeCliente}}));
    escrever(p, kFicheiroRegistosEntidades, registos({{"05-11-2003", 1, 250, 0}, {"10-02-2004", 1, 0, 100}}));
  };
  const auto fornecedorEEstado = [](auto& p) {
    escrever(p, kFicheiroEntidades, entidades({{kEntidadeFornecedor}, {kEntidadeEstado}}));
    escrever(p, kFicheiroRegistosEntidades, registos({{"15-06-2003", 1, 0, 500}, {"15-06-2003", 2, 0, 500}}));
  };
  const auto bens = [](std::initializer_list<Im> ims) {
    const QByteArray b = imoveis(ims);
    return [b](auto& p) { escrever(p, kFicheiroImoveis, b); };
  };
  const QString z = QStringLiteral("0,00");
  const Caso casos[] = {
      {"member", membro, kMeses, "31-12-2004", 6, repetir(1, "5,00") + repetir(11, "11,00")},
      {"member by years", membro, kAnos, "31-12-2004", 6, repetir(10, z) + QStringList{"5,00", "11,00"}},
      {"customer", cliente, kMeses, "31-12-2004", 3, repetir(1, "250,00") + repetir(11, "150,00")},
      {"supplier", fornecedorEEstado, kMeses, "31-12-2004", 4, repetir(12, "-500,00")},
      {"state", fornecedorEEstado, kMeses, "15-03-2004", 5, repetir(3, "-500,00") + repetir(9, z)},
      {"supplier by years", fornecedorEEstado, kAnos, "15-03-2004", 4, repetir(10, z) + repetir(2, "-500,00")},
      {"bought in March", bens({{"10-03-2004", 5, 1200}}), kMeses, "15-06-2004", 7,
       repetir(2, z) + repetir(4, "1.200,00") + repetir(6, z)},
      {"bought in March, no depreciation", bens({{"10-03-2004", 5, 1200}}), kMeses, "15-06-2004", 8, repetir(12, z)},
      {"a year old", bens({{"20-11-2003", 4, 1000}}), kMeses, "31-12-2004", 7, repetir(12, "1.000,00")},
      {"a year old, depreciation", bens({{"20-11-2003", 4, 1000}}), kMeses, "31-12-2004", 8, repetir(12, "-250,00")},
      {"life 3 by years", bens({{"01-06-1998", 3, 100}}), kAnos, "31-12-2004", 7, repetir(5, z) + repetir(7, "100,00")},
      {"life 3, depreciation", bens({{"01-06-1998", 3, 100}}), kAnos, "31-12-2004", 8,
       repetir(6, z) + QStringList{"-33,33", "-66,66", "-99,99", "-100,00", "-100,00", "-100,00"}},
      {"25 years, life 10", bens({{"01-01-1979", 10, 1000}}), kAnos, "31-12-2004", 7, repetir(12, "1.000,00")},
      {"25 years, depreciation", bens({{"01-01-1979", 10, 1000}}), kAnos, "31-12-2004", 8, repetir(12, "-1.000,00")},
      {"5 years", bens({{"31-12-1999", 10, 600}}), kAnos, "31-12-2004", 7, repetir(6, z) + repetir(6, "600,00")},
      {"5 years, depreciation", bens({{"31-12-1999", 10, 600}}), kAnos, "31-12-2004", 8,
       repetir(7, z) + QStringList{"-60,00", "-120,00", "-180,00", "-240,00", "-300,00"}},
      // A negative life: the whole value from the first year, by months also in the year
      // of acquisition, by years only after it.
      {"negative life", bens({{"01-02-2004", -1, 80}}), kMeses, "31-03-2004", 8,
       QStringList{z, "-80,00", "-80,00"} + repetir(9, z)},
      {"negative life by years", bens({{"01-02-2003", -1, 80}}), kAnos, "31-03-2004", 8,
       repetir(11, z) + QStringList{"-80,00"}},
      // No acquisition date: before every period, age 0.
      {"no date", bens({{"", 5, 50}}), kMeses, "31-03-2004", 7, repetir(3, "50,00") + repetir(9, z)},
      {"no date, depreciation", bens({{"", 5, 50}}), kMeses, "31-03-2004", 8, repetir(12, z)},
      {"no date by years", bens({{"", 5, 50}}), kAnos, "31-03-2004", 7, repetir(12, "50,00")},
      {"no date by years, depreciation", bens({{"", 5, 50}}), kAnos, "31-03-2004", 8, repetir(12, z)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    c.dados(pasta);
    EXPECT_EQ(coluna(CalcularVariacao(c.tipo, QString::fromLatin1(c.data)), c.coluna), c.esperado);
  }
}

// The status texts and the bar by kind: by months every scan steps, the members' text
// ends in "..", the entity records are a phase of their own and the bar is cleared before
// the assets; by years only the entity registers step, by their own numbers.
TEST(Variacao, EstadoEProgresso) {
  TempProgramFolder pasta;
  escrever(pasta, kFicheiroCaixa, bytesCaixa({{1, "10-01-2004", 1, 0}, {2, "10-02-2004", 1, 0}}));
  escrever(pasta, kFicheiroEntidades, entidades({{kEntidadeCliente}, {kEntidadeCliente}}));
  escrever(pasta, kFicheiroRegistosEntidades, registos({{"10-01-2004", 2, 1, 0}, {"10-01-2004", 1, 1, 0}}));
  membros(pasta, 1, {{"10-01-2004", 1, 1, 0}});
  QStringList ev;
  ProgressoBalanco pr;
  pr.estado = [&](const QString& t) { ev << t; };
  pr.fase = [&](double t) { ev << QStringLiteral("fase %1").arg(t); };
  pr.passo = [&](double f) { ev << QString::number(f); };
  CalcularVariacao(kMeses, QStringLiteral("31-12-2004"), pr);
  EXPECT_EQ(ev, QStringList({"A consultar dados da caixa", "fase 2", "1", "2", "A consultar dados bancários", "fase 0",
                             "A consultar dados dos sócios..", "fase 1", "1", "fase 2", "1", "fase 1", "1",
                             "A consultar dados de terceiros", "fase 2", "1", "2", "fase 3", "1", "2", "fase 0"}));
  ev.clear();
  CalcularVariacao(kAnos, QStringLiteral("31-12-2004"), pr);
  EXPECT_EQ(ev, QStringList({"A consultar dados da caixa", "fase 2", "A consultar dados bancários", "fase 0",
                             "A consultar dados dos sócios", "fase 1", "fase 2", "fase 1",
                             "A consultar dados de terceiros", "fase 2", "1", "2"}));
}

// The demo data at its day: the current year shows every line but the state's (its
// registers carry nothing, as the program writes them), the program folder and the members
// folder (read-only here) are left as they were.
TEST(Variacao, DadosDemo) {
  TempProgramFolder pasta;
  const QDate hoje(2024, 5, 20);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(dataset::Opcoes{hoje, 0}, &erro))
    pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  const auto antes = conteudo(pasta);
  calvtest::ReadOnlyFolder soLeitura(pasta.file(QStringLiteral("Socios")));
  for (const TipoVariacao tipo : {kMeses, kAnos}) {
    const Variacao v = CalcularVariacao(tipo, QStringLiteral("31-12-2024"));
    for (int c = 1; c <= 9; ++c) {
      bool algum = false;
      for (const auto& l : v.celulas) algum = algum || l[size_t(c)] != QStringLiteral("0,00");
      EXPECT_EQ(algum, c != 5) << "column " << c << (tipo == kMeses ? " by months" : " by years");
    }
  }
  EXPECT_EQ(conteudo(pasta), antes);
}

}  // namespace variacao_test
