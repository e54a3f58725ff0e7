#pragma once
// The cash windows' grids filled from the files layer's results, each row's cells made only
// when it is shown or read. With the windows (calv_cash), as the grid is a widget.
#include <memory>

#include "cash/ficheiros/caixa.h"
#include "cash/ficheiros/folhacaixa.h"

namespace plat {
class Grelha;
}

namespace caixa {

// The diary's rows into the grid from row 1. Returns the rows.
int MostrarDiarioCaixa(plat::Grelha& grelha, std::shared_ptr<const DiarioCaixa> diario);
// The sheet's rows into the grid from row 2. Returns the rows.
int MostrarFolhaCaixa(plat::Grelha& grelha, std::shared_ptr<const FolhaCaixa> folha);

}  // namespace caixa
