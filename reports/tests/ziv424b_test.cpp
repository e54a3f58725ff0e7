// The yearly summary window on a small hand-made diary, cash book and bank file with
// worked figures, and on the demo data set for its look. With CALV_PNG_DIR set the window
// is saved there as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>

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
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/vabvx.h"
#include "reports/ziv424b.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "tools/dataset/conjunto.h"

namespace ziv424b_test {

using namespace calvtest;
using namespace janelastestes;
using namespace movtestes;
using namespace relatorios;

QString v(double x) { return plat::Format(x, QStringLiteral("###,##0.00")); }

QStringList linha(const plat::Grelha& g, int r) {
  QStringList c;
  for (int k = 0; k < g.Cols(); ++k) c << g.TextMatrix(r, k);
  return c;
}

// Years 2022 to 2024: revenue 100 and 300, expenses 250 and 50; a balance of 1.200,50
// brought forward from the cash book and the bank.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Sombra sombra{8};
  Pasta() {
    pasta.write(QStringLiteral("Ziv_His.db_"),
                diario({{1, "15-03-2022", 100, 0},
                        {2, "31-12-2024", 300, 50},     // the last day of the range
                        {3, "01-01-2025", 999, 0},      // the year after: out
                        {4, "31-12-2021", 0, 777},      // the year before: out
                        {5, "10-06-2023", 0, 150, 2},   // annulled: out
                        {6, "10-06-2023", 0, 250}}));
    pasta.write(QStringLiteral("CaxHis.db_"), bytesCaixa({{1, "31-12-2021", 1000, 0}, {1, "01-01-2022", 55, 0}}));
    pasta.write(QStringLiteral("BNK_His.Db_"), movtestes::banco({{1, "20-05-2020", "20-05-2020", 200.50, 0}}));
  }
};

Ziv424b* abrir() {
  auto* w = new Ziv424b;
  w->show();
  QApplication::processEvents();
  return w;
}

void fechar(Ziv424b* w) {
  QPointer<Ziv424b> p(w);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
}

// One row per year with the shares, the running sums, the accumulated result and the
// balance; the balance labels; the bar drawn against the diary's counter.
TEST(Ziv424b, WorkedFigures) {
  Pasta p;
  ASSERT_TRUE(plat::writeCounterDouble(QStringLiteral("Ziv_NReg.db_"), 6));
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  Ziv424b* w = abrir();
  EXPECT_TRUE(w->Frame1->isVisible());
  EXPECT_TRUE(w->SB1->isVisible());
  w->Desde->setTexto(QStringLiteral("2022"));
  w->Ate->setTexto(QStringLiteral("2024"));
  w->Botao2_Click();

  ASSERT_EQ(w->Grid2->Rows(), 5);
  EXPECT_EQ(linha(*w->Grid2, 2), (QStringList{"2022", v(100), "25 %", v(100), v(0), "0 %", v(0), v(100), "100 %",
                                              v(100), v(1300.50)}));
  EXPECT_EQ(linha(*w->Grid2, 3), (QStringList{"2023", v(0), "0 %", v(100), v(250), "83 %", v(250), v(-250),
                                              "-250 %", v(-150), v(1050.50)}));
  EXPECT_EQ(linha(*w->Grid2, 4), (QStringList{"2024", v(300), "75 %", v(400), v(50), "17 %", v(300), v(250),
                                              "250 %", v(100), v(1300.50)}));
  EXPECT_EQ(w->Label15->text(), v(1200.50));
  EXPECT_EQ(w->Label13->text(), v(1300.50));
  OlharJanela(*w, "ziv424b_negativos.png");
  EXPECT_FALSE(w->Frame1->isVisible());
  EXPECT_FALSE(w->SB1->isVisible());
  EXPECT_FALSE(w->InfoLer->isVisible());
  // The last movement read was register 6 of 6: the bar is green to its right end.
  const QImage barra = w->INF->Picture();
  ASSERT_FALSE(barra.isNull());
  EXPECT_EQ(barra.pixelColor(barra.width() - 2, barra.height() / 2), QColor(0, 255, 0));

  // The chart keeps its axis maximum in MaxValor.
  w->Botao10_Click();
  EXPECT_GE(plat::parseNumber(w->MaxValor->caption()), 1000);
  if (impressao::VaBvx* pre = impressao::VaBvx::instancia()) pre->Botao3_Click();

  // A new query over the results, then its Cancelar keeps them.
  w->Botao4_Click();
  EXPECT_TRUE(w->Frame1->isVisible());
  w->Botao3_Click();
  EXPECT_FALSE(w->Frame1->isVisible());
  EXPECT_FALSE(w->SB1->isVisible());
  EXPECT_EQ(w->Grid2->Rows(), 5);
  EXPECT_EQ(w->Dados().linhas.size(), 3u);
  EXPECT_EQ(w->Dados().saldoSeguinte, 1300.50);
  EXPECT_TRUE(rec.messages().empty());
  fechar(w);
}

// On 15-06-2024 the window opens on 2014 to 2024: eleven rows, also for the years without
// movements. Without a diary counter the bar has no scale and stays undrawn.
TEST(Ziv424b, DefaultRangeAndNoCounter) {
  Pasta p;
  Ziv424b* w = abrir();
  EXPECT_EQ(w->Desde->Texto(), QStringLiteral("2014"));
  EXPECT_EQ(w->Ate->Texto(), QStringLiteral("2024"));
  w->Botao2_Click();
  ASSERT_EQ(w->Grid2->Rows(), 13);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(w->Grid2->TextMatrix(2 + i, 0), QString::number(2014 + i));
  EXPECT_EQ(linha(*w->Grid2, 2), (QStringList{"2014", v(0), "0 %", v(0), v(0), "0 %", v(0), v(0), "0 %", v(0), v(0)}));
  EXPECT_EQ(w->Grid2->TextMatrix(12, 1), v(300));
  EXPECT_EQ(w->Label15->text(), v(0));
  EXPECT_EQ(w->Label13->text(), v(100 - 250 + 250 - 777));
  EXPECT_TRUE(w->INF->Picture().isNull());
  fechar(w);
}

// Bounds that are no years from 100 to 9999, and a reversed range, give no row; both
// balances show the balance before 1 January of the first year typed.
TEST(Ziv424b, RangesWithoutRows) {
  Pasta p;
  Ziv424b* w = abrir();
  struct Caso {
    const char *desde, *ate;
    double saldo;
  } casos[] = {{"2024", "2022", 1200.50 + 55},  // reversed
               {"0099", "2024", 0},
               {"2022", "10000", 1200.50},
               {"2022", "99999999999", 1200.50},
               {"", "2024", 0},
               {"2022", "-5", 1200.50},
               {"2022,5", "2024", 0}};
  for (const Caso& c : casos) {
    w->Desde->setTexto(QStringLiteral("2022"));
    w->Ate->setTexto(QStringLiteral("2024"));
    w->Botao2_Click();
    ASSERT_EQ(w->Grid2->Rows(), 5);
    w->Desde->setTexto(QString::fromLatin1(c.desde));
    w->Ate->setTexto(QString::fromLatin1(c.ate));
    w->Botao2_Click();
    EXPECT_EQ(w->Grid2->Rows(), 2) << c.desde << " " << c.ate;
    EXPECT_EQ(w->Label15->text(), v(c.saldo)) << c.desde << " " << c.ate;
    EXPECT_EQ(w->Label13->text(), v(c.saldo)) << c.desde << " " << c.ate;
  }
  fechar(w);
}

// While the computation lets the event loop run, a second Consultar is refused and Voltar
// waits for the end of the run; then the window closes.
TEST(Ziv424b, BusyRunRefusesReentryAndDefersClose) {
  Pasta p;
  ASSERT_TRUE(plat::writeCounterDouble(QStringLiteral("Ziv_NReg.db_"), 6));
  QPointer<Ziv424b> w = abrir();
  w->Desde->setTexto(QStringLiteral("2022"));
  w->Ate->setTexto(QStringLiteral("2024"));
  bool correu = false;
  QMetaObject::invokeMethod(
      w.data(),
      [&] {
        correu = true;
        EXPECT_TRUE(w->ocupado());
        OlharJanela(*w, "ziv424b_lendo.png");
        w->Ate->setTexto(QStringLiteral("2030"));
        w->Botao2_Click();
        EXPECT_TRUE(w->InfoLer->isVisible());  // no second run ended here
        EXPECT_EQ(w->Grid2->Rows(), 2);
        w->Botao4_Click();
        w->Botao1_Click();
        EXPECT_TRUE(w->isVisible());
      },
      Qt::QueuedConnection);
  w->Botao2_Click();
  ASSERT_TRUE(correu);
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->Grid2->Rows(), 2 + 9);  // the one run, on the range as it stood when it read it
  EXPECT_FALSE(w->ocupado());
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The demo data set at design size after a computation: merged heads, captions whole.
TEST(Ziv424b, DemoDataAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 6, 15};
  Sombra sombra{8};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2026, 6, 15)));
  QImage fundo(64, 16, QImage::Format_RGB32);
  {
    QPainter pt(&fundo);
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, QColor(0xE7, 0xDF, 0xC2));
    g.setColorAt(1, QColor(0xB0, 0xC4, 0xDE));
    pt.fillRect(fundo.rect(), g);
  }
  janelas::Servicos().cabecalhoGrelha = fundo;
  Ziv424b* w = new Ziv424b;
  w->show();
  w->resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  OlharJanela(*w, "ziv424b_consulta.png");
  w->Botao2_Click();
  ASSERT_EQ(w->Grid2->Rows(), 13);
  // Each group caption is one block over its columns; the year's over both head rows.
  EXPECT_EQ(w->Grid2->AreaFundida(0, 0), QRect(QPoint(0, 0), QPoint(0, 1)));
  EXPECT_EQ(w->Grid2->AreaFundida(0, 2), QRect(QPoint(1, 0), QPoint(3, 0)));
  EXPECT_EQ(w->Grid2->AreaFundida(0, 5), QRect(QPoint(4, 0), QPoint(6, 0)));
  EXPECT_EQ(w->Grid2->AreaFundida(0, 9), QRect(QPoint(7, 0), QPoint(10, 0)));
  EXPECT_EQ(w->Grid2->AreaFundida(1, 2), QRect(QPoint(2, 1), QPoint(2, 1)));
  OlharJanela(*w, "ziv424b.png");
  w->Botao4_Click();
  OlharJanela(*w, "ziv424b_nova.png");
  w->Botao3_Click();
  w->resize(plat::twipsToPixels(15000), plat::twipsToPixels(11000));
  QApplication::processEvents();
  // The bottom bar stays at the foot, its buttons at the right end; the grid fills the rest.
  EXPECT_NEAR(w->Lb4->y() + w->Lb4->height(), w->height() - plat::twipsToPixels(105), 2);
  EXPECT_NEAR(w->Botao1->x() + w->Botao1->width(), w->Lb4->width() - plat::twipsToPixels(120), 2);
  EXPECT_NEAR(w->Lb3->y() + w->Lb3->height(), w->Lb4->y() - plat::twipsToPixels(105), 2);
  OlharJanela(*w, "ziv424b_grande.png");
  EXPECT_TRUE(rec.messages().empty());
  janelas::Servicos().cabecalhoGrelha = QImage();
  fechar(w);
}

}  // namespace ziv424b_test
