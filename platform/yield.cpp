#include "platform/yield.h"

namespace plat {

namespace {
int corridas = 0;  // RunGuards held
int cedencias = 0;  // yields under way
}  // namespace

void CederEventos(QEventLoop::ProcessEventsFlags flags) {
  ++cedencias;
  if (const std::function<void()>& f = AoCeder()) f();
  QCoreApplication::processEvents(flags);
  --cedencias;
}

std::function<void()>& AoCeder() {
  static std::function<void()> f;
  return f;
}

bool DentroDeCorrida() { return corridas > 0 || cedencias > 0; }

RunGuard::RunGuard(bool& running) : flag_(running), acquired_(!running) {
  if (!acquired_) return;
  flag_ = true;
  ++corridas;
}

RunGuard::~RunGuard() {
  if (!acquired_) return;
  flag_ = false;
  --corridas;
}

}  // namespace plat
