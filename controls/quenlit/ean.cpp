/*
 * Turns a digit string into a string of modules, that into a list of bars, and paints the bars
 * with their digits below. modules() settles which codes can be drawn: its empty result becomes an
 * empty list in bars(), on which draw() and drawFitted() return false. draw() paints at a fixed
 * scale with an optional caption, drawFitted() stretches the layout over a box, and picture() and
 * pictureFitted() supply an image to paint on. No state is kept between calls.
 */
#include "controls/quenlit/ean.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "platform/colors.h"

namespace quenlit {

namespace {

// Number sets of the EAN/UPC symbology, indexed by digit.
constexpr const char* kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr const char* kSetB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
// The three tables depend on each other: for digit 0, 0001101 inverted is 1110010, and that
// reversed is 0100111. A change to one row needs matching changes in the other two.
constexpr const char* kSetC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                   "1001110", "1010000", "1000100", "1001000", "1110100"};
// The leading digit gets no bars of its own; a reader recovers it from this mix of sets. Each row
// starts with A, and all but the first hold three of each set.
constexpr const char* kParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

constexpr quint32 kSurfaceBack = plat::systemColor(plat::kWindow);
constexpr quint32 kSurfaceFore = plat::systemColor(plat::kWindowText);

// Only ASCII 0-9 pass, so callers may subtract u'0' to get a value. An empty string passes too,
// which is why callers test the length first.
bool allDigits(const QString& s) {
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString entry(const char* const table[10], int digit) {
  if (digit < 0 || digit > 9) return {};
  return QString::fromLatin1(table[digit]);
}

// A module is 15 twips and a surface pixel is too, so the module width also serves as the
// conversion factor. Fractions are kept: 910 twips gives 60.67.
double px(int twips) { return static_cast<double>(twips) / kModuleTwips; }

}  // namespace

QString setA(int digit) { return entry(kSetA, digit); }
QString setB(int digit) { return entry(kSetB, digit); }
QString setC(int digit) { return entry(kSetC, digit); }
QString parityPattern(int leadingDigit) { return entry(kParity, leadingDigit); }

std::optional<int> checkDigit(const QString& dataDigits) {
  if ((dataDigits.size() != 12 && dataDigits.size() != 7) || !allDigits(dataDigits))
    return std::nullopt;
  // Weights 3, 1, 3, ... from the rightmost data digit.
  int sum = 0;
  // For 9638507 the weighted digits from the right are 21 + 0 + 15 + 8 + 9 + 6 + 27 = 86, which
  // gives check digit 4.
  for (qsizetype i = 0; i < dataDigits.size(); ++i) {
    const int d = dataDigits.at(dataDigits.size() - 1 - i).unicode() - u'0';
    sum += (i % 2 == 0) ? 3 * d : d;
  }
  // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
  return (10 - sum % 10) % 10;
}

bool hasValidCheckDigit(const QString& code) {
  if (code.size() != 13 && code.size() != 8) return false;
  const auto expected = checkDigit(code.left(code.size() - 1));
  // The last character is not tested for being a digit, but any other character gives a difference
  // outside 0-9 and cannot match.
  return expected && code.back().unicode() - u'0' == *expected;
}

QString modules(const QString& code) {
  if ((code.size() != 13 && code.size() != 8) || !allDigits(code)) return {};
  auto digit = [&](qsizetype i) { return code.at(i).unicode() - u'0'; };
  QString left, right;
  if (code.size() == 13) {
    // For 5901234123457 the 5 picks ABBAAB, so the 9 is taken from set A and the 0 after it from
    // set B.
    const QString parity = parityPattern(digit(0));
    for (int i = 1; i <= 6; ++i)
      left += parity.at(i - 1) == u'A' ? setA(digit(i)) : setB(digit(i));
    for (int i = 7; i <= 12; ++i) right += setC(digit(i));
  } else {
    for (int i = 0; i <= 3; ++i) left += setA(digit(i));
    for (int i = 4; i <= 7; ++i) right += setC(digit(i));
  }
  // Seven modules a digit give 3 + 42 + 5 + 42 + 3 = 95, or 3 + 28 + 5 + 28 + 3 = 67.
  return QStringLiteral("101") + left + QStringLiteral("01010") + right + QStringLiteral("101");
}

std::vector<Bar> bars(const QString& code) {
  const QString m = modules(code);
  std::vector<Bar> out;
  if (m.isEmpty()) return out;
  const int n = static_cast<int>(m.size());  // 95 or 67
  const int centre = (n - 5) / 2 + 1;        // 46 or 32: first module of "01010"
  for (int i = 1; i <= n; ++i) {
    if (m.at(i - 1) != u'1') continue;
    // The ranges take in the guards' spaces as well, but those were skipped above, so the centre
    // pattern of 95 modules yields only bars 47 and 49.
    const bool guard = i <= 3 || i > n - 3 || (i >= centre && i < centre + 5);
    // A wide bar becomes several neighbouring entries, which join up when drawn because each is
    // one module wide.
    out.push_back({i, guard});
  }
  return out;
}

QFont surfaceFont() {
  QFont f(QStringLiteral("Verdana"));
  // 8.25 point at 96 dpi; held in pixels so the size follows the painter's transform.
  f.setPixelSize(11);
  f.setWeight(QFont::Normal);
  return f;
}

bool draw(QPainter& painter, const QString& code, const QString& caption) {
  painter.save();
  // Clearing comes before the code is examined, so a refused code still leaves a blank surface.
  painter.fillRect(QRectF(0, 0, kSurfaceWidthPx, kSurfaceHeightPx), plat::oleColor(kSurfaceBack));
  const std::vector<Bar> list = bars(code);
  if (list.empty()) {
    painter.restore();
    return false;
  }
  const QColor fore = plat::oleColor(kSurfaceFore);
  for (const Bar& b : list) {
    const double x = px(kBarLeftTwips + kModuleTwips * b.module);
    // A guard bar fills pixel rows 20 to 69, a data bar rows 20 to 63.
    const double bottom = px(b.guard ? kGuardBottomTwips : kBarBottomTwips);
    painter.fillRect(QRectF(x, px(kBarTopTwips), 1.0, bottom - px(kBarTopTwips)), fore);
  }

  painter.setFont(surfaceFont());
  painter.setPen(fore);
  auto text = [&](int leftTwips, int topTwips, const QString& s) {
    // The large rectangle only fixes the top left corner; the text is neither wrapped nor clipped
    // to it.
    painter.drawText(QRectF(px(leftTwips), px(topTwips), 1000, 1000),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, s);
  };
  const bool ean13 = code.size() == 13;
  if (ean13) {
    // The leading digit stands left of the start guard, whose first bar is at 165 twips. The next
    // group starts at 210, exactly where module 4, the first of the left half, begins.
    text(15, kDigitsTopTwips, code.mid(0, 1));
    text(210, kDigitsTopTwips, code.mid(1, 6));
    text(910, kDigitsTopTwips, code.mid(7, 6));
  } else {
    text(210, kDigitsTopTwips, code.mid(0, 4));
    text(685, kDigitsTopTwips, code.mid(4, 4));
  }
  if (!caption.isEmpty()) {
    const double width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(caption);
    // These are the positions of the middle modules: 150 + 15 * 48 = 870 and 150 + 15 * 34 = 660.
    const double centre = px(ean13 ? 870 : 660);
    painter.drawText(QRectF(centre - width / 2, px(kCaptionTopTwips), 1000, 1000),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                     caption);
  }
  painter.restore();
  return true;
}

bool drawFitted(QPainter& painter, const QRectF& box, const QString& code) {
  const std::vector<Bar> list = bars(code);
  // Tested before anything is painted, so false leaves the target untouched. The negated
  // comparisons also turn away NaN sizes.
  if (list.empty() || !(box.width() > 0) || !(box.height() > 0)) return false;
  // Scale factors against the 121 x 84 surface: a box 242 wide gives sx = 2, so module 1 starts at
  // 22 and is 2 wide.
  const double sx = box.width() / kSurfaceWidthPx, sy = box.height() / kSurfaceHeightPx;
  painter.save();
  painter.fillRect(box, plat::oleColor(kSurfaceBack));
  const QColor fore = plat::oleColor(kSurfaceFore);
  for (const Bar& b : list) {
    const double x = box.left() + px(kBarLeftTwips + kModuleTwips * b.module) * sx;
    const double top = box.top() + px(kBarTopTwips) * sy;
    const double bottom = box.top() + px(b.guard ? kGuardBottomTwips : kBarBottomTwips) * sy;
    painter.fillRect(QRectF(x, top, sx, bottom - top), fore);
  }
  // The digits: the surface's font scaled across with the box, then made smaller until a
  // line fits the band between the bars' foot and the box's bottom and a group of six fits
  // the 42 modules of its half.
  const double bandTop = box.top() + px(kDigitsTopTwips) * sy;
  // On the unscaled surface this is 84 - 64 = 20 pixels; a box half as high leaves 10.
  const double band = box.bottom() - bandTop;
  QFont f = surfaceFont();
  double size = std::min(11 * sx, band);
  // Each pass cuts the size by 7 per cent and measures again, because font metrics do not shrink
  // in exact proportion. The pass limit and the lower bound on size end the loop even if nothing
  // fits.
  for (int k = 0; k < 60 && size > 1; ++k) {
    f.setPixelSize(std::max(1, int(size)));
    const QFontMetricsF m(f, painter.device());
    if (m.height() <= band + 0.01 && m.horizontalAdvance(QStringLiteral("000000")) <= 42 * sx) break;
    size *= 0.93;
  }
  painter.setFont(f);
  painter.setPen(fore);
  auto text = [&](int leftTwips, const QString& s) {
    painter.drawText(QRectF(box.left() + px(leftTwips) * sx, bandTop, 10000, 10000),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, s);
  };
  if (code.size() == 13) {
    text(15, code.mid(0, 1));
    text(210, code.mid(1, 6));
    text(910, code.mid(7, 6));
  } else {
    text(210, code.mid(0, 4));
    text(685, code.mid(4, 4));
  }
  painter.restore();
  return true;
}

QImage pictureFitted(const QString& code, QSize size, bool* ok) {
  // A QImage with a zero side is null and cannot be painted on, and the upper limit bounds the
  // memory used. The result can therefore differ from the size asked for.
  size = QSize(std::clamp(size.width(), 1, 16384), std::clamp(size.height(), 1, 16384));
  QImage img(size, QImage::Format_RGB32);
  // Needed because drawFitted() paints nothing when it refuses a code, and a new QImage is
  // uninitialised.
  img.fill(plat::oleColor(kSurfaceBack));
  bool drawn = false;
  {
    // The inner scope ends painting before the image is returned.
    QPainter p(&img);
    drawn = drawFitted(p, QRectF(QPointF(0, 0), QSizeF(size)), code);
  }
  if (ok) *ok = drawn;
  return img;
}

QImage picture(const QString& code, const QString& caption, bool* ok) {
  // No fill is needed here, since draw() clears the whole surface even for a code it refuses.
  QImage img(kSurfaceWidthPx, kSurfaceHeightPx, QImage::Format_RGB32);
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  bool drawn = false;
  {
    QPainter p(&img);
    drawn = draw(p, code, caption);
  }
  if (ok) *ok = drawn;
  return img;
}

}  // namespace quenlit
