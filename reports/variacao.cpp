#include "reports/variacao.h"

namespace balanco {

Variacao CalcularVariacao(TipoVariacao, const QString&, const ProgressoBalanco&) { return {}; }

}  // namespace balanco
