#pragma once
// Unit conversions of the windows and listings: twips (1/1440 inch), pixels at
// 96 dpi (15 twips each), points (20 twips each) and centimetres.
//
// Conversions to whole units round to nearest, halves away from zero (as the
// windowing layer scales positions). Twips -> pixels never meets a half (15 is odd).
// Values beyond the int range saturate; NaN gives 0.
#include <QRect>
#include <limits>

namespace plat {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kTwipsPerInch = 1440;
inline constexpr double kCmPerInch = 2.54;

// Nearest int, halves away from zero, saturating; NaN -> 0.
constexpr int roundToInt(double v) {
  if (v != v) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  // Whole part and fraction apart: adding 0.5 first would round 0.49999999999999994 up.
  const long long whole = static_cast<long long>(v);
  const double frac = v - static_cast<double>(whole);
  long long r = whole;
  if (frac >= 0.5) ++r;
  else if (frac <= -0.5) --r;
  return r > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
         : r < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                               : static_cast<int>(r);
}

constexpr int twipsToPixels(int twips) {
  const long long t = twips;
  return static_cast<int>(t >= 0 ? (t + kTwipsPerPixel / 2) / kTwipsPerPixel
                                 : -((-t + kTwipsPerPixel / 2) / kTwipsPerPixel));
}
constexpr double twipsToPixelsF(double twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) {
  const long long t = static_cast<long long>(pixels) * kTwipsPerPixel;
  return t > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
         : t < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                               : static_cast<int>(t);
}

constexpr double twipsToCm(double twips) { return twips * kCmPerInch / kTwipsPerInch; }
constexpr int cmToTwips(double cm) { return roundToInt(cm * kTwipsPerInch / kCmPerInch); }

constexpr double twipsToPoints(double twips) { return twips / kTwipsPerPoint; }
constexpr int pointsToTwips(double points) { return roundToInt(points * kTwipsPerPoint); }

// A window rectangle given in twips, in pixels. Each of the four values is
// converted on its own, as the old runtime placed controls.
constexpr QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
               twipsToPixels(height));
}

}  // namespace plat
