#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosPlanoContas(const Opcoes&) { return {}; }

}  // namespace dataset
