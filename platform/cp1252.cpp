#include "platform/cp1252.h"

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
