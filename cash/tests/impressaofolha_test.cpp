/*
 * Prints the cash sheet upright and sideways and checks the spools the prints leave. A test builds
 * a sheet of ten-text rows with the amounts held beside them, runs one of the two prints, loads
 * the spool it names through IndiceSpool and looks among a page's elements by text, position or
 * kind. The small helpers in front do that building and looking, so the tests state mostly
 * centimetres, texts and counts. Rows start at 6.5 cm and are 0.5 cm high in both layouts, and
 * most expected heights follow from that. The tests share no state beyond the program folder each
 * one sets up before printing.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cstring>
#include <functional>

#include "cash/impressaofolha.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/coreslistagem.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "platform/errosistema.h"

namespace impressaofolha_test {

using impressao::IndiceSpool;
using impressao::ResultadoListagem;

using namespace calvtest;
using namespace caixa;

using Linha = std::array<QString, 10>;
using Elementos = std::vector<impressao::RegElementoImpressao>;

// Fills the left half, cells 0 to 3, and the receipt's date in cell 8. Cells 4 to 7 and 9 stay
// empty, so the row has no payment until comPagamento adds one.
Linha recebimento(int n, const QString& valor) {
  Linha l;
  l[0] = QString::number(n);
  l[1] = QStringLiteral("Quota %1").arg(n);
  l[2] = QStringLiteral("R%1").arg(n);
  l[3] = valor;
  l[8] = QStringLiteral("05-03-2024");
  return l;
}

// Adds the right half to an existing row in place. The date is a day later than the receipt's, so
// swapped date cells would show.
void comPagamento(Linha& l, int n, const QString& valor) {
  l[4] = QString::number(n);
  l[5] = QStringLiteral("Correio %1").arg(n);
  l[6] = QStringLiteral("P%1").arg(n);
  l[7] = valor;
  l[9] = QStringLiteral("06-03-2024");
}

// n rows, each with a receipt and a payment.
DadosImpressaoFolha folha(int n) {
  DadosImpressaoFolha d;
  d.subtitulo = QStringLiteral("Dia cinco de Março de 2024");
  for (int i = 1; i <= n; ++i) {
    d.linhas.push_back(recebimento(i, QStringLiteral("10,00")));
    comPagamento(d.linhas.back(), i, QStringLiteral("2,50"));
    // The numbers run parallel to linhas, receipt first and payment second, and must agree with
    // the texts "10,00" and "2,50" above. The sheet's totals are not set here; a test that needs
    // them sets them itself.
    d.valores.push_back({10, 2.5});
  }
  return d;
}

// Positions such as 6.3 have no exact binary form, so coordinates are compared within a millionth
// of a centimetre.
bool perto(double a, double b) { return std::abs(a - b) < 1e-6; }

// Elements whose text is exactly `texto`.
Elementos comTexto(const Elementos& els, const QString& texto) {
  // The whole text must match, which keeps "Total das Entradas" apart from "Total das Entradas a
  // transportar".
  Elementos r;
  for (const auto& e : els)
    if (e.Texto == texto) r.push_back(e);
  return r;
}

// Data cells of a print: 8 pt in a row band (the landscape's are transparent, unlike its
// totals).
Elementos celulasEm(const Elementos& els, double y1, bool soTransparentes = false) {
  // Row i is found at 6.5 + 0.5 * i. The empty command leaves out drawn lines. The transparency
  // filter matters on a landscape page without rows, where the totals start at 6.5 too and share
  // the band of row 0; the portrait totals start 0.1 lower and miss it.
  Elementos r;
  for (const auto& e : els)
    if (e.Tamanho == 8 && perto(e.Y1, y1) && perto(e.Y2, y1 + 0.5) && e.Comando.trimmed().isEmpty() &&
        (!soTransparentes || e.FundoTransparente == -1))
      r.push_back(e);
  return r;
}

// Gives the first half-centimetre-high element whose top left corner is at the point, or none. It
// finds an amount by its column when its text is what is being tested.
std::optional<impressao::RegElementoImpressao> em(const Elementos& els, double x1, double y1) {
  for (const auto& e : els)
    if (perto(e.X1, x1) && perto(e.Y1, y1) && perto(e.Y2, y1 + 0.5) && e.Comando.trimmed().isEmpty()) return e;
  return std::nullopt;
}

Elementos linhas(const Elementos& els) {
  Elementos r;
  for (const auto& e : els)
    if (e.Comando.trimmed() == QStringLiteral("Linha")) r.push_back(e);
  return r;
}

// The y (cm) under a half's last entry where its strike-out starts; none when not struck.
std::optional<double> riscadaDesde(const Elementos& els, double x1) {
  // A strike-out is two lines starting at the half's left edge: a level rule under the last entry
  // and a diagonal. Equal Y1 and Y2 tell the rule from the diagonal. Five entries give 6.5 + 5 *
  // 0.5 + 0.1 = 9.1.
  std::optional<double> y;
  int n = 0;
  for (const auto& e : linhas(els)) {
    if (!perto(e.X1, x1)) continue;
    ++n;
    if (perto(e.Y1, e.Y2)) y = e.Y1;          // the rule
    else EXPECT_NEAR(e.Y1, 18.3, 1e-6);        // the diagonal from the bottom of the columns
  }
  if (n == 0) return std::nullopt;
  // One line without the other is an incomplete strike-out and fails here, whatever y is returned.
  EXPECT_EQ(n, 2);
  return y;
}

// Turns a printed amount back into a number, so the sums can be compared without depending on how
// the currency is written.
double valor(const QString& s) { return plat::parseCurrency(s); }

// Portrait: 40 rows a page; a full page is followed by the next page's head at once, so
// the totals always lie on a page of their own after 40 rows.
TEST(ImpressaoFolhaVertical, FortyRowsAPageAndTheTotalsAfterTheLastRow) {
  TempProgramFolder pasta;
  struct Caso {
    int linhas;
    int paginas;
    // The totals start 0.1 below the last row of their page: 6.5 + 0.1 = 6.6 with none, 6.5 + 0.5
    // + 0.1 = 7.1 with the one row left over from 41.
    double yTotais;  // top of the totals' first line
    int linhasUltima;
  } casos[] = {{0, 1, 6.6, 0}, {40, 2, 6.6, 0}, {41, 2, 7.1, 1}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.linhas);
    std::vector<std::pair<int, int>> progresso;
    const ResultadoListagem r =
        ImprimirFolhaCaixaVertical(folha(k.linhas), [&](int a, int b) { progresso.push_back({a, b}); });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, k.paginas);
    EXPECT_EQ(r.listaPaginas.size(), k.paginas);
    EXPECT_EQ(progresso.size(), size_t(k.linhas));
    // Progress is reported once per row, so an empty sheet reports nothing and back() would have
    // no element to read.
    if (k.linhas) {
      EXPECT_EQ(progresso.back(), std::make_pair(k.linhas, k.linhas));
    }
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    EXPECT_EQ(s.ultimaPagina(), k.paginas);
    for (qint16 p = 1; p <= k.paginas; ++p) {
      const Elementos els = s.elementosDaPagina(p);
      EXPECT_EQ(comTexto(els, QStringLiteral("F O L H A   D E   C A I X A")).size(), 1u);
      // One amount heading for each half, repeated even on a page that holds only the totals.
      EXPECT_EQ(comTexto(els, QStringLiteral("Importância")).size(), 2u);
      const bool ultima = p == k.paginas;
      const int naPagina = ultima ? k.linhasUltima : 40;
      // All 40 bands are looked at, so stray cells under the last row are caught as well. A
      // portrait row has eight cells because the two dates in cells 8 and 9 are not printed.
      for (int i = 0; i < 40; ++i) EXPECT_EQ(celulasEm(els, 6.5 + 0.5 * i).size(), i < naPagina ? 8u : 0u) << p << i;
      const auto total = comTexto(els, QStringLiteral("Total dos Recebimentos/Entradas"));
      ASSERT_EQ(total.size(), ultima ? 1u : 0u);
      if (ultima) {
        EXPECT_NEAR(total[0].Y1, k.yTotais, 1e-6);
        EXPECT_NEAR(total[0].Y2, k.yTotais + 0.5, 1e-6);
        const auto saldo = comTexto(els, QStringLiteral("Saldo para o dia seguinte"));
        ASSERT_EQ(saldo.size(), 1u);
        // The second totals line lies 0.6 below the first: its height of 0.5 plus a gap of 0.1.
        EXPECT_NEAR(saldo[0].Y1, k.yTotais + 0.6, 1e-6);
        EXPECT_NEAR(saldo[0].Y2, k.yTotais + 1.1, 1e-6);
      }
    }
  }
}

// A half row shows the empty boxes of its missing side; a row with neither side is an
// empty band. Cells are the grid's texts, on white, outlined in colour 5.
TEST(ImpressaoFolhaVertical, AHalfRowShowsTheEmptyBoxesOfItsMissingSide) {
  TempProgramFolder pasta;
  DadosImpressaoFolha d = folha(0);
  d.linhas.push_back(recebimento(1, QStringLiteral("1.234,50")));
  d.linhas.push_back({});
  comPagamento(d.linhas.back(), 1, QStringLiteral("7,00"));
  d.linhas.push_back({});
  // This row has a text but no amount on either side. Its band must still come out empty, so the
  // amounts in valores decide whether a side exists, not the texts.
  d.linhas.back()[0] = QStringLiteral("x");
  // Replaces the whole list; entry i belongs to row i, and nullopt marks the missing side.
  d.valores = {{1234.5, std::nullopt}, {std::nullopt, 7}, {std::nullopt, std::nullopt}};
  const ResultadoListagem r = ImprimirFolhaCaixaVertical(d);
  ASSERT_TRUE(r.ok);
  const Elementos els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const impressao::RegCorListagem cores = impressao::CoresListagemPredefinidas();
  struct Caso {
    double y;
    const char* textos[8];
  } casos[] = {{6.5, {"1", "Quota 1", "R1", "1.234,50", "", "", "", ""}},
               {7.0, {"", "", "", "", "1", "Correio 1", "P1", "7,00"}}};
  // Left edges of the eight columns. The right half repeats the left one 10.1 further on: 6.3
  // becomes 16.4 and 7.8 becomes 17.9.
  const double xs[8] = {0, 1, 6.3, 7.8, 10.1, 11.1, 16.4, 17.9};
  // 1 for the number and amount columns, 0 for the two text columns between them.
  const float al[8] = {1, 0, 0, 1, 1, 0, 0, 1};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.y);
    const Elementos c = celulasEm(els, k.y);
    ASSERT_EQ(c.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_NEAR(c[size_t(i)].X1, xs[i], 1e-9);
      EXPECT_EQ(c[size_t(i)].Texto, QString::fromUtf8(k.textos[i]));
      EXPECT_EQ(c[size_t(i)].Alinhamento, al[i]);
      // Yes and no are stored as -1 and 0 in the elements, here and in the bold, italic and
      // transparent fields.
      EXPECT_EQ(c[size_t(i)].Borda, -1);
      EXPECT_EQ(c[size_t(i)].FundoTransparente, 0);
      EXPECT_EQ(c[size_t(i)].CorFundo, 16777215);
      EXPECT_EQ(c[size_t(i)].CorBorda, cores.CorBordaDados);
    }
  }
  // The row without sides still takes up its height: three rows end at 8.0, the first totals line
  // is at 8.1 and the second at 8.7.
  EXPECT_TRUE(celulasEm(els, 7.5).empty());
  // The totals follow the empty band.
  EXPECT_NEAR(comTexto(els, QStringLiteral("Saldo do dia anterior"))[0].Y1, 8.0 + 0.7, 1e-6);
}

// The sheet of a day writes its totals in the currency of the regional settings, the sheet
// of a period as "###,##0.00"; their captions differ.
TEST(ImpressaoFolhaVertical, TotalsOfADayInCurrencyOfAPeriodInPlainFigures) {
  TempProgramFolder pasta;
  struct Caso {
    bool entreDatas;
    const char* recebimentos;
    const char* pagamentos;
    const char* valores[4];  // receipts, payments, balance before, balance after
  } casos[] = {
      {false, "Total dos Recebimentos/Entradas", "Total dos Pagamentos/Saidas",
       {"1.234,50 €", "10,00 €", "-150,00 €", "1.074,50 €"}},
      {true, "Total das Entradas", "Total das Saidas", {"1.234,50", "10,00", "-150,00", "1.074,50"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.entreDatas);
    DadosImpressaoFolha d = folha(1);
    d.entreDatas = k.entreDatas;
    d.EntradasAnteriores = 100;
    // Balance before: 100 - 250 = -150. Balance after: -150 + 1234.5 - 10 = 1074.5.
    d.SaidasAnteriores = 250;
    // The one row holds 10,00 and 2,50, so these different totals show that the portrait print
    // writes the figures it is given and does not add up the rows.
    d.TotalRecebimentos = 1234.5;
    d.TotalPagamentos = 10;
    const ResultadoListagem r = ImprimirFolhaCaixaVertical(d);
    ASSERT_TRUE(r.ok);
    const Elementos els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
    // One row ends at 7.0; the totals lines follow at 7.1 and 7.7.
    const double y1 = 7.1, y2 = 7.7;
    struct Celula {
      QString texto;
      double x, y;
      bool negrito, borda;
    } esperado[] = {
        {QString::fromUtf8(k.recebimentos), 0, y1, false, false},
        {QString::fromUtf8(k.valores[0]), 7.8, y1, false, true},
        {QString::fromUtf8(k.pagamentos), 10.1, y1, false, false},
        {QString::fromUtf8(k.valores[1]), 17.9, y1, false, true},
        {QStringLiteral("Saldo do dia anterior"), 0, y2, false, false},
        {QString::fromUtf8(k.valores[2]), 7.8, y2, false, true},
        {QStringLiteral("Saldo para o dia seguinte"), 10.1, y2, true, false},
        {QString::fromUtf8(k.valores[3]), 17.9, y2, true, true},
    };
    for (const Celula& c : esperado) {
      const auto e = em(els, c.x, c.y);
      ASSERT_TRUE(e) << c.texto.toStdString();
      // The currency text may hold a no-break space before the euro sign; it is made a plain space
      // to match the literals above.
      EXPECT_EQ(QString(e->Texto).replace(QChar(0xA0), QChar(' ')), c.texto);
      EXPECT_EQ(e->Alinhamento, 1);
      EXPECT_EQ(e->Negrito, c.negrito ? -1 : 0);
      EXPECT_EQ(e->Borda, c.borda ? -1 : 0);
      EXPECT_EQ(e->FundoTransparente, 0);
    }
  }
}

// Landscape: 24 rows a page; the carried totals close every page that another follows,
// and the empty rest of each half is struck out.
TEST(ImpressaoFolhaHorizontal, TwentyFourRowsCarriedTotalsAndStrikeOuts) {
  TempProgramFolder pasta;
  // What one page must show: its rows and where the strike-out of each half starts, nullopt where
  // the half is full.
  struct Pagina {
    int linhas;
    std::optional<double> riscoEntradas, riscoSaidas;
  };
  struct Caso {
    int linhas;
    std::vector<Pagina> paginas;
    // Unlike the portrait totals, these start right at the end of the rows, without the gap: 6.5 +
    // 0.5 = 7.0 for the one row left over from 25.
    double yTotais;
  } casos[] = {
      {0, {{0, 6.6, 6.6}}, 6.5},
      {24, {{24, std::nullopt, std::nullopt}, {0, 6.6, 6.6}}, 6.5},
      {25, {{24, std::nullopt, std::nullopt}, {1, 7.1, 7.1}}, 7.0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.linhas);
    const ResultadoListagem r = ImprimirFolhaCaixaHorizontal(folha(k.linhas));
    ASSERT_TRUE(r.ok);
    // Stops the test on a wrong page count, since the loop below indexes the expected pages by
    // page number.
    ASSERT_EQ(r.paginas, qint16(k.paginas.size()));
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    EXPECT_EQ(s.ultimaPagina(), r.paginas);
    int antes = 0;
    for (qint16 p = 1; p <= r.paginas; ++p) {
      SCOPED_TRACE(p);
      const Pagina& pg = k.paginas[size_t(p - 1)];
      const Elementos els = s.elementosDaPagina(p);
      EXPECT_EQ(comTexto(els, QStringLiteral("F O L H A   D E   C A I X A")).size(), 1u);
      for (int i = 0; i < 24; ++i) EXPECT_EQ(celulasEm(els, 6.5 + 0.5 * i, true).size(), i < pg.linhas ? 10u : 0u) << i;
      EXPECT_EQ(riscadaDesde(els, 1.3), pg.riscoEntradas);
      EXPECT_EQ(riscadaDesde(els, 14.6), pg.riscoSaidas);
      // Added before the comparison, so the count includes the current page: after 24 rows the
      // carried totals are 240 and 60.
      antes += pg.linhas;
      const bool ultima = p == r.paginas;
      const auto transporte = comTexto(els, QStringLiteral("Total das Entradas a transportar"));
      ASSERT_EQ(transporte.size(), ultima ? 0u : 1u);
      if (!ultima) {
        EXPECT_NEAR(transporte[0].Y1, 18.6, 1e-6);
        EXPECT_NEAR(transporte[0].Y2, 19.1, 1e-6);
        EXPECT_DOUBLE_EQ(valor(em(els, 12.4, 18.6)->Texto), 10.0 * antes);
        EXPECT_DOUBLE_EQ(valor(em(els, 25.7, 18.6)->Texto), 2.5 * antes);
      }
      const auto total = comTexto(els, QStringLiteral("Total das Entradas"));
      ASSERT_EQ(total.size(), ultima ? 1u : 0u);
      if (ultima) {
        EXPECT_NEAR(total[0].Y1, k.yTotais, 1e-6);
        EXPECT_NEAR(comTexto(els, QStringLiteral("Saldo do dia anterior"))[0].Y1, k.yTotais + 0.5, 1e-6);
        // folha() sets no totals, so these sums come from the rows themselves: 25 rows give 250
        // and 62.5.
        EXPECT_DOUBLE_EQ(valor(em(els, 12.4, k.yTotais)->Texto), 10.0 * k.linhas);
        EXPECT_DOUBLE_EQ(valor(em(els, 25.7, k.yTotais)->Texto), 2.5 * k.linhas);
      }
    }
  }
}

// 30 receipts and 5 payments, amounts shown with digit grouping: the payments are struck
// out under their 5th row on page 1, the receipts on page 2 under their 6th; the rows
// without a payment leave the right half blank; the totals are the sums as shown.
TEST(ImpressaoFolhaHorizontal, ThirtyReceiptsFivePaymentsAndTotalsOfTheAmountsShown) {
  TempProgramFolder pasta;
  DadosImpressaoFolha d = folha(0);
  double somaEntradas = 0, somaSaidas = 0, transporteEntradas = 0;
  for (int i = 1; i <= 30; ++i) {
    // A different amount in every row, so a row left out or counted twice changes the sum: 1000.01
    // for the first, 30000.30 for the last, 465004.65 together.
    const double v = 1000 * i + 0.01 * i;
    d.linhas.push_back(recebimento(i, plat::Format(v, QStringLiteral("###,##0.00"))));
    d.valores.push_back({v, std::nullopt});
    somaEntradas += v;
    // Only the first 24 rows fit on page 1 and enter its carried total, 300003.00.
    if (i <= 24) transporteEntradas += v;
    if (i <= 5) {
      comPagamento(d.linhas.back(), i, plat::Format(1234567.89, QStringLiteral("###,##0.00")));
      d.valores.back()[1] = 1234567.89;
      somaSaidas += 1234567.89;
    }
  }
  // Makes sure the amounts really carry a thousands point; without it the test would not exercise
  // reading grouped figures.
  ASSERT_EQ(d.linhas[0][3], QStringLiteral("1.000,01"));
  d.EntradasAnteriores = 50;
  d.TotalRecebimentos = somaEntradas;
  d.TotalPagamentos = somaSaidas;
  const ResultadoListagem r = ImprimirFolhaCaixaHorizontal(d);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.paginas, 2);
  const IndiceSpool s = IndiceSpool::ler(r.spool);
  const Elementos p1 = s.elementosDaPagina(1), p2 = s.elementosDaPagina(2);

  EXPECT_EQ(riscadaDesde(p1, 1.3), std::nullopt);
  // The right half has room after its 5th payment although the page itself is full, so each half
  // is struck out on its own.
  EXPECT_EQ(riscadaDesde(p1, 14.6), std::optional<double>(9.1));
  EXPECT_EQ(riscadaDesde(p2, 1.3), std::optional<double>(9.6));
  // No payment reaches page 2, so the strike-out starts at the top, 6.5 + 0.1.
  EXPECT_EQ(riscadaDesde(p2, 14.6), std::optional<double>(6.6));
  for (const auto& e : linhas(p1)) EXPECT_EQ(e.CorBorda, impressao::CoresListagemPredefinidas().CorBordaDados);

  // Row 6 on: the receipt alone.
  const Elementos c = celulasEm(p1, 6.5 + 0.5 * 5, true);
  // Five cells instead of ten: the missing payment gets no empty boxes here, unlike in portrait.
  ASSERT_EQ(c.size(), 5u);
  for (const auto& e : c) EXPECT_LT(e.X2, 14.5);
  // The landscape row puts the date second, although it is cell 8 of the row's texts.
  EXPECT_EQ(c[1].Texto, QStringLiteral("05-03-2024"));
  EXPECT_NEAR(c[1].X1, 1.8, 1e-9);
  EXPECT_NEAR(c[1].X2, 3.5, 1e-9);

  // Printed amounts have two decimals, so half a cent is the most that rounding can take away.
  EXPECT_NEAR(valor(em(p1, 12.4, 18.6)->Texto), transporteEntradas, 0.005);
  EXPECT_NEAR(valor(em(p1, 25.7, 18.6)->Texto), somaSaidas, 0.005);
  EXPECT_TRUE(comTexto(p2, QStringLiteral("Total das Entradas a transportar")).empty());
  const double y = 6.5 + 0.5 * 6;
  EXPECT_NEAR(valor(em(p2, 12.4, y)->Texto), somaEntradas, 0.005);
  EXPECT_NEAR(valor(em(p2, 25.7, y)->Texto), somaSaidas, 0.005);
  EXPECT_EQ(em(p2, 12.4, y + 0.5)->Texto, plat::FormatCurrency(50));
  // 50 + 465004.65 - 6172839.45 = -5707784.80, a negative balance.
  EXPECT_EQ(em(p2, 25.7, y + 0.5)->Texto, plat::FormatCurrency(50 + somaEntradas - somaSaidas));
  EXPECT_EQ(em(p2, 25.7, y + 0.5)->Negrito, -1);
}

// The seven listing colours by the roles the two prints give them.
TEST(ImpressaoFolha, ColoursByRole) {
  TempProgramFolder pasta;
  impressao::RegCorListagem cores;
  // Seven different small numbers, so a colour used in the wrong role is recognised by its value.
  cores.CorTextoColunas = 1;
  cores.CorFundoColunas = 2;
  cores.CorTextoDados = 3;
  cores.CorFundoDados = 4;
  cores.CorBordaDados = 5;
  cores.CorBordaColunas = 6;
  cores.CorTextoTitulo = 7;
  cores.ComandoColunas = QStringLiteral("CMD");
  // Must be saved before the prints run, as they take their colours from this file.
  plat::RecordFile(QString::fromLatin1(impressao::kFicheiroCoresListagem), 356).write(impressao::kRegCorListagem, 1, cores);
  const double branco = 16777215;
  struct Caso {
    const char* nome;
    std::function<ResultadoListagem()> imprimir;
    double xCelula;
  } casos[] = {{"vertical", [] { return ImprimirFolhaCaixaVertical(folha(1)); }, 1},
               {"horizontal", [] { return ImprimirFolhaCaixaHorizontal(folha(1)); }, 3.4}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const ResultadoListagem r = k.imprimir();
    ASSERT_TRUE(r.ok);
    const Elementos els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
    const auto titulo = comTexto(els, QStringLiteral("F O L H A   D E   C A I X A"))[0];
    // The title takes its text colour from the settings but stays on white; none of the seven
    // colours is its background.
    EXPECT_EQ(std::make_tuple(titulo.CorTexto, titulo.CorFundo, titulo.Tamanho, titulo.Negrito),
              std::make_tuple(7.0, branco, qint16(18), qint16(-1)));
    const auto sub = comTexto(els, QStringLiteral("Dia cinco de Março de 2024"))[0];
    EXPECT_EQ(std::make_tuple(sub.CorTexto, sub.Italico, sub.Negrito), std::make_tuple(7.0, qint16(-1), qint16(-1)));
    const auto col = comTexto(els, QStringLiteral("Designação"))[0];
    EXPECT_EQ(std::make_tuple(col.CorTexto, col.CorFundo, col.CorBorda, col.Comando.trimmed(), col.FundoTransparente),
              std::make_tuple(1.0, 2.0, 6.0, QStringLiteral("CMD"), qint16(0)));
    const auto cel = comTexto(els, QStringLiteral("Quota 1"))[0];
    EXPECT_NEAR(cel.X1, k.xCelula, 1e-9);
    EXPECT_EQ(std::make_tuple(cel.CorTexto, cel.CorFundo, cel.CorBorda, cel.Fonte), std::make_tuple(3.0, branco, 5.0, QStringLiteral("Arial")));
    const auto saldo = comTexto(els, QStringLiteral("Saldo do dia anterior"))[0];
    EXPECT_EQ(std::make_tuple(saldo.CorTexto, saldo.CorFundo), std::make_tuple(3.0, branco));
  }
  // The landscape column boxes: transparent and outlined, filled with colour 4.
  const ResultadoListagem r = ImprimirFolhaCaixaHorizontal(folha(0));
  // The boxes run the full height of 24 rows, 6.5 + 24 * 0.5 = 18.5, one per column, and are drawn
  // even though this sheet has no rows.
  int caixas = 0;
  for (const auto& e : IndiceSpool::ler(r.spool).elementosDaPagina(1))
    if (perto(e.Y1, 6.5) && perto(e.Y2, 18.5)) {
      ++caixas;
      EXPECT_EQ(std::make_tuple(e.CorTexto, e.CorFundo, e.CorBorda, e.FundoTransparente, e.Borda),
                std::make_tuple(3.0, 4.0, 5.0, qint16(-1), qint16(-1)));
    }
  EXPECT_EQ(caixas, 10);
}

// A spool that cannot be written: the print is not ok, says why and leaves no spool.
TEST(ImpressaoFolha, AFullDiskStopsThePrintAndSaysWhy) {
  TempProgramFolder pasta;
  const QString temp = pasta.windowsFolder() + "/temp";
  for (const bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal);
    // A new recorder for each layout, so the count of messages below starts from zero.
    MessageRecorder ui;
    ResultadoListagem r;
    {
      // The limit holds only inside this block, so the checks that follow run with writing back to
      // normal. 200 rows make a spool too large for it.
      const FullDisk limite(20000);
      r = horizontal ? ImprimirFolhaCaixaHorizontal(folha(200)) : ImprimirFolhaCaixaVertical(folha(200));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.spool.isEmpty());
    EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EFBIG))) << r.erro.toStdString();
    // The failure is shown to the user once, besides being returned in erro.
    EXPECT_EQ(ui.texts().size(), 1u);
    // The partly written spool has to be removed too, not just left out of the result.
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

}  // namespace impressaofolha_test
