#include "controls/base/entregatecla.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace ctl {

namespace {
struct Adiado {
  QPointer<QObject> dono;
  std::function<void()> f;
};
int profundidade = 0;
std::vector<Adiado>& adiados() {
  static std::vector<Adiado> v;
  return v;
}
}  // namespace

EntregaTecla::EntregaTecla() { ++profundidade; }

EntregaTecla::~EntregaTecla() {
  if (--profundidade > 0) return;
  // A step may raise more focus changes: with no key in delivery they run at once.
  std::vector<Adiado> fila;
  fila.swap(adiados());
  for (Adiado& a : fila)
    if (a.dono) a.f();
}

void EntregaTecla::quandoEntregue(QObject* dono, std::function<void()> f) {
  if (profundidade == 0) {
    f();
    return;
  }
  adiados().push_back({QPointer<QObject>(dono), std::move(f)});
}

}  // namespace ctl
