/*
 * Opens the documents window from button 4, checks what it takes from the main window, then clicks
 * again with another level to see the same window updated. The shared services are emptied before
 * the first click, so they must be filled by the opening itself. Messages are recorded throughout
 * and must be none once the main window is gone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "documents/rec.h"
#include "janelas/janelas.h"
#include "platform/counters.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace ligacoes_documentos_test {

using namespace programa;

using namespace ctl;

using namespace documentos;
using namespace terceiros;

// "Recibos" opens the documents window with the main window's level, background picture
// and icon, under the hourglass; a second click brings the same window forward.
TEST(LigacoesDocumentos, RecibosOpensTheDocumentsWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  // The counter file must be in the temporary folder before any window opens; a failed write ends
  // the test here.
  ASSERT_TRUE(plat::writeCounterVariant(QString::fromLatin1(kFicheiroContadorEntidades), 3));
  {
    ZIV z;
    EXPECT_FALSE(z.Botao(4)->isEnabled());
    LigarJanelasDocumentos(z);
    ASSERT_TRUE(z.Botao(4)->isEnabled());
    // Two null icons both have cache key 0 and would compare equal, so the main window gets a real
    // icon before the keys are compared.
    z.setWindowIcon(QIcon(QPixmap::fromImage(z.Image2->Picture())));
    z.Fnivel->setCaption(QStringLiteral("2"));
    // Clears whatever the wiring or an earlier test left, so that the check on sombra below
    // depends on this click alone.
    janelas::Servicos() = {};
    z.Botao_Click(4);
    auto* r = qobject_cast<Rec*>(JanelaAberta(QStringLiteral("Rec")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Fnivel->caption(), QStringLiteral("2"));
    EXPECT_EQ(r->Image2->Picture(), z.Image2->Picture());
    EXPECT_EQ(r->windowIcon().cacheKey(), z.Icon().cacheKey());
    EXPECT_TRUE(janelas::Servicos().sombra);  // the forms' shared services are in place
    // A null override cursor means that each hourglass set during the opening was also taken off
    // again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    z.Fnivel->setCaption(QStringLiteral("1"));
    z.Botao_Click(4);
    EXPECT_EQ(JanelaAberta(QStringLiteral("Rec")), r);
    // The level went from "2" to "1" on a window already open, so the second click has to pass it
    // again, not only raise the window.
    EXPECT_EQ(r->Fnivel->caption(), QStringLiteral("1"));
    r->itemMenu(QStringLiteral("Mout"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("Rec")));
    DescarregarJanelas();
  }
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_documentos_test
