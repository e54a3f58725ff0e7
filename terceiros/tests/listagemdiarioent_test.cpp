// The print of the third parties' diary read back from the spool: 42 rows fill a page and
// close it, so 42 rows leave a second page with its head alone; the footer one row height
// under the last row; the listing colours by role.
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/spoolreader.h"
#include "terceiros/listagemdiarioent.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace listagemdiarioent_test {

using namespace terceiros;
using namespace calvtest;

// Looked for on every page, those without rows included, so a page break that dropped the header
// would fail the paging test.
constexpr const char* kCabecalho = "Clube da Ribeira";

// Writes the header file as one encoded record. It has to run before the print, while the
// temporary folder is alive.
void escreverCabecalho(const TempProgramFolder& pasta) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
  pasta.write(QString::fromLatin1(impressao::kCabecalhoListagens), impressao::kRegItemCabecalho.encode(t));
}

// Rows numbered from 1, with 0 giving an empty list. The "#" that opens the first cell marks a row
// among the page's other elements, and its number lets the paging test follow the order across
// pages.
std::vector<LinhaListagemDiarioEnt> linhas(int n) {
  std::vector<LinhaListagemDiarioEnt> out;
  for (int i = 1; i <= n; ++i)
    out.push_back({QStringLiteral("#%1").arg(i), QStringLiteral("Bebidas Ribeirinha"), QStringLiteral("15-03-2026"),
                   QStringLiteral("Factura"), QStringLiteral("F%1").arg(i), QStringLiteral("100,00"),
                   QStringLiteral("30,00"), QStringLiteral("70,00")});
  return out;
}

TEST(ListagemDiarioEnt, PagesRowsAndFooters) {
  TempProgramFolder pasta;
  escreverCabecalho(pasta);
  const struct {
    int linhas;
    // Rows expected on each page; the size of this list is also the expected page count. With 84
    // rows it is 42, 42 and 0, so three pages.
    std::vector<int> porPagina;
  } casos[] = {{41, {41}}, {42, {42, 0}}, {43, {42, 1}}, {0, {0}}, {84, {42, 42, 0}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linhas);
    std::vector<int> progresso;
    // The progress callback must come once per row, with the total as its second argument; for 0
    // rows it must not come at all. Of the first argument only the number of calls is checked.
    const impressao::ResultadoListagem r = ImprimirDiarioEntidades(linhas(k.linhas), [&](int l, int n) {
      progresso.push_back(l);
      EXPECT_EQ(n, k.linhas);
    });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(int(progresso.size()), k.linhas);
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    EXPECT_EQ(r.listaPaginas.size(), paginas);
    const impressao::IndiceSpool s = impressao::IndiceSpool::ler(r.spool);
    // Fatal on a mismatch, because the loop below takes its pages and its index into porPagina
    // from this count.
    ASSERT_EQ(s.ultimaPagina(), paginas);
    // Not reset between pages, so a row lost, repeated or out of order at a page break shows up as
    // a wrong number.
    int numero = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      const QStringList t = s.textosDaPagina(p);
      for (const char* fixo : {kCabecalho, "Diário de Movimentos a Terceiros", "NºReg", "Entidade", "Data",
                               "Documento", "Nº Doc.", "Débito", "Crédito", "Soma"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(fixo))) << fixo;
      const int n = k.porPagina[size_t(p - 1)];
      const auto rodape = impressao::ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(p).arg(paginas));
      ASSERT_TRUE(rodape);
      // Rows start at 5.5 and take 0.5 each, so n rows end at 5.5 + 0.5n and the footer starts 0.5
      // below. A full page of 42 ends at 26.5 with its footer at 27.0 to 27.5; an empty page has
      // it at 6.0 to 6.5.
      EXPECT_NEAR(rodape->Y1, 6.0 + 0.5 * n, 1e-9);
      EXPECT_NEAR(rodape->Y2, 6.5 + 0.5 * n, 1e-9);
      int naPagina = 0;
      for (const impressao::RegElementoImpressao& e : els)
        if (e.Texto.startsWith(u'#')) {
          EXPECT_EQ(e.Texto, QStringLiteral("#%1").arg(++numero));
          EXPECT_NEAR(e.Y1, 5.5 + 0.5 * naPagina, 1e-9);
          // The increment belongs in this last check, since the Y1 check above needs the same
          // index. Row 42 of a page has index 41 and lies at 26.0 to 26.5.
          EXPECT_NEAR(e.Y2, 6.0 + 0.5 * naPagina++, 1e-9);
        }
      EXPECT_EQ(naPagina, n);
    }
    EXPECT_EQ(numero, k.linhas);
  }
}

// c1 column-title text, c2 their fill, c3 cell text, c4 cell fill, c5 every frame, c7 the
// title on white; c6 unused. Places, fonts and alignments of each kind of element.
TEST(ListagemDiarioEnt, ColoursPlacesAndAlignments) {
  TempProgramFolder pasta;
  // Each colour has its own value, so two roles swapped in the listing cannot pass unnoticed.
  impressao::RegCorListagem c{1, 2, 3, 4, 5, 6, 7, QString()};
  pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c));
  // A single row keeps each text looked up below distinct on the page.
  auto l = linhas(1);
  l[0][1] = QStringLiteral("Ana");
  const impressao::ResultadoListagem r = ImprimirDiarioEntidades(l);
  ASSERT_TRUE(r.ok);
  const auto els = impressao::IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const struct {
    const char* texto;
    double texto_, fundo, borda;
    // The flags are held as numbers, -1 for on and 0 for off.
    qint16 tamanho, negrito, transparente, rebordo;
    float alinhamento;
    double x1, x2, y1, y2;
  } casos[] = {
      {"Diário de Movimentos a Terceiros", 7, 0xFFFFFF, 0xFFFFFF, 14, -1, -1, 0, 2, 0, 20.3, 4, 5},
      {"NºReg", 1, 2, 5, 8, -1, 0, -1, 2, 0, 1.5, 5, 5.5},
      {"Entidade", 1, 2, 5, 8, -1, 0, -1, 2, 1.5, 7.5, 5, 5.5},
      {"Data", 1, 2, 5, 8, -1, 0, -1, 2, 7.5, 9.5, 5, 5.5},
      {"Documento", 1, 2, 5, 8, -1, 0, -1, 2, 9.5, 12, 5, 5.5},
      {"Nº Doc.", 1, 2, 5, 8, -1, 0, -1, 2, 12, 14, 5, 5.5},
      {"Débito", 1, 2, 5, 8, -1, 0, -1, 2, 14, 16, 5, 5.5},
      {"Crédito", 1, 2, 5, 8, -1, 0, -1, 2, 16, 18, 5, 5.5},
      {"Soma", 1, 2, 5, 8, -1, 0, -1, 2, 18, 20, 5, 5.5},
      {"#1", 3, 4, 5, 8, 0, 0, -1, 2, 0, 1.5, 5.5, 6},
      {"Ana", 3, 4, 5, 8, 0, 0, -1, 0, 1.5, 7.5, 5.5, 6},
      {"15-03-2026", 3, 4, 5, 8, 0, 0, -1, 2, 7.5, 9.5, 5.5, 6},
      {"Factura", 3, 4, 5, 8, 0, 0, -1, 0, 9.5, 12, 5.5, 6},
      {"F1", 3, 4, 5, 8, 0, 0, -1, 0, 12, 14, 5.5, 6},
      {"100,00", 3, 4, 5, 8, 0, 0, -1, 1, 14, 16, 5.5, 6},
      {"30,00", 3, 4, 5, 8, 0, 0, -1, 1, 16, 18, 5.5, 6},
      {"70,00", 3, 4, 5, 8, 0, 0, -1, 1, 18, 20, 5.5, 6},
      {"Página Nº 1 de 1", 3, 4, 5, 8, 0, 0, 0, 1, 10, 20, 6.5, 7},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    const auto e = impressao::ElementoComTexto(els, QString::fromUtf8(k.texto));
    // Stops the test when a text is missing, before the result is dereferenced.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CorTexto, k.texto_);
    EXPECT_EQ(e->CorFundo, k.fundo);
    EXPECT_EQ(e->CorBorda, k.borda);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.rebordo);
    EXPECT_EQ(e->Alinhamento, k.alinhamento);
    // Places are compared exactly here, without the 1e-9 tolerance of the paging test, so 20.3
    // must come back from the spool as the same double.
    EXPECT_EQ(e->X1, k.x1);
    EXPECT_EQ(e->X2, k.x2);
    EXPECT_EQ(e->Y1, k.y1);
    EXPECT_EQ(e->Y2, k.y2);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
    EXPECT_FALSE(e->Italico);
    EXPECT_FALSE(e->Sublinhado);
    EXPECT_EQ(e->Pagina, 1);
    // A command made only of blanks counts as empty.
    EXPECT_TRUE(e->Comando.trimmed().isEmpty());
  }
}

}  // namespace listagemdiarioent_test
