/*
 * Base of the program's controls: it keeps position and size in twips, lays out and paints a
 * caption, and handles font, pointer, mouse and focus. The twips rectangle is the reference and
 * the widget's pixels are derived from it, except when something outside resizes or moves the
 * widget. Setters store the value, redo the layout where it matters, and then report the change
 * through propriedadeMudou. The caption box is computed in twips by one of two layout methods and
 * is later used both for painting and for mouse coordinates.
 */
#include "controls/base/controlo.h"

#include <QFocusEvent>

#include <QCursor>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "controls/base/entregatecla.h"
#include "controls/base/erroexecucao.h"
#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/units.h"

namespace ctl {

// ---- ambient font ----

namespace {
FonteControlo*& ambiente() {
  // Leaked on purpose: controls may outlive static destruction order.
  static FonteControlo* f = new FonteControlo();
  return f;
}
}  // namespace

const FonteControlo& Controlo::fonteAmbiente() { return *ambiente(); }
// Existing controls are not told: a control takes the ambient font when it is built, and again in
// lerFonte when its bag holds no usable font.
void Controlo::setFonteAmbiente(const QFont& f) { ambiente()->assign(f); }

// ---- Controlo ----

Controlo::Controlo(QWidget* parent) : QWidget(parent), fonte_(new FonteControlo(this)) {
  // Assigned before the connection below is made, so construction triggers no layout and reports
  // no property change.
  fonte_->assign(fonteAmbiente());
  setMouseTracking(true);
  connect(fonte_, &FonteControlo::changed, this, [this] {
    relayout();
    update();
    propriedadeMudou(QStringLiteral("Font"));
  });
}

Controlo::~Controlo() = default;

// The flag makes resizeEvent and moveEvent ignore the events setGeometry sends at once; otherwise
// pixel rounding could overwrite the exact twips. Since resizeEvent then returns early, the layout
// has to be run here.
void Controlo::aplicarGeometria() {
  aAplicar_ = true;
  setGeometry(plat::twipsRect(geo_.x(), geo_.y(), geo_.width(), geo_.height()));
  aAplicar_ = false;
  relayout();
  update();
}

void Controlo::setLeft(int twips) { geo_.moveLeft(twips); aplicarGeometria(); }
void Controlo::setTop(int twips) { geo_.moveTop(twips); aplicarGeometria(); }
void Controlo::setWidth(int twips) { geo_.setWidth(std::max(0, twips)); aplicarGeometria(); }
void Controlo::setHeight(int twips) { geo_.setHeight(std::max(0, twips)); aplicarGeometria(); }
void Controlo::Move(int left, int top, int width, int height) {
  geo_ = QRect(left, top, std::max(0, width), std::max(0, height));
  aplicarGeometria();
}

void Controlo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Qt holds back a hidden widget's resize event until it is shown, when the flag is already
  // false. The comparisons below then keep the twips as they were set.
  if (aAplicar_) return;
  // Sized by pixels from outside: keep the twips unless they still round to it.
  if (plat::twipsToPixels(geo_.width()) != width()) geo_.setWidth(plat::pixelsToTwips(width()));
  if (plat::twipsToPixels(geo_.height()) != height()) geo_.setHeight(plat::pixelsToTwips(height()));
  relayout();
}

// No layout is needed after a move, because the caption box is relative to the control.
void Controlo::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (aAplicar_) return;
  if (plat::twipsToPixels(geo_.x()) != x()) geo_.moveLeft(plat::pixelsToTwips(x()));
  if (plat::twipsToPixels(geo_.y()) != y()) geo_.moveTop(plat::pixelsToTwips(y()));
}

// The range is checked before anything is stored, so a rejected value leaves the control
// unchanged. lerAlinhamento instead replaces a bad stored value with the default.
void Controlo::setAlignment(qint16 v) {
  if (v < 0 || v > 2)
    throw ErroExecucao(kErroValorPropriedade, QStringLiteral("Valor de propriedade inválido"));
  alinhamento_ = v;
  relayout();
  update();
  propriedadeMudou(QStringLiteral("Alignment"));
}

void Controlo::setCaption(const QString& s) {
  legenda_ = s;
  relayout();
  update();
  propriedadeMudou(QStringLiteral("Caption"));
}

// Sets both the property and the colour the caption is drawn in. setCorLegenda alone changes just
// the drawn colour and leaves ForeColor as it was.
void Controlo::setForeColor(quint32 ole) {
  foreColor_ = ole;
  setCorLegenda(ole);
  propriedadeMudou(QStringLiteral("ForeColor"));
}

void Controlo::setFont(const FonteControlo& f) {
  // The object's changed() runs the layout when an attribute differs.
  fonte_->assign(f);
  relayout();
  update();
  propriedadeMudou(QStringLiteral("Font"));
}

// Values 1 to 15 index the table, so 11 gives the wait cursor, and 99 uses the control's own
// picture. For 0, a value outside the table or a picture that does not load, the control's cursor
// is unset and the parent's shows through. The number is stored as given in every case.
void Controlo::setMousePointer(qint16 v) {
  ponteiro_ = v;
  static const Qt::CursorShape formas[] = {
      Qt::ArrowCursor,    Qt::ArrowCursor,   Qt::CrossCursor,   Qt::IBeamCursor,
      Qt::ArrowCursor,    Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
      Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor, Qt::WaitCursor,
      Qt::ForbiddenCursor, Qt::BusyCursor,   Qt::WhatsThisCursor, Qt::SizeAllCursor};
  if (v == 99) {
    QPixmap px;
    if (!iconeRato_.isEmpty() && px.loadFromData(iconeRato_)) setCursor(QCursor(px));
    else unsetCursor();
  } else if (v > 0 && v < static_cast<qint16>(std::size(formas))) {
    setCursor(formas[v]);
  } else {
    unsetCursor();
  }
  propriedadeMudou(QStringLiteral("MousePointer"));
}

void Controlo::setMouseIcon(const QByteArray& picture) {
  iconeRato_ = picture;
  // With another pointer in force the picture is just kept, until MousePointer becomes 99.
  if (ponteiro_ == 99) setMousePointer(99);
}

void Controlo::setEnabled(bool v) {
  QWidget::setEnabled(v);
  propriedadeMudou(QStringLiteral("Enabled"));
}

void Controlo::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Qt sends this event for a change inherited from the parent too, so activacaoMudou runs in both
  // cases.
  if (e->type() == QEvent::EnabledChange) activacaoMudou();
}

// Swaps a real disabling for a caption that merely looks disabled. Re-enabling can run
// activacaoMudou again before this method ends; a nested call stops at the first test, because the
// control's own disabling is already lifted.
void Controlo::desactivarSoALegenda() {
  // Only the control's own disabling: one inherited from a parent is the parent's.
  if (isEnabled() || !testAttribute(Qt::WA_ForceDisabled)) return;
  setLegendaActiva(false);
  QWidget::setEnabled(true);  // gives back the control and what it holds
  propriedadeMudou(QStringLiteral("Enabled"));
}

QColor Controlo::corLegendaMostrada() const { return plat::oleColor(corLegenda_); }

void Controlo::setCorLegenda(quint32 ole) {
  corLegenda_ = ole;
  update();
}

void Controlo::setLegendaActiva(bool v) {
  legendaActiva_ = v;
  update();
}

// Measures the text as one unwrapped line, in twips; the height is that of a single line whatever
// the text.
QSize Controlo::medirTexto(const QString& s) const {
  const QFontMetricsF fm(fonte_->qfont(), this);
  return QSize(plat::roundToInt(fm.horizontalAdvance(s) * plat::kTwipsPerPixel),
               plat::roundToInt(fm.height() * plat::kTwipsPerPixel));
}

namespace {
// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int metadeArredondada(double v) { return static_cast<int>(std::floor(v + 0.5)); }
}  // namespace

void Controlo::disporLegendaQuebrada(int inset, int margem) {
  quebrada_ = true;
  const QSize m = medirTexto(legenda_);
  const int L = m.width(), h = m.height();
  const int W = Width(), H = Height();
  const int bw = W - inset;
  QRect c = caixa_;
  if (bw >= 0) c.setWidth(bw);  // a negative width keeps the previous one
  c.moveLeft(margem);
  int bh = h;
  if (bw > L) bh = h;
  else if (2LL * bw >= L) bh = 2 * h;
  else if (3LL * bw >= L) bh = 3 * h;
  c.setHeight(bh);
  c.moveTop(metadeArredondada(H / 2.0 - bh / 2.0));
  caixa_ = c;
}

// The argument counts only for left alignment. In a control 3000 wide with a text of 1000, right
// alignment starts at 1920, leaving 80 twips free, and centring starts at 1000.
void Controlo::disporLegendaLinha(int esquerdaAlinhamento0) {
  quebrada_ = false;
  const QSize m = medirTexto(legenda_);
  const int W = Width(), H = Height();
  int left = esquerdaAlinhamento0;
  if (alinhamento_ == kAlinhaDireita) left = W - (m.width() + 80);
  else if (alinhamento_ == kAlinhaCentro) left = metadeArredondada(W / 2.0 - m.width() / 2.0);
  caixa_ = QRect(left, metadeArredondada(H / 2.0 - m.height() / 2.0), m.width(), m.height());
}

// Each edge is converted by itself and the size taken from the difference, so boxes that share an
// edge in twips share it in pixels. The far edge is x plus width because QRect::right() is one
// less.
QRectF Controlo::pixeis(const QRect& t) {
  const int l = plat::twipsToPixels(t.x()), tp = plat::twipsToPixels(t.y());
  const int r = plat::twipsToPixels(t.x() + t.width()), b = plat::twipsToPixels(t.y() + t.height());
  return QRectF(l, tp, r - l, b - tp);
}

QRectF Controlo::caixaLegendaPixeis() const {
  const QRectF r = pixeis(caixa_);
  // The box was laid out in twips; at whole pixels it may be a pixel narrower than the
  // lines it was measured for, which must not wrap once more.
  return quebrada_ ? r.adjusted(-1, 0, 1, 0) : r;
}

void Controlo::pintarLegenda(QPainter& p) const {
  if (legenda_.isEmpty()) return;
  const QRectF r = caixaLegendaPixeis();
  int flags = alinhamento_ == kAlinhaDireita  ? Qt::AlignRight
              : alinhamento_ == kAlinhaCentro ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
  // The layout has already centred the box vertically, so the text starts at its top.
  flags |= Qt::AlignTop;
  p.save();
  p.setFont(fonte_->qfont());
  if (quebrada_) {
    flags |= Qt::TextWordWrap;
    // A caption longer than its box shows what fits (its first line).
    p.setClipRect(pixeis(caixa_).adjusted(-1, -1, 1, 1));
  } else {
    // The box is as wide as the measured text, so clipping could cut the last pixel lost in
    // rounding.
    flags |= Qt::TextDontClip | Qt::TextSingleLine;
  }
  if (legendaActiva_) {
    p.setPen(corLegendaMostrada());
    p.drawText(r, flags, legenda_);
  } else {
    // Disabled-text style: engraved grey over a white shadow.
    p.setPen(plat::oleColor(plat::systemColor(plat::kButtonHighlight)));
    p.drawText(r.translated(1, 1), flags, legenda_);
    p.setPen(plat::oleColor(plat::systemColor(plat::kGrayText)));
    p.drawText(r, flags, legenda_);
  }
  p.restore();
}

// A font equal to the ambient one is left out of the bag, so on loading the control takes whatever
// ambient font is then in force.
void Controlo::gravarFonte(PropertyBag& bag) const {
  if (fonte_->sameAs(fonteAmbiente())) bag.remove(QStringLiteral("Font"));
  else bag.WriteProperty(QStringLiteral("Font"), fonte_->toText());
}

void Controlo::lerFonte(const PropertyBag& bag) {
  const QString t = bag.lerTexto(QStringLiteral("Font"), {});
  const QSignalBlocker b(fonte_);  // the layout runs once at the end of loading
  if (t.isEmpty() || !fonte_->fromText(t)) fonte_->assign(fonteAmbiente());
}

void Controlo::gravarPonteiro(PropertyBag& bag) const {
  if (!iconeRato_.isEmpty()) bag.WriteProperty(QStringLiteral("MouseIcon"), iconeRato_);
  bag.WriteProperty(QStringLiteral("MousePointer"), static_cast<int>(ponteiro_), 0);
}

void Controlo::lerPonteiro(const PropertyBag& bag) {
  iconeRato_ = bag.lerBytes(QStringLiteral("MouseIcon"));
  // The picture is read first because setMousePointer needs it for 99; the blocker keeps loading
  // from emitting the control's signals.
  const QSignalBlocker b(this);
  setMousePointer(bag.lerInt16(QStringLiteral("MousePointer"), 0));
}

void Controlo::lerAlinhamento(const PropertyBag& bag, qint16 def) {
  const qint16 v = bag.lerInt16(QStringLiteral("Alignment"), def);
  alinhamento_ = (v >= 0 && v <= 2) ? v : def;
}

// Coordinates go out in twips, measured from the caption box when the mouse is over it: with the
// box at 300,100 a point at 450,150 is reported as 150,50. Handlers receive references to local
// copies, so what they change is dropped.
void Controlo::emitirRato(void (Controlo::*sinal)(qint16&, qint16&, float&, float&),
                         const QMouseEvent* e, qint16 botao) {
  float x = static_cast<float>(e->position().x() * plat::kTwipsPerPixel);
  float y = static_cast<float>(e->position().y() * plat::kTwipsPerPixel);
  if (!legenda_.isEmpty() && QRectF(caixa_).contains(x, y)) {
    x -= static_cast<float>(caixa_.x());
    y -= static_cast<float>(caixa_.y());
  }
  qint16 shift = estadoShift(e->modifiers());
  emit (this->*sinal)(botao, shift, x, y);
}

// Focus that moves because a window is activated or a popup opens or closes does not count, so
// switching to another program and back raises neither GotFocus nor LostFocus.
static bool focoDaJanela(const QFocusEvent* e) {
  return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void Controlo::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (!focoDaJanela(e)) EntregaTecla::quandoEntregue(this, [this] { emit GotFocus(); });
}

void Controlo::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (!focoDaJanela(e)) EntregaTecla::quandoEntregue(this, [this] { emit LostFocus(); });
}

}  // namespace ctl
