/*
 * Draws a box from layers painted bottom to top: an optional background colour, a picture, a
 * surface that PaintPicture draws on, and a border. The surface is kept between paints, so what
 * was drawn on it stays until Cls clears it or later drawing covers it. Positions and sizes come
 * in twips and are turned into pixels here, while mouse events go out as signals in twips.
 */
#include "platform/imagem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/colors.h"
#include "platform/keys.h"
#include "platform/units.h"

namespace plat {

Imagem::Imagem(QWidget* parent) : QWidget(parent) {}

Imagem::Imagem(const QString& nome, QWidget* parent) : QWidget(parent) { setObjectName(nome); }

// Negative sizes count as 0. geo_ keeps the twips as given, before any rounding to pixels.
void Imagem::Move(int left, int top, int width, int height) {
  geo_ = QRect(left, top, std::max(0, width), std::max(0, height));
  setGeometry(plat::twipsRect(geo_.x(), geo_.y(), geo_.width(), geo_.height()));
}

void Imagem::setPicture(const QImage& img) {
  picture_ = img;
  update();
}

void Imagem::setStretch(bool v) {
  stretch_ = v;
  update();
}

void Imagem::setBorderStyle(int v) {
  borda_ = v == 1 ? 1 : 0;
  update();
}

void Imagem::setOpaco(bool v) {
  opaco_ = v;
  update();
}

// Choosing a colour also makes the box opaque; setOpaco(false) must come after it to undo that.
void Imagem::setBackColor(quint32 ole) {
  fundo_ = ole;
  opaco_ = true;
  update();
}

void Imagem::setMousePointer(int v) {
  ponteiro_ = v;
  if (v == 99) setCursor(iconeRato_);
  else unsetCursor();
}

// Takes effect at once only while the pointer is 99; otherwise the cursor is kept until
// setMousePointer(99), so the two may be set in either order.
void Imagem::setMouseIcon(const QCursor& c) {
  iconeRato_ = c;
  if (ponteiro_ == 99) setCursor(iconeRato_);
}

// PaintPicture also calls this with a null event, so the event must stay unused. Shrinking the box
// cuts off for good what was drawn beyond the new edge.
void Imagem::resizeEvent(QResizeEvent*) {
  // The surface keeps what was drawn on it when the box grows.
  if (desenho_.size() == size()) return;
  QImage novo(size(), QImage::Format_ARGB32_Premultiplied);
  novo.fill(Qt::transparent);
  if (!desenho_.isNull()) {
    QPainter p(&novo);
    p.drawImage(0, 0, desenho_);
  }
  desenho_ = novo;
}

void Imagem::Cls() {
  if (!desenho_.isNull()) desenho_.fill(Qt::transparent);
  update();
}

void Imagem::PaintPicture(const QImage& img, double x, double y, double width, double height,
                          Operacao op) {
  // Written as !(width > 0) so that NaN is turned away too.
  if (img.isNull() || !(width > 0) || !(height > 0)) return;
  // A box not yet shown may not have had its resize event, so the surface is brought to size here;
  // it stays null when the box has no area.
  if (desenho_.size() != size()) resizeEvent(nullptr);
  if (desenho_.isNull()) return;
  const QRect alvo(plat::roundToInt(x / plat::kTwipsPerPixel), plat::roundToInt(y / plat::kTwipsPerPixel),
                   std::max(1, plat::roundToInt(width / plat::kTwipsPerPixel)),
                   std::max(1, plat::roundToInt(height / plat::kTwipsPerPixel)));
  // Only the part that lands on the box is worked on.
  const QRect visivel = alvo.intersected(desenho_.rect());
  if (visivel.isEmpty()) return;
  const double sx = double(img.width()) / alvo.width(), sy = double(img.height()) / alvo.height();
  // The source part matching the visible pixels: a 100-pixel-wide image drawn 50 wide at x = -10
  // has sx = 2, so with 40 pixels visible it is read from 20 for a width of 80.
  const QRectF origem((visivel.x() - alvo.x()) * sx, (visivel.y() - alvo.y()) * sy,
                      visivel.width() * sx, visivel.height() * sy);
  QImage parte(visivel.size(), QImage::Format_RGB32);
  {
    QPainter q(&parte);
    q.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is scaled onto black first, then its bits are ANDed with the fill colour: white
    // gives the fill colour, black stays black, and 0xC0 with 0x50 gives 0x40.
    if (op == Operacao::CopiaFusao) {
      QImage fonte(visivel.size(), QImage::Format_RGB32);
      fonte.fill(Qt::black);
      {
        QPainter f(&fonte);
        f.setRenderHint(QPainter::SmoothPixmapTransform);
        f.drawImage(QRectF(fonte.rect()), img, origem);
      }
      q.fillRect(parte.rect(), plat::oleColor(enchimento_));
      q.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      q.drawImage(0, 0, fonte);
    } else {
      q.fillRect(parte.rect(), Qt::black);
      q.drawImage(QRectF(parte.rect()), img, origem);
    }
  }
  QPainter p(&desenho_);
  // Replaces the surface's pixels instead of blending; parte has no alpha, so transparent areas of
  // the image land as black.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(visivel.topLeft(), parte);
  update();
}

void Imagem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (opaco_) p.fillRect(rect(), plat::oleColor(fundo_));
  if (!picture_.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_) p.drawImage(QRectF(rect()), picture_);
    else p.drawImage(0, 0, picture_);
  }
  if (!desenho_.isNull()) p.drawImage(0, 0, desenho_);
  if (borda_ == 1) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// The signal gets references to locals, so what a handler writes there reaches later handlers but
// not the event.
void Imagem::emitir(void (Imagem::*sinal)(qint16&, qint16&, float&, float&), QMouseEvent* e,
                    Qt::MouseButtons b) {
  qint16 botao = plat::botaoRato(b), shift = plat::estadoShift(e->modifiers());
  float x = float(e->position().x() * plat::kTwipsPerPixel);
  float y = float(e->position().y() * plat::kTwipsPerPixel);
  emit(this->*sinal)(botao, shift, x, y);
}

void Imagem::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (e->button() == Qt::LeftButton) premido_ = true;
  emitir(&Imagem::MouseDown, e, e->button());
}

void Imagem::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // Decided before MouseUp goes out, because its handler may move, resize or delete the box; vivo
  // covers the deletion.
  const bool clique = premido_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  if (e->button() == Qt::LeftButton) premido_ = false;
  QPointer<Imagem> vivo(this);
  emitir(&Imagem::MouseUp, e, e->button());
  if (vivo && clique) emit Click();
}

void Imagem::mouseMoveEvent(QMouseEvent* e) { emitir(&Imagem::MouseMove, e, e->buttons()); }

}  // namespace plat
