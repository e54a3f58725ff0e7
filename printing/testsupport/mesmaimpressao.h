#pragma once
// Two prints told equal or apart element by element: each element as the bytes it was
// written with, the name of the spool it went to blanked (every spool has its own).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include "printing/spool.h"

namespace calvtest {

// The elements of a closed spool in writing order; none when it cannot be read.
inline std::vector<QByteArray> ElementosGravados(const QString& spool) {
  plat::FieldInfo nome{};
  for (const plat::FieldInfo& f : impressao::kRegElementoImpressao.fields())
    if (std::strcmp(f.name, "Spool") == 0) nome = f;
  std::vector<QByteArray> out;
  QFile f(spool);
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QByteArray b = f.readAll();
  for (qsizetype i = 0; i + impressao::kTamanhoElemento <= b.size(); i += impressao::kTamanhoElemento) {
    QByteArray e = b.mid(i, impressao::kTamanhoElemento);
    e.replace(nome.offset, nome.width, QByteArray(nome.width, ' '));
    out.push_back(e);
  }
  return out;
}

// The same of a spool a test wrote itself, which then goes.
inline std::vector<QByteArray> ElementosDoSpoolEscrito(const QString& spool) {
  std::vector<QByteArray> e = ElementosGravados(spool);
  QFile::remove(spool);
  return e;
}

// Equal element for element; else where the two prints part.
inline testing::AssertionResult MesmaImpressao(const std::vector<QByteArray>& a, const std::vector<QByteArray>& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "element " << (ia - a.begin()) << " differs (" << a.size() << " and "
                                     << b.size() << " elements)";
}

}  // namespace calvtest
