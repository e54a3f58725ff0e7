#pragma once
// The two listings of a map window: the simple one (a line a movement) and the complete
// one (each movement under the path of its account), on the shared page frame with the
// carried sums, "Totais" and, for the map of revenue and expenses, "Resultado".
#include <QString>

#include "reports/mapa.h"

namespace relatorios {

// Writes the listing of the map into a new spool, then shows it in the preview (modo 0)
// or prints it (any other mode). A failure is told to the user with its reason.
void ListarMapa(const DadosMapa& dados, bool completa, double modo);

}  // namespace relatorios
