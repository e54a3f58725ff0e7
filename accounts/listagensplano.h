#pragma once
// The two prints of the chart of accounts, written as print elements into a new spool:
// the account balances (the balances view's rows, with percentages and totals) and the
// chart itself (two columns of accounts a page). Each returns the spool and its pages;
// the window then opens the preview on it or renders it on the printer.
#include <vector>

#include "accounts/ficheiros/planocontas.h"
#include "printing/envio.h"

namespace contas {

// What the balances print takes from the view: its rows and the class totals its totals
// and their percentages (PDG ... PSA) show.
struct DadosImpressaoSaldos {
  std::vector<LinhaArvoreConta> linhas;  // TipoArvore::Saldos rows, in the grid's order
  TotaisPlano totais;
};
// The view's data straight from the files (active accounts, balances, level styles).
DadosImpressaoSaldos DadosSaldosDosFicheiros();

// Account balances: rows up to the level of list position `posicaoNivel` (0 all levels),
// portrait (20 cm, the all-years columns) or landscape (also the current year).
// Title styles are fields 1 to 11 of "ZivCorTitulo.cor" (a missing file gives blanks).
impressao::ResultadoListagem ImprimirSaldosContas(const DadosImpressaoSaldos& dados, int posicaoNivel, bool paisagem,
                                       const impressao::ProgressoListagemFn& progresso = {});

// Chart of accounts: TipoArvore::Definicao rows up to the level of `posicaoNivel`, two
// halves a page. Title styles are fields 10, 1 and 2 of "ZivCorTitulo.cor", their
// defaults when the file lacks them.
impressao::ResultadoListagem ImprimirPlanoContas(const std::vector<LinhaArvoreConta>& linhas, int posicaoNivel,
                                      const impressao::ProgressoListagemFn& progresso = {});

}  // namespace contas
