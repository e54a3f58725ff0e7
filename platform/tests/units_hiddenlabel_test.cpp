/*
 * Checks the unit conversions, mostly at compile time, and a label whose caption changes and
 * clicks come out as signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/hiddenlabel.h"
#include "platform/units.h"

namespace units_hiddenlabel_test {

using namespace plat;

static_assert(twipsToPixels(1815) == 121);
static_assert(twipsToPixels(7) == 0 && twipsToPixels(8) == 1);  // nearest pixel
static_assert(twipsToPixels(-8) == -1);
static_assert(pixelsToTwips(84) == 1260);
// At 20 twips to the point, -0.025 is -0.5 twips and gives -1, so halves round away from zero.
static_assert(pointsToTwips(8.25) == 165 && pointsToTwips(-0.025) == -1);
static_assert(cmToTwips(2.54) == 1440);
// Adding 0.5 and truncating would give 1 here, because the sum itself rounds up to 1.0 in a
// double.
static_assert(roundToInt(0.49999999999999994) == 0);
static_assert(roundToInt(1e20) == std::numeric_limits<int>::max());
static_assert(twipsRect(120, 1800, 5775, 375) == QRect(8, 120, 385, 25));

TEST(Units, CentimetresAndPoints) {
  EXPECT_DOUBLE_EQ(twipsToCm(1440), 2.54);
  EXPECT_DOUBLE_EQ(twipsToPoints(165), 8.25);
  EXPECT_EQ(cmToTwips(1.0), 567);  // 566.93
  EXPECT_EQ(roundToInt(std::nan("")), 0);
}

TEST(RotuloOculto, CaptionChangeIsAnEventAlsoFromCode) {
  QObject window;
  auto* label = new RotuloOculto("vaiConta", "0", &window);
  QSignalSpy spy(label, &RotuloOculto::captionChanged);

  label->setCaption("12");
  label->setCaption("12");  // same text: no event
  // The property set by name has to emit the same signal, which makes this the second event
  // counted.
  window.findChild<RotuloOculto*>("vaiConta")->setProperty("Caption", "0");

  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy[0][0].toString(), "12");
  EXPECT_EQ(spy[1][0].toString(), "0");
  EXPECT_EQ(label->caption(), "0");

  QSignalSpy clicks(label, &RotuloOculto::clicked);
  label->click();
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace units_hiddenlabel_test
