/*
 * Calls CriarLocalFer, whose empty text means success, and shows any other text.
 */
#include "reports/localfer.h"

#include "platform/ui.h"
#include "reports/socios.h"

namespace socios {

bool GarantirLocalFer() {
  const QString erro = CriarLocalFer();
  if (erro.isEmpty()) return true;
  plat::MsgBox(erro, plat::vbCritical);
  return false;
}

}  // namespace socios
