/*
 * Keeps a two-state box whose look is changed in steps: setPressed moves the mark and caption by
 * 20 twips and exchanges the two border colours. relayout computes the positions afresh and
 * applies the same offset again when the box is ticked, so the two must agree on it. Mouse events
 * are passed on as signals, and a completed click toggles the state before Click is emitted.
 */
#include "controls/chbx/chbx.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/base/registo.h"
#include "platform/colors.h"

namespace ctl {

namespace {
// Side of the square mark in twips; marca_ starts with the same size in the header.
constexpr int kMarca = 180;
}

ChBx::ChBx(QWidget* parent) : Moldura3D(parent) {
  setFocusPolicy(Qt::NoFocus);
  alinhamento_ = kAlinhaEsquerda;
  legenda_ = QStringLiteral("TEXTO");
  foreColor_ = 0x003DB5F5;
  setCorLegenda(foreColor_);
  setFundo(0x00404040);
  // The upper left colour comes first, then the lower right.
  pintarLinhas(0x00808080, 0x002C2C2C);
  Move(0, 0, 1800, 510);
}

void ChBx::setPressed(bool v) {
  const bool antes = premido_;
  premido_ = v;
  propriedadeMudou(QStringLiteral("Pressed"));
  // The notice goes out even for an unchanged value, but the steps below are relative: ticking
  // twice would move the mark from 165 to 145 and then 125, and exchange the colours back.
  if (v == antes) return;
  const int d = v ? -20 : 20;
  deslocarLegenda(d, d);
  marca_.translate(d, d);
  // Exchanged, so the two properties always hold the colours as drawn.
  pintarLinhas(LinInfDirCor(), LinSupEsqCor());
  update();
}

void ChBx::setEnabled(bool v) {
  setLegendaActiva(v);
  propriedadeMudou(QStringLiteral("Enabled"));
}

void ChBx::relayout() {
  disporMoldura();
  // With a height of 510 this is 255 - 90 = 165. It serves as the left margin too, and the caption
  // starts at 165 + 180 + 40 = 385.
  const int topo = Height() / 2 - kMarca / 2;
  marca_ = QRect(topo, topo, kMarca, kMarca);
  disporLegendaLinha(marca_.left() + marca_.width() + 40);
  // Only the offset is applied again; the border colours already stand exchanged in their
  // properties.
  if (premido_) {
    marca_.translate(-20, -20);
    deslocarLegenda(-20, -20);
  }
  update();
}

void ChBx::pintarTopo(QPainter& p) {
  const QRect r = pixeis(marca_).toRect();
  if (r.width() < 2 || r.height() < 2) return;
  p.fillRect(r, plat::oleColor(corMarca()));
  p.setPen(QPen(QColor(0, 0, 0), 1));
  p.setBrush(Qt::NoBrush);
  // A 1-pixel pen covers one pixel more than the rectangle's width and height, so one is taken off
  // to keep the outline on the filled square.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void ChBx::mousePressEvent(QMouseEvent* e) { emitirRato(&Controlo::MouseDown, e, botaoRato(e->button())); }

// A move event has no button of its own, so the buttons held down are reported instead.
void ChBx::mouseMoveEvent(QMouseEvent* e) { emitirRato(&Controlo::MouseMove, e, botaoRato(e->buttons())); }

void ChBx::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second click of a double click: DblClick, no toggle.
  duploCliqueRato(e);
}

void ChBx::mouseReleaseEvent(QMouseEvent* e) {
  // False for the right button and for the release that ends a double click, so neither toggles
  // the box.
  if (!cliqueAoSoltar(e)) return;
  setPressed(!premido_);
  emit Click();
}

void ChBx::WriteProperties(PropertyBag& b) const {
  const quint32 d = kCorTextoBotao;
  b.WriteProperty(QStringLiteral("BackColor"), Backcolor(), d);
  b.WriteProperty(QStringLiteral("ForeColor"), foreColor_, d);
  b.WriteProperty(QStringLiteral("Enabled"), legendaActiva(), true);
  gravarFonte(b);
  // The bag's default differs from the constructor's TEXTO, so an untouched new box does write its
  // caption.
  b.WriteProperty(QStringLiteral("Caption"), legenda_, QStringLiteral("Caption"));
  b.WriteProperty(QStringLiteral("Pressed"), premido_, false);
  b.WriteProperty(QStringLiteral("LinInfDirCor"), LinInfDirCor(), 0x00C0C0C0u);
  b.WriteProperty(QStringLiteral("LinSupEsqCor"), LinSupEsqCor(), d);
  gravarBorderSize(b);
  gravarPonteiro(b);
  b.WriteProperty(QStringLiteral("Alignment"), int(alinhamento_), int(kAlinhaEsquerda));
}

void ChBx::ReadProperties(const PropertyBag& b) {
  // Blocks this object's signals until the load returns.
  const QSignalBlocker bloqueio(this);
  const quint32 d = kCorTextoBotao;
  setFundo(b.lerCor(QStringLiteral("BackColor"), d));
  foreColor_ = b.lerCor(QStringLiteral("ForeColor"), d);
  setCorLegenda(foreColor_);
  setLegendaActiva(b.lerBool(QStringLiteral("Enabled"), true));
  lerFonte(b);
  legenda_ = b.lerTexto(QStringLiteral("Caption"), QStringLiteral("Caption"));
  // Taken as stored: the stored border colours are already those drawn.
  premido_ = b.lerBool(QStringLiteral("Pressed"), false);
  lerBorderSize(b);
  lerPonteiro(b);
  lerAlinhamento(b, kAlinhaEsquerda);
  pintarLinhas(b.lerCor(QStringLiteral("LinSupEsqCor"), d),
               b.lerCor(QStringLiteral("LinInfDirCor"), 0x00C0C0C0u));
  // Comes last because it places mark and caption from the loaded font, text, alignment and
  // premido_.
  relayout();
}

}  // namespace ctl

CALVENOR_EXPORTAR_CONTROLO(ctl::ChBx, "Dorvanel.ChBx", "Dorvanel")
