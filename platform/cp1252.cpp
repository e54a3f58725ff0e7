#include "platform/cp1252.h"

#include <cstring>

namespace plat::cp1252 {
namespace {

inline char fromUnicode(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (int c = 0x80; c <= 0x9F; ++c)
    if (toUnicode(static_cast<unsigned char>(c)) == u) return char(c);
  return '?';
}

}  // namespace

QString decode(const char* bytes, int size) {
  QString s(size, Qt::Uninitialized);
  QChar* d = s.data();
  for (int i = 0; i < size; ++i) d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
  return s;
}

void appendDecoded(QString& out, const char* bytes, int size) {
  if (size <= 0) return;
  const qsizetype at = out.size();
  out.resize(at + size);
  decodeTo(bytes, size, reinterpret_cast<char16_t*>(out.data()) + at);
}

char16_t* decodeTo(const char* bytes, int size, char16_t* out) {
  // Four bytes at a time while none lies in 0x80-0x9F (elsewhere the code page is
  // Latin-1): each byte moved to its own 16-bit lane, in the machine's order as loaded.
  int i = 0;
  for (; i + 4 <= size; i += 4) {
    quint32 x;
    std::memcpy(&x, bytes + i, 4);
    // A byte 100xxxxx becomes 0 here; then the zero-byte test.
    const quint32 v = (x & 0xE0E0E0E0u) ^ 0x80808080u;
    if ((v - 0x01010101u) & ~v & 0x80808080u) break;
    quint64 w = x;
    w = (w | (w << 16)) & 0x0000FFFF0000FFFFull;
    w = (w | (w << 8)) & 0x00FF00FF00FF00FFull;
    std::memcpy(out + i, &w, 8);
  }
  for (; i < size; ++i) out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
  return out + (size > 0 ? size : 0);
}

QByteArray encode(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = fromUnicode(text.at(i).unicode());
  return out;
}

void encodeFixed(const QString& text, char* out, int width) {
  const int n = int(std::min<qsizetype>(text.size(), width));
  for (int i = 0; i < n; ++i) out[i] = fromUnicode(text.at(i).unicode());
  for (int i = n; i < width; ++i) out[i] = ' ';
}

}  // namespace plat::cp1252
