/*
 * Draws the program's pictures with QPainter into in-memory images, so no picture files are loaded
 * here. The desenhar functions build one image apiece at a fixed size. The accessors that return a
 * reference hold the result in a function-local static, drawn on the first call, while the PNG and
 * cursor functions for buttons and pointer draw again on each call. Background and logo paint text
 * and the icon makes pixmaps, which Qt allows only once the application object exists, so first
 * use must come after QApplication is constructed.
 */
#include "app/recursos.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>

namespace programa {

namespace recursos {
namespace {

// A new QImage has uninitialised pixels. The fill makes the area outside rounded shapes
// transparent; without it, garbage would show at the corners.
QImage tela(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// Render hints belong to the painter, not to the image, so each function that wants smooth edges
// calls this on its own painter.
void iniciar(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// The opaque format needs no clearing first, because the gradient covers every pixel before
// anything else is drawn. Later layers are nearly transparent and depend on that base, so the
// order of painting matters.
QImage desenharFundo() {
  const int w = 1200, h = 810;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  iniciar(p);
  QLinearGradient g(0, 0, w * 0.35, h);
  g.setColorAt(0, QColor(0xF6, 0xF0, 0xDF));
  g.setColorAt(0.55, QColor(0xEC, 0xEC, 0xE4));
  g.setColorAt(1, QColor(0xD6, 0xE2, 0xEC));
  p.fillRect(img.rect(), g);
  // Faint ledger lines, like squared accounting paper.
  p.setPen(QPen(QColor(120, 140, 170, 22), 1));
  // Starts one step down, so no line lies on the top edge: y runs 24, 48 and so on to 792, which
  // is 33 lines.
  for (int y = 24; y < h; y += 24) p.drawLine(0, y, w, y);
  p.setPen(QPen(QColor(170, 80, 80, 26), 1));
  p.drawLine(150, 0, 150, h);
  // Soft light patches.
  for (auto [cx, cy, r] : {std::tuple{900, 260, 420}, std::tuple{330, 690, 360}}) {
    // Beyond radius r the gradient keeps its last colour, which has alpha 0. Filling the whole
    // image therefore lightens only the circle around (cx, cy).
    QRadialGradient rg(cx, cy, r);
    rg.setColorAt(0, QColor(255, 255, 255, 110));
    rg.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), rg);
  }
  // A watermark of the product name.
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(118);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(QColor(40, 70, 110, 18));
  p.drawText(QRect(140, 300, w - 300, 220), Qt::AlignCenter, QStringLiteral("Calvenor"));
  return img;
}

// Ten pixels high with a purely vertical gradient, so all columns are equal and the strip can be
// stretched sideways without visible change.
QImage desenharFaixa() {
  const int w = 1200, h = 10;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0xF5, 0xD7, 0x7A));
  g.setColorAt(0.5, QColor(0xC8, 0x93, 0x2A));
  g.setColorAt(1, QColor(0x7A, 0x52, 0x12));
  p.fillRect(img.rect(), g);
  return img;
}

// The rounded tile behind a module symbol.
void ladrilho(QPainter& p, const QRectF& r, QColor claro, QColor escuro) {
  // The light colour sits at the top left and the dark one at the bottom right; the border is a
  // darker shade of the dark colour.
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, claro);
  g.setColorAt(1, escuro);
  p.setPen(QPen(escuro.darker(140), 2));
  p.setBrush(g);
  p.drawRoundedRect(r, 16, 16);
  // Glossy upper half.
  QPainterPath brilho;
  // For the module tile, r covers 3 to 97 both ways, so the gloss covers x 7 to 93 and y 7 to 50,
  // just the upper half inside the border. The painter is left with no pen and a translucent white
  // brush, so callers must set their own before drawing on.
  brilho.addRoundedRect(r.adjusted(4, 4, -4, -r.height() / 2), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 45));
  p.drawPath(brilho);
}

// Draws on a 100 by 100 canvas. A new module needs a case here and also a place in the array and
// the bound in Modulo.
QImage desenharModulo(int k) {
  const int s = 100;
  QImage img = tela(s, s);
  QPainter p(&img);
  iniciar(p);
  const QRectF r(3, 3, s - 6, s - 6);
  switch (k) {
    case 0: {  // cash: a stack of coins
      ladrilho(p, r, QColor(0xF2, 0xC1, 0x4E), QColor(0xB0, 0x74, 0x10));
      p.setPen(QPen(QColor(0x6B, 0x44, 0x05), 2));
      for (int i = 0; i < 4; ++i) {
        // Painted from the bottom up, at y 62, 52, 42 and 32, so each coin covers part of the one
        // below. The paler ellipse after the loop, at y 22, is the fifth and top coin.
        const QRectF moeda(26, 62 - i * 10, 48, 16);
        p.setBrush(QColor(0xFF, 0xE2, 0x8A));
        p.drawEllipse(moeda);
      }
      p.setBrush(QColor(0xFF, 0xEE, 0xB0));
      p.drawEllipse(QRectF(26, 22, 48, 16));
      break;
    }
    case 1: {  // banks: a building with columns
      ladrilho(p, r, QColor(0x5B, 0x8F, 0xC9), QColor(0x1F, 0x4A, 0x7F));
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      QPolygonF telhado{{50, 18}, {82, 36}, {18, 36}};
      p.drawPolygon(telhado);
      // Columns start at x 24, 39, 54 and 69 and are 7 wide, so they end at 76 and stay under the
      // roof, which spans 18 to 82.
      for (int i = 0; i < 4; ++i) p.drawRect(QRectF(24 + i * 15, 40, 7, 30));
      p.drawRect(QRectF(18, 72, 64, 7));
      break;
    }
    case 2: {  // third parties: two people
      ladrilho(p, r, QColor(0x6C, 0xC0, 0x7A), QColor(0x23, 0x7A, 0x38));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 200));
      p.drawEllipse(QRectF(52, 24, 20, 20));
      p.drawRoundedRect(QRectF(44, 48, 36, 30), 14, 14);
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(28, 28, 22, 22));
      p.drawRoundedRect(QRectF(18, 54, 42, 28), 14, 14);
      break;
    }
    case 3: {  // documents: a receipt
      ladrilho(p, r, QColor(0xF0, 0x9A, 0x5A), QColor(0xA8, 0x4A, 0x12));
      QPainterPath folha;
      folha.moveTo(28, 16);
      folha.lineTo(64, 16);
      folha.lineTo(74, 26);
      folha.lineTo(74, 84);
      // Runs from right to left in five teeth of 9.2, the sheet's width of 46 divided by 5. The
      // last tooth ends at x 27.6, and the next point brings the edge to the left side at 28.
      for (int i = 0; i < 5; ++i) {  // torn lower edge
        folha.lineTo(69 - i * 9.2, 79);
        folha.lineTo(64.4 - i * 9.2, 84);
      }
      folha.lineTo(28, 84);
      folha.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPath(folha);
      p.setPen(QPen(QColor(0xA8, 0x4A, 0x12), 3));
      // Lines lie at y 32, 42, 52 and 62; the last stops at x 52 instead of 67, like the short end
      // of a text.
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(35, 32 + i * 10), QPointF(i == 3 ? 52 : 67, 32 + i * 10));
      break;
    }
    case 4: {  // fixed assets: a house
      ladrilho(p, r, QColor(0xA8, 0x7F, 0xD4), QColor(0x5A, 0x32, 0x8A));
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF{{50, 16}, {84, 46}, {16, 46}});
      p.drawRect(QRectF(24, 46, 52, 34));
      p.setBrush(QColor(0x5A, 0x32, 0x8A));
      p.drawRect(QRectF(44, 58, 13, 22));
      p.drawRect(QRectF(30, 54, 10, 10));
      p.drawRect(QRectF(62, 54, 8, 10));
      break;
    }
    default:
      return QImage();
  }
  return img;
}

QImage desenharFechar() {
  const int s = 36;
  QImage img = tela(s, s);
  QPainter p(&img);
  iniciar(p);
  QRadialGradient g(s * 0.4, s * 0.35, s * 0.6);
  g.setColorAt(0, QColor(0xF0, 0x60, 0x50));
  g.setColorAt(1, QColor(0xA0, 0x18, 0x10));
  p.setPen(QPen(QColor(0x60, 0x08, 0x08), 2));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, s - 4, s - 4));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11, 11), QPointF(s - 11, s - 11));
  p.drawLine(QPointF(s - 11, 11), QPointF(11, s - 11));
  return img;
}

QImage desenharRelogio() {
  const int s = 64;
  QImage img = tela(s, s);
  QPainter p(&img);
  iniciar(p);
  p.setPen(QPen(QColor(0x00, 0x00, 0x80), 4));
  p.setBrush(QColor(0xD6, 0xE6, 0xFA));
  p.drawEllipse(QRectF(4, 4, s - 8, s - 8));
  p.setPen(QPen(QColor(0x00, 0x00, 0x80), 3));
  for (int i = 0; i < 12; ++i) {
    // Angles run clockwise from twelve o'clock, hence sine for x and minus cosine for y. With i =
    // 3 the angle is a quarter turn and the mark goes from (54, 32) to (57, 32).
    const double a = i * M_PI / 6;
    p.drawLine(QPointF(32 + 22 * std::sin(a), 32 - 22 * std::cos(a)),
               QPointF(32 + 25 * std::sin(a), 32 - 25 * std::cos(a)));
  }
  p.setPen(QPen(QColor(0x00, 0x00, 0x80), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 32), QPointF(32, 15));
  p.drawLine(QPointF(32, 32), QPointF(45, 38));
  return img;
}

QImage desenharBloco() {
  const int w = 25, h = 41;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, QColor(0x3A, 0x9A, 0x3A));
  g.setColorAt(0.4, QColor(0x9C, 0xE0, 0x8C));
  g.setColorAt(1, QColor(0x1E, 0x6A, 0x1E));
  p.fillRect(img.rect(), g);
  p.setPen(QColor(0x10, 0x40, 0x10));
  // A one-pixel outline reaches one pixel beyond the given size, so w - 1 and h - 1 keep it inside
  // the image. Antialiasing stays off here, which keeps the border sharp.
  p.drawRect(0, 0, w - 1, h - 1);
  return img;
}

QImage desenharLogotipo() {
  const int s = 128;
  QImage img = tela(s, s);
  QPainter p(&img);
  iniciar(p);
  QLinearGradient g(0, 0, s, s);
  g.setColorAt(0, QColor(0x2A, 0x4E, 0x80));
  g.setColorAt(1, QColor(0x0E, 0x22, 0x44));
  p.setPen(QPen(QColor(0xC8, 0x93, 0x2A), 4));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(4, 4, s - 8, s - 8), 24, 24);
  // Rising bars of a ledger.
  p.setPen(Qt::NoPen);
  const QColor barra(0xF5, 0xD7, 0x7A);
  for (int i = 0; i < 3; ++i) {
    // Factors 130, 115 and 100: the left bar is darkest and the right one keeps the plain colour.
    p.setBrush(barra.darker(100 + (2 - i) * 15));
    // Top and height change by the same 14, so the bars share a base line: 86 + 20 and 58 + 48
    // both give 106.
    p.drawRect(QRectF(64 + i * 14, 86 - i * 14, 10, 20 + i * 14));
  }
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(84);
  f.setBold(true);
  p.setFont(f);
  p.setPen(barra);
  // Drawn after the bars because its box, x 14 to 84, overlaps the first of them at 64; the letter
  // must lie on top.
  p.drawText(QRectF(14, 4, 70, 112), Qt::AlignCenter, QStringLiteral("C"));
  return img;
}

QImage desenharBotao(EstadoBotao e) {
  const int w = 97, h = 41;
  QImage img = tela(w, h);
  QPainter p(&img);
  iniciar(p);
  QColor claro, escuro;
  // A new state needs its own case: without one both colours stay invalid.
  switch (e) {
    case EstadoBotao::Normal: claro = QColor(0x3F, 0x72, 0xA8); escuro = QColor(0x17, 0x36, 0x5A); break;
    case EstadoBotao::Foco: claro = QColor(0xFF, 0xE0, 0x8C); escuro = QColor(0xD9, 0x96, 0x22); break;
    case EstadoBotao::Desactivado: claro = QColor(0xB4, 0xB4, 0xB4); escuro = QColor(0x84, 0x84, 0x84); break;
  }
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, claro);
  g.setColorAt(1, escuro);
  p.setPen(QPen(escuro.darker(150), 1.5));
  p.setBrush(g);
  // Inset by one pixel so that the 1.5 wide outline is not cut off at the image edge.
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 50));
  p.drawRoundedRect(QRectF(4, 3, w - 8, h / 2.0 - 3), 6, 6);
  return img;
}

QImage desenharPonteiro() {
  const int s = 32;
  QImage img = tela(s, s);
  QPainter p(&img);
  iniciar(p);
  // A hand pointing up: the index finger at the hot spot (10, 1).
  QPainterPath mao;
  mao.addRoundedRect(QRectF(7, 1, 7, 17), 3.5, 3.5);       // index finger
  mao.addRoundedRect(QRectF(13, 9, 6, 11), 3, 3);          // middle
  mao.addRoundedRect(QRectF(18, 10, 6, 10), 3, 3);         // ring
  mao.addRoundedRect(QRectF(23, 12, 5, 9), 2.5, 2.5);      // little
  mao.addRoundedRect(QRectF(7, 14, 21, 14), 5, 5);         // palm
  QPainterPath polegar;
  polegar.moveTo(8, 22);
  polegar.lineTo(2, 16);
  polegar.quadTo(0, 13, 3, 13);
  polegar.lineTo(9, 17);
  // Joins the thumb to the hand and drops the inner edges. Otherwise the pen would trace each
  // finger's full outline, and overlapping pieces could leave unfilled holes.
  mao = mao.united(polegar).simplified();
  p.setPen(QPen(Qt::black, 1.4));
  p.setBrush(Qt::white);
  p.drawPath(mao);
  return img;
}

}  // namespace

const QImage& Fundo() {
  static const QImage img = desenharFundo();
  return img;
}
const QImage& Faixa() {
  static const QImage img = desenharFaixa();
  return img;
}
const QImage& Modulo(int k) {
  // The first call, whatever its index, draws all five pictures. An index outside 0 to 4 returns a
  // shared null image, so the reference is valid in either case.
  static const QImage imgs[5] = {desenharModulo(0), desenharModulo(1), desenharModulo(2),
                                 desenharModulo(3), desenharModulo(4)};
  static const QImage vazia;
  return (k >= 0 && k < 5) ? imgs[k] : vazia;
}
const QImage& Fechar() {
  static const QImage img = desenharFechar();
  return img;
}
const QImage& Relogio() {
  static const QImage img = desenharRelogio();
  return img;
}
const QImage& BlocoProgresso() {
  static const QImage img = desenharBloco();
  return img;
}
const QImage& Logotipo() {
  static const QImage img = desenharLogotipo();
  return img;
}

// The buffer writes straight into bytes. A null picture, such as the one Modulo gives for -1,
// cannot be encoded and yields an empty array.
QByteArray Png(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

QByteArray PngBotao(EstadoBotao estado) { return Png(desenharBotao(estado)); }

QIcon Icone() {
  static const QIcon icone = [] {
    QIcon i;
    // All sizes are scaled from the 128 pixel logo, so none is enlarged; the window system can
    // then pick the nearest one.
    for (int s : {16, 32, 48, 64, 128}) i.addPixmap(QPixmap::fromImage(Logotipo().scaled(
        s, s, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return i;
  }();
  return icone;
}

QByteArray PngPonteiro() { return Png(desenharPonteiro()); }

// The hot spot (10, 1) lies at the tip of the index finger drawn by desenharPonteiro, so the two
// must be changed together.
QCursor Ponteiro() { return QCursor(QPixmap::fromImage(desenharPonteiro()), 10, 1); }

}  // namespace recursos

}  // namespace programa
