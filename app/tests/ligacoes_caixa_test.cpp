/*
 * Opens the cash window from a real main window and walks through its menu, checking what is
 * handed over and which forms appear. LigarJanelasCaixa enables button 1, the click opens "Cax",
 * and every later result is looked up by window name with JanelaAberta. The settings file is
 * redirected before the main window is built and reset after it is destroyed, and
 * DescarregarJanelas runs while the main window still exists.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "cash/cax.h"
#include "cash/cax32.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_caixa_test {

using namespace caixa;
using namespace ctl;
using namespace programa;

// "Caixa" opens the cash window with the main window's picture and access level; its
// entries open their forms.
TEST(LigacoesCaixa, CaixaOpensTheCashWindow) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  {
    ZIV z;
    EXPECT_FALSE(z.Botao(1)->isEnabled());
    LigarJanelasCaixa(z);
    ASSERT_TRUE(z.Botao(1)->isEnabled());
    // Set after the wiring and before the click, so finding "3" below shows that the level was not
    // frozen at wiring time.
    z.Fnivel->setCaption(QStringLiteral("3"));
    z.Botao_Click(1);
    auto* cax = qobject_cast<Cax*>(JanelaAberta(QStringLiteral("Cax")));
    ASSERT_TRUE(cax);
    EXPECT_TRUE(cax->isVisible());
    EXPECT_EQ(cax->Fnivel->caption(), QStringLiteral("3"));
    EXPECT_EQ(cax->Image2->Picture(), z.Image2->Picture());
    EXPECT_EQ(cax->windowTitle(), QStringLiteral("Calvenor2020 - Gestão de Tesouraria - Caixa"));
    const struct {
      const char* entrada;
      const char* janela;
    } casos[] = {{"cax011", "Cax11"}, {"Cax032", "Cax32"}, {"Cax033", "Cax33"},
                 {"Cax041", "Cax41"}, {"cax061", "Cax61"}, {"cax051", "Cax51"}};
    for (const auto& c : casos) {
      cax->itemMenu(QString::fromLatin1(c.entrada))->trigger();
      EXPECT_TRUE(JanelaAberta(QString::fromLatin1(c.janela))) << c.janela;
    }
    // Both are closed so that finding "Cax33" again below can only come from picture 4, not from
    // the loop.
    for (const char* janela : {"Cax32", "Cax33"}) JanelaAberta(QString::fromLatin1(janela))->close();
    // No event loop runs in the test, so deferred deletions have to be delivered by hand before
    // the names are looked up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The main window's picture 4 opens the sheet of a period by itself.
    z.Image1_Click(4);
    EXPECT_TRUE(qobject_cast<Cax33*>(JanelaAberta(QStringLiteral("Cax33"))));
    cax->itemMenu(QStringLiteral("Sair"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("Cax")));
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_caixa_test
