#pragma once
// The pictures of the module windows' toolbar buttons: a rounded tile in the module's
// colours with a drawing on it, and the door with an arrow out that every module's
// leaving button shows. 96 x 96 pixels, drawn once by each window.
#include <QColor>
#include <QImage>

#include <functional>

class QPainter;

namespace plat {

struct CoresFiguraModulo {
  QColor claro, escuro;  // the tile's gradient, top to bottom
  QColor borda, tinta;   // the tile's edge; the drawing's pen
};

// The tile, then `desenho` on it with the pen set (3 px, round) and no brush.
QImage FiguraModulo(const CoresFiguraModulo& cores, const std::function<void(QPainter&)>& desenho);
// A door filled with `porta` and an arrow leaving it, in the painter's pen.
void DesenharPortaSaida(QPainter& p, const QColor& porta);

}  // namespace plat
