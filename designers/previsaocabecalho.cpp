#include "designers/previsaocabecalho.h"

namespace desenho {

bool PrevisualizarCabecalho(const std::vector<RegItemCabecalho>&) { return false; }

}  // namespace desenho
