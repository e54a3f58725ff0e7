#pragma once
// The print of the issued cheques list: on every page the header designed for the bank
// listings ("BNKCAB.INF"), the title, the period, the account and the column titles, up
// to 40 cheque rows, and the footer "Página nº x de y", in the bank listing colours.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"

namespace banco {

struct DadosListagemCheques {
  // Date, cheque number, payee, amount, running sum: the list's texts in its order.
  std::vector<std::array<QString, 5>> linhas;
  QString conta, banco, titular;  // the chosen account as the account list shows it
  QString desde, ate;             // the period's fields as they read
};

// Writes the listing into a new spool. Pages: one per 40 rows; an empty list makes one
// page whose footer reads page 1 of 1.
impressao::ResultadoListagem ImprimirChequesEmitidos(const DadosListagemCheques& dados,
                                          const impressao::ProgressoListagemFn& progresso = {});

}  // namespace banco
