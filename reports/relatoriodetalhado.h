#pragma once
// The listings of the detailed account report: the revenue and the expense movements of a
// period side by side, on portrait pages (40 rows a page) or on landscape pages (24 rows a
// page, with running totals carried from page to page).
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "printing/envio.h"

namespace relatorios {

// The halves of a row that hold a movement, each with the cents its amount cell shows.
struct ValoresLinhaDetalhada {
  std::optional<qint64> receita, despesa;
};

// What the listings read from the report window.
struct DadosRelatorioDetalhado {
  // Grid1 rows 2.., columns 0 to 13 as the grid shows them (the landscape listing reads
  // the document description and number alone from columns 10 to 13).
  std::vector<QStringList> linhas;
  // Beside each row, from the computation: which halves are printed and what they add to
  // the running totals. A row without them prints no half.
  std::vector<ValoresLinhaDetalhada> valores;
  double saldoInicial = 0, totalReceitas = 0, totalDespesas = 0;
  QString titulo;   // La1's caption
  QString tipo;     // La1's tag: "0" a free period, "1" a whole month or year
  QString unidade;  // La1's tool-tip: "Dia", "Mês" or "Ano"
  QString periodo;  // Label1's caption
};

// Called after each row is written: (rows written, rows of the listing). The window draws
// its progress bar there and may let pending events run.
using ProgressoRelatorioFn = std::function<void(int linha, int linhas)>;

// Writes the listing into a new spool. A spool that cannot be created or written has been
// reported to the user (the file and the system's reason) and deleted; ok is then false.
impressao::ResultadoListagem EscreverRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal,
                                             const ProgressoRelatorioFn& progresso = {});

// Writes the listing into a new spool, then previews it (modo 0) or prints it (any other
// mode). Returns true when it was printed; a failure is told to the user with its reason.
// A call made while a listing is being written (from its progress) is refused: false.
bool ListarRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal, double modo);
bool ListarRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal, double modo,
                              const ProgressoRelatorioFn& progresso);

}  // namespace relatorios
