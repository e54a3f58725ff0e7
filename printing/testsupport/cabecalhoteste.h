#pragma once
// For listing tests: the header block's one text item most fixtures write, Arial 12 at
// 1 cm by 1 cm, 8 cm wide.
#include <QString>

#include "printing/cabecalho.h"

namespace calvtest {

inline impressao::RegItemCabecalho ItemCabecalhoTexto(const QString& texto) {
  impressao::RegItemCabecalho t;
  t.Tipo = QStringLiteral("TEXTO");
  t.Texto = texto;
  t.FontName = QStringLiteral("Arial");
  t.FontSize = 12;
  t.Height = 0.6;
  t.Width = 8;
  t.Left = 1;
  t.top = 1;
  return t;
}

}  // namespace calvtest
