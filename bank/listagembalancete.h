#pragma once
// The print of the bank trial balance: on every page the header designed for
// the bank listings ("BNKCAB.INF"), the title with the date, two tiers of
// column titles and up to 41 account lines; at each page break "A transportar"
// with the running sums and the page line; after the last account the totals
// line "T O T A I S " and the page line, in the bank listing colours.
#include <QString>
#include <array>
#include <vector>

#include "printing/envio.h"

namespace banco {

inline constexpr int kLinhasPaginaBalancete = 41;

// One account line as the window's grid shows it.
struct LinhaImpressaoBalancete {
  QString numero, banco;
  std::array<QString, 6> valores;  // general debits and credits, year's, book, available
  std::array<double, 6> montantes{};  // the amounts those texts were written from
};

// Writes the lines into a new spool; `comLinhas` borders the account lines. The
// running sums add each line's amounts to the cent its texts show. No line makes
// one page with the totals.
impressao::ResultadoListagem ImprimirBalancete(const std::vector<LinhaImpressaoBalancete>& linhas, const QString& data,
                                    bool comLinhas);

}  // namespace banco
