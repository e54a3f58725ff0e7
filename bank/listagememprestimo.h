#pragma once
// The print of the loan table: on every page the header designed for the bank listings
// ("BNKCAB.INF"), the title, the loan's inputs and results, the column titles and up to 36
// months, then the line "Página nº x de y" half a centimetre below the last month, in the
// bank listing colours.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"

namespace banco {

struct DadosListagemEmprestimo {
  std::array<QString, 5> legendas;  // the captions beside the inputs and results
  // Amount, rate (printed with "%" after it), months, payment and total interest, as shown.
  std::array<QString, 5> valores;
  std::array<QString, 8> titulos;   // the table's title row
  std::vector<std::array<QString, 8>> linhas;  // the table's months as shown
};

// Writes the listing into a new spool: one page per 36 months, one page when there is none.
impressao::ResultadoListagem ImprimirEmprestimo(const DadosListagemEmprestimo& dados);

}  // namespace banco
