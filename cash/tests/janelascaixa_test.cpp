/*
 * Drives the cash windows as a user would, by typing, clicking and pressing keys, and checks
 * captions, messages, stored records and printed spools. The form tests work in a temporary
 * program folder: they write records straight into the data files, then open a form that reads
 * them. The printing tests of the query window first fill its grid, then open the preview and take
 * the spool's path from the preview's Directorio label. MessageRecorder collects the messages
 * shown, so a test can also assert that nothing was said. Windows that are closed need their
 * deferred deletion flushed before the next step looks for open ones.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QApplication>

#include <cerrno>
#include <cstring>

#include "accounts/ficheiros/anulacao.h"
#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixa.h"
#include "cash/cax.h"
#include "cash/tests/caixatestes.h"
#include "cash/cax11.h"
#include "cash/cax32.h"
#include "cash/cax41.h"
#include "cash/cax51.h"
#include "cash/cax59.h"
#include "cash/cax61.h"
#include "cash/listagemcaixa.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/hiddenlabel.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/mesmaimpressao.h"
#include "printing/vabvx.h"
#include "platform/errosistema.h"

namespace janelascaixa_test {

using namespace ctl;

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::VaBvx;

using contas::AnularMovimento;
using contas::RegDiario;
using contas::kFicheiroDiario;
using contas::kRegDiario;

using namespace banco;
using namespace calvtest;
using namespace caixa;

// Record numbers follow the position in the list, starting at 1, so callers list movements in the
// order of their own numbers. The 162 is the record length and must match the layout, or the
// records after the first would be misplaced.
void escrever(const std::vector<RegCaxHis>& ms) {
  plat::RecordFile f(QString::fromLatin1(kFicheiroCaixa), 162);
  for (size_t i = 0; i < ms.size(); ++i) f.write(kRegCaxHis, qint64(i) + 1, ms[i]);
}

// Sets the stored totals directly, without adding up any movements, so a test can start from
// totals of its own choosing.
void escreverTotais(double ent, double sai) {
  RegCaxCcr t;
  t.TotalEntradas = ent;
  t.TotalSaidas = sai;
  plat::RecordFile(QString::fromLatin1(kFicheiroTotaisCaixa), 16).write(kRegCaxCcr, 1, t);
}

// Six movements: 3 annulled, 4 of an unknown kind, 5 paid out only.
struct Caixa {
  // Members are built before the constructor body runs, so the folder and the fixed clock are in
  // place when the movements are written. The clock's date, 1 June 2024, is what the forms show as
  // their default date.
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  Caixa() {
    escrever({mov(1, "10-05-2024", 1, 150, 0), mov(2, "03-05-2024", 2, 0, 40), mov(3, "11-05-2024", 1, 70, 0, 2),
              mov(4, "12-05-2024", 3, 0, 0), mov(5, "12-05-2024", 2, 0, 12.5, 0, "Correio"),
              mov(6, "01-05-2024", 1, 30, 5)});
  }
};

// Types a number and presses Enter, 13 being its key code. Nreg_KeyPress takes the key by
// reference, hence the variable.
void enter(Cax61& w, const QString& texto) {
  w.Nreg->setTexto(texto);
  qint16 k = 13;
  w.Nreg_KeyPress(k);
}

// The full message, line breaks included, because the test compares the whole text.
const QString kInvalido = QStringLiteral(
    "Registo inválido, consulte o diário\r\nde movimentos da caixa e verifique\r\no numero de registo do movimento\r\n"
    "a anular.");

// What the annulment form does with each number typed, starting from movement 1 on show.
TEST(Cax61, LookUpTable) {
  Caixa c;
  MessageRecorder msgs;
  // One row for each number typed. mensagem has three forms: nullptr for no message, the word
  // "invalido" as a short mark for kInvalido, and otherwise the exact text expected.
  struct Caso {
    const char* texto;
    const char* mensagem;  // nullptr: none
    bool botao;
    const char* tipo;
    const char* valor;
  };
  // The rejected entries cover zero, one past the last record, empty text, letters and a fraction;
  // each clears the form. Annulled movement 3 is different: it brings a message but leaves
  // movement 1 and its button as they were. Movement 4 has kind 3, yet it is shown with the text
  // for paying out.
  const Caso casos[] = {
      {"0", "invalido", false, "", "0,00"},
      {"7", "invalido", false, "", "0,00"},  // N + 1
      {"", "invalido", false, "", "0,00"},
      {"abc", "invalido", false, "", "0,00"},
      {"2,5", "invalido", false, "", "0,00"},
      {"3", "O registo já foi anulado.", true, "Entrada na Caixa", "150,00"},  // movement 1 stays on show
      {"4", nullptr, true, "Saida de Caixa", "0,00"},
      {"5", nullptr, true, "Saida de Caixa", "12,50"},
      {"2", nullptr, true, "Saida de Caixa", "40,00"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    Cax61 w;
    // Movement 1 is loaded first so that a leftover from it would be seen. The messages are
    // cleared afterwards, which leaves only those of the second lookup to check.
    enter(w, QStringLiteral("1"));
    ASSERT_TRUE(w.Botao2->isEnabled());
    msgs.clear();
    enter(w, QString::fromUtf8(k.texto));
    if (!k.mensagem) {
      EXPECT_TRUE(msgs.texts().isEmpty());
      // Label8 holds the number of the movement on show: the typed number after a good lookup,
      // still 1 after the annulled one.
      EXPECT_EQ(w.Label8->caption(), QString::fromUtf8(k.texto));
    } else if (qstrcmp(k.mensagem, "invalido") == 0) {
      ASSERT_EQ(msgs.texts(), QStringList{kInvalido});
      EXPECT_EQ(msgs.messages()[0].icon, plat::vbCritical);
      // A rejected number puts the date back to the fixed clock's day and empties the number
      // field.
      EXPECT_EQ(w.Data->Caption(), QStringLiteral("01-06-2024"));
      EXPECT_EQ(w.Nreg->Texto(), QString());
    } else {
      EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(k.mensagem)});
      EXPECT_EQ(msgs.messages()[0].icon, plat::vbInformation);
      EXPECT_EQ(w.Label8->caption(), QStringLiteral("1"));
    }
    EXPECT_EQ(w.Botao2->isEnabled(), k.botao);
    EXPECT_EQ(w.Tipo->Caption(), QString::fromUtf8(k.tipo));
    EXPECT_EQ(w.Valor->Caption(), QString::fromLatin1(k.valor));
  }
}

// The button acts on the movement last looked up with Enter, and only while the number field still
// agrees with it. After 6 is typed without Enter, a click changes no byte of the file and shows no
// message; looking up 5 again makes the button work.
TEST(Cax61, AnnulsTheMovementOnShowOnly) {
  Caixa c;
  escreverTotais(250, 57.5);
  MessageRecorder msgs;
  Cax61 w;
  enter(w, QStringLiteral("5"));
  EXPECT_EQ(w.Data->Caption(), QStringLiteral("12-05-2024"));
  EXPECT_EQ(w.Hist->Caption(), QStringLiteral("Correio"));
  EXPECT_EQ(w.NDoc->Caption(), QStringLiteral("D5"));
  // Typed 6 without Enter: nothing is written.
  const QByteArray antes = c.pasta.read(QString::fromLatin1(kFicheiroCaixa));
  w.Nreg->setTexto(QStringLiteral("6"));
  w.Botao2_Click();
  EXPECT_EQ(c.pasta.read(QString::fromLatin1(kFicheiroCaixa)), antes);
  EXPECT_TRUE(msgs.texts().isEmpty());

  enter(w, QStringLiteral("5"));
  w.Botao2_Click();
  EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Registo Anulado")});
  EXPECT_EQ(LerMovimentoCaixa(5)->Sit, 2);
  EXPECT_FALSE(w.Botao2->isEnabled());
  // Out of the totals in the same save: "Valores em Caixa" no longer shows it.
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 57.5 - LerMovimentoCaixa(5)->VSai);
}

// A full disk: the form names the file and the reason, and never says "Registo Anulado".
TEST(Cax61, AFailedWriteIsReportedWithFileAndReason) {
  Caixa c;
  MessageRecorder msgs;
  Cax61 w;
  enter(w, QStringLiteral("1"));
  // The bytes from before the click are the reference: a write that fails must leave the cash file
  // exactly as it was.
  const QByteArray antes = c.pasta.read(QString::fromLatin1(kFicheiroCaixa));
  {
    // The block keeps the full disk to the click alone, so the checks below run under normal
    // conditions.
    FullDisk cheio(0);
    w.Botao2_Click();
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroCaixa)));
  EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EFBIG)));
  EXPECT_FALSE(msgs.texts().contains(QStringLiteral("Registo Anulado")));
  EXPECT_EQ(c.pasta.read(QString::fromLatin1(kFicheiroCaixa)), antes);
  // The button goes off after a failure too, so a second try needs a new lookup.
  EXPECT_FALSE(w.Botao2->isEnabled());
}

// The cash book's annulment and then the diary's, through the one cash library: the
// movement is annulled and taken out of the totals once.
TEST(Cax61, ThenTheDiaryAnnulmentLeavesTheTotals) {
  Caixa c;
  // The account has to exist, since the diary entry below is booked to code 6.
  ASSERT_GT(contas::CriarConta(QStringLiteral("6"), QStringLiteral("Receitas")), 0);
  RegDiario d;
  d.NumRegisto = 1;
  d.Data = QStringLiteral("10-05-2024");
  d.CodInt = 1;
  d.Codigo = QStringLiteral("6");
  d.TipoDocumento = 1;
  d.Receita = plat::Currency::fromDouble(150);
  // This links the diary entry to cash movement 1, which is how annulling the entry reaches a
  // movement already annulled from the cash side.
  d.LigacaoCaixa = 1;
  plat::RecordFile(QString::fromLatin1(kFicheiroDiario), 143).write(kRegDiario, 1, d);
  escreverTotais(250, 57.5);
  MessageRecorder msgs;
  Cax61 w;
  enter(w, QStringLiteral("1"));
  w.Botao2_Click();
  ASSERT_EQ(msgs.texts(), QStringList{QStringLiteral("Registo Anulado")});
  ASSERT_TRUE(AnularMovimento(1).ok);
  EXPECT_EQ(LerMovimentoCaixa(1)->Sit, 2);
  // Taken out once, the receipt leaves 250 - 150 = 100; taken out twice, it would leave -50.
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 250 - LerMovimentoCaixa(1)->VEnt);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 57.5 - LerMovimentoCaixa(1)->VSai);
}

// No movements are stored here, so the figures can come only from the totals record. The balance
// is worked out from them: 1234.5 - 2000 = -765.5.
TEST(Cax11, ShowsTheTotalsAsStored) {
  TempProgramFolder pasta;
  escreverTotais(1234.5, 2000);
  Cax11 w;
  EXPECT_EQ(w.Entr->Caption(), QStringLiteral("1.234,50"));
  EXPECT_EQ(w.Sair->Caption(), QStringLiteral("2.000,00"));
  EXPECT_EQ(w.Saldo->Caption(), QStringLiteral("-765,50"));
}

// No totals are stored beforehand, so the values read at the end come from the rebuild. The
// annulled receipt of 70 is left out, which gives 150 in and 20 out.
TEST(Cax51, RebuildsOnceAndShowsTheCount) {
  TempProgramFolder pasta;
  escrever({mov(1, "10-05-2024", 1, 150, 0), mov(2, "11-05-2024", 1, 70, 0, 2), mov(3, "12-05-2024", 2, 0, 20)});
  MessageRecorder msgs;
  Cax51 w;
  EXPECT_EQ(w.Label1->text(), QStringLiteral("0 registos indexados"));
  w.Botao2_Click();
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Registos Indexados.: 4 de 4"));
  EXPECT_FALSE(w.Botao2->isEnabled());
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 150);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 20);
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(Cax51, AFailedWriteIsReported) {
  TempProgramFolder pasta;
  escrever({mov(1, "10-05-2024", 1, 150, 0)});
  MessageRecorder msgs;
  Cax51 w;
  {
    FullDisk cheio(0);
    w.Botao2_Click();
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("CaxCcr.db_"), Qt::CaseInsensitive));
  EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EFBIG)));
  // The totals read as zero, so the rebuild that failed left no partial sum behind.
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 0);
}

// The query lists the valid movements of the period by date, with the balance in that order.
TEST(Cax41, ListsByDateWithTheRunningBalance) {
  // The movements are stored out of date order, so a grid that followed record numbers would fail
  // the comparison below.
  Caixa c;
  Cax41 w;
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-06-2024"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Entrada de Caixa"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("Saida de Caixa"));
  // isVisibleTo asks whether the control would be seen if the window were shown. The window never
  // is here, so isVisible would be false for every control.
  EXPECT_FALSE(w.Command1->isVisibleTo(&w));
  w.Desde->setTexto(QStringLiteral("01-05-2024"));
  w.Ate->setTexto(QStringLiteral("31-05-2024"));
  w.Botao4_Click();
  ASSERT_EQ(w.Grid1->Rows(), 5);  // 6, 2, 1, 5 (3 is annulled, 4 of no listed kind)
  // The last column adds receipts and takes off payments row by row: 30 - 5 = 25, 25 - 40 = -15,
  // -15 + 150 = 135, 135 - 12.5 = 122.5. Movement 6 has both amounts, and both count.
  const char* esperado[4][8] = {
      {"6", "01-05-2024", "Entrada de Caixa", "D6", "Quota", "30,00", "5,00", "25,00"},
      {"2", "03-05-2024", "Saida de Caixa", "D2", "Quota", "0,00", "40,00", "-15,00"},
      {"1", "10-05-2024", "Entrada de Caixa", "D1", "Quota", "150,00", "0,00", "135,00"},
      {"5", "12-05-2024", "Saida de Caixa", "D5", "Correio", "0,00", "12,50", "122,50"},
  };
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(w.Grid1->TextMatrix(r + 1, k), QString::fromUtf8(esperado[r][k])) << r << k;
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
}

// Every row receives 1000.50 and only even rows pay out 2.25, so n rows total 1000.5 * n in and
// 2.25 * (n / 2) out, with n / 2 rounded down. Both amounts are exact in binary, so the sums carry
// no rounding error.
LinhasDiarioCaixa linhasDeTeste(int n) {
  LinhasDiarioCaixa l;
  for (int i = 1; i <= n; ++i)
    l.push_back({{QString::number(i), QStringLiteral("01-05-2024"), QStringLiteral("Entrada de Caixa"),
                  QStringLiteral("D%1").arg(i), QStringLiteral("Quota"), QStringLiteral("1.000,50"),
                  i % 2 ? QStringLiteral("0,00") : QStringLiteral("2,25")},
                 1000.50,
                 i % 2 ? 0 : 2.25});
  return l;
}

double numero(const QString& s) { return plat::parseNumber(s); }

// Pages of the print: the footer counts the pages written; carried totals are the sums so far.
TEST(ListagemCaixa, PagesFootersAndTotals) {
  TempProgramFolder pasta;
  struct Caso {
    int linhas;
    int paginas;
  };
  // The cases sit around the 41 rows a page can hold. 41 and 82 rows would fill one and two pages
  // exactly, but each takes a page more, and no rows at all still give one page.
  for (const Caso k : {Caso{0, 1}, Caso{40, 1}, Caso{41, 2}, Caso{42, 2}, Caso{82, 3}}) {
    SCOPED_TRACE(k.linhas);
    EXPECT_EQ(PaginasDiarioCaixa(k.linhas), k.paginas);
    impressao::ResultadoListagem r = ImprimirDiarioCaixa(linhasDeTeste(k.linhas));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.paginas, k.paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    EXPECT_EQ(s.ultimaPagina(), k.paginas);
    // Runs on across the pages, because the carried amounts are sums from the first row and not
    // from the top of the page.
    int linhasVistas = 0;
    for (qint16 p = 1; p <= k.paginas; ++p) {
      const QStringList t = s.textosDaPagina(p);
      EXPECT_TRUE(t.contains(QStringLiteral("Diário de Movimentos na Caixa")));
      EXPECT_TRUE(t.contains(QStringLiteral("Página nº%1 de %2").arg(p).arg(k.paginas)));
      const auto elementos = s.elementosDaPagina(p);
      // Rows are counted by their first cell, at X1 1, between the headings and the line at 26.0.
      // The small margin allows for rounding in the computed positions.
      int naPagina = 0;
      for (const RegElementoImpressao& e : elementos)
        if (e.X1 == 1 && e.Y1 >= 5.5 && e.Y2 <= 26.0 + 1e-9) ++naPagina;
      linhasVistas += naPagina;
      EXPECT_LE(naPagina, 41);
      const bool ultima = p == k.paginas;
      EXPECT_EQ(t.contains(QStringLiteral("A transportar")), !ultima);
      EXPECT_EQ(t.contains(QStringLiteral("Total das Entradas")), ultima);
      const QString rotulo = ultima ? QStringLiteral("Total das Entradas") : QStringLiteral("A transportar");
      const auto r1 = impressao::ElementoComTexto(elementos, rotulo);
      ASSERT_TRUE(r1);
      // The amounts beside the label are the sums of the rows printed so far.
      double ent = -1;
      for (const RegElementoImpressao& e : elementos)
        if (e.X1 == 16 && e.Y1 == r1->Y1) ent = numero(e.Texto.trimmed());
      EXPECT_DOUBLE_EQ(ent, 1000.5 * linhasVistas);
      if (!ultima) {
        EXPECT_DOUBLE_EQ(r1->Y1, 26.0);
        double sai = -1;
        for (const RegElementoImpressao& e : elementos)
          if (e.X1 == 18 && e.Y1 == r1->Y1) sai = numero(e.Texto.trimmed());
        // The whole-number division counts the even rows, the only ones that pay out: 41 rows give
        // 20 * 2.25 = 45.
        EXPECT_DOUBLE_EQ(sai, 2.25 * (linhasVistas / 2));
      } else {
        const auto r2 = impressao::ElementoComTexto(elementos, QStringLiteral("Total das Saidas"));
        ASSERT_TRUE(r2);
        EXPECT_DOUBLE_EQ(r2->Y1, r1->Y1 + 0.5);
      }
    }
    EXPECT_EQ(linhasVistas, k.linhas);
  }
}

// The print goes out portrait whatever the printer was left in, and the buttons come back.
TEST(Cax41, PreviewIsPortraitAndTheButtonsComeBack) {
  Caixa c;
  Cax41 w;
  w.Desde->setTexto(QStringLiteral("01-05-2024"));
  w.Ate->setTexto(QStringLiteral("31-05-2024"));
  w.Botao4_Click();
  // Leaves the printer in orientation 2, so the 1 read after the preview has to come from the
  // print itself.
  impressao::DefinirOrientacaoImpressora(2);
  w.Botao3_Click();
  w.BtImg1_Click(0);
  EXPECT_EQ(w.Label5->caption(), QStringLiteral("0"));
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  // The preview is reached through its single instance. The pointer must not be used once the
  // window is closed and its deletion flushed.
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  EXPECT_EQ(v->Portrait->caption(), QStringLiteral("0"));
  const QStringList textos = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_TRUE(textos.contains(QStringLiteral("Correio")));
  EXPECT_TRUE(w.BtImg1(2)->isEnabled());
  EXPECT_TRUE(w.Botao1->isEnabled());
  v->Botao3_Click();
  // No event loop runs between tests, so a deferred deletion would otherwise stay pending and the
  // old preview could be found by the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The print's totals add the amounts kept with the rows the grid lists, as they show.
TEST(Cax41, PrintTotalsAreTheListedAmounts) {
  Caixa c;
  Cax41 w;
  w.Desde->setTexto(QStringLiteral("01-05-2024"));
  // Movement 3 falls on the last day of the period but is annulled, so it must not count. The
  // totals are 30 + 150 = 180 in and 5 + 40 = 45 out.
  w.Ate->setTexto(QStringLiteral("11-05-2024"));  // 6, 2 and 1
  w.Botao4_Click();
  ASSERT_EQ(w.Grid1->Rows(), 4);
  w.Botao3_Click();
  w.BtImg1_Click(0);
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const auto elementos = IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
  // Finds the label, then the text at x1 on the same line. If either is missing it returns an
  // empty string, which matches no expected amount.
  const auto ao = [&](const char* rotulo, double x1) {
    const auto r = impressao::ElementoComTexto(elementos, QString::fromLatin1(rotulo));
    if (!r) return QString();
    for (const RegElementoImpressao& e : elementos)
      if (e.X1 == x1 && e.Y1 == r->Y1) return e.Texto.trimmed();
    return QString();
  };
  EXPECT_EQ(ao("Total das Entradas", 16), QStringLiteral("180,00"));
  EXPECT_EQ(ao("Total das Saidas", 18), QStringLiteral("45,00"));
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The print of a query, written from the diary the grid shows, is element for element the
// print of the grid's own texts with their amounts read back: 60 movements of half a cent
// over two pages.
TEST(Cax41, PrintOfAQueryIsTheGridsPrint) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  std::vector<RegCaxHis> regs;
  for (int i = 1; i <= 60; ++i) {
    // The bytes are kept in a variable because constData points into them. Days run from 1 to 28
    // and wrap, so record 28 falls on the 1st and the query has to reorder the records.
    const QByteArray dia = QStringLiteral("%1-05-2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')).toLatin1();
    // Every third movement pays out 0.125 * i and the others receive 100.005 * i. Many of these
    // fall between two cents, so a print that used the stored amounts would drift from one that
    // used the amounts shown.
    regs.push_back(i % 3 ? mov(i, dia.constData(), 1, 100.005 * i, 0) : mov(i, dia.constData(), 2, 0, 0.125 * i));
  }
  pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro(regs));
  Cax41 w;
  w.Desde->setTexto(QStringLiteral("01-05-2024"));
  w.Ate->setTexto(QStringLiteral("31-05-2024"));
  w.Botao4_Click();
  ASSERT_EQ(w.Grid1->Rows(), 61);
  LinhasDiarioCaixa daGrelha;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    LinhaImpressaoCaixa l;
    // Columns 0 to 6 are the ones printed. Column 7, the running balance, is left out.
    for (int k = 0; k <= 6; ++k) l.celulas << w.Grid1->TextMatrix(r, k);
    l.entrada = plat::parseNumber(l.celulas[5]);
    l.saida = plat::parseNumber(l.celulas[6]);
    daGrelha.push_back(l);
  }
  w.Botao3_Click();
  w.BtImg1_Click(0);
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  // The elements are copied out before the preview is closed and before the second print writes
  // its own spool.
  const std::vector<QByteArray> impressa = ElementosGravados(v->Directorio->caption());
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const impressao::ResultadoListagem r = ImprimirDiarioCaixa(daGrelha);
  ASSERT_TRUE(r.ok);
  // Guards against two nearly empty prints passing as equal: 60 rows of 7 cells are already 420
  // elements.
  ASSERT_GT(impressa.size(), 400u);
  EXPECT_TRUE(MesmaImpressao(impressa, ElementosDoSpoolEscrito(r.spool)));
}

// The hidden maintenance command, run directly: "-->" leaves both files.
TEST(Cax41, MaintenanceCommandStripsTheMarker) {
  TempProgramFolder pasta;
  // The marker stands both at the start and in the middle, so taking off a prefix alone would not
  // give "Quotax".
  escrever({mov(1, "10-05-2024", 1, 150, 0, 0, "-->Quota-->x")});
  RegMovBancario b;
  b.NReg = 1;
  b.DataMov = QStringLiteral("10-05-2024");
  b.NDoc = QStringLiteral("-->123");
  b.sit = 1;
  plat::RecordFile(QString::fromLatin1(kFicheiroMovBancarios), 69).write(kRegMovBancario, 1, b);
  MessageRecorder msgs;
  Cax41 w;
  EXPECT_FALSE(w.Command1->isVisibleTo(&w));
  // click() works on a hidden button as long as it is enabled, so the command can run without
  // being shown.
  w.Command1->click();
  EXPECT_EQ(msgs.texts(), QStringList{QString()});
  EXPECT_EQ(LerMovimentoCaixa(1)->Historico, QStringLiteral("Quotax"));
  const RegMovBancario lido = plat::RecordFile(QString::fromLatin1(kFicheiroMovBancarios), 69).read(kRegMovBancario, 1);
  EXPECT_EQ(lido.NDoc, QStringLiteral("123"));
}

// The record browser, opened directly: every record as stored, or a range of one.
TEST(Cax59, ListsTheRawRecordsOfARange) {
  Caixa c;
  Cax59 w;
  // The range starts out as the whole file, from record 1 to the last, 6.
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("1"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("6"));
  w.Botao2_Click();
  ASSERT_EQ(w.Grid1->Rows(), 7);
  // Annulled movement 3 is listed as well, with its state of 2. Amounts are unformatted here: 12,5
  // and not 12,50.
  EXPECT_EQ(w.Grid1->TextMatrix(3, 7), QStringLiteral("2"));
  EXPECT_EQ(w.Grid1->TextMatrix(5, 6), QStringLiteral("12,5"));
  EXPECT_EQ(w.Grid1->TextMatrix(5, 2), QStringLiteral("2"));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  // A range of one record gives one row, a reversed range gives none, and limits outside the file
  // are cut to the six records that exist. Each case opens a new window, so no rows are left from
  // the one before.
  for (auto [de, ate, linhas] : {std::tuple{"4", "4", 1}, std::tuple{"5", "3", 0}, std::tuple{"0", "99", 6}}) {
    Cax59 u;
    u.Txt1->setTexto(QString::fromLatin1(de));
    u.Txt2->setTexto(QString::fromLatin1(ate));
    u.Botao2_Click();
    EXPECT_EQ(u.Grid1->Rows(), 1 + linhas) << de << ate;
  }
}

// The cash window's entries and pictures; the unbuilt ones stay off.
TEST(Cax, EntriesAndPicturesOpenTheirForms) {
  Caixa c;
  MessageRecorder msgs;
  auto* cax = AbrirJanela<Cax>(QStringLiteral("Cax"));
  ASSERT_TRUE(cax);
  EXPECT_FALSE(cax->itemMenu("Cax031")->isEnabled());
  const struct {
    const char* entrada;
    const char* janela;
  } casos[] = {{"cax011", "Cax11"}, {"Cax032", "Cax32"}, {"Cax033", "Cax33"}, {"Cax041", "Cax41"},
               {"Cax042", "Cax42"}, {"cax061", "Cax61"}, {"cax051", "Cax51"}};
  for (const auto& k : casos) {
    // Each entry is triggered through its menu action, and the window is looked up by name and
    // closed before the next one opens.
    cax->itemMenu(QString::fromLatin1(k.entrada))->trigger();
    QWidget* j = JanelaAberta(QString::fromLatin1(k.janela));
    ASSERT_TRUE(j) << k.janela;
    j->close();
  }
  // Windows closed in the loop have to be gone before the pictures are tried, or a leftover Cax11
  // would count as opened by its picture.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  cax->Image1_Click(0);
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Cax11")));
  cax->Image1_Click(2);
  EXPECT_TRUE(qobject_cast<Cax33*>(JanelaAberta(QStringLiteral("Cax33"))));
  cax->Image1_Click(3);
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Cax41")));
  // Everything is unloaded, the cash window included, so cax has to be fetched again. The checks
  // further down that nothing opened need this empty start.
  DescarregarJanelas();
  cax = AbrirJanela<Cax>(QStringLiteral("Cax"));
  cax->itemMenu(QStringLiteral("cax011"))->setVisible(false);
  cax->Image1_Click(0);  // its entry hidden: nothing
  cax->Image1_Click(1);
  cax->itemMenu(QStringLiteral("Cax033"))->setEnabled(false);
  cax->Image1_Click(2);  // its entry disabled: nothing
  EXPECT_FALSE(JanelaAberta(QStringLiteral("Cax11")));
  EXPECT_FALSE(JanelaAberta(QStringLiteral("Cax33")));
  cax->AbrirCax59();
  EXPECT_TRUE(qobject_cast<Cax59*>(JanelaAberta(QStringLiteral("Cax59"))));
  // Mouse button 2 leaves the picture flat, while button 1 gives it a border until it is released.
  cax->Image1_MouseDown(3, 2);
  EXPECT_EQ(cax->Image1(3)->BorderStyle(), 0);
  cax->Image1_MouseDown(3, 1);
  EXPECT_EQ(cax->Image1(3)->BorderStyle(), 1);
  cax->Image1_MouseUp(3, 1);
  EXPECT_EQ(cax->Image1(3)->BorderStyle(), 0);
  // Picture 4 closes the cash window, so cax must not be used after this.
  cax->Image1_Click(4);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(JanelaAberta(QStringLiteral("Cax")));
  DescarregarJanelas();
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// Focus often sits on an inner control, such as the edit inside a Txt, so a focused descendant
// counts as well. It is false when nothing has the focus.
bool temFoco(QWidget* w) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

// Enter moves through the query, the arrows step the dates and move among the buttons.
TEST(Cax41, KeysOfTheQueryAndTheButtons) {
  Caixa c;
  Cax41 w;
  w.show();
  // Keyboard focus is given only inside the active window, so the test waits for activation before
  // sending keys.
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Desde->SetFocus();
  // A plain arrow moves the date by a day, with Shift by a month and with Control by a year: 01-06
  // goes up to 02-06, back to 02-05, and the end date drops from 2024 to 2023.
  QTest::keyClick(w.Desde->Text1(), Qt::Key_Up);
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("02-06-2024"));
  QTest::keyClick(w.Desde->Text1(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("02-05-2024"));
  QTest::keyClick(w.Desde->Text1(), Qt::Key_Return);
  EXPECT_TRUE(temFoco(w.Ate));
  QTest::keyClick(w.Ate->Text1(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("01-06-2023"));
  QTest::keyClick(w.Ate->Text1(), Qt::Key_Return);
  EXPECT_TRUE(temFoco(w.Combo1));
  QTest::keyClick(w.Combo1, Qt::Key_Return);
  EXPECT_TRUE(temFoco(w.Combo2));
  QTest::keyClick(w.Combo2, Qt::Key_Return);
  EXPECT_TRUE(temFoco(w.Botao4));
  const struct {
    BtImg* de;
    Qt::Key tecla;
    BtImg* para;
  } casos[] = {{w.Botao4, Qt::Key_Left, w.Botao5}, {w.Botao5, Qt::Key_Right, w.Botao4},
               {w.Botao1, Qt::Key_Left, w.Botao2}, {w.Botao2, Qt::Key_Left, w.Botao3},
               {w.Botao3, Qt::Key_Right, w.Botao2}, {w.Botao2, Qt::Key_Right, w.Botao1},
               {w.Botao1, Qt::Key_Right, w.Botao1}};
  for (const auto& k : casos) {
    k.de->SetFocus();
    QTest::keyClick(k.de, k.tecla);
    EXPECT_TRUE(temFoco(k.para)) << k.de->objectName().toStdString() << " " << k.tecla;
  }
}

}  // namespace janelascaixa_test
