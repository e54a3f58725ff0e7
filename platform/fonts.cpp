#include "platform/fonts.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintDevice>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace plat {

void registerFontSubstitutions() {
  struct Sub {
    const char* windows;
    const char* here;
  };
  static const Sub subs[] = {
      {"Arial", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Helvetica", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Verdana", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"Segoe UI", "DejaVu Sans"},
      {"Lucida Console", "DejaVu Sans Mono"},
  };
  // DejaVu Sans comes second, as the fallback where the first face is not installed.
  for (const Sub& s : subs)
    QFont::insertSubstitutions(QString::fromLatin1(s.windows),
                               {QString::fromLatin1(s.here), QStringLiteral("DejaVu Sans")});
}

namespace {

// Point sizes become pixels at the device's resolution, so the same font can measure differently
// on a printer and on the screen.
double largura(const QFont& f, const QString& texto, const QPaintDevice* d) {
  return d ? QFontMetricsF(f, d).horizontalAdvance(texto) : QFontMetricsF(f).horizontalAdvance(texto);
}

// Holds the design font; its presence also marks a widget as already under ajustarAoTamanho.
const char* const kDesenho = "plat_fonteDesenho";
// True only while ajustar calls setFont, which sends FontChange before it returns.
const char* const kAjustando = "plat_ajustando";

// Sets the fitted font before the widget paints; a font set from outside becomes the new
// design font.
class AjusteTexto : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    // Without the flag, the fitted font would be stored as the design font and the text could
    // never grow back.
    if (e->type() == QEvent::FontChange && !w->property(kAjustando).toBool()) {
      w->setProperty(kDesenho, w->font());
    } else if (e->type() == QEvent::Paint) {
      ajustar(w);
      // True swallows the paint event, or QLabel would draw the whole text over the cut one.
      if (auto* l = qobject_cast<QLabel*>(w)) return pintarCortado(l);
    } else if (e->type() == QEvent::ToolTip) {
      // A label cut with "…" tells its whole text, unless it has a tip of its own.
      auto* l = qobject_cast<QLabel*>(w);
      if (l && l->toolTip().isEmpty() && textoMostrado(l) != l->text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), l->text(), l);
        return true;
      }
    }
    return false;
  }
  static void ajustar(QWidget* w) {
    const int sala = larguraParaTexto(w);
    if (sala < 0) return;
    const QVariant v = w->property(kDesenho);
    const QFont desenho = v.isValid() ? v.value<QFont>() : w->font();
    QString texto;
    if (auto* l = qobject_cast<QLabel*>(w)) texto = l->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) texto = c->currentText();
    const QFont f = fonteQueCabe(desenho, texto, sala, w);
    // setFont asks for another paint; stopping at an unchanged font keeps that from repeating
    // endlessly.
    if (f == w->font()) return;
    w->setProperty(kAjustando, true);
    w->setFont(f);
    w->setProperty(kAjustando, false);
  }

  // A label whose text does not fit even at the smallest readable size is drawn cut with
  // "…", as QLabel draws plain text otherwise; true when it was drawn here.
  static bool pintarCortado(QLabel* l) {
    const QString mostrado = textoMostrado(l);
    if (mostrado == l->text()) return false;
    QPainter p(l);
    (l->*(&AcessoMoldura::drawFrame))(&p);
    QRect sala = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // The same indent rule as in larguraParaTexto; if the two differed, the text would be cut for
    // a room other than the one it is drawn in.
    const int recuo = l->indent() > 0 ? l->indent()
                      : l->indent() < 0 && l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2
                                                               : 0;
    // Resolves leading and trailing for right-to-left layouts, so the indent goes on the side the
    // text really starts from.
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (a & Qt::AlignLeft) sala.setLeft(sala.left() + recuo);
    else if (a & Qt::AlignRight) sala.setRight(sala.right() - recuo);
    l->style()->drawItemText(&p, sala, int(a), l->palette(), l->isEnabled(), mostrado, l->foregroundRole());
    return true;
  }

  // Reaches QFrame's protected frame drawing for a label painted here.
  struct AcessoMoldura : QFrame {
    using QFrame::drawFrame;
  };
};

}  // namespace

QFont fonteQueCabe(const QFont& fonte, const QString& texto, double larguraPx, const QPaintDevice* dispositivo,
                   double menorPontos) {
  // Written as a negation so that a NaN width also returns the font untouched.
  if (texto.isEmpty() || !(larguraPx > 0)) return fonte;
  double w = largura(fonte, texto, dispositivo);
  if (w <= larguraPx) return fonte;
  QFont f = fonte;
  // Half points down, as the listings shrink a cell's font.
  double pontos = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
  // From 8.25 with a minimum of 6 the last size tried is 6.25, since 5.75 would fall below it. A
  // font set in pixels has no point size and starts from 8.25 too.
  while (w > larguraPx && pontos - 0.5 >= menorPontos) {
    pontos -= 0.5;
    f.setPointSizeF(pontos);
    w = largura(f, texto, dispositivo);
  }
  if (w <= larguraPx) return f;
  // Then narrower: start from the proportion and step down until it fits, but no narrower
  // than a letter stays readable on the screen.
  const double dpi = dispositivo && dispositivo->logicalDpiY() > 0 ? dispositivo->logicalDpiY() : 96.0;
  const double pixeis = f.pointSizeF() > 0 ? f.pointSizeF() * dpi / 72.0 : std::max(1, f.pixelSize());
  // At 96 dpi, 6 points are 8 pixels, and 7 / 8 gives a lowest stretch of 88; at 192 dpi the
  // result is 44, so the limit of 50 holds.
  const int menor = std::max(kMenorEstiramento, int(std::ceil(100.0 * kMenorPixeisLegiveis / pixeis)));
  // Letters of 7 pixels or less have nothing left to give, so the font stays unstretched.
  if (menor > 99) return f;
  // A room of 90 for a text 100 wide starts at 90; glyph widths need not follow the stretch
  // exactly, hence the measuring at each step.
  int estica = std::clamp(int(std::floor(100.0 * larguraPx / w)), menor, 99);
  for (;; --estica) {
    f.setStretch(estica);
    // At the lowest stretch the font is returned even if the text is still too wide; callers must
    // cut it.
    if (largura(f, texto, dispositivo) <= larguraPx || estica <= menor) break;
  }
  return f;
}

QString textoQueCabe(const QFont& fonte, const QString& texto, double larguraPx, const QPaintDevice* dispositivo) {
  // The small tolerance keeps a rounding difference from cutting a text that just fits.
  if (largura(fonte, texto, dispositivo) <= larguraPx + 0.01) return texto;
  const int sala = std::max(0, int(std::floor(larguraPx)));
  return dispositivo ? QFontMetrics(fonte, dispositivo).elidedText(texto, Qt::ElideRight, sala)
                     : QFontMetrics(fonte).elidedText(texto, Qt::ElideRight, sala);
}

QString textoMostrado(const QLabel* l) {
  const int sala = larguraParaTexto(l);
  // Only labels under ajustarAoTamanho draw cut; others show what fits of the whole text.
  if (sala < 0 || !l->property(kDesenho).isValid()) return l->text();
  // Uses the label's present font, which is fitted at paint time; after a text change the answer
  // may differ until the next paint.
  return textoQueCabe(l->font(), l->text(), sala, l);
}

int larguraParaTexto(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    // AutoText is put to the same test QLabel uses to choose between plain and rich text.
    if (l->wordWrap() || l->text().contains(u'\n') || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
      return -1;
    // contentsRect already excludes the frame. A width of 100 with margin 2 and indent 4 leaves
    // 92.
    int sala = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0) sala -= l->indent();
    else if (l->indent() < 0 && l->frameWidth() > 0) sala -= l->fontMetrics().horizontalAdvance(u'x') / 2;
    return std::max(0, sala);
  }
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    // The style knows how much the arrow and frame take, so the room is asked of it rather than
    // computed.
    const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return std::max(0, r.width() - 2);
  }
  return -1;
}

void ajustarAoTamanho(QWidget* w) {
  if (!w || (!qobject_cast<QLabel*>(w) && !qobject_cast<QComboBox*>(w))) return;
  // A second call must not add another filter or store an already fitted font as the design.
  if (w->property(kDesenho).isValid()) return;
  w->setProperty(kDesenho, w->font());
  // The widget owns its filter, which is deleted with it.
  w->installEventFilter(new AjusteTexto(w));
  w->update();
}

void ajustarTextos(QWidget* raiz) {
  if (!raiz) return;
  // Searches all depths but leaves out `raiz` itself; widgets added later need another call.
  for (QLabel* l : raiz->findChildren<QLabel*>()) ajustarAoTamanho(l);
  for (QComboBox* c : raiz->findChildren<QComboBox*>()) ajustarAoTamanho(c);
}

}  // namespace plat
