#pragma once
// A typed key lands in the box it was typed in before the focus moves on. A key handler
// may move the focus (a box that jumps on when full, Enter to the next box); the focus
// change itself happens at once, but the notifications it raises (the leave check and
// LostFocus of the old box, the entry and GotFocus of the new one) wait until the key has
// been delivered, and then run in the order they were raised.
#include <QObject>
#include <functional>

namespace ctl {

class EntregaTecla {
 public:
  EntregaTecla();   // a key is being delivered from here on
  ~EntregaTecla();  // the key has landed: what waited runs now
  EntregaTecla(const EntregaTecla&) = delete;
  EntregaTecla& operator=(const EntregaTecla&) = delete;

  // Runs `f` at once, or once the key being delivered has landed; dropped when `dono`
  // is gone by then.
  static void quandoEntregue(QObject* dono, std::function<void()> f);
};

}  // namespace ctl
