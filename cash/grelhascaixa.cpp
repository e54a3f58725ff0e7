/*
 * Gives a grid a computed diary or cash sheet as a row source that builds a row's cells when the
 * grid asks for them. The shared pointer moves into that source, so the result lives as long as
 * the source does.
 */
#include "cash/grelhascaixa.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/grelha.h"

namespace caixa {

int MostrarDiarioCaixa(plat::Grelha& grelha, std::shared_ptr<const DiarioCaixa> diario) {
  grelha.setFonteLinhas(0, 0, {});
  const size_t linhas = diario ? diario->size() : 0;
  const int n = int(std::min<size_t>(linhas, size_t(std::numeric_limits<int>::max() - 1)));
  grelha.setRows(1);
  grelha.setRows(n + 1);
  grelha.setFonteLinhas(1, n, [diario = std::move(diario)](int r, plat::LinhaGrelha& l) {
    diario->Linha(size_t(r - 1), l);
  });
  return n;
}

int MostrarFolhaCaixa(plat::Grelha& grelha, std::shared_ptr<const FolhaCaixa> folha) {
  grelha.setFonteLinhas(0, 0, {});
  const size_t linhas = folha ? folha->linhas() : 0;
  // The cap leaves room for the two rows above the data, so 2 + n stays within int.
  const int n = int(std::min<size_t>(linhas, size_t(std::numeric_limits<int>::max() - 3)));
  grelha.setRows(2);
  grelha.setRows(2 + n);
  grelha.setFonteLinhas(2, n, [folha = std::move(folha)](int r, plat::LinhaGrelha& l) { folha->Linha(size_t(r - 2), l); });
  return n;
}

}  // namespace caixa
