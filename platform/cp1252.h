#pragma once
// Windows-1252 text, the single-byte code page of every record file.
// Qt 6.4 has no such codec, so the 0x80-0x9F block has its own table.
#include <QByteArray>
#include <QString>

namespace plat::cp1252 {

QString decode(const char* bytes, int size);
inline QString decode(const QByteArray& b) { return decode(b.constData(), int(b.size())); }

// Appends the decoded bytes to `out` (no temporary string).
void appendDecoded(QString& out, const char* bytes, int size);

// Characters outside the code page become '?'.
QByteArray encode(const QString& text);

// Encodes into exactly width bytes: cut at width, padded with blanks.
void encodeFixed(const QString& text, char* out, int width);

}  // namespace plat::cp1252
