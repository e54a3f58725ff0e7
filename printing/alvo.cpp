#include "printing/alvo.h"

#include "controls/quenlit/ean.h"

#include <algorithm>

namespace impressao {

void AlvoDesenho::figura(const QRectF& cm, const plat::Figura& f, const QString& origem) {
  if (!f.isNull()) imagem(cm, f.imagem(), OperacaoImagem::Copiar, origem);
}

bool AlvoDesenho::codigoBarras(const QRectF& cm, const QString& digitos) {
  // At the target's own pixels, so the digits keep their shape however the box is drawn.
  const double k = pixeisPorCm();
  const QRectF r = cm.normalized();
  const QSize tamanho(std::max(1, pixelDeCm(r.right(), k) - pixelDeCm(r.left(), k)),
                      std::max(1, pixelDeCm(r.bottom(), k) - pixelDeCm(r.top(), k)));
  bool ok = false;
  const QImage img = quenlit::pictureFitted(digitos, tamanho, &ok);
  if (!ok) return false;
  imagem(cm, img, OperacaoImagem::E, QStringLiteral("CodBar:") + digitos);
  return true;
}

}  // namespace impressao
