#pragma once
// The one page of the summarised account report: the period title, the nine amounts of
// the statement with their captions and dotted leaders, and the block for the approval of
// the accounts with the signature lines.
#include <QString>

#include <array>

#include "printing/envio.h"

namespace relatorios {

// What the page reads from its window, exactly as the window shows it.
struct PaginaRelatorioResumido {
  QString titulo;                    // Label11
  std::array<QString, 9> legendas;   // Label1 .. Label9
  // SDAnt, SDCax, SDBnk, Resultado, Receita, Despesa, SDSegue, SDCaxS, SDBnkS
  std::array<QString, 9> valores;
};

// Writes the page into a new spool (page 1). A spool that cannot be created or written has
// been reported to the user (the file and the system's reason) and deleted; ok is false.
impressao::ResultadoListagem EscreverRelatorioResumido(const PaginaRelatorioResumido& pagina);

// Writes the page into a new spool, then previews it (modo 0) or prints it (any other
// mode). Returns true when it was printed (the window then hides its print panel); a
// failure is told to the user with its reason.
bool ImprimirRelatorioResumido(const PaginaRelatorioResumido& pagina, double modo);

}  // namespace relatorios
