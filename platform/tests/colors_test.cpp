#include <gtest/gtest.h>

#include <cmath>

#include "platform/colors.h"

namespace colors_test {

using namespace plat;

TEST(OleColor, RgbAndSystemValues) {
  const std::pair<quint32, QRgb> cases[] = {
      {0x000000FF, 0xFF0000},  // red is the low byte
      {0x00FF0000, 0x0000FF},
      {0x00C2DFE7, 0xE7DFC2},
      {0x00800000, 0x000080},  // the windows' navy text
      {0x80000012, 0x000000},  // button text, the controls' default
      {0x80000005, 0xFFFFFF},  // window
      {0x80000008, 0x000000},  // window text
      {0x8000000F, 0xF0F0F0},  // button face
      {0x8000000D, 0x3399FF},  // highlight
      {0x80000018, 0xFFFFE1},  // info background
      {0x8000001E, 0xF0F0F0},  // menu bar, last of the table
      {0x8000001F, 0x000000},  // unknown system colour
      {0x80FF0005, 0x000000},  // garbage above the index
      {0x01000005, 0x000000},  // unknown high byte
  };
  for (const auto& [ole, rgb] : cases) {
    const QColor c = oleColor(ole);
    EXPECT_EQ(c.rgb() & 0xFFFFFF, rgb) << std::hex << ole;
    EXPECT_EQ(c.alpha(), 255) << std::hex << ole;
  }
}

TEST(OleColor, RoundTripsAndNumbersFromFiles) {
  EXPECT_EQ(toOleColor(QColor(0xE7, 0xDF, 0xC2)), 0x00C2DFE7u);
  EXPECT_EQ(toOleColor(QColor(1, 2, 3, 10)), 0x00030201u);  // alpha dropped
  for (quint32 ole : {0x0u, 0xFFFFFFu, 0x123456u}) EXPECT_EQ(toOleColor(oleColor(ole)), ole);

  EXPECT_TRUE(isSystemColor(systemColor(kButtonText)));
  EXPECT_FALSE(isSystemColor(0x00FFFFFF));

  const std::pair<double, quint32> numbers[] = {
      {8388608.0, 0x800000},        {-2147483630.0, 0x80000012},  // system colour as a signed long
      {2147483666.0, 0x80000012},   {2.5, 2},
      {3.5, 4},                     {NAN, 0},
      {INFINITY, 0},                {5e9, 0},
      {-3e9, 0},
  };
  for (const auto& [v, ole] : numbers) EXPECT_EQ(oleColorFromNumber(v), ole) << v;
}

}  // namespace colors_test
