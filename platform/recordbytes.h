#pragma once
// Fields read and written straight in a record's bytes, where the record's table puts them:
// the scans that pass over every record read a field without decoding the record, and an
// in-place save changes only the fields it names.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <initializer_list>
#include <string_view>

#include "platform/record.h"

namespace plat {

// A little-endian field (qint16, qint32, qint64, float, double) stored at p.
template <class T>
T campoLE(const char* p) {
  return qFromLittleEndian<T>(p);
}
inline double f64(const char* p) { return campoLE<double>(p); }
inline float f32(const char* p) { return campoLE<float>(p); }

// The bytes of a record as read, with only the named fields taken from `novo`: whatever
// the other bytes hold goes back unchanged (a text decoded and encoded again could differ).
// A short record is first filled up with zeros to its length.
template <class L>
QByteArray ComCampos(const L& layout, QByteArray bytes, const typename L::Record& novo,
                     std::initializer_list<const char*> campos) {
  if (bytes.size() < layout.length()) bytes.append(QByteArray(layout.length() - bytes.size(), '\0'));
  const QByteArray codificado = layout.encode(novo);
  for (const FieldInfo& f : layout.fields())
    for (const char* c : campos)
      if (qstrcmp(f.name, c) == 0) bytes.replace(f.offset, f.width, codificado.mid(f.offset, f.width));
  return bytes;
}

// Removes every `texto` from one blank-padded text field (offset, largura) of each whole
// record of the file, closing up and padding again, and rewrites the file whole (through a
// temporary file and a rename) when a record changed; the bytes past the last whole record
// are kept. A missing file is passed over. Adds the records changed to `alterados`; false
// with the file and the reason in `erro` when it cannot be read or rewritten.
bool RetirarDoCampo(const QString& ficheiro, int comprimento, int offset, int largura, std::string_view texto,
                    qint64& alterados, QString& erro);

}  // namespace plat
