/*
 * Paints module pictures of 96 by 96 pixels: a shared rounded frame with a gradient, then a
 * drawing supplied by the caller on top.
 */
#include "platform/figurasmodulo.h"

#include <QPainter>
#include <QPainterPath>

namespace plat {

QImage FiguraModulo(const CoresFiguraModulo& cores, const std::function<void(QPainter&)>& desenho) {
  QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 96);
  g.setColorAt(0, cores.claro);
  g.setColorAt(1, cores.escuro);
  p.setBrush(g);
  p.setPen(QPen(cores.borda, 2));
  p.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
  p.setPen(QPen(cores.tinta, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // The callback inherits the ink pen and an empty brush, and works in the picture's own 96-pixel
  // coordinates.
  if (desenho) desenho(p);
  return img;
}

void DesenharPortaSaida(QPainter& p, const QColor& porta) {
  p.setBrush(porta);
  p.drawRect(QRectF(22, 18, 32, 60));
  QPainterPath seta;
  // Shaft and head are separate strokes that meet at the tip (76, 48).
  seta.moveTo(46, 48);
  seta.lineTo(76, 48);
  seta.moveTo(66, 38);
  seta.lineTo(76, 48);
  seta.lineTo(66, 58);
  p.setBrush(Qt::NoBrush);
  p.drawPath(seta);
}

}  // namespace plat
