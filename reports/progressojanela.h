#pragma once
// A balance computation's progress in a window: the status caption before each phase, a
// green bar redrawn only when it grows by a pixel, and the window's events let through
// now and then so it stays live.
#include <QString>

#include <functional>

#include "platform/yield.h"
#include "reports/balanco.h"

namespace plat {
class Imagem;
}  // namespace plat
namespace ctl {
class Nimbreluro;
}

namespace balanco {

class ProgressoJanela {
 public:
  // `texto` turns a phase's status into the caption shown (empty: as it comes).
  ProgressoJanela(ctl::Nimbreluro* estado, plat::Imagem* barra, std::function<QString(const QString&)> texto = {});
  // The callbacks; valid while this object lives.
  ProgressoBalanco progresso();

 private:
  void fase(double total);
  void passo(double feito);

  ctl::Nimbreluro* estado_;
  plat::Imagem* barra_;
  std::function<QString(const QString&)> texto_;
  double total_ = 0;
  int pixeis_ = -1;
  plat::Yielder ceder_;
};

}  // namespace balanco
