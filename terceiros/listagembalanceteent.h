#pragma once
// The printed trial balance of the entities (the window's rows as shown): on every page
// the header designed for the listings ("poccab.inf"), the title with the date and the
// column titles, "Saldo" over the two balance columns; up to 42 rows a page and
// "Página Nº p de n" one row height under the page's last row.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"

namespace terceiros {

// The printed cells of a row: the grid's columns 1 to 7 (name, type name, debits,
// credits, debit balance, credit balance, running sum).
inline constexpr int kColunasListagemBalanceteEnt = 7;
inline constexpr int kLinhasPaginaBalanceteEnt = 42;
using LinhaListagemBalanceteEnt = std::array<QString, kColunasListagemBalanceteEnt>;

// Writes the listing into a new spool, in the listing colours of "ZivCrLst.inf", under the
// title given (the window's text followed by the date); no rows make page 1 of 1.
impressao::ResultadoListagem ImprimirBalanceteEntidades(const QString& titulo, const std::vector<LinhaListagemBalanceteEnt>& linhas,
                                             const impressao::ProgressoListagemFn& progresso = {});

}  // namespace terceiros
