#pragma once
// The two listings of a map window: the simple one (a line a movement) and the complete
// one (each movement under the path of its account), on the shared page frame with the
// carried sums, "Totais" and, for the map of revenue and expenses, "Resultado".
#include <QString>

#include "printing/envio.h"
#include "reports/mapa.h"

namespace relatorios {

// Writes the listing of the map into a new spool and returns it with its page count.
// A spool that cannot be created or written has been reported to the user (the file and
// the system's reason) and deleted; ok is then false.
impressao::ResultadoListagem EscreverMapa(const DadosMapa& dados, bool completa);

// Writes the listing of the map into a new spool, then shows it in the preview (modo 0)
// or prints it (any other mode). A failure is told to the user with its reason.
void ListarMapa(const DadosMapa& dados, bool completa, double modo);

}  // namespace relatorios
