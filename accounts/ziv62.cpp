#include "accounts/ziv62.h"

#include "accounts/ficheiros/anulacao.h"
#include "platform/grelha.h"
#include "platform/ui.h"

namespace contas {

// Restore of the annulled listing: Delete on a movement row, whatever Shift, Ctrl and Alt.
// The row stays until the next query; its register cell turns green.
void JanelaListagemDiario::Grid2_KeyDown(qint16& keyCode, qint16) {
  if (modo() != ModoDiario::Anulados || keyCode != 46) return;
  const int r = Grid2->Row();
  if (r < 1 || r >= Grid2->Rows()) return;
  // The row's own movement, wherever a sort has put the row.
  const std::optional<qint32> n = NumeroMovimentoDaLinha(*Grid2, r);
  if (!n) return;
  const ResultadoAnulacao res = RestaurarMovimento(*n);
  if (!res.ok) {
    // The row keeps its look; a write that failed is told with its file and reason.
    if (res.falhaEscrita) plat::MsgBox(res.erro, plat::vbCritical);
    return;
  }
  Grid2->setRow(r);
  Grid2->setCol(0);
  Grid2->setCellBackColor(kCorVerde);
}

}  // namespace contas
