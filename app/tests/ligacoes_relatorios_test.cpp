/*
 * Runs through the report entries of the main window's menu, triggering each twice and comparing
 * the window found by name, then checks the classes of many of those windows. One more balance is
 * opened through the button Command2 instead of a menu entry. All the windows stay open together
 * until DescarregarJanelas, so the later lookups find those the loop opened.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/registo.h"
#include "platform/testsupport/testsupport.h"
#include "reports/ziv421.h"
#include "reports/ziv422.h"
#include "reports/ziv44.h"
#include "reports/ziv424b.h"
#include "reports/ziv46.h"
#include "reports/ziv43b.h"
#include "reports/ziv49a.h"
#include "reports/ziv49w.h"
#include "reports/ziv49x.h"
#include "reports/ziv49y.h"
#include "reports/ziv49z.h"

namespace ligacoes_relatorios_test {

using namespace ctl;
using namespace programa;
using namespace relatorios;

// The maps, summaries, reports and balances of "Consultas e Listagens" open their windows,
// once each; the hidden Command2 opens the day-by-day balance and stays hidden.
TEST(LigacoesRelatorios, MenuEntriesOpenTheMapAndSummaryWindows) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  {
    ZIV z;
    LigarJanelasRelatorios(z);
    // Capital letters vary between entries, as in "ziv0422" beside "Ziv0423", and the window names
    // have their own spelling, so the pairs are listed as they stand.
    const struct {
      const char* entrada;
      const char* janela;
    } casos[] = {{"Ziv046", "Ziv46"},   {"Ziv047", "Ziv47"},   {"Ziv048", "Ziv48"},
                 {"ziv0422", "Ziv422"}, {"Ziv0423", "Ziv423"}, {"Ziv0424b", "Ziv424b"},
                 {"ziv0421", "Ziv421"}, {"Ziv0424", "Ziv424"},   {"Ziv044", "Ziv44"},
                 {"Ziv049a", "Ziv49a"}, {"Ziv043B", "Ziv43B"}, {"ziv049Y", "Ziv49Y"},
                 {"ziv049X", "Ziv49X"}, {"ziv049z", "Ziv49Z"}, {"ziv049zb", "Ziv49ZB"}};
    for (const auto& c : casos) {
      QAction* a = z.itemMenu(QString::fromLatin1(c.entrada));
      ASSERT_TRUE(a) << c.entrada;
      EXPECT_TRUE(a->isEnabled()) << c.entrada;
      a->trigger();
      QWidget* w = JanelaAberta(QString::fromLatin1(c.janela));
      ASSERT_TRUE(w) << c.janela;
      a->trigger();
      // A second window under the same name would give another pointer, so equality shows that the
      // entry reuses the open one.
      EXPECT_EQ(JanelaAberta(QString::fromLatin1(c.janela)), w) << c.janela;
    }
    // The loop only proves that some widget carries the name. The casts prove its class, which
    // matters for near twins such as "Ziv424" and "Ziv424b" or "Ziv49Z" and "Ziv49ZB", where a
    // swapped wiring would still pass the loop.
    EXPECT_TRUE(qobject_cast<Ziv47*>(JanelaAberta(QStringLiteral("Ziv47"))));
    EXPECT_TRUE(qobject_cast<Ziv423*>(JanelaAberta(QStringLiteral("Ziv423"))));
    EXPECT_TRUE(qobject_cast<Ziv424b*>(JanelaAberta(QStringLiteral("Ziv424b"))));
    EXPECT_TRUE(qobject_cast<Ziv424*>(JanelaAberta(QStringLiteral("Ziv424"))));
    EXPECT_TRUE(qobject_cast<Ziv44*>(JanelaAberta(QStringLiteral("Ziv44"))));
    EXPECT_TRUE(qobject_cast<Ziv43B*>(JanelaAberta(QStringLiteral("Ziv43B"))));
    EXPECT_TRUE(qobject_cast<Ziv49Y*>(JanelaAberta(QStringLiteral("Ziv49Y"))));
    EXPECT_TRUE(qobject_cast<Ziv49X*>(JanelaAberta(QStringLiteral("Ziv49X"))));
    EXPECT_TRUE(qobject_cast<Ziv49Z*>(JanelaAberta(QStringLiteral("Ziv49Z"))));
    EXPECT_TRUE(qobject_cast<Ziv49ZB*>(JanelaAberta(QStringLiteral("Ziv49ZB"))));
    ASSERT_TRUE(z.Command2);
    EXPECT_FALSE(z.Command2->isVisible());
    // QAbstractButton::click works on a hidden button as long as it is enabled, so the test can
    // reach this window without showing the button.
    z.Command2->click();
    EXPECT_TRUE(qobject_cast<Ziv49w*>(JanelaAberta(QStringLiteral("Ziv49w"))));
    EXPECT_FALSE(z.Command2->isVisible());
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_relatorios_test
