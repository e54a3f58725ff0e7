#pragma once
// Windows-1252 text, the single-byte code page of every record file.
// Qt 6.4 has no such codec, so the 0x80-0x9F block has its own table.
#include <QByteArray>
#include <QString>

namespace plat::cp1252 {

// The character of one byte (every byte is one UTF-16 unit).
inline char16_t toUnicode(unsigned char c) {
  // 0x80..0x9F; 0 marks the five unassigned codes, which map to the C1 control of the same value.
  constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (c >= 0x80 && c <= 0x9F) {
    const char16_t u = kHigh[c - 0x80];
    return u ? u : char16_t(c);
  }
  return char16_t(c);
}

QString decode(const char* bytes, int size);
inline QString decode(const QByteArray& b) { return decode(b.constData(), int(b.size())); }

// Decodes `size` bytes into out[0..size).
void decodeInto(char16_t* out, const char* bytes, int size);

// Appends the decoded bytes to `out` (no temporary string). Inline: grids call it for
// every cell.
inline void appendDecoded(QString& out, const char* bytes, int size) {
  if (size <= 0) return;
  const qsizetype at = out.size();
  out.resize(at + size);
  decodeInto(reinterpret_cast<char16_t*>(out.data()) + at, bytes, size);
}

// Characters outside the code page become '?'.
QByteArray encode(const QString& text);

// Encodes into exactly width bytes: cut at width, padded with blanks.
void encodeFixed(const QString& text, char* out, int width);

}  // namespace plat::cp1252
