#include "printing/alvo.h"

#include "controls/quenlit/ean.h"

bool AlvoDesenho::codigoBarras(const QRectF& cm, const QString& digitos) {
  bool ok = false;
  const QImage img = quenlit::picture(digitos, {}, &ok);
  if (!ok) return false;
  imagem(cm, img, OperacaoImagem::E, QStringLiteral("CodBar:") + digitos);
  return true;
}
