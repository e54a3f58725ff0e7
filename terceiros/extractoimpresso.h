#pragma once
// The printed statement of current account of one entity: on page 1 the addressee block,
// the title with the period and the issue date, the listing header "poccab.inf" and the
// column titles, then the statement rows with the balance split into "Devedor" and
// "Credor"; later pages repeat the title and the column titles; "Página Nº x de y" on
// every page. Page 1 holds 33 rows, every later page 49.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"
#include "terceiros/blocodestinatario.h"

namespace terceiros {

// A statement row: columns 0 to 5 as the grid shows them (register, date, document,
// document number, debit, credit), and the balance its Saldo cell shows, as a value.
struct LinhaExtractoImpresso {
  std::array<QString, 6> celulas;
  double saldo = 0;
};

struct DadosExtractoImpresso {
  std::vector<LinhaExtractoImpresso> linhas;
  Destinatario destinatario;  // empty lines when no entity was chosen
  QString desde, ate;         // the period boxes' texts at print time
};

// The balance cells of a row from its balance: "Devedor" and "Credor".
std::array<QString, 2> SaldoDevedorCredor(double saldo);

// Writes the statement into a new spool. `progresso` is told after every row (row from 1,
// rows). No rows make one page numbered 1 of 1.
impressao::ResultadoListagem ImprimirExtractoEntidade(const DadosExtractoImpresso& d, const impressao::ProgressoListagemFn& progresso = {});

}  // namespace terceiros
