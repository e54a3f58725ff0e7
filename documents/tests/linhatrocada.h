#pragma once
// A documents list whose first row no longer says which document it is.
#include <QString>

#include "platform/grelha.h"

namespace documentos_teste {

// Sorts the list by number the other way round, writes "1" over the first row's number and
// makes that row current; returns the number the row stands for.
inline QString TrocarNumeroDaPrimeira(plat::Grelha& g) {
  g.setRow(1);
  g.setCol(0);
  g.setSort(plat::flexSortNumericDescending);
  const QString numero = g.TextMatrix(1, 0);
  g.setTextMatrix(1, 0, QStringLiteral("1"));
  g.setRow(1);
  return numero;
}

}  // namespace documentos_teste
