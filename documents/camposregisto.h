#pragma once
// Rewriting a record in place with some of its fields changed.
#include <QByteArray>

#include <initializer_list>

#include "platform/record.h"

namespace documentos {

// The bytes of a record as read, with only the named fields taken from `novo`: whatever
// the other bytes hold goes back unchanged (a text decoded and encoded again could differ).
template <class L>
QByteArray ComCampos(const L& layout, QByteArray bytes, const typename L::Record& novo,
                     std::initializer_list<const char*> campos) {
  if (bytes.size() < layout.length()) bytes.append(QByteArray(layout.length() - bytes.size(), '\0'));
  const QByteArray codificado = layout.encode(novo);
  for (const plat::FieldInfo& f : layout.fields())
    for (const char* c : campos)
      if (qstrcmp(f.name, c) == 0) bytes.replace(f.offset, f.width, codificado.mid(f.offset, f.width));
  return bytes;
}

}  // namespace documentos
