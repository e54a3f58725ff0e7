/*
 * Keeps nested runs and event-loop yields on one shared stack. A RunGuard that finds its flag
 * clear sets it and pushes itself, while CederEventos pushes a null entry for as long as it
 * handles events. PararCorrida marks the guards on a given flag, and CorridaParada reads those
 * marks.
 */
#include "platform/yield.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {
// The runs held and the yields under way, innermost last; a yield is a null entry.
std::vector<RunGuard*>& pilha() {
  static std::vector<RunGuard*> p;
  return p;
}

void retirar(const RunGuard* entrada) {
  std::vector<RunGuard*>& p = pilha();
  const auto it = std::find(p.rbegin(), p.rend(), entrada);
  // A reverse iterator's base() is one element further on, hence the std::next.
  if (it != p.rend()) p.erase(std::next(it).base());
}

}  // namespace

void CederEventos(QEventLoop::ProcessEventsFlags flags) {
  struct Cedencia {
    Cedencia() { pilha().push_back(nullptr); }
    ~Cedencia() { retirar(nullptr); }
  } cedencia;
  if (const std::function<void()>& f = AoCeder()) f();
  QCoreApplication::processEvents(flags);
}

std::function<void()>& AoCeder() {
  static std::function<void()> f;
  return f;
}

bool DentroDeCorrida() { return !pilha().empty(); }

int CedenciasEmCurso() { return int(std::count(pilha().begin(), pilha().end(), nullptr)); }

void PararCorrida(const bool& running) {
  for (RunGuard* g : pilha())
    if (g && &g->flag_ == &running) g->parada_ = true;
}

bool CorridaParada() {
  const std::vector<RunGuard*>& p = pilha();
  // Stops at the innermost yield, so a run started inside it ignores a stop meant for an outer
  // run.
  for (auto it = p.rbegin(); it != p.rend() && *it; ++it)
    if ((*it)->parada_) return true;
  return false;
}

RunGuard::RunGuard(bool& running) : flag_(running), acquired_(!running) {
  if (!acquired_) return;
  flag_ = true;
  pilha().push_back(this);
}

RunGuard::~RunGuard() {
  if (!acquired_) return;
  retirar(this);
  flag_ = false;
}

}  // namespace plat
