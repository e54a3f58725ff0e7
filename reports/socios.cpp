#include "reports/socios.h"

namespace socios {

QString PastaSocios() { return {}; }
bool GarantirLocalFer() { return true; }
std::vector<double> LinhaSocios(const balanco::EsquemaPeriodos& esquema, Historico,
                                const balanco::ProgressoBalanco&) {
  return std::vector<double>(size_t(esquema.baldes()), 0.0);
}

}  // namespace socios
