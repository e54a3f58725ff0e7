// Nimbreluro: caption placement, container behaviour, events, bag, creation by ProgID.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "controls/base/registo.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"
#include "platform/testsupport/testsupport.h"

namespace nimbreluro_test {

// C linkage makes this name the one global function, although it is declared inside a namespace.
extern "C" int DllRegisterServer();

using ctl::Nimbreluro;

TEST(Nimbreluro, CaptionPlacementFollowsAlignmentAndText) {
  Nimbreluro n;
  n.ReadProperties(ctl::PropertyBag{});  // no "Alignment": right-aligned
  EXPECT_EQ(n.Alignment(), 1);
  n.setCaption("Total geral");
  QRect r = n.caixaLegenda();
  // 1800 is the width in twips from the constructor's Move, and 80 is the gap kept on the right,
  // so the caption box ends at 1720.
  EXPECT_EQ(r.left() + r.width(), 1800 - 80);
  EXPECT_EQ(r.size(), n.medirTexto("Total geral"));
  // Half the height of 510 is 255; the tolerance of 1 allows for whole-number rounding.
  EXPECT_NEAR(r.center().y(), 255, 1);
  n.setCaption("Total geral do exercício");  // longer: still 80 from the right
  r = n.caixaLegenda();
  EXPECT_EQ(r.left() + r.width(), 1720);
  n.setAlignment(0);
  // 50 is also the value relayout() hands to disporLegendaLinha.
  EXPECT_EQ(n.caixaLegenda().left(), 50);
  n.setAlignment(2);
  EXPECT_NEAR(n.caixaLegenda().center().x(), 900, 1);
}

TEST(Nimbreluro, HoldsControlsThatMoveHideAndStayUsable) {
  QWidget janela;
  janela.resize(300, 200);
  Nimbreluro painel(&janela);
  painel.Move(300, 150, 3000, 1500);
  Nimbreluro dentro(&painel);
  dentro.setObjectName("Nimbreluro7");
  dentro.Move(150, 150, 900, 300);
  janela.show();
  // At 15 twips a pixel, 150, 150, 900, 300 becomes 10, 10, 60, 20.
  EXPECT_EQ(dentro.geometry(), QRect(10, 10, 60, 20));
  // The panel's own offset of 20, 10 pixels adds to the child's 10, 10. Moving the panel to 600
  // twips (40 pixels) below must carry the child to x = 50.
  EXPECT_EQ(dentro.mapTo(&janela, QPoint(0, 0)), QPoint(30, 20));
  painel.setLeft(600);
  EXPECT_EQ(dentro.mapTo(&janela, QPoint(0, 0)), QPoint(50, 20));
  EXPECT_EQ(painel.findChild<Nimbreluro*>("Nimbreluro7"), &dentro);

  painel.setEnabled(false);  // the caption only
  int cliquesDentro = 0, cliquesPainel = 0;
  QObject::connect(&dentro, &ctl::Controlo::Click, [&] { ++cliquesDentro; });
  QObject::connect(&painel, &ctl::Controlo::Click, [&] { ++cliquesPainel; });
  QTest::mouseClick(&dentro, Qt::LeftButton);
  // The point lies inside the 200 x 100 pixel panel but outside the child, which ends before x =
  // 70 and y = 30, so only the panel's counter may rise.
  QTest::mouseClick(&painel, Qt::LeftButton, {}, QPoint(150, 80));
  EXPECT_EQ(cliquesDentro, 1);
  EXPECT_EQ(cliquesPainel, 1);

  painel.setVisible(false);
  // isVisible() needs every ancestor shown, whereas Visible() answers for the control alone, so
  // the two differ once the panel is hidden.
  EXPECT_FALSE(dentro.isVisible());
  EXPECT_TRUE(dentro.Visible());  // its own flag stays
}

TEST(Nimbreluro, EventOrderOfClickAndDoubleClick) {
  Nimbreluro n;
  // With the caption disabled, the mouse events checked below must still arrive.
  n.setEnabled(false);
  QStringList ev;
  QObject::connect(&n, &ctl::Controlo::Click, [&] { ev << "Click"; });
  QObject::connect(&n, &ctl::Controlo::DblClick, [&] { ev << "DblClick"; });
  QObject::connect(&n, &ctl::Controlo::MouseDown, [&](qint16&, qint16&, float&, float&) { ev << "MouseDown"; });
  QObject::connect(&n, &ctl::Controlo::MouseUp, [&](qint16&, qint16&, float& x, float& y) {
    ev << QString("MouseUp %1,%2").arg(x).arg(y);
  });
  n.setAlignment(0);
  n.setCaption("Ab");
  const QRect c = n.caixaLegenda();
  // Over the caption X and Y are relative to the caption box, else to the panel.
  QTest::mouseClick(&n, Qt::LeftButton, {}, QPoint(c.left() / 15 + 1, c.top() / 15 + 1));
  // The click lands on a whole pixel, so the expected offset is rebuilt the same way: a left edge
  // of 50 gives pixel 50 / 15 + 1 = 4, which is 60 twips, or 10 into the caption.
  const float dx = (c.left() / 15 + 1) * 15 - c.left(), dy = (c.top() / 15 + 1) * 15 - c.top();
  QTest::mouseClick(&n, Qt::LeftButton, {}, QPoint(110, 2));
  QTest::mouseDClick(&n, Qt::LeftButton, {}, QPoint(110, 2));
  // mouseDClick sends only the double-click event, so its release is sent by hand. DblClick takes
  // the place of MouseDown, and this release gives MouseUp without another Click; 110, 2 pixels
  // read as 1650, 30 twips.
  QTest::mouseRelease(&n, Qt::LeftButton, {}, QPoint(110, 2));
  EXPECT_EQ(ev, (QStringList{"MouseDown", QString("MouseUp %1,%2").arg(dx).arg(dy), "Click",
                             "MouseDown", "MouseUp 1650,30", "Click", "DblClick", "MouseUp 1650,30"}));
}

TEST(Nimbreluro, BagRoundTripAndDrawnFrame) {
  Nimbreluro n;
  n.setCaption("");
  n.setBackcolor(0x00C2DFE7);
  n.setBorderSize(1);
  n.setEnabled(false);
  ctl::PropertyBag bag;
  n.WriteProperties(bag);
  // Names come in the order written. Alignment is missing because it still has its default, while
  // the empty caption is stored because its default is "Caption".
  EXPECT_EQ(bag.names(), (QStringList{"LinInfDirCor", "LinSupEsqCor", "BackColor", "ForeColor",
                                      "Enabled", "Caption", "BorderSize"}));
  Nimbreluro m;
  m.ReadProperties(*ctl::PropertyBag::fromText(bag.toText()));
  ctl::PropertyBag de_novo;
  m.WriteProperties(de_novo);
  // Writing the loaded control again shows up any property lost on reading or given a different
  // default.
  EXPECT_EQ(de_novo, bag);

  // An empty caption: background and frame only.
  const QImage img = m.grab().toImage();
  // The control is 120 x 34 pixels, so 60, 17 is its middle and column 119 its last. With a border
  // of 1, row 1 is already background.
  EXPECT_EQ(img.pixelColor(60, 17), plat::oleColor(0x00C2DFE7));
  EXPECT_EQ(img.pixelColor(60, 0), plat::oleColor(0x002A2A2A));   // top line, width 1
  EXPECT_EQ(img.pixelColor(119, 17), plat::oleColor(0x00808080));  // right line
  EXPECT_EQ(img.pixelColor(60, 1), plat::oleColor(0x00C2DFE7));
}

TEST(Nimbreluro, CreatedByProgIdFromACleanRegistry) {
  QTemporaryDir dir;
  // Must come before DllRegisterServer, so that registration and the lookup below use a file in
  // the fresh temporary folder.
  ctl::setFicheiroRegisto(dir.filePath("controls.reg"));
  ASSERT_EQ(DllRegisterServer(), 0);
  QString erro;
  // The capitals differ from the registered "Nimbrel", so the lookup must ignore case. With no
  // parent, the unique_ptr is the sole owner.
  std::unique_ptr<ctl::Controlo> c(ctl::criarControlo("NIMBREL.Nimbreluro", nullptr, &erro));
  ASSERT_NE(c, nullptr) << erro.toStdString();
  EXPECT_NE(dynamic_cast<Nimbreluro*>(c.get()), nullptr);
  ctl::setFicheiroRegisto({});
}

}  // namespace nimbreluro_test
