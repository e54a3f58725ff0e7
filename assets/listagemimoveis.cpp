#include "assets/listagemimoveis.h"

ResultadoListagem ImprimirListagemImoveis(ListagemImoveis, const QString&, const std::vector<QStringList>&) {
  ResultadoListagem r;
  r.erro = QStringLiteral("por construir");
  return r;
}
