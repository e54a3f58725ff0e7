/*
 * Refuses a close while its window is busy, and resets the printer before a window goes.
 */
#include "reports/fechojanela.h"

#include <QCloseEvent>
#include <QWidget>

#include "common/teclas.h"
#include "printing/impressora.h"

namespace fecho {

bool AdiarEvento(QCloseEvent* e, bool ocupado, bool& pedido) {
  if (!Adiar(ocupado, pedido)) return false;
  e->ignore();
  return true;
}

void VoltarRetrato(QWidget& janela) {
  CursorEspera();
  // 2 is landscape, 1 portrait; otherwise nothing is set.
  if (OrientacaoImpressora() == 2) DefinirOrientacaoImpressora(1);
  CursorNormal();
  janela.hide();
  janela.close();
}

}  // namespace fecho
