#pragma once
// OLE colour values as the windows, control bags and design files store them:
// 0x00BBGGRR for an RGB colour, 0x800000nn for system colour nn.
#include <QColor>

namespace plat {

// System colours, nn of 0x800000nn.
enum SystemColor : int {
  kScrollBar = 0, kDesktop = 1, kActiveCaption = 2, kInactiveCaption = 3, kMenu = 4,
  kWindow = 5, kWindowFrame = 6, kMenuText = 7, kWindowText = 8, kCaptionText = 9,
  kActiveBorder = 10, kInactiveBorder = 11, kAppWorkspace = 12, kHighlight = 13,
  kHighlightText = 14, kButtonFace = 15, kButtonShadow = 16, kGrayText = 17,
  kButtonText = 18, kInactiveCaptionText = 19, kButtonHighlight = 20, k3DDarkShadow = 21,
  k3DLight = 22, kInfoText = 23, kInfoBackground = 24, kHotLight = 26,
  kGradientActiveCaption = 27, kGradientInactiveCaption = 28, kMenuHighlight = 29,
  kMenuBar = 30,
};

inline constexpr quint32 kSystemColorFlag = 0x80000000u;
constexpr quint32 systemColor(int nn) { return kSystemColorFlag | static_cast<quint32>(nn & 0xFF); }
constexpr bool isSystemColor(quint32 ole) { return (ole & 0xFF000000u) == kSystemColorFlag; }

// The colour an OLE value stands for, always opaque. System colours come from a
// fixed table (the standard scheme of the Windows the program was made on: window
// white, button face 0xF0F0F0, button text black), so drawings do not depend on
// the desktop theme. An unknown system colour, or a value whose high byte is
// neither 0x00 nor 0x80, gives black.
QColor oleColor(quint32 ole);

// The RGB OLE value (0x00BBGGRR) of a colour; alpha is dropped.
quint32 toOleColor(const QColor& color);

// OLE value from a whole number as stored in files (float fields, or a negative
// 32-bit value for system colours, e.g. -2147483630 for 0x80000012). Rounds half to
// even; NaN, infinities and values outside the 32-bit range give 0 (black).
quint32 oleColorFromNumber(double value);

}  // namespace plat
