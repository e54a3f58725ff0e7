#include "cash/impressaomescaixa.h"

ResultadoListagem ImprimirTabelaMesCaixa(const LinhasMesCaixa&, const QString&, const QString&) {
  ResultadoListagem r;
  r.erro = QStringLiteral("not written yet");
  return r;
}

ResultadoListagem GraficoMesCaixa(const LinhasMesCaixa&, const QString&, const QString&, const QString&) {
  ResultadoListagem r;
  r.erro = QStringLiteral("not written yet");
  return r;
}
