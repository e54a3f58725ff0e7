#include "platform/colors.h"

#include <array>
#include <cmath>

namespace plat {
namespace {

// Defaults of the standard Windows 7 scheme, as 0xRRGGBB. Entry 25 has no colour.
constexpr std::array<quint32, 31> kSystemColors = {
    0xC8C8C8,  // 0 scroll bar
    0x000000,  // 1 desktop
    0x99B4D1,  // 2 active caption
    0xBFCDDB,  // 3 inactive caption
    0xF0F0F0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x646464,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0x000000,  // 9 caption text
    0xB4B4B4,  // 10 active border
    0xF4F7FC,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0x3399FF,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 gray text
    0x000000,  // 18 button text
    0x434E54,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3-D dark shadow
    0xE3E3E3,  // 22 3-D light
    0x000000,  // 23 info text
    0xFFFFE1,  // 24 info background
    0x000000,  // 25 (none)
    0x0066CC,  // 26 hot light
    0xB9D1EA,  // 27 gradient active caption
    0xD7E4F2,  // 28 gradient inactive caption
    0x3399FF,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

}  // namespace

QColor oleColor(quint32 ole) {
  if (isSystemColor(ole)) {
    const quint32 nn = ole & 0x00FFFFFFu;
    if (nn >= kSystemColors.size()) return QColor(0, 0, 0);
    return QColor::fromRgb(kSystemColors[nn]);
  }
  if ((ole & 0xFF000000u) != 0) return QColor(0, 0, 0);
  return QColor(static_cast<int>(ole & 0xFF), static_cast<int>((ole >> 8) & 0xFF),
                static_cast<int>((ole >> 16) & 0xFF));
}

quint32 toOleColor(const QColor& color) {
  const QColor c = color.toRgb();
  return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
         (static_cast<quint32>(c.blue()) << 16);
}

quint32 oleColorFromNumber(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::nearbyint(value);  // default rounding mode: half to even
  if (r < -2147483648.0 || r > 4294967295.0) return 0;
  if (r < 0) return static_cast<quint32>(static_cast<qint64>(r) & 0xFFFFFFFF);
  return static_cast<quint32>(r);
}

}  // namespace plat
