#pragma once
// The print of the third parties' diary: on every page the header designed for the
// listings ("poccab.inf"), the title and eight column titles, then up to 42 rows as the
// grid shows them; "Página Nº p de n" one row height under the page's last row. A page is
// closed as soon as it holds 42 rows, so 42 rows print a second page with its head alone.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"

namespace terceiros {

inline constexpr int kColunasListagemDiarioEnt = 8;
inline constexpr int kLinhasPaginaDiarioEnt = 42;
using LinhaListagemDiarioEnt = std::array<QString, kColunasListagemDiarioEnt>;

// Writes the listing of the rows (in the grid's order) into a new spool, in the listing
// colours of "ZivCrLst.inf"; no rows make one page, page 1 of 1.
impressao::ResultadoListagem ImprimirDiarioEntidades(const std::vector<LinhaListagemDiarioEnt>& linhas,
                                          const impressao::ProgressoListagemFn& progresso = {});

}  // namespace terceiros
