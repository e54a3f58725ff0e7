// The movement windows: BNK42 (the diary), BNK64 (annulled movements, restored by Delete)
// and BNK62 (the annulment), driven headless on a small bank folder. With CALV_PNG_DIR set,
// the windows are saved there as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

#include "bank/bnk42.h"
#include "bank/tests/movimentostestes.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/definicoes.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"

namespace bnk42_test {

using plat::Imagem;

using namespace banco;
using namespace calvtest;
using movtestes::Mv;

const QString kHis = QString::fromLatin1(kFicheiroMovBancarios);

// Today is 10-03-2026; the default period runs to 31-12-2026.
// A shadow service that only shows the shadow box, so the tests see when it is drawn.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 3, 10};
  explicit Pasta(const std::vector<Mv>& ms) {
    movtestes::escreverContasETipos(pasta);
    movtestes::escreverMovimentos(pasta, ms);
    janelas::Servicos().sombra = [](Imagem& sombra, QWidget&, QWidget&) { sombra.show(); };
  }
  ~Pasta() { janelas::Servicos().sombra = {}; }
};

const std::vector<Mv> kDiario = {
    {"10-03-2026", 1, 3, 1500, 0},       // 1 today
    {"11-03-2026", 2, 21, 0, 2750.5},    // 2
    {"09-03-2026", 1, 3, 99, 0},         // 3 yesterday: out
    {"31-12-2026", 1, 21, 0, 10},        // 4 on the upper bound
    {"12-03-2026", 1, 3, 7, 0, 2},       // 5 annulled
    {"20-03-2026", 1, 3, 3, 0, 2, 9},    // 6 annulled, NReg 9
    {"21-03-2026", 1, 3, 4, 0, 2, 0},    // 7 annulled, NReg 0
    {"13-03-2026", 1, 3, 5, 0, 1, 0},    // 8 valid, NReg 0
};

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

float sitDoRegisto(const TempProgramFolder& pasta, int n) {
  return kRegMovBancario.decode(pasta.read(kHis).mid((n - 1) * 69, 69)).sit;
}

void guardarImagem(QWidget& w, const char* nome) {
  const QByteArray dir = qgetenv("CALV_PNG_DIR");
  if (!dir.isEmpty()) w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(nome)));
}

// The load: titles and widths of the fourteen columns, the dates, the kind lists from
// first to last, totals "0.00", the print panel hidden; "CodInt" only for the developer.
TEST(BNK42, Load) {
  Pasta p(kDiario);
  BNK42 w;
  EXPECT_EQ(w.Lm1->Caption(), QStringLiteral("Diário de Movimentos"));
  EXPECT_EQ(w.Lvu->Caption(), QStringLiteral("Consultar Diário de Movimentos"));
  EXPECT_EQ(w.Nimbreluro3->Caption(), QStringLiteral("Imprimir Diário de Movimentos"));
  const QStringList titulos{"N_Reg", "Data Mov.", "Dava Valor", "CodInt", "NºConta", "Banco",  "Movimento",
                            "NºDoc", "Débito",    "Crédito",    "Sit",    "Data",    "D",      "C"};
  const int larguras[] = {800, 1000, 1000, 0, 1300, 2500, 1200, 1100, 1100, 1100, 0, 0, 0, 0};
  ASSERT_EQ(w.Grid1->Cols(), 14);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  for (int c = 0; c < 14; ++c) {
    EXPECT_EQ(w.Grid1->TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(w.Grid1->ColWidth(c), larguras[c]) << c;
  }
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("10-03-2026"));
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("31-12-2026"));
  ASSERT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("03-D-Depósito"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("21-C-Cheque"));
  for (QLabel* l : {w.Label7, w.Label8, w.Label10}) EXPECT_EQ(l->text(), QStringLiteral("0.00"));
  EXPECT_FALSE(w.Fprint->isVisibleTo(&w));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.LV1->caption(), QStringLiteral("0"));

  // The developer column: the setting's name within the operator label, any case; an
  // empty setting never matches; BNK64 never shows it.
  const struct {
    const char *definicao, *legenda;
    int largura42;
  } casos[] = {{"ana", "  Operador..: Ana Silva", 500}, {"", "  Operador..: Ana", 0}, {"rui", "  Operador..: Ana", 0}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.legenda);
    ASSERT_TRUE(plat::gravarDefinicao(QStringLiteral("Operador/Programador"), QString::fromLatin1(k.definicao)).isEmpty());
    janelas::DefinirLegendaOperador([&] { return QString::fromLatin1(k.legenda); });
    BNK42 d;
    EXPECT_EQ(d.Grid1->ColWidth(3), k.largura42);
    BNK64 a;
    EXPECT_EQ(a.Grid1->ColWidth(3), 0);
  }
  janelas::DefinirLegendaOperador({});

  // No kinds: both lists empty, bounds 0: only movements of kind 0.
  TempProgramFolder vazia;
  movtestes::escreverMovimentos(vazia, {{"10-03-2026", 1, 0, 1, 0}, {"10-03-2026", 1, 3, 1, 0}});
  FixedClock relogio{2026, 3, 10};
  BNK42 s;
  EXPECT_EQ(s.Combo1->count(), 0);
  s.Botao2_Click();
  EXPECT_EQ(coluna(s.Grid1, 0), QStringList({"1"}));
}

// The query lists the valid movements of the period in date order with their totals
// ("0.00": no grouping, a minus sign); the panel closes. Twice gives the same.
TEST(BNK42, QueryAndTotals) {
  Pasta p(kDiario);
  BNK42 w;
  for (int vez = 0; vez < 2; ++vez) {
    w.Botao2_Click();
    EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1", "2", "0", "4"}));  // record 8 holds NReg 0
    EXPECT_EQ(w.Grid1->TextMatrix(2, 5), QStringLiteral("Banco B"));
    EXPECT_EQ(w.Grid1->TextMatrix(2, 6), QStringLiteral("Cheque"));
    EXPECT_EQ(w.Grid1->TextMatrix(2, 9), plat::FormatCurrency(2750.5));
    EXPECT_EQ(w.Label7->text(), plat::Format(1505, QStringLiteral("0.00")));
    EXPECT_EQ(w.Label8->text(), plat::Format(2760.5, QStringLiteral("0.00")));
    EXPECT_EQ(w.Label10->text(), plat::Format(-1255.5, QStringLiteral("0.00")));
  }
  EXPECT_EQ(w.Label7->text(), QStringLiteral("1505,00"));
  EXPECT_EQ(w.Label10->text(), QStringLiteral("-1255,50"));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Pic1->isVisibleTo(&w));
  // "Nova Consulta" shows the panel again without its shadow; the rows stay.
  w.Botao4_Click();
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->Rows(), 5);
  // A reversed period lists nothing and totals 0.00; only the kind range 21..21.
  w.Desde->setTexto(QStringLiteral("31-12-2026"));
  w.Ate->setTexto(QStringLiteral("01-01-2026"));
  w.Botao2_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  for (QLabel* l : {w.Label7, w.Label8, w.Label10}) EXPECT_EQ(l->text(), QStringLiteral("0,00"));
  w.Desde->setTexto(QString());
  w.Ate->setTexto(QStringLiteral("31-12-2026"));
  w.Combo1->setCurrentIndex(1);
  w.Botao2_Click();
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"2", "4"}));
}

// A press on the titles sorts from that column to the last: left ascending, any other
// button descending; a press on a data row does not sort.
TEST(BNK42, SortByTheTitles) {
  Pasta p(kDiario);
  BNK42 w;
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Botao2_Click();
  const QRect titulo = w.Grid1->cellRect(0, 8), dados = w.Grid1->cellRect(1, 8);
  // The amounts carry the currency symbol, so they sort as texts: "5,00 €" above "1.500,00 €".
  QTest::mouseClick(w.Grid1->viewport(), Qt::RightButton, {}, titulo.center());
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"0", "1", "2", "4"}));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, dados.center());
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"0", "1", "2", "4"}));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 1).center());
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1", "2", "0", "4"}));
  w.close();
}

// The print takes the query's rows in the grid's present order: after a sort by a title,
// a cell typed over prints what the query gave, and the movement a row annuls is the
// row's own whatever its number cell says.
TEST(BNK42, PrintAndAnnulmentTakeTheRowsValuesInTheGridsOrder) {
  Pasta p(kDiario);
  BNK42 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Botao2_Click();
  QTest::mouseClick(w.Grid1->viewport(), Qt::RightButton, {}, w.Grid1->cellRect(0, 8).center());
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"0", "1", "2", "4"}));
  w.Grid1->setTextMatrix(1, 8, QStringLiteral("999,00 €"));
  w.Grid1->setTextMatrix(2, 7, QStringLiteral("escrito"));
  w.Botao7_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_FALSE(t.contains(QStringLiteral("999,00 €")));
  EXPECT_FALSE(t.contains(QStringLiteral("escrito")));
  // Debits 5 (movement 8), 1500 (1), then the credits 2750.5 (2) and 10 (4).
  const qsizetype a = t.indexOf(plat::FormatCurrency(5)), b = t.indexOf(plat::FormatCurrency(1500)),
                  c = t.indexOf(plat::FormatCurrency(2750.5)), d = t.indexOf(plat::FormatCurrency(10));
  ASSERT_GE(a, 0);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  fecharPreview();
  w.close();

  BNK62 anular;
  anular.Botao2_Click();
  ASSERT_EQ(coluna(anular.Grid1, 0), QStringList({"1", "2", "0", "4"}));
  anular.Grid1->setTextMatrix(2, 0, QStringLiteral("4"));
  anular.Grid1->setRow(2);
  EXPECT_EQ(anular.Botao9->Caption(), QStringLiteral("Anular Registo Nº 2"));
  anular.Botao9_Click();
  EXPECT_EQ(sitDoRegisto(p.pasta, 2), 2);
  EXPECT_EQ(sitDoRegisto(p.pasta, 4), 1);
}

// BNK64 lists the annulled movements; Delete restores the current row's movement and
// paints its number green; the row and the totals stay. Twice changes nothing more; the
// title row, a row numbered 0 and other keys do nothing.
TEST(BNK64, RestoreByDelete) {
  Pasta p(kDiario);
  MessageRecorder msgs;
  BNK64 w;
  EXPECT_EQ(w.Lm1->Caption(), QStringLiteral("Registos Anulados"));
  EXPECT_EQ(w.Lvu->Caption(), QStringLiteral("Consultar Registos"));
  EXPECT_EQ(w.Nimbreluro3->Caption(), QStringLiteral("Imprimir Listagem"));
  EXPECT_EQ(w.Grid1->Cols(), 12);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 0), QStringLiteral("NºReg"));
  w.Botao2_Click();
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"5", "9", "0"}));
  EXPECT_EQ(coluna(w.Grid1, 10), QStringList({"2", "2", "2"}));
  const QString total = w.Label7->text();

  w.Grid1->setRow(0);
  w.Grid1_KeyDown(46);
  w.Grid1->setRow(3);  // NReg 0
  w.Grid1_KeyDown(46);
  w.Grid1->setRow(1);
  w.Grid1->setCol(4);
  w.Grid1_KeyDown(45);
  EXPECT_EQ(sitDoRegisto(p.pasta, 5), 2);
  EXPECT_TRUE(msgs.texts().isEmpty());

  for (int vez = 0; vez < 2; ++vez) {
    w.Grid1->setRow(1);
    w.Grid1->setCol(4);
    w.Grid1_KeyDown(46);
    EXPECT_EQ(sitDoRegisto(p.pasta, 5), 1);
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(w.Grid1->Col(), 0);
    EXPECT_EQ(w.Grid1->CellBackColor(), 0x00FF00u);
  }
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.Label7->text(), total);

  // Record 6 holds NReg 9, and there is no record 9: told, nothing written, not green.
  w.Grid1->setRow(2);
  w.Grid1->setCol(0);
  w.Grid1_KeyDown(46);
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("Nº 9"))) << msgs.texts()[0].toStdString();
  EXPECT_NE(w.Grid1->CellBackColor(), 0x00FF00u);

  // After a new query the restored movement is gone here and listed by the diary.
  w.Botao2_Click();
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"9", "0"}));
  BNK42 d;
  d.Botao2_Click();
  EXPECT_TRUE(coluna(d.Grid1, 0).contains(QStringLiteral("5")));
}

// A restoration whose write fails is told with the file, and the cell is not painted.
TEST(BNK64, AFailedRestoreIsTold) {
  Pasta p(kDiario);
  MessageRecorder msgs;
  BNK64 w;
  w.Botao2_Click();
  w.Grid1->setRow(1);
  {
    ReadOnlyFolder soLeitura(p.pasta.path());
    w.Grid1_KeyDown(46);
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(kHis)) << msgs.texts()[0].toStdString();
  EXPECT_EQ(sitDoRegisto(p.pasta, 5), 2);
  w.Grid1->setRow(1);
  w.Grid1->setCol(0);
  EXPECT_NE(w.Grid1->CellBackColor(), 0x00FF00u);
}

// BNK62: Delete or "Anular Registo" annuls the current row's movement and takes the row
// out; the button names the row's number once the current cell moves. The title row and
// a row numbered 0 do nothing; the last row leaves the title row only.
TEST(BNK62, AnnulByDeleteAndButton) {
  Pasta p(kDiario);
  MessageRecorder msgs;
  BNK62 w;
  EXPECT_EQ(w.Lm1->Caption(), QStringLiteral("Anular um Registo no Diário de Movimentos"));
  EXPECT_EQ(w.Lvu->Caption(), QStringLiteral("Procurar Registo a Anular"));
  EXPECT_EQ(w.Botao9->Caption(), QStringLiteral("Anular Registo Nº 00000"));
  EXPECT_EQ(w.Combo1, nullptr);
  EXPECT_EQ(w.Label7, nullptr);
  EXPECT_EQ(w.Grid1->Cols(), 12);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 11), QStringLiteral("data"));
  EXPECT_EQ(w.size(), QSize(plat::twipsToPixels(12000), plat::twipsToPixels(8055)));
  w.Grid1_KeyDown(46);  // before any search
  w.Botao2_Click();
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"1", "2", "0", "4"}));

  w.Grid1->setRow(3);
  EXPECT_EQ(w.Botao9->Caption(), QStringLiteral("Anular Registo Nº 0"));
  w.Grid1_KeyDown(46);  // NReg 0: nothing
  w.Grid1->setRow(0);
  w.Botao9_Click();
  EXPECT_EQ(w.Grid1->Rows(), 5);

  w.Grid1->setRow(2);
  w.Grid1_KeyDown(46);
  EXPECT_EQ(sitDoRegisto(p.pasta, 2), 2);
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1", "0", "4"}));
  w.Grid1->setRow(3);
  w.Botao9_Click();
  EXPECT_EQ(sitDoRegisto(p.pasta, 4), 2);
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1", "0"}));
  EXPECT_TRUE(msgs.texts().isEmpty());

  // Printing now leaves the annulled ones out.
  w.Botao5_Click();
  EXPECT_TRUE(w.SB1->isVisibleTo(&w));
  w.Botao7_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_TRUE(t.contains(QStringLiteral("Diário de Movimentos Bancários")));
  EXPECT_TRUE(t.contains(QStringLiteral("0")));
  EXPECT_FALSE(t.contains(QStringLiteral("2")));
  EXPECT_TRUE(w.Fprint->isVisibleTo(&w));
  fecharPreview();
  w.Botao8_Click();
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_FALSE(w.Fprint->isVisibleTo(&w));

  // The only movement row left: the grid keeps its title row alone.
  w.Desde->setTexto(QStringLiteral("10-03-2026"));
  w.Ate->setTexto(QStringLiteral("10-03-2026"));
  w.Botao2_Click();
  ASSERT_EQ(w.Grid1->Rows(), 2);
  w.Grid1->setRow(1);
  w.Grid1_KeyDown(46);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  w.Grid1_KeyDown(46);
  EXPECT_EQ(sitDoRegisto(p.pasta, 1), 2);
}

// A movement whose record no longer holds it, or a failed write, is told and its row stays.
TEST(BNK62, UnwrittenAnnulmentsAreToldAndTheRowStays) {
  Pasta p(kDiario);
  MessageRecorder msgs;
  BNK62 w;
  w.Botao2_Click();
  ASSERT_EQ(w.Grid1->Rows(), 5);
  // The file was rewritten meanwhile: record 1 now holds another number.
  movtestes::escreverMovimentos(p.pasta, {{"10-03-2026", 1, 3, 1500, 0, 1, 7}});
  w.Grid1->setRow(1);
  w.Grid1_KeyDown(46);
  w.Grid1->setRow(2);  // record 2 now lies past the end
  w.Grid1_KeyDown(46);
  ASSERT_EQ(msgs.texts().size(), 2);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("Nº 1"))) << msgs.texts()[0].toStdString();
  EXPECT_TRUE(msgs.texts()[1].contains(QStringLiteral("Nº 2"))) << msgs.texts()[1].toStdString();
  EXPECT_EQ(w.Grid1->Rows(), 5);

  movtestes::escreverMovimentos(p.pasta, kDiario);
  const QByteArray antes = p.pasta.read(kHis);
  w.Grid1->setRow(1);
  {
    ReadOnlyFolder soLeitura(p.pasta.path());
    w.Botao9_Click();
  }
  ASSERT_EQ(msgs.texts().size(), 3);
  EXPECT_TRUE(msgs.texts()[2].contains(kHis)) << msgs.texts()[2].toStdString();
  EXPECT_EQ(p.pasta.read(kHis), antes);
  EXPECT_EQ(w.Grid1->Rows(), 5);
}

// The print panel of each window: "Ver Antes" previews the grid's rows under the window's
// title; a direct print closes BNK64's and BNK62's panel (with its shadow), not BNK42's.
TEST(JanelaMovimentos, PrintRoutes) {
  Pasta p(kDiario);
  MessageRecorder msgs;
  const struct {
    VarianteMovimentos v;
    const char* titulo;
    bool fechaAposImprimir;
  } casos[] = {{VarianteMovimentos::Diario, "Diário de Movimentos Bancários", false},
               {VarianteMovimentos::Anulados, "Relação de Movimentos Bancários Anulados", true},
               {VarianteMovimentos::Anulacao, "Diário de Movimentos Bancários", true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.titulo);
    std::unique_ptr<JanelaMovimentos> w;
    if (k.v == VarianteMovimentos::Diario) w = std::make_unique<BNK42>();
    else if (k.v == VarianteMovimentos::Anulados) w = std::make_unique<BNK64>();
    else w = std::make_unique<BNK62>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->Botao2_Click();
    w->Botao5_Click();
    EXPECT_TRUE(w->Fprint->isVisibleTo(w.get()));
    EXPECT_EQ(w->SB1->isVisibleTo(w.get()), k.fechaAposImprimir);
    w->Botao7_Click();
    EXPECT_EQ(w->LV1->caption(), QStringLiteral("0"));
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v);
    const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
    EXPECT_TRUE(t.contains(QString::fromUtf8(k.titulo)));
    EXPECT_TRUE(t.contains(QStringLiteral("Desde 10-03-2026 até 31-12-2026")));
    EXPECT_TRUE(w->Fprint->isVisibleTo(w.get()));
    fecharPreview();
    const qsizetype antes = msgs.texts().size();
    w->Botao6_Click();  // no printer here: a PDF of its own, told
    EXPECT_EQ(w->LV1->caption(), QStringLiteral("1"));
    EXPECT_EQ(msgs.texts().size(), antes + 1);
    EXPECT_EQ(w->Fprint->isVisibleTo(w.get()), !k.fechaAposImprimir);
    EXPECT_FALSE(w->ocupado());
    w->Botao8_Click();
    EXPECT_FALSE(w->Fprint->isVisibleTo(w.get()));
    w->close();
  }
}

// "Voltar" while a query yields is put off until the query ends, and a second query
// meanwhile is refused: the scan finishes whole, then the window closes.
TEST(JanelaMovimentos, CloseDuringAQueryWaits) {
  Pasta p({});
  // The scan yields at every step, however fast the machine.
  struct Ceder {
    Ceder() { plat::Yielder::defaultIntervalMs = 0; }
    ~Ceder() { plat::Yielder::defaultIntervalMs = 50; }
  } ceder;
  std::vector<Mv> ms(30000, Mv{"10-03-2026", 1, 3, 1, 0});
  movtestes::escreverMovimentos(p.pasta, ms);
  QPointer<BNK42> w = new BNK42;
  w->show();
  int vezes = 0;
  QTimer t;
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (!w) return;
    ++vezes;
    EXPECT_TRUE(w->ocupado());
    w->Botao2_Click();
    w->close();
  });
  t.start(0);
  w->Botao2_Click();
  t.stop();
  ASSERT_GT(vezes, 0);
  EXPECT_EQ(w->Grid1->Rows(), 30001);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// Each window after a query, for people to look at (saved when CALV_PNG_DIR is set).
TEST(BNK42, Pictures) {
  Pasta p(kDiario);
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<JanelaMovimentos> w;
    if (i == 0) w = std::make_unique<BNK42>();
    else if (i == 1) w = std::make_unique<BNK64>();
    else w = std::make_unique<BNK62>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->Botao2_Click();
    guardarImagem(*w, i == 0 ? "BNK42.png" : i == 1 ? "BNK64.png" : "BNK62.png");
    w->close();
  }
}

}  // namespace bnk42_test
