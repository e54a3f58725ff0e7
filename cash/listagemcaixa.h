#pragma once
// The print of the diary of cash movements: the grid's rows on portrait pages of 41
// movements under the header designed for listings, the carried-forward totals at the
// foot of every full page and the totals of money in and out after the last row.
#include <QStringList>

#include <vector>

#include "printing/envio.h"

namespace caixa {

// A row of the grid as printed: columns 0 to 6 as shown, and the amounts in and out
// behind columns 5 and 6.
struct LinhaImpressaoCaixa {
  QStringList celulas;
  double entrada = 0, saida = 0;
};
// The grid's rows 1..n, in the grid's order.
using LinhasDiarioCaixa = std::vector<LinhaImpressaoCaixa>;

// Pages the print writes: a page per 41 rows, and the page of the totals (an empty list
// and a multiple of 41 rows end on a page holding only the totals).
qint16 PaginasDiarioCaixa(int linhas);

// Writes the listing into a new spool. The totals add the amounts as their cells show them,
// so they agree with the column printed above them.
impressao::ResultadoListagem ImprimirDiarioCaixa(const LinhasDiarioCaixa& linhas, const impressao::ProgressoListagemFn& progresso = {});

}  // namespace caixa
