#include "reports/relatorioplano.h"

namespace relatorios {

ResultadoListagem EscreverRelatorioPlano(const DadosRelatorioPlano&, bool, const ProgressoRelatorioFn&) {
  return {};
}

bool ListarRelatorioPlano(const DadosRelatorioPlano&, bool, double, const ProgressoRelatorioFn&) {
  return false;
}

}  // namespace relatorios
