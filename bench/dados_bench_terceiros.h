#pragma once
// The copies of a larger benchmark set (dados_bench.cpp): one copy's entity registers and
// documents. A unit of its own, as the third parties' file names clash with the diary's.
#include <QList>
#include <QString>

#include "tools/dataset/conjunto.h"

namespace benchdados {

// Records of the copies made so far: the new copy's numbers and links start after them.
struct DesviosTerceiros {
  qint64 registos = 0, cabecalhos = 0, linhas = 0;
};

struct CopiaTerceiros {
  QList<dataset::Ficheiro> juntar;  // the registers, headers and lines, appended copy after copy
  QList<dataset::Ficheiro> ultima;  // the entities and designations, as the last copy leaves them
};

// The files of copy `s` with their record numbers, the headers' lines and the entities'
// newest registers moved by `desvios`, which then counts this copy's records too.
CopiaTerceiros terceirosDaCopia(const dataset::Modelo& s, DesviosTerceiros& desvios);

// The entities' totals rebuilt from their registers in the program folder, as the window
// does. Empty, or why it failed.
QString reconstruirTotaisEntidades();

}  // namespace benchdados
