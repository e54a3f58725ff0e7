#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

#include <algorithm>
#include <cstring>
#include <set>

#include "accounts/listagemdiario.h"
#include "accounts/ziv41.h"
#include "common/datas.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "controls/txt/txt.h"
#include "platform/dates.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvoimagem.h"
#include "printing/paginacao.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "printing/testsupport/alvomedido.h"

namespace listagemdiario_test {

using impressao::IndiceSpool;
using impressao::ResultadoListagem;

using namespace contas;

using comum::ValorData;

using namespace banco;
using namespace calvtest;
using namespace caixa;

RegDiario mov(double n, const QString& data, const QString& codigo, float tipo, double receita, double despesa,
              const QString& hist = QStringLiteral("Quota"), float estado = 0) {
  RegDiario m;
  m.NumRegisto = n;
  m.Data = data;
  m.CodInt = 1;
  m.Codigo = codigo;
  m.TipoDocumento = tipo;
  m.Receita = plat::Currency::fromDouble(receita);
  m.Despesa = plat::Currency::fromDouble(despesa);
  m.Historico = hist;
  m.Estado = estado;
  return m;
}

QByteArray bytes(const std::vector<RegDiario>& d) {
  QByteArray b;
  for (const auto& m : d) b += kRegDiario.encode(m);
  return b;
}

// Registers 1 to `registoAte` of type 1 in the period, every account and description.
CamposFiltroDiario camposTipo1(const QString& registoAte, const QString& desde, const QString& ate) {
  CamposFiltroDiario c;
  c.registoDe = "1";
  c.registoAte = registoAte;
  c.desde = desde;
  c.ate = ate;
  c.contaDe = "0";
  c.contaAte = "9";
  c.historicoAte = "zzzz";
  c.docDe = c.docAte = 0;
  return c;
}

std::set<int> registos(const ConsultaDiario& c) {
  std::set<int> s;
  for (size_t i = 0; i < c.linhas.size(); ++i) {
    EXPECT_EQ(c.movimento(i).NumRegisto, c.linhas[i].numRegisto);
    s.insert(int(c.linhas[i].numRegisto));
  }
  return s;
}

// The query fields of every movement of 2024 and before, registers 1 to 9, type 1.
CamposFiltroDiario camposTodos() { return camposTipo1("9", "01-01-0100", "31-12-2024"); }

TEST(ListagemDiario, FilterCases) {
  const std::vector<RegDiario> d = {
      mov(1, "29-02-2024", "611", 1, 10, 0),
      mov(2, "01-03-2024", "611", 1, 10, 0),
      mov(3, "31-03-2024", "61", 2, 10, 0),
      mov(4, "01-04-2024", "611", 1, 10, 0),
      mov(5, "15-03-2024", "62", 1, 10, 0),
      mov(6, "15-03-2024", "6", 1, 10, 0),
      mov(7, "15-03-2024", "621", 1, 10, 0),
      mov(8, "15-03-2024", "611", 0, 10, 0),                     // type 0: never listed
      mov(9, "15-03-2024", "611", 3, 10, 0),                     // type 3
      mov(10, "sem data", "611", 1, 10, 0),                      // no date
      mov(11, "01-01-1900", "611", 1, 10, 0),
      mov(12, "15-03-2024", "611", 1, 10, 0, "ZZZZA"),           // after "zzzz"
      mov(13, "15-03-2024", "611", 1, 10, 0, "Quota", 1),        // status 1: neither
      mov(14, "15-03-2024", "611", 1, 10, 0, "Quota", 2),        // annulled
      mov(15, "15-03-2024", "62", 1, 10, 0, "Quota", 2),
      mov(16, "15-03-2024", "621", 1, 10, 0, "Quota", 2),
      mov(0, "15-03-2024", "62", 1, 10, 0, "Quota", 2),          // no register number
      mov(18, "sem data", "62", 1, 10, 0, "Quota", 2),
  };
  const QByteArray b = bytes(d);
  struct Caso {
    const char* nome;
    ModoDiario modo;
    CamposFiltroDiario c;
    std::set<int> esperado;
  };
  auto campos = [](QString de, QString ate, QString c1, QString c2, int d1 = 0, int d2 = 2,
                   QString h1 = QString(), QString h2 = QStringLiteral("zzzz")) {
    CamposFiltroDiario c;
    c.registoDe = QStringLiteral("1");
    c.registoAte = QStringLiteral("100");
    c.desde = de;
    c.ate = ate;
    c.contaDe = c1;
    c.contaAte = c2;
    c.historicoDe = h1;
    c.historicoAte = h2;
    c.docDe = d1;
    c.docAte = d2;
    return c;
  };
  const Caso casos[] = {
      {"dates inclusive, no-date passes", ModoDiario::Validos,
       campos("01-03-2024", "31-03-2024", "0", "9"), {2, 3, 5, 6, 7, 9, 10}},
      {"01-01-0100 has no lower bound", ModoDiario::Validos,
       campos("01-01-0100", "31-03-2024", "0", "9"), {1, 2, 3, 5, 6, 7, 9, 10, 11}},
      {"the z bound takes the sub-accounts", ModoDiario::Validos,
       campos("01-01-0100", "31-12-2024", "61", "61z"), {1, 2, 3, 4, 9, 10, 11}},
      {"document type positions 0..0 are type 1", ModoDiario::Validos,
       campos("01-03-2024", "31-03-2024", "0", "9", 0, 0), {2, 5, 6, 7, 10}},
      {"position 1..2 are types 2..3", ModoDiario::Validos,
       campos("01-03-2024", "31-03-2024", "0", "9", 1, 2), {3, 9}},
      {"history range", ModoDiario::Validos,
       campos("01-03-2024", "31-03-2024", "0", "9", 0, 2, "zzzz", "zzzzz"), {12}},
      {"register range", ModoDiario::Validos,
       [&] {
         auto c = campos("01-01-0100", "31-12-2024", "0", "9");
         c.registoDe = QStringLiteral("3");
         c.registoAte = QStringLiteral("6");
         return c;
       }(),
       {3, 4, 5, 6}},
      {"a register bound that is no number is 0", ModoDiario::Validos,
       [&] {
         auto c = campos("01-01-0100", "31-12-2024", "0", "9");
         c.registoAte = QStringLiteral("x");
         return c;
       }(),
       {}},
      {"annulled: equal bounds unchanged, no-date counts 0", ModoDiario::Anulados,
       campos("01-03-2024", "31-03-2024", "62", "62"), {15}},
      {"annulled: every account", ModoDiario::Anulados,
       campos("01-03-2024", "31-03-2024", "0", "9"), {14, 15, 16}},
  };
  for (const Caso& c : casos) {
    const FiltroDiario f = MontarFiltroDiario(c.c, c.modo);
    EXPECT_EQ(registos(ConsultarDiario(b, f)), c.esperado) << c.nome;
    // The single-record test agrees with the scan.
    for (const RegDiario& m : d)
      EXPECT_EQ(PassaFiltroDiario(m, f), c.esperado.count(int(m.NumRegisto)) == 1 && m.NumRegisto > 0)
          << c.nome << " reg " << m.NumRegisto;
  }
}

TEST(ListagemDiario, SortedByDateWithRunningBalanceAndTotals) {
  const std::vector<RegDiario> d = {mov(1, "10-03-2024", "6", 1, 100, 0), mov(2, "sem data", "6", 1, 0, 5),
                                    mov(3, "02-03-2024", "6", 1, 0, 30), mov(4, "10-03-2024", "6", 1, 1.5, 0)};
  const auto l = ConsultarDiario(bytes(d), MontarFiltroDiario(camposTodos(), ModoDiario::Validos)).linhas;
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].numRegisto, 3);
  EXPECT_EQ(l[1].numRegisto, 1);  // equal dates keep the file order
  EXPECT_EQ(l[2].numRegisto, 4);
  EXPECT_EQ(l[3].numRegisto, 2);  // no date last
  const auto s = SaldosAcumulados(l);
  EXPECT_EQ(TextoValor(s[3]), QStringLiteral("66,50"));
  const TotaisDiario t = SomarDiario(l);
  EXPECT_EQ(TextoTotal(t.receitas), QStringLiteral("101,50"));
  EXPECT_EQ(TextoTotal(t.despesas), QStringLiteral("35,00"));
  EXPECT_EQ(TextoTotal(t.resultado()), QStringLiteral("66,50"));
}

TEST(ListagemDiario, LinkCheckColours) {
  const QString data = QStringLiteral("05-03-2024");
  const plat::Currency valor = plat::Currency::fromDouble(12.3);
  const quint32 G = kCorVerde, R = kCorVermelho;
  struct CasoCaixa {
    float sit;
    bool mesmaData, mesmoValor;
    int coluna;
    quint32 cor;
    bool revelar;
  } caixa[] = {
      {0, true, true, 11, G, false}, {2, true, true, 11, R, true},  {0, false, true, -1, 0, false},
      {0, true, false, -1, 0, false}, {2, false, true, -1, 0, false}, {1, true, true, -1, 0, false},
  };
  for (const auto& k : caixa) {
    RegCaxHis c;
    c.NReg = 1;
    c.Data = k.mesmaData ? data : QStringLiteral("06-03-2024");
    c.VEnt = 20;
    c.VSai = k.mesmoValor ? 7.7 : 7.6;  // 20 - 7.7 = 12.3 in floating point, not exactly
    c.Sit = k.sit;
    const MarcaLigacao m = MarcaCaixa(data, valor, c);
    EXPECT_EQ(m.coluna, k.coluna) << k.sit << k.mesmaData << k.mesmoValor;
    if (k.coluna >= 0) {
      EXPECT_EQ(m.cor, k.cor);
      EXPECT_EQ(m.revelar, k.revelar);
    }
  }
  struct CasoBanco {
    float sit;
    bool mesmaData, mesmoValor;
    int coluna;
    quint32 cor;
    bool revelar;
  } banco[] = {
      {1, true, true, 12, G, false},  {1, false, true, 1, G, false},  {1, true, false, 9, G, false},
      {2, false, true, 1, R, true},   {2, true, false, 9, R, true},   {2, true, true, 12, R, false},
      {1, false, false, -1, 0, false}, {2, false, false, -1, 0, false}, {0, true, true, -1, 0, false},
  };
  for (const auto& k : banco) {
    RegMovBancario b;
    b.NReg = 1;
    b.DataMov = k.mesmaData ? data : QStringLiteral("06-03-2024");
    b.Deb = k.mesmoValor ? 12.3 : 12.31;
    b.sit = k.sit;
    const MarcaLigacao m = MarcaBanco(data, valor, b);
    EXPECT_EQ(m.coluna, k.coluna) << k.sit << k.mesmaData << k.mesmoValor;
    if (k.coluna >= 0) {
      EXPECT_EQ(m.cor, k.cor);
      EXPECT_EQ(m.revelar, k.revelar);
    }
  }

  // Links through the files: 0 and outside the files give no mark.
  RegCaxHis c;
  c.NReg = 1;
  c.Data = data;
  c.VEnt = 12.3;
  RegMovBancario b;
  b.NReg = 1;
  b.DataMov = data;
  b.Deb = 12.3;
  b.sit = 2;
  const LigacoesDiario lig(kRegCaxHis.encode(c), kRegMovBancario.encode(b));
  RegDiario m = mov(1, "05-03-2024", "6", 1, 12.3, 0);
  m.LigacaoCaixa = 1;
  m.LigacaoBanco = 1;
  auto marcas = lig.marcas(m);
  ASSERT_EQ(marcas.size(), 2u);
  EXPECT_EQ(marcas[0].coluna, 11);
  EXPECT_EQ(marcas[1].coluna, 12);
  EXPECT_EQ(marcas[1].cor, kCorVermelho);
  m.LigacaoCaixa = 0;
  m.LigacaoBanco = 2;
  EXPECT_TRUE(lig.marcas(m).empty());
}

TEST(ListagemDiario, HeaderSortAndSomaGrid) {
  plat::Grelha g;
  g.setFormatString(QStringLiteral("NºReg|Data|NºConta|<Descrição|<Histórico|<Documento|<NºDoc|Receita|Despesa|Soma|"
                                   "Data|Reg.Cx|Reg.Bk|d|C"));
  const std::vector<RegDiario> d = {mov(1, "10-01-2024", "6", 1, 1000, 0), mov(2, "05-02-2023", "6", 1, 0, 20),
                                    mov(3, "01-01-2024", "6", 1, 200, 0), mov(4, "20-12-2023", "6", 1, 0, 3.5)};
  const QStringList tipos{QStringLiteral("Recibo")};
  g.setRows(int(d.size()) + 1);
  for (size_t i = 0; i < d.size(); ++i) {
    MovimentoListado l;
    l.dataValida = true;
    l.serial = int(ValorData(d[i].Data));
    const QStringList c = CelulasMovimento(d[i], l, {}, {}, tipos, ModoDiario::Validos);
    for (int k = 0; k < c.size(); ++k) g.setTextMatrix(int(i) + 1, k, c[k]);
    g.setRowData(int(i) + 1, (d[i].Receita - d[i].Despesa).raw);  // as the query leaves it
  }
  g.setRow(2);
  g.setCol(0);
  g.setCellBackColor(kCorVerde);  // a mark moves with its row

  auto coluna = [&](int c) {
    QStringList s;
    for (int r = 1; r < g.Rows(); ++r) s << g.TextMatrix(r, c);
    return s;
  };
  // "Receita": by amount (1000 sorts after 200, unlike the text "1.000,00" < "200,00").
  // Equal revenues are ordered by the expense, the next key.
  OrdenarPorCabecalho(g, 7, ModoDiario::Validos);
  EXPECT_EQ(coluna(0), (QStringList{"4", "2", "3", "1"}));
  EXPECT_EQ(coluna(9), (QStringList{"-3,50", "-23,50", "176,50", "1.176,50"}));
  g.setRow(2);
  g.setCol(0);
  EXPECT_EQ(g.CellBackColor(), kCorVerde);
  // "Data": by day serial, not by the "dd-mm-yyyy" text.
  OrdenarPorCabecalho(g, 1, ModoDiario::Validos);
  EXPECT_EQ(coluna(0), (QStringList{"2", "4", "3", "1"}));
  // "Despesa": by the expense amount; equal amounts keep their order.
  OrdenarPorCabecalho(g, 8, ModoDiario::Validos);
  EXPECT_EQ(coluna(0), (QStringList{"3", "1", "4", "2"}));
  EXPECT_EQ(coluna(9).last(), QStringLiteral("1.176,50"));
  // The click on a row other than the header is the window's matter; a bad column does nothing.
  OrdenarPorCabecalho(g, 99, ModoDiario::Validos);
  EXPECT_EQ(coluna(0), (QStringList{"3", "1", "4", "2"}));
}

// Amounts of four decimals show rounded to the cent: the balance a header sort writes adds
// the movements' amounts, not the cents their cells show, so it agrees with the balance the
// query wrote and with the total.
TEST(ListagemDiario, RunningBalanceAfterASortAddsTheAmounts) {
  TempProgramFolder pasta;
  pasta.write(kFicheiroDiario, bytes({mov(1, "02-01-2024", "6", 1, 0.005, 0), mov(2, "01-01-2024", "6", 1, 0.005, 0),
                                      mov(3, "03-01-2024", "6", 1, 0, 0.0049)}));
  const CamposFiltroDiario c = camposTipo1("3", "01-01-2024", "31-12-2024");
  plat::Grelha g;
  g.setFormatString(QStringLiteral("NºReg|Data|NºConta|<Descrição|<Histórico|<Documento|<NºDoc|Receita|Despesa|Soma|"
                                   "Data|Reg.Cx|Reg.Bk|d|C"));
  const PreenchimentoDiario r = PreencherGrelhaDiario(g, MontarFiltroDiario(c, ModoDiario::Validos), {"Recibo"});
  ASSERT_EQ(r.linhas, 3u);
  auto coluna = [&](int k) {
    QStringList s;
    for (int i = 1; i < g.Rows(); ++i) s << g.TextMatrix(i, k);
    return s;
  };
  EXPECT_EQ(coluna(7), (QStringList{"0,01", "0,01", "0,00"}));
  const QStringList saldos{"0,01", "0,01", "0,01"};  // 0,005; 0,01; 0,0051
  EXPECT_EQ(coluna(9), saldos);
  OrdenarPorCabecalho(g, 1, ModoDiario::Validos);  // the same order, by date
  EXPECT_EQ(coluna(0), (QStringList{"2", "1", "3"}));
  EXPECT_EQ(coluna(9), saldos);
  OrdenarPorCabecalho(g, 8, ModoDiario::Validos);  // by expense: movement 3 last
  EXPECT_EQ(coluna(0).last(), QStringLiteral("3"));
  EXPECT_EQ(coluna(9).last(), QStringLiteral("0,01"));
}

DadosImpressaoDiario dadosImpressao(int n, const QString& de = "1", const QString& ate = "99") {
  DadosImpressaoDiario d;
  d.desde = "01-01-2024";
  d.ate = "31-12-2024";
  d.paginaDe = de;
  d.paginaAte = ate;
  for (int i = 1; i <= n; ++i)
    d.linhas.push_back({QString::number(i), "05-03-2024", "611", "Quotas", "Quota", "Recibo", "R1", "10,00", "0,00",
                        "10,00"});
  return d;
}

std::optional<impressao::RegElementoImpressao> texto(const std::vector<impressao::RegElementoImpressao>& els, const QString& t) {
  return impressao::ElementoComTexto(els, t);
}

int linhasDaPagina(const IndiceSpool& ix, qint16 p) {
  int n = 0;
  for (const auto& e : ix.elementosDaPagina(p))
    if (e.X1 == 0 && e.X2 == 1.4 && e.Y1 >= 5.6) ++n;  // the register cell of a row
  return n;
}

TEST(ListagemDiario, PrintPaginationFromTheSpool) {
  TempProgramFolder pasta;
  struct Caso {
    int linhas;
    qint16 paginas;
    std::vector<int> porPagina;
    double rodapeY1;  // of the last page
  } casos[] = {{34, 1, {34}, 26.4}, {35, 2, {34, 1}, 6.6}, {68, 2, {34, 34}, 26.4}};
  for (const Caso& c : casos) {
    const ResultadoListagem r = ImprimirDiario(dadosImpressao(c.linhas, "1", QString::number(c.paginas)));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, c.paginas);
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    for (qint16 p = 1; p <= c.paginas; ++p) {
      EXPECT_EQ(linhasDaPagina(ix, p), c.porPagina[size_t(p - 1)]) << c.linhas << " page " << p;
      const auto els = ix.elementosDaPagina(p);
      const auto rod = texto(els, impressao::TextoPaginaDe(p, c.paginas));
      ASSERT_TRUE(rod) << c.linhas << " page " << p;
      EXPECT_NEAR(rod->Y1, p == c.paginas ? c.rodapeY1 : 26.4, 1e-9);
      EXPECT_NEAR(rod->Y2 - rod->Y1, 0.6, 1e-9);
      EXPECT_TRUE(texto(els, "Listagem de Receitas e Despesas"));
      EXPECT_TRUE(texto(els, "Desde 01-01-2024 até 31-12-2024"));
    }
    if (c.linhas == 35) {
      const auto r35 = texto(ix.elementosDaPagina(2), "35");
      ASSERT_TRUE(r35);
      EXPECT_NEAR(r35->Y1, 5.6, 1e-9);
      EXPECT_NEAR(r35->Y2, 6.2, 1e-9);
    }
    QFile::remove(r.spool);
  }

  // Page range 2 to 2 of three pages: heads and footers everywhere, rows on page 2 only.
  ResultadoListagem r = ImprimirDiario(dadosImpressao(80, "2", "2"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.listaPaginas, QStringList{"2"});
  IndiceSpool ix = IndiceSpool::ler(r.spool);
  EXPECT_EQ(linhasDaPagina(ix, 1), 0);
  EXPECT_EQ(linhasDaPagina(ix, 2), 34);
  EXPECT_EQ(linhasDaPagina(ix, 3), 0);
  EXPECT_NEAR(texto(ix.elementosDaPagina(1), "Página Nº1 de 3")->Y1, 6.0, 1e-9);
  EXPECT_TRUE(texto(ix.elementosDaPagina(3), "Página Nº3 de 3"));
  QFile::remove(r.spool);

  // First page after the last: no rows, an empty page list.
  r = ImprimirDiario(dadosImpressao(40, "2", "1"));
  EXPECT_TRUE(r.listaPaginas.isEmpty());
  ix = IndiceSpool::ler(r.spool);
  EXPECT_EQ(linhasDaPagina(ix, 1) + linhasDaPagina(ix, 2), 0);
  QFile::remove(r.spool);

  // No rows: the head of page 1 and its footer naming a page count of 0; one day's title.
  DadosImpressaoDiario vazio = dadosImpressao(0, "1", "0");
  vazio.desde = vazio.ate = "05-03-2024";
  r = ImprimirDiario(vazio);
  ix = IndiceSpool::ler(r.spool);
  EXPECT_TRUE(texto(ix.elementosDaPagina(1), "Página Nº1 de 0"));
  EXPECT_TRUE(texto(ix.elementosDaPagina(1), "Diário de Receitas e Despesas"));
  EXPECT_TRUE(texto(ix.elementosDaPagina(1), "Do dia 05-03-2024"));
  QFile::remove(r.spool);

  // The annulled listing: eight column titles without "NºReg", no register cell.
  DadosImpressaoDiario an = dadosImpressao(3);
  an.modo = ModoDiario::Anulados;
  r = ImprimirDiario(an);
  ix = IndiceSpool::ler(r.spool);
  const auto els = ix.elementosDaPagina(1);
  EXPECT_FALSE(texto(els, "NºReg"));
  EXPECT_TRUE(texto(els, "Listagem de Registos Anulados"));
  EXPECT_EQ(texto(els, "Data")->X2, 2);
  EXPECT_EQ(linhasDaPagina(ix, 1), 0);
  QFile::remove(r.spool);
}

// The window's rows are written straight from the record bytes into one reused line; they
// must read exactly as the cells of the decoded movement, odd records included.
TEST(ListagemDiario, RowFromRecordBytesMatchesTheDecodedCells) {
  std::vector<RegDiario> d = {
      mov(1, "05-03-2024", "  611", 2, 1234567.891, 0, QStringLiteral("  Água e luz\t")),
      mov(12.5, "31-02-2024", "62 ", 9, 0, 0.00005, QStringLiteral("€ fatura \u00A0")),
      mov(3, "", "", 0, -42.1234, 1e9, QString()),
      mov(4e15, "1-1-2024", "7211", 1, 0.5, 0.004, QStringLiteral("\u0152uvre ~ \u2026")),
  };
  d[0].CodInt = 2;
  d[1].CodInt = 99;  // no such account
  d[2].CodInt = -1;
  d[0].NumDocumento = QStringLiteral(" 12/2024 ");
  d[0].LigacaoCaixa = 7;
  d[1].LigacaoBanco = 3.5;
  d[3].LigacaoCaixa = -2;
  const std::vector<QString> nomes{QStringLiteral("Quotas"), QStringLiteral("Água")};
  const QStringList tipos{QStringLiteral("Recibo"), QStringLiteral("Factura")};
  plat::LinhaGrelha linha;
  for (ModoDiario modo : {ModoDiario::Validos, ModoDiario::Anulados}) {
    for (size_t i = 0; i < d.size(); ++i) {
      const QByteArray b = kRegDiario.encode(d[i]);
      const RegDiario m = kRegDiario.decode(b.constData());
      MovimentoListado l;
      const double serial = ValorData(m.Data);
      l.dataValida = serial != 0;
      l.serial = int(serial);
      const plat::Currency saldo = plat::Currency::fromDouble(i % 2 ? -1234.565 : 99.995);
      const QStringList esperado = CelulasMovimento(m, l, saldo, nomes, tipos, modo);
      LinhaMovimento(linha, b.constData(), l, saldo, nomes, tipos, modo);
      QStringList obtido;
      for (int k = 0; k < linha.celulas(); ++k) obtido << linha.celula(k).toString();
      EXPECT_EQ(obtido, esperado) << i;
    }
  }
}

// Every cell of a printed row stays inside its own column, also the longest document type
// ("Transferência Bancária" beside "NºDoc."), printed at most a point below its size.
TEST(ListagemDiario, PrintedCellsStayInsideTheirColumns) {
  TempProgramFolder pasta;
  plat::registerFontSubstitutions();
  DadosImpressaoDiario d = dadosImpressao(1);
  d.linhas[0][4] = QStringLiteral("Pagamento da renda da sede ao senhorio de Março");
  d.linhas[0][5] = QStringLiteral("Transferência Bancária");
  d.linhas[0][6] = QStringLiteral("TB-2024-00123");
  const ResultadoListagem r = ImprimirDiario(d);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  // With CALV_PNG_DIR set the spool is kept there, to look at with spooldump.
  if (!qEnvironmentVariableIsEmpty("CALV_PNG_DIR"))
    QFile::copy(r.spool, qEnvironmentVariable("CALV_PNG_DIR") + QStringLiteral("/diario.spool"));
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  for (qint16 preview : {qint16(0), qint16(-1)}) {
    SCOPED_TRACE(preview);
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
    AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, 1, 1, preview);
    const double desvio = preview == -1 ? 0.3 : 0;
    // Column bounds of the written cells, from the spool itself.
    for (const impressao::RegElementoImpressao& e : ix.elementosDaPagina(1)) {
      const QString t = e.Texto.trimmed();
      if (e.Y1 < 5.6 || t.isEmpty()) continue;
      // The text drawn from this element: the same text starting inside its column.
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(), [&](const auto& a) {
        return a.texto == t && a.x >= e.X1 + desvio - 1e-9 && a.x < e.X2 + desvio;
      });
      ASSERT_NE(it, alvo.textos.end()) << t.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + desvio) << t.toStdString() << " at " << it->fonte.tamanho << " pt, "
                                                     << it->fonte.estiramento << " %";
    }
    auto tipo = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                             [](const auto& a) { return a.texto == QStringLiteral("Transferência Bancária"); });
    ASSERT_NE(tipo, alvo.textos.end());
    EXPECT_LE(tipo->x + tipo->largura, 12.6 + desvio);  // left of the "NºDoc." cell
    EXPECT_GE(tipo->fonte.tamanho, 7);
  }
}

// A large listing read from the file gives the same rows as from the bytes in memory. A
// diary cut short before its rows are written lists nothing and says why.
TEST(ListagemDiario, LargeListingFromTheFileAndACutDiaryIsAFailure) {
  TempProgramFolder pasta;
  constexpr int kRegistos = 240000;  // 34 MB
  QByteArray b(qsizetype(kRegistos) * 143, '\0');
  const QByteArray modelo = kRegDiario.encode(mov(1, "01-01-2024", "6", 1, 1, 0));
  for (int i = 0; i < kRegistos; ++i) {
    char* p = b.data() + qsizetype(i) * 143;
    std::memcpy(p, modelo.constData(), 143);
    const double n = i + 1;
    std::memcpy(p, &n, 8);
    // Mostly in date order; every 30,000th movement is dated before all the others.
    const QByteArray data = i % 30000 == 29999 ? QByteArray("01-01-2020")
                                               : plat::dateText(int(ValorData("01-01-2021")) + i / 200).toLatin1();
    std::memcpy(p + 8, data.constData(), 10);
  }
  pasta.write(kFicheiroDiario, b);
  CamposFiltroDiario c = camposTodos();
  c.registoAte = QString::number(kRegistos);
  c.ate = "31-12-2030";
  const FiltroDiario f = MontarFiltroDiario(c, ModoDiario::Validos);
  DadosGrelhaDiario d = LerDadosGrelhaDiario(f);
  const ConsultaDiario esperado = ConsultarDiario(b, f);
  ASSERT_EQ(d.consulta.linhas.size(), size_t(kRegistos));
  ASSERT_EQ(esperado.linhas.size(), size_t(kRegistos));
  EXPECT_EQ(d.consulta.linhas[0].numRegisto, 30000);  // the early dates first
  for (size_t i = 0; i < size_t(kRegistos); ++i) {
    ASSERT_EQ(d.consulta.linhas[i].numRegisto, esperado.linhas[i].numRegisto) << i;
    const char* p = d.consulta.registo(i);
    ASSERT_NE(p, nullptr) << i;
    ASSERT_EQ(std::memcmp(p, esperado.registo(i), 143), 0) << i;
    // The copy holds the file's own record, also those copied before its room grew.
    ASSERT_EQ(std::memcmp(p, b.constData() + (qsizetype(d.consulta.linhas[i].numRegisto) - 1) * 143, 143), 0) << i;
  }

  pasta.write(kFicheiroDiario, b.left(143 * 1000));
  plat::Grelha g;
  g.setCols(15);
  const PreenchimentoDiario r = PreencherGrelhaDiario(g, d, {QStringLiteral("Recibo")});
  EXPECT_TRUE(r.erro.contains(kFicheiroDiario)) << r.erro.toStdString();
  EXPECT_EQ(r.linhas, 0u);
  EXPECT_EQ(g.Rows(), 1);
}

// The query into the grid from the files: each row shows the cells of its movement in date
// order, with its link colour; the rows keep what the query read when the diary changes
// afterwards, and sort and sum as stored texts do. A new query leaves nothing of the last.
TEST(ListagemDiario, GridRowsFromTheQueryAsReadOnce) {
  TempProgramFolder pasta;
  std::vector<RegDiario> d = {mov(1, "10-03-2024", "611", 1, 100, 0, QStringLiteral("Quota de março")),
                              mov(2, "02-03-2024", "62", 1, 0, 30.5, QStringLiteral("Água")),
                              mov(3, "sem data", "611", 1, 7, 0), mov(4, "05-03-2024", "611", 1, 12.3, 0)};
  d[3].LigacaoCaixa = 1;
  pasta.write(kFicheiroDiario, bytes(d));
  RegCaxHis c;
  c.NReg = 1;
  c.Data = QStringLiteral("05-03-2024");
  c.VEnt = 12.3;
  pasta.write(kFicheiroCaixa, kRegCaxHis.encode(c));
  CamposFiltroDiario campos = camposTodos();
  const FiltroDiario f = MontarFiltroDiario(campos, ModoDiario::Validos);
  const QStringList tipos{QStringLiteral("Recibo")};
  plat::Grelha g;
  g.setFormatString(QStringLiteral("NºReg|Data|NºConta|<Descrição|<Histórico|<Documento|<NºDoc|Receita|Despesa|Soma|"
                                   "Data|Reg.Cx|Reg.Bk|d|C"));
  const PreenchimentoDiario r = PreencherGrelhaDiario(g, f, tipos);
  ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
  ASSERT_EQ(r.linhas, 4u);
  ASSERT_EQ(g.Rows(), 5);
  EXPECT_EQ(TextoTotal(r.totais.resultado()), QStringLiteral("88,80"));

  auto linha = [&](int row) {
    QStringList s;
    for (int k = 0; k < g.Cols(); ++k) s << g.TextMatrix(row, k);
    return s;
  };
  auto coluna = [&](int col) {
    QStringList s;
    for (int row = 1; row < g.Rows(); ++row) s << g.TextMatrix(row, col);
    return s;
  };
  const ConsultaDiario esperado = ConsultarDiario(bytes(d), f);
  const auto saldos = SaldosAcumulados(esperado.linhas);
  for (size_t i = 0; i < esperado.linhas.size(); ++i)
    EXPECT_EQ(linha(int(i) + 1), CelulasMovimento(esperado.movimento(i), esperado.linhas[i], saldos[i], {}, tipos,
                                                  ModoDiario::Validos))
        << i;
  EXPECT_EQ(coluna(0), (QStringList{"2", "4", "1", "3"}));
  g.setRow(2);
  g.setCol(11);
  EXPECT_EQ(g.CellBackColor(), kCorVerde);

  // Replaced after the query by a new file, as every rewrite of the whole diary puts it in:
  // the rows still show what the query listed.
  std::vector<RegDiario> outro = d;
  for (RegDiario& m : outro) m.Historico = QStringLiteral("Mudado");
  pasta.write(QStringLiteral("novo.db_"), bytes(outro));
  ASSERT_EQ(std::rename(QFile::encodeName(pasta.file(QStringLiteral("novo.db_"))).constData(),
                        QFile::encodeName(pasta.file(kFicheiroDiario)).constData()),
            0);
  g.FonteMudou();  // nothing kept of rows made before
  EXPECT_EQ(coluna(4), (QStringList{"Água", "Quota", "Quota de março", "Quota"}));

  OrdenarPorCabecalho(g, 7, ModoDiario::Validos);
  EXPECT_EQ(coluna(0), (QStringList{"2", "3", "4", "1"}));
  EXPECT_EQ(coluna(9), (QStringList{"-30,50", "-23,50", "-11,20", "88,80"}));
  g.setRow(3);
  g.setCol(11);
  EXPECT_EQ(g.CellBackColor(), kCorVerde);  // the mark moved with movement 4

  // The next query, of one movement: its own cells, no colour left from the last.
  campos.registoAte = "2";
  campos.registoDe = "2";
  const PreenchimentoDiario r2 = PreencherGrelhaDiario(g, MontarFiltroDiario(campos, ModoDiario::Validos), tipos);
  ASSERT_EQ(r2.linhas, 1u);
  ASSERT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("Mudado"));
  for (int k = 0; k < g.Cols(); ++k) {
    g.setRow(1);
    g.setCol(k);
    EXPECT_NE(g.CellBackColor(), kCorVerde) << k;
  }
}

// A diary of odd movements: ties on every column, register numbers and amounts that are no
// whole numbers, codes that read as numbers and codes that do not, texts alike but for
// case, dates that are none, links of every kind and a cash and a bank file for the marks.
struct DiarioVariado {
  std::vector<RegDiario> d;
  DiarioVariado(float estado) {
    const QString datas[] = {"05-03-2024", "01-03-2024", "sem data", "05-03-2024", "31-02-2024", "10-01-2023"};
    const QString codigos[] = {"611", "62", "6a", "611", "ABC", "7"};
    const QString historicos[] = {"Quota", "quota", "Água", "água", "", "Renda 12"};
    const QString documentos[] = {"12/2024", "7", "", "12/2024", "A-1"};
    const double valores[] = {10, 0, 0.005, 1000, 10, 2.5};
    for (int i = 0; i < 40; ++i) {
      RegDiario m = mov(i % 7 == 3 ? i + 0.5 : (i % 11 == 5 ? 4 : i + 1), datas[i % 6], codigos[(i * 5) % 6],
                        float(1 + i % 2), valores[i % 6], valores[(i * 5 + 2) % 6], historicos[(i * 3) % 6], estado);
      m.CodInt = i % 4 == 0 ? 99 : 1 + i % 3;
      m.NumDocumento = documentos[i % 5];
      m.LigacaoCaixa = i % 5 == 0 ? 1 + (i / 5) % 3 : 0;
      m.LigacaoBanco = i % 3 == 0 ? (i % 2 ? 2.5 : 1) : 0;
      d.push_back(m);
    }
  }
  // The query fields that list all of them.
  static CamposFiltroDiario campos() {
    CamposFiltroDiario c = camposTipo1("100", "01-01-0100", "31-12-2030");
    c.contaAte = QStringLiteral("zzzz");
    c.docAte = 1;
    return c;
  }
  // A listing grid of the mode, as the window sets it up.
  static void formato(plat::Grelha& g, ModoDiario modo) {
    g.setFormatString(QStringLiteral("NºReg|Data|NºConta|<Descrição|<Histórico|<Documento|<NºDoc|Receita|Despesa|"
                                     "Soma|Data%1")
                          .arg(modo == ModoDiario::Validos ? QStringLiteral("|Reg.Cx|Reg.Bk|d|C") : QString()));
  }
};

// Every header sort of the rows the query keeps as values, one after another, leaves the
// rows, their balance and their colours as the same sorts leave the same texts stored in a
// grid; on both listings.
TEST(ListagemDiario, HeaderSortsOfTheQueryRowsAgreeWithSortsOfTheirTexts) {
  TempProgramFolder pasta;
  RegCaxHis c;
  c.NReg = 1;
  c.Data = QStringLiteral("05-03-2024");
  c.VEnt = 10;
  c.VSai = 0.005;
  c.Sit = 2;
  QByteArray caixa = kRegCaxHis.encode(c);
  c.Data = QStringLiteral("01-03-2024");
  c.Sit = 0;
  caixa += kRegCaxHis.encode(c) + kRegCaxHis.encode(c);
  pasta.write(kFicheiroCaixa, caixa);
  RegMovBancario b;
  b.NReg = 1;
  b.DataMov = QStringLiteral("05-03-2024");
  b.Deb = 1000;
  b.sit = 1;
  pasta.write(kFicheiroMovBancarios, kRegMovBancario.encode(b));
  RegConta conta;
  for (const char* nome : {"Quotas", "Água", "quotas"}) {
    conta.Designacao = QString::fromUtf8(nome);
    QByteArray r = pasta.read(kFicheiroContas);
    pasta.write(kFicheiroContas, r + kRegConta.encode(conta));
  }
  const QStringList tipos{QStringLiteral("Recibo"), QStringLiteral("Factura")};
  for (const ModoDiario modo : {ModoDiario::Validos, ModoDiario::Anulados}) {
    SCOPED_TRACE(modo == ModoDiario::Validos ? "valid" : "annulled");
    const bool validos = modo == ModoDiario::Validos;
    pasta.write(kFicheiroDiario, bytes(DiarioVariado(validos ? 0 : 2).d));
    const CamposFiltroDiario campos = DiarioVariado::campos();
    plat::Grelha a, t;
    for (plat::Grelha* g : {&a, &t}) DiarioVariado::formato(*g, modo);
    const PreenchimentoDiario r = PreencherGrelhaDiario(a, MontarFiltroDiario(campos, modo), tipos);
    ASSERT_EQ(r.linhas, 40u);
    EXPECT_EQ(r.revelarLigacoes, validos);
    // The same rows as stored texts, colours and amounts.
    auto cor = [](plat::Grelha& g, int row, int col) {
      g.setRow(row);
      g.setCol(col);
      return g.CellBackColor();
    };
    const ConsultaDiario consulta =
        ConsultarDiario(bytes(DiarioVariado(validos ? 0 : 2).d), MontarFiltroDiario(campos, modo));
    t.setRows(a.Rows());
    int marcas = 0;
    for (int row = 1; row < a.Rows(); ++row) {
      for (int col = 0; col < a.Cols(); ++col) {
        t.setTextMatrix(row, col, a.TextMatrix(row, col));
        if (const quint32 k = cor(a, row, col)) {
          cor(t, row, col);
          t.setCellBackColor(k);
          ++marcas;
        }
      }
      const MovimentoListado& l = consulta.linhas[size_t(row - 1)];
      t.setRowData(row, (l.receita - l.despesa).raw);
    }
    EXPECT_EQ(marcas > 3, validos);
    for (int col = 0; col < a.Cols(); ++col) {
      OrdenarPorCabecalho(a, col, modo);
      OrdenarPorCabecalho(t, col, modo);
      for (int row = 1; row < a.Rows(); ++row)
        for (int k = 0; k < a.Cols(); ++k) {
          ASSERT_EQ(a.TextMatrix(row, k), t.TextMatrix(row, k)) << "sort " << col << " row " << row << " col " << k;
          ASSERT_EQ(cor(a, row, k), cor(t, row, k)) << "sort " << col << " row " << row << " col " << k;
        }
      EXPECT_FALSE(a.TextosProprios(1));  // sorted as values, not stored as texts
    }
  }
}

// Awkward rows for the sort: keys equal on every column, accented and cased texts alike
// but for that, empty cells, codes that read as numbers ("6.1" is 61) beside codes that do
// not, negative amounts and amounts past the cents, register numbers that are no whole
// number or are written as a power, dates across years (their text and their serial order
// differ) and a date that is none, document numbers that order as texts ("10/2024" before
// "9/2024"), an account and a type with no name, and characters the collation expands.
std::vector<RegDiario> diarioEstranho(float estado) {
  struct Linha {
    double reg;
    const char* data;
    double codInt;
    const char* codigo;
    float tipo;
    const char* doc;
    double receita, despesa;
    const char* hist;
    double ligCaixa, ligBanco;
  };
  static const Linha linhas[] = {
      {1, "31-12-2023", 1, "611", 1, "10/2024", 10, 0, "Água", 0, 0},
      {2, "01-01-2024", 2, "61", 2, "9/2024", 0, 10, "agua", 0, 0},
      {3, "15-06-2022", 3, "6a", 1, "1/2025", -5.5, 0, "Agua", 1, 0},
      {4, "01-01-2024", 1, " 62", 1, "", 0, -0.01, "", 0, 2},
      {5, "31-12-2023", 2, "611", 2, "10/2024", 1234.5, 0, "água", 0, 0},
      {6, "29-02-2024", 3, "611", 1, "A-1", 10, 0, "Ágape", 2.5, 0},
      {7, "sem data", 1, "6.1", 2, "a-1", -10, 0, "Quotas de Janeiro", 0, 0},
      {8, "01-01-2025", 99, "ABC", 3, "Nº 5", 0, 0, "Quotas de janeiro", 0, 0},
      {9.5, "10-01-2023", 1, "abc", 1, "nº 5", 1e6, 2, "Quotas de Janeiro - 12 efectivos", 0, 0},
      {4, "05-03-2024", 2, "Ç1", 2, "ç1", 0.005, 0, "Quotas de Janeiro - 2 efectivos", 0, 1},
      {1e15, "05-03-2024", 2, "æz", 1, "af", 0, 0, "Æsir", 0, 0},
      {12, "05-03-2024", 2, "af", 3, "æz", 0, 0.0049, "straße", 0, 0},
      {1, "31-12-2023", 1, "611", 1, "10/2024", 10, 0, "Água", 0, 0},
      {14, "01-01-2024", 2, "61", 2, "9/2024", 0, 10, "AGUA", 0, 0},
      {15, "31-12-2023", 3, "0611", 3, "10/2024", -5.5, 0, "  Água  ", 0, 0},
      {16, "1-1-2024", 1, "-5", 1, "-3,50", 0, 1234.5, "-3,50", 0, 0},
  };
  std::vector<RegDiario> d;
  for (const Linha& l : linhas) {
    RegDiario m = mov(l.reg, QString::fromUtf8(l.data), QString::fromUtf8(l.codigo), l.tipo, l.receita, l.despesa,
                      QString::fromUtf8(l.hist), estado);
    m.CodInt = l.codInt;
    m.NumDocumento = QString::fromUtf8(l.doc);
    m.LigacaoCaixa = l.ligCaixa;
    m.LigacaoBanco = l.ligBanco;
    d.push_back(m);
  }
  return d;
}

// The sort of the rows the query keeps as values, on every column alone and from every
// column to the last, ascending and descending, leaves them as the grid's sort of the same
// texts does, cell for cell; on both listings.
TEST(ListagemDiario, SortsOfAwkwardRowsAgreeWithTheSortOfTheirTexts) {
  TempProgramFolder pasta;
  RegConta conta;
  for (const char* nome : {"Quotas", "Água", "quotas"}) {
    conta.Designacao = QString::fromUtf8(nome);
    pasta.write(kFicheiroContas, pasta.read(kFicheiroContas) + kRegConta.encode(conta));
  }
  const QStringList tipos{QStringLiteral("Recibo"), QString(), QStringLiteral("recibo")};
  for (const ModoDiario modo : {ModoDiario::Validos, ModoDiario::Anulados}) {
    SCOPED_TRACE(modo == ModoDiario::Validos ? "valid" : "annulled");
    const std::vector<RegDiario> d = diarioEstranho(modo == ModoDiario::Validos ? 0 : 2);
    pasta.write(kFicheiroDiario, bytes(d));
    CamposFiltroDiario campos = DiarioVariado::campos();
    campos.registoAte = QStringLiteral("1000000000000000");
    campos.contaDe = QString();
    campos.contaAte = QStringLiteral("ÿ");
    campos.docAte = 2;
    plat::Grelha a, t;
    for (plat::Grelha* g : {&a, &t}) DiarioVariado::formato(*g, modo);
    const PreenchimentoDiario r = PreencherGrelhaDiario(a, MontarFiltroDiario(campos, modo), tipos);
    ASSERT_EQ(r.linhas, d.size());
    t.setRows(a.Rows());
    for (int row = 1; row < a.Rows(); ++row)
      for (int col = 0; col < a.Cols(); ++col) t.setTextMatrix(row, col, a.TextMatrix(row, col));
    const int ultima = a.Cols() - 1;
    for (const int modoOrdem : {plat::flexSortGenericAscending, plat::flexSortGenericDescending})
      for (const bool ateAoFim : {false, true})
        for (int col = 0; col <= ultima; ++col) {
          for (plat::Grelha* g : {&a, &t}) {
            g->setRow(1);
            g->setCol(col);
            g->setColSel(ateAoFim ? ultima : col);
            g->setSort(modoOrdem);
          }
          for (int row = 1; row < a.Rows(); ++row)
            for (int k = 0; k <= ultima; ++k)
              ASSERT_EQ(a.TextMatrix(row, k), t.TextMatrix(row, k))
                  << (modoOrdem == plat::flexSortGenericAscending ? "ascending" : "descending") << " on " << col
                  << (ateAoFim ? " to the last" : " alone") << ": row " << row << " col " << k;
          ASSERT_FALSE(a.TextosProprios(1));  // sorted as values, not stored as texts
        }
  }
}

// The print of the query's rows made as they are printed is the print of the same rows'
// texts, byte for byte but for the spool's own name.
TEST(ListagemDiario, PrintOfTheGridRowsIsThePrintOfTheirTexts) {
  TempProgramFolder pasta;
  pasta.write(kFicheiroDiario, bytes(DiarioVariado(0).d));
  plat::Grelha g;
  DiarioVariado::formato(g, ModoDiario::Validos);
  const FiltroDiario f = MontarFiltroDiario(DiarioVariado::campos(), ModoDiario::Validos);
  ASSERT_EQ(PreencherGrelhaDiario(g, f, {"Recibo", "Factura"}).linhas, 40u);
  OrdenarPorCabecalho(g, 4, ModoDiario::Validos);
  DadosImpressaoDiario daGrelha = dadosImpressao(0, "1", "2"), dosTextos = daGrelha;
  LinhasDaGrelha(daGrelha, g);
  for (int r = 1; r < g.Rows(); ++r) {
    QStringList c;
    for (int k = 0; k < 10; ++k) c << g.TextMatrix(r, k);
    dosTextos.linhas.push_back(c);
  }
  const ResultadoListagem x = ImprimirDiario(daGrelha), y = ImprimirDiario(dosTextos);
  ASSERT_TRUE(x.ok && y.ok);
  EXPECT_EQ(x.paginas, 2);
  auto semNome = [](const ResultadoListagem& r) {
    QFile f(r.spool);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).replace(QRegularExpression(QStringLiteral("BVX\\d+\\.[a-z]* *")), "BVX");
  };
  EXPECT_EQ(semNome(x), semNome(y));
  QFile::remove(x.spool);
  QFile::remove(y.spool);
}

// The diary cut short under the listing: the rows whose records it lost read empty, and a
// sort and the running balance go on without them; nothing reads past the file.
TEST(ListagemDiario, ADiaryCutShortUnderTheListingLeavesItsRowsEmpty) {
  TempProgramFolder pasta;
  const std::vector<RegDiario> d = DiarioVariado(0).d;
  pasta.write(kFicheiroDiario, bytes(d));
  plat::Grelha g;
  DiarioVariado::formato(g, ModoDiario::Validos);
  ASSERT_EQ(PreencherGrelhaDiario(g, MontarFiltroDiario(DiarioVariado::campos(), ModoDiario::Validos), {"Recibo"}).linhas,
            40u);
  ASSERT_TRUE(QFile::resize(pasta.file(kFicheiroDiario), 143 * 2));
  g.FonteMudou();
  int vazias = 0;
  for (int r = 1; r < g.Rows(); ++r) vazias += g.TextMatrix(r, 0).isEmpty();
  EXPECT_EQ(vazias, 38);
  OrdenarPorCabecalho(g, 0, ModoDiario::Validos);
  EXPECT_EQ(g.TextMatrix(39, 0), QStringLiteral("1"));
  EXPECT_EQ(g.TextMatrix(40, 0), QStringLiteral("2"));
  EXPECT_EQ(g.TextMatrix(40, 9), TextoValor(d[0].Receita - d[0].Despesa + d[1].Receita - d[1].Despesa));
}

// A spool's text without its own name, which every run makes anew.
QString spoolSemNome(const QString& spool) {
  QFile f(spool);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << spool.toStdString();
  return QString::fromLatin1(f.readAll()).replace(QRegularExpression(QStringLiteral("BVX\\d+\\.[a-z]* *")), "BVX");
}

// The texts of columns 0..9 of the grid's rows, in their present order, as the print takes them.
std::vector<QStringList> textosDaGrelha(const plat::Grelha& g) {
  std::vector<QStringList> v;
  for (int r = 1; r < g.Rows(); ++r) {
    QStringList c;
    for (int k = 0; k < 10; ++k) c << g.TextMatrix(r, k);
    v.push_back(c);
  }
  return v;
}

// Rows of the query that hold texts of their own (written on them after the query), alone
// or with header sorts before or after: the print of the grid is the print of its texts.
TEST(ListagemDiario, PrintOfRowsWithTextsOfTheirOwnIsThePrintOfTheirTexts) {
  TempProgramFolder pasta;
  pasta.write(kFicheiroDiario, bytes(DiarioVariado(0).d));
  const FiltroDiario f = MontarFiltroDiario(DiarioVariado::campos(), ModoDiario::Validos);
  const struct {
    const char* nome;
    std::vector<int> antes, depois;  // header sorts before and after the texts are written
    int linhaPropria;               // 0: none
  } casos[] = {
      {"sorts only", {7, 1, 4}, {}, 0},
      {"own row", {}, {}, 5},
      {"own row, then a sort", {}, {8}, 5},
      {"a sort, then an own row", {2}, {}, 40},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    plat::Grelha g;
    DiarioVariado::formato(g, ModoDiario::Validos);
    ASSERT_EQ(PreencherGrelhaDiario(g, f, {"Recibo", "Factura"}).linhas, 40u);
    for (const int col : c.antes) OrdenarPorCabecalho(g, col, ModoDiario::Validos);
    if (c.linhaPropria) g.setTextMatrix(c.linhaPropria, 4, QStringLiteral("Escrito na grelha"));
    for (const int col : c.depois) OrdenarPorCabecalho(g, col, ModoDiario::Validos);
    DadosImpressaoDiario daGrelha = dadosImpressao(0, "1", "2"), dosTextos = daGrelha;
    LinhasDaGrelha(daGrelha, g);
    dosTextos.linhas = textosDaGrelha(g);
    if (c.linhaPropria) {
      EXPECT_EQ(std::count_if(dosTextos.linhas.begin(), dosTextos.linhas.end(),
                              [](const QStringList& l) { return l[4] == QLatin1String("Escrito na grelha"); }),
                1);
    }
    const ResultadoListagem x = ImprimirDiario(daGrelha), y = ImprimirDiario(dosTextos);
    ASSERT_TRUE(x.ok && y.ok);
    EXPECT_EQ(spoolSemNome(x.spool), spoolSemNome(y.spool));
    QFile::remove(x.spool);
    QFile::remove(y.spool);
  }
}

// The window of the valid movements on DiarioVariado's diary, every movement listed.
struct JanelaDiario {
  TempProgramFolder pasta;
  std::unique_ptr<Ziv41> w;
  JanelaDiario() {
    pasta.write(kFicheiroDiario, bytes(DiarioVariado(0).d));
    plat::RecordFile docs(QString::fromLatin1(kFicheiroDocumentos), kRegDocumento.length());
    RegDocumento doc;
    for (const char* d : {"Recibo", "Factura"}) {
      doc.Numero += 1;
      doc.Descricao = QString::fromLatin1(d);
      docs.write(kRegDocumento, qint64(doc.Numero), doc);
    }
    w = std::make_unique<Ziv41>();
    const CamposFiltroDiario c = DiarioVariado::campos();
    w->Txt5->setTexto(c.registoDe);
    w->Txt6->setTexto(c.registoAte);
    w->Desde->setTexto(c.desde);
    w->Ate->setTexto(c.ate);
    w->NConta1->setTexto(c.contaDe);
    w->NConta2->setTexto(c.contaAte);
    w->Doc1->setCurrentIndex(0);
    w->Doc2->setCurrentIndex(1);
    w->Botao1_Click();
  }
  ~JanelaDiario() { calvtest::fecharPreview(); }
};

// The window's preview after header sorts prints the rows as the grid shows them then,
// running balance of the new order included, byte for byte as the same texts print.
TEST(ListagemDiario, WindowPrintAfterHeaderSortsIsThePrintOfTheShownRows) {
  JanelaDiario j;
  Ziv41& w = *j.w;
  ASSERT_EQ(w.Grid2->Rows(), 41);
  for (const int col : {7, 1, 4}) {
    SCOPED_TRACE(col);
    w.OrdenarColuna(col);
    ASSERT_TRUE(w.Grid2->Fonte());  // the rows are still the query's values
    EXPECT_FALSE(w.Grid2->TextosProprios(1));
    w.Botao4_Click();
    EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("2"));
    w.Botao7_Click();
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v);
    EXPECT_EQ(w.Label9->caption(), QStringLiteral("0"));
    DadosImpressaoDiario dosTextos;
    dosTextos.desde = w.Desde->Texto();
    dosTextos.ate = w.Ate->Texto();
    dosTextos.paginaDe = QStringLiteral("1");
    dosTextos.paginaAte = QStringLiteral("2");
    dosTextos.linhas = textosDaGrelha(*w.Grid2);
    const ResultadoListagem y = ImprimirDiario(dosTextos);
    ASSERT_TRUE(y.ok);
    EXPECT_EQ(spoolSemNome(v->Directorio->caption()), spoolSemNome(y.spool));
    QFile::remove(y.spool);
    calvtest::fecharPreview();
  }
}

// "Imprimir" pressed while the preview's listing is being written is refused, and the
// listing goes to the preview it was asked for.
TEST(ListagemDiario, AListingBeingWrittenKeepsItsRoute) {
  JanelaDiario j;
  MessageRecorder msgs;
  Ziv41& w = *j.w;
  w.Botao4_Click();
  bool duranteAListagem = false;
  QTimer::singleShot(0, &w, [&] {
    duranteAListagem = w.ocupado();
    w.Botao5_Click();
  });
  w.Botao7_Click();
  EXPECT_TRUE(duranteAListagem);
  EXPECT_TRUE(impressao::VaBvx::instancia());
  EXPECT_EQ(w.Label9->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.FramePrint->isVisibleTo(&w));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// A header sort asked while a print of the window runs is refused: the rows stay as they
// were (the print reads them as it goes); once the print is over the same sort is done.
TEST(ListagemDiario, AHeaderSortDuringAPrintIsRefused) {
  JanelaDiario j;
  Ziv41& w = *j.w;
  w.Botao4_Click();
  const std::vector<QStringList> antes = textosDaGrelha(*w.Grid2);
  bool duranteAListagem = false;
  std::vector<QStringList> depoisDoPedido;
  QTimer::singleShot(0, &w, [&] {
    duranteAListagem = w.ocupado();
    w.OrdenarColuna(7);
    depoisDoPedido = textosDaGrelha(*w.Grid2);
  });
  w.Botao7_Click();
  ASSERT_TRUE(duranteAListagem);
  EXPECT_EQ(depoisDoPedido, antes);
  calvtest::fecharPreview();
  w.OrdenarColuna(7);
  EXPECT_NE(textosDaGrelha(*w.Grid2), antes);
}

}  // namespace listagemdiario_test
