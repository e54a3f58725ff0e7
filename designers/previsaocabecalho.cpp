/*
 * Writes a design's records as one spool page and opens the preview on it, taking the wait cursor
 * off on both ways out.
 */
#include "designers/previsaocabecalho.h"

#include <stdexcept>

#include "common/teclas.h"
#include "designers/ficheirodesenho.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/vabvx.h"

namespace desenho {

bool PrevisualizarCabecalho(const std::vector<impressao::RegItemCabecalho>& registos) {
  comum::CursorEspera();
  // Declared outside the try so that the outer catch can still call falhou on it, even when novo
  // itself throws.
  impressao::SpoolListagem spool;
  try {
    spool = impressao::SpoolListagem::novo();
    for (const impressao::RegItemCabecalho& r : RegistosComoGravados(registos)) {
      try {
        impressao::ImprimirRegistoCabecalho(r, spool, 1, 0, true);
      } catch (const std::overflow_error&) {
        // A size no font has: that element only is left out.
      }
    }
    impressao::ConcluirSpoolEscrita();
  } catch (const std::exception& e) {
    comum::CursorNormal();
    spool.falhou(e);
    return false;
  }
  impressao::VaBvx::Abrir(spool, {1}, QString(), 0);
  comum::CursorNormal();
  return true;
}

}  // namespace desenho
