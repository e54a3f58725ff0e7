/*
 * Turns a window's growth into new places for its controls. juntar and moldura store a design
 * rectangle and flags per control; dispor asks excesso for the growth, adds it to the stored
 * rectangles and moves the controls. Joining must come before anything moves a control, and joined
 * controls must outlive the last dispor, as lugares_ holds bare pointers.
 */
#include "janelas/crescimento.h"

#include <QWidget>

#include <algorithm>

#include "controls/base/controlo.h"
#include "platform/imagem.h"
#include "platform/units.h"

namespace janelas {

namespace {

// A control's own place in twips; a plain widget's from its pixels (15 twips each, so a
// growth in whole pixels places it where its design value would).
QRect lugarDe(const QWidget* w) {
  if (auto* c = qobject_cast<const ctl::Controlo*>(w)) return c->geometriaTwips();
  if (auto* i = qobject_cast<const plat::Imagem*>(w)) return QRect(i->Left(), i->Top(), i->Width(), i->Height());
  const QRect g = w->geometry();
  return QRect(plat::pixelsToTwips(g.x()), plat::pixelsToTwips(g.y()), plat::pixelsToTwips(g.width()),
               plat::pixelsToTwips(g.height()));
}

void colocar(QWidget* w, const QRect& r) {
  if (auto* c = qobject_cast<ctl::Controlo*>(w)) c->Move(r.x(), r.y(), r.width(), r.height());
  else if (auto* i = qobject_cast<plat::Imagem*>(w)) i->Move(r.x(), r.y(), r.width(), r.height());
  else w->setGeometry(plat::twipsRect(r.x(), r.y(), r.width(), r.height()));
}

}  // namespace

void Crescimento::juntar(std::initializer_list<QWidget*> controlos, unsigned partes) {
  for (QWidget* c : controlos)
    if (c) lugares_.push_back({c, lugarDe(c), partes});
}

void Crescimento::moldura(QWidget* titulo, std::initializer_list<QWidget*> corpo, QWidget* barra,
                          std::initializer_list<QWidget*> botoes) {
  // A frame lacking one of these parts can pass nullptr for it, which juntar skips.
  juntar({titulo}, Largura);
  juntar(corpo, Largura | Altura);
  juntar({barra}, Largura | Baixo);
  juntar(botoes, Direita);
}

QSize Crescimento::excesso(const QWidget& janela) const {
  const int w = plat::pixelsToTwips(janela.width()), h = plat::pixelsToTwips(janela.height());
  // Below minima_ the height gives no growth either, even when it is above its design value.
  if (w < minima_) return QSize(0, 0);
  return QSize(std::max(0, w - largura_), std::max(0, h - altura_));
}

void Crescimento::dispor(const QWidget& janela) const {
  const QSize d = excesso(janela);
  const int dx = d.width(), dy = d.height();
  for (const Lugar& l : lugares_) {
    QRect r = l.desenho;
    // Direita wins over MeioDireita. Designed 9600 wide and now 10200, dx is 600: Direita shifts
    // by 600, MeioDireita by 300.
    const int x = (l.partes & Direita) ? dx : (l.partes & MeioDireita) ? dx / 2 : 0;
    // moveTo keeps the size and setWidth keeps the left edge, so shift and growth stay
    // independent.
    r.moveTo(r.x() + x, r.y() + ((l.partes & Baixo) ? dy : 0));
    r.setWidth(r.width() + ((l.partes & Largura) ? dx : 0));
    r.setHeight(r.height() + ((l.partes & Altura) ? dy : 0));
    colocar(l.controlo, r);
  }
}

}  // namespace janelas
