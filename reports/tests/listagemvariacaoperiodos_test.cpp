// The prints of the balance-variation windows read back from their spool: the scale top
// as a table (the fraction kept, amounts past 32 bits), one line alone with its value row
// and end label, no segment into a 0, the table page with all nine lines, its table and
// legend, the chart against the day-by-day one, the progress steps of both kinds, a full
// disk, a second run refused; both pages drawn with every text inside its box (kept under CALV_PNG_DIR).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstring>
#include <set>

#include "controls/nimbreluro/nimbreluro.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/recordfile.h"
#include "printing/alvoimagem.h"
#include "printing/coreslistagem.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/listagemvariacao.h"
#include "reports/listagemvariacaoperiodos.h"
#include "reports/tests/elementos.h"
#include "reports/tests/movimentos.h"
#include "platform/errosistema.h"

namespace listagemvariacaoperiodos_test {

using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;

using namespace calvtest;
using namespace relatorios;
using namespace elementostestes;
using balanco::TipoVariacao;

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

// A cell as the computation fills it: its text and, beside it, the amount shown.
void por(DadosVariacao& d, size_t linha, size_t coluna, double v) {
  d.valores.resize(d.linhas.size());
  d.linhas[linha][coluna] = valor(v);
  d.valores[linha][coluna] = plat::amountShown(v);
}

const char* const kTitulos[10] = {"Mês",    "Caixa",  "Bancos",      "Clientes",     "Fornecedores",
                                  "Estado", "Sócios", "Imobilizado", "Amortizações", "Resultados"};

// The window's grid after a computation: twelve rows of zeros under their period labels,
// with the values given by (row, column).
DadosVariacao grelha(TipoVariacao tipo, std::initializer_list<std::tuple<int, int, double>> valores) {
  const bool meses = tipo == TipoVariacao::Meses;
  DadosVariacao d;
  d.titulo = meses ? QStringLiteral("Variação do Balancete por Meses do Ano em: 15-03-2004")
                   : QStringLiteral("Variação Anual do Balancete entre 1993 e 2004");
  d.data = QStringLiteral("15-03-2004");
  for (int c = 0; c < 10; ++c) d.cabecalhos[size_t(c)] = QString::fromUtf8(kTitulos[c]);
  if (!meses) d.cabecalhos[0] = QStringLiteral("Ano");
  static const char* const kMeses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  for (int r = 1; r <= 12; ++r) {
    std::array<QString, 10> l;
    l[0] = meses ? QString::fromLatin1(kMeses[r - 1]) : QString::number(1992 + r);
    for (int c = 1; c < 10; ++c) l[size_t(c)] = valor(0);
    d.linhas.push_back(l);
  }
  for (const auto& [r, c, v] : valores) por(d, size_t(r - 1), size_t(c), v);
  return d;
}

// Cash 100 r; suppliers -500 in row 2, 0 in row 3, 250 in row 4; assets 1200 from row 3.
DadosVariacao pequena(TipoVariacao tipo) {
  DadosVariacao d = grelha(tipo, {{2, 4, -500}, {4, 4, 250}});
  for (int r = 1; r <= 12; ++r) {
    por(d, size_t(r - 1), 1, 100 * r);
    if (r >= 3) por(d, size_t(r - 1), 7, 1200);
  }
  return d;
}

QString n(double v) { return QString::number(v, 'g', 10); }

std::vector<RegElementoImpressao> segmentos(const std::vector<RegElementoImpressao>& els) {
  std::vector<RegElementoImpressao> out;
  for (const auto& e : els)
    if (e.Comando.trimmed() == QStringLiteral("Linha2")) out.push_back(e);
  return out;
}

class ListagemVariacaoPeriodos : public testing::Test {
 protected:
  void SetUp() override { movtestes::pastaListagem(pasta); }
  TempProgramFolder pasta;
};

constexpr size_t kQuadrados = 21 * 34, kEscala = 44, kLugares = 1 + kQuadrados + kEscala;

// The scale top keeps the fraction of the largest magnitude, set by the larger side; an
// amount past 32 bits gets its step too. Read back as the labels at 5 cm and 2.5 cm above
// and 5 cm below the zero line.
TEST_F(ListagemVariacaoPeriodos, ScaleTable) {
  const struct {
    std::initializer_list<std::tuple<int, int, double>> valores;
    double topo;
  } casos[] = {{{}, 1000},
               {{{5, 2, 5000}, {7, 4, -1200}}, 6000},
               {{{5, 2, 3000}, {7, 4, -7200}}, 8000},
               {{{12, 9, 12345.67}}, 12999.67},
               {{{1, 1, 3000000123.4}}, 3000001000.4}};
  for (TipoVariacao tipo : {TipoVariacao::Meses, TipoVariacao::Anos})
    for (const auto& c : casos) {
      SCOPED_TRACE(c.topo);
      const DadosVariacao d = grelha(tipo, c.valores);
      const ResultadoListagem r = EscreverGraficoVariacaoPeriodos(d, tipo, 0);
      ASSERT_TRUE(r.ok);
      const std::vector<RegElementoImpressao> els = doTitulo(r.spool, d.titulo);
      ASSERT_GT(els.size(), kLugares);
      const QStringList escala = descricoes(els, 1 + kQuadrados, kLugares);
      EXPECT_EQ(escala[21], plat::FormatCurrency(std::floor(c.topo)) + "|1|1|1.9|6.75|7.25|0/16777215/0|10|-1 0|");
      EXPECT_EQ(els[1 + kQuadrados + 11].Texto.trimmed(), plat::FormatCurrency(std::floor(c.topo / 2)));
      EXPECT_EQ(els[1 + kQuadrados + 43].Texto.trimmed(), plat::FormatCurrency(-std::floor(c.topo)));
    }
}

// "Só Conta Nº42": only column 7 sets the scale and is drawn, in magenta, its texts in the
// value row; the end label 42 at the month of the date, or at the last year. Suppliers
// alone: no segment into the 0 of row 3, the one out of it starts on the zero line.
TEST_F(ListagemVariacaoPeriodos, OneLineAlone) {
  for (TipoVariacao tipo : {TipoVariacao::Meses, TipoVariacao::Anos}) {
    SCOPED_TRACE(int(tipo));
    const bool meses = tipo == TipoVariacao::Meses;
    const DadosVariacao d = pequena(tipo);
    const ResultadoListagem r = EscreverGraficoVariacaoPeriodos(d, tipo, 7);
    ASSERT_TRUE(r.ok);
    const std::vector<RegElementoImpressao> els = doTitulo(r.spool, d.titulo);
    ASSERT_GT(els.size(), kLugares + 25);
    EXPECT_EQ(els[1 + kQuadrados + 21].Texto.trimmed(), plat::FormatCurrency(2000));  // 1200: top 2000
    const QStringList lugares = descricoes(els, kLugares, kLugares + 24);
    const QString fonte = meses ? QStringLiteral("10b") : QStringLiteral("8");
    EXPECT_EQ(lugares[0], d.linhas[0][0] + "|2|2|3.5|6|6.5|1/2/0|" + fonte + "|-1 -1|");
    EXPECT_EQ(lugares[1], valor(0) + "|1|2|3.5|17|17.5|3/4/0|8|-1 -1|");
    EXPECT_EQ(lugares[23], valor(1200) + "|1|18.5|20|17|17.5|3/4/0|8|-1 -1|");
    EXPECT_EQ(els[kLugares + 24].Comando.trimmed(), QStringLiteral("Linha"));
    // y(1200) = 12 - 5 x 1200 / 2000 = 9; the first segment leaves the zero line of row 2.
    const auto seg = [](int p, double y1) {
      return QStringLiteral("|1|%1|%2|%3|9|0/16777215/16711935|7|-1 0|Linha2")
          .arg(n(1.25 + 1.5 * (p - 1)))
          .arg(n(1.25 + 1.5 * p))
          .arg(n(y1));
    };
    const auto rotulo = [](int p) {
      return QStringLiteral("42|0|%1|%2|8.825|9.175|0/16777215/16711935|7|0 0|")
          .arg(n(1.3 + 1.5 * p))
          .arg(n(1.9 + 1.5 * p));
    };
    QStringList esperado{seg(3, 12)};
    for (int p = 4; p <= 12; ++p) esperado << seg(p, 9);
    esperado << rotulo(meses ? 3 : 12);  // after every line
    EXPECT_EQ(descricoes(els, kLugares + 25, els.size()), esperado);

    const ResultadoListagem f = EscreverGraficoVariacaoPeriodos(d, tipo, 4);
    const std::vector<RegElementoImpressao> s = segmentos(doTitulo(f.spool, d.titulo));
    ASSERT_EQ(s.size(), 2u);  // into row 2 (from row 1's 0) and into row 4 (from row 3's 0)
    EXPECT_EQ(n(s[0].X2), n(4.25));
    EXPECT_EQ(n(s[1].X1), n(5.75));
    EXPECT_EQ(n(s[1].Y1), n(12));
  }
}

// With whole amounts the chart of the months is the day-by-day chart over the same twelve
// rows; a fraction in the largest magnitude moves only the scale labels and the heights of
// the points; the chart of the years differs in the font of its period titles alone.
TEST_F(ListagemVariacaoPeriodos, SameChartAsDayByDayWhereAlike) {
  DadosVariacao d = pequena(TipoVariacao::Meses);
  DadosVariacao diario = d;
  static const char* const kCodigos[9] = {"11", "12", "21", "22", "24", "25", "42", "48", "88"};
  for (int c = 1; c < 10; ++c)
    diario.cabecalhos[size_t(c)] = QStringLiteral("Conta Nº") + QString::fromLatin1(kCodigos[c - 1]);
  const auto elementos = [&](const DadosVariacao& x, bool periodos, TipoVariacao tipo = TipoVariacao::Meses) {
    const ResultadoListagem r =
        periodos ? EscreverGraficoVariacaoPeriodos(x, tipo, 0) : EscreverGraficoVariacaoDiaria(x, 0);
    EXPECT_TRUE(r.ok);
    return doTitulo(r.spool, x.titulo);
  };
  const auto todos = [](const std::vector<RegElementoImpressao>& els) { return descricoes(els, 0, els.size()); };
  EXPECT_EQ(todos(elementos(diario, false)), todos(elementos(d, true)));

  // 1234.6: the whole thousand above 1235 is 2000, the fraction kept gives 1999.6.
  por(d, 11, 1, 1234.6);
  por(diario, 11, 1, 1234.6);
  const QStringList c = todos(elementos(diario, false)), e = todos(elementos(d, true));
  ASSERT_EQ(c.size(), e.size());
  int diferentes = 0;
  for (qsizetype i = 0; i < c.size(); ++i) {
    if (c[i] == e[i]) continue;
    ++diferentes;
    const bool escala = i > qsizetype(kQuadrados) && i < qsizetype(kLugares);
    const bool ponto = i > qsizetype(kLugares + 12);
    EXPECT_TRUE(escala || ponto) << i << " " << c[i].toStdString() << " / " << e[i].toStdString();
  }
  EXPECT_GT(diferentes, 0);
  EXPECT_EQ(c[1 + kQuadrados + 21].section(u'|', 0, 0), plat::FormatCurrency(2000));
  EXPECT_EQ(e[1 + kQuadrados + 21].section(u'|', 0, 0), plat::FormatCurrency(1999));

  // The years against the same rows as months: the period titles' font, and the end labels
  // at the last year instead of March; the segments are the same.
  const DadosVariacao anos = pequena(TipoVariacao::Anos);
  const std::vector<RegElementoImpressao> f = elementos(anos, true, TipoVariacao::Anos);
  const std::vector<RegElementoImpressao> g = elementos(anos, true, TipoVariacao::Meses);
  ASSERT_GT(f.size(), kLugares + 13);
  ASSERT_GT(g.size(), kLugares + 13);
  EXPECT_EQ(descricoes(f, 0, kLugares), descricoes(g, 0, kLugares));
  for (size_t i = kLugares; i < kLugares + 12; ++i) {
    QString esperado = descricao(g[i]);
    esperado.replace(QStringLiteral("|10b|"), QStringLiteral("|8|"));
    EXPECT_EQ(descricao(f[i]), esperado);
  }
  EXPECT_EQ(todos(segmentos(f)), todos(segmentos(g)));
  const auto rotulos = [](const std::vector<RegElementoImpressao>& els) {
    QStringList out;
    for (size_t i = kLugares + 13; i < els.size(); ++i)
      if (els[i].Comando.trimmed().isEmpty()) out << els[i].Texto.trimmed() + "@" + n(els[i].X2);
    return out;
  };
  EXPECT_EQ(rotulos(f), QStringList({"11@19.9", "42@19.9"}));
  EXPECT_EQ(rotulos(g), QStringList({"11@6.4", "42@6.4"}));
}

// The table page: the chart of all nine lines, then the column titles in the lines'
// colours, twelve periods as the grid shows them (months left, years centred; every row
// whatever the date), the fixed legend. The months' period titles carry the colour file's
// command.
TEST_F(ListagemVariacaoPeriodos, TablePage) {
  impressao::RegCorListagem cores = impressao::LerCoresListagem();
  cores.ComandoColunas = QStringLiteral("COR");
  ASSERT_EQ(plat::writeRecordText(pasta.file(QString::fromLatin1(impressao::kFicheiroCoresListagem)), impressao::kRegCorListagem, 1, cores),
            QString());
  for (TipoVariacao tipo : {TipoVariacao::Meses, TipoVariacao::Anos}) {
    SCOPED_TRACE(int(tipo));
    const bool meses = tipo == TipoVariacao::Meses;
    DadosVariacao d = pequena(tipo);
    por(d, 11, 9, 1234567.89);
    const ResultadoListagem r = EscreverTabelaVariacaoPeriodos(d, tipo);
    ASSERT_TRUE(r.ok);
    const std::vector<RegElementoImpressao> t = doTitulo(r.spool, d.titulo);
    const std::vector<RegElementoImpressao> g = doTitulo(EscreverGraficoVariacaoPeriodos(d, tipo, 0).spool, d.titulo);
    ASSERT_EQ(t.size(), g.size() + 1 + 9 + 12 * 10 + 1 + 9);
    for (size_t i = 0; i < g.size(); ++i) {
      const bool lugar = i >= kLugares && i < kLugares + 12;
      EXPECT_EQ(t[i].Comando.trimmed(), lugar && meses ? QStringLiteral("COR") : g[i].Comando.trimmed()) << i;
      RegElementoImpressao semComando = t[i];
      semComando.Comando = g[i].Comando;
      EXPECT_EQ(descricao(semComando), descricao(g[i])) << i;
    }
    std::set<double> cores;
    for (const auto& e : segmentos(t)) cores.insert(e.CorBorda);
    EXPECT_EQ(cores, (std::set<double>{130000, 255, 16711935, 49152}));  // every line not at 0

    const QStringList tab = descricoes(t, g.size(), t.size());
    EXPECT_EQ(tab[0], (meses ? "Mês" : "ANO") + QStringLiteral("|2|0.6|2.1|18|18.8|1/2/5|10b|0 -1|"));
    EXPECT_EQ(tab[1], "Caixa|2|2.1|4.1|18|18.8|0/130000/5|10b|0 -1|");
    EXPECT_EQ(tab[9], "Resultados|2|18.1|20.1|18|18.8|0/49152/5|10b|0 -1|");
    EXPECT_EQ(tab[10], d.linhas[0][0] + (meses ? "|0" : "|2") + "|0.6|2.1|18.8|19.4|3/4/5|8|0 -1|");
    EXPECT_EQ(tab[11], "100,00|1|2.1|4.1|18.8|19.4|3/4/5|8|0 -1|");
    EXPECT_EQ(tab[10 + 10 + 4], "-500,00|1|8.1|10.1|19.4|20|3/4/5|8|0 -1|");
    EXPECT_EQ(tab[10 + 110], d.linhas[11][0] + (meses ? "|0" : "|2") + "|0.6|2.1|25.4|26|3/4/5|8|0 -1|");
    EXPECT_EQ(tab[10 + 110 + 9], "1.234.567,89|1|18.1|20.1|25.4|26|3/4/5|8|0 -1|");
    EXPECT_EQ(tab[130], QStringLiteral("Designação das contas:|0|2|7.2|26.1|26.4|3/16777215/16777215|7b|0 0|"));
    EXPECT_EQ(tab[131], QStringLiteral("11-Caixa|0|2.2|7.2|26.5|26.8|3/16777215/16777215|7|0 0|"));
    EXPECT_EQ(tab[139], QStringLiteral("88-Resultados Liquidos|0|13.2|18.2|27.1|27.4|3/16777215/16777215|7|0 0|"));
  }
}

// The strips' steps of both kinds, in the order they are drawn.
TEST_F(ListagemVariacaoPeriodos, ProgressSteps) {
  const auto passos = [](TipoVariacao tipo, bool tabela) {
    std::vector<double> out;
    const DadosVariacao d = pequena(tipo);
    const auto f = [&](double x) { out.push_back(x); };
    EXPECT_TRUE((tabela ? EscreverTabelaVariacaoPeriodos(d, tipo, f) : EscreverGraficoVariacaoPeriodos(d, tipo, 0, f)).ok);
    return out;
  };
  std::vector<double> z{30};
  for (int r = 1; r <= 11; ++r) z.push_back(30 + r);
  for (double x : {40, 70, 90}) z.push_back(x);
  EXPECT_EQ(passos(TipoVariacao::Meses, false), z);

  std::vector<double> zb{20};
  for (int r = 1; r <= 11; ++r) zb.push_back(20 + r);
  for (int r = 1; r <= 10; ++r) zb.push_back(30 + r);
  for (int i = 0; i <= 10; ++i) zb.push_back(35 + 0.5 * i);
  for (int i = 0; i <= 10; ++i) zb.push_back(40 + 0.5 * i);
  zb.push_back(50);
  for (int r = 1; r <= 12; ++r) zb.push_back(50 + r);
  for (int r = 1; r <= 12; ++r) zb.push_back(62 + r);
  for (double x : {98, 90}) zb.push_back(x);
  EXPECT_EQ(passos(TipoVariacao::Anos, false), zb);

  std::vector<double> tz{20};
  for (int r = 1; r <= 11; ++r) tz.push_back(20 + r);
  for (int r = 1; r <= 10; ++r) tz.push_back(30 + r);
  for (double x : {40, 60, 80, 100}) tz.push_back(x);
  EXPECT_EQ(passos(TipoVariacao::Meses, true), tz);
  EXPECT_EQ(passos(TipoVariacao::Anos, true), std::vector<double>({10, 30, 40, 50, 60, 80, 100}));
}

// A spool that cannot be written is told with the file and the system's reason, is not
// left behind, and opens no preview.
TEST_F(ListagemVariacaoPeriodos, FullDiskIsReported) {
  const QString temp = pasta.windowsFolder() + "/temp";
  const DadosVariacao d = pequena(TipoVariacao::Anos);
  for (bool tabela : {false, true}) {
    SCOPED_TRACE(tabela);
    MessageRecorder ui;
    {
      const FullDisk limite(20000);
      EXPECT_FALSE(tabela ? ListarTabelaVariacaoPeriodos(d, TipoVariacao::Anos, 1)
                          : ListarGraficoVariacaoPeriodos(d, TipoVariacao::Anos, 0, 1));
    }
    EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// One page at a time among all the variation prints: while one is written, another of
// these windows or of the day-by-day window is refused and writes nothing.
TEST_F(ListagemVariacaoPeriodos, ASecondRunIsRefused) {
  MessageRecorder ui;
  const QString temp = pasta.windowsFolder() + "/temp";
  const DadosVariacao d = pequena(TipoVariacao::Meses);
  int recusadas = 0;
  const auto progresso = [&](double n) {
    if (n != 70) return;
    recusadas += !ListarTabelaVariacaoPeriodos(d, TipoVariacao::Anos, 0) + !ListarGraficoVariacao(d, 0, 0);
    EXPECT_EQ(QDir(temp).entryList(QDir::Files).size(), 1);
  };
  EXPECT_FALSE(ListarGraficoVariacaoPeriodos(d, TipoVariacao::Meses, 0, 0, progresso));
  EXPECT_EQ(recusadas, 2);
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Info->Caption(), d.titulo);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ui.texts().isEmpty());
}

// Both pages of both kinds drawn with large amounts: every text inside its own box.
TEST_F(ListagemVariacaoPeriodos, LookEveryTextInsideItsBox) {
  plat::registerFontSubstitutions();
  QFile::remove(pasta.file(QString::fromLatin1(impressao::kFicheiroCoresListagem)));
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  const double base[8] = {12345.67, 98765.43, 4500, -23456.78, -1234.5, 3456.7, 250000, -87654.32};
  const struct {
    TipoVariacao tipo;
    int conta;
    bool tabela;
    const char* nome;
  } casos[] = {{TipoVariacao::Meses, 0, false, "variacao_meses_grafico.png"},
               {TipoVariacao::Anos, 7, false, "variacao_anos_grafico_conta.png"},
               {TipoVariacao::Meses, 0, true, "variacao_meses_tabela.png"},
               {TipoVariacao::Anos, 0, true, "variacao_anos_tabela.png"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosVariacao d = grelha(c.tipo, {});
    const int fim = c.tipo == TipoVariacao::Meses ? 8 : 12;
    for (int r = 1; r <= fim; ++r) {
      double soma = 0;
      for (int k = 1; k <= 8; ++k) {
        const double v = base[k - 1] * (1 + 0.07 * r);
        por(d, size_t(r - 1), size_t(k), v);
        soma += v;
      }
      por(d, size_t(r - 1), 9, soma);
    }
    const ResultadoListagem r =
        c.tabela ? EscreverTabelaVariacaoPeriodos(d, c.tipo) : EscreverGraficoVariacaoPeriodos(d, c.tipo, c.conta);
    ASSERT_TRUE(r.ok);
    int vistos = 0;
    TextosNaCaixa(impressao::IndiceSpool::ler(r.spool), dir, c.nome, vistos);
    if (HasFatalFailure()) return;
    EXPECT_GT(vistos, 30);
  }
}

}  // namespace listagemvariacaoperiodos_test
