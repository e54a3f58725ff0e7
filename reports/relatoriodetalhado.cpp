#include "reports/relatoriodetalhado.h"

namespace relatorios {

// TODO(h-listdet)
bool ListarRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal, double modo) { return false; }

}  // namespace relatorios
