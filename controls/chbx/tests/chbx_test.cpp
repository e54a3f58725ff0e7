// ChBx: toggle and colours, event order, bag, layout, creation by ProgID.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "controls/base/erroexecucao.h"
#include "controls/base/registo.h"
#include "controls/chbx/chbx.h"
#include "platform/testsupport/testsupport.h"

namespace chbx_test {

// C linkage ties this declaration to the library's global function despite the namespace around
// it.
extern "C" int DllRegisterServer();

using ctl::ChBx;

TEST(ChBx, ClickTogglesBeforeClickAndDoubleClickTogglesOnce) {
  ChBx c;
  QStringList ev;
  // The flag prints as 1 or 0, so Click1 proves that the box was ticked before the handler ran.
  QObject::connect(&c, &ctl::Controlo::Click, [&] { ev << QString("Click%1").arg(c.Pressed()); });
  QObject::connect(&c, &ctl::Controlo::DblClick, [&] { ev << QString("DblClick%1").arg(c.Pressed()); });
  QObject::connect(&c, &ctl::Controlo::MouseDown, [&](qint16& b, qint16&, float&, float&) { ev << QString("MouseDown%1").arg(b); });
  QObject::connect(&c, &ctl::Controlo::MouseUp, [&](qint16& b, qint16&, float&, float&) { ev << QString("MouseUp%1").arg(b); });

  // At 15 twips to the pixel the caption starts near x = 26 and the box is 34 high, so this point
  // is on the caption at mid height.
  QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(80, 17));  // on the caption
  EXPECT_EQ(ev, (QStringList{"MouseDown1", "MouseUp1", "Click1"}));
  ev.clear();
  QTest::mouseClick(&c, Qt::LeftButton);
  QTest::mouseDClick(&c, Qt::LeftButton);
  QTest::mouseRelease(&c, Qt::LeftButton);
  // The box was ticked, so the single click gives Click0. The double click changes nothing, and
  // its release raises MouseUp without a Click.
  EXPECT_EQ(ev, (QStringList{"MouseDown1", "MouseUp1", "Click0", "DblClick0", "MouseUp1"}));
  ev.clear();
  QTest::mouseClick(&c, Qt::RightButton);
  EXPECT_EQ(ev, (QStringList{"MouseDown2", "MouseUp2"}));
  EXPECT_FALSE(c.Pressed());

  // Setting Pressed from code raises nothing; disabled caption still toggles.
  ev.clear();
  c.setPressed(true);
  c.setEnabled(false);
  QTest::mouseClick(&c, Qt::LeftButton);
  // The click unticks what setPressed had ticked, so the state set from code is the one toggled.
  EXPECT_EQ(ev, (QStringList{"MouseDown1", "MouseUp1", "Click0"}));
  EXPECT_EQ(c.focusPolicy(), Qt::NoFocus);
}

TEST(ChBx, TickExchangesColoursOnceAndMovesMarkAndCaption) {
  ChBx c;  // 1800 x 510
  c.setLinSupEsqCor(0x00E0E0E0);
  c.setLinInfDirCor(0x00808080);
  EXPECT_EQ(c.marca(), QRect(165, 165, 180, 180));
  EXPECT_EQ(c.caixaLegenda().left(), 385);
  const QRect legenda = c.caixaLegenda();
  c.setPressed(true);
  // Equal values must leave the colours alone; a second exchange would put E0E0E0 back at the
  // upper left.
  c.setPressed(true);  // no second exchange
  EXPECT_EQ(c.LinSupEsqCor(), 0x00808080u);
  EXPECT_EQ(c.LinInfDirCor(), 0x00E0E0E0u);
  EXPECT_EQ(c.marca(), QRect(145, 145, 180, 180));
  EXPECT_EQ(c.caixaLegenda(), legenda.translated(-20, -20));
  EXPECT_EQ(c.corMarca(), 0x000000FFu);
  c.setWidth(2400);  // a layout keeps the ticked offsets
  // The height is unchanged, so the mark's place is still 165 less the 20 of the ticked offset.
  EXPECT_EQ(c.marca(), QRect(145, 145, 180, 180));

  ctl::PropertyBag bag;
  c.WriteProperties(bag);
  EXPECT_EQ(bag.lerCor("LinSupEsqCor", 0), 0x00808080u);
  EXPECT_TRUE(bag.lerBool("pressed", false));
  ChBx d;
  d.ReadProperties(*ctl::PropertyBag::fromText(bag.toText()));
  EXPECT_TRUE(d.Pressed());
  EXPECT_EQ(d.LinSupEsqCor(), 0x00808080u);  // taken as stored, not exchanged again
  EXPECT_EQ(d.marca(), QRect(145, 145, 180, 180));
  c.setPressed(false);
  // Unticking exchanges the colours once more and so restores the first pair.
  EXPECT_EQ(c.LinSupEsqCor(), 0x00E0E0E0u);
  EXPECT_EQ(c.corMarca(), 0x00000080u);

  // The box is unticked here, so no offset enters the sums. Alignment 1 keeps 80 twips free on the
  // right. Alignment 2 centres and rounds a half up: a width of 1001 gives (2400 - 1001 + 1) / 2 =
  // 700.
  for (qint16 a : {1, 2}) {
    c.setAlignment(a);
    const int w = c.caixaLegenda().width();
    EXPECT_EQ(c.caixaLegenda().left(), a == 1 ? 2400 - (w + 80) : (2400 - w + 1) / 2) << a;
  }
  EXPECT_THROW(c.setAlignment(7), ctl::ErroExecucao);
}

TEST(ChBx, BagDefaultsAndCaseInsensitiveNames) {
  ChBx c;
  // An empty bag replaces the constructor's values too: the caption turns from TEXTO into Caption.
  c.ReadProperties(ctl::PropertyBag{});
  EXPECT_EQ(c.Caption(), "Caption");
  EXPECT_EQ(c.Alignment(), 0);
  EXPECT_EQ(c.LinInfDirCor(), 0x00C0C0C0u);  // light grey by default here
  EXPECT_EQ(c.LinSupEsqCor(), 0x80000012u);
  ctl::PropertyBag vazio;
  c.WriteProperties(vazio);
  EXPECT_EQ(vazio.names(), QStringList{"BorderSize"});  // all defaults, BorderSize always

  // The text form holds one property a line as name, type letter and value: b for a flag, s for
  // text, i for a whole number. The odd capitals check that names match in any case.
  auto bag = ctl::PropertyBag::fromText("ENABLED=b:0\ncaption=s:Sócio\nborderSIZE=i:0\n");
  c.ReadProperties(*bag);
  EXPECT_FALSE(c.Enabled());
  EXPECT_TRUE(c.isEnabled());  // the box itself stays usable
  EXPECT_EQ(c.BorderSize(), 0);
  ctl::PropertyBag saida;
  c.WriteProperties(saida);
  // The names come out in the order WriteProperties writes them, with their usual spelling and not
  // the one that was read.
  EXPECT_EQ(saida.names(), (QStringList{"Enabled", "Caption", "BorderSize"}));
}

TEST(ChBx, CreatedByProgIdFromACleanRegistry) {
  QTemporaryDir dir;
  ctl::setFicheiroRegisto(dir.filePath("controls.reg"));
  ASSERT_EQ(DllRegisterServer(), 0);
  QString erro;
  // Created without a parent, so the pointer has to own the box.
  std::unique_ptr<ChBx> c(ctl::criarControlo<ChBx>("Dorvanel.ChBx", nullptr, &erro));
  ASSERT_NE(c, nullptr) << erro.toStdString();
  // Creation alone reads no bag, so the constructor's caption is still there.
  EXPECT_EQ(c->Caption(), "TEXTO");
  ctl::setFicheiroRegisto({});
}

}  // namespace chbx_test
