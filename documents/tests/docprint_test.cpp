// The document printer read back from the spool (A-4 and A-5 copies, titles, lines, the VAT
// summary, the two paths), the stored document as the reprint reads it, the print panel and
// the colour editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "designers/cabdesigner.h"
#include "documents/ficheiros/documentos.h"
#include "documents/editorcores.h"
#include "documents/impressaodocumento.h"
#include "documents/painelimpressaodoc.h"
#include "documents/ficheiros/somargrid.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/cabecalho.h"
#include "printing/spoolreader.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace docprint_test {

using namespace desenho;

using plat::Imagem;

using namespace ctl;

using impressao::ElementoComTexto;
using impressao::RegElementoImpressao;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

// The one text of the header design. The tests expect it as the first element of a copy, so it
// must differ from the texts that documento() fills in.
constexpr const char* kCabecalho = "Clube da Ribeira";
// Ends in a blank after the dash, so cutting off this prefix leaves the bare copy title,
// "Original" for instance.
const QString kVia = QStringLiteral("Documento processado por computador - ");

// Colours 1..7 numbered as themselves, a command with blanks around it; the documents'
// header design with one text.
struct Pasta {
  // Declared first because the constructor body writes into it; members are built in the order of
  // their declaration and destroyed in reverse.
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    // Seven different values, so that two swapped colours show up in a test: column headings must
    // come out as text 1, background 2, border 6, and data cells as 3, 4 and 5. The blanks around
    // the command must be gone when it reaches the spool.
    impressao::RegCorListagem c{1, 2, 3, 4, 5, 6, 7, QStringLiteral("  Sombra  ")};
    pasta.write(QString::fromLatin1(kFicheiroCoresDoc), impressao::kRegCorListagem.encode(c));
    // A single header text keeps the element positions known: index 0 is the header and index 1
    // the addressee frame.
    impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
    pasta.write(QString::fromLatin1(kCabecalhoDocumentos), impressao::kRegItemCabecalho.encode(t));
  }
};

// A value that is no number, as an empty cell holds.
constexpr double kNada = std::numeric_limits<double>::quiet_NaN();

// The net amount fills the last two fields, so the printed last cell and the amount that enters
// the VAT summary are the same here. Where the two must differ, the stored document test builds
// its own records.
LinhaDocImpressa linha(const char* d, double preco, double d1, double d2, double iva, double liquido) {
  return {QString::fromUtf8(d), preco, d1, d2, iva, liquido, liquido};
}

// Gives a document whose totals fit its default line: 100,00 less 10 % is 90,00, less 5 % is
// 85,50, so 14,50 of discount; 20 % VAT on 85,50 is 17,10 and the total 102,60. The totals stay
// the same when other lines are passed. An empty vector means the default line, so a document
// without lines can't be made here.
DocumentoImpresso documento(std::vector<LinhaDocImpressa> linhas = {}) {
  DocumentoImpresso d;
  d.prefixo = QStringLiteral("Exmº Sr.");
  d.nome = QStringLiteral("Ana Silva");
  d.morada1 = QStringLiteral("Rua Direita, 5");
  d.morada2 = QStringLiteral("Apartado 7");
  d.localidade = QStringLiteral("Ribeira");
  d.assistente = QStringLiteral("Rita");
  d.codigo = QStringLiteral("C1");
  d.contribuinte = QStringLiteral("123456789");
  d.condicoes = QStringLiteral("Pronto pagamento");
  d.data = QStringLiteral("15-06-2024");
  // The trailing blanks are deliberate: the printed cell is looked up as "Factura" by exact text.
  d.designacao = QStringLiteral("Factura   ");
  d.numero = QStringLiteral("15");
  d.linhas = linhas.empty() ? std::vector<LinhaDocImpressa>{linha("Quota de Junho", 100.00, 10, 5, 20, 85.50)}
                            : std::move(linhas);
  d.totIliq = 100.00;
  d.totDesc = 14.50;
  d.totLiq = 85.50;
  d.totIva = 17.10;
  d.totDoc = 102.60;
  return d;
}

// Keeps the result the printer reports beside the spool read back, so the page count it claims can
// be held against the pages really written.
struct Impresso {
  impressao::ResultadoListagem res;
  impressao::IndiceSpool spool;
};

// Prints and reads the spool back in one step. It expects success, so a test of a failing print
// has to call EscreverDocumento itself. A failed print is recorded as a test failure but does not
// stop the caller.
Impresso imprimir(const DocumentoImpresso& d, bool a4, int vias,
                  OrigemImpressaoDoc origem = OrigemImpressaoDoc::Janela) {
  Impresso i;
  i.res = EscreverDocumento(d, {a4, vias, origem});
  EXPECT_TRUE(i.res.ok);
  i.spool = impressao::IndiceSpool::ler(i.res.spool);
  return i;
}

// Matches the whole text exactly and keeps the spool order. Several elements may share a text
// (many boxes have an empty one), so callers choose among the results by position or count them.
std::vector<RegElementoImpressao> comTexto(const std::vector<RegElementoImpressao>& es, const QString& t) {
  std::vector<RegElementoImpressao> out;
  std::copy_if(es.begin(), es.end(), std::back_inserter(out), [&](const auto& e) { return e.Texto == t; });
  return out;
}

// Gives one title per copy on the page, in spool order: an A-5 sheet with two copies yields two
// entries, an A-4 page one.
QStringList titulosVia(const std::vector<RegElementoImpressao>& es) {
  QStringList out;
  for (const auto& e : es)
    if (e.Texto.startsWith(kVia)) out << e.Texto.mid(kVia.size());
  return out;
}

// The line cells of a page as "text@y1" in order, X from 13 on (the description left out).
QStringList celulasLinhas(const std::vector<RegElementoImpressao>& es) {
  // Cells are picked by their look, as the spool does not say what an element belongs to. The
  // assistant's name "Rita" is also size 8 and not bold but has a border, so it drops out; a
  // description starts at 0.55 and fails X1 > 1.
  QStringList out;
  for (const auto& e : es)
    if (e.Tamanho == 8 && e.Negrito == 0 && e.Borda == 0 && e.X1 > 1 && e.X1 < 19 && e.Comando.isEmpty() &&
        !e.Texto.isEmpty())
      out << QStringLiteral("%1@%2").arg(e.Texto).arg(e.Y1, 0, 'f', 2);
  return out;
}

// The VAT summary rows as "incidence|rate|vat".
QStringList resumoIva(const std::vector<RegElementoImpressao>& es) {
  // Relies on size 7 being used for the summary rows alone and on a row's three cells following
  // one another in the spool. A new size 7 text elsewhere on the page would shift the groups of
  // three.
  QStringList celulas;
  for (const auto& e : es)
    if (e.Tamanho == 7) celulas << e.Texto;
  QStringList out;
  // Stops before an incomplete group: six cells give rows at 0 and 3, five cells only the row at
  // 0.
  for (int i = 0; i + 2 < celulas.size(); i += 3) out << celulas.mid(i, 3).join(QLatin1Char('|'));
  return out;
}

// Positions are built by adding decimal fractions of a centimetre, which doubles do not hold
// exactly, so they are compared within a tolerance and not with ==.
bool perto(double a, double b) { return std::abs(a - b) < 1e-6; }

// ---- the printer --------------------------------------------------------------------------

TEST(ImpressaoDocumento, OneCopyOnA4) {
  Pasta p;
  const Impresso i = imprimir(documento(), true, 1);
  EXPECT_EQ(i.res.paginas, 1);
  EXPECT_EQ(i.res.listaPaginas, QStringList{"1"});
  ASSERT_EQ(i.spool.paginas(), QList<qint16>{1});
  const auto es = i.spool.elementosDaPagina(1);
  // The header first, then the addressee frame at 3.5-7.
  ASSERT_GE(es.size(), 2u);
  EXPECT_EQ(es[0].Texto, QString::fromLatin1(kCabecalho));
  EXPECT_TRUE(perto(es[1].X1, 10.5) && perto(es[1].Y1, 3.5) && perto(es[1].Y2, 7));
  // 5 is the border colour of the data cells in Pasta.
  EXPECT_EQ(es[1].CorBorda, 5);
  EXPECT_EQ(titulosVia(es), QStringList{"Original"});

  // One expected element with its place, colours and style. The flags are compared as the raw
  // 16-bit numbers kept in the spool, here -1 or 0, and not as booleans.
  struct Esperado {
    const char* texto;
    double x1, x2, y1, y2;
    double corTexto, corFundo, corBorda;
    qint16 tamanho, negrito, transparente, borda;
    const char* comando;
  };
  // The colours tell which group an element belongs to: 1, 2, 6 for headings, which also carry the
  // "Sombra" command, and 3, 4, 5 for data cells. The other rows carry fixed colours in part. The
  // amounts are those of documento(), and the total in words spells out its 102,60.
  const Esperado casos[] = {
      {"Ana Silva", 11.3, 19.5, 4.5, 5, 3, 16777215, 0, 10, 0, -1, 0, ""},
      {"N/Assistente", 0.5, 2.5, 7.7, 8.2, 1, 2, 6, 8, -1, -1, -1, "Sombra"},
      {"Factura", 15, 20, 7.7, 8.2, 1, 2, 6, 10, -1, -1, -1, "Sombra"},
      {"Rita", 0.5, 2.5, 8.2, 8.7, 3, 4, 5, 8, 0, 0, -1, ""},
      {"15-06-2024", 12, 15, 8.2, 8.7, 3, 4, 5, 10, 0, 0, -1, ""},
      {"Nº 15", 15, 20, 8.2, 8.7, 3, 4, 5, 10, -1, -1, -1, ""},
      {"Descrição", 0.5, 13, 9.2, 9.7, 1, 2, 6, 8, -1, -1, -1, "Sombra"},
      {"Quota de Junho", 0.55, 12.95, 9.75, 10.2, 3, 4, 5, 8, 0, -1, 0, ""},
      {"Incidência", 0.5, 2.5, 25, 25.5, 1, 2, 6, 8, -1, -1, -1, "Sombra"},
      {"102,60 €", 17, 20, 25.5, 26, 3, 4, 5, 10, -1, -1, -1, ""},
      {"14,50 €", 8.5, 11.5, 25.5, 26, 3, 4, 5, 10, -1, -1, -1, ""},
      {"", 11.5, 20, 26.4, 26.9, 3, 16777215, 16777215, 8, -1, -1, 0, "imagens\\ext.gif"},
      {"São: Cento e dois euros e sessenta cêntimos", 11.5, 20, 26.4, 26.9, 3, 16777215, 16777215, 10, -1, -1, 0, ""},
      {"", 5.7, 11.5, 27.5, 27.5, 0, 16777215, 0, 8, 0, -1, 0, "Linha"},
      {"(Assinatura e Carimbo)", 5.7, 11.5, 27.5, 27.8, 0, 16777215, 0, 6, -1, -1, 0, ""},
  };
  for (const Esperado& c : casos) {
    SCOPED_TRACE(c.texto);
    // Text alone does not single out an element, least of all the empty one, so the search goes on
    // by left edge, top edge and command. The picture and the total in words, for example, share
    // the same rectangle at 11.5 and 26.4.
    const auto achados = comTexto(es, QString::fromUtf8(c.texto));
    const auto e = std::find_if(achados.begin(), achados.end(), [&](const auto& x) {
      return perto(x.X1, c.x1) && perto(x.Y1, c.y1) && x.Comando == QString::fromLatin1(c.comando);
    });
    // Must be an ASSERT: the lines below dereference the iterator.
    ASSERT_NE(e, achados.end());
    EXPECT_TRUE(perto(e->X2, c.x2) && perto(e->Y2, c.y2));
    EXPECT_EQ(e->CorTexto, c.corTexto);
    EXPECT_EQ(e->CorFundo, c.corFundo);
    EXPECT_EQ(e->CorBorda, c.corBorda);
    EXPECT_EQ(e->Tamanho, c.tamanho);
    EXPECT_EQ(e->Negrito, c.negrito);
    EXPECT_EQ(e->FundoTransparente, c.transparente);
    EXPECT_EQ(e->Borda, c.borda);
    EXPECT_EQ(e->Fonte, QStringLiteral("Arial"));
    EXPECT_EQ(e->Sublinhado, 0);
  }
  // The line in full: value, both discounts, rate, the last cell; its VAT in the summary.
  EXPECT_EQ(celulasLinhas(es), (QStringList{"100,00@9.75", "10%@9.75", "5%@9.75", "20%@9.75", "85,50@9.75"}));
  // The rate applies to the amount after both discounts: 20 % of 85,50 gives 17,10.
  EXPECT_EQ(resumoIva(es), QStringList{"85,50|20%|17,10"});
}

// Compares the two halves of the sheet element by element, which works because both copies write
// the same sequence of elements.
TEST(ImpressaoDocumento, TwoA5CopiesShareASheetTheLowerOne1485Below) {
  Pasta p;
  const Impresso i = imprimir(documento(), false, 2);
  EXPECT_EQ(i.res.paginas, 1);
  ASSERT_EQ(i.spool.paginas(), QList<qint16>{1});
  const auto es = i.spool.elementosDaPagina(1);
  // An odd count would mean that the copies differ in length, and es[k] and es[n + k] would no
  // longer be counterparts.
  ASSERT_EQ(es.size() % 2, 0u);
  const size_t n = es.size() / 2;
  EXPECT_EQ(es[0].Texto, QString::fromLatin1(kCabecalho));
  EXPECT_EQ(es[n].Texto, QString::fromLatin1(kCabecalho));  // the header again, for the lower copy
  EXPECT_TRUE(perto(es[1].Y1, 1.5));                           // the upper addressee frame
  for (size_t k = 0; k < n; ++k) {
    SCOPED_TRACE(es[k].Texto.toStdString());
    const auto& cima = es[k];
    const auto& baixo = es[n + k];
    // The copy title is the one text allowed to differ between the halves.
    if (cima.Texto.startsWith(kVia)) {
      EXPECT_EQ(cima.Texto, kVia + QStringLiteral("Original"));
      EXPECT_EQ(baixo.Texto, kVia + QStringLiteral("Duplicado"));
    } else {
      EXPECT_EQ(baixo.Texto, cima.Texto);
    }
    // 14.85 cm is half the 29.7 cm height of an A-4 sheet. The addressee frame at 1.5 must
    // therefore come back at 16.35, with X unchanged.
    EXPECT_TRUE(perto(baixo.Y1, cima.Y1 + 14.85) && perto(baixo.Y2, cima.Y2 + 14.85));
    EXPECT_TRUE(perto(baixo.X1, cima.X1) && perto(baixo.X2, cima.X2));
    EXPECT_EQ(baixo.Comando, cima.Comando);
  }
}

// Two A-5 copies fill a sheet, so the third opens a second page and starts at its top again. Were
// it placed as a lower copy, its title would stand at 6.7 + 14.85 = 21.55.
TEST(ImpressaoDocumento, ThreeA5CopiesTakeTwoSheets) {
  Pasta p;
  const Impresso i = imprimir(documento(), false, 3);
  EXPECT_EQ(i.res.paginas, 2);
  EXPECT_EQ(i.res.listaPaginas, (QStringList{"1", "2"}));
  EXPECT_EQ(i.spool.paginas(), (QList<qint16>{1, 2}));
  EXPECT_EQ(titulosVia(i.spool.elementosDaPagina(1)), (QStringList{"Original", "Duplicado"}));
  const auto segunda = i.spool.elementosDaPagina(2);
  EXPECT_EQ(titulosVia(segunda), QStringList{"Contabilidade"});
  const auto via = ElementoComTexto(segunda, kVia + QStringLiteral("Contabilidade"));
  ASSERT_TRUE(via);
  EXPECT_TRUE(perto(via->Y1, 6.7));  // the upper half
}

TEST(ImpressaoDocumento, CopyTitlesByNumberPastFiveTheFifth) {
  Pasta p;
  // On A-4 a copy takes a page of its own, so six copies give six pages with one title on each of
  // them.
  const Impresso i = imprimir(documento(), true, 6);
  EXPECT_EQ(i.res.paginas, 6);
  QStringList titulos;
  for (qint16 pg = 1; pg <= 6; ++pg) titulos += titulosVia(i.spool.elementosDaPagina(pg));
  EXPECT_EQ(titulos, (QStringList{"Original", "Duplicado", "Contabilidade", "Recibo", "Cópia de Recibo",
                                  "Cópia de Recibo"}));
}

TEST(ImpressaoDocumento, VatSummaryByRateOnEveryCopy) {
  Pasta p;
  // Rate 23 comes on both sides of the line at 6, so lines of one rate must be gathered even when
  // they are not neighbours, and the summary must be put in ascending order of rate, not in order
  // of appearance.
  DocumentoImpresso d = documento({linha("A", 10.10, 0, 0, 23, 10.10),
                                   linha("B", 10.10, 0, 0, 23, 10.10),
                                   linha("C", 20.00, 0, 0, 6, 20.00),
                                   linha("D", 10.10, 0, 0, 23, 10.10)});
  const Impresso i = imprimir(d, true, 2);
  // 23 % of the summed 30,30 (6,97), not the sum of the lines' own VAT (3 x 2,32).
  const QStringList esperado{"20,00|6%|1,20", "30,30|23%|6,97"};
  EXPECT_EQ(resumoIva(i.spool.elementosDaPagina(1)), esperado);
  EXPECT_EQ(resumoIva(i.spool.elementosDaPagina(2)), esperado);  // cleared as printed
  const auto es = i.spool.elementosDaPagina(1);
  // The size is part of the search because line C also prints "6%" in its own rate cell, in size
  // 8.
  const auto seis = std::find_if(es.begin(), es.end(), [](const auto& e) { return e.Tamanho == 7 && e.Texto == "6%"; });
  ASSERT_NE(seis, es.end());
  EXPECT_TRUE(perto(seis->Y1, 25.5) && perto(seis->X1, 2.6));
  // Finds the VAT amount of the 23 % row. It is the second row, so it stands 0.5 cm below the
  // first, at 26.
  const auto vinte = ElementoComTexto(es, QStringLiteral("6,97"));
  ASSERT_TRUE(vinte);
  EXPECT_TRUE(perto(vinte->Y1, 26) && perto(vinte->X1, 3.6) && vinte->Alinhamento == 1);
}

// What a line prints, row by row, and what it adds to the summary.
TEST(ImpressaoDocumento, LinesAsTheirCellsSay) {
  Pasta p;
  // One line for each special case. A zero price with a zero net amount prints the description
  // only, even though a discount and a rate are given, and so do cells that are no number. A
  // discount of 0 gets no cell: "Um desconto" shows only its 25 %, and 10,00 less 25 % is 7,50,
  // with 0,45 of VAT at 6 %.
  const DocumentoImpresso d = documento({linha("Isenta", 50.00, 0, 0, 0, 50.00),
                                         linha("Texto", 0, 10, 0, 23, 0.00),
                                         linha("Fora", 10.00, 0, 0, 120, 10.00),
                                         linha("Vazia", kNada, kNada, kNada, kNada, kNada),
                                         linha("Um desconto", 10.00, 0, 25, 6, 7.50)});
  const auto es = imprimir(d, true, 1).spool.elementosDaPagina(1);
  EXPECT_EQ(celulasLinhas(es), (QStringList{"50,00@9.75", "Isento@9.75", "50,00@9.75",      // rate 0
                                            "10,00@10.55", "120%@10.55", "10,00@10.55",     // rate 120
                                            "10,00@11.35", "25%@11.35", "6%@11.35", "7,50@11.35"}));
  // Every row, printed in full or not, takes its 0.4 cm.
  for (const auto& [t, y] : {std::pair{"Texto", 10.15}, std::pair{"Vazia", 10.95}, std::pair{"Um desconto", 11.35}}) {
    const auto e = ElementoComTexto(es, QString::fromUtf8(t));
    ASSERT_TRUE(e) << t;
    EXPECT_TRUE(perto(e->Y1, y)) << t;
  }
  // Rate 0 has its row "0%"; rate 120 and the text lines none.
  EXPECT_EQ(resumoIva(es), (QStringList{"50,00|0%|0,00", "7,50|6%|0,45"}));
}

// The two paths differ in the depth of the table: its boxes' bottom and the rows they hold.
TEST(ImpressaoDocumento, PathsDifferInTheTableDepth) {
  Pasta p;
  std::vector<LinhaDocImpressa> linhas;
  // More lines than any of the four tables can hold, so the number inside is set by the depth of
  // the table and not by the document.
  for (int k = 0; k < 40; ++k) linhas.push_back(linha("L", 1.00, 0, 0, 23, 1.00));
  const DocumentoImpresso d = documento(linhas);
  struct Caso {
    OrigemImpressaoDoc origem;
    bool a4;
    double fundo;
    int linhas;
  };
  // On A-4 the first row ends at 10.2 and the next ones 0.4 lower each: 37 rows end at 24.6,
  // inside both depths, and a 38th would end at 25.0. The A-5 table begins 2 cm higher, so its
  // first row ends at 8.2, the fourth at 9.4 and the fifth at 9.8, which fits 9.9 but not 9.7.
  const Caso casos[] = {{OrigemImpressaoDoc::Janela, true, 24.9, 37},
                        {OrigemImpressaoDoc::Ficheiros, true, 24.7, 37},
                        {OrigemImpressaoDoc::Janela, false, 9.9, 5},
                        {OrigemImpressaoDoc::Ficheiros, false, 9.7, 4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("path %1, %2").arg(int(c.origem)).arg(c.a4 ? "A-4" : "A-5").toStdString());
    const auto es = imprimir(d, c.a4, 1, c.origem).spool.elementosDaPagina(1);
    std::vector<RegElementoImpressao> caixas;
    // The five column boxes of the table are told from other frames by having no text, the data
    // border colour 5 and a top at 9.7, or 7.7 on A-5.
    for (const auto& e : es)
      if (e.Texto.isEmpty() && e.Borda == -1 && e.CorBorda == 5 && perto(e.Y1, c.a4 ? 9.7 : 7.7)) caixas.push_back(e);
    ASSERT_EQ(caixas.size(), 5u);
    for (const auto& e : caixas) EXPECT_TRUE(perto(e.Y2, c.fundo)) << e.Y2;
    int dentro = 0;
    // Counts a row as inside when its bottom does not pass that of the boxes; the small margin
    // absorbs rounding from the repeated steps of 0.4.
    for (const auto& e : comTexto(es, QStringLiteral("L"))) dentro += e.Y2 <= c.fundo + 1e-9;
    EXPECT_EQ(dentro, c.linhas);
    EXPECT_EQ(comTexto(es, QStringLiteral("L")).size(), 40u);  // further rows go on below
  }
}

TEST(ImpressaoDocumento, MissingColoursAndHeaderStillPrint) {
  // A bare folder in place of Pasta, so neither the colours file nor the header design exists.
  TempProgramFolder pasta;
  const Impresso i = imprimir(documento(), true, 1);
  EXPECT_EQ(i.res.paginas, 1);
  EXPECT_EQ(titulosVia(i.spool.elementosDaPagina(1)), QStringList{"Original"});
}

TEST(ImpressaoDocumento, AnUnwritableSpoolIsToldAndNotOk) {
  Pasta p;
  MessageRecorder rec;
  // The lambda limits the full disk to the print itself, so it has ended before the checks run.
  // EscreverDocumento is called directly because imprimir() expects success.
  const impressao::ResultadoListagem res = [&] {
    FullDisk cheio(0);
    return EscreverDocumento(documento(), {true, 2, OrigemImpressaoDoc::Janela});
  }();
  EXPECT_FALSE(res.ok);
  // Two copies were asked for, but the failure must be told once and not once per copy.
  ASSERT_EQ(rec.texts().size(), 1);
  EXPECT_TRUE(rec.texts()[0].contains(QStringLiteral("BVX"))) << rec.texts()[0].toStdString();
}

// ---- the stored document ------------------------------------------------------------------

QByteArray cabecalho(qint32 n, const char* data, float tipo, qint32 primeira, qint32 ultima) {
  // Encodes one stored header. primeira and ultima are the numbers, counted from 1, of its first
  // and last records in the lines file, and tipo is the number of a record in the designations
  // file. The amounts fit together: 1234,50 less 123,45 is 1111,05, and 10 of VAT makes 1121,05.
  RegRecCab c;
  c.NReg = n;
  c.Data = QString::fromLatin1(data);
  c.Doc = tipo;
  c.Ndoc = QStringLiteral("7");
  c.Iliq = 1234.5;
  c.Desc = 123.45;
  c.TIva = 10;
  c.Total = 1121.05;
  c.NPLin = primeira;
  c.NULin = ultima;
  c.Codigo = QStringLiteral("C1   ");
  c.Nome = QStringLiteral("Ana Silva");
  c.Prefixo = QStringLiteral("Exmº Sr.");
  c.Funcionario = QStringLiteral("Rita");
  c.Sit = kDocumentoValido;
  return kRegRecCab.encode(c);
}

// Encodes one stored line with its amount before VAT (semIva) and its total with VAT (total).
// These come back as the liquido and total of a printed line.
QByteArray linhaGuardada(qint32 n, const char* d, double preco, qint16 d1, qint16 d2, qint16 iva, double semIva,
                         double total) {
  RegRecLin l;
  l.NReg = n;
  l.Designa = QString::fromUtf8(d);
  l.Preco = preco;
  l.Desc1 = d1;
  l.Desc2 = d2;
  l.Iva = iva;
  l.TotSIva = semIva;
  l.TotParcial = total;
  return kRegRecLin.encode(l);
}

// The order matters, since a header refers to a designation by its position: 1 is "Recibo" and 2
// is "Factura".
QByteArray designacoes() {
  QByteArray out;
  for (const char* d : {"Recibo", "Factura"}) {
    RegRecDocs r;
    r.Designacao = QString::fromUtf8(d);
    out += kRegRecDocs.encode(r);
  }
  return out;
}

TEST(DocumentoGuardado, HeaderLinesClampedAndFormatted) {
  Pasta p;
  p.pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc),
                cabecalho(1, "01-01-2024", 1, 1, 2) + cabecalho(2, "5-3-2024", 2, 3, 99));
  p.pasta.write(QString::fromLatin1(kFicheiroLinhasDoc),
                linhaGuardada(1, "x", 1, 0, 0, 0, 1, 1) + linhaGuardada(2, "y", 1, 0, 0, 0, 1, 1) +
                    linhaGuardada(3, "Bola  ", 1234.5, 10, 0, 23, 1111.05, 1366.59) +
                    linhaGuardada(4, "Nota", 0, 0, 0, 0, 0, 0));
  p.pasta.write(QString::fromLatin1(kFicheiroDocumentos), designacoes());
  DocumentoImpresso d;
  ASSERT_EQ(DocumentoGuardado(2, d), QString());
  EXPECT_EQ(d.data, QStringLiteral("05-03-2024"));
  EXPECT_EQ(d.designacao, QStringLiteral("Factura"));
  EXPECT_EQ(d.numero, QStringLiteral("7"));
  EXPECT_EQ(d.codigo, QStringLiteral("C1"));
  EXPECT_EQ(d.prefixo, QStringLiteral("Exmº Sr."));
  // The net total has no field of its own in the stored header; 1.111,05 comes from 1234,50 -
  // 123,45. VAT and total are taken as stored.
  EXPECT_EQ((QStringList{TextoValor(d.totIliq), TextoValor(d.totDesc), TextoValor(d.totLiq), TextoValor(d.totIva),
                         TextoValor(d.totDoc)}),
            (QStringList{"1.234,50", "123,45", "1.111,05", "10,00", "1.121,05"}));
  ASSERT_EQ(d.linhas.size(), 2u);  // records 3 and 4: the range past the end is clamped
  const LinhaDocImpressa& l = d.linhas[0];
  // total and liquido differ here, unlike in lines made by linha(), so a mix-up of the two fields
  // would show: 1234,50 less 10 % is 1111,05, and with 23 % VAT 1366,59.
  EXPECT_EQ((QStringList{l.descricao, TextoValor(l.preco), TextoPercentagem(l.desc1), TextoPercentagem(l.desc2),
                         TextoPercentagem(l.iva), TextoValor(l.total), TextoValor(l.liquido)}),
            (QStringList{"Bola", "1.234,50", "10", "0", "23", "1.366,59", "1.111,05"}));
  EXPECT_EQ(TextoValor(d.linhas[1].preco), QStringLiteral("0,00"));

  // Printed: the last cell is the stored line total, the summary sums the amounts after
  // discounts, the text line prints its description only.
  const auto es = imprimir(d, true, 1, OrigemImpressaoDoc::Ficheiros).spool.elementosDaPagina(1);
  EXPECT_EQ(celulasLinhas(es), (QStringList{"1.234,50@9.75", "10%@9.75", "23%@9.75", "1.366,59@9.75"}));
  // The summary is worked out again from the lines, 23 % of 1111,05 being 255,54, and does not
  // take the VAT of 10,00 stored in the header.
  EXPECT_EQ(resumoIva(es), QStringList{"1.111,05|23%|255,54"});
  EXPECT_TRUE(ElementoComTexto(es, QStringLiteral("1.111,05 €")));  // Liquido = Iliq - Desc
  EXPECT_TRUE(ElementoComTexto(es, QStringLiteral("Nota")));
}

TEST(DocumentoGuardado, NoNumberGivesEmptyTextsAndZeroAmounts) {
  Pasta p;
  DocumentoImpresso d;
  // A leftover value, to show that reading document 0 clears what the caller's structure held
  // before.
  d.nome = QStringLiteral("velho");
  ASSERT_EQ(DocumentoGuardado(0, d), QString());
  EXPECT_TRUE(d.nome.isEmpty() && d.designacao.isEmpty() && d.linhas.empty());
  EXPECT_EQ(TextoValor(d.totDoc), QStringLiteral("0,00"));
  const auto es = imprimir(d, true, 1, OrigemImpressaoDoc::Ficheiros).spool.elementosDaPagina(1);
  EXPECT_TRUE(ElementoComTexto(es, QStringLiteral("São:")));  // the spool keeps no trailing blank
  EXPECT_TRUE(resumoIva(es).isEmpty());
}

// ---- the print panel ----------------------------------------------------------------------

std::optional<float> valorImpressao(int registo) {
  // Reads the file again at each call, so the tests see what was really stored and not what the
  // panel shows. Record 1 is the model, any other number gives the copies; the result is empty
  // when that value has not been stored.
  ImpressaoDoc o;
  EXPECT_EQ(LerImpressaoDoc(o), QString());
  return registo == 1 ? o.modelo : o.vias;
}

// Sends the focus event straight to the list, as these panels are not shown and get no real focus.
// sendEvent returns once the event is handled, so the stored value can be checked on the next
// line.
void sairDaLista(QComboBox* c, Qt::FocusReason razao = Qt::TabFocusReason) {
  QFocusEvent e(QEvent::FocusOut, razao);
  QApplication::sendEvent(c, &e);
}

TEST(PainelImpressaoDoc, ChoicesAreKeptInRecImp) {
  Pasta p;
  QWidget janela;
  PainelImpressaoDoc painel(janela, true);
  // A-5 first and A-4 after it, so both clicks are changes and each must be written at once.
  painel.Option2->click();
  EXPECT_EQ(valorImpressao(1), kModeloA5);
  EXPECT_FALSE(painel.a4());
  painel.Option1->click();
  EXPECT_EQ(valorImpressao(1), kModeloA4);
  EXPECT_TRUE(painel.a4());
  EXPECT_EQ(valorImpressao(2), std::nullopt);  // the copies only when the list is left

  // Changing the text stores nothing by itself; the number is written when the focus leaves the
  // list.
  painel.Combo1->setCurrentText(QStringLiteral("4"));
  sairDaLista(painel.Combo1, Qt::PopupFocusReason);  // its own popup: not left
  EXPECT_EQ(valorImpressao(2), std::nullopt);
  sairDaLista(painel.Combo1);
  EXPECT_EQ(valorImpressao(2), 4.0f);
  EXPECT_EQ(valorImpressao(1), kModeloA4);  // the model stays
  EXPECT_EQ(painel.vias(), 4);
}

TEST(PainelImpressaoDoc, ReadsTheStoredChoices) {
  struct Caso {
    const char* nome;
    QByteArray ficheiro;  // empty: no file
    bool op1, op2;
    const char* vias;
  };
  // Together with the four bytes of the model, these 124 bytes put the number of copies at offset
  // 128.
  const QByteArray zeros(124, '\0');
  // Model 1 marks the first option, 0 the second, and another number neither. Copies count when
  // they are a whole number from 1 to 5; a missing value, 0, 6 or 2.5 falls back to 3.
  const Caso casos[] = {
      {"no file", {}, false, false, "3"},
      {"A-4 only, 4 bytes", f32(1), true, false, "3"},
      {"A-5, 2 copies", f32(0) + zeros + f32(2), false, true, "2"},
      {"another model, 5 copies", f32(7) + zeros + f32(5), false, false, "5"},
      {"copies 0", f32(1) + zeros + f32(0), true, false, "3"},
      {"copies 6", f32(1) + zeros + f32(6), true, false, "3"},
      {"copies 2.5", f32(1) + zeros + f32(2.5f), true, false, "3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Pasta p;
    if (!c.ficheiro.isEmpty()) p.pasta.write(QString::fromLatin1(kFicheiroImpressaoDoc), c.ficheiro);
    QWidget janela;
    PainelImpressaoDoc painel(janela, false);
    // Moves the list away from 3, so finding 3 afterwards proves that LerOpcoes set it and that it
    // was not simply left there.
    painel.Combo1->setCurrentText(QStringLiteral("1"));
    painel.LerOpcoes();
    EXPECT_EQ(painel.Option1->isChecked(), c.op1);
    EXPECT_EQ(painel.Option2->isChecked(), c.op2);
    EXPECT_EQ(painel.Combo1->currentText(), QString::fromLatin1(c.vias));
    EXPECT_EQ(painel.a4(), !c.op2);  // neither model prints A-4
    // Reading writes nothing.
    EXPECT_EQ(p.pasta.exists(QString::fromLatin1(kFicheiroImpressaoDoc)), !c.ficheiro.isEmpty());
    if (!c.ficheiro.isEmpty()) {
      EXPECT_EQ(p.pasta.read(QString::fromLatin1(kFicheiroImpressaoDoc)), c.ficheiro);
    }
  }
}

TEST(PainelImpressaoDoc, AFailedWriteIsTold) {
  Pasta p;
  QWidget janela;
  PainelImpressaoDoc painel(janela, false);
  MessageRecorder rec;
  {
    // The folder is read-only just inside this block, so it can be written again before Pasta goes
    // away.
    ReadOnlyFolder so(p.pasta.path());
    painel.Option1->click();
    sairDaLista(painel.Combo1);
  }
  // Two failed writes, one for the model and one for the copies, with a message for each.
  ASSERT_EQ(rec.texts().size(), 2);
  for (const QString& t : rec.texts()) EXPECT_TRUE(t.contains(QStringLiteral("RecImp.inf"))) << t.toStdString();
}

TEST(PainelImpressaoDoc, ButtonsRunThePrintOrClose) {
  Pasta p;
  QWidget janela;
  janela.resize(800, 600);
  auto* sombra = new Imagem(QStringLiteral("SB1"), &janela);
  PainelImpressaoDoc painel(janela, true);
  QStringList corridas;
  // Notes the caption of Label24 at the moment of printing. The panel must therefore set it before
  // calling aoImprimir: "1" for the first button, "0" for the second.
  painel.aoImprimir = [&] { corridas << painel.Label24->caption(); };
  janela.show();
  painel.Mostrar(sombra);
  sombra->show();
  EXPECT_TRUE(painel.FrPrint->isVisible());
  // The signals are emitted directly, without mouse events. Printing leaves the panel open; the
  // third button hides the panel and its shadow and does not print.
  emit painel.Botao14(0)->Click();
  emit painel.Botao14(1)->Click();
  EXPECT_EQ(corridas, (QStringList{"1", "0"}));
  EXPECT_TRUE(painel.FrPrint->isVisible());
  emit painel.Botao14(2)->Click();
  EXPECT_FALSE(painel.FrPrint->isVisible());
  EXPECT_FALSE(sombra->isVisible());
  EXPECT_EQ(corridas.size(), 2);

  // "Configurar cabeçalho dos documentos": the header designer on the documents' header.
  EXPECT_TRUE(painel.BtImg5->isEnabled());
  emit painel.BtImg5->Click();
  auto* c = qobject_cast<CabDesigner*>(JanelaAberta(QStringLiteral("CabDesigner")));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->OpFile->caption(), QStringLiteral("RecCab.Inf"));
  EXPECT_EQ(c->Lb6->Caption(), QStringLiteral("Definir cabeçalho nos documentos"));
  // No busy cursor may be left behind once the designer is open.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  emit painel.BtImg6->Click();
  EXPECT_TRUE(JanelaAberta(QStringLiteral("EditorCoresDoc")));
  DescarregarJanelas();
}

TEST(PainelImpressaoDoc, EveryCaptionFits) {
  Pasta p;
  // The panel takes a flag at construction, so the fit is checked with both values.
  for (const bool configuracao : {false, true}) {
    QWidget janela;
    janela.setObjectName(QStringLiteral("Janela"));
    janela.resize(800, 600);
    PainelImpressaoDoc painel(janela, configuracao);
    painel.FrPrint->show();
    EXPECT_EQ(TextosCortados(&janela), QStringList());
    // Direct children only: geometry() is relative to the parent, so it can be compared with the
    // frame's own rectangle for these and not for widgets nested deeper.
    for (QWidget* w : painel.FrPrint->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(painel.FrPrint->rect().contains(w->geometry())) << w->objectName().toStdString();
    if (configuracao && qEnvironmentVariableIsSet("CALV_GRAVAR_PNG"))
      painel.FrPrint->grab().save(QStringLiteral("/tmp/painelimpressaodoc.png"));
  }
}

// ---- the colour editor --------------------------------------------------------------------

TEST(EditorCoresDoc, ColoursAndCommandSaved) {
  Pasta p;
  MessageRecorder rec;
  EditorCoresDoc editor;
  EXPECT_EQ(editor.registo().CorBordaDados, 5);
  EXPECT_EQ(editor.Comando->Texto(), QStringLiteral("Sombra"));
  // The answers are used in order: the first colour dialog returns 0x00112233 and the second is
  // cancelled. The two clicks below must keep this order.
  rec.answerColor(0x00112233).answerCancel();
  editor.Cor[2]->click();
  editor.Cor[4]->click();  // cancelled: kept
  editor.Comando->setTexto(QStringLiteral("Relevo"));
  emit editor.Botao1->Click();
  EXPECT_EQ(rec.texts(), QStringList());
  EXPECT_EQ(editor.Botao1->Caption(), QStringLiteral("Gravado"));
  // Reads the file again, so the check covers what was saved and not the editor's own copy. Only
  // the third colour changes, the one behind Cor[2]; the fifth stays 5 because its dialog was
  // cancelled.
  const impressao::RegCorListagem r = LerCoresDocumento();
  EXPECT_EQ((std::array<double, 7>{r.CorTextoColunas, r.CorFundoColunas, r.CorTextoDados, r.CorFundoDados,
                                   r.CorBordaDados, r.CorBordaColunas, r.CorTextoTitulo}),
            (std::array<double, 7>{1, 2, double(0x00112233), 4, 5, 6, 7}));
  EXPECT_EQ(r.ComandoColunas, QStringLiteral("Relevo"));
  // The file is a single record of 356 bytes, so saving must replace it and not append a second
  // one.
  EXPECT_EQ(p.pasta.read(QString::fromLatin1(kFicheiroCoresDoc)).size(), 356);
}

TEST(EditorCoresDoc, AFailedSaveNamesTheFile) {
  Pasta p;
  MessageRecorder rec;
  EditorCoresDoc editor;
  {
    ReadOnlyFolder so(p.pasta.path());
    emit editor.Botao1->Click();
  }
  ASSERT_EQ(rec.texts().size(), 1);
  EXPECT_TRUE(rec.texts()[0].contains(QStringLiteral("Rec_Cor.inf"))) << rec.texts()[0].toStdString();
  // After a failure the button must not say "Gravado" and stays enabled, so saving can be tried
  // again.
  EXPECT_EQ(editor.Botao1->Caption(), QStringLiteral("Gravar"));
  EXPECT_TRUE(editor.Botao1->isEnabled());
}

TEST(EditorCoresDoc, EveryCaptionFits) {
  Pasta p;
  EditorCoresDoc editor;
  editor.show();
  EXPECT_EQ(TextosCortados(&editor), QStringList());
  if (qEnvironmentVariableIsSet("CALV_GRAVAR_PNG")) editor.grab().save(QStringLiteral("/tmp/editorcoresdoc.png"));
}

// A copy of an A-4 and of an A-5 print for people to look at (spooldump), with the
// demo header and a light band behind the total in words.
TEST(ImpressaoDocumento, SpoolsToLookAt) {
  // Skipped in normal runs, because it leaves files in /tmp outside the temporary folder.
  if (!qEnvironmentVariableIsSet("CALV_GRAVAR_PNG")) GTEST_SKIP() << "CALV_GRAVAR_PNG not set";
  Pasta p;
  // Replaces the header that Pasta has just written, as the colours are replaced below, so both
  // writes must come after its constructor.
  p.pasta.write(QString::fromLatin1(kCabecalhoDocumentos), dataset::cabecalhoAssociacao());
  impressao::RegCorListagem c{0x00800000, 0x00FAE6D6, 0, 0x00FFFFFF, 0x00C0C0C0, 0x00800000, 0, QString()};
  p.pasta.write(QString::fromLatin1(kFicheiroCoresDoc), impressao::kRegCorListagem.encode(c));
  QDir(p.pasta.path()).mkpath(QStringLiteral("imagens"));
  QImage faixa(400, 20, QImage::Format_RGB32);
  faixa.fill(QColor(222, 232, 248));
  // Qt has no GIF writer, so PNG data are stored under the name that the print refers to.
  ASSERT_TRUE(faixa.save(p.pasta.path() + QStringLiteral("/imagens/ext.gif"), "PNG"));
  // For spooldump, run with CALVENOR_PASTA=/tmp/docprint_pasta.
  QDir().mkpath(QStringLiteral("/tmp/docprint_pasta/imagens"));
  faixa.save(QStringLiteral("/tmp/docprint_pasta/imagens/ext.gif"), "PNG");
  DocumentoImpresso d = documento({linha("Quota anual de sócio 2024 - escalão sénior", 120.00, 10, 0, 23, 108.00),
                                   linha("Aluguer do pavilhão (sábado, 4 horas)", 1250.00, 5, 2, 23, 1163.75),
                                   linha("Bolas de treino", 45.90, 0, 0, 13, 45.90),
                                   linha("Seguro desportivo", 30.00, 0, 0, 0, 30.00),
                                   linha("Observação: pagamento por transferência bancária", 0, 0, 0, 0, kNada),
                                   linha("Inscrição no torneio", 60.00, 0, 0, 6, 60.00)});
  // Set by hand, as documento() does not add up the lines it is given: the prices sum to 1505,90
  // and the net amounts to 1407,65, which leaves 98,25 of discount. Change them together with the
  // lines above.
  d.totIliq = 1505.90;
  d.totDesc = 98.25;
  d.totLiq = 1407.65;
  d.totIva = 301.28;
  d.totDoc = 1708.93;
  d.nome = QStringLiteral("Associação de Pais da Escola Básica da Ribeira");
  d.condicoes = QStringLiteral("30 dias");
  for (const auto& [a4, nome] : {std::pair{true, "/tmp/docprint_a4.spool"}, std::pair{false, "/tmp/docprint_a5.spool"}}) {
    const impressao::ResultadoListagem res = EscreverDocumento(d, {a4, 2, OrigemImpressaoDoc::Janela});
    ASSERT_TRUE(res.ok);
    // QFile::copy does not overwrite, so a file from an earlier run has to go first.
    QFile::remove(QString::fromLatin1(nome));
    ASSERT_TRUE(QFile::copy(res.spool.caminho(), QString::fromLatin1(nome)));
  }
}

}  // namespace docprint_test
