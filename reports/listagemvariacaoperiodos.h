#pragma once
// The two prints of the balance-variation windows (months of a year, or the last twelve
// years), each one portrait page under the listing header: the line chart of all nine lines
// or of one, and the chart of all nine with the table of the twelve periods and the legend.
// The scale keeps the fraction of its largest magnitude; the periods are the grid's rows as
// the window labels them.
#include <QString>

#include <functional>

#include "reports/listagemvariacao.h"
#include "reports/variacao.h"

namespace relatorios {

// The progress of a print, in hundredths of its strip (halves occur).
using ProgressoPeriodosFn = std::function<void(double feito)>;

// The chart of every line (conta 0) or of line `conta` (1..9) alone, with its value row.
// The end labels stand at the month of dados.data (by months) or at the last year.
impressao::ResultadoListagem EscreverGraficoVariacaoPeriodos(const DadosVariacao& dados, balanco::TipoVariacao tipo, int conta,
                                                  const ProgressoPeriodosFn& progresso = {});
// The chart of all nine lines, the table of grid rows 1 to 12, the legend.
impressao::ResultadoListagem EscreverTabelaVariacaoPeriodos(const DadosVariacao& dados, balanco::TipoVariacao tipo,
                                                 const ProgressoPeriodosFn& progresso = {});

// Writes the page, then previews it (modo 0) or prints it (any other mode), the printer in
// portrait either way. True when printed. A failure has been told to the user with the file
// and the system's reason; a call made while a page is being written is refused.
bool ListarGraficoVariacaoPeriodos(const DadosVariacao& dados, balanco::TipoVariacao tipo, int conta, double modo,
                                   const ProgressoPeriodosFn& progresso = {});
bool ListarTabelaVariacaoPeriodos(const DadosVariacao& dados, balanco::TipoVariacao tipo, double modo,
                                  const ProgressoPeriodosFn& progresso = {});

}  // namespace relatorios
