/*
 * Shows a run's progress in a small frameless window that lives only as long as the run. The hooks
 * share one guarded pointer: inicio creates or reuses the window, bloco adds a block to its
 * pixmap, and fim fills the bar and deletes it. Blocks accumulate in the pixmap, which a child
 * widget copies to the screen at each paint. Until inicio has run, blocks and notices are ignored.
 */
#include "printing/seeespera.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "platform/colors.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/progresso.h"

namespace impressao {

namespace {

// Becomes null by itself when the window is deleted, even by a close (WA_DeleteOnClose), so the
// hooks test it before each use.
QPointer<SeeEspera>& actual() {
  static QPointer<SeeEspera> w;
  return w;
}

// The progress picture: shows the drawing kept in the window.
class ImagemProgresso : public QWidget {
 public:
  ImagemProgresso(const QPixmap& imagem, QWidget* pai) : QWidget(pai), imagem_(imagem) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, imagem_);
  }

 private:
  // A reference, so each paint shows the blocks drawn since the last; the pixmap must outlive
  // every paint.
  const QPixmap& imagem_;
};

void linha(QPainter& p, int x1, int y1, int x2, int y2, quint32 cor) {
  // Two-pixel lines, covering the pixel before the coordinate and the coordinate.
  const int a = plat::twipsToPixels(x1), b = plat::twipsToPixels(y1);
  const int c = plat::twipsToPixels(x2), d = plat::twipsToPixels(y2);
  // With 15 twips to the pixel, y = 15 gives pixel 1, and the line fills rows 0 and 1.
  const QRect r = QRect(QPoint(std::min(a, c) - 1, std::min(b, d) - 1), QPoint(std::max(a, c), std::max(b, d)));
  p.fillRect(r, plat::oleColor(cor));
}

}  // namespace

SeeEspera::SeeEspera(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("SeeEspera"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(plat::twipsToPixels(4815), plat::twipsToPixels(975));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(0x00C2DFE7));
  setPalette(pal);
  setAutoFillBackground(true);

  Label1 = new QLabel(QStringLiteral("A preparar impressão em segundo plano"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(plat::twipsRect(120, 120, 4575, 255));
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  Label1->setFont(f);
  QPalette pl = Label1->palette();
  pl.setColor(QPalette::WindowText, plat::oleColor(0x00D18145));
  Label1->setPalette(pl);

  const QRect r = plat::twipsRect(140, 500, 4520, 330);
  imagem_ = QPixmap(r.size());
  // A new pixmap's contents are undefined until filled.
  imagem_.fill(Qt::white);
  Picture1 = new ImagemProgresso(imagem_, this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(r);

  // Top-right corner of the screen.
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->geometry().x() + s->geometry().width() - width(), s->geometry().y());
}

SeeEspera::~SeeEspera() = default;

SeeEspera* SeeEspera::instancia() { return actual(); }

void SeeEspera::desenharBloco(int k) {
  // Clamped first, since a bare cast to qint16 could wrap. Block 1 starts at x = 5 and block 20 at
  // 14 x 19 + 5 = 271.
  DesenharBlocoProgresso(imagem_, qint16(std::clamp(k, -32768, 32767)), 2, 5, 172, 0, 0);
  Picture1->repaint();
}

void SeeEspera::paintEvent(QPaintEvent*) {
  QPainter p(this);
  constexpr quint32 claro = 0x00DDF0F0, escuro = 0x00A6A6A6;
  linha(p, 0, 15, 4800, 15, claro);
  linha(p, 15, 0, 15, 960, claro);
  linha(p, 120, 840, 4680, 840, claro);
  linha(p, 4680, 480, 4680, 840, claro);
  // The dark edges come after the light ones and so win the corners they share.
  linha(p, 4800, 0, 4800, 960, escuro);
  linha(p, 0, 960, 4800, 960, escuro);
  linha(p, 120, 480, 4680, 480, escuro);
  linha(p, 120, 480, 120, 840, escuro);
}

ProgressoImpressao ProgressoSeeEspera() {
  ProgressoImpressao p;
  p.inicio = [] {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (!actual()) actual() = new SeeEspera;
    SeeEspera* w = actual();
    w->show();
    w->raise();
    // Lets the window system map it once, so the bar is seen during the run; user input
    // waits for the run's own yields (a print's) or its end.
    plat::CederEventos(QEventLoop::ExcludeUserInputEvents);
    // The turn of the event loop above may have closed the window, so the pointer is read again.
    if (actual()) actual()->repaint();
  };
  p.bloco = [](int k) {
    if (actual()) actual()->desenharBloco(k);
  };
  p.fim = [] {
    SeeEspera* w = actual();
    if (!w) return;
    // Short runs skip blocks: 3 elements report only 7, 14 and 21. This fills the gaps.
    for (int k = 1; k <= 20; ++k) w->desenharBloco(k);
    w->lower();
    // Cleared before the delete, so instancia() no longer returns a window being torn down.
    actual() = nullptr;
    w->hide();
    delete w;
  };
  return p;
}

void LigarSeeEspera() {
  DefinirProgressoImpressao(ProgressoSeeEspera());
  DefinirAvisoImpressao([](const QString& texto) {
    if (!actual()) return;
    actual()->Label1->setText(texto);
    // Painted at once, because a wait that does not yield only sleeps and would leave the old text
    // showing.
    actual()->Label1->repaint();
  });
}

}  // namespace impressao
