/*
 * Implements a push button that swaps fill and caption colours with the focus, looks sunken under
 * the left button and turns mouse and key events into Controlo signals. Focus gain saves the
 * button's own fill and focus loss puts it back, while a press saves the border colours for the
 * release. relayout places caption and focus rectangle, and shifts the caption again while the
 * button is held. Handlers may destroy the button, so the code after a signal checks that it is
 * alive or leaves it alone.
 */
#include "controls/botao/botao.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "controls/base/registo.h"
#include "platform/colors.h"

namespace ctl {

Botao::Botao(QWidget* parent) : Moldura3D(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The design look of a new button.
  legenda_ = QStringLiteral("Botão");
  foreColor_ = 0x00FFFFFF;
  // A disabled caption in the system's disabled-text colour unless the window gives one.
  corEnabled_ = kCorTextoDesactivado;
  setCorLegenda(foreColor_);
  setFundo(0x000000C0);
  pintarLinhas(0x00E0E0E0, 0x00404040);
  Move(0, 0, 1800, 1875);
}

void Botao::setForeColorFoco(quint32 ole) {
  foreColorFoco_ = ole;
  propriedadeMudou(QStringLiteral("ForeColorFoco"));
}

void Botao::setCorFoco(quint32 ole) {
  corFoco_ = ole;
  propriedadeMudou(QStringLiteral("CorFoco"));
}

void Botao::setCorEnabled(quint32 ole) {
  corEnabled_ = ole;
  propriedadeMudou(QStringLiteral("CorEnabled"));
}

void Botao::corDeRepouso() { setCorLegenda(isEnabled() ? foreColor_ : corEnabled_); }

void Botao::setEnabled(bool v) {
  // Disabling a focused widget makes Qt move the focus away, so focusOutEvent may run inside this
  // call; the caption colour is therefore set after it.
  QWidget::setEnabled(v);
  setCorLegenda(v ? foreColor_ : corEnabled_);
  propriedadeMudou(QStringLiteral("Enabled"));
}

// While focused, the caption keeps its focus colour; focusOutEvent picks the resting one later.
void Botao::activacaoMudou() {
  // Also when the host disables the widget (or a parent) directly.
  if (!temFoco_) corDeRepouso();
}

void Botao::relayout() {
  disporMoldura();
  // In twips: 1800 by 600 gives a focus rectangle of 1700 by 500 at (50, 50), while a width of 60
  // would give -40, so the old rectangle stays.
  const int W = Width(), H = Height();
  // A step the size makes impossible keeps that part as it was.
  if (W - 100 >= 0 && H - 100 >= 0) foco_ = QRect(50, 50, W - 100, H - 100);
  disporLegendaQuebrada(80, 40);
  if (premido_) deslocarLegenda(20, 20);
  update();
}

void Botao::pintarTopo(QPainter& p) {
  if (!focoVisivel_ || foco_.isEmpty()) return;
  const QRectF r = pixeis(foco_);
  QPen pen(QColor(0, 0, 0), 1, Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset puts the one-pixel pen on pixel centres, so the line stays inside the
  // rectangle.
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void Botao::focusInEvent(QFocusEvent* e) {
  Moldura3D::focusInEvent(e);
  // A repeated focus gain must stop here, or the focus fill would be remembered as the button's
  // own.
  if (temFoco_) return;
  temFoco_ = true;
  fundoLembrado_ = Backcolor();
  setFundo(corFoco_);
  setCorLegenda(foreColorFoco_);
  focoVisivel_ = true;
  update();
}

void Botao::focusOutEvent(QFocusEvent* e) {
  Moldura3D::focusOutEvent(e);
  if (!temFoco_) return;
  temFoco_ = false;
  // A fill set during the focus is lost here: with 0x00C00000 before and 0x00123456 set meanwhile,
  // 0x00C00000 returns.
  setFundo(fundoLembrado_);
  corDeRepouso();
  focoVisivel_ = false;
  update();
}

void Botao::mousePressEvent(QMouseEvent* e) {
  const qint16 b = botaoRato(e->button());
  if (e->button() == Qt::LeftButton) {
    // Sunken: the two border colours as they are now, exchanged.
    premido_ = true;
    corSupEsq_ = LinSupEsqCor();
    corInfDir_ = LinInfDirCor();
    pintarLinhas(corInfDir_, corSupEsq_);
    deslocarLegenda(20, 20);
  }
  // Emitted last, since the handler may close the window and nothing after it touches the button.
  emitirRato(&Controlo::MouseDown, e, b);
}

void Botao::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a double click: no sunken look, no MouseDown, a second Click.
  if (e->button() != Qt::LeftButton) return;
  // premido_ stays false, so the coming release sends MouseUp but no third Click. The flag is set
  // before the signal, whose handler may destroy the button.
  duplo_ = true;
  emit Click();
}

void Botao::mouseReleaseEvent(QMouseEvent* e) {
  const bool eraPremido = premido_ && e->button() == Qt::LeftButton;
  if (eraPremido) {
    // Cleared before relayout, which would otherwise shift the caption by 20 twips again instead
    // of putting it back.
    premido_ = false;
    pintarLinhas(corSupEsq_, corInfDir_);
    relayout();
  }
  QPointer<Botao> vivo(this);
  emitirRato(&Controlo::MouseUp, e, botaoRato(e->button()));
  if (!vivo) return;  // the window closed in its MouseUp
  // Copied and reset before Click, whose handler may destroy the button. A release outside the
  // button gives MouseUp without Click.
  const bool duplo = duplo_;
  if (e->button() == Qt::LeftButton) duplo_ = false;
  if (eraPremido && !duplo && rect().contains(e->position().toPoint())) emit Click();
}

void Botao::mouseMoveEvent(QMouseEvent* e) {
  // A move event has no button of its own, so the buttons held down are reported.
  emitirRato(&Controlo::MouseMove, e, botaoRato(e->buttons()));
}

void Botao::keyPressEvent(QKeyEvent* e) {
  QPointer<Botao> vivo(this);
  qint16 tecla = codigoTecla(e), shift = estadoShift(e->modifiers());
  emit KeyDown(tecla, shift);
  if (!vivo) return;
  // 0 means the key has no character: an arrow key gives KeyDown but no KeyPress.
  qint16 ascii = codigoCaracter(e);
  if (ascii != 0) {
    emit KeyPress(ascii);
    if (!vivo) return;
    // The window may have changed the key: 13 gives Click, 0 drops it.
    if (ascii == 13) emit Click();
  }
  // Only the event is touched here, as a Click handler may have destroyed the button.
  e->accept();
}

void Botao::keyReleaseEvent(QKeyEvent* e) {
  qint16 tecla = codigoTecla(e), shift = estadoShift(e->modifiers());
  emit KeyUP(tecla, shift);
  e->accept();
}

void Botao::WriteProperties(PropertyBag& b) const {
  // A value equal to its default is left out of the bag, so the defaults here and in
  // ReadProperties must stay the same.
  const quint32 d = kCorTextoBotao;
  b.WriteProperty(QStringLiteral("LinInfDirCor"), LinInfDirCor(), d);
  b.WriteProperty(QStringLiteral("LinSupEsqCor"), LinSupEsqCor(), d);
  // The fill of its own, not the focus fill.
  b.WriteProperty(QStringLiteral("BackColor"), temFoco_ ? fundoLembrado_ : Backcolor(), d);
  b.WriteProperty(QStringLiteral("CorFoco"), corFoco_, d);
  b.WriteProperty(QStringLiteral("CorEnabled"), corEnabled_, d);
  b.WriteProperty(QStringLiteral("ForeColorFoco"), foreColorFoco_, d);
  b.WriteProperty(QStringLiteral("ForeColor"), foreColor_, d);
  b.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
  gravarFonte(b);
  b.WriteProperty(QStringLiteral("Caption"), legenda_, QStringLiteral("Caption"));
  gravarBorderSize(b);
  gravarPonteiro(b);
  b.WriteProperty(QStringLiteral("Alignment"), int(alinhamento_), int(kAlinhaCentro));
}

void Botao::ReadProperties(const PropertyBag& b) {
  const QSignalBlocker bloqueio(this);  // loading is no property change
  const quint32 d = kCorTextoBotao;
  const quint32 infDir = b.lerCor(QStringLiteral("LinInfDirCor"), d);
  const quint32 supEsq = b.lerCor(QStringLiteral("LinSupEsqCor"), d);
  pintarLinhas(supEsq, infDir);
  corFoco_ = b.lerCor(QStringLiteral("CorFoco"), d);
  corEnabled_ = b.lerCor(QStringLiteral("CorEnabled"), d);
  setFundo(b.lerCor(QStringLiteral("BackColor"), d));
  foreColor_ = b.lerCor(QStringLiteral("ForeColor"), d);
  foreColorFoco_ = b.lerCor(QStringLiteral("ForeColorFoco"), d);
  // The base call skips the colour change and notice of Botao::setEnabled; the caption colour is
  // settled at the end.
  QWidget::setEnabled(b.lerBool(QStringLiteral("Enabled"), true));
  lerFonte(b);
  legenda_ = b.lerTexto(QStringLiteral("Caption"), QStringLiteral("Caption"));
  lerBorderSize(b);
  lerPonteiro(b);
  lerAlinhamento(b, kAlinhaCentro);
  // Laid out once font, caption, border size and alignment are all loaded.
  relayout();
  if (temFoco_) setCorLegenda(foreColorFoco_);
  else corDeRepouso();
}

}  // namespace ctl

CALVENOR_EXPORTAR_CONTROLO(ctl::Botao, "Kelvast.Botao",
                           "Botao de pressionamento com cores diferentes aquando tem o foco...")
