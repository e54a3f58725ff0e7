/*
 * Converts between Windows-1252 bytes and UTF-16, one byte for each 16-bit unit in both
 * directions, so lengths carry over unchanged. Decoding goes through decodeInto, which widens
 * first and consults the table only when a byte needs it. Encoding sends each unit through
 * fromUnicode.
 */
#include "platform/cp1252.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::cp1252 {
namespace {

// Searches the 0x80-0x9F block through toUnicode: U+20AC gives 0x80, whereas U+0080 matches no
// entry and gives '?'.
inline char fromUnicode(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (int c = 0x80; c <= 0x9F; ++c)
    if (toUnicode(static_cast<unsigned char>(c)) == u) return char(c);
  return '?';
}

}  // namespace

// Every byte widened as Latin-1, sixteen at a time where the processor allows, then the
// few of the 0x80-0x9F block, where the code page differs, put right.
void decodeInto(char16_t* d, const char* bytes, int size) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  int i = 0;
  bool bloco = false;
#if defined(__SSE2__)
  // Bytes 0x80-0x9F share the top bits 100, so masking with 0xE0 finds them: 0x85 becomes 0x80,
  // but 0xA5 becomes 0xA0.
  const __m128i zero = _mm_setzero_si128(), topo = _mm_set1_epi8(char(0xE0)), c1 = _mm_set1_epi8(char(0x80));
  for (; i + 16 <= size; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(v, zero));
    bloco |= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topo), c1)) != 0;
  }
  if (i + 8 <= size) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(v, zero));
    bloco |= (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topo), c1)) & 0xFF) != 0;
    i += 8;
  }
#endif
  for (; i < size; ++i) {
    d[i] = b[i];
    bloco |= (b[i] & 0xE0) == 0x80;
  }
  if (!bloco) return;
  // Reads the source a second time, so it must not overlap the output.
  for (i = 0; i < size; ++i)
    if ((b[i] & 0xE0) == 0x80) d[i] = toUnicode(b[i]);
}

QString decode(const char* bytes, int size) {
  QString s(size, Qt::Uninitialized);
  decodeInto(reinterpret_cast<char16_t*>(s.data()), bytes, size);
  return s;
}

QByteArray encode(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = fromUnicode(text.at(i).unicode());
  return out;
}

void encodeFixed(const QString& text, char* out, int width) {
  // Longer text is cut without notice; "abc" at width 5 ends in two blanks and no terminator.
  const int n = int(std::min<qsizetype>(text.size(), width));
  for (int i = 0; i < n; ++i) out[i] = fromUnicode(text.at(i).unicode());
  for (int i = n; i < width; ++i) out[i] = ' ';
}

}  // namespace plat::cp1252
