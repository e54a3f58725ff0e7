#include "platform/cp1252.h"

namespace plat::cp1252 {
namespace {

// 0x80..0x9F; 0 marks the five unassigned codes, which map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

inline char16_t toUnicode(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) {
    const char16_t u = kHigh[c - 0x80];
    return u ? u : char16_t(c);
  }
  return char16_t(c);
}

inline char fromUnicode(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u && u != 0) return char(0x80 + i);
  if (u >= 0x80 && u <= 0x9F) {
    const int i = u - 0x80;
    if (kHigh[i] == 0) return char(u);
  }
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
  QChar* d = out.data() + at;
  for (int i = 0; i < size; ++i) d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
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
