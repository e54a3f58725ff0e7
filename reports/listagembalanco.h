#pragma once
// The one-page prints of the association's balance: the trial balance (the window's grid
// of the nine lines and the totals) and the balance sheet (assets on the left, liabilities
// and the net position on the right, on a portrait or a landscape page). Each is written
// into a new spool under the header designed for the listings, then previewed or printed.
#include <QString>

#include <array>
#include <functional>

#include "printing/envio.h"

namespace balanco {

// The trial balance as its window's grid holds it: rows 0 (the column titles) to 10 (the
// totals), columns code, account, debit balance, credit balance.
using CelulasBalancete = std::array<std::array<QString, 4>, 11>;
struct DadosBalancete {
  QString titulo;
  CelulasBalancete celulas;
};

// Writes the page into a new spool; `progresso` is called after each of the nine lines
// (line, 9). A spool that cannot be created or written has been reported to the user (the
// file and the system's reason) and deleted; ok is then false.
impressao::ResultadoListagem EscreverBalancete(const DadosBalancete& dados, const impressao::ProgressoListagemFn& progresso = {});
// Writes the page, then previews it (modo 0) or prints it (any other mode), portrait.
// Returns true when it was printed. A call made while a page is being written (from its
// progress) is refused: false.
bool ListarBalancete(const DadosBalancete& dados, double modo, const impressao::ProgressoListagemFn& progresso = {});

// The balance sheet as its window shows it: the title and the amount captions, written
// "###,##0.00" (a caption that is no number reads as 0).
struct DadosBalanco {
  enum Valor { SdCax, SdBnk, SdSoc, SdCli, SDImb, SDAmr, SdFOR, SdEst, TActivo, TPassivo, SLiq, kValores };
  QString titulo;
  std::array<qint64, kValores> centimos{};  // each amount in whole cents, as the window shows it
};

// Percent of the page written: 25, 50, 75, 100.
using ProgressoBalancoFn = std::function<void(int percentagem)>;

// Writes the balance sheet into a new spool, portrait or landscape; failures as above.
impressao::ResultadoListagem EscreverBalanco(const DadosBalanco& dados, bool horizontal,
                                  const ProgressoBalancoFn& progresso = {});
// Writes it, then previews it (modo 0) or prints it (any other mode) in its orientation.
// Returns true when it was printed.
bool ListarBalanco(const DadosBalanco& dados, bool horizontal, double modo,
                   const ProgressoBalancoFn& progresso = {});

}  // namespace balanco
