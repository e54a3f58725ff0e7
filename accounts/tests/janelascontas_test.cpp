/*
 * Runs the account windows against files in a temporary program folder and checks what reaches the
 * disk, the grid and the messages. Each test first writes the chart, balance or diary files, then
 * opens the window, because the windows load their data when they are built or shown. Input goes
 * through simulated clicks and keys or straight to a handler, and the stored records are then
 * decoded and compared. Write failures are provoked inside short blocks, so that the checks after
 * them can use the folder normally. The tree grid is also tested without a window, on a bare grid.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include "accounts/arvorecontas.h"
#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/corestitulo.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv221.h"
#include "accounts/ziv51.h"
#include "accounts/ziv58.h"
#include "common/grelharotinas.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/counters.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/yield.h"
#include "printing/envio.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/vabvx.h"
#include "platform/errosistema.h"

#include <cerrno>
#include <cstring>

namespace janelascontas_test {

using namespace ctl;

using namespace contas;

using comum::EstilosNivel;

using namespace calvtest;

QByteArray conta(double codInt, const QString& codigo, const QString& designacao = {}, float sit = 0) {
  RegConta c;
  c.CodInt = codInt;
  c.Codigo = codigo;
  c.Designacao = designacao;
  c.Sit = sit;
  return kRegConta.encode(c);
}

// A chart file and its counter from (code, description, deleted) rows; CodInt = position.
void plano(const TempProgramFolder& pasta, std::initializer_list<std::tuple<const char*, const char*, bool>> contas) {
  // Numbers go up by one for each row, deleted ones included, because an account's number must
  // match its position in the file. The counter gets the last number given, so the next account
  // created is n + 1.
  QByteArray dados;
  double n = 0;
  for (const auto& [codigo, designacao, eliminada] : contas)
    dados += conta(++n, QString::fromUtf8(codigo), QString::fromUtf8(designacao), eliminada ? kContaEliminada : 0);
  pasta.write(QString::fromLatin1(kFicheiroContas), dados);
  pasta.write(QString::fromLatin1(kFicheiroContadorContas), plat::RegContadorVariant::encode(n));
}

// Records count from 1: number 2 starts at byte 74.
RegConta registo(const TempProgramFolder& pasta, int n) {
  return kRegConta.decode(pasta.read(QString::fromLatin1(kFicheiroContas)).mid((n - 1) * 74, 74));
}

QString razao(int err) { return plat::razaoSistema(err); }

// Column 2 holds the plain code, while column 0 holds it indented and perhaps followed by "+". Row
// 0 is the heading, so the search starts at 1; -1 means the code is not in the grid.
int linhaDe(plat::Grelha& g, const QString& codigo) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 2) == codigo) return r;
  return -1;
}

// A closed branch keeps its rows in the grid with height 0, so the height tells what the user
// sees, in grid order.
QStringList visiveis(plat::Grelha& g) {
  QStringList out;
  for (int r = 1; r < g.Rows(); ++r)
    if (g.RowHeight(r) > 0) out << g.TextMatrix(r, 2);
  return out;
}

// Keeps one chart window open for a test. The pointer turns null if the window is deleted by other
// means, and deleting null does nothing, so the destructor works in both cases.
struct JanelaZiv12 {
  QPointer<Ziv12> w = new Ziv12;
  JanelaZiv12() {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
  }
  ~JanelaZiv12() { delete w.data(); }
  void clicar(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Sends real key events to the inner edit box, so the key filter and the length limit apply.
  // Tests that call setTexto instead put the text in without any keys being pressed.
  void escrever(Txt* t, const QString& s) { QTest::keyClicks(t->Text1(), s); }
  void enter(Txt* t) { QTest::keyClick(t->Text1(), Qt::Key_Return); }
  // Makes the row current and calls the click handler itself, which spares the test from working
  // out where the row is drawn. The code must be in the grid.
  void seleccionar(const QString& codigo) {
    w->Grid1->setRow(linhaDe(*w->Grid1, codigo));
    w->Grid1_Click();
  }
};

// ---- Ziv12: create, change, delete ----------------------------------------------------------

TEST(Ziv12, FirstAccountCreatesTheThreeFilesAndOneRow) {
  TempProgramFolder pasta;
  // The year written into the new balance record comes from this clock: 2026 is 07EA, stored as EA
  // 07.
  FixedClock relogio(2026, 5, 10);
  JanelaZiv12 j;
  j.clicar(j.w->Botao2);
  EXPECT_TRUE(j.w->LB5->isVisible());
  j.escrever(j.w->Codigo, QStringLiteral("15"));
  j.enter(j.w->Codigo);
  // Enter looks the typed code up. An internal number of 0 means that no record has it, so the
  // save will create one.
  EXPECT_EQ(j.w->cdInterno, 0);
  j.escrever(j.w->Txt1, QStringLiteral("Donativos"));
  j.clicar(j.w->Botao3);

  // Tag 02 and value 1: the first account got number 1.
  EXPECT_EQ(pasta.read(kFicheiroContadorContas).left(4), hex("02 00 01 00"));
  EXPECT_EQ(pasta.read(kFicheiroSaldos), QByteArray(32, '\0') + hex("EA 07"));
  const RegConta r = registo(pasta, 1);
  EXPECT_EQ(r.CodInt, 1);
  EXPECT_EQ(r.Codigo, "15");
  EXPECT_EQ(r.Designacao, "Donativos");
  EXPECT_EQ(j.w->Grid1->Rows(), 2);
  EXPECT_FALSE(j.w->LB5->isVisible());

  // A second "Confirmar" on the same panel changes that account; it does not create a
  // second record holding the same code.
  j.clicar(j.w->Botao2);
  j.enter(j.w->Codigo);  // the user goes on to the description
  j.w->Txt1->setTexto(QStringLiteral("Donativos e legados"));
  j.clicar(j.w->Botao3);
  // 74 bytes is exactly one record, so the second save rewrote the first instead of adding
  // another.
  EXPECT_EQ(pasta.read(kFicheiroContas).size(), 74);
  EXPECT_EQ(registo(pasta, 1).Designacao, "Donativos e legados");
  EXPECT_EQ(plat::readCounterVariant(kFicheiroContadorContas), 1);
  EXPECT_EQ(j.w->Grid1->Rows(), 2);
}

TEST(Ziv12, AFailedWriteIsReportedAndAddsNoRow) {
  TempProgramFolder pasta;
  FixedClock relogio(2026, 5, 10);
  plano(pasta, {{"1", "Receitas", false}, {"2", "Despesas", false}});
  // Two balance records match the two accounts, so the new account is number 3 in both files.
  pasta.write(kFicheiroSaldos, QByteArray(2 * 34, '\0'));
  MessageRecorder msgs;
  JanelaZiv12 j;
  const int linhas = j.w->Grid1->Rows();
  j.clicar(j.w->Botao2);
  j.escrever(j.w->Codigo, QStringLiteral("3"));
  j.enter(j.w->Codigo);
  j.escrever(j.w->Txt1, QStringLiteral("Outras"));
  {
    // The limit applies to each file by itself. The counter takes exactly 128 bytes and three
    // balances 102, but three accounts need 222, so the failure comes at the chart, the last of
    // the three to be written.
    FullDisk cheio(128);  // the counter and the balances fit, the account does not
    j.clicar(j.w->Botao3);
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroContas)));
  EXPECT_TRUE(msgs.texts()[0].contains(razao(EFBIG)));
  EXPECT_EQ(pasta.read(kFicheiroContas).size(), 2 * 74);
  EXPECT_EQ(j.w->Grid1->Rows(), linhas);
  EXPECT_TRUE(j.w->LB5->isVisible());  // open for another try
  j.clicar(j.w->Botao8);

  // Deleting: the record cannot be written, the row stays.
  msgs.clear();
  j.seleccionar(QStringLiteral("2"));
  j.clicar(j.w->Botao4);
  {
    // The folder turns read-only only for the confirmation; the question was already put by the
    // button before it.
    ReadOnlyFolder so(pasta.path());
    j.clicar(j.w->Botao7);
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroContas)));
  // The mark must not show on disk, and the row must stay, since a row that vanished would tell
  // the user that the account was deleted.
  EXPECT_EQ(registo(pasta, 2).Sit, 0);
  EXPECT_EQ(j.w->Grid1->Rows(), linhas);
}

TEST(Ziv12, ChangingADescriptionKeepsNumberCodeAndCounter) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}});
  JanelaZiv12 j;
  j.w->Botao5_Click();  // every row shown
  j.seleccionar(QStringLiteral("11"));
  EXPECT_EQ(j.w->Codigo->Texto(), "11");
  EXPECT_EQ(j.w->Txt1->Texto(), "Quotas");
  EXPECT_EQ(j.w->cdInterno, 2);
  j.clicar(j.w->Botao2);
  // Enter searches the code again and finds the same account, so the description and the number 2
  // must survive it.
  j.enter(j.w->Codigo);
  EXPECT_EQ(j.w->Txt1->Texto(), "Quotas");
  j.w->Txt1->setTexto(QStringLiteral("Quotas dos sócios"));
  j.clicar(j.w->Botao3);
  EXPECT_EQ(pasta.read(kFicheiroContas).size(), 2 * 74);
  // The counter moves only when a number is handed out, and a changed description needs none.
  EXPECT_EQ(plat::readCounterVariant(kFicheiroContadorContas), 2);
  const RegConta r = registo(pasta, 2);
  EXPECT_EQ(r.Codigo, "11");
  EXPECT_EQ(r.Designacao, "Quotas dos sócios");
  // The description is indented by the length of the code: none for one digit, four blanks for
  // two, six for three.
  EXPECT_EQ(j.w->Grid1->TextMatrix(linhaDe(*j.w->Grid1, "11"), 1), "    Quotas dos sócios");
}

TEST(Ziv12, TypingADeletedCodeBringsItBackUnderItsOldNumber) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"2", "Despesas antigas", true}});
  JanelaZiv12 j;
  // Only the heading and account "1" are listed; the deleted account is on file but has no row.
  EXPECT_EQ(j.w->Grid1->Rows(), 2);
  j.clicar(j.w->Botao2);
  j.escrever(j.w->Codigo, QStringLiteral("2"));
  j.enter(j.w->Codigo);
  EXPECT_EQ(j.w->Txt1->Texto(), "Despesas antigas");
  // The search found the deleted record, so the save goes back to number 2. Creating a new account
  // here would leave two records with the same code.
  EXPECT_EQ(j.w->cdInterno, 2);
  j.clicar(j.w->Botao3);
  EXPECT_EQ(registo(pasta, 2).Sit, 0);
  EXPECT_EQ(plat::readCounterVariant(kFicheiroContadorContas), 2);
  EXPECT_EQ(j.w->Grid1->Rows(), 3);
}

TEST(Ziv12, CodeFieldKeysAndSuggestedCodes) {
  TempProgramFolder pasta;
  plano(pasta, {{"10", "Quotas", false}, {"12", "Subsídios", false}});
  MessageRecorder rec;
  JanelaZiv12 j;
  j.clicar(j.w->Botao2);
  // A letter is dropped without a word, whereas each of the three signs typed further down, ".",
  // "," and "-", is dropped with a message.
  j.escrever(j.w->Codigo, QStringLiteral("12a"));
  EXPECT_EQ(j.w->Codigo->Texto(), "12");
  EXPECT_TRUE(rec.messages().empty());
  j.w->Codigo->setTexto(QString());
  j.escrever(j.w->Codigo, QStringLiteral("1.5,-"));
  EXPECT_EQ(j.w->Codigo->Texto(), "15");
  ASSERT_EQ(rec.texts().size(), 3);
  EXPECT_EQ(rec.texts()[0], "Não pode utilizar outros caracters que não sejam numeros");
  EXPECT_EQ(rec.messages()[0].title, "Calvenor2017");

  // The suggestion is looked up at once. 9 + 1 = 10 is an existing account, so its description and
  // number 1 come in; the child "120" does not exist, so the description is emptied and the number
  // goes back to 0.
  j.w->Codigo->setTexto(QStringLiteral("9"));
  j.clicar(j.w->BtImg2);  // "+"
  EXPECT_EQ(j.w->Codigo->Texto(), "10");
  EXPECT_EQ(j.w->Txt1->Texto(), "Quotas");
  EXPECT_EQ(j.w->cdInterno, 1);
  j.w->Codigo->setTexto(QStringLiteral("12"));
  j.clicar(j.w->BtImg3);  // "->"
  EXPECT_EQ(j.w->Codigo->Texto(), "120");
  EXPECT_EQ(j.w->Txt1->Texto(), "");
  EXPECT_EQ(j.w->cdInterno, 0);
  j.w->Codigo->setTexto(QString());
  j.clicar(j.w->BtImg2);  // nothing to add to
  EXPECT_EQ(j.w->Codigo->Texto(), "");

  // Thirteen digits are stored as twelve; a code that is no number saves nothing.
  j.w->Codigo->setTexto(QStringLiteral("1234567890123"));
  // Setting the text runs no search, so the number is cleared by hand to make the save treat the
  // code as new. It becomes the third record, cut to twelve digits.
  j.w->cdInterno = 0;
  j.clicar(j.w->Botao3);
  EXPECT_EQ(registo(pasta, 3).Codigo, "123456789012");
  j.clicar(j.w->Botao2);
  j.w->Codigo->setTexto(QString());
  j.clicar(j.w->Botao3);
  // Still three records: the empty code was refused before anything was written, and the panel
  // stays open for a correction.
  EXPECT_EQ(pasta.read(kFicheiroContas).size(), 3 * 74);
  EXPECT_TRUE(j.w->LB5->isVisible());
}

TEST(Ziv12, ThirteenDigitsBesideTheTwelveDigitCodeMakeNoSecondRecord) {
  TempProgramFolder pasta;
  plano(pasta, {{"123456789012", "Conta longa", false}});
  JanelaZiv12 j;
  j.clicar(j.w->Botao2);
  j.escrever(j.w->Codigo, QStringLiteral("1234567890123"));
  EXPECT_EQ(j.w->Codigo->Texto(), "123456789012");  // the thirteenth digit is not taken
  j.enter(j.w->Codigo);
  EXPECT_EQ(j.w->Txt1->Texto(), "Conta longa");
  EXPECT_EQ(j.w->cdInterno, 1);

  // A longer text set past the field's limit still finds the account it would be stored
  // over, and a save that skipped the look-up goes to that account too.
  j.w->Codigo->setMaxLength(0);
  j.w->Codigo->setTexto(QStringLiteral("1234567890123"));
  j.w->ProcurarCodigo();
  EXPECT_EQ(j.w->cdInterno, 1);
  j.w->Txt1->setTexto(QStringLiteral("Conta muito longa"));
  // With the number cleared, only a search made by the save itself can find the account. It has to
  // search for the twelve digits that would be stored; comparing all thirteen would find nothing
  // and add a duplicate.
  j.w->cdInterno = 0;
  j.w->GravarConta();
  EXPECT_EQ(pasta.read(kFicheiroContas).size(), 74);
  EXPECT_EQ(plat::readCounterVariant(kFicheiroContadorContas), 1);
  EXPECT_EQ(registo(pasta, 1).Designacao, "Conta muito longa");
  ASSERT_EQ(j.w->Grid1->Rows(), 2);
  EXPECT_EQ(j.w->Grid1->TextMatrix(1, 2), "123456789012");  // the grid shows the code as stored

  // No suggestion longer than a code: "+" and "->" leave a full code alone.
  j.clicar(j.w->Botao2);
  // Both suggestions would have thirteen digits: 999999999999 + 1, and 123456789012 with a "0"
  // added. Cut on saving, the second would fall on the very account it started from.
  for (auto [botao, codigo] : {std::pair{j.w->BtImg2, "999999999999"}, std::pair{j.w->BtImg3, "123456789012"}}) {
    j.w->Codigo->setTexto(QString::fromLatin1(codigo));
    j.clicar(botao);
    EXPECT_EQ(j.w->Codigo->Texto(), codigo);
  }
}

TEST(Ziv12, DeletingMarksTheRecordAndRemovesOnlyItsRow) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}});
  JanelaZiv12 j;
  // Right after the load the header row is current: nothing is deleted.
  j.clicar(j.w->Botao4);
  // The question takes its text from the current row, so with the heading current it shows the
  // column titles. The grid is disabled meanwhile, so that the row cannot change between question
  // and answer.
  EXPECT_EQ(j.w->Label7->text(), "Código - Designação da Classe/Conta/Sub-Conta");
  EXPECT_FALSE(j.w->Grid1->isEnabled());
  j.clicar(j.w->Botao7);
  EXPECT_EQ(registo(pasta, 1).Sit, 0);
  EXPECT_EQ(j.w->Grid1->Rows(), 3);
  EXPECT_FALSE(j.w->FrameEli->isVisible());
  EXPECT_TRUE(j.w->Grid1->isEnabled());

  j.seleccionar(QStringLiteral("1"));
  j.clicar(j.w->Botao4);
  EXPECT_EQ(j.w->Label7->text(), "1 + - Receitas");
  // The hidden label keeps the internal number of the account to delete, and the confirmation sets
  // it back to "0". With a stale number, a later confirmation could hit the wrong record.
  EXPECT_EQ(j.w->Label6->caption(), "1");
  j.clicar(j.w->Botao7);
  EXPECT_EQ(registo(pasta, 1).Sit, kContaEliminada);
  // Deleting "1" leaves its child "11" alone, both on file and in the grid.
  EXPECT_EQ(registo(pasta, 2).Sit, 0);
  EXPECT_EQ(j.w->Grid1->Rows(), 2);
  EXPECT_EQ(j.w->Grid1->TextMatrix(1, 2), "11");
  EXPECT_EQ(j.w->Label6->caption(), "0");

  j.seleccionar(QStringLiteral("11"));
  j.clicar(j.w->Botao4);
  j.clicar(j.w->Botao7);
  EXPECT_EQ(j.w->Grid1->Rows(), 1);
}

// ---- the tree grid, both kinds ------------------------------------------------------------

std::vector<ContaPlano> planoDe(const QStringList& codigos) {
  // Numbers follow the order of the list, not of the codes, so a test can tell a row's number from
  // its position in the grid. With no balances given, the amounts count as zero.
  std::vector<RegConta> contas;
  for (int i = 0; i < codigos.size(); ++i) {
    RegConta c;
    c.CodInt = i + 1;
    c.Codigo = codigos[i];
    c.Designacao = QStringLiteral("Conta ") + codigos[i];
    contas.push_back(c);
  }
  return MontarPlano(contas, {});
}

// Toggles a branch as a click would, on the row made current first; the tree works on the current
// row.
void alternar(plat::Grelha& g, ArvoreContas& a, const QString& codigo) {
  g.setRow(linhaDe(g, codigo));
  a.AlternarRamo();
}

// The chart's print and the selected row's account take the rows' values, in the grid's
// order, whatever texts were written over their cells.
TEST(Ziv12, PrintAndSelectedRowTakeTheRowsValuesInGridOrder) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}, {"2", "Despesas", false}});
  JanelaZiv12 j;
  plat::Grelha& g = *j.w->Grid1;
  ASSERT_EQ(g.Rows(), 4);
  // Sorting the code column as descending text gives 2, 11, 1, the reverse of the order loaded. A
  // print that went back to the loaded order would fail the comparison.
  g.setRow(1);
  g.setCol(2);
  g.setColSel(2);
  g.setSort(plat::flexSortStringDescending);
  QStringList esperados;
  for (int r = 1; r < g.Rows(); ++r) esperados << g.TextMatrix(r, 0).trimmed();
  ASSERT_EQ(g.TextMatrix(1, 2), "2");
  // Column 2 is left as it is because linhaDe finds rows by it. The other three get "9", a text
  // that no real row holds, so it would give away a print that read the cells.
  for (int r = 1; r < g.Rows(); ++r)
    for (int c : {0, 1, 3}) g.setTextMatrix(r, c, QStringLiteral("9"));

  j.w->Label2->setCaption(QStringLiteral("0"));
  j.w->Label2_Click();
  // The preview window keeps the folder of its spool in a label, and the printed texts are read
  // back from there. Only the expected codes are collected, as the page also carries titles and
  // descriptions.
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  QStringList codigos;
  for (const auto& e : impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1)) {
    EXPECT_NE(e.Texto.trimmed(), QStringLiteral("9"));
    if (esperados.contains(e.Texto.trimmed())) codigos << e.Texto.trimmed();
  }
  EXPECT_EQ(codigos, esperados);
  v->Botao3_Click();

  j.seleccionar(QStringLiteral("11"));
  // The number is still 2 although the cell that shows it now says "9": the window takes it from
  // the row's own data.
  EXPECT_EQ(j.w->cdInterno, 2);
  j.w->Botao4_Click();
  EXPECT_EQ(j.w->Label6->caption(), "2");
  j.w->Botao6_Click();
}

TEST(ArvoreContas, DefinitionTreeOpensDirectChildrenOnly) {
  TempProgramFolder pasta;
  plat::Grelha g;
  ArvoreContas a(g, TipoArvore::Definicao);
  // The codes come in mixed order and the tree sorts them as text: 1, 1001, 11, 111, 2. At first
  // only the one-digit classes are shown.
  a.Carregar(planoDe({"111", "1", "11", "1001", "2"}), EstilosNivel());
  EXPECT_EQ(visiveis(g), QStringList({"1", "2"}));
  // The "+" marks an account that has others below it.
  EXPECT_EQ(g.TextMatrix(1, 0), "      1 + ");
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "11"), 0), "        11 + ");
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "1"), 1), "Conta 1");
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "111"), 1), "      Conta 111");
  // Column 3 holds the internal number; "2" was the fifth code in the list.
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "2"), 3), "5");

  alternar(g, a, "1");
  EXPECT_EQ(visiveis(g), QStringList({"1", "11", "2"}));  // "1001" is no direct child
  alternar(g, a, "11");
  EXPECT_EQ(visiveis(g), QStringList({"1", "11", "111", "2"}));
  // Closing "1" hides the whole branch, including "111", which was opened through "11".
  alternar(g, a, "1");
  EXPECT_EQ(visiveis(g), QStringList({"1", "2"}));

  g.setRow(linhaDe(g, "2"));
  EXPECT_FALSE(a.SeguinteEDescendente());  // last row
  g.setRow(linhaDe(g, "1"));
  EXPECT_TRUE(a.SeguinteEDescendente());

  // Expanding everything gives each row its full height, even one whose fifth column says "0".
  g.setTextMatrix(linhaDe(g, "111"), 4, QStringLiteral("0"));
  a.ExpandirTudo();
  EXPECT_EQ(visiveis(g).size(), 5);
  EXPECT_EQ(g.RowHeight(linhaDe(g, "111")), 300);

  g.setRow(linhaDe(g, "2"));
  a.RemoverLinhaActual();
  // Five accounts and the heading made six rows; only the current one goes.
  EXPECT_EQ(g.Rows(), 5);
}

TEST(ArvoreContas, BalancesTreeTogglesEveryDepthAndShowsLevels) {
  TempProgramFolder pasta;
  plat::Grelha g;
  ArvoreContas a(g, TipoArvore::Saldos);
  // This kind starts with all depths open, and a toggle acts on the whole branch instead of the
  // direct children alone.
  a.Carregar(planoDe({"1", "11", "111", "12"}), EstilosNivel());
  EXPECT_EQ(g.Cols(), 11);
  EXPECT_EQ(visiveis(g), QStringList({"1", "11", "111", "12"}));
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "11"), 0), "    11 + ");
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "12"), 0), "    12");
  EXPECT_EQ(g.TextMatrix(linhaDe(g, "1"), 4), "0,00");

  alternar(g, a, "1");
  EXPECT_EQ(visiveis(g), QStringList({"1"}));
  alternar(g, a, "1");
  EXPECT_EQ(visiveis(g), QStringList({"1", "11", "111", "12"}));

  // The level is the number of digits: 1 leaves the classes, 2 adds the two-digit accounts, and 0
  // shows everything. After level 1 the whole branch is hidden, so one toggle brings back all of
  // it.
  a.VerNivel(1);
  EXPECT_EQ(visiveis(g), QStringList({"1"}));
  alternar(g, a, "1");
  EXPECT_EQ(visiveis(g), QStringList({"1", "11", "111", "12"}));

  a.VerNivel(2);
  EXPECT_EQ(visiveis(g), QStringList({"1", "11", "12"}));
  alternar(g, a, "1");  // "11" met before any hidden row goes; "111" comes; "12" stays
  EXPECT_EQ(visiveis(g), QStringList({"1", "111", "12"}));
  a.VerNivel(0);
  EXPECT_EQ(visiveis(g).size(), 4);
}

// The rows the print takes carry the amounts their cells show, also once the rows have moved.
TEST(ArvoreContas, BalancesRowsCarryTheirAmountsWhereverTheyMove) {
  TempProgramFolder pasta;
  const QStringList codigos{"1", "11", "111", "2"};
  std::vector<RegConta> contas;
  std::vector<RegSaldoConta> saldos;
  for (int i = 0; i < codigos.size(); ++i) {
    RegConta c;
    c.CodInt = i + 1;
    c.Codigo = codigos[i];
    contas.push_back(c);
    RegSaldoConta s;
    // For the first account this is 10050, or 1,005: an amount the cell cannot show in full.
    // Amounts rebuilt from the cell texts would therefore differ from the ones compared below.
    s.ReceitasGerais = plat::Currency::fromRaw(10000 * (i + 1) + 50);  // half a cent over
    s.DespesasGerais = plat::Currency::fromRaw(49 * (i + 1));
    s.ReceitasAno = plat::Currency::fromRaw(-7 * (i + 1));
    s.DespesasAno = plat::Currency::fromRaw(1000000 * (i + 1));
    saldos.push_back(s);
  }
  plat::Grelha g;
  ArvoreContas a(g, TipoArvore::Saldos);
  a.Carregar(MontarPlano(contas, saldos), EstilosNivel());
  // Largest expenses of the year first: the reverse of the code order.
  g.setRow(1);
  g.setCol(8);
  g.setColSel(8);
  g.setSort(plat::flexSortNumericDescending);
  // The expenses of the year are 100, 200, 300 and 400 in code order, so after the sort the last
  // code comes first.
  ASSERT_EQ(g.TextMatrix(1, 2), "2");
  // Texts written over the cells change nothing the prints take.
  for (int r = 1; r < g.Rows(); ++r)
    for (int c : {3, 4, 8}) g.setTextMatrix(r, c, QStringLiteral("99"));
  const std::vector<LinhaArvoreConta> linhas = a.Linhas();
  ASSERT_EQ(linhas.size(), 4u);
  for (const LinhaArvoreConta& l : linhas) {
    SCOPED_TRACE(l.codigo.toStdString());
    // The number still belongs to its code after the sort. If data stayed with the row position
    // instead, each account would carry another one's number and amounts.
    EXPECT_EQ(l.codInt, codigos.indexOf(l.codigo) + 1);
    ASSERT_TRUE(l.montantes);
    const RegSaldoConta& s = saldos[size_t(codigos.indexOf(l.codigo))];
    EXPECT_EQ(*l.montantes, (std::array<plat::Currency, 6>{s.ReceitasGerais, s.DespesasGerais, s.resultadoGeral(),
                                                           s.ReceitasAno, s.DespesasAno, s.resultadoAno()}));
    // The exact amounts and their display texts travel together, and each text must be the
    // formatted form of its own amount.
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(l.valores[k], FormatarValor((*l.montantes)[k]));
  }
}

TEST(Ziv11, TotalsOfTheClassesAndPercentagesOverAllYearsRevenue) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}, {"2", "Despesas", false}});
  // Takes whole currency units; a raw amount counts ten-thousandths, hence the factor.
  auto saldo = [](qint64 rg, qint64 dg, qint64 ra, qint64 da) {
    RegSaldoConta s;
    s.ReceitasGerais = plat::Currency::fromRaw(rg * 10000);
    s.DespesasGerais = plat::Currency::fromRaw(dg * 10000);
    s.ReceitasAno = plat::Currency::fromRaw(ra * 10000);
    s.DespesasAno = plat::Currency::fromRaw(da * 10000);
    return kRegSaldoConta.encode(s);
  };
  // "1" and "11" both hold 200 because a class already includes its sub-accounts. The total is 200
  // and not 400, so only the one-digit classes are added up.
  pasta.write(kFicheiroSaldos, saldo(200, 0, 50, 0) + saldo(200, 0, 50, 0) + saldo(0, 80, 0, 20));
  Ziv11 w;
  EXPECT_EQ(w.TRecG->text(), "200,00");
  EXPECT_EQ(w.TDespG->text(), "80,00");
  EXPECT_EQ(w.ResG->text(), "120,00");
  EXPECT_EQ(w.PDG->text(), "100%");
  EXPECT_EQ(w.PCG->text(), "40%");
  EXPECT_EQ(w.PSG->text(), "60%");
  // The year's figures are also divided by the revenue of all years: 50 / 200 is 25% and 20 / 200
  // is 10%. Divided by the year's own revenue, they would be 100% and 40%.
  EXPECT_EQ(w.PDA->text(), "25%");
  EXPECT_EQ(w.PCA->text(), "10%");
  EXPECT_EQ(w.Grid1->TextMatrix(1, 6), "200,00");
  EXPECT_EQ(w.Grid1->TextMatrix(3, 6), "-80,00");
  EXPECT_EQ(w.Combo3->currentText(), "Vertical");
  EXPECT_EQ(w.Combo1->count(), 7);
}

// Balances with parts of a cent: the captions and the print give the shares of the figures
// shown (0,01 of 0,02 is 50%), as the window always showed them, never those of the amounts
// behind them (here 33% to 99%).
TEST(Ziv11, SharesInTheWindowAndItsPrintAreThoseOfTheShownCents) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}, {"2", "Despesas", false}});
  auto saldo = [](qint64 rg, qint64 dg, qint64 ra, qint64 da) {  // ten-thousandths
    RegSaldoConta s;
    s.ReceitasGerais = plat::Currency::fromRaw(rg);
    s.DespesasGerais = plat::Currency::fromRaw(dg);
    s.ReceitasAno = plat::Currency::fromRaw(ra);
    s.DespesasAno = plat::Currency::fromRaw(da);
    return kRegSaldoConta.encode(s);
  };
  // 150 is 0,0150 and shows as 0,02; 149 shows as 0,01; 50 and 51 both show as 0,01. From the
  // exact amounts the expenses would be 50 / 150, or 33%, and the year's revenue 149 / 150, or
  // 99%, instead of the 50% expected for each.
  pasta.write(kFicheiroSaldos, saldo(150, 0, 149, 0) + saldo(150, 0, 149, 0) + saldo(0, 50, 0, 51));
  Ziv11 w;
  EXPECT_EQ(QStringList({w.TRecG->text(), w.TDespG->text(), w.ResG->text(), w.TRecA->text(), w.TDespA->text(),
                         w.ResA->text()}),
            QStringList({"0,02", "0,01", "0,01", "0,01", "0,01", "0,01"}));
  EXPECT_EQ(QStringList({w.PDG->text(), w.PCG->text(), w.PSG->text(), w.PDA->text(), w.PCA->text(), w.PSA->text()}),
            QStringList({"100%", "50%", "50%", "50%", "50%", "50%"}));

  w.Combo3->setCurrentIndex(1);  // landscape: the year's columns too
  w.Label2->setCaption(QStringLiteral("1"));
  w.Label2_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const auto els = impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
  // A row's cells follow its code (as the spool keeps it, without trailing blanks): amount
  // and share for each of the six columns.
  auto celulas = [&](const QString& codigoMostrado) {
    // The code is recognised by its text and by its left position, since the same text could stand
    // elsewhere on the page. The element after it is the description, so the twelve cells start at
    // i + 2.
    QStringList out;
    for (size_t i = 0; i < els.size(); ++i)
      if (els[i].Texto == codigoMostrado && els[i].X1 == kCodigoRelatorio[0])
        for (size_t k = i + 2; k < i + 14 && k < els.size(); ++k) out << els[k].Texto;
    return out;
  };
  EXPECT_EQ(celulas("1 +"),
            QStringList({"0,02", "100%", "0,00", "0%", "0,02", "100%", "0,01", "50%", "0,00", "0%", "0,01", "50%"}));
  EXPECT_EQ(celulas("2"),
            QStringList({"0,00", "0%", "0,01", "100%", "-0,01", "-50%", "0,00", "0%", "0,01", "50%", "-0,01", "-50%"}));
  const auto tot = std::find_if(els.begin(), els.end(), [](const auto& e) { return e.Texto == "Totais"; });
  // This check comes before the cells are read. If "Totais" was not found, the distance is the
  // full size, the check fails and nothing past the end is touched.
  ASSERT_LT(std::distance(els.begin(), tot) + 12, std::ptrdiff_t(els.size()));
  QStringList totais;
  for (int k = 1; k <= 12; ++k) totais << tot[k].Texto;
  EXPECT_EQ(totais, QStringList({QString::fromUtf8("0,02 €"), "100%", QString::fromUtf8("0,01 €"), "50%",
                                 QString::fromUtf8("0,01 €"), "50%", QString::fromUtf8("0,01 €"), "50%",
                                 QString::fromUtf8("0,01 €"), "50%", QString::fromUtf8("0,01 €"), "50%"}));
  v->Botao3_Click();
}

// A full disk while the balances are listed: said with the reason, no preview, no spool left.
TEST(Ziv11, AListingThatCannotBeWrittenIsReportedAndNeverShown) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}, {"2", "Despesas", false}});
  MessageRecorder ui;
  Ziv11 w;
  w.Label2->setCaption(QStringLiteral("1"));  // to the preview
  {
    // 1000 bytes are too few for the listing, so the writing breaks off partway through the spool.
    const calvtest::FullDisk limite(1000);
    w.Label2_Click();
  }
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  ASSERT_EQ(ui.texts().size(), 1u);
  EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
  // The part already written has to be removed as well, or each failed print would leave a file
  // behind in the temporary folder.
  EXPECT_EQ(QDir(pasta.windowsFolder() + "/temp").entryList(QDir::Files), QStringList());
}

// A close asked while the chart or the balances go to the printer (the print yields) is
// held back, and done once the print has ended.
TEST(PlanoContas, ACloseAskedDuringThePrintIsDoneAtItsEnd) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}, {"2", "Despesas", false}});
  MessageRecorder rec;
  // No printer installed: a print goes to a PDF file in the test's folder.
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  // The interval is shared by the whole program, so the old value is kept and put back at the end
  // of the test.
  const int intervalo = plat::Yielder::defaultIntervalMs;
  plat::Yielder::defaultIntervalMs = 0;  // the print yields at its first element
  // The window and its print: the balances' route "0" and the chart's "1" are the printer's.
  struct Caso {
    const char* nome;
    std::function<QWidget*()> abrir;
    std::function<void(QWidget*)> imprimir;
  };
  // The print handler reads its destination from the label's caption, so that is set before the
  // call.
  const auto porRota = [](auto* w, const char* rota) {
    w->Label2->setCaption(QString::fromLatin1(rota));
    w->Label2_Click();
  };
  const Caso casos[] = {
      {"Ziv11", [] { return new Ziv11; }, [&](QWidget* w) { porRota(static_cast<Ziv11*>(w), "0"); }},
      {"Ziv12", [] { return new Ziv12; }, [&](QWidget* w) { porRota(static_cast<Ziv12*>(w), "1"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Shown and deleted on its close, as the program opens it; loaded before the hook is
    // armed (the definition tree's load yields too).
    QPointer<QWidget> w = c.abrir();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    int cedencias = 0;
    bool abertaDurante = true;
    // The hook runs each time the print gives way to events. The first time it asks for the close,
    // which must be refused; every time it checks that the window is still there and visible.
    // Deleting it at that point would destroy the object whose print is still running.
    plat::AoCeder() = [&] {
      if (cedencias++ == 0) {
        EXPECT_FALSE(w->close());
      }
      abertaDurante = abertaDurante && w && w->isVisible();
    };
    c.imprimir(w);
    // The hook refers to local variables of this loop, so it is removed before they go away.
    plat::AoCeder() = {};
    EXPECT_GT(cedencias, 0) << "the print did not yield";
    EXPECT_TRUE(abertaDurante);
    ASSERT_TRUE(w) << "the window went under its print";
    // A window deleted on close goes through a posted event, so these events are sent until the
    // pointer turns null, for at most five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return w.isNull();
    }, 5000));
  }
  plat::Yielder::defaultIntervalMs = intervalo;
  impressao::DefinirFonteImpressoras({});
}

// ---- Ziv51 ------------------------------------------------------------------------------------

TEST(Ziv51, RefusesASecondStartAndClosesOnlyAfterTheRun) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}});
  // The movement belongs to "11" but the balance checked later is that of record 1, the class "1":
  // the run must add each amount to the accounts above as well.
  RegDiario m;
  m.NumRegisto = 1;
  m.Data = QStringLiteral("01-02-2020");
  m.CodInt = 2;
  m.Codigo = QStringLiteral("11");
  m.Receita = plat::Currency::fromRaw(5 * 10000);
  pasta.write(kFicheiroDiario, kRegDiario.encode(m));
  pasta.write(kFicheiroContadorDiario, plat::RegContadorDouble::encode(1));

  QPointer<Ziv51> w = new Ziv51;
  EXPECT_EQ(w->NContV->text(), "2");
  EXPECT_EQ(w->NRegV->text(), "1");
  w->show();
  int corridas = 0;
  bool visivelDuranteCorrida = false;
  // The timer fires when the run first lets events through, so the calls inside it arrive while
  // the run is still at work.
  QTimer::singleShot(0, w, [&] {
    ++corridas;
    EXPECT_TRUE(w->aCorrer());
    w->Botao1_Click();  // refused: returns at once
    w->Voltar_Click();  // deferred
    visivelDuranteCorrida = w->isVisible();
  });
  w->Botao1_Click();
  EXPECT_EQ(corridas, 1);
  EXPECT_TRUE(visivelDuranteCorrida);
  EXPECT_EQ(kRegSaldoConta.decode(pasta.read(kFicheiroSaldos).mid(0, 34)).ReceitasGerais.raw, 5 * 10000);
  // The deferred close may delete the window through a posted event, so both outcomes, gone or
  // just hidden, are accepted. The last delete does nothing if the pointer is already null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  delete w.data();
}

TEST(Ziv51, AFailedWriteIsReportedInsteadOfIndexado) {
  TempProgramFolder pasta;
  plano(pasta, {{"1", "Receitas", false}, {"11", "Quotas", false}});
  // A filler that no real balance would match: finding it intact after the failure proves that the
  // old file was not overwritten, even in part.
  const QByteArray antigo(2 * 34, 'o');
  pasta.write(kFicheiroSaldos, antigo);
  MessageRecorder msgs;
  Ziv51 w;
  {
    // Ten bytes are less than one 34-byte balance, so not even the first record fits.
    FullDisk cheio(10);
    w.Botao1_Click();
  }
  EXPECT_EQ(pasta.read(kFicheiroSaldos), antigo);
  EXPECT_FALSE(w.Label5->text().contains(QStringLiteral("Indexado")));
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroSaldos)));
  EXPECT_TRUE(msgs.texts()[0].contains(razao(EFBIG)));
}

// ---- entry fields saved into records ------------------------------------------------------------

// Every entry field whose text is saved into a record field takes that field's width, so
// nothing typed is cut when it is stored.
TEST(CamposGravados, EachTakesTheWidthOfItsRecordField) {
  TempProgramFolder pasta;
  Ziv12 ziv12;
  Ziv221 ziv221;
  const struct {
    QWidget* janela;
    const char* campo;
    int largura;  // RegConta.Codigo, RegConta.Designacao, RegCorTitulo.Texto
  } casos[] = {{&ziv12, "Codigo", 12}, {&ziv12, "Txt1", 50}, {&ziv221, "Txt2", 40}};
  for (const auto& c : casos) {
    SCOPED_TRACE((c.janela->objectName() + "." + c.campo).toStdString());
    Txt* t = c.janela->findChild<Txt*>(QLatin1String(c.campo));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->MaxLength(), c.largura);
    t->setTexto(QString());
    // Three characters more than the width are typed and must be dropped. The digit 7 is used
    // because the code field takes nothing but digits.
    QTest::keyClicks(t->Text1(), QString(c.largura + 3, QLatin1Char('7')));
    EXPECT_EQ(t->Texto(), QString(c.largura, QLatin1Char('7')));
  }
}

// ---- Ziv221 -----------------------------------------------------------------------------------

TEST(Ziv221, AFailedSaveSaysWhyKeepsTheFileAndNeverSaysGravado) {
  for (const bool discoCheio : {true, false}) {
    SCOPED_TRACE(discoCheio ? "full disk" : "read-only folder");
    TempProgramFolder pasta;
    QByteArray antigo;
    for (int n = 1; n <= 17; ++n) antigo += kRegCorTitulo.encode(CorTituloPredefinida(n));
    pasta.write(kFicheiroCorTitulo, antigo);
    MessageRecorder msgs;
    Ziv221 w;
    w.Combo1->setCurrentIndex(0);
    // A changed text gives the save something new to write, so an unchanged file afterwards means
    // that the old contents were kept.
    w.Txt2->setTexto(QStringLiteral("Outro"));
    ASSERT_TRUE(w.Botao1->isEnabled());
    if (discoCheio) {
      // The file needs 17 * 120 = 2040 bytes, so the limit is met about halfway through.
      FullDisk cheio(1000);
      w.Botao1_Click();
    } else {
      ReadOnlyFolder so(pasta.path());
      w.Botao1_Click();
    }
    EXPECT_EQ(pasta.read(kFicheiroCorTitulo), antigo);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroCorTitulo)));
    if (discoCheio) EXPECT_TRUE(msgs.texts()[0].contains(razao(EFBIG)));
    else EXPECT_TRUE(msgs.texts()[0].contains(razao(EACCES)));
    EXPECT_NE(w.Botao1->Caption(), "Gravado");
    // The button stays enabled so that the user can try again; after a good save it is disabled
    // and reads "Gravado".
    EXPECT_TRUE(w.Botao1->isEnabled());
  }
}

TEST(Ziv221, SaveWithoutAFileWritesTheDefaultsOnce) {
  TempProgramFolder pasta;
  Ziv221 w;
  w.Botao1_Click();
  const QByteArray f = pasta.read(kFicheiroCorTitulo);
  // There are 17 fields of 120 bytes each, all written even though the user changed none.
  ASSERT_EQ(f.size(), 17 * 120);
  for (int n = 1; n <= 17; ++n) {
    const RegCorTitulo r = kRegCorTitulo.decode(f.mid((n - 1) * 120, 120));
    SCOPED_TRACE(n);
    EXPECT_EQ(r.NumeroCampo, n);
    EXPECT_EQ(r.Alinhamento, 2);
    EXPECT_LT(r.CorTexto, 0);
    // The groups overlap: fields 10 and 11 have the white background, while the font changes after
    // field 10. Field 10 thus has the white background with the larger bold font.
    EXPECT_EQ(r.CorFundo, n == 10 || n == 11 ? 16777215.0 : 10210271.0);
    EXPECT_EQ(r.Fonte, n <= 10 ? "Arial" : "MS Sans Serif");
    EXPECT_EQ(r.Tamanho, n <= 10 ? 10 : 8);
    EXPECT_EQ(r.Negrito, n <= 10 ? -1 : 0);
  }
  EXPECT_FALSE(w.Botao1->isEnabled());
  EXPECT_EQ(w.Botao1->Caption(), "Gravado");
}

TEST(Ziv221, ReadsZivCorTituloCorAndCancelledDialogsApplyNothing) {
  TempProgramFolder pasta;
  QByteArray f;
  for (int n = 1; n <= 17; ++n) {
    RegCorTitulo r = CorTituloPredefinida(n);
    // Only the last record differs from the defaults, so its values can appear only if the file
    // was read, and read at the right position.
    if (n == 17) {
      r.Texto = QStringLiteral("Perc.");
      r.CorFundo = 255;
      r.Alinhamento = 1;
    }
    f += kRegCorTitulo.encode(r);
  }
  pasta.write(QStringLiteral("ZivCorTitulo.cor"), f);
  MessageRecorder rec;
  Ziv221 w;
  // The list counts from 0 and the fields from 1, so index 16 is field 17.
  w.Combo1->setCurrentIndex(16);
  EXPECT_EQ(w.Txt1->Texto(), "17");
  EXPECT_EQ(w.Txt2->Texto(), "Perc.");
  EXPECT_EQ(w.CR2->Backcolor(), 255u);
  EXPECT_EQ(w.Combo2->currentText(), "3-Direita");

  // One cancelled answer is queued for each of the three dialogs opened next: two for colours and
  // one for the font.
  rec.answerCancel().answerCancel().answerCancel();
  w.CR2_Click();
  w.CR1_Click();
  w.Letra_Click();
  EXPECT_EQ(w.CR2->Backcolor(), 255u);
  EXPECT_EQ(w.campo(17).CorFundo, 255);
  EXPECT_EQ(w.campo(17).CorTexto, CorTituloPredefinida(17).CorTexto);
  EXPECT_EQ(w.Letra->Caption(), "MS Sans Serif");
  EXPECT_EQ(w.campo(17).Fonte, "MS Sans Serif");

  rec.answerColor(0x00123456);
  w.CR1_Click();
  EXPECT_EQ(w.campo(17).CorTexto, double(0x00123456));

  // Sizes are stored to the nearest point, halves to even.
  for (auto [texto, esperado] : {std::pair{"9,75", 10}, std::pair{"13,5", 14}, std::pair{"8,5", 8}}) {
    w.Txt3->setTexto(QString::fromLatin1(texto));
    // 13 is the Enter key. The handler takes the key by reference, so it needs a variable and not
    // a constant.
    qint16 enter = 13;
    w.Txt3_KeyPress(enter);
    // The save before this one left the button disabled, so it is enabled by hand for each size.
    w.Botao1->setEnabled(true);
    w.Botao1_Click();
    EXPECT_EQ(kRegCorTitulo.decode(pasta.read(kFicheiroCorTitulo).mid(16 * 120, 120)).Tamanho, esperado) << texto;
  }
}

// ---- Ziv58 ------------------------------------------------------------------------------------

TEST(Ziv58, DeletesTheTickedGroupsOnlyAndOnce) {
  TempProgramFolder pasta;
  for (const char* nome : {"ZIV_Base.db_", "ZIVBaseInt.db_", "ZIV_CCR.db_", "Ziv_His.db_", "Ziv_Dscr.db_",
                           "RecEnt.db_", "EntHis.db_", "EntCcr.db_", "RecEntN.db_"})
    pasta.write(QString::fromLatin1(nome), "x");
  Ziv58 w;
  // Two groups are ticked: the first covers the chart, its counter and the balances. RecEntN.db_
  // must stay although its name begins like the entities file, so names have to match in full.
  w.Check[0]->setChecked(true);  // chart of accounts
  w.Check[7]->setChecked(true);  // third-party history: takes the entities file too
  w.Botao2_Click();
  for (const char* nome : {"ZIV_Base.db_", "ZIVBaseInt.db_", "ZIV_CCR.db_", "RecEnt.db_", "EntHis.db_", "EntCcr.db_"})
    EXPECT_FALSE(pasta.exists(QString::fromLatin1(nome))) << nome;
  for (const char* nome : {"Ziv_His.db_", "Ziv_Dscr.db_", "RecEntN.db_"})
    EXPECT_TRUE(pasta.exists(QString::fromLatin1(nome))) << nome;
  // Red text marks a group as cleared; a group that was not ticked keeps its colour.
  EXPECT_EQ(w.Check[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_NE(w.Check[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_FALSE(w.Botao2->isEnabled());
}

// A file that cannot be deleted is named with the reason; its group keeps its colour, the
// other groups are still cleared.
TEST(Ziv58, AFileThatStaysIsReportedAndItsGroupIsNotShownCleared) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  QDir(pasta.path()).mkpath("Ziv_His.db_");  // a folder in the diary's place: unlink fails
  pasta.write("ZIV_Base.db_", "x");
  pasta.write("Ziv_NReg.db_", "x");
  Ziv58 w;
  w.Check[0]->setChecked(true);
  w.Check[1]->setChecked(true);
  w.Botao2_Click();
  EXPECT_FALSE(pasta.exists("ZIV_Base.db_"));
  EXPECT_FALSE(pasta.exists("Ziv_NReg.db_"));  // the rest of the group still goes
  EXPECT_EQ(w.Check[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_NE(w.Check[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  ASSERT_EQ(rec.texts().size(), 1);
  EXPECT_TRUE(rec.texts()[0].startsWith("Não foi possível apagar os ficheiros:\r\n")) << rec.texts()[0].toStdString();
  // The reason is that of trying to delete a folder as if it were a file, given after the file's
  // name.
  EXPECT_TRUE(rec.texts()[0].contains(QString("Ziv_His.db_: ") + plat::razaoSistema(EISDIR)))
      << rec.texts()[0].toStdString();
  // The button is disabled after the run even when a file stayed behind.
  EXPECT_FALSE(w.Botao2->isEnabled());
}

}  // namespace janelascontas_test
