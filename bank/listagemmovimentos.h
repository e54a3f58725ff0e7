#pragma once
// The print of a movement grid (the diary, the annulled movements, the annulment's search):
// on every page the header designed for the bank listings ("BNKCAB.INF"), the title, the
// period line, nine column titles and up to 43 rows, then "Página Nºx de y" directly under
// the page's last row, in the bank listing colours. No totals.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"

namespace banco {

inline constexpr int kCelulasListagemMovimentos = 9;
inline constexpr int kLinhasPaginaMovimentos = 43;
// The grid columns printed, in print order: number, dates, account, bank, kind, document,
// debit, credit (the code, status, sort key and empty columns are not).
inline constexpr std::array<int, kCelulasListagemMovimentos> kColunasListagemMovimentos = {0, 1, 2, 4, 5,
                                                                                           6, 7, 8, 9};

struct DadosListagemMovimentos {
  std::vector<std::array<QString, kCelulasListagemMovimentos>> linhas;  // in the grid's order
  QString desde, ate;     // the period boxes' texts at print time
  bool anulados = false;  // the annulled movements' title and its lower placing
};

// Writes the listing into a new spool; an empty grid makes one page, page 1 of 1.
impressao::ResultadoListagem ImprimirMovimentos(const DadosListagemMovimentos& dados, const impressao::ProgressoListagemFn& progresso = {});

}  // namespace banco
