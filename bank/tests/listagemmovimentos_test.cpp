// The movement listing read back from the spool: 43 rows a page under the header, title,
// period and column titles; "Página Nºx de y" directly under each page's last row; the
// bank listing colours by role; the annulled movements' title placed higher.
#include <gtest/gtest.h>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/listagemmovimentos.h"
#include "platform/testsupport/testsupport.h"
#include "printing/spoolreader.h"

namespace listagemmovimentos_test {

using namespace banco;
using namespace calvtest;

// Rows with their nine cells in print order. The "#" before the record number marks the first cell
// of a row, so the tests can pick rows out of a page's elements. The value date is left empty,
// which keeps "02-03-2026" unique within a row for lookups by text.
DadosListagemMovimentos dados(int linhas, bool anulados) {
  DadosListagemMovimentos d;
  d.desde = QStringLiteral("01-03-2026");
  d.ate = QStringLiteral("31-12-2026");
  d.anulados = anulados;
  for (int i = 1; i <= linhas; ++i)
    d.linhas.push_back({QStringLiteral("#%1").arg(i), QStringLiteral("02-03-2026"), QString(), QStringLiteral("0011"),
                        QStringLiteral("Banco A"), QStringLiteral("Cheque"), QStringLiteral("CH%1").arg(i),
                        QStringLiteral("0,00 €"), QStringLiteral("12,50 €")});
  return d;
}

// 43 rows fill one page exactly and must not open a second; the 44th goes alone to page 2. With no
// rows there is still one page, with its titles and its page line.
TEST(ListagemMovimentos, PagesRowsAndPageLines) {
  // Nothing is written into the folder: the listing has to print without a header file or a
  // colours file.
  TempProgramFolder pasta;
  const struct {
    int linhas;
    std::vector<int> porPagina;
  } casos[] = {{43, {43}}, {44, {43, 1}}, {0, {0}}};
  for (bool anulados : {false, true})
    for (const auto& k : casos) {
      SCOPED_TRACE(testing::Message() << k.linhas << (anulados ? " annulled" : " diary"));
      std::vector<int> progresso;
      const impressao::ResultadoListagem r =
          ImprimirMovimentos(dados(k.linhas, anulados), [&](int l, int n) { progresso.push_back(l * 1000 + n); });
      ASSERT_TRUE(r.ok);
      // One progress call for each row and none for an empty listing.
      EXPECT_EQ(int(progresso.size()), k.linhas);
      const qint16 paginas = qint16(k.porPagina.size());
      EXPECT_EQ(r.paginas, paginas);
      const impressao::IndiceSpool s = impressao::IndiceSpool::ler(r.spool);
      ASSERT_EQ(s.ultimaPagina(), paginas);
      const QString titulo = anulados ? QStringLiteral("Relação de Movimentos Bancários Anulados")
                                      : QStringLiteral("Diário de Movimentos Bancários");
      // Runs on across the pages while naPagina restarts on each. Together they show that no row
      // is lost, repeated or moved at a page break: with 44 rows, page 2 must start with "#44" at
      // 5.5.
      int numero = 0;
      for (qint16 p = 1; p <= paginas; ++p) {
        const auto els = s.elementosDaPagina(p);
        const auto t = impressao::ElementoComTexto(els, titulo);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Y1, 4.0);
        // The title box overlaps the period line in both forms: it ends at 5.0 over a period
        // starting at 4.5 in the diary, and at 4.8 over 4.7 for the annulled movements.
        EXPECT_EQ(t->Y2, anulados ? 4.8 : 5.0);
        const auto periodo = impressao::ElementoComTexto(els, QStringLiteral("Desde 01-03-2026 até 31-12-2026"));
        ASSERT_TRUE(periodo);
        EXPECT_EQ(periodo->Y1, anulados ? 4.7 : 4.5);
        EXPECT_EQ(periodo->Alinhamento, 1);
        for (const char* c : {"NºReg.", "Data Mov.", "Data Valor", "NºConta", "Banco", "Movimento", "Nº Doc.",
                              "Débito", "Crédito"})
          EXPECT_TRUE(impressao::ElementoComTexto(els, QString::fromUtf8(c))) << c;
        const int n = k.porPagina[size_t(p - 1)];
        const auto linha = impressao::ElementoComTexto(els, QStringLiteral("Página Nº%1 de %2").arg(p).arg(paginas));
        ASSERT_TRUE(linha);
        // The page line follows the rows instead of standing at a fixed height: 5.5 + 0.5 × 43 =
        // 27.0 on a full page, 6.0 under a single row and 5.5 when there are none.
        EXPECT_NEAR(linha->Y1, 5.5 + 0.5 * n, 1e-9);
        EXPECT_NEAR(linha->Y2, 6.0 + 0.5 * n, 1e-9);
        int naPagina = 0;
        // Relies on the elements of a page coming back in the order in which the rows were
        // printed, since each "#" cell is held against the next number and the next height.
        for (const impressao::RegElementoImpressao& e : els)
          if (e.Texto.startsWith(u'#')) {
            EXPECT_EQ(e.Texto, QStringLiteral("#%1").arg(++numero));
            EXPECT_NEAR(e.Y1, 5.5 + 0.5 * naPagina++, 1e-9);
          }
        EXPECT_EQ(naPagina, n);
      }
      EXPECT_EQ(numero, k.linhas);
    }
}

// Slots: title and period 1; column titles 3 on 2 bordered 7, bold 8; cells 5 on 4
// bordered 6 with the column's alignment; the page line 5, neither fill nor border.
TEST(ListagemMovimentos, ColoursPlacesAndAlignments) {
  TempProgramFolder pasta;
  // Seven different values, so that an element coloured from the wrong slot cannot pass. The file
  // has to be in place before the print.
  pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(RegCoresBanco{1, 2, 3, 4, 5, 6, 7}));
  const impressao::ResultadoListagem r = ImprimirMovimentos(dados(1, false));
  ASSERT_TRUE(r.ok);
  const auto els = impressao::IndiceSpool::ler(r.spool).elementosDaPagina(1);
  // In negrito, transparente and rebordo, -1 means yes and 0 means no. The text colour is called
  // texto_ because texto already names the text looked up.
  const struct {
    const char* texto;
    double texto_, fundo, borda;
    qint16 tamanho, negrito, transparente, rebordo;
    float alinhamento;
    double x1, x2;
  } casos[] = {
      {"Diário de Movimentos Bancários", 1, 4, 6, 14, -1, -1, 0, 2, 1, 20.3},
      {"Desde 01-03-2026 até 31-12-2026", 1, 4, 6, 8, 0, -1, 0, 1, 1, 20.3},
      {"NºReg.", 3, 2, 7, 8, -1, 0, -1, 2, 0, 1.1},
      {"Crédito", 3, 2, 7, 8, -1, 0, -1, 2, 18.3, 20.3},
      {"#1", 5, 4, 6, 8, 0, 0, -1, 1, 0, 1.1},
      {"02-03-2026", 5, 4, 6, 8, 0, 0, -1, 2, 1.1, 2.8},
      {"0011", 5, 4, 6, 8, 0, 0, -1, 0, 4.5, 6.0},
      {"Cheque", 5, 4, 6, 8, 0, 0, -1, 0, 10.1, 14.3},
      {"CH1", 5, 4, 6, 8, 0, 0, -1, 0, 14.3, 16.3},
      {"12,50 €", 5, 4, 6, 8, 0, 0, -1, 1, 18.3, 20.3},
      {"Página Nº1 de 1", 5, 4, 6, 8, 0, -1, 0, 1, 1, 20.3},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    // Elements are found by their text alone, so each text in the table has to be one that stands
    // only once on the page.
    const auto e = impressao::ElementoComTexto(els, QString::fromUtf8(k.texto));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CorTexto, k.texto_);
    // Title, period and page line are transparent and without a border, yet they still carry the
    // fill and border colours of the cells, 4 and 6.
    EXPECT_EQ(e->CorFundo, k.fundo);
    EXPECT_EQ(e->CorBorda, k.borda);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.rebordo);
    EXPECT_EQ(e->Alinhamento, k.alinhamento);
    // Column edges are compared exactly; the row heights in the test above get a tolerance because
    // they are worked out from the row number.
    EXPECT_EQ(e->X1, k.x1);
    EXPECT_EQ(e->X2, k.x2);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
  }
}

}  // namespace listagemmovimentos_test
