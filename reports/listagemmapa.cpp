#include "reports/listagemmapa.h"

namespace relatorios {

void ListarMapa(const DadosMapa& dados, bool completa, double modo) {}  // TODO(h-listmapa)

}  // namespace relatorios
