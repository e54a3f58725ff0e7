/*
 * Triggers each diary entry twice and compares the window found by name after each trigger, which
 * shows that the second one reuses the first window. The main window outlives the opened ones, as
 * DescarregarJanelas is called inside its block.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "accounts/ziv41.h"
#include "accounts/ziv61.h"
#include "accounts/ziv62.h"
#include "app/ligacoes.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/registo.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_diario_test {

using namespace programa;

using namespace ctl;

using contas::LigacoesDiario;
using contas::Ziv41;
using contas::Ziv62;

// The diary's menu entries open their windows, once each.
TEST(LigacoesDiario, MenuEntriesOpenTheDiaryWindows) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  {
    ZIV z;
    LigarJanelasDiario(z);
    const struct {
      const char* entrada;
      const char* janela;
    } casos[] = {{"Ziv041", "Ziv41"}, {"ziv061", "ZIV61"}, {"ziv062", "Ziv62"}};
    for (const auto& c : casos) {
      QAction* a = z.itemMenu(QString::fromLatin1(c.entrada));
      ASSERT_TRUE(a) << c.entrada;
      EXPECT_TRUE(a->isEnabled()) << c.entrada;
      a->trigger();
      // Kept before the second trigger, as the reference for the comparison below.
      QWidget* w = JanelaAberta(QString::fromLatin1(c.janela));
      ASSERT_TRUE(w) << c.janela;
      a->trigger();
      EXPECT_EQ(JanelaAberta(QString::fromLatin1(c.janela)), w);
    }
    EXPECT_TRUE(qobject_cast<Ziv41*>(JanelaAberta(QStringLiteral("Ziv41"))));
    EXPECT_TRUE(qobject_cast<Ziv62*>(JanelaAberta(QStringLiteral("Ziv62"))));
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_diario_test
