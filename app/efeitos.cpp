#include "app/efeitos.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "platform/imagem.h"
#include "platform/counters.h"
#include "platform/recordfile.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace programa {

namespace {

bool capturaNativa = true;

// A widget's place in twips: the controls and pictures keep their own exact
// twips; other widgets are converted from pixels.
QRect geometriaTwips(const QWidget& w) {
  const QVariant l = w.property("Left"), t = w.property("Top"), wd = w.property("Width"),
                 h = w.property("Height");
  if (l.isValid() && t.isValid() && wd.isValid() && h.isValid())
    return QRect(l.toInt(), t.toInt(), wd.toInt(), h.toInt());
  const QRect g = w.geometry();
  return QRect(plat::pixelsToTwips(g.x()), plat::pixelsToTwips(g.y()), plat::pixelsToTwips(g.width()),
               plat::pixelsToTwips(g.height()));
}

// Exactly width x height, black where the source has nothing.
QImage recorte(const QImage& fonte, int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(Qt::black);
  if (!fonte.isNull()) {
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), fonte, QRect(left, top, width, height));
  }
  return out;
}

QScreen* ecra() { return QGuiApplication::primaryScreen(); }

}  // namespace

// The screen, or the program's windows but `excluir` where the display gives nothing.
static QImage capturarEcra(const QWidget* excluir);

double ValorEtiquetado(const QByteArray& valor) { return plat::RegContadorVariant::decode(valor).value; }

double ValorDefEfeitos() {
  plat::RecordFile f(QString::fromLatin1(kFicheiroEfeitos), kLayoutDefEfeitosJanela.length(),
                     plat::RecordFile::ReadOnly);
  if (!f.isOpen()) return 0;  // missing or locked: effects on
  const RegDefEfeitosJanela r = f.read(kLayoutDefEfeitosJanela, kRegistoEfeitos);
  return ValorEtiquetado(r.Valor);
}

bool EfeitosLigados() { return !(ValorDefEfeitos() > 1); }

void ArredondarJanela(QWidget& form) {
  const int w = form.width(), h = form.height();
  if (w <= 0 || h <= 0) return;
  QBitmap mascara(w, h);
  mascara.fill(Qt::color0);
  {
    QPainter p(&mascara);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRectF(0, 0, w, h), 10, 10);  // radius 10: the 20 x 20 ellipse
  }
  form.setMask(mascara);
}

void SombraControlo(plat::Imagem& sombra, QWidget& controlo, QWidget& form) {
  if (!EfeitosLigados()) return;
  // The shadow shares the control's container, so it stacks right behind the control
  // and never over a sibling the control covers.
  QWidget* pai = controlo.parentWidget();
  if (pai && sombra.parentWidget() != pai) sombra.setParent(pai);
  // The control's place as it is now: a hidden control moved by pixels (centred) has
  // not yet told its twips.
  QRect c = geometriaTwips(controlo);
  const QRect g = controlo.geometry();
  if (plat::twipsRect(c.x(), c.y(), c.width(), c.height()) != g)
    c = QRect(plat::pixelsToTwips(g.x()), plat::pixelsToTwips(g.y()), plat::pixelsToTwips(g.width()),
              plat::pixelsToTwips(g.height()));
  sombra.Move(c.x() - 100, c.y() + 100, c.width(), c.height());
  sombra.hide();
  const QImage captura = CapturarForm(form);
  // Each point of the box shows the part of the form beneath it.
  const QPoint naForm = pai && pai != &form ? pai->mapTo(&form, sombra.pos()) : sombra.pos();
  sombra.Cls();
  sombra.PaintPicture(captura, -plat::pixelsToTwips(naForm.x()), -plat::pixelsToTwips(naForm.y()),
                      plat::pixelsToTwips(form.width()), plat::pixelsToTwips(form.height()),
                      plat::Imagem::Operacao::CopiaFusao);
  sombra.show();
  sombra.raise();
  controlo.raise();
}

void FundoEcra(plat::Imagem& caixa, QWidget& form) {
  if (!EfeitosLigados()) return;
  // A window just hidden (the download progress, a message) stays on the display
  // until the windows it uncovered repaint; let the display catch up first, or the
  // backdrop keeps a picture of it.
  QGuiApplication::sync();
  // The box's place on the screen, relative to the screen's own origin.
  QScreen* s = caixa.screen() ? caixa.screen() : ecra();
  QPoint pos = caixa.mapToGlobal(QPoint(0, 0));
  QSize tamanho(0, 0);
  if (s) {
    pos -= s->geometry().topLeft();
    tamanho = s->geometry().size();
  }
  // Behind the box: the fallback leaves the box's own window out.
  const QImage captura = capturarEcra(form.window());
  caixa.Cls();
  caixa.PaintPicture(captura, -plat::pixelsToTwips(pos.x()), -plat::pixelsToTwips(pos.y()),
                     plat::pixelsToTwips(tamanho.width()), plat::pixelsToTwips(tamanho.height()));
  plat::CederEventos();
}

QImage CapturarJanela(QWidget& janela, bool soCliente, int left, int top, int width, int height) {
  Q_UNUSED(soCliente);
  return recorte(janela.grab().toImage(), left, top, width, height);
}

QImage CapturarForm(QWidget& form) {
  return CapturarJanela(form, false, 0, 0, form.width(), form.height());
}

QImage ComporJanelasDoPrograma(const QWidget* excluir) {
  QScreen* s = ecra();
  if (!s) return QImage();
  const QRect area = s->geometry();
  QImage img(area.size(), QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  // Back to front as far as Qt tells: the active window last.
  QList<QWidget*> janelas;
  QWidget* activa = QApplication::activeWindow();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized() && w != activa && w != excluir) janelas << w;
  if (activa && activa->isVisible() && activa != excluir) janelas << activa;
  for (QWidget* w : janelas) {
    const QImage conteudo = w->grab().toImage();
    p.drawImage(w->geometry().topLeft() - area.topLeft(), conteudo);
  }
  return img;
}

QImage CapturarEcra() { return capturarEcra(nullptr); }

static QImage capturarEcra(const QWidget* excluir) {
  QScreen* s = ecra();
  if (!s) return QImage();
  if (capturaNativa) {
    const QImage img = s->grabWindow(0).toImage();
    // A display that refuses (or cannot) capture gives nothing.
    if (!img.isNull() && img.width() > 0) {
      const QSize logico = s->geometry().size();
      return img.size() == logico ? img.convertToFormat(QImage::Format_RGB32)
                                  : img.scaled(logico, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                        .convertToFormat(QImage::Format_RGB32);
    }
  }
  return ComporJanelasDoPrograma(excluir);
}

void setCapturaNativa(bool ligada) { capturaNativa = ligada; }

}  // namespace programa
