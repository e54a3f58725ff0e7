#pragma once
// Two prints told equal or apart element by element: each element as the bytes it was
// written with, the name of the spool it went to blanked (every spool has its own).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <vector>

#include "printing/spool.h"

namespace calvtest {

// The elements of a closed spool in writing order; none when it cannot be read.
inline std::vector<QByteArray> ElementosGravados(const QString& spool) {
  plat::FieldInfo nome{};
  for (const plat::FieldInfo& f : kRegElementoImpressao.fields())
    if (std::strcmp(f.name, "Spool") == 0) nome = f;
  std::vector<QByteArray> out;
  QFile f(spool);
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QByteArray b = f.readAll();
  for (qsizetype i = 0; i + kTamanhoElemento <= b.size(); i += kTamanhoElemento) {
    QByteArray e = b.mid(i, kTamanhoElemento);
    e.replace(nome.offset, nome.width, QByteArray(nome.width, ' '));
    out.push_back(e);
  }
  return out;
}

}  // namespace calvtest
