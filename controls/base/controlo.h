#pragma once
// What every control shares with its host window: the extender members in twips,
// the font object, pointer, caption state and layout, the events as signals with
// reference parameters, and saving and loading through a property bag.
//
// A control derives from Controlo (no frame: the image button) or from Moldura3D
// (background rectangle and the six frame lines), sets its design look in its
// constructor and ends the constructor with relayout().
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/keys.h"

#include "controls/base/fonte.h"
#include "controls/base/propriedades.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace ctl {

inline constexpr quint32 kCorTextoBotao = 0x80000012u;  // system colour 18, the usual default
inline constexpr quint32 kCorTextoDesactivado = 0x80000011u;  // system colour 17, grey text

// Alignment constants.
enum : qint16 { kAlinhaEsquerda = 0, kAlinhaDireita = 1, kAlinhaCentro = 2 };

// Key codes, shift state and button masks are the platform's.
using plat::botaoRato;
using plat::codigoCaracter;
using plat::codigoTecla;
using plat::estadoShift;

class Controlo : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE setLeft)
  Q_PROPERTY(int Top READ Top WRITE setTop)
  Q_PROPERTY(int Width READ Width WRITE setWidth)
  Q_PROPERTY(int Height READ Height WRITE setHeight)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
  // By name, as the access rules set it: the control's own setter.
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

 public:
  explicit Controlo(QWidget* parent = nullptr);
  ~Controlo() override;

  // The ProgID the control is registered under ("Kelvast.Botao").
  virtual QString progId() const = 0;

  // ---- Extender members (twips, relative to the parent) ----
  int Left() const { return geo_.x(); }
  int Top() const { return geo_.y(); }
  int Width() const { return geo_.width(); }
  int Height() const { return geo_.height(); }
  void setLeft(int twips);
  void setTop(int twips);
  void setWidth(int twips);    // negative sizes are taken as 0
  void setHeight(int twips);
  // All four at once (one layout run).
  void Move(int left, int top, int width, int height);
  QRect geometriaTwips() const { return geo_; }
  bool Visible() const { return !isHidden(); }
  // setVisible(bool) is QWidget's own.
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  void SetFocus() { setFocus(Qt::OtherFocusReason); }

  // ---- Shared properties ----
  qint16 Alignment() const { return alinhamento_; }
  // 0, 1 or 2; anything else throws ErroExecucao 380 and changes nothing.
  void setAlignment(qint16 v);
  QString Caption() const { return legenda_; }
  void setCaption(const QString& s);
  quint32 ForeColor() const { return foreColor_; }
  // Stores and shows it on the caption at once.
  virtual void setForeColor(quint32 ole);
  // The caption's font object itself: changing one of its attributes relayouts.
  FonteControlo* Font() const { return fonte_; }
  // Replaces the font by the attributes of f (copied; the control keeps its object).
  void setFont(const FonteControlo& f);
  using QWidget::setFont;
  qint16 MousePointer() const { return ponteiro_; }
  void setMousePointer(qint16 v);  // unknown values show the default pointer
  // The custom pointer picture (bag entry "MouseIcon"); empty for none.
  QByteArray MouseIcon() const { return iconeRato_; }
  void setMouseIcon(const QByteArray& picture);

  // Enabled as the control means it: by default the widget's own state; the check
  // box and the framed label override it to mean the caption's state only.
  // QWidget::setEnabled called through a plain widget pointer, or on a parent, reaches
  // the control as a change event, where it applies the same look (activacaoMudou).
  virtual bool Enabled() const { return isEnabled(); }
  virtual void setEnabled(bool v);

  // ---- Saving and loading ----
  // Reads the bag in the control's order, then runs the layout once.
  virtual void ReadProperties(const PropertyBag& bag) = 0;
  virtual void WriteProperties(PropertyBag& bag) const = 0;

  // ---- Layout ----
  // Runs the control's whole layout (frame, caption, own parts). Called on every
  // resize and wherever a property change asks for it.
  virtual void relayout() = 0;
  // The caption box in twips, as last laid out (shifts of a pressed look included).
  QRect caixaLegenda() const { return caixa_; }
  // Where the caption is drawn, in pixels.
  QRectF caixaLegendaPixeis() const;
  QColor corLegendaMostrada() const;
  quint32 corLegendaOle() const { return corLegenda_; }
  bool legendaActiva() const { return legendaActiva_; }

  // The host's ambient font: what a control starts with, and the font that is not
  // written to the bag. MS Sans Serif 8.25 point unless changed.
  static const FonteControlo& fonteAmbiente();
  static void setFonteAmbiente(const QFont& f);

  // Text size in twips on one line in the caption font.
  QSize medirTexto(const QString& s) const;

 signals:
  void Click();
  void DblClick();
  void KeyPress(qint16& KeyAscii);
  void KeyDown(qint16& KeyAscii, qint16& Shift);
  void KeyUP(qint16& KeyAscii, qint16& Shift);
  void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
  void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
  void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
  // Tells the host a property changed, so a designer saves it.
  void PropertyChanged(const QString& name);
  // The window's focus notifications; focus that only follows window activation or a
  // popup is not reported.
  void GotFocus();
  void LostFocus();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;

  // The widget's enabled state changed by whatever path; the control shows its look for
  // isEnabled(). Nothing by default.
  virtual void activacaoMudou() {}
  // For the controls whose Enabled is the caption's state only: a widget disabled by a
  // direct QWidget::setEnabled(false) greys its caption instead and stays usable, with
  // everything inside it. Call from activacaoMudou. Enabling it again goes through the
  // control's setter or the "Enabled" property: the widget never stopped being enabled,
  // so a plain QWidget::setEnabled(true) is no change and sends no event.
  void desactivarSoALegenda();

  void propriedadeMudou(const QString& name) { emit PropertyChanged(name); }

  // Caption layout (Algorithm "wrapped"): box width W - inset at left margin m,
  // one, two or three lines high (one when more would be needed), centred
  // vertically. A step that cannot be done (negative width) keeps the old value.
  void disporLegendaQuebrada(int inset, int margem);
  // Caption box as large as its one-line text, centred vertically; left edge for
  // Alignment 0 given by the control, 1 at W - (width + 80), 2 at W/2 - width/2.
  void disporLegendaLinha(int esquerdaAlinhamento0);
  void deslocarLegenda(int dx, int dy) { caixa_.translate(dx, dy); update(); }
  void setCorLegenda(quint32 ole);
  void setLegendaActiva(bool v);  // false draws the caption in the disabled-text style
  void setLegendaQuebrada(bool v) { quebrada_ = v; }

 public:
  bool legendaQuebrada() const { return quebrada_; }

 protected:
  void pintarLegenda(QPainter& p) const;

  // Twips to pixel rectangle, each edge rounded on its own.
  static QRectF pixeis(const QRect& twips);

  // Saving helpers shared by the controls' bag orders.
  void gravarFonte(PropertyBag& bag) const;
  void lerFonte(const PropertyBag& bag);
  void gravarPonteiro(PropertyBag& bag) const;  // "MouseIcon", "MousePointer"
  void lerPonteiro(const PropertyBag& bag);
  // Alignment from a bag: values outside 0..2 are ignored (the default stays).
  void lerAlinhamento(const PropertyBag& bag, qint16 def);

  // Mouse events with the conventions of the controls: X, Y in twips relative to
  // the caption box when the pointer is over it, else to the control.
  void emitirRato(void (Controlo::*sinal)(qint16&, qint16&, float&, float&), const QMouseEvent* e,
                  qint16 botao);

  qint16 alinhamento_ = kAlinhaCentro;
  QString legenda_;
  quint32 foreColor_ = kCorTextoBotao;

 private:
  void aplicarGeometria();
  QRect geo_;
  QString tag_;
  FonteControlo* fonte_;
  qint16 ponteiro_ = 0;
  QByteArray iconeRato_;
  QRect caixa_;
  quint32 corLegenda_ = kCorTextoBotao;
  bool legendaActiva_ = true;
  bool quebrada_ = false;
  bool aAplicar_ = false;
};

}  // namespace ctl
