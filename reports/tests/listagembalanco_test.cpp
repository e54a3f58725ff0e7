// The trial balance page and the balance sheet page read back from their spool: every
// element in its place, style and colour (the balance sheet in both orientations, from a
// table of its own), the sums of the headings, the routes to the preview and the printer,
// a full disk, and each page drawn with every text inside its box (kept as a picture in
// CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/nimbreluro/nimbreluro.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/alvoimagem.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/listagembalanco.h"
#include "reports/tests/elementos.h"
#include "reports/tests/movimentos.h"
#include "platform/errosistema.h"

namespace listagembalanco_test {

using namespace ctl;

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using namespace calvtest;
using namespace elementostestes;
using namespace balanco;

// 256 * 256 * 256 - 1, white with all three colour bytes full. The other colours expected of the
// trial balance are the small numbers 1 to 7, each used for one role only, so a colour taken from
// the wrong role shows.
constexpr double kBranco = 16777215;

// Expected amounts go through the platform's currency formatter, so no test spells out a currency
// text of its own.
QString moeda(double v) { return plat::FormatCurrency(v); }

// The elements of page 1 from the one reading `texto` on (the header's come before).
std::vector<RegElementoImpressao> aPartirDe(const QString& spool, const QString& texto) {
  // This overload takes a spool path and, inside this namespace, hides the three-argument one from
  // elementos.h.
  const auto els = IndiceSpool::ler(spool).elementosDaPagina(1);
  // When no element reads `texto` the result is empty, so callers assert the size before they
  // index into it.
  auto it = std::find_if(els.begin(), els.end(), [&](const auto& e) { return e.Texto == texto; });
  return {it, els.end()};
}

DadosBalancete balancete() {
  DadosBalancete d;
  d.titulo = QStringLiteral("Balancete da Colectividade em 2024");
  d.celulas[0] = {QStringLiteral("Cód."), QStringLiteral("Contas"), QStringLiteral("Saldo Devedor"),
                  QStringLiteral("Saldo Credor")};
  for (int i = 1; i <= 9; ++i)
    d.celulas[size_t(i)] = {QStringLiteral("C%1").arg(i), QStringLiteral("Conta %1").arg(i), moeda(i * 1000.5),
                            moeda(-i * 0.25)};
  // The code cell is empty and gets no element on the page. The totals are not the sums of the
  // lines (the debits add up to 45022.50), so the test shows that the page prints the totals it is
  // given.
  d.celulas[10] = {QString(), QStringLiteral("Totais"), moeda(12345.67), moeda(12345.67)};
  return d;
}

// The amounts of the balance sheet, each apart so every sum is told from the others.
DadosBalanco balancoExemplo() {
  DadosBalanco d;
  d.titulo = QStringLiteral("Balanço da Colectividade em 2024");
  // In order: cash, bank, members, sponsors and others, fixed assets, depreciation, suppliers,
  // state, total assets, total liabilities, net position. The totals agree with the parts: 1200.25
  // + 10.05 + 3749.90 = 4960.20, and 4960.20 - 149.75 = 4810.45.
  const double v[DadosBalanco::kValores] = {1234.5, -34.25, 10, 0.05, 5000, -1250.1, -150.25, 300,
                                            4960.2, 149.75, 4810.45};
  // Amounts are kept in whole cents. A product such as -1250.1 * 100 may land a hair off -125010
  // in binary, and a plain cast would then drop a cent, so it is rounded to the nearest.
  for (int i = 0; i < DadosBalanco::kValores; ++i) d.centimos[size_t(i)] = std::llround(v[i] * 100);
  return d;
}

// The trial balance page: the title, the column titles in the colours of the columns with
// their command, the nine lines boxed on their fill, the totals a gap below; the progress
// after each line.
TEST(ListagemBalanco, TrialBalancePage) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta);
  const DadosBalancete d = balancete();
  std::vector<int> passos;
  const ResultadoListagem r = EscreverBalancete(d, [&](int linha, int linhas) {
    EXPECT_EQ(linhas, 9);
    passos.push_back(linha);
  });
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.paginas, 1);
  // Only the nine account lines report progress; the column titles and the totals row do not.
  EXPECT_EQ(passos, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const IndiceSpool s = IndiceSpool::ler(r.spool);
  EXPECT_EQ(s.ultimaPagina(), 1);
  EXPECT_TRUE(s.textosDaPagina(1).contains(QString::fromLatin1(movtestes::kCabecalhoTeste)));
  const auto els = aPartirDe(r.spool, d.titulo);
  // One title, five column titles, nine lines of four cells and three totals cells, 45 in all. The
  // fixed positions below rest on this: 0, 1 to 5, 6 to 41 and 42 to 44.
  ASSERT_EQ(els.size(), 1u + 5u + 36u + 3u);

  const RegElementoImpressao& t = els[0];
  caixaElemento(t, 0.5, 20.5, 5.0, 6.0);
  EXPECT_EQ(t.Alinhamento, 2);
  EXPECT_EQ(t.Tamanho, 14);
  // Yes/no fields hold -1 for yes and 0 for no, here and in the checks that follow.
  EXPECT_EQ(t.Negrito, -1);
  EXPECT_EQ(t.CorTexto, 7);
  EXPECT_EQ(t.CorFundo, kBranco);
  EXPECT_EQ(t.CorBorda, kBranco);
  EXPECT_EQ(t.FundoTransparente, -1);
  EXPECT_EQ(t.Borda, 0);
  EXPECT_TRUE(t.Comando.trimmed().isEmpty());

  // Four title cells become five elements: "Saldo Devedor" and "Saldo Credor" share one "Saldo"
  // across both columns, with "Devedor" and "Credor" in smaller type in the lower half of the row.
  const struct {
    const char* texto;
    double x1, x2, y1, y2;
    qint16 tamanho, transparente;
  } titulos[] = {{"Cód.", 3.25, 4.5, 6.0, 6.8, 10, 0},     {"Contas", 4.5, 12.0, 6.0, 6.8, 10, 0},
                 {"Saldo", 12.0, 17.0, 6.0, 6.4, 10, -1},  {"Devedor", 12.0, 14.5, 6.4, 6.8, 8, -1},
                 {"Credor", 14.5, 17.0, 6.4, 6.8, 8, -1}};
  for (int i = 0; i < 5; ++i) {
    const RegElementoImpressao& e = els[size_t(1 + i)];
    // The table holds "Cód." as UTF-8 bytes, so it must be decoded as such to match.
    EXPECT_EQ(e.Texto, QString::fromUtf8(titulos[i].texto));
    caixaElemento(e, titulos[i].x1, titulos[i].x2, titulos[i].y1, titulos[i].y2);
    EXPECT_EQ(e.Alinhamento, 2);
    EXPECT_EQ(e.Tamanho, titulos[i].tamanho);
    EXPECT_EQ(e.Negrito, -1);
    EXPECT_EQ(e.CorTexto, 1);
    EXPECT_EQ(e.CorFundo, 2);
    EXPECT_EQ(e.CorBorda, 6);
    EXPECT_EQ(e.FundoTransparente, titulos[i].transparente);
    EXPECT_EQ(e.Borda, -1);
    EXPECT_EQ(e.Comando.trimmed(), QStringLiteral("cab.bmp"));
  }

  // Column edges: column c runs from xs[c] to xs[c + 1], so four columns need five values.
  const double xs[5] = {3.25, 4.5, 12.0, 14.5, 17.0};
  const float alinhamentos[4] = {2, 0, 1, 1};
  for (int i = 1; i <= 9; ++i)
    for (int c = 0; c < 4; ++c) {
      const RegElementoImpressao& e = els[size_t(6 + (i - 1) * 4 + c)];
      EXPECT_EQ(e.Texto, d.celulas[size_t(i)][size_t(c)]);
      caixaElemento(e, xs[c], xs[c + 1], 6.2 + 0.6 * i, 6.8 + 0.6 * i);
      EXPECT_EQ(e.Alinhamento, alinhamentos[c]);
      EXPECT_EQ(e.Tamanho, 10);
      EXPECT_EQ(e.Negrito, 0);
      EXPECT_EQ(e.CorTexto, 3);
      EXPECT_EQ(e.CorFundo, 4);
      EXPECT_EQ(e.CorBorda, 5);
      EXPECT_EQ(e.FundoTransparente, 0);
      EXPECT_EQ(e.Borda, -1);
    }
  // Starts at column 1 because the totals have no code cell; columns 1 to 3 are elements 42 to 44.
  for (int c = 1; c < 4; ++c) {
    const RegElementoImpressao& e = els[size_t(42 + c - 1)];
    EXPECT_EQ(e.Texto, d.celulas[10][size_t(c)]);
    caixaElemento(e, xs[c], xs[c + 1], 12.4, 13.0);
    EXPECT_EQ(e.Alinhamento, 1);
    EXPECT_EQ(e.CorFundo, 4);
    EXPECT_EQ(e.FundoTransparente, 0);
    // The caption "Totais" has no border; the two amounts beside it do.
    EXPECT_EQ(e.Borda, c == 1 ? 0 : -1);
  }
  for (const RegElementoImpressao& e : els) {
    EXPECT_EQ(e.Fonte.trimmed(), QStringLiteral("Arial"));
    EXPECT_EQ(e.Italico, 0);
    EXPECT_EQ(e.Sublinhado, 0);
  }
}

// The balance sheet against its layout, portrait and landscape: the 47 elements in order
// with their boxes, alignment, style and colours; the headings carry the sum of their lines
// (bold in portrait only) and the closing total repeats the assets; the progress at each
// quarter.
TEST(ListagemBalanco, BalanceSheetBothOrientations) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta);
  const DadosBalanco d = balancoExemplo();
  // Only Tit and Lin change what is checked: Tit the size and colour of the text, Lin the whole
  // set of checks. Txt and Val are checked alike and just make the table readable.
  enum Tipo { Tit, Txt, Val, Lin };
  // The amounts as they must print: a caption or the sum of two.
  const QString cax = moeda(1234.5), bnk = moeda(-34.25), soc = moeda(10), cli = moeda(0.05), imb = moeda(5000),
                amr = moeda(-1250.1), forn = moeda(-150.25), est = moeda(300), act = moeda(4960.2),
                pas = moeda(149.75), liq = moeda(4810.45);
  // The sums of each heading's two lines, such as 1234.50 - 34.25 = 1200.25. They are not among
  // the values handed to the page, so a match shows that the page adds them itself.
  const QString disp = moeda(1200.25), terc = moeda(10.05), imob = moeda(3749.9), deb = moeda(149.75);
  // bold: 0 no, 1 yes, 2 in portrait only. A line's text is its command, and "o" marks it
  // opaque.
  const struct {
    Tipo tipo;
    QString texto;
    float al;
    // The heights are the same in both orientations; xv1 and xv2 apply in portrait, xh1 and xh2 in
    // landscape. A box may have its first x greater than its second: that is a slanting line, such
    // as the one from (10.3, 13.6) down to (8.3, 16.7).
    double y1, y2, xv1, xv2, xh1, xh2;
    int negrito;
    bool italico;
    // Read for lines only; the other elements are all expected to be transparent.
    bool opaco;
  } k[47] = {
      {Tit, d.titulo, 2, 4.0, 5.0, 0.5, 20.5, 3.0, 26.0, 1, false, false},
      {Txt, "Activo", 0, 5.0, 6.0, 0.5, 20.3, 3.0, 26.0, 1, true, false},
      {Txt, "Passivo", 1, 5.0, 6.0, 3.0, 20.3, 3.0, 26.0, 1, true, false},
      {Lin, "Linha", 0, 5.9, 5.9, 0.5, 20.3, 3.0, 26.0, 0, false, true},
      {Lin, "Linha", 0, 6.0, 6.0, 0.5, 10.45, 3.0, 14.45, 0, false, true},
      {Lin, "Linha", 0, 6.0, 6.0, 10.55, 20.3, 14.55, 26.0, 0, false, true},
      {Lin, "Linha", 0, 6.0, 18.0, 10.45, 10.45, 14.45, 14.45, 0, false, true},
      {Lin, "Linha", 0, 6.0, 18.0, 10.55, 10.55, 14.55, 14.55, 0, false, true},
      {Txt, "Disponibilidades", 0, 6.5, 7.0, 1.0, 7.5, 3.5, 10.5, 1, true, false},
      {Val, disp, 1, 6.5, 7.0, 7.5, 10.3, 10.5, 14.0, 2, false, false},
      {Txt, "Caixa", 0, 7.2, 7.7, 1.5, 7.5, 4.0, 10.5, 0, false, false},
      {Val, cax, 1, 7.2, 7.7, 7.5, 10.3, 10.5, 13.5, 0, false, false},
      {Txt, "Bancos", 0, 7.7, 8.2, 1.5, 7.5, 4.0, 10.5, 0, false, false},
      {Val, bnk, 1, 7.7, 8.2, 7.5, 10.3, 10.5, 13.5, 0, false, false},
      {Txt, "Terceiros - Créditos a curto prazo", 0, 9.0, 9.5, 1.0, 7.5, 3.5, 10.5, 1, true, false},
      {Val, terc, 1, 9.0, 9.5, 7.5, 10.3, 10.5, 14.0, 2, false, false},
      {Txt, "Sócios", 0, 9.7, 10.2, 1.5, 7.5, 4.0, 10.5, 0, false, false},
      {Val, soc, 1, 9.7, 10.2, 7.5, 10.3, 10.5, 13.5, 0, false, false},
      {Txt, "Patrocinadores e Outros", 0, 10.2, 10.7, 1.5, 7.5, 4.0, 10.5, 0, false, false},
      {Val, cli, 1, 10.2, 10.7, 7.5, 10.3, 10.5, 13.5, 0, false, false},
      {Txt, "Imobilizado", 0, 11.5, 12.0, 1.0, 7.5, 3.5, 10.5, 1, true, false},
      {Val, imob, 1, 11.5, 12.0, 7.5, 10.3, 10.5, 14.0, 2, false, false},
      {Txt, "Imobilizações corpóreas", 0, 12.2, 12.7, 1.5, 7.5, 4.0, 10.5, 0, false, false},
      {Val, imb, 1, 12.2, 12.7, 7.5, 10.3, 10.5, 13.5, 0, false, false},
      {Txt, "Amortizações acumuladas", 0, 12.7, 13.2, 1.5, 7.5, 4.0, 10.5, 0, false, false},
      {Val, amr, 1, 12.7, 13.2, 7.5, 10.3, 10.5, 13.5, 0, false, false},
      {Lin, "Linha", 0, 13.6, 13.6, 1.5, 10.3, 4.0, 14.0, 0, false, false},
      {Lin, "Linha", 0, 13.6, 16.7, 10.3, 8.3, 14.0, 10.5, 0, false, false},
      {Lin, "Linha1", 0, 16.8, 16.8, 8.3, 10.3, 10.5, 14.0, 0, false, true},
      {Txt, "Total do Activo", 1, 17.0, 17.5, 0.5, 7.5, 3.5, 10.5, 1, true, false},
      {Val, act, 1, 17.0, 17.5, 7.5, 10.3, 10.5, 14.0, 1, false, false},
      {Txt, "Terceiros - Débitos a curto prazo", 0, 6.5, 7.0, 11.0, 17.3, 15.0, 22.0, 1, true, false},
      {Val, deb, 1, 6.5, 7.0, 17.3, 20.1, 22.0, 25.5, 2, false, false},
      {Txt, "Fornecedores", 0, 7.2, 7.7, 11.5, 17.3, 15.5, 22.0, 0, false, false},
      {Val, forn, 1, 7.2, 7.7, 17.3, 20.1, 22.0, 25.0, 0, false, false},
      {Txt, "Sector público estatal", 0, 7.7, 8.2, 11.5, 17.3, 15.5, 22.0, 0, false, false},
      {Val, est, 1, 7.7, 8.2, 17.3, 20.1, 22.0, 25.0, 0, false, false},
      {Lin, "Linha", 0, 8.4, 8.4, 17.3, 20.1, 22.0, 25.5, 0, false, false},
      {Txt, "Total do Passivo", 1, 8.6, 9.1, 11.5, 17.3, 15.0, 22.0, 1, true, false},
      {Val, pas, 1, 8.6, 9.1, 17.3, 20.1, 22.0, 25.5, 1, false, false},
      {Txt, "Situação Liquida", 1, 9.3, 9.8, 11.5, 17.3, 15.0, 22.0, 0, false, false},
      {Val, liq, 1, 9.3, 9.8, 17.3, 20.1, 22.0, 25.5, 0, false, false},
      {Lin, "Linha", 0, 10.0, 10.0, 11.5, 20.1, 15.5, 25.5, 0, false, false},
      {Lin, "Linha", 0, 10.0, 16.7, 20.1, 17.3, 25.5, 22.0, 0, false, false},
      {Lin, "Linha1", 0, 16.8, 16.8, 17.3, 20.1, 22.0, 25.5, 0, false, true},
      {Txt, "Total do Passivo e Situação Liquida", 1, 17.0, 17.5, 11.0, 17.3, 15.5, 22.0, 1, true, false},
      {Val, act, 1, 17.0, 17.5, 17.3, 20.1, 22.0, 25.5, 1, false, false},
  };
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal);
    std::vector<int> quartos;
    const ResultadoListagem r = EscreverBalanco(d, horizontal, [&](int p) { quartos.push_back(p); });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, 1);
    EXPECT_EQ(quartos, std::vector<int>({25, 50, 75, 100}));
    EXPECT_TRUE(IndiceSpool::ler(r.spool).textosDaPagina(1).contains(QString::fromLatin1(movtestes::kCabecalhoTeste)));
    const auto els = aPartirDe(r.spool, d.titulo);
    // Stops here on another count, since the loop indexes both the table and the elements up to
    // 46.
    ASSERT_EQ(els.size(), 47u);
    for (int i = 0; i < 47; ++i) {
      // Counts from 1, so a failure names the element by its place in the table.
      SCOPED_TRACE(i + 1);
      const auto& x = k[i];
      const RegElementoImpressao& e = els[size_t(i)];
      caixaElemento(e, horizontal ? x.xh1 : x.xv1, horizontal ? x.xh2 : x.xv2, x.y1, x.y2);
      EXPECT_EQ(e.Fonte.trimmed(), QStringLiteral("Arial"));
      EXPECT_EQ(e.Sublinhado, 0);
      EXPECT_EQ(e.Borda, 0);
      EXPECT_EQ(e.Pagina, 1);
      EXPECT_EQ(e.Italico, x.italico ? -1 : 0);
      // The conditional takes the whole `||` expression as its test. An entry of 2, such as the
      // 1200.25 heading, expects -1 in portrait and 0 in landscape.
      EXPECT_EQ(e.Negrito, x.negrito == 1 || (x.negrito == 2 && !horizontal) ? -1 : 0);
      if (x.tipo == Lin) {
        EXPECT_TRUE(e.Texto.trimmed().isEmpty());
        EXPECT_EQ(e.Comando.trimmed(), x.texto);
        EXPECT_EQ(e.Alinhamento, 0);
        EXPECT_EQ(e.Tamanho, 10);
        EXPECT_EQ(e.CorTexto, 0);
        EXPECT_EQ(e.CorBorda, 5);
        EXPECT_EQ(e.FundoTransparente, x.opaco ? 0 : -1);
        // An opaque line carries fill 0; the others keep white behind the transparent flag.
        EXPECT_EQ(e.CorFundo, x.opaco ? 0 : kBranco);
        // For a line `texto` is the command, so the text checks below would not fit it.
        continue;
      }
      EXPECT_EQ(e.Texto, x.texto);
      EXPECT_EQ(e.Alinhamento, x.al);
      // Elements 1 and 2 are "Activo" and "Passivo", which head the two sides in the size of the
      // title.
      EXPECT_EQ(e.Tamanho, x.tipo == Tit || i == 1 || i == 2 ? 14 : 10);
      EXPECT_EQ(e.CorTexto, x.tipo == Tit ? 7 : 3);
      EXPECT_EQ(e.CorFundo, kBranco);
      EXPECT_EQ(e.CorBorda, kBranco);
      EXPECT_EQ(e.FundoTransparente, -1);
      EXPECT_TRUE(e.Comando.trimmed().isEmpty());
    }
  }

  // Amounts not yet computed print as zero.
  DadosBalanco vazio;
  vazio.titulo = QStringLiteral("Balanço da Colectividade");
  const ResultadoListagem r = EscreverBalanco(vazio, false);
  ASSERT_TRUE(r.ok);
  const auto els = aPartirDe(r.spool, vazio.titulo);
  ASSERT_EQ(els.size(), 47u);
  // A heading sum, cash, bank, the total of the assets and the closing total: given, added and
  // repeated amounts are each covered.
  for (int i : {9, 11, 13, 30, 46}) EXPECT_EQ(els[size_t(i)].Texto, moeda(0)) << i;
}

// Preview: the preview on page 1 titled by the window's title, in the print's orientation,
// also set on the printer. Print: the page goes to the printer (here a PDF file), no spool
// is left, and the answer is true.
TEST(ListagemBalanco, RoutesToPreviewAndPrinter) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta);
  MessageRecorder ui;
  const QString temp = pasta.windowsFolder() + "/temp";
  const struct {
    int tipo;  // 0 trial balance, 1 balance sheet portrait, 2 balance sheet landscape
    QString titulo;
  } casos[] = {{0, balancete().titulo}, {1, balancoExemplo().titulo}, {2, balancoExemplo().titulo}};
  // Passes on the listing's own answer: false after a preview, true after a print.
  const auto listar = [](int tipo, double modo) {
    return tipo == 0 ? ListarBalancete(balancete(), modo) : ListarBalanco(balancoExemplo(), tipo == 2, modo);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Starts from the opposite orientation, so the check after the listing passes only if the
    // listing set it: the landscape case starts at 1 and must end at 2.
    impressao::DefinirOrientacaoImpressora(c.tipo == 2 ? 1 : 2);
    EXPECT_FALSE(listar(c.tipo, 0));
    VaBvx* v = VaBvx::instancia();
    // Stops before `v` is used if no preview was opened.
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Combo1->count(), 1);
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(v->Info->Caption(), c.titulo);
    // Despite its name, this label reads "1" for landscape and "0" for portrait.
    EXPECT_EQ(v->Portrait->caption(), c.tipo == 2 ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(impressao::OrientacaoImpressora(), c.tipo == 2 ? 2 : 1);
    // The path is copied while the preview is open, as the label may go with the window.
    const QString spool = v->Directorio->caption();
    EXPECT_TRUE(QFile::exists(spool));
    v->Botao3_Click();
    // Deferred deletions wait for an event loop and none runs here, so they are carried out by
    // hand. `v` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(spool));

    // Set wrong again, so that the print route has to set the orientation for itself too.
    impressao::DefinirOrientacaoImpressora(c.tipo == 2 ? 1 : 2);
    // An empty printer list and no default printer, which sends the print to a PDF file. It is put
    // back right after the listing so later cases do not inherit it.
    impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
    // Any number but 0 prints.
    EXPECT_TRUE(listar(c.tipo, 2));
    impressao::DefinirFonteImpressoras({});
    EXPECT_EQ(impressao::OrientacaoImpressora(), c.tipo == 2 ? 2 : 1);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
  // One file per case. The two balance sheets share a title, so three files also show that the
  // second did not overwrite the first.
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3);
  // The orientation outlives this test, so it is left at portrait for the ones that follow.
  impressao::DefinirOrientacaoImpressora(1);
}

// A spool that cannot be written is told with the file and the system's reason, is not
// left behind, and opens no preview.
TEST(ListagemBalanco, FullDiskIsReported) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta);
  const QString temp = pasta.windowsFolder() + "/temp";
  for (int tipo : {0, 1, 2}) {
    SCOPED_TRACE(tipo);
    // A fresh recorder for each listing, so that exactly one message can be asked of each.
    MessageRecorder ui;
    {
      // The limit lasts only for this inner block, so it is lifted before the checks below.
      const FullDisk limite(3000);
      // A preview that opens well answers false too, so the answer alone does not tell a failure;
      // the missing preview and the message below do.
      EXPECT_FALSE(tipo == 0 ? ListarBalancete(balancete(), 0) : ListarBalanco(balancoExemplo(), tipo == 2, 0));
    }
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    // EFBIG is the system's "file too large" error, the reason a write past the limit gives.
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// Each page drawn as printed, with large amounts: every text starts and ends inside its
// own box and keeps a readable size.
TEST(ListagemBalanco, LookEveryTextInsideItsBox) {
  TempProgramFolder pasta;
  movtestes::pastaListagem(pasta, false);
  // Text widths depend on the font that is really used, so the substitutions are set before
  // anything is drawn.
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  DadosBalancete t = balancete();
  for (int i = 1; i <= 9; ++i) t.celulas[size_t(i)][2] = moeda(-9876543.21);
  t.celulas[3][1] = QStringLiteral("Clientes-Patrocinadores e Outros");
  DadosBalanco b = balancoExemplo();
  // Every amount is -4,876,543.21, and each heading adds two of them to -9,753,086.42, the widest
  // text on the sheet.
  b.centimos.fill(-487654321);
  for (int tipo : {0, 1, 2}) {
    SCOPED_TRACE(tipo);
    const bool horizontal = tipo == 2;
    const ResultadoListagem r = tipo == 0 ? EscreverBalancete(t) : EscreverBalanco(b, horizontal);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    // Sizes in centimetres: A4, with width and height swapped for landscape.
    QImage pagina = impressao::AlvoImagem::novaPagina(horizontal ? QSizeF(29.7, 21) : QSizeF(21, 29.7), 150);
    AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
    const char* nome = tipo == 0 ? "balancete" : horizontal ? "balanco_horizontal" : "balanco_vertical";
    // Saved before the checks, so the picture is there to look at even when one of them stops the
    // test.
    if (!dir.isEmpty()) pagina.save(QDir(dir).filePath(QStringLiteral("%1.png").arg(QLatin1String(nome))));
    for (const RegElementoImpressao& e : ix.elementosDaPagina(1)) {
      const QString tx = e.Texto;
      // Skips the page header, which lies above 4, and elements without text such as lines. The
      // balance sheet's title starts at exactly 4.0 and is still checked.
      if (e.Y1 < 4 || tx.trimmed().isEmpty()) continue;
      // The same amount is drawn in several places, so the text alone does not identify it: the
      // drawn text must also start between the box's left and right edges. The 1e-9 absorbs
      // rounding at the left edge.
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                             [&](const auto& a) { return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2; });
      ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
      // Start plus measured width gives the right end, which must not pass the box.
      EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString() << " at " << it->fonte.tamanho << " pt";
      // A text may be drawn smaller than its element asks, but not below 8 points. "Devedor" and
      // "Credor" ask for 8 already, so they have no room to shrink.
      EXPECT_GE(it->fonte.tamanho, 8) << tx.toStdString();
    }
  }
}

}  // namespace listagembalanco_test
