#pragma once
// The statement's entity picker filled from the files layer's list. With the windows
// (calv_terceiros), as the grid is a widget.
#include "terceiros/ficheiros/extractoentidade.h"

namespace plat {
class Grelha;
}

namespace terceiros {

// The list in a picker grid from row 1 on, each row's RowData its entity's number (kept
// through a sort).
void MostrarEntidadesExtracto(plat::Grelha& grelha, LinhasEntidadesExtracto linhas);

}  // namespace terceiros
