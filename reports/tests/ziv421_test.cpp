// The filtered summaries by day or weekday (Ziv421) and by week (Ziv424) on a small
// hand-made diary, chart of accounts and document types: the filter panel and its lists,
// which movements count, the week numbers, the weekday fold, a second run or a close while
// the diary is read, and the look on the demo data set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/vabvx.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv421.h"
#include "tools/dataset/conjunto.h"

namespace ziv421_test {

using plat::Imagem;

using contas::kFicheiroContadorDiario;
using contas::kFicheiroContas;
using contas::kFicheiroDiario;

using namespace calvtest;
using namespace janelastestes;
using namespace movtestes;
using namespace relatorios;
using movtestes::contas;  // the helper, not the accounts' namespace

// Revenue of each movement a power of two, so a sum tells which counted. Today is Friday
// 15-03-2024.
struct Dados {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Dados() {
    pasta.write(QString::fromLatin1(kFicheiroDiario),
                diario({{1, "04-03-2024", 1, 0, 0, "1"},
                        {2, "04-03-2024", 2, 0, 0, "19"},
                        {3, "05-03-2024", 4, 0, 0, "2"},
                        {4, "05-03-2024", 8, 0, 0, "6", 1, 2},
                        {5, "06-03-2024", 16, 0, 0, "611", 1, 2},
                        {6, "07-03-2024", 32, 0, 0, "7", 1, 3},
                        {7, "06-03-2024", 64, 0, 2, "611"},   // annulled
                        {0, "06-03-2024", 128, 0, 0, "611"},  // register 0
                        {9, "03-03-2024", 256, 0, 0, "611"},
                        {10, "10-03-2024", 512, 0, 0, "61"},
                        {11, "11-03-2024", 1024, 0, 0, "611"},
                        {12, "02-03-2024", 2048, 5, 0, "611"}}));
    pasta.write(QString::fromLatin1(kFicheiroContas),
                contas({{1, "7", "Proveitos"},
                        {2, "19", "Outros"},
                        {3, "2", "Bancos"},
                        {4, "611", "Mercadorias"},
                        {5, "5", "Apagada", 2},
                        {0, "9", "Sem conta"},
                        {6, "1", "Caixa"},
                        {7, "6", "Custos"},
                        {8, "61", "Compras"}}));
    pasta.write(QString::fromLatin1(contas::kFicheiroDocumentos),
                documentos({{1, "Factura"}, {2, "Recibo"}, {3, "Nota de Débito"}, {0, "Livre"}}));
    EXPECT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorDiario), 12));
    janelas::Servicos().sombra = [](Imagem& sombra, QWidget& controlo, QWidget&) {
      sombra.setGeometry(controlo.geometry().translated(6, 6));
      sombra.show();
      sombra.stackUnder(&controlo);
    };
  }
  ~Dados() { janelas::Servicos().sombra = {}; }
};

void periodo(JanelaResumoFiltrado& w, const char* desde, const char* ate) {
  w.Desde->setTexto(QString::fromLatin1(desde));
  w.Ate->setTexto(QString::fromLatin1(ate));
}

QStringList linha(const JanelaResumoFiltrado& w, int r) {
  QStringList out;
  for (int c = 0; c < w.Grid2->Cols(); ++c) out << w.Grid2->TextMatrix(r, c);
  return out;
}

QStringList coluna(const JanelaResumoFiltrado& w, int c) {
  QStringList out;
  for (int r = 2; r < w.Grid2->Rows(); ++r) out << w.Grid2->TextMatrix(r, c);
  return out;
}

QStringList coluna(const relatorios::QuadroResumo& q, int c) {
  QStringList out;
  for (const relatorios::LinhaQuadro& l : q.linhas) out << l.celulas.value(c);
  return out;
}

// Opening: titles, the heads merged and centred, the widths, the period and the lists (live
// accounts sorted by text, first and last code in the fields; document types in file order
// without the one numbered 0), the weekday tick only by day. Leaving a list copies its code;
// leaving a period field with a text that is no date puts today.
TEST(Ziv421, OpeningAndFields) {
  Dados d;
  for (int semanas = 0; semanas < 2; ++semanas) {
    std::unique_ptr<JanelaResumoFiltrado> j;
    if (semanas) j = std::make_unique<Ziv424>();
    else j = std::make_unique<Ziv421>();
    JanelaResumoFiltrado& w = *j;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString grupo = semanas ? QStringLiteral("Semana Nº") : QStringLiteral("Dia");
    const QString total = semanas ? QStringLiteral("Total Semana") : QStringLiteral("Total do Dia");
    EXPECT_EQ(w.Lb2->Caption(), semanas ? QStringLiteral("Resumo de Receitas e Despesas por Semanas do Ano")
                                        : QStringLiteral("Resumo de Receitas e Despesas por Dias da Semana"));
    EXPECT_EQ(linha(w, 0), QStringList({grupo, "Receitas", "Receitas", "Receitas", "Despesas", "Despesas", "Despesas",
                                        "Resultados", "Resultados", "Resultados"}));
    EXPECT_EQ(linha(w, 1), QStringList({grupo, total, "%", "Soma", total, "%", "Soma",
                                        semanas ? "Resultado Sem." : "Resultado-Dia", "%", "Soma"}));
    EXPECT_EQ(w.Grid2->AreaFundida(0, 0), QRect(QPoint(0, 0), QPoint(0, 1)));
    EXPECT_EQ(w.Grid2->AreaFundida(0, 2), QRect(QPoint(1, 0), QPoint(3, 0)));
    EXPECT_EQ(w.Grid2->AreaFundida(0, 9), QRect(QPoint(7, 0), QPoint(9, 0)));
    EXPECT_EQ(w.Grid2->AreaFundida(1, 5), QRect(QPoint(5, 1), QPoint(5, 1)));
    const int larguras[10] = {semanas ? 1200 : 1300, 1300, 700, 1300, 1300, 700, 1300, 1300, 700, 1300};
    for (int c = 0; c < 10; ++c) {
      EXPECT_EQ(w.Grid2->ColWidth(c), larguras[c]) << c;
      for (int r = 0; r < 2; ++r) {
        w.Grid2->setRow(r);
        w.Grid2->setCol(c);
        EXPECT_EQ(w.Grid2->CellAlignment(), plat::flexAlignCenterCenter) << r << "," << c;
      }
    }
    EXPECT_EQ(w.Grid2->Rows(), 2);
    EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
    EXPECT_FALSE(w.painel->FramePrint->isVisibleTo(&w));
    EXPECT_EQ(w.Desde->Texto(), semanas ? QStringLiteral("01-01-2024") : QStringLiteral("10-03-2024"));
    EXPECT_EQ(w.Ate->Texto(), QStringLiteral("15-03-2024"));
    EXPECT_EQ(w.ChBx2 != nullptr, !semanas);
    EXPECT_EQ(w.InfoLer != nullptr, !semanas);
    if (w.ChBx2) {
      EXPECT_TRUE(w.ChBx2->Pressed());
    }

    QStringList contas, tipos;
    for (int i = 0; i < w.Combo1->count(); ++i) contas << w.Combo1->itemText(i);
    for (int i = 0; i < w.Doc1->count(); ++i) tipos << w.Doc1->itemText(i);
    EXPECT_EQ(contas, QStringList({"1 - Caixa", "19 - Outros", "2 - Bancos", "6 - Custos", "61 - Compras",
                                   "611 - Mercadorias", "7 - Proveitos"}));
    EXPECT_EQ(w.Combo2->count(), 7);
    EXPECT_EQ(tipos, QStringList({"Factura", "Recibo", "Nota de Débito"}));
    EXPECT_EQ(w.NConta1->Texto(), QStringLiteral("1"));
    EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("7"));
    EXPECT_EQ(w.Doc1->currentIndex(), 0);
    EXPECT_EQ(w.Doc2->currentIndex(), 2);

    w.Combo2->setCurrentIndex(4);
    w.Combo_LostFocus(w.Combo2);
    EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("61"));
    w.Desde->setTexto(QStringLiteral("31-02-2024"));
    w.Data_LostFocus(w.Desde);
    EXPECT_EQ(w.Desde->Texto(), QStringLiteral("15-03-2024"));
    w.Ate->setTexto(QStringLiteral("5-3-2024"));
    w.Data_LostFocus(w.Ate);
    EXPECT_EQ(w.Ate->Texto(), QStringLiteral("05-03-2024"));

    // The focus moving on from a list does it.
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Combo1->setFocus();
    w.Combo1->setCurrentIndex(3);
    w.Botao2->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.NConta1->Texto(), QStringLiteral("6"));
  }
}

// Which movements count: valid ones with a register number, codes compared as text (19
// lies between 1 and 2; "6" to "6" takes in 61 and 611 through the "z"), both ends of the
// period, the document types from the list positions. Each case runs twice: the "z" is
// appended once and the sum stays.
TEST(Ziv424, RecordRule) {
  Dados d;
  Ziv424 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const struct {
    const char *desde, *ate, *de, *aConta;
    int docDe, docAte;
    const char *contaFica, *soma;
  } casos[] = {
      {"03-03-2024", "10-03-2024", "1", "7", 0, 2, "7", "831,00"},       // every valid one in the period
      {"03-03-2024", "10-03-2024", "1", "2", 0, 2, "2", "7,00"},         // 1, 19, 2
      {"03-03-2024", "10-03-2024", "19", "19", 0, 2, "19z", "2,00"},
      {"03-03-2024", "10-03-2024", "6", "6", 0, 2, "6z", "792,00"},      // 6, 61, 611
      {"03-03-2024", "10-03-2024", "6", "6z", 0, 2, "6z", "792,00"},
      {"03-03-2024", "10-03-2024", "611", "61", 0, 2, "61", "0,00"},     // lower above upper
      {"03-03-2024", "10-03-2024", "7", "1", 0, 2, "1", "0,00"},
      {"03-03-2024", "10-03-2024", "", "", 0, 2, "z", "831,00"},
      {"04-03-2024", "06-03-2024", "1", "7", 0, 2, "7", "31,00"},        // both ends included
      {"10-03-2024", "10-03-2024", "1", "7", 0, 2, "7", "512,00"},
      {"03-03-2024", "10-03-2024", "1", "7", 1, 1, "7", "24,00"},        // type 2
      {"03-03-2024", "10-03-2024", "1", "7", 2, 2, "7", "32,00"},        // type 3
      {"03-03-2024", "10-03-2024", "1", "7", 2, 0, "7", "0,00"},
      {"03-03-2024", "10-03-2024", "1", "7", -1, 0, "7", "775,00"},      // nothing chosen: from type 0
  };
  for (const auto& c : casos) {
    const std::string caso = std::string(c.desde) + " " + c.de + ".." + c.aConta + " doc " +
                             std::to_string(c.docDe) + ".." + std::to_string(c.docAte);
    periodo(w, c.desde, c.ate);
    w.NConta1->setTexto(QString::fromLatin1(c.de));
    w.NConta2->setTexto(QString::fromLatin1(c.aConta));
    w.Doc1->setCurrentIndex(c.docDe);
    w.Doc2->setCurrentIndex(c.docAte);
    for (int vez = 0; vez < 2; ++vez) {
      w.Botao2_Click();
      EXPECT_EQ(w.NConta2->Texto(), QString::fromLatin1(c.contaFica)) << caso << " run " << vez;
      ASSERT_GT(w.Grid2->Rows(), 2) << caso;
      EXPECT_EQ(w.Grid2->TextMatrix(w.Grid2->Rows() - 1, 3), QString::fromLatin1(c.soma)) << caso << " run " << vez;
    }
  }
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// Weeks Sunday to Saturday, numbered in the year of the first day with week 1 holding
// 1 January, counting on past the year's end; a Sunday opens its week. A reversed period
// has no week and no row.
TEST(Ziv424, WeekNumbers) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroDiario),
              diario({{1, "20-12-2023", 1, 0},    // Wednesday
                      {2, "23-12-2023", 2, 0},    // Saturday
                      {3, "24-12-2023", 4, 0},    // Sunday
                      {4, "30-12-2023", 8, 0},
                      {5, "31-12-2023", 16, 0},   // Sunday
                      {6, "06-01-2024", 32, 0},   // Saturday
                      {7, "07-01-2024", 64, 0},   // Sunday
                      {8, "10-01-2024", 128, 0},
                      {9, "19-12-2023", 256, 0},  // before
                      {10, "11-01-2024", 512, 0}}));  // after
  const struct {
    const char *desde, *ate;
    QStringList semanas, receitas;
  } casos[] = {
      {"20-12-2023", "10-01-2024", {"51", "52", "53", "54"}, {"3,00", "12,00", "48,00", "192,00"}},
      {"01-01-2024", "01-01-2024", {"1"}, {"0,00"}},
      {"06-01-2024", "06-01-2024", {"1"}, {"32,00"}},
      {"07-01-2024", "07-01-2024", {"2"}, {"64,00"}},
      {"06-01-2024", "07-01-2024", {"1", "2"}, {"32,00", "64,00"}},  // a Saturday and the next day
      {"08-01-2024", "10-01-2024", {"2"}, {"128,00"}},
      {"01-01-2023", "07-01-2023", {"1"}, {"0,00"}},                 // 1 January a Sunday
      {"31-12-2023", "31-12-2023", {"53"}, {"16,00"}},
      {"10-01-2024", "20-12-2023", {}, {}},
  };
  for (const auto& c : casos) {
    relatorios::FiltroResumo f;
    f.desde = QString::fromLatin1(c.desde);
    f.ate = QString::fromLatin1(c.ate);
    f.contaDe = QStringLiteral("1");
    f.contaAte = QStringLiteral("9");
    f.posicaoDe = 0;
    f.posicaoAte = 0;
    const relatorios::QuadroResumo q =
        relatorios::ResumoFiltrado(relatorios::PedidoFiltrado(f, relatorios::Agrupamento::Semana));
    EXPECT_EQ(coluna(q, 0), c.semanas) << c.desde << " " << c.ate;
    EXPECT_EQ(coluna(q, 1), c.receitas) << c.desde << " " << c.ate;
  }
}

// The window's own period, 01-01 to today (Friday 15-03-2024): weeks 1 to 11; reversed,
// the grid keeps its heads only and the panel closes.
TEST(Ziv424, OwnPeriodAndReversed) {
  Dados d;
  Ziv424 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Botao2_Click();
  QStringList semanas;
  for (int k = 1; k <= 11; ++k) semanas << QString::number(k);
  EXPECT_EQ(coluna(w, 0), semanas);
  EXPECT_EQ(w.Grid2->ColAlignment(0), plat::flexAlignGeneral);
  // Week 9 holds 02-03, week 10 03-03 to 09-03, week 11 10-03 on.
  EXPECT_EQ(linha(w, 10).mid(1, 6), QStringList({"2.048,00", "52 %", "2.048,00", "5,00", "100 %", "5,00"}));
  EXPECT_EQ(linha(w, 11).mid(1, 3), QStringList({"319,00", "8 %", "2.367,00"}));
  EXPECT_EQ(linha(w, 12).mid(1, 3), QStringList({"1.536,00", "39 %", "3.903,00"}));
  EXPECT_EQ(w.Grid2->TextMatrix(12, 6), QStringLiteral("5,00"));

  w.Botao4_Click();
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  periodo(w, "16-03-2024", "15-03-2024");
  w.Botao2_Click();
  EXPECT_EQ(w.Grid2->Rows(), 2);
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.dados().linhas.empty());
}

// By weekday (the tick as opened): seven rows Sunday first whatever the period, a Monday
// on "Segunda-feira" whatever its date; reversed, seven rows of zeros with empty shares.
// By day: every day of the period its row, the date centred; reversed, no row.
TEST(Ziv421, WeekdaysAndDays) {
  Dados d;
  Ziv421 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const QStringList dias = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira",
                            "Quinta-feira", "Sexta-feira", "Sábado"};
  periodo(w, "04-03-2024", "06-03-2024");
  w.Botao2_Click();
  EXPECT_EQ(coluna(w, 0), dias);
  EXPECT_EQ(coluna(w, 1), QStringList({"0,00", "3,00", "12,00", "16,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(linha(w, 2), QStringList({"Domingo", "0,00", "0 %", "0,00", "0,00", "", "0,00", "0,00", "0 %", "0,00"}));
  EXPECT_EQ(w.Grid2->ColAlignment(0), plat::flexAlignGeneral);
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.InfoLer->isVisibleTo(&w));

  periodo(w, "03-03-2024", "11-03-2024");
  w.Botao2_Click();
  EXPECT_EQ(coluna(w, 1)[1], QStringLiteral("1.027,00"));  // 04-03 and 11-03
  EXPECT_EQ(coluna(w, 1)[0], QStringLiteral("768,00"));    // 03-03 and 10-03

  periodo(w, "06-03-2024", "04-03-2024");
  w.Botao2_Click();
  ASSERT_EQ(w.Grid2->Rows(), 9);
  EXPECT_EQ(linha(w, 3), QStringList({"Segunda-feira", "0,00", "", "0,00", "0,00", "", "0,00", "0,00", "", "0,00"}));

  w.ChBx2->setPressed(false);
  periodo(w, "04-03-2024", "07-03-2024");
  w.Botao2_Click();
  EXPECT_EQ(coluna(w, 0), QStringList({"04-03-2024", "05-03-2024", "06-03-2024", "07-03-2024"}));
  EXPECT_EQ(coluna(w, 3), QStringList({"3,00", "15,00", "31,00", "63,00"}));
  EXPECT_EQ(w.Grid2->ColAlignment(0), plat::flexAlignCenterCenter);
  periodo(w, "07-03-2024", "04-03-2024");
  w.Botao2_Click();
  EXPECT_EQ(w.Grid2->Rows(), 2);
}

// While the diary is read a second "Consultar" is refused, as are the panels' buttons and
// the print panel; "Voltar" waits for the end of the run, then closes.
TEST(Ziv421, SecondRunRefusedAndCloseWaits) {
  Dados d;
  QPointer<Ziv421> w = new Ziv421;
  w->show();
  bool visto = false;
  QTimer::singleShot(0, w, [&] {
    visto = true;
    EXPECT_TRUE(w->ocupado());
    EXPECT_TRUE(w->InfoLer->isVisibleTo(w));
    periodo(*w, "05-03-2024", "05-03-2024");
    w->Botao2_Click();  // refused
    EXPECT_EQ(w->Grid2->Rows(), 2);
    w->Botao3_Click();
    EXPECT_TRUE(w->Frame1->isVisibleTo(w));
    w->Botao9_Click();
    EXPECT_FALSE(w->painel->FramePrint->isVisibleTo(w));
    w->Botao1_Click();  // waits
    EXPECT_TRUE(w->isVisible());
  });
  periodo(*w, "04-03-2024", "06-03-2024");
  w->Botao2_Click();
  ASSERT_TRUE(visto);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  // The run kept the period of its click.
  EXPECT_EQ(w->Grid2->TextMatrix(3, 1), QStringLiteral("3,00"));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// "Voltar" while the print panel writes its listing closes the window only once the
// listing has ended.
TEST(Ziv424, CloseWaitsForTheListing) {
  Dados d;
  MessageRecorder rec;
  QPointer<Ziv424> w = new Ziv424;
  w->show();
  w->Botao2_Click();
  ASSERT_GT(w->Grid2->Rows(), 2);
  w->Botao9_Click();
  EXPECT_TRUE(w->painel->FramePrint->isVisibleTo(w));
  EXPECT_EQ(w->painel->Txt2->Texto(), QStringLiteral("1"));
  bool visto = false;
  QTimer::singleShot(0, w, [&] {
    visto = true;
    EXPECT_TRUE(w->painel->ocupado());
    w->Botao2_Click();  // refused
    w->Botao1_Click();
    EXPECT_TRUE(w->isVisible());
  });
  w->painel->Botao7_Click();
  ASSERT_TRUE(visto);
  ASSERT_FALSE(w.isNull());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  if (impressao::VaBvx* v = impressao::VaBvx::instancia()) v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A larger window widens the strips and the grid, moves the buttons right and the bottom
// bar down, and centres the filter panel.
TEST(Ziv421, Resize) {
  Dados d;
  Ziv421 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const int dx = 1500, dy = 900;
  for (int vez = 0; vez < 2; ++vez) {
    w.resize(plat::twipsToPixels(12000 + dx), plat::twipsToPixels(9000 + dy));
    QApplication::processEvents();
    const auto perto = [](int twips, int esperado) { return std::abs(twips - esperado) <= 30; };
    EXPECT_TRUE(perto(w.Lb2->Width(), 11775 + dx)) << w.Lb2->Width();
    EXPECT_TRUE(perto(w.Lb3->Height(), 7335 + dy)) << w.Lb3->Height();
    EXPECT_TRUE(perto(w.Lb4->Top(), 8040 + dy)) << w.Lb4->Top();
    EXPECT_TRUE(perto(w.Botao1->Left(), 10320 + dx)) << w.Botao1->Left();
    EXPECT_TRUE(perto(plat::pixelsToTwips(w.Grid2->width()), 11745 + dx));
    EXPECT_LE(std::abs(w.Frame1->geometry().center().x() - w.width() / 2), 1);
  }
}

// The demo data at the design size: the filter panel, the wait panel and the weekday fold
// of Ziv421; this year's weeks of Ziv424 and its print panel; every caption and cell whole.
TEST(Ziv421, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  cabecalhoAzul();
  Sombra sombra;

  {
    Ziv421 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
    QApplication::processEvents();
    EXPECT_GT(w.Combo1->count(), 1);
    EXPECT_GT(w.Doc1->count(), 1);
    OlharJanela(w, "ziv421.png");
    bool visto = false;
    QTimer::singleShot(0, &w, [&] {
      visto = true;
      OlharJanela(w, "ziv421_aguarde.png");
    });
    periodo(w, "01-01-2024", "20-05-2024");
    w.Botao2_Click();
    EXPECT_TRUE(visto);
    ASSERT_EQ(w.Grid2->Rows(), 9);
    EXPECT_NE(w.Grid2->TextMatrix(8, 9), QStringLiteral("0,00"));
    OlharJanela(w, "ziv421_resumo.png");
  }

  Ziv424 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  OlharJanela(w, "ziv424.png");
  w.Botao2_Click();
  // 01-01-2024 to Monday 20-05-2024: weeks 1 to 21.
  ASSERT_EQ(w.Grid2->Rows(), 23);
  EXPECT_EQ(w.Grid2->TextMatrix(22, 0), QStringLiteral("21"));
  OlharJanela(w, "ziv424_resumo.png");
  w.Botao9_Click();
  OlharJanela(w, "ziv424_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

}  // namespace ziv421_test
