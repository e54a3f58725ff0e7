#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "bank/bnk.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "janelas/janelas.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace ligacoes_banco_test {

using namespace programa;

using namespace ctl;

using namespace banco;

// "Bancos" opens the bank window with the main window's icon, picture and level (whose
// rules apply at once); the built entries open their windows, the others stay disabled.
TEST(LigacoesBanco, BancosOpensTheBankWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  {
    ZIV z;
    EXPECT_FALSE(z.Botao(2)->isEnabled());
    LigarJanelasBanco(z);
    ASSERT_TRUE(z.Botao(2)->isEnabled());
    z.setWindowIcon(QIcon(QPixmap::fromImage(z.Image2->Picture())));
    z.LB3->setCaption(QStringLiteral("  Operador..: Rui"));
    EXPECT_EQ(janelas::LegendaOperador(), QStringLiteral("  Operador..: Rui"));
    z.Botao_Click(2);
    auto* b = qobject_cast<BNK*>(JanelaAberta(QStringLiteral("BNK")));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->FNivel->caption(), z.Fnivel->caption());
    EXPECT_EQ(b->Image1->Picture(), z.Image2->Picture());
    EXPECT_EQ(b->windowIcon().cacheKey(), z.Icon().cacheKey());
    // Level "0" is the label's own caption: its rules still applied (the links hid these).
    for (int i : {1, 2, 4}) EXPECT_TRUE(b->Image2(i)->isHidden()) << i;
    for (int i : {0, 3, 5, 6}) EXPECT_FALSE(b->Image2(i)->isHidden()) << i;
    for (const char* e : {"mnu31", "mnu32", "mnu33"})
      EXPECT_FALSE(b->itemMenu(QString::fromLatin1(e))->isEnabled()) << e;
    // The maintenance entry only where the settings switch it on.
    EXPECT_FALSE(b->itemMenu(QStringLiteral("mnu65")));
    const struct {
      const char* entrada;
      const char* janela;
    } casos[] = {{"mnu11", "BNK01"}, {"mnu21", "BNK21"},       {"mnu22", "BNK22"}, {"mnu25", "BNK24"},
                 {"mnu23", "BNK23"}, {"mnu41", "BNK41"},       {"mnu45", "Bnk45"}, {"mnu46", "BNKJuros"},
                 {"mnu61", "BNK61"}, {"mnu63", "Bnk63"},       {"mnu42", "BNK42"}, {"mnu43", "BNK43"},
                 {"mnu44", "BNK44"}, {"mnu62", "BNK62"},       {"mnu64", "BNK64"}, {"mnu24", "CabDesigner"}};
    for (const auto& c : casos) {
      QAction* a = b->itemMenu(QString::fromLatin1(c.entrada));
      ASSERT_TRUE(a) << c.entrada;
      EXPECT_TRUE(a->isEnabled()) << c.entrada;
      a->trigger();
      EXPECT_TRUE(JanelaAberta(QString::fromLatin1(c.janela))) << c.janela;
    }
    b->itemMenu(QStringLiteral("Sair"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("BNK")));
    EXPECT_TRUE(JanelaAberta(QStringLiteral("BNK01")));  // the forms stay open
    DescarregarJanelas();
    janelas::DefinirLegendaOperador({});
  }
  ctl::setFicheiroRegisto({});
}

// The shared services a main window gave stay set after it is gone (a test, or a window
// closed first): a form opened then names no operator and shows no help, and does not
// reach into the closed window.
TEST(LigacoesBanco, ServicesOutliveTheMainWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  int ajudas = 0;
  {
    ZIV z;
    LigarJanelasBanco(z);
    PrepararServicosJanelas(z);
    z.mostrarAjuda = [&](const QString&, QWidget*) { ++ajudas; };
    z.LB3->setCaption(QStringLiteral("  Operador..: Rui"));
    ASSERT_TRUE(janelas::Servicos().ajuda);
    janelas::Servicos().ajuda(QStringLiteral("bnk01.htm"), nullptr);
    EXPECT_EQ(ajudas, 1);
  }
  EXPECT_EQ(janelas::LegendaOperador(), QString());
  janelas::Servicos().ajuda(QStringLiteral("bnk01.htm"), nullptr);
  EXPECT_EQ(ajudas, 1);
  janelas::DefinirLegendaOperador({});
  janelas::Servicos().ajuda = {};
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_banco_test
