#include "designers/previsaocabecalho.h"

#include <stdexcept>

#include "common/teclas.h"
#include "designers/ficheirodesenho.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/vabvx.h"

namespace desenho {

bool PrevisualizarCabecalho(const std::vector<RegItemCabecalho>& registos) {
  comum::CursorEspera();
  SpoolListagem spool;
  try {
    spool = SpoolListagem::novo();
    for (const RegItemCabecalho& r : RegistosComoGravados(registos)) {
      try {
        ImprimirRegistoCabecalho(r, spool, 1, 0, true);
      } catch (const std::overflow_error&) {
        // A size no font has: that element only is left out.
      }
    }
    ConcluirSpoolEscrita();
  } catch (const std::exception& e) {
    comum::CursorNormal();
    spool.falhou(e);
    return false;
  }
  VaBvx::Abrir(spool, {1}, QString(), 0);
  comum::CursorNormal();
  return true;
}

}  // namespace desenho
