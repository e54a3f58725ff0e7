/*
 * Draws a control's background and six frame lines, and tells clicks from double clicks.
 * disporMoldura turns the control's size and the first line's width into positions in twips, which
 * pixeisLinha converts to pixel rectangles at paint time. Positions depend on the width, so a new
 * width needs a new layout: setBorderSize runs it, lerBorderSize leaves it to its caller.
 */
#include "controls/base/moldura.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "platform/colors.h"
#include "platform/units.h"

namespace ctl {

Moldura3D::Moldura3D(QWidget* parent) : Controlo(parent) {
  // Qt does not erase the background first, so paintEvent has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (int i = 0; i < 6; ++i) linhas_[i].largura = i < 4 ? 2 : 1;
}

const Linha& Moldura3D::linha(int n) const { return linhas_[(n >= 1 && n <= 6) ? n - 1 : 0]; }

void Moldura3D::setBackcolor(quint32 ole) {
  setFundo(ole);
  propriedadeMudou(QStringLiteral("BackColor"));
}

void Moldura3D::pintarLinhas(quint32 supEsq, quint32 infDir) {
  linhas_[0].cor = linhas_[3].cor = supEsq;
  linhas_[1].cor = linhas_[2].cor = linhas_[4].cor = linhas_[5].cor = infDir;
  update();
}

void Moldura3D::setLinSupEsqCor(quint32 ole) {
  pintarLinhas(ole, LinInfDirCor());
  propriedadeMudou(QStringLiteral("LinSupEsqCor"));
}

void Moldura3D::setLinInfDirCor(quint32 ole) {
  pintarLinhas(LinSupEsqCor(), ole);
  propriedadeMudou(QStringLiteral("LinInfDirCor"));
}

void Moldura3D::setBorderSize(qint16 v) {
  if (v > 0) {
    for (int i = 0; i < 4; ++i) linhas_[i].largura = v;
    linhasLigadas_ = true;
    relayout();
  } else if (v == 0) {
    linhasLigadas_ = false;  // widths stay for a later positive value
  }
  update();
  propriedadeMudou(QStringLiteral("BorderSize"));
}

void Moldura3D::lerBorderSize(const PropertyBag& bag) {
  if (!bag.contains(QStringLiteral("BorderSize"))) return;
  // The fallback -1 meets neither branch, so widths and visibility stay.
  const qint16 v = bag.lerInt16(QStringLiteral("BorderSize"), -1);
  if (v > 0) {
    for (int i = 0; i < 4; ++i) linhas_[i].largura = v;
    linhasLigadas_ = true;
  } else if (v == 0) {
    linhasLigadas_ = false;
  }
}

void Moldura3D::gravarBorderSize(PropertyBag& bag) const {
  bag.WriteProperty(QStringLiteral("BorderSize"), static_cast<int>(BorderSize()));
}

void Moldura3D::disporMoldura() {
  const int W = Width(), H = Height();
  const int w = linhas_[0].largura;
  Linha* l = linhas_;
  l[0].pos = QLine(0, 10, W, 10);
  l[1].pos = QLine(0, H - 20, W, H - 20);
  if (w == 1) l[1].pos = QLine(0, H - 10, W, H - 10);
  l[2].pos = QLine(W - 20, 0, W - 20, H - 20);
  if (w == 1) l[2].pos = QLine(W - 10, 0, W - 10, H - 20);
  l[3].pos = QLine(10, 20, 10, H);
  l[4].pos = QLine(10, H - 10, W, H - 10);
  l[5].pos = QLine(W - 10, 10, W - 10, H - 20);
  // Reads the right and bottom positions, so it must follow them.
  if (w == 1) {
    l[0].pos = QLine(0, 0, l[2].pos.x1(), 0);
    l[3].pos = QLine(0, 20, 0, l[1].pos.y1());
  }
  l[4].visivel = l[5].visivel = (w != 1);
  update();
}

QRect Moldura3D::pixeisLinha(int n) const {
  if (!linhaDesenhada(n)) return {};
  const Linha& l = linha(n);
  // A line of width w centred on its coordinate covers w whole pixels.
  auto inicio = [&](int twips) {
    // At pixel 5, width 2 starts at floor(4.5) = 4 and covers 4 and 5; width 1 starts at 5.
    return static_cast<int>(std::floor(twips / double(plat::kTwipsPerPixel) - l.largura / 2.0 + 0.5));
  };
  const QLine& p = l.pos;
  if (p.y1() == p.y2()) {
    const int a = plat::twipsToPixels(std::min(p.x1(), p.x2()));
    const int b = plat::twipsToPixels(std::max(p.x1(), p.x2()));
    return QRect(a, inicio(p.y1()), std::max(0, b - a), l.largura);
  }
  const int a = plat::twipsToPixels(std::min(p.y1(), p.y2()));
  const int b = plat::twipsToPixels(std::max(p.y1(), p.y2()));
  return QRect(inicio(p.x1()), a, l.largura, std::max(0, b - a));
}

void Moldura3D::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), plat::oleColor(fundo_));
  auto traco = [&](int n) {
    const QRect r = pixeisLinha(n);
    if (!r.isEmpty()) p.fillRect(r, plat::oleColor(linha(n).cor));
  };
  // Bottom, right, top, left: the top line lies over the right one, the left over the bottom.
  for (int n : {2, 3, 1, 4}) traco(n);
  pintarLegenda(p);
  traco(5);
  traco(6);
  pintarTopo(p);
}

void Moldura3D::duploCliqueRato(const QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  duploClique_ = true;
  emit DblClick();
}

bool Moldura3D::cliqueAoSoltar(const QMouseEvent* e) {
  QPointer<Moldura3D> vivo(this);
  emitirRato(&Controlo::MouseUp, e, botaoRato(e->button()));
  // A MouseUp handler may have deleted the control, so this comes before any member is touched.
  if (!vivo || e->button() != Qt::LeftButton) return false;
  // Qt sends a second release after the double click; the flag keeps it from counting as another
  // click.
  const bool duplo = duploClique_;
  duploClique_ = false;
  return !duplo && rect().contains(e->position().toPoint());
}

}  // namespace ctl
