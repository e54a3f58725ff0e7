#include "bank/grelhaextracto.h"

#include <algorithm>
#include <limits>
#include <memory>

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
