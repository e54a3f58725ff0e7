/*
 * Opens the restore window from the entry "ziv054" after LigarJanelaReposicao, checks which of its
 * frames is showing at the start, and triggers the entry again to see that the same window is
 * kept.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "backup/reps1.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/registo.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_reps1_test {

using namespace programa;

using namespace ctl;

// "Reposição de Cópias de Segurança" opens the restore window once, on its warning.
TEST(LigacoesReposicao, MenuEntryOpensTheRestoreWindow) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  {
    ZIV z;
    LigarJanelaReposicao(z);
    QAction* a = z.itemMenu(QStringLiteral("ziv054"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    auto* w = qobject_cast<copias::reps1*>(JanelaAberta(QStringLiteral("reps1")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // A child widget counts as visible only when its window is shown too, so the frames are
    // checked after the window itself.
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->Frame3->isVisible());
    a->trigger();
    EXPECT_EQ(JanelaAberta(QStringLiteral("reps1")), w);
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_reps1_test
