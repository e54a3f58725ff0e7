#pragma once
// The header designer's preview: the design as it stands on the surface, written as one
// page through the header printer's own element code and shown in the preview window.
#include <vector>

#include "printing/cabecalho.h"

namespace desenho {

// Writes the records (frame first, then the elements in stacking order) as page 1 of a new
// spool and opens the preview. A failure has been told to the user: false.
bool PrevisualizarCabecalho(const std::vector<RegItemCabecalho>& registos);

}  // namespace desenho
