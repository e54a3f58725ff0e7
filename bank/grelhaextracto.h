#pragma once
// The statement grid filled from the files layer's statement. With the windows (calv_bank),
// as the grid is a widget.
#include <memory>

#include "bank/ficheiros/extracto.h"

namespace plat {
class Grelha;
}

namespace banco {

// The statement grid's rows 1 on: one per row of the statement, its cells made only when
// the row is shown or read, its RowData its place in the rows + 1. Returns the rows, which
// the window keeps.
std::shared_ptr<const LinhasExtracto> MostrarLinhasExtracto(plat::Grelha& grelha, LinhasExtracto linhas);

}  // namespace banco
