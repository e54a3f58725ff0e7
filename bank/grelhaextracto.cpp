/*
 * Passes the statement's rows to the grid's on-demand display and returns them as shared.
 */
#include "bank/grelhaextracto.h"

#include <memory>
#include <utility>

#include "platform/grelha.h"

namespace banco {

std::shared_ptr<const LinhasExtracto> MostrarLinhasExtracto(plat::Grelha& grelha, LinhasExtracto linhas) {
  return plat::MostrarLinhasSobPedido(grelha, std::move(linhas));
}

}  // namespace banco
