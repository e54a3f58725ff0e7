#include "designers/ficheirodesenho.h"

namespace desenho {

std::vector<RegItemCabecalho> LerDesenhoCabecalho(const QString&, QString*) { return {}; }

bool GravarDesenhoCabecalho(const QString&, const std::vector<RegItemCabecalho>&, QString*) { return false; }

}  // namespace desenho
