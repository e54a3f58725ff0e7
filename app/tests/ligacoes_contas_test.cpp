/*
 * Triggers four entries of the main window's menu after LigarJanelasContas and looks for the
 * window each should have opened, by name. The message recorder is in place before the main window
 * is built, so a message shown while the windows load in the temporary folder would be caught.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv51.h"
#include "accounts/ziv58.h"
#include "app/ligacoes.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/registo.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_contas_test {

using namespace programa;

using namespace ctl;

using contas::Ziv12;

TEST(LigacoesContas, MenuEntriesOpenTheChartOfAccountsWindows) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  calvtest::MessageRecorder rec;
  {
    ZIV z;
    LigarJanelasContas(z);
    const std::pair<const char*, const char*> entradas[] = {
        {"Ziv011", "Ziv12"}, {"Ziv012", "Ziv11"}, {"Ziv051", "Ziv51"}, {"Ziv058", "Ziv58"}};
    for (auto [entrada, janela] : entradas) {
      SCOPED_TRACE(entrada);
      // Triggering a disabled QAction does nothing, so a missing wiring is reported here instead
      // of as a window that failed to open.
      ASSERT_TRUE(z.itemMenu(entrada)->isEnabled());
      z.itemMenu(entrada)->trigger();
      EXPECT_NE(JanelaAberta(QString::fromLatin1(janela)), nullptr);
    }
    EXPECT_NE(qobject_cast<Ziv12*>(JanelaAberta(QStringLiteral("Ziv12"))), nullptr);
    EXPECT_TRUE(rec.messages().empty());
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_contas_test
