#pragma once
// Closing a report window that runs computations and prints: a close asked during a run
// waits for its end, and a window that prints goes back to a portrait printer on its way out.
class QCloseEvent;
class QWidget;

namespace fecho {

// A close asked while `ocupado` is noted in `pedido` and refused for now (true).
inline bool Adiar(bool ocupado, bool& pedido) {
  if (ocupado) pedido = true;
  return ocupado;
}

// For closeEvent: while a run is under way the event is ignored and the close noted (true).
bool AdiarEvento(QCloseEvent* e, bool ocupado, bool& pedido);

// A landscape print leaves the printer as the next print expects it; then the window
// hides and closes.
void VoltarRetrato(QWidget& janela);

}  // namespace fecho
