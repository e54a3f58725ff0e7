#include "printing/alvo.h"

#include "controls/quenlit/ean.h"

void AlvoDesenho::figura(const QRectF& cm, const plat::Figura& f, const QString& origem) {
  if (!f.isNull()) imagem(cm, f.imagem(), OperacaoImagem::Copiar, origem);
}

bool AlvoDesenho::codigoBarras(const QRectF& cm, const QString& digitos) {
  bool ok = false;
  const QImage img = quenlit::picture(digitos, {}, &ok);
  if (!ok) return false;
  imagem(cm, img, OperacaoImagem::E, QStringLiteral("CodBar:") + digitos);
  return true;
}
