#pragma once
// The print of an account's statement: on every page the header designed for the bank
// listings ("BNKCAB.INF"), the title with the period, the account's block, the column
// titles, up to 37 rows of the statement grid as it shows them, and the line
// "Página Nº x de y", in the bank listing colours.
#include <QString>

#include <array>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"
#include "printing/envio.h"

namespace banco {

inline constexpr int kLinhasPaginaExtracto = 37;

// Columns 1 to 8 of a statement row: movement date, value date, kind, document, debit,
// credit, book balance, available balance.
using LinhaListagemExtracto = std::array<QString, 8>;

struct DadosListagemExtracto {
  QString desde, ate;       // the period boxes' texts at print time
  RegContaBancaria conta;   // the chosen account's record (empty when none was read)
  std::vector<LinhaListagemExtracto> linhas;
  bool linhasDados = true;  // data cells bordered ("Imprimir linhas no extracto de conta")
};

// The account's NIB as printed: its four parts at their widths joined by single blanks,
// the trailing blanks of the whole removed.
QString TextoNibExtracto(const RegContaBancaria& conta);

// Writes the statement into a new spool. `progresso` is told after every row (row from 1,
// rows). A statement without rows makes one page numbered 1 of 1.
impressao::ResultadoListagem ImprimirExtracto(const DadosListagemExtracto& d, const impressao::ProgressoListagemFn& progresso = {});

}  // namespace banco
