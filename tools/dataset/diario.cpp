#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosDiario(const Opcoes&) { return {}; }

}  // namespace dataset
