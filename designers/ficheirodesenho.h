#pragma once
// Design files: the header designs (472-byte records) and, on the same code, the label
// designs (572-byte records). A design is rewritten whole on every save.
#include <QString>

#include <vector>

#include "printing/cabecalho.h"

namespace desenho {

// The records of a header design in file order; a missing file gives none and is not
// created. `erro` (when given) gets the reason of a file that exists but cannot be read.
std::vector<RegItemCabecalho> LerDesenhoCabecalho(const QString& caminho, QString* erro = nullptr);

// Writes the records as the design file: through a temporary file and a rename, so a failed
// save leaves the old file as it was. False with the reason in `erro`.
bool GravarDesenhoCabecalho(const QString& caminho, const std::vector<RegItemCabecalho>& registos,
                            QString* erro = nullptr);

}  // namespace desenho
