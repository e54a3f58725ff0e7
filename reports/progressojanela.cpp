/*
 * Feeds a balance computation's progress to a window: fase sets the total that later passo calls
 * are measured against, and the callbacks handed out capture this object to reach both.
 */
#include "reports/progressojanela.h"

#include <algorithm>
#include <cmath>

#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"

namespace balanco {

ProgressoJanela::ProgressoJanela(ctl::Nimbreluro* estado, plat::Imagem* barra, std::function<QString(const QString&)> texto)
    : estado_(estado), barra_(barra), texto_(std::move(texto)) {}

ProgressoBalanco ProgressoJanela::progresso() {
  ProgressoBalanco p;
  p.estado = [this](const QString& t) {
    estado_->setCaption(texto_ ? texto_(t) : t);
    estado_->repaint();
  };
  p.fase = [this](double total) { fase(total); };
  p.passo = [this](double feito) { passo(feito); };
  return p;
}

void ProgressoJanela::fase(double total) {
  // A phase without a usable total draws nothing (its steps are skipped).
  total_ = std::isfinite(total) && total > 0 ? total : 0;
  pixeis_ = 0;
  janelas::BarraProgresso(barra_, 0, 0);
}

void ProgressoJanela::passo(double feito) {
  if (total_ > 0 && std::isfinite(feito)) {
    const double parte = std::clamp(feito / total_, 0.0, 1.0);
    const int px = int(parte * barra_->width());
    // With a total of 800 on a bar 100 wide, 200 done gives pixel 25 and draws 2500 of 10000; 201
    // to 207 draw nothing.
    if (px != pixeis_) {
      pixeis_ = px;
      janelas::BarraProgresso(barra_, int(parte * 10000), 10000);
    }
  }
  // Outside the test, so a phase without a total still yields.
  ceder_();
}

}  // namespace balanco
