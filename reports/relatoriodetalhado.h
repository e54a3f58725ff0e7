#pragma once
// The listings of the detailed account report: the revenue and the expense movements of a
// period side by side, on portrait pages (40 rows a page) or on landscape pages (24 rows a
// page, with running totals carried from page to page).
#include <QString>
#include <QStringList>

#include <vector>

namespace relatorios {

// What the listings read from the report window.
struct DadosRelatorioDetalhado {
  std::vector<QStringList> linhas;  // Grid1 rows 2.., columns 0 to 9 as the grid shows them
  double saldoInicial = 0, totalReceitas = 0, totalDespesas = 0;
  QString titulo;   // La1's caption
  QString tipo;     // La1's tag: "0" a free period, "1" a whole month or year
  QString unidade;  // La1's tool-tip: "Dia", "Mês" or "Ano"
  QString periodo;  // Label1's caption
};

// Writes the listing into a new spool, then previews it (modo 0) or prints it (any other
// mode). Returns true when it was printed; a failure is told to the user with its reason.
bool ListarRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal, double modo);

}  // namespace relatorios
