#pragma once
// The two prints of the chart of accounts, written as print elements into a new spool:
// the account balances (the balances view's rows, with percentages and totals) and the
// chart itself (two columns of accounts a page). Each returns the spool and its pages;
// the window then opens the preview on it or renders it on the printer.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "accounts/planocontas.h"
#include "printing/spoollistagem.h"

inline constexpr const char* kCabecalhoListagens = "poccab.inf";

// A listing that fails (its spool cannot be created or written) has told the user why,
// with the file and the system's reason, and deleted its spool; ok is false. A spool not
// handed to the preview or the printer goes when the result does.
struct ResultadoListagem {
  bool ok = false;
  SpoolListagem spool;
  qint16 paginas = 0;
  QStringList listaPaginas;  // "1" .. paginas, for the preview's page list
  QString erro;
};

// A listing written to its end: the spool closed for writing, its page count and the
// preview's page list.
void ConcluirListagem(ResultadoListagem& res, qint16 paginas);
// Hands a written listing on: to the preview, titled `titulo` (empty: the preview's own
// title), or to the current printer; `orientacao` 1 portrait, 2 landscape, set on both
// routes so no listing inherits the one before's, 0 leaves it as it is.
void EnviarListagem(const ResultadoListagem& res, bool previsualizar, const QString& titulo, int orientacao);

// Called after each printed row: (grid row number from 1, account rows).
using ProgressoListagemFn = std::function<void(int linha, int linhas)>;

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
ResultadoListagem ImprimirSaldosContas(const DadosImpressaoSaldos& dados, int posicaoNivel, bool paisagem,
                                       const ProgressoListagemFn& progresso = {});

// Chart of accounts: TipoArvore::Definicao rows up to the level of `posicaoNivel`, two
// halves a page. Title styles are fields 10, 1 and 2 of "ZivCorTitulo.cor", their
// defaults when the file lacks them.
ResultadoListagem ImprimirPlanoContas(const std::vector<LinhaArvoreConta>& linhas, int posicaoNivel,
                                      const ProgressoListagemFn& progresso = {});
