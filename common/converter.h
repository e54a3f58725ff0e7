#pragma once
// Letter case of a text, word by word. Only the blank (U+0020) separates words, and every
// blank is kept in its place.
#include <QString>

namespace comum {

// mode 1: upper case; 2: lower case; 3: title case for names and addresses (each word
// capitalised, short linking words such as "da", "dos", "e", "van" in lower case,
// abbreviations with "." in upper case, a capital after "-", "&", "'", '"' and "(");
// any other mode: the text unchanged.
//
// Case mapping is character by character, so the length never changes ("ß" stays "ß"),
// and a character whose other case lies outside cp1252 (the record files' code page,
// e.g. "µ") is left as it is.
QString ConverterTexto(const QString& text, qint16 mode);

}  // namespace comum
