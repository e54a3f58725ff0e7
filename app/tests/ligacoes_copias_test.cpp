/*
 * Checks that LigarJanelasCopias is what enables the entry "Ziv053", and that triggering it twice
 * leaves one backup window, open and without messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "backup/copias.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/registo.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_copias_test {

using namespace programa;

using namespace ctl;

TEST(LigacoesCopias, UtilitiesEntryOpensTheBackupWindowOnce) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  calvtest::MessageRecorder rec;
  {
    ZIV z;
    // Checked before the wiring, so the enabled state two lines down is known to come from
    // LigarJanelasCopias.
    ASSERT_FALSE(z.itemMenu("Ziv053")->isEnabled());
    LigarJanelasCopias(z);
    ASSERT_TRUE(z.itemMenu("Ziv053")->isEnabled());
    z.itemMenu("Ziv053")->trigger();
    auto* c = qobject_cast<copias::Copias*>(JanelaAberta(QStringLiteral("Copias")));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    // A second opening brings the same window to the front.
    z.itemMenu("Ziv053")->trigger();
    // The pointer is compared, not just the name: a second window registered as "Copias" would
    // fail here.
    EXPECT_EQ(JanelaAberta(QStringLiteral("Copias")), c);
    EXPECT_TRUE(rec.messages().empty());
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_copias_test
