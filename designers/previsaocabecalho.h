#pragma once
// The header designer's preview: the design as it stands on the surface, written as one
// page through the header printer's own element code and shown in the preview window.
#include <vector>

#include "printing/cabecalho.h"

namespace desenho {

// Writes the records (the frame first, then the elements in stacking order, as they go to
// BytesDesenhoCabecalho) as page 1 of a new spool, filled as a save fills them, and opens
// the preview on it with the page list "1" and the preview's own title. Every picture is
// written whatever its Tag, hidden elements and elements outside the frame too. A text
// whose font size is out of range is left out; a spool that cannot be written has been
// told to the user: false, and no preview.
bool PrevisualizarCabecalho(const std::vector<impressao::RegItemCabecalho>& registos);

}  // namespace desenho
