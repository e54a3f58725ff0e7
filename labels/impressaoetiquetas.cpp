#include "labels/impressaoetiquetas.h"

namespace etiquetas {

SaidaEtiquetas EscreverEtiquetas(const PedidoEtiquetas&, const QString&, const QDateTime&,
                                 const std::function<void(int)>&) {
  return {};
}

bool ImprimirEtiquetas(const PedidoEtiquetas&, const DestinoEtiquetas&, const QDateTime&,
                       const std::function<void(int)>&) {
  return false;
}

}  // namespace etiquetas
