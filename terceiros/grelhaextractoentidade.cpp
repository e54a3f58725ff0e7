/*
 * Hands the entity rows to the picker grid, then tags each grid row r with the number of entity r
 * - 1, as row 0 holds the titles.
 */
#include "terceiros/grelhaextractoentidade.h"

#include "platform/grelha.h"
#include "platform/linhassobpedido.h"

namespace terceiros {

void MostrarEntidadesExtracto(plat::Grelha& grelha, LinhasEntidadesExtracto linhas) {
  const auto fonte = plat::MostrarLinhasSobPedido(grelha, std::move(linhas));
  for (int r = 1; r < grelha.Rows(); ++r) grelha.setRowData(r, fonte->codint(size_t(r - 1)));
}

}  // namespace terceiros
