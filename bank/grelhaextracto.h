#pragma once
// The statement grid filled from the files layer's statement. With the windows (calv_bank),
// as the grid is a widget.
#include "bank/ficheiros/extracto.h"

namespace plat {
class Grelha;
}

namespace banco {

// The statement grid's rows 1 on: one per row of the statement, its cells made only when
// the row is shown or read. Returns the rows.
int MostrarLinhasExtracto(plat::Grelha& grelha, LinhasExtracto linhas);

}  // namespace banco
