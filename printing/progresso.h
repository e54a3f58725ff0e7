#pragma once
// Progress bars built block by block, drawn into pictures their windows own: the shaded
// block of the print wait window and of the help download, and the row of block
// pictures of the balance statements.
#include <QImage>
#include <QPixmap>

class QPainter;

namespace impressao {

// Draws shaded block n of a row into a picture scaled in pixels: block n spans
// x = 14 (n - 1) + xOff .. x + 10 across and y + 2 .. y + 16 down, a body in
// (red, green, blue), light top and left edges, dark bottom and right edges, and a few
// highlight and shadow dots. Components above 255 count as 255, below 0 as 0. Whatever
// falls outside the picture is clipped (n = 0 lies mostly left of it).
void DesenharBlocoProgresso(QPainter& pic, qint16 n, qint16 y, qint16 xOff, qint16 green,
                            qint16 red, qint16 blue);
void DesenharBlocoProgresso(QPixmap& pic, qint16 n, qint16 y, qint16 xOff, qint16 green,
                            qint16 red, qint16 blue);
void DesenharBlocoProgresso(QImage& pic, qint16 n, qint16 y, qint16 xOff, qint16 green,
                            qint16 red, qint16 blue);

// Paints copies of `bloco` into `pic` as far as done / total allows: count =
// Int(width / 225), percent = Int(done x 100 / total), shown = Int(count x percent / 100),
// blocks 0..shown at left 50 + 220 i, top 50, 200 wide and (height - 100) high, all in
// the picture's units (`unidadesPorPixel` of them a pixel: 15 for twips). It paints only
// when shown differs from `PCA` (the number last painted, kept by the caller's main
// window), then stores shown there; the picture is never cleared. Returns the number of
// blocks painted (0 when nothing changed). total 0 (or a result out of range) throws
// std::domain_error and paints nothing.
int PintarBarraProgresso(QPixmap& pic, const QPixmap& bloco, double total, double done,
                         qint16& PCA, double unidadesPorPixel = 15);
int PintarBarraProgresso(QImage& pic, const QImage& bloco, double total, double done,
                         qint16& PCA, double unidadesPorPixel = 15);

}  // namespace impressao
