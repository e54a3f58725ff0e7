/*
 * Draws a focusable button in three layers: a background colour, one of four stored pictures and a
 * wrapped caption. The picture on show (mostrada_) and the caption colour are switched together by
 * focus and enabled changes, with temFoco_ remembering whether the button counts as focused. Mouse
 * and key handlers turn input into signals, and a press only changes the picture's rectangle.
 * Geometry is kept in twips and converted when painting. Loading fills the fields directly, then
 * runs relayout and aspectoRepouso, which depend on the loaded values.
 */
#include "controls/btimg/btimg.h"
#include <QPainterPath>
#include <QLinearGradient>
#include <QBuffer>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "controls/base/registo.h"
#include "platform/colors.h"
#include "platform/format.h"

namespace ctl {

namespace {
constexpr int kRecuoPremido = 50;  // twips the picture shrinks by on each side while pressed
// These strings name the properties both in change notices and in the bag, so a changed spelling
// would no longer find stored values.
const QString kBackColor = QStringLiteral("BackColor"), kCorFoco = QStringLiteral("CorFoco"),
              kCorEnabled = QStringLiteral("CorEnabled"),
              kForeColorFoco = QStringLiteral("ForeColorFoco"),
              kForeColor = QStringLiteral("ForeColor"), kEnabled = QStringLiteral("Enabled"),
              kCaption = QStringLiteral("Caption"), kAlignment = QStringLiteral("Alignment");
// Indexed by Slot, so the order must stay Nrm, Foc, Ena, Pas.
const QString kImagens[4] = {QStringLiteral("ImgNrm"), QStringLiteral("ImgFoc"),
                             QStringLiteral("ImgEna"), QStringLiteral("ImgPas")};

// Focus that comes and goes with the window's activation or a popup is no focus change.
bool soActivacao(const QFocusEvent* e) {
  return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}
}  // namespace

BtImg::BtImg(QWidget* parent) : ctl::Controlo(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the widget before painting, which is why paintEvent has to fill the whole
  // rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  alinhamento_ = ctl::kAlinhaCentro;
  legenda_ = QStringLiteral("Caption");
  foreColor_ = 0x00FFFFFFu;
  // The colour drawn is held apart from foreColor_, so focus and disabling can change it without
  // losing the property's value.
  setCorLegenda(foreColor_);
  Move(0, 0, 1200, 900);
}

void BtImg::setForeColorFoco(quint32 ole) {
  foreColorFoco_ = ole;
  propriedadeMudou(kForeColorFoco);
}

void BtImg::setBackcolor(quint32 ole) {
  backcolor_ = ole;
  update();
  propriedadeMudou(kBackColor);
}

void BtImg::setCorFoco(quint32 ole) {
  corFoco_ = ole;
  propriedadeMudou(kCorFoco);
}

void BtImg::setCorEnabled(quint32 ole) {
  corEnabled_ = ole;
  propriedadeMudou(kCorEnabled);
}

// The file bytes are kept beside the decoded image, so that saving returns them unchanged instead
// of encoding the picture again.
void BtImg::guardar(Slot s, const QByteArray& picture) {
  imgs_[s].bytes = picture;
  // A picture that cannot be read shows the background alone.
  imgs_[s].img = picture.isEmpty() ? QImage() : QImage::fromData(picture);
  if (mostrada_ == s) update();
}

void BtImg::setImgNrm(const QByteArray& picture) {
  guardar(Nrm, picture);
  // Only the picture switches. temFoco_ and the caption colour stay, so a focused button shows
  // this picture with its focus colour until a later state change.
  mostrar(Nrm);
  propriedadeMudou(kImagens[Nrm]);
}
void BtImg::setImgFoc(const QByteArray& picture) {
  guardar(Foc, picture);
  propriedadeMudou(kImagens[Foc]);
}
void BtImg::setImgEna(const QByteArray& picture) {
  guardar(Ena, picture);
  propriedadeMudou(kImagens[Ena]);
}
void BtImg::setImgPas(const QByteArray& picture) {
  guardar(Pas, picture);
  propriedadeMudou(kImagens[Pas]);
}

void BtImg::mostrar(Slot s) {
  mostrada_ = s;
  update();
}

void BtImg::aspectoRepouso() {
  if (isEnabled()) {
    setCorLegenda(foreColor_);
    mostrar(Nrm);
  } else {
    setCorLegenda(corEnabled_);
    mostrar(Ena);
  }
}

void BtImg::setEnabled(bool v) {
  // The base call comes first because losing the focus runs focusOutEvent, which sets a look of
  // its own; the look chosen from v below must be the last one set.
  ctl::Controlo::setEnabled(v);  // a focused button loses the focus here
  if (v) {
    setCorLegenda(foreColor_);
    mostrar(Nrm);
  } else {
    setCorLegenda(corEnabled_);
    mostrar(Ena);
  }
}

void BtImg::activacaoMudou() {
  // Enabled or disabled by any other path (a plain widget pointer, a parent): the same look.
  // A disabled button holds no focus, also when its window was inactive and so sent it
  // no focus-out (a help window opened over it, then its window disabled).
  if (!isEnabled()) temFoco_ = false;
  // A disabled button gets here with temFoco_ just cleared and so takes the disabled look; an
  // enabled one that still has the focus keeps its focus look.
  if (!temFoco_) aspectoRepouso();
}

void BtImg::setBorderSize(qint16 v) {
  // Zero and negative widths are ignored: the old width stays and no layout runs.
  if (v <= 0) return;
  larguraCaneta_ = v;
  relayout();
  update();
}

void BtImg::relayout() {
  // Back to full size, so a layout during a press also ends the shrunken look.
  rectImagem_ = QRect(0, 0, Width(), Height());
  // A caption that wraps in a button 1200 wide gets a box of 1200 - 120 = 1080 starting at x = 60.
  disporLegendaQuebrada(120, 60);
  const QRect c = caixaLegenda();
  // Rounds halves to the even neighbour, then clamps so that the cast cannot overflow: 40000
  // becomes 32767. With a height of 900 and a box 195 high, Topo is 450 - 97.5 = 352.5, stored as
  // 352.
  auto int16 = [](double v) {
    return static_cast<qint16>(qBound(-32768.0, plat::roundHalfEven(v), 32767.0));
  };
  Comprimento = int16(c.width());
  // The box's top is H/2 less half its height, which may fall on a half twip.
  Topo = int16(Height() / 2.0 - c.height() / 2.0);
  Esq = int16(c.x());
  AlturaI = int16(c.height());
  update();
}

// Works from the full size each time, so repeated presses do not add up: 1200 by 900 gives a
// rectangle at 50, 50 of 1100 by 800. A side of 100 twips or less leaves nothing, and paintEvent
// then draws no picture.
void BtImg::premir(bool premido) {
  rectImagem_ = premido ? QRect(0, 0, Width(), Height()).adjusted(kRecuoPremido, kRecuoPremido,
                                                                  -kRecuoPremido, -kRecuoPremido)
                        : QRect(0, 0, Width(), Height());
  update();
}

void BtImg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), plat::oleColor(backcolor_));
  const QImage& img = imgs_[mostrada_].img;
  // The image is null when the slot is empty or its bytes could not be decoded.
  if (!img.isNull() && rectImagem_.width() > 0 && rectImagem_.height() > 0) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pixeis(rectImagem_), img);
  }
  pintarLegenda(p);
}

void BtImg::mousePressEvent(QMouseEvent* e) {
  // Any mouse button gives the pressed look; mouseReleaseEvent decides whether it was a click.
  premir(true);
  e->accept();
}

void BtImg::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a double click: pressed look, but its release clicks nothing.
  duploClique_ = true;
  premir(true);
  e->accept();
}

void BtImg::mouseReleaseEvent(QMouseEvent* e) {
  premir(false);
  e->accept();
  // Read and cleared before the signal, because a Click handler may destroy the button and no
  // member may be touched after it. In press, release, double press, release, the first release
  // emits Click and the second finds the flag set and emits nothing.
  const bool duplo = duploClique_;
  duploClique_ = false;
  if (!duplo && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
    emit Click();
}

void BtImg::keyPressEvent(QKeyEvent* e) {
  e->accept();
  QPointer<BtImg> vivo(this);  // a handler may close the window
  qint16 codigo = ctl::codigoTecla(e), shift = ctl::estadoShift(e->modifiers());
  emit KeyDown(codigo, shift);
  if (!vivo) return;
  // Taken from the event, so a handler that changed codigo does not change the character. Keys
  // without one, such as the arrows, end after KeyDown.
  qint16 ascii = ctl::codigoCaracter(e);
  if (ascii == 0) return;
  // The handler gets ascii by reference and its value decides the click below: 0 cancels Enter,
  // and 13 makes another key act as Enter.
  emit KeyPress(ascii);
  if (!vivo) return;
  if (ascii == 13) emit Click();
}

void BtImg::keyReleaseEvent(QKeyEvent* e) {
  e->accept();
  qint16 codigo = ctl::codigoTecla(e), shift = ctl::estadoShift(e->modifiers());
  emit KeyUP(codigo, shift);
}

void BtImg::focusInEvent(QFocusEvent* e) {
  ctl::Controlo::focusInEvent(e);
  // Set already when the window is merely activated again, since focusOutEvent left it so; the
  // picture and colour on show then stay as they are.
  if (temFoco_) return;
  temFoco_ = true;
  mostrar(Foc);
  setCorLegenda(foreColorFoco_);
}

void BtImg::focusOutEvent(QFocusEvent* e) {
  ctl::Controlo::focusOutEvent(e);
  if (soActivacao(e) || !temFoco_) return;
  temFoco_ = false;
  aspectoRepouso();
}

void BtImg::ReadProperties(const ctl::PropertyBag& bag) {
  const quint32 d = ctl::kCorTextoBotao;
  backcolor_ = bag.lerCor(kBackColor, d);
  corFoco_ = bag.lerCor(kCorFoco, d);
  corEnabled_ = bag.lerCor(kCorEnabled, d);
  foreColor_ = bag.lerCor(kForeColor, d);
  foreColorFoco_ = bag.lerCor(kForeColorFoco, d);
  // Goes past BtImg::setEnabled, which would choose the look before the font, caption and pictures
  // are loaded; aspectoRepouso does it at the end.
  QWidget::setEnabled(bag.lerBool(kEnabled, true));
  lerFonte(bag);
  legenda_ = bag.lerTexto(kCaption, QStringLiteral("Caption"));
  // Uses guardar and not the setters, as setImgNrm would also switch the picture on show.
  for (int s = Nrm; s <= Pas; ++s) guardar(static_cast<Slot>(s), bag.lerBytes(kImagens[s]));
  lerPonteiro(bag);
  lerAlinhamento(bag, ctl::kAlinhaCentro);
  // Must follow the font, caption and alignment, which the caption box depends on.
  relayout();
  aspectoRepouso();
}

// A value equal to its default is left out of the bag, so each default here must match the one
// ReadProperties uses, or an omitted value would load as another. The 2 for Alignment is
// kAlinhaCentro.
void BtImg::WriteProperties(ctl::PropertyBag& bag) const {
  const QVariant d = QVariant::fromValue(ctl::kCorTextoBotao);
  bag.WriteProperty(kBackColor, QVariant::fromValue(backcolor_), d);
  bag.WriteProperty(kCorFoco, QVariant::fromValue(corFoco_), d);
  bag.WriteProperty(kCorEnabled, QVariant::fromValue(corEnabled_), d);
  bag.WriteProperty(kForeColorFoco, QVariant::fromValue(foreColorFoco_), d);
  bag.WriteProperty(kForeColor, QVariant::fromValue(foreColor_), d);
  bag.WriteProperty(kEnabled, isEnabled(), true);
  gravarFonte(bag);
  bag.WriteProperty(kCaption, legenda_, QStringLiteral("Caption"));
  for (int s = Nrm; s <= Pas; ++s) bag.WriteProperty(kImagens[s], imgs_[s].bytes);  // always
  gravarPonteiro(bag);
  bag.WriteProperty(kAlignment, static_cast<int>(alinhamento_), 2);
}

}  // namespace ctl

CALVENOR_EXPORTAR_CONTROLO(ctl::BtImg, "KelvastImg.BtImg", "Botao de Cores diferentes e com foto")

namespace ctl {

namespace {

// Returns PNG file bytes because the picture setters take encoded files. The corners outside the
// plate stay transparent and show the button's background.
QByteArray imagemPlaca(QColor cima, QColor baixo, QColor borda) {
  QImage img(146, 66, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, img.height());
  g.setColorAt(0, cima);
  g.setColorAt(1, baixo);
  QPainterPath caminho;
  // Inset by 1 so that the 2-pixel border, half of it outside the path, just fits: the path runs
  // from 1 to 145 and the stroke from 0 to 146.
  caminho.addRoundedRect(QRectF(1, 1, img.width() - 2, img.height() - 2), 8, 8);
  p.fillPath(caminho, g);
  p.setPen(QPen(borda, 2));
  p.drawPath(caminho);
  // Painting has to be finished before the image is encoded.
  p.end();
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

}  // namespace

const ImagensPlaca& ImagensPlacaPadrao() {
  // Drawn once, at the first call, and shared afterwards. The three plates follow the member order
  // normal, foco, inactivo.
  static const ImagensPlaca i{imagemPlaca(QColor(74, 116, 196), QColor(18, 44, 118), QColor(12, 30, 84)),
                              imagemPlaca(QColor(255, 255, 255), QColor(196, 216, 244), QColor(74, 116, 196)),
                              imagemPlaca(QColor(214, 214, 214), QColor(160, 160, 160), QColor(120, 120, 120))};
  return i;
}

// The button belongs to pai through Qt's parent ownership; without a parent the caller must delete
// it. Colours are OLE values with red in the lowest byte, so 0x00800000 is navy and 0x000000FF is
// red.
BtImg* BotaoPlacaPadrao(QWidget* pai, const QString& nome, const QString& texto) {
  constexpr quint32 kAzul = 0x00800000;
  auto* b = new BtImg(pai);
  b->setObjectName(nome);
  b->setBackcolor(0x80000005);
  b->setForeColor(0x00FFFFFF);
  b->setForeColorFoco(kAzul);
  b->setCorFoco(kAzul);
  b->setCorEnabled(0x000000FF);
  b->Font()->setName(QStringLiteral("MS Sans Serif"));
  b->Font()->setSize(8.25);
  b->Font()->setBold(true);
  b->setImgNrm(ImagensPlacaPadrao().normal);
  b->setImgFoc(ImagensPlacaPadrao().foco);
  b->setImgEna(ImagensPlacaPadrao().inactivo);
  b->setCaption(texto);
  return b;
}

}  // namespace ctl
