/*
 * Hands the map over to the grid, then sizes the rows from the map alone, so no cell is read for
 * its height.
 */
#include "reports/grelhamapa.h"

#include <QFontMetrics>

#include <algorithm>
#include <memory>

#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "platform/units.h"

namespace relatorios {

std::shared_ptr<const MapaConsultado> MostrarMapa(plat::Grelha& grelha, MapaConsultado mapa) {
  std::shared_ptr<const MapaConsultado> m = plat::MostrarLinhasSobPedido(grelha, std::move(mapa));
  // Grid row 0 holds the heads, so map row 0 sits in grid row 1.
  const int n = std::max(0, grelha.Rows() - 1);
  const int porLinha = plat::pixelsToTwips(QFontMetrics(grelha.font()).lineSpacing());
  const int margem = plat::pixelsToTwips(6);
  for (int i = 0; i < n; ++i)
    grelha.setRowHeight(i + 1, std::max(m->Altura(size_t(i)), m->LinhasCaminho(size_t(i)) * porLinha + margem));
  return m;
}

}  // namespace relatorios
