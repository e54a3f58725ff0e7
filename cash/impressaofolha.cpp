#include "cash/impressaofolha.h"

ResultadoListagem ImprimirFolhaCaixaVertical(const DadosImpressaoFolha&, const ProgressoListagemFn&) {
  ResultadoListagem r;
  r.erro = QStringLiteral("not written yet");
  return r;
}

ResultadoListagem ImprimirFolhaCaixaHorizontal(const DadosImpressaoFolha&, const ProgressoListagemFn&) {
  ResultadoListagem r;
  r.erro = QStringLiteral("not written yet");
  return r;
}
