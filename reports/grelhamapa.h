#pragma once
// The map window's grid filled from the engine's map. With the windows (calv_reports), as
// the grid is a widget.
#include <memory>

#include "reports/mapa.h"

namespace plat {
class Grelha;
}

namespace relatorios {

// The map window's grid rows 1 on: one per row of the map, its cells made only when the row
// is shown or read. A row is 310 twips a character of its code, and never lower than the
// lines of its path cell in the grid's font. Returns the map, kept beside the grid.
std::shared_ptr<const MapaConsultado> MostrarMapa(plat::Grelha& grelha, MapaConsultado mapa);

}  // namespace relatorios
