// A window of controls created by ProgID from the libraries beside the program,
// drawn offscreen. With CALV_PNG set the picture is also saved there to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "controls/base/registo.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"

namespace janela_test {

TEST(Janela, ControlsFromEveryLibraryDrawTheirParts) {
  ctl::acrescentarPastaControlos(CALV_PASTA_CONTROLOS);
  QWidget janela;
  janela.resize(420, 260);
  janela.setStyleSheet("background: white");
  auto* titulo = new ctl::Nimbreluro(&janela);
  titulo->Move(150, 150, 6000, 510);
  titulo->setBackcolor(0x00C2DFE7);
  titulo->setForeColor(0x00800000);
  titulo->setLinSupEsqCor(0x00FFFFFF);
  titulo->setLinInfDirCor(0x00808080);
  titulo->Font()->setName("Verdana");
  titulo->Font()->setSize(14.25);
  titulo->setAlignment(2);
  titulo->setCaption("Diário de movimentos");

  auto* painel = new ctl::Nimbreluro(&janela);
  painel->Move(150, 810, 6000, 2850);
  painel->setCaption("");
  painel->setBackcolor(0x00FAE6D6);
  painel->setBorderSize(1);

  QString erro;
  ctl::Controlo* b = ctl::criarControlo("Kelvast.Botao", painel, &erro);
  ctl::Controlo* c = ctl::criarControlo("Dorvanel.ChBx", painel, &erro);
  ctl::Controlo* b2 = ctl::criarControlo("Kelvast.Botao", painel, &erro);
  if (!b || !c || !b2) GTEST_SKIP() << "control libraries not built: " << erro.toStdString();
  b->Move(150, 150, 1800, 600);
  b2->Move(2100, 150, 1200, 600);
  b2->setCaption("Imprimir listagem anual");
  c->Move(150, 1050, 2400, 510);
  c->setProperty("Pressed", true);
  auto* d = new ctl::Nimbreluro(painel);
  d->Move(150, 1800, 3600, 510);
  d->setAlignment(0);
  d->setCaption("Saldo: 1.234,50");
  d->setEnabled(false);

  // The usual look of the windows' buttons, set by name.
  for (ctl::Controlo* x : {b, b2}) {
    x->setProperty("Backcolor", 0x00C00000u);
    x->setProperty("LinSupEsqCor", 0x00FF0000u);
    x->setProperty("LinInfDirCor", 0x00800000u);
    x->setProperty("CorFoco", 0x00FFFF00u);
    x->setProperty("ForeColorFoco", 0x00800000u);
    x->Font()->setBold(true);
  }
  janela.show();
  QApplication::setActiveWindow(&janela);
  b2->SetFocus();
  const QImage img = janela.grab().toImage();
  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) img.save(qEnvironmentVariable("CALV_PNG"));
  // Spot checks, in pixels of the window: the button's fill, the ticked red
  // mark of the check box, the panel's own fill.
  EXPECT_EQ(img.pixelColor(10 + 10 + 60, 54 + 10 + 5), plat::oleColor(0x00C00000));
  EXPECT_EQ(img.pixelColor(10 + 10 + 16, 54 + 70 + 16), plat::oleColor(0x000000FF));
  EXPECT_EQ(img.pixelColor(10 + 300, 54 + 5), plat::oleColor(0x00FAE6D6));
}

}  // namespace janela_test
