// The statement's entity picker filled from the files layer's list (declared beside it, in
// terceiros/extractoentidade.h): the grid is a widget, so this lives with the windows.
#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "terceiros/extractoentidade.h"

namespace terceiros {

void MostrarEntidadesExtracto(plat::Grelha& grelha, LinhasEntidadesExtracto linhas) {
  const auto fonte = plat::MostrarLinhasSobPedido(grelha, std::move(linhas));
  for (int r = 1; r < grelha.Rows(); ++r) grelha.setRowData(r, fonte->codint(size_t(r - 1)));
}

}  // namespace terceiros
