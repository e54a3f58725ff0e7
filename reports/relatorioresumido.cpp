#include "reports/relatorioresumido.h"

namespace relatorios {

bool ImprimirRelatorioResumido(const PaginaRelatorioResumido& pagina, double modo) { return false; }  // TODO(h-listfiltro)

}  // namespace relatorios
