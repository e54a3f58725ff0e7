#pragma once
// EAN-13 and EAN-8 symbols: number sets, check digits, module strings and the drawing
// of the barcode picture. The control and the listing renderer both draw through here,
// so a barcode looks the same on the screen, in the preview and on paper.
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "controls/quenlit/quenlit_export.h"

class QPainter;

namespace quenlit {

// Seven "0"/"1" modules (1 = bar) of a digit 0-9 in set A (odd parity, left half),
// set B (even parity, left half) and set C (right half). Empty for any other digit.
QUENLIT_EXPORT QString setA(int digit);
QUENLIT_EXPORT QString setB(int digit);
QUENLIT_EXPORT QString setC(int digit);

// The sets ('A' or 'B') of the six left-hand digits of an EAN-13 symbol, picked by its
// leading digit ("AAAAAA" for 0, "ABBAAB" for 5). Empty for any other digit.
QUENLIT_EXPORT QString parityPattern(int leadingDigit);

// The check digit of 12 (EAN-13) or 7 (EAN-8) data digits; nullopt for anything else.
QUENLIT_EXPORT std::optional<int> checkDigit(const QString& dataDigits);
// Whether a full 13- or 8-digit code carries the right check digit.
QUENLIT_EXPORT bool hasValidCheckDigit(const QString& code);

// The module string of a code: 95 modules for 13 digits, 67 for 8 ("101", left half,
// "01010", right half, "101"). The digits are drawn as given: a wrong check digit is
// not an error. Empty for any other length or a character that is not 0-9.
QUENLIT_EXPORT QString modules(const QString& code);

// One bar (a module with value 1), counted from 1 as in the module string. Guard bars
// (start, centre and end patterns) reach lower than the others.
struct Bar {
  int module = 0;
  bool guard = false;
};
QUENLIT_EXPORT std::vector<Bar> bars(const QString& code);

// The drawing surface, in twips and in pixels at 15 twips each.
inline constexpr int kSurfaceWidthTwips = 1815;
inline constexpr int kSurfaceHeightTwips = 1260;
inline constexpr int kSurfaceWidthPx = 121;
inline constexpr int kSurfaceHeightPx = 84;

// Where things go on the surface, in twips: module i's bar at x = 150 + 15 i, from
// y = 300 down to 1050 (guard) or 960 (others); digits with their top at 960; the
// caption with its top at 105, centred on 870 (EAN-13) or 660 (EAN-8).
inline constexpr int kBarLeftTwips = 150;
inline constexpr int kModuleTwips = 15;
inline constexpr int kBarTopTwips = 300;
inline constexpr int kBarBottomTwips = 960;
inline constexpr int kGuardBottomTwips = 1050;
inline constexpr int kDigitsTopTwips = 960;
inline constexpr int kCaptionTopTwips = 105;

// The font of the digits and the caption (Verdana 8.25 point, normal weight).
QUENLIT_EXPORT QFont surfaceFont();

// Draws the symbol of `code` with its digits and `caption` onto a cleared surface of
// kSurfaceWidthPx x kSurfaceHeightPx pixels, one pixel per 15 twips, in the window
// text colour on the window colour. Returns false (having drawn only the cleared
// surface) when the code is not 13 or 8 decimal digits.
QUENLIT_EXPORT bool draw(QPainter& painter, const QString& code, const QString& caption = {});

// The symbol of `code` as the surface lays it out, stretched over `box` (painter
// coordinates) on the surface colour, but with its digits upright at a size that keeps
// them whole in the band under the bars, however flat the box. False (nothing drawn) when
// the code is not 13 or 8 decimal digits.
QUENLIT_EXPORT bool drawFitted(QPainter& painter, const QRectF& box, const QString& code);
// The same as a picture of `size` pixels.
QUENLIT_EXPORT QImage pictureFitted(const QString& code, QSize size, bool* ok = nullptr);

// The picture of the surface after drawing `code`; a blank surface when the code is
// refused (*ok false). The listing renderer stretches it into the element's rectangle.
QUENLIT_EXPORT QImage picture(const QString& code, const QString& caption = {}, bool* ok = nullptr);

}  // namespace quenlit
