/*
 * Opens the assets window from button 5, compares its level, picture and icon with the main
 * window's, and triggers its entries one by one. Only LigarJanelasImobilizado is called here,
 * which is why one entry is expected to exist and yet be disabled. Opened windows are unloaded
 * before the main window goes out of scope, and the settings path is reset last.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "assets/imb.h"
#include "assets/janelaimoveis.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_imobilizado_test {

using namespace programa;

using namespace ctl;

using namespace imobilizado;

// "Imobilizado" opens the assets window with the main window's icon, picture and level;
// its entries open their windows, the labels' entry is left to the labels' own wiring.
TEST(LigacoesImobilizado, ImobilizadoOpensTheAssetsWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  {
    ZIV z;
    EXPECT_FALSE(z.Botao(5)->isEnabled());
    LigarJanelasImobilizado(z);
    ASSERT_TRUE(z.Botao(5)->isEnabled());
    // Without an icon set here, both cache keys compared below could be 0 and match without
    // anything having been passed on.
    z.setWindowIcon(QIcon(QPixmap::fromImage(z.Image2->Picture())));
    z.Botao_Click(5);
    auto* b = qobject_cast<IMB*>(JanelaAberta(QStringLiteral("IMB")));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->FNivel->caption(), z.Fnivel->caption());
    EXPECT_EQ(b->Image2->Picture(), z.Image2->Picture());
    // Copies of a QIcon share their cache key, so equal keys mean the same icon was handed over,
    // not one that merely looks alike.
    EXPECT_EQ(b->windowIcon().cacheKey(), z.Icon().cacheKey());
    const struct {
      const char* entrada;
      const char* janela;
    } casos[] = {{"imb012", "IMB12"}, {"imb011", "IMB11"}, {"imb013", "Imb14"}, {"imb031", "IMB31"},
                 {"imb033", "IMB33"}};
    for (const auto& c : casos) {
      QAction* a = b->itemMenu(QString::fromLatin1(c.entrada));
      ASSERT_TRUE(a) << c.entrada;
      EXPECT_TRUE(a->isEnabled()) << c.entrada;
      a->trigger();
      EXPECT_TRUE(JanelaAberta(QString::fromLatin1(c.janela))) << c.janela;
    }
    // The entry is first required to exist, so that the disabled state is read from a real action
    // and not from a null pointer.
    ASSERT_TRUE(b->itemMenu(QStringLiteral("imb032")));
    EXPECT_FALSE(b->itemMenu(QStringLiteral("imb032"))->isEnabled());
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_imobilizado_test
