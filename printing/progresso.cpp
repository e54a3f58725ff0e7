/*
 * Draws the small bevelled block of a progress bar and paints a bar by repeating a block picture.
 * The pixmap and image forms of each operation share one implementation, a QPainter function for
 * the block and a template for the bar. The caller keeps the last painted position in PCA and
 * passes it back on each call, which lets the bar skip painting while the position is unchanged.
 */
#include "printing/progresso.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace impressao {

namespace {

// The shades add up to 40 to a component, so 230 becomes 270 and is held at 255; QColor accepts
// only 0 to 255.
QColor rgb(int r, int g, int b) {
  return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

}  // namespace

void DesenharBlocoProgresso(QPainter& p, qint16 n, qint16 y, qint16 xOff, qint16 green,
                            qint16 red, qint16 blue) {
  // n counts from 1 and blocks stand 14 pixels apart: n = 3 with xOff 2 gives x = 30. A block
  // covers x - 1 to x + 10, 12 pixels, which leaves 2 free before the next.
  const int x = 14 * (int(n) - 1) + xOff;
  const int Y = y;
  const QColor corpo = rgb(red, green, blue);
  const QColor claro = rgb(red + 40, green + 40, blue + 40);
  const QColor escuro = rgb(std::max<int>(red, 40), std::max<int>(green, 40) - 40, std::max<int>(blue, 40));
  const QColor brilho = rgb(red + 20, green + 20, blue + 20);
  const QColor sombra = rgb(std::max<int>(red, 20), std::max<int>(green, 20) - 20, std::max<int>(blue, 20));

  // The painter may be the caller's, so its render hints are put back at the end.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // A two-pixel pen covers the pixel before its coordinate and the coordinate itself.
  auto horizontal = [&](int x0, int x1, int yy, const QColor& c) {
    p.fillRect(QRect(x0 - 1, yy - 1, x1 - x0 + 2, 2), c);
  };
  auto vertical = [&](int xx, int y0, int y1, const QColor& c) {
    p.fillRect(QRect(xx - 1, y0 - 1, 2, y1 - y0 + 2), c);
  };
  auto ponto2 = [&](int px, int py, const QColor& c) { p.fillRect(QRect(px - 1, py - 1, 2, 2), c); };
  auto ponto1 = [&](int px, int py, const QColor& c) { p.fillRect(QRect(px, py, 1, 1), c); };

  p.fillRect(QRect(QPoint(x + 2, Y + 2), QPoint(x + 8, Y + 16)), corpo);
  horizontal(x, x + 10, Y + 2, claro);
  vertical(x, Y + 2, Y + 16, claro);
  // The dark edges come after the light ones and so own the two corners they share, top right and
  // bottom left.
  horizontal(x, x + 10, Y + 16, escuro);
  vertical(x + 10, Y + 2, Y + 16, escuro);
  ponto2(x + 2, Y + 3, brilho);
  ponto2(x + 8, Y + 13, sombra);
  ponto2(x + 6, Y + 14, sombra);
  ponto2(x + 8, Y + 12, sombra);
  ponto1(x + 3, Y + 3, brilho);
  ponto1(x + 1, Y + 5, brilho);
  p.restore();
}

void DesenharBlocoProgresso(QPixmap& pic, qint16 n, qint16 y, qint16 xOff, qint16 green,
                            qint16 red, qint16 blue) {
  if (pic.isNull()) return;
  QPainter p(&pic);
  DesenharBlocoProgresso(p, n, y, xOff, green, red, blue);
}

void DesenharBlocoProgresso(QImage& pic, qint16 n, qint16 y, qint16 xOff, qint16 green,
                            qint16 red, qint16 blue) {
  if (pic.isNull()) return;
  QPainter p(&pic);
  DesenharBlocoProgresso(p, n, y, xOff, green, red, blue);
}

namespace {

QImage comoImagem(const QPixmap& p) { return p.toImage(); }
const QImage& comoImagem(const QImage& i) { return i; }

// Returns the number of blocks up to the new position, or 0 when nothing changed. A picture 300
// pixels wide at 15 units per pixel has 4500 units, so contagem is 20; done 50 of 200 is 25
// percent, shown is 5, and blocks 0 to 5 make 6.
template <class Imagem>
int pintarBarra(Imagem& pic, const Imagem& bloco, double total, double done, qint16& PCA,
                double unidadesPorPixel) {
  // Written as a negation so that NaN also falls back to 15.
  if (!(unidadesPorPixel > 0)) unidadesPorPixel = 15;
  // The painter works in device-independent pixels, so the stored size is divided by the pixel
  // ratio.
  const double dpr = pic.devicePixelRatio() > 0 ? pic.devicePixelRatio() : 1.0;
  const double larguraPx = pic.width() / dpr;
  const double largura = larguraPx * unidadesPorPixel;
  const double altura = pic.height() / dpr * unidadesPorPixel;
  if (total == 0 || !std::isfinite(total) || !std::isfinite(done))
    throw std::domain_error("PintarBarraProgresso: no total");
  const double contagem = std::floor(largura / 225);
  const double percentagem = std::floor(done * 100 / total);
  const double mostrados = std::floor(contagem * percentagem / 100);
  // Checked before the cast, since converting a double outside the range of qint16 is undefined.
  if (mostrados < -32768 || mostrados > 32767)
    throw std::domain_error("PintarBarraProgresso: out of range");
  const auto shown = qint16(mostrados);
  // PCA should start at a value that cannot be shown yet, such as -1; starting at 0 would leave
  // out block 0 until the position moves on.
  if (shown == PCA) return 0;
  if (!pic.isNull() && !bloco.isNull()) {
    QPainter p(&pic);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps 50 units free above and below; a picture of 100 units or less gets no blocks, yet PCA
    // still advances.
    const double h = (altura - 100) / unidadesPorPixel;
    const QImage desenho = comoImagem(bloco);
    // Blocks past the right edge would be clipped: they are not painted at all.
    for (int i = 0; i <= shown; ++i) {
      const double esquerda = (50 + 220.0 * i) / unidadesPorPixel;
      if (esquerda >= larguraPx) break;
      if (h > 0)
        p.drawImage(QRectF(esquerda, 50 / unidadesPorPixel, 200 / unidadesPorPixel, h),
                    desenho, QRectF(desenho.rect()));
    }
  }
  PCA = shown;
  return shown >= 0 ? shown + 1 : 0;
}

}  // namespace

int PintarBarraProgresso(QPixmap& pic, const QPixmap& bloco, double total, double done,
                         qint16& PCA, double unidadesPorPixel) {
  return pintarBarra(pic, bloco, total, done, PCA, unidadesPorPixel);
}

int PintarBarraProgresso(QImage& pic, const QImage& bloco, double total, double done,
                         qint16& PCA, double unidadesPorPixel) {
  return pintarBarra(pic, bloco, total, done, PCA, unidadesPorPixel);
}

}  // namespace impressao
