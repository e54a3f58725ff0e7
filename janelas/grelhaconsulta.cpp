/*
 * Makes the kit's grid through Grelha, then replaces its colours.
 */
#include "janelas/grelhaconsulta.h"

#include "janelas/janelas.h"
#include "platform/grelha.h"

namespace janelas {

plat::Grelha* GrelhaConsulta(QWidget* pai, const QString& nome, int left, int top, int width, int height) {
  plat::Grelha* g = Grelha(pai, nome, left, top, width, height);
  g->setForeColor(kAzul);
  g->setForeColorFixed(kAzul);
  g->setBackColorFixed(kFundoPainel);
  // Colours are written blue, green, red from the high byte down, which makes this one cyan.
  g->setBackColorSel(0x00FFFF00);
  g->setGridColor(0x00F9A590);
  return g;
}

}  // namespace janelas
