// The summary windows by day (Ziv422) and by month (Ziv423) on a small hand-made diary,
// cash book and bank file: the grid and its heads, the balances, the period fields, the
// progress bar, a second run or a close while the diary is read, and the look on the demo
// data set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "accounts/ficheiros/diario.h"
#include "janelas/janelas.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "reports/ziv422.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "tools/dataset/conjunto.h"

namespace ziv422_test {

using plat::Imagem;

using contas::kFicheiroContadorDiario;
using contas::kFicheiroDiario;

using namespace calvtest;
using namespace janelastestes;
using namespace movtestes;
using namespace relatorios;

// Balance before 01-03-2024: 1000 in cash and 500 - 200 in the bank; 7 more in cash on
// the first day of March. The diary's days: 1 March 100 in and 40 out, 2 March a movement
// and its counter-movement, 4 March 150 in and 60 out; outside March, 29 February and a
// movement in June; an annulled one and one of number 0 count nowhere.
struct Dados {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  explicit Dados(double contador = 12) {
    pasta.write(QString::fromLatin1(kFicheiroDiario),
                diario({{1, "29-02-2024", 999, 0},
                        {2, "01-03-2024", 100, 0},
                        {3, "01-03-2024", 0, 40},
                        {4, "02-03-2024", 25, 0},
                        {5, "02-03-2024", -25, 0},
                        {6, "03-03-2024", 300, 0, 2},
                        {0, "03-03-2024", 300, 0},
                        {9, "04-03-2024", 150, 60},
                        {10, "20-06-2024", 5, 0}}));
    pasta.write(QStringLiteral("CaxHis.db_"), bytesCaixa({{1, "29-02-2024", 1000, 0}, {2, "01-03-2024", 7, 0}}));
    pasta.write(QStringLiteral("BNK_His.Db_"), movtestes::banco({{1, "10-02-2024", "10-02-2024", 500, 0}, {2, "10-02-2024", "10-02-2024", 0, 200}}));
    if (contador >= 0) {
      EXPECT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorDiario), contador));
    }
    // The shadow shows where the program would draw it.
    janelas::Servicos().sombra = [](Imagem& sombra, QWidget& controlo, QWidget&) {
      sombra.setGeometry(controlo.geometry().translated(6, 6));
      sombra.show();
      sombra.stackUnder(&controlo);
    };
  }
  ~Dados() { janelas::Servicos().sombra = {}; }
};

void consultar(JanelaResumo& w, const QString& desde, const QString& ate) {
  w.Desde->setTexto(desde);
  w.Ate->setTexto(ate);
  w.Botao2_Click();
}

QStringList linha(const JanelaResumo& w, int r) {
  QStringList out;
  for (int c = 0; c < w.Grid2->Cols(); ++c) out << w.Grid2->TextMatrix(r, c);
  return out;
}

QStringList coluna(const JanelaResumo& w, int c) {
  QStringList out;
  for (int r = 2; r < w.Grid2->Rows(); ++r) out << w.Grid2->TextMatrix(r, c);
  return out;
}

bool temVerde(const Imagem* im) {
  const QImage& img = im->Picture();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == QColor(0, 255, 0)) return true;
  return false;
}

// Opening: the current month, the two head rows merged and centred, zero balances. Then a
// run: only the days with values (the day of a movement and its counter-movement goes),
// the balance before the first day and after the last; a second run with another period
// leaves only its own rows; a reversed period none, the closing balance equal to the first.
TEST(Ziv422, RunsFillTheGridAndBalances) {
  Dados d;
  Ziv422 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Lb2->Caption(), QStringLiteral("Resumo Diário de Receitas e Despesas"));
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-03-2024"));
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("31-03-2024"));
  EXPECT_EQ(w.Grid2->Rows(), 2);
  EXPECT_EQ(w.Label5->text(), QStringLiteral("0.00"));
  EXPECT_EQ(w.Label13->text(), QStringLiteral("0.00"));
  EXPECT_EQ(w.MaxValor->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.InfoLer->isVisibleTo(&w));
  EXPECT_EQ(linha(w, 0), QStringList({"Dia", "Receitas", "Receitas", "Receitas", "Despesas", "Despesas", "Despesas",
                                      "Resultados", "Resultados", "Resultados", "Resultados"}));
  EXPECT_EQ(linha(w, 1), QStringList({"Dia", "Total do Dia", "%", "Soma", "Total do Dia", "%", "Soma",
                                      "Resultado-Dia", "%", "Soma", "Saldo"}));
  EXPECT_EQ(w.Grid2->AreaFundida(0, 0), QRect(QPoint(0, 0), QPoint(0, 1)));
  EXPECT_EQ(w.Grid2->AreaFundida(0, 2), QRect(QPoint(1, 0), QPoint(3, 0)));
  EXPECT_EQ(w.Grid2->AreaFundida(0, 4), QRect(QPoint(4, 0), QPoint(6, 0)));
  EXPECT_EQ(w.Grid2->AreaFundida(0, 10), QRect(QPoint(7, 0), QPoint(10, 0)));
  EXPECT_EQ(w.Grid2->AreaFundida(1, 2), QRect(QPoint(2, 1), QPoint(2, 1)));
  const int larguras[11] = {1100, 1200, 600, 1200, 1200, 600, 1200, 1200, 600, 1300, 1200};
  for (int c = 0; c < 11; ++c) {
    EXPECT_EQ(w.Grid2->ColWidth(c), larguras[c]) << c;
    for (int r = 0; r < 2; ++r) {
      w.Grid2->setRow(r);
      w.Grid2->setCol(c);
      EXPECT_EQ(w.Grid2->CellAlignment(), plat::flexAlignCenterCenter) << r << "," << c;
    }
  }

  consultar(w, QStringLiteral("01-03-2024"), QStringLiteral("04-03-2024"));
  EXPECT_FALSE(w.ocupado());
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.InfoLer->isVisibleTo(&w));
  ASSERT_EQ(w.Grid2->Rows(), 4);
  EXPECT_EQ(linha(w, 2), QStringList({"01-03-2024", "100,00", "40 %", "100,00", "40,00", "40 %", "40,00", "60,00",
                                      "40 %", "60,00", "1.360,00"}));
  EXPECT_EQ(linha(w, 3), QStringList({"04-03-2024", "150,00", "60 %", "250,00", "60,00", "60 %", "100,00", "90,00",
                                      "60 %", "150,00", "1.450,00"}));
  EXPECT_EQ(w.Label5->text(), QStringLiteral("1.300,00"));
  EXPECT_EQ(w.Label13->text(), QStringLiteral("1.450,00"));

  // What the listing and the chart read.
  const relatorios::DadosQuadro q = w.dados();
  ASSERT_EQ(q.linhas.size(), 2u);
  EXPECT_EQ(q.linhas[1].celulas, linha(w, 3));
  EXPECT_EQ(q.desde, QStringLiteral("01-03-2024"));
  EXPECT_EQ(q.ate, QStringLiteral("04-03-2024"));
  EXPECT_EQ(q.saldoAnterior, 1300);
  EXPECT_EQ(q.saldoSeguinte, 1450);

  // "Nova Consulta" keeps the period; a second run replaces rows and balances.
  w.Botao4_Click();
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-03-2024"));
  consultar(w, QStringLiteral("02-03-2024"), QStringLiteral("30-06-2024"));
  EXPECT_EQ(coluna(w, 0), QStringList({"04-03-2024", "20-06-2024"}));
  EXPECT_EQ(w.Label5->text(), QStringLiteral("1.307,00"));
  EXPECT_EQ(w.Label13->text(), QStringLiteral("1.402,00"));
  EXPECT_EQ(w.Label13->text(), w.Grid2->TextMatrix(w.Grid2->Rows() - 1, 10));

  // "Cancelar" hides the panel and keeps the result.
  w.Botao4_Click();
  w.Botao3_Click();
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 4);

  consultar(w, QStringLiteral("31-12-2024"), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Grid2->Rows(), 2);
  EXPECT_EQ(w.Label5->text(), QStringLiteral("1.307,00"));
  EXPECT_EQ(w.Label13->text(), w.Label5->text());

  // The chart of an empty grid has the axis 0 to 1000, kept in MaxValor.
  w.Botao10_Click();
  EXPECT_EQ(w.MaxValor->caption(), QStringLiteral("1000"));
  fecharPreview();
}

// By month: the current year by default and the month heads; 15-01-2024 to 10-03-2025 gives
// 15 rows JAN 2024 to MAR 2025, the first from 15 January, the balance taken before that
// day; the month of a movement and its counter-movement, and a month without movements,
// are listed with zeros. The month and % columns are centred.
TEST(Ziv423, FifteenMonthsAndZeroMonths) {
  Dados d;
  d.pasta.write(QStringLiteral("CaxHis.db_"), bytesCaixa({{1, "14-01-2024", 1000, 0}, {2, "15-01-2024", 7, 0}}));
  Ziv423 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Lb2->Caption(), QStringLiteral("Resumo de Receitas e Despesas por Meses do Ano"));
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("31-12-2024"));
  EXPECT_EQ(w.saldoAnterior(), w.Label15);
  EXPECT_EQ(w.Label16->text(), QStringLiteral("Saldo Mês Anterior"));
  EXPECT_EQ(w.Label14->text(), QStringLiteral("Saldo p/mês seguinte"));
  EXPECT_EQ(w.Label4, nullptr);
  EXPECT_EQ(w.Label5, nullptr);
  EXPECT_EQ(linha(w, 1), QStringList({"Mês", "Total do Mês", "%", "Soma", "Total do Mês", "%", "Soma",
                                      "Resultado-Mês", "%", "Soma", "Saldo"}));
  EXPECT_EQ(w.Grid2->TextMatrix(0, 0), QStringLiteral("Mês"));
  const int larguras[11] = {1200, 1250, 600, 1250, 1250, 600, 1250, 1250, 600, 1250, 1250};
  for (int c = 0; c < 11; ++c) {
    EXPECT_EQ(w.Grid2->ColWidth(c), larguras[c]) << c;
    const bool centrada = c == 0 || c == 2 || c == 5 || c == 8;
    EXPECT_EQ(w.Grid2->ColAlignment(c) == plat::flexAlignCenterCenter, centrada) << c;
  }

  consultar(w, QStringLiteral("15-01-2024"), QStringLiteral("10-03-2025"));
  ASSERT_EQ(w.Grid2->Rows(), 17);
  const QStringList meses = coluna(w, 0);
  EXPECT_EQ(meses.front(), QStringLiteral("JAN 2024"));
  EXPECT_EQ(meses[11], QStringLiteral("DEZ 2024"));
  EXPECT_EQ(meses.back(), QStringLiteral("MAR 2025"));
  // The bank movement of 10 February lies after 15 January.
  EXPECT_EQ(w.Label15->text(), QStringLiteral("1.000,00"));
  // January from the 15th: nothing; February sums 29 February.
  EXPECT_EQ(linha(w, 2).mid(1, 2), QStringList({"0,00", "0 %"}));
  EXPECT_EQ(linha(w, 3).mid(1, 2), QStringList({"999,00", "80 %"}));
  // March: the counter-movement day adds nothing, the month keeps its other days.
  EXPECT_EQ(linha(w, 4).mid(1, 1), QStringList({"250,00"}));
  EXPECT_EQ(linha(w, 5).mid(1, 9),
            QStringList({"0,00", "0 %", "1.249,00", "0,00", "0 %", "100,00", "0,00", "0 %", "1.149,00"}));
  EXPECT_EQ(w.Label13->text(), w.Grid2->TextMatrix(16, 10));
  EXPECT_EQ(w.Label13->text(), QStringLiteral("2.154,00"));

  // A month of a movement and its counter-movement only is listed with zeros.
  consultar(w, QStringLiteral("02-03-2024"), QStringLiteral("02-03-2024"));
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(linha(w, 2), QStringList({"MAR 2024", "0,00", "", "0,00", "0,00", "", "0,00", "0,00", "", "0,00",
                                      "1.307,00"}));
}

// Leaving a period field with a text that is no date puts today's date; a date is
// rewritten as "dd-mm-yyyy". The keys that pass are the digits, the minus and the
// editing keys.
TEST(Ziv422, PeriodFieldsOnLeaving) {
  Dados d;
  Ziv422 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const struct {
    const char* escrito;
    const char* fica;
  } casos[] = {{"31-02-2024", "15-03-2024"}, {"", "15-03-2024"}, {"5-3-2024", "05-03-2024"},
               {"1-1-24", "01-01-2024"}};
  for (const auto& c : casos) {
    w.Desde->setTexto(QString::fromLatin1(c.escrito));
    w.Data_LostFocus(w.Desde);
    EXPECT_EQ(w.Desde->Texto(), QString::fromLatin1(c.fica)) << c.escrito;
  }
  w.Ate->setTexto(QString());
  QTest::keyClicks(w.Ate->Text1(), QStringLiteral("0a5-x07/-2024"));
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("05-07-2024"));

  // The focus moving on from the field does it.
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Ate->SetFocus();
  w.Ate->setTexto(QStringLiteral("31-02-2024"));
  w.Desde->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(w.Ate->Texto(), QStringLiteral("15-03-2024"));
}

// A larger window widens the strips and the grid, moves the buttons right and the bottom
// bar down, and centres the period panel; the same size again changes nothing.
TEST(Ziv422, Resize) {
  Dados d;
  Ziv422 w;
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
    EXPECT_LE(w.Grid2->geometry().right(), w.Lb3->width());
    EXPECT_LE(std::abs(w.Frame1->geometry().center().x() - w.width() / 2), 1);
    EXPECT_LE(std::abs(w.Frame1->geometry().center().y() - w.height() / 2), 1);
  }
}

// The bar grows by the register number against the diary counter; a counter of 0 or
// none leaves it undrawn.
TEST(Ziv422, ProgressScale) {
  for (double contador : {12.0, 0.0, -1.0}) {
    Dados d(contador);
    Ziv422 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    consultar(w, QStringLiteral("01-03-2024"), QStringLiteral("04-03-2024"));
    EXPECT_EQ(temVerde(w.INF), contador > 0) << contador;
    EXPECT_EQ(w.Grid2->Rows(), 4) << contador;
  }
}

// While the diary is read a second "Consultar" is refused, as are the chart, the panels'
// buttons and the print panel; "Voltar" waits for the end of the run, then closes.
TEST(Ziv422, SecondRunRefusedAndCloseWaits) {
  Dados d;
  QPointer<Ziv422> w = new Ziv422;
  w->show();
  bool visto = false;
  QTimer::singleShot(0, w, [&] {
    visto = true;
    EXPECT_TRUE(w->ocupado());
    EXPECT_TRUE(w->InfoLer->isVisibleTo(w));
    consultar(*w, QStringLiteral("04-03-2024"), QStringLiteral("04-03-2024"));  // refused
    EXPECT_EQ(w->Grid2->Rows(), 2);
    w->Botao10_Click();
    EXPECT_EQ(w->MaxValor->caption(), QStringLiteral("0"));
    w->Botao3_Click();
    EXPECT_TRUE(w->Frame1->isVisibleTo(w));
    w->Botao1_Click();  // waits
    EXPECT_TRUE(w->isVisible());
  });
  consultar(*w, QStringLiteral("01-03-2024"), QStringLiteral("02-03-2024"));
  ASSERT_TRUE(visto);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  EXPECT_EQ(coluna(*w, 0), QStringList({"01-03-2024"}));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// "Voltar" while the print panel writes its listing (it yields after every row) closes the
// window only once the listing has ended.
TEST(Ziv422, CloseWaitsForTheListing) {
  Dados d;
  MessageRecorder rec;
  QPointer<Ziv422> w = new Ziv422;
  w->show();
  consultar(*w, QStringLiteral("01-03-2024"), QStringLiteral("02-03-2024"));
  ASSERT_GT(w->Grid2->Rows(), 2);
  w->Botao9_Click();
  bool visto = false;
  QTimer::singleShot(0, w, [&] {
    visto = true;
    EXPECT_TRUE(w->painel->ocupado());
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

// The demo data at the design size: the period panel and the wait panel of the daily
// summary, and a year of the monthly one, every caption and cell whole.
TEST(Ziv423, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  cabecalhoAzul();
  Sombra sombra;

  {
    Ziv422 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
    QApplication::processEvents();
    OlharJanela(w, "ziv422.png");
    bool visto = false;
    QTimer::singleShot(0, &w, [&] {
      visto = true;
      OlharJanela(w, "ziv422_aguarde.png");
    });
    w.Botao2_Click();
    EXPECT_TRUE(visto);
    EXPECT_GT(w.Grid2->Rows(), 2);
    OlharJanela(w, "ziv422_resumo.png");
  }

  Ziv423 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  w.Botao2_Click();
  ASSERT_EQ(w.Grid2->Rows(), 14);
  EXPECT_EQ(w.Grid2->TextMatrix(13, 0), QStringLiteral("DEZ 2024"));
  EXPECT_EQ(w.Label13->text(), w.Grid2->TextMatrix(13, 10));
  OlharJanela(w, "ziv423.png");
  w.Botao9_Click();
  OlharJanela(w, "ziv423_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
}

}  // namespace ziv422_test
