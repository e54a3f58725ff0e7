// The statement grid filled from the files layer's statement (declared beside it, in
// bank/extracto.h): the grid is a widget, so this lives with the windows.
#include <algorithm>
#include <limits>
#include <memory>

#include "bank/extracto.h"
#include "platform/grelha.h"

namespace banco {

int MostrarLinhasExtracto(plat::Grelha& grelha, LinhasExtracto linhas) {
  grelha.setFonteLinhas(0, 0, {});
  const int n = int(std::min<size_t>(linhas.size(), size_t(std::numeric_limits<int>::max() - 1)));
  grelha.setRows(n + 1);
  auto fonte = std::make_shared<const LinhasExtracto>(std::move(linhas));
  grelha.setFonteLinhas(1, n, [fonte](int r, plat::LinhaGrelha& l) { fonte->Linha(size_t(r - 1), l); });
  return n;
}

}  // namespace banco
