/*
 * Paints a fixed-size information window by hand and places a single control on it, a button built
 * from a property bag. The constructor prepares the window and button, showEvent centres it and
 * sets the focus, and paintEvent draws all the rest. The button and Escape both end in close(),
 * which also deletes the object.
 */
#include "app/acerca.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "controls/base/abrirjanela.h"
#include "app/recursos.h"
#include "controls/base/controlo.h"
#include "platform/units.h"

namespace programa {

namespace {
constexpr int kLargura = 9630, kAltura = 7470;  // twips
}

Acerca::Acerca(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Acerca"));
  // Closing deletes the object, so it has to be created with new and its pointer not used after
  // the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(recursos::Icone());
  setWindowTitle(QStringLiteral("Acerca do Calvenor2020"));
  setFixedSize(plat::twipsToPixels(kLargura), plat::twipsToPixels(kAltura));

  // Colours are written as 0x00BBGGRR, so 0x00800000 is dark blue and not dark red.
  ctl::PropertyBag bag;
  bag.WriteProperty(QStringLiteral("Caption"), QStringLiteral("Voltar"));
  bag.WriteProperty(QStringLiteral("BackColor"), 0x00C2DFE7u);
  bag.WriteProperty(QStringLiteral("ForeColor"), 0x00800000u);
  bag.WriteProperty(QStringLiteral("ForeColorFoco"), 0x00FFFFFFu);
  bag.WriteProperty(QStringLiteral("CorFoco"), 0x00800000u);
  bag.WriteProperty(QStringLiteral("CorEnabled"), 0x00808080u);
  bag.WriteProperty(QStringLiteral("LinSupEsqCor"), 0x00DDF0F0u);
  bag.WriteProperty(QStringLiteral("LinInfDirCor"), 0x00A6A6A6u);
  bag.WriteProperty(QStringLiteral("BorderSize"), 2);
  bag.WriteProperty(QStringLiteral("Font"), QStringLiteral("Verdana|9|700|0|0|0|0"));
  QStringList erros;
  // Creation can fail and leave ok null, which is why the connection here and the focus in
  // showEvent test it first.
  ok = ctl::CriarControlo(QStringLiteral("Kelvast.Botao"), this, QStringLiteral("ok"), 7680, 6720, 1695,
                     495, bag, &erros);
  if (ok) connect(ok, &ctl::Controlo::Click, this, &Acerca::ok_Click);
  ctl::ReportarControlosEmFalta(objectName(), erros);
}

void Acerca::ok_Click() { close(); }

void Acerca::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect a = s->availableGeometry();
    // rect() starts at (0, 0), so subtracting its centre from the centre of the work area gives
    // the window's top left corner.
    move(a.center() - rect().center());
  }
  if (ok) ok->SetFocus();
}

void Acerca::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

// The order of drawing is the stacking order: the background fills the window first, and the band,
// pictures and texts go over it. The frame comes last so nothing covers it.
void Acerca::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF r = rect();
  p.drawImage(r, recursos::Fundo());
  // Title band.
  QLinearGradient g(0, 0, 0, 150);
  g.setColorAt(0, QColor(0x2A, 0x4E, 0x80));
  g.setColorAt(1, QColor(0x0E, 0x22, 0x44));
  p.fillRect(QRectF(0, 0, r.width(), 150), g);
  p.drawImage(QRectF(0, 150, r.width(), 8), recursos::Faixa());
  p.drawImage(QRectF(24, 18, 112, 112), recursos::Logotipo());
  QFont f(QStringLiteral("Verdana"));
  f.setPixelSize(40);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0xF5, 0xD7, 0x7A));
  p.drawText(QRectF(156, 26, r.width() - 170, 56), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Calvenor2020"));
  f.setPixelSize(15);
  f.setBold(false);
  // The painter holds its own copy of the font, so each change to f needs another setFont.
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(158, 86, r.width() - 170, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Ziruzad ar Ezorez oz Ozavevuz o Veruzivi"));
  // The module pictures in a row.
  const double lado = 84, passo = 112;
  // Five pictures span 4 * 112 + 84 = 532 pixels. In a window 642 pixels wide the row starts at x
  // = 55 and ends at 587.
  const double x0 = (r.width() - (4 * passo + lado)) / 2;
  for (int k = 0; k < 5; ++k) p.drawImage(QRectF(x0 + k * passo, 210, lado, lado), recursos::Modulo(k));
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(QColor(0x40, 0x40, 0x40));
  const char* nomes[5] = {"Caixa", "Bancos", "Terceiros", "Recibos", "Imobilizado"};
  // Each caption box is 84 + 28 = 112 pixels wide, equal to the step, so neighbouring captions
  // meet without overlapping.
  for (int k = 0; k < 5; ++k)
    p.drawText(QRectF(x0 + k * passo - 14, 300, lado + 28, 22), Qt::AlignCenter,
               QString::fromUtf8(nomes[k]));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.setBrush(Qt::NoBrush);
  // Drawn one pixel short, because a one-pixel pen would otherwise put the right and bottom lines
  // outside the window.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace programa
