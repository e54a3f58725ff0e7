/*
 * Translates Qt key and mouse events into small integer codes. Key codes name the key pressed,
 * while character codes come from the text the event produced, so the two are worked out
 * separately. Zero means that there is no matching code.
 */
#include "platform/keys.h"

#include "platform/cp1252.h"

namespace plat {

qint16 codigoTecla(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers().testFlag(Qt::KeypadModifier);
  if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<qint16>(96 + (k - Qt::Key_0));
  // These come before the general table because the keypad has its own codes: minus is 109 here
  // but 189 on the main keys. Keypad keys not listed, such as Enter, fall through to the shared
  // codes.
  if (keypad) {
    switch (k) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Period: case Qt::Key_Comma: return 110;
      case Qt::Key_Slash: return 111;
      default: break;
    }
  }
  // Qt numbers these keys by their ASCII characters, so A is already 65.
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
    return static_cast<qint16>(k);
  // F5 gives 112 + 4 = 116.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<qint16>(112 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as Key_Backtab.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
  }
}

qint16 estadoShift(Qt::KeyboardModifiers m) {
  // The bits add up: Shift with Alt gives 5.
  return static_cast<qint16>((m.testFlag(Qt::ShiftModifier) ? 1 : 0) |
                             (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
                             (m.testFlag(Qt::AltModifier) ? 4 : 0));
}

qint16 botaoRato(Qt::MouseButtons b) {
  return static_cast<qint16>((b.testFlag(Qt::LeftButton) ? 1 : 0) |
                             (b.testFlag(Qt::RightButton) ? 2 : 0) |
                             (b.testFlag(Qt::MiddleButton) ? 4 : 0));
}

qint16 codigoCaracter(const QKeyEvent* e) {
  const QString t = e->text();
  if (t.isEmpty()) return 0;
  const char16_t c = t.at(0).unicode();
  // In these ranges code page 1252 and Unicode agree, so no conversion is needed. The euro sign,
  // U+20AC, goes through encode() and becomes 128.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<qint16>(c);
  const QByteArray b = plat::cp1252::encode(t.left(1));
  // A typed question mark has already returned 63 above, so one found here marks a character the
  // code page lacks.
  if (b.isEmpty() || b.at(0) == '?') return 0;
  // Through unsigned char, since a signed char would turn 128 into -128.
  return static_cast<qint16>(static_cast<unsigned char>(b.at(0)));
}

}  // namespace plat
