/*
 * Gives a caption control its starting look, passes mouse input on as the control's signals and
 * moves its state to and from a property bag. Colours and caption state go through helpers of the
 * base class, while foreColor_, legenda_ and alinhamento_ are set here directly. Such direct
 * writes redraw nothing, so loading ends with relayout(), which sets out the frame, then the
 * caption, and asks for a repaint.
 */
#include "controls/nimbreluro/nimbreluro.h"

#include <QMouseEvent>

#include "controls/base/registo.h"

namespace ctl {

Nimbreluro::Nimbreluro(QWidget* parent) : Moldura3D(parent) {
  setFocusPolicy(Qt::NoFocus);
  alinhamento_ = kAlinhaDireita;
  legenda_ = QStringLiteral("TEXTO");
  foreColor_ = 0x000080FF;
  setCorLegenda(foreColor_);
  setFundo(0x00404040);
  pintarLinhas(0x002A2A2A, 0x00808080);
  Move(0, 0, 1800, 510);
}

void Nimbreluro::setEnabled(bool v) {
  setLegendaActiva(v);
  propriedadeMudou(QStringLiteral("Enabled"));
}

void Nimbreluro::relayout() {
  disporMoldura();
  disporLegendaLinha(50);
  update();
}

void Nimbreluro::mousePressEvent(QMouseEvent* e) {
  emitirRato(&Controlo::MouseDown, e, botaoRato(e->button()));
}

void Nimbreluro::mouseMoveEvent(QMouseEvent* e) {
  // A move event has no button of its own, so this passes the buttons held down, where the press
  // handler passes the one that changed.
  emitirRato(&Controlo::MouseMove, e, botaoRato(e->buttons()));
}

void Nimbreluro::mouseDoubleClickEvent(QMouseEvent* e) { duploCliqueRato(e); }

void Nimbreluro::mouseReleaseEvent(QMouseEvent* e) {
  if (cliqueAoSoltar(e)) emit Click();
}

void Nimbreluro::WriteProperties(PropertyBag& b) const {
  // Values equal to their default stay out of the bag, so ReadProperties must fall back on the
  // same defaults or a saved control would load differently.
  const quint32 d = kCorTextoBotao;
  b.WriteProperty(QStringLiteral("LinInfDirCor"), LinInfDirCor(), d);
  b.WriteProperty(QStringLiteral("LinSupEsqCor"), LinSupEsqCor(), d);
  b.WriteProperty(QStringLiteral("BackColor"), Backcolor(), d);
  b.WriteProperty(QStringLiteral("ForeColor"), foreColor_, d);
  b.WriteProperty(QStringLiteral("Enabled"), legendaActiva(), true);
  gravarFonte(b);
  b.WriteProperty(QStringLiteral("Caption"), legenda_, QStringLiteral("Caption"));
  gravarBorderSize(b);
  gravarPonteiro(b);
  b.WriteProperty(QStringLiteral("Alignment"), int(alinhamento_), int(kAlinhaDireita));
}

void Nimbreluro::ReadProperties(const PropertyBag& b) {
  // Blocks this object's signals until the method returns, so loading reaches no connected slot.
  const QSignalBlocker bloqueio(this);
  const quint32 d = kCorTextoBotao;
  const quint32 infDir = b.lerCor(QStringLiteral("LinInfDirCor"), d);
  pintarLinhas(b.lerCor(QStringLiteral("LinSupEsqCor"), d), infDir);
  setFundo(b.lerCor(QStringLiteral("BackColor"), d));
  foreColor_ = b.lerCor(QStringLiteral("ForeColor"), d);
  setCorLegenda(foreColor_);
  setLegendaActiva(b.lerBool(QStringLiteral("Enabled"), true));
  lerFonte(b);
  // A bag without a caption gives "Caption", not the "TEXTO" set by the constructor.
  legenda_ = b.lerTexto(QStringLiteral("Caption"), QStringLiteral("Caption"));
  lerBorderSize(b);
  lerPonteiro(b);
  lerAlinhamento(b, kAlinhaDireita);
  relayout();
}

}  // namespace ctl

CALVENOR_EXPORTAR_CONTROLO(ctl::Nimbreluro, "Nimbrel.Nimbreluro", "Nimbrel")
