// The printed statement read back from the spool: the addressee block with its corner
// marks, the pages of 33 and 49 rows, the heads and page numbers, and the balance split
// into "Devedor" and "Credor".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/spoolreader.h"
#include "terceiros/extractoimpresso.h"
#include "terceiros/tests/trc33testes.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace extractoimpresso_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;
using impressao::RegElementoImpressao;

using namespace terceiros;
using namespace calvtest;

constexpr const char* kCabecalho = "Clube da Ribeira";
constexpr double kBranco = 16777215;

// Colours 1..7 numbered as themselves; the listing header with one text.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    impressao::RegCorListagem c{1, 2, 3, 4, 5, 6, 7, QString()};
    pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c));
    impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
    pasta.write(QStringLiteral("poccab.inf"), impressao::kRegItemCabecalho.encode(t));
  }
};

DadosExtractoImpresso dados(int linhas) {
  DadosExtractoImpresso d;
  d.desde = QStringLiteral("1-3-2024");
  d.ate = QStringLiteral("31-03-2024");
  d.destinatario = {QStringLiteral("Exmº Sr."), QStringLiteral("Ana Silva"), QStringLiteral("Rua Direita, 5"),
                    QStringLiteral("Apartado 7"), QStringLiteral("Ribeira")};
  for (int i = 1; i <= linhas; ++i)
    d.linhas.push_back({{QString::number(i), QStringLiteral("05-03-2024"), QStringLiteral("Factura"),
                         QStringLiteral("F%1").arg(i), QStringLiteral("1,00"), QStringLiteral("0,00")},
                        double(i)});
  return d;
}

struct Caixa {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

void caixa(const RegElementoImpressao& e, Caixa c) {
  EXPECT_NEAR(e.X1, c.x1, 1e-9);
  EXPECT_NEAR(e.X2, c.x2, 1e-9);
  EXPECT_NEAR(e.Y1, c.y1, 1e-9);
  EXPECT_NEAR(e.Y2, c.y2, 1e-9);
}

// The balance cells: 0 in both for a zero balance (or none), the balance under "Devedor"
// for a debit balance, the amount without its sign under "Credor" for a credit balance.
TEST(ExtractoImpresso, DevedorCredor) {
  const struct {
    double saldo;
    const char *devedor, *credor;
  } casos[] = {{0, "0,00", "0,00"},
               {-35.10, "0,00", "35,10"},
               {1234.50, "1.234,50", "0,00"},
               {-1000, "0,00", "1.000,00"},
               {std::numeric_limits<double>::quiet_NaN(), "0,00", "0,00"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.saldo);
    const std::array<QString, 2> s = SaldoDevedorCredor(k.saldo);
    EXPECT_EQ(s[0], QString::fromLatin1(k.devedor));
    EXPECT_EQ(s[1], QString::fromLatin1(k.credor));
  }
}

// Page 1 holds 33 rows from 10.5 cm; the break after row 33 still opens page 2 with its
// title at 1.0 cm and column titles at 2.0 cm; row 34 lies there at 2.5 cm; a full page 2
// (82 rows) opens page 3 alike; the header
// "poccab.inf" only on page 1; every page numbered "Página Nº p de n"; no rows make one page.
TEST(ExtractoImpresso, PagesOf33And49Rows) {
  Pasta p;
  const QString titulo = QStringLiteral("Extracto de Conta Corrente desde 01-03-2024 até 31-03-2024");
  const struct {
    int linhas;
    qint16 paginas;
    std::vector<int> porPagina;
  } casos[] = {{0, 1, {0}}, {33, 2, {33, 0}}, {34, 2, {33, 1}}, {82, 3, {33, 49, 0}}, {83, 3, {33, 49, 1}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linhas);
    int avisos = 0;
    const impressao::ResultadoListagem r = ImprimirExtractoEntidade(dados(k.linhas), [&](int l, int n) {
      EXPECT_EQ(l, ++avisos);
      EXPECT_EQ(n, k.linhas);
    });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(avisos, k.linhas);
    EXPECT_EQ(r.paginas, k.paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), k.paginas);
    int linha = 0;
    for (qint16 pg = 1; pg <= k.paginas; ++pg) {
      SCOPED_TRACE(pg);
      const std::vector<RegElementoImpressao> els = s.elementosDaPagina(pg);
      const QStringList t = s.textosDaPagina(pg);
      EXPECT_EQ(t.contains(QString::fromLatin1(kCabecalho)), pg == 1);
      EXPECT_EQ(t.contains(QStringLiteral("Emitido em: 15-06-2024")), pg == 1);
      EXPECT_EQ(t.contains(QStringLiteral("Ana Silva")), pg == 1);
      const double L = pg == 1 ? 0 : -8;
      const auto tit = ElementoComTexto(els, titulo);
      ASSERT_TRUE(tit);
      caixa(*tit, {0, 20, (pg == 1 ? 8.5 : 9 + L), (pg == 1 ? 9.0 : 9.5 + L)});
      EXPECT_EQ(tit->Tamanho, 12);
      EXPECT_EQ(tit->Negrito, -1);
      EXPECT_EQ(tit->Alinhamento, 2);
      const auto data = ElementoComTexto(els, QStringLiteral("Data"));
      ASSERT_TRUE(data);
      caixa(*data, {2.5, 5, 9.8 + L, 10.5 + L});
      const auto pag = ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(pg).arg(k.paginas));
      ASSERT_TRUE(pag);
      caixa(*pag, {10, 20, 27.2, 27.7});
      EXPECT_EQ(pag->FundoTransparente, 0);
      EXPECT_EQ(pag->Borda, 0);
      EXPECT_EQ(pag->Alinhamento, 1);
      // The rows: their Documento cell at 5..10 cm, below the column titles.
      int naPagina = 0;
      for (const RegElementoImpressao& e : els) {
        if (e.Texto != QStringLiteral("Factura")) continue;
        ++linha;
        caixa(e, {5, 10, 10.5 + L + 0.5 * naPagina, 11 + L + 0.5 * naPagina});
        ++naPagina;
      }
      EXPECT_EQ(naPagina, k.porPagina[size_t(pg - 1)]);
    }
    EXPECT_EQ(linha, k.linhas);
    if (k.linhas == 33) {
      const auto ultima = ElementoComTexto(s.elementosDaPagina(1), QStringLiteral("F33"));
      ASSERT_TRUE(ultima);
      caixa(*ultima, {10, 12.5, 26.5, 27});
    }
    if (k.linhas == 34) {
      const auto r34 = ElementoComTexto(s.elementosDaPagina(2), QStringLiteral("F34"));
      ASSERT_TRUE(r34);
      caixa(*r34, {10, 12.5, 2.5, 3});
    }
  }
}

// A row's cells and the column titles, with their colours: the cells filled and framed in
// colours 3/4/5, the titles in 1/2/5 bold; "Saldo" over both balance columns unframed, and
// the balance under "Devedor" or "Credor" (0 prints 0 in both, -35,10 prints 35,10 as Credor).
TEST(ExtractoImpresso, RowCellsAndColumnTitles) {
  Pasta p;
  DadosExtractoImpresso d = dados(0);
  d.linhas.push_back({{QStringLiteral("0"), QString(), QStringLiteral("Saldo Anterior"), QString(),
                       QStringLiteral("0,00"), QStringLiteral("35,10")},
                      -35.10});
  d.linhas.push_back({{QStringLiteral("7"), QStringLiteral("05-03-2024"), QStringLiteral("Factura"),
                       QStringLiteral("15"), QStringLiteral("35,10"), QStringLiteral("0,00")},
                      0});
  const impressao::ResultadoListagem r = ImprimirExtractoEntidade(d);
  ASSERT_TRUE(r.ok);
  const std::vector<RegElementoImpressao> els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  std::vector<RegElementoImpressao> celulas;
  for (const RegElementoImpressao& e : els)
    if (e.Y1 >= 10.5 - 1e-9 && e.Y2 <= 11.5 + 1e-9) celulas.push_back(e);
  ASSERT_EQ(celulas.size(), 16u);
  const Caixa colunas[] = {{1, 2.5}, {2.5, 5}, {5, 10}, {10, 12.5}, {12, 14}, {14, 16}, {16, 18}, {18, 20}};
  const float alinhamentos[] = {2, 2, 0, 0, 1, 1, 1, 1};
  const QStringList textos{"0", "", "Saldo Anterior", "", "0,00", "35,10", "0,00", "35,10",
                           "7", "05-03-2024", "Factura", "15", "35,10", "0,00", "0,00", "0,00"};
  for (size_t i = 0; i < celulas.size(); ++i) {
    SCOPED_TRACE(i);
    const RegElementoImpressao& e = celulas[i];
    const double y = 10.5 + 0.5 * double(i / 8);
    caixa(e, {colunas[i % 8].x1, colunas[i % 8].x2, y, y + 0.5});
    EXPECT_EQ(e.Texto, textos[qsizetype(i)]);
    EXPECT_EQ(e.Alinhamento, alinhamentos[i % 8]);
    EXPECT_EQ(e.Tamanho, 8);
    EXPECT_EQ(e.Negrito, 0);
    EXPECT_EQ(e.FundoTransparente, 0);
    EXPECT_EQ(e.Borda, -1);
    EXPECT_EQ(e.CorTexto, 3);
    EXPECT_EQ(e.CorFundo, 4);
    EXPECT_EQ(e.CorBorda, 5);
    EXPECT_EQ(e.Fonte, QStringLiteral("Arial"));
  }
  const struct {
    const char* texto;
    Caixa c;
    bool moldura;
  } titulos[] = {{"NºReg", {1, 2.5, 9.8, 10.5}, true},       {"Nº Doc.", {10, 12.5, 9.8, 10.5}, true},
                 {"Débito", {12, 14, 9.8, 10.5}, true},       {"Crédito", {14, 16, 9.8, 10.5}, true},
                 {"Saldo", {16, 20, 9.8, 10.15}, false},      {"Devedor", {16, 18, 10.15, 10.5}, true},
                 {"Credor", {18, 20, 10.15, 10.5}, true}};
  for (const auto& t : titulos) {
    SCOPED_TRACE(t.texto);
    const auto e = ElementoComTexto(els, QString::fromUtf8(t.texto));
    ASSERT_TRUE(e);
    caixa(*e, t.c);
    EXPECT_EQ(e->Negrito, -1);
    EXPECT_EQ(e->Alinhamento, 2);
    EXPECT_EQ(e->Borda, t.moldura ? -1 : 0);
    EXPECT_EQ(e->FundoTransparente, t.moldura ? 0 : -1);
    EXPECT_EQ(e->CorTexto, 1);
    EXPECT_EQ(e->CorFundo, 2);
    EXPECT_EQ(e->CorBorda, 5);
  }
}

// The addressee block, the first elements of page 1 in this order: the frame, four white
// masks leaving its corners, the fold mark (a line of no height), then the five lines.
TEST(BlocoDestinatario, CornerMarksAndLines) {
  Pasta p;
  const impressao::ResultadoListagem r = ImprimirExtractoEntidade(dados(1));
  ASSERT_TRUE(r.ok);
  const std::vector<RegElementoImpressao> els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  ASSERT_GE(els.size(), 11u);
  const struct {
    const char* texto;
    Caixa c;
    double fundo, borda;
    bool preenchido, moldura;
  } esperado[] = {{"", {9.5, 19, 4, 7.5}, 4, 5, false, true},
                  {"", {10, 18.5, 3.8, 4.3}, kBranco, kBranco, true, true},
                  {"", {10, 18.5, 7.3, 7.7}, kBranco, kBranco, true, true},
                  {"", {9.3, 9.7, 4.5, 7}, kBranco, kBranco, true, true},
                  {"", {18.2, 19.2, 4.5, 7}, kBranco, kBranco, true, true},
                  {"", {0, 0.3, 9.6, 9.6}, 4, 5, false, true},
                  {"Exmº Sr.", {10, 19, 4.3, 4.8}, kBranco, kBranco, false, false},
                  {"Ana Silva", {10.5, 19, 5, 5.5}, kBranco, kBranco, false, false},
                  {"Rua Direita, 5", {10.5, 19, 5.5, 6}, kBranco, kBranco, false, false},
                  {"Apartado 7", {10.5, 19, 6, 6.5}, kBranco, kBranco, false, false},
                  {"Ribeira", {10.5, 19, 6.5, 7}, kBranco, kBranco, false, false}};
  for (size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    const RegElementoImpressao& e = els[i];
    EXPECT_EQ(e.Texto, QString::fromUtf8(esperado[i].texto));
    caixa(e, esperado[i].c);
    EXPECT_EQ(e.CorTexto, 3);
    EXPECT_EQ(e.CorFundo, esperado[i].fundo);
    EXPECT_EQ(e.CorBorda, esperado[i].borda);
    EXPECT_EQ(e.FundoTransparente, esperado[i].preenchido ? 0 : -1);
    EXPECT_EQ(e.Borda, esperado[i].moldura ? -1 : 0);
    EXPECT_EQ(e.Tamanho, 10);
    EXPECT_EQ(e.Negrito, 0);
    EXPECT_EQ(e.Alinhamento, 0);
  }
}

// The entity's lines by its number: trailing blanks removed, annulled entities too; a
// number naming no record (0, negative, past the end, not a number) gives empty lines.
TEST(BlocoDestinatario, ReadByNumber) {
  Pasta p;
  EXPECT_EQ(LerDestinatario(1).nome, QString());  // no file
  p.pasta.write(QString::fromLatin1(kFicheiroEntidades),
                trc33testes::entidades({{"C1", "Ana Silva", 1}, {"F2", "Velha", 2, 0}}));
  const Destinatario a = LerDestinatario(1);
  EXPECT_EQ(a.prefixo, QStringLiteral("Exmº Sr."));
  EXPECT_EQ(a.nome, QStringLiteral("Ana Silva"));
  EXPECT_EQ(a.morada1, QStringLiteral("Rua C1, 1"));
  EXPECT_EQ(a.morada2, QStringLiteral("Apartado 10"));
  EXPECT_EQ(a.localidade, QStringLiteral("Ribeira"));
  EXPECT_EQ(LerDestinatario(2).nome, QStringLiteral("Velha"));
  EXPECT_EQ(LerDestinatario(2.5).nome, QStringLiteral("Velha"));  // a whole number, to even
  for (double n : {0.0, -1.0, 3.0, 1e12, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(n);
    const Destinatario d = LerDestinatario(n);
    for (const QString& t : {d.prefixo, d.nome, d.morada1, d.morada2, d.localidade}) EXPECT_TRUE(t.isEmpty());
  }
}

}  // namespace extractoimpresso_test
