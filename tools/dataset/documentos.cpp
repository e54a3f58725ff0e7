#include "tools/dataset/conjunto.h"

namespace dataset {

// Filled in by the documents' generator.
QList<Ficheiro> ficheirosDocumentos(const Modelo&) { return {}; }

}  // namespace dataset
