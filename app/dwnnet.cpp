/*
 * Shows a download's progress in a small frameless window that stays on top, driven by callbacks.
 * Opening creates the window, the headers callback gives it the expected size, each piece reports
 * the bytes received so far, and closing disposes of it. A byte count goes into a hidden label,
 * whose change signal refreshes the visible text and draws one block of the bar. The callbacks
 * share one guarded pointer to the window, so a count that arrives after it is gone is dropped.
 */
#include "app/dwnnet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "app/efeitos.h"
#include "controls/base/fonte.h"
#include "controls/base/registo.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"
#include "platform/hiddenlabel.h"
#include "printing/progresso.h"
#include "platform/yield.h"

namespace programa {

namespace {

// Fifteen twips make one pixel here and the division drops the remainder: 6015 gives 401, while
// 440 gives 29.
constexpr int tw(int twips) { return twips / 15; }
QRect twRect(int l, int t, int w, int h) { return QRect(tw(l), tw(t), tw(w), tw(h)); }

// The window's background pictures, drawn here: a light band over the title and a
// soft gradient below it.
QPixmap fundoGradiente(const QSize& s, quint32 topo, quint32 base) {
  QPixmap pm(s);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, s.height());
  g.setColorAt(0, plat::oleColor(topo));
  g.setColorAt(1, plat::oleColor(base));
  p.fillRect(pm.rect(), g);
  return pm;
}

// The colours are OLE values with red in the lowest byte: 0x00FAF0E6 is red E6, green F0, blue FA.
QPixmap fundoTitulo(const QSize& s) { return fundoGradiente(s, 0x00FAF0E6, 0x00E1C8B4); }

QPixmap fundoCorpo(const QSize& s) { return fundoGradiente(s, 0x00E7F0F4, 0x00D0E6EC); }

// QPointer turns null by itself when the window is destroyed, so callers test it before use.
QPointer<DwnNet>& janelaAberta() {
  static QPointer<DwnNet> p;
  return p;
}

}  // namespace

// ---- CaixaImagem ----

CaixaImagem::CaixaImagem(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CaixaImagem::limpar() {
  img_.fill(Qt::white);
  update();
}

// The image follows the box's size, since paintEvent must cover every pixel of an opaque widget.
// Earlier drawing is kept from the top left corner and new area is white. Qt holds a hidden
// widget's resize until it is shown, so the image is null before that.
void CaixaImagem::resizeEvent(QResizeEvent*) {
  QImage novo(size(), QImage::Format_RGB32);
  novo.fill(Qt::white);
  if (!img_.isNull()) QPainter(&novo).drawImage(0, 0, img_);
  img_ = novo;
}

void CaixaImagem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, img_);
}

// ---- DwnNet ----

DwnNet::DwnNet(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DwnNet"));
  setFixedSize(tw(6015), tw(2115));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(0x00D0E6EC));
  setPalette(pal);

  auto* img0 = new QLabel(this);
  img0->setObjectName(QStringLiteral("Image4(0)"));
  img0->setGeometry(twRect(0, 0, 6015, 615));
  img0->setScaledContents(true);
  img0->setPixmap(fundoTitulo(img0->size()));
  // Starts at pixel row 40 while the title band is 41 rows high, so this later sibling covers the
  // band's last row and leaves no gap.
  auto* img1 = new QLabel(this);
  img1->setObjectName(QStringLiteral("Image4(1)"));
  img1->setGeometry(twRect(0, 600, 6015, 1575));
  img1->setScaledContents(true);
  img1->setPixmap(fundoCorpo(img1->size()));

  QString erro;
  ctl::Controlo* criado = ctl::criarControlo(QStringLiteral("Nimbrel.Nimbreluro"), this, &erro);
  auto* titulo = dynamic_cast<ctl::Nimbreluro*>(criado);
  if (!titulo) {
    // The library is linked in as well; its class serves when the registry does not.
    delete criado;
    titulo = new ctl::Nimbreluro(this);
  }
  titulo->setObjectName(QStringLiteral("Nimbreluro1"));
  titulo->Move(120, 120, 5775, 375);
  titulo->Font()->setName(QStringLiteral("Verdana"));
  titulo->Font()->setSize(14.25);
  titulo->setAlignment(2);
  titulo->setForeColor(0x00800000);
  titulo->setBackcolor(0x00FAE6D6);
  titulo->setLinSupEsqCor(0x00E1AA86);
  titulo->setLinInfDirCor(0x00E1AA86);
  titulo->setBorderSize(1);
  titulo->setCaption(QStringLiteral("Download de Ficheiros Necessários"));

  label1_ = new QLabel(QStringLiteral("0 de 0 Bytes"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(twRect(240, 840, 5535, 255));
  label1_->setAlignment(Qt::AlignCenter);
  QPalette lp = label1_->palette();
  lp.setColor(QPalette::WindowText, plat::oleColor(0x00800000));
  label1_->setPalette(lp);

  // Shape1: the bar's white frame.
  auto* moldura = new QLabel(this);
  moldura->setObjectName(QStringLiteral("Shape1"));
  moldura->setGeometry(twRect(240, 1155, 5535, 440));
  moldura->setStyleSheet(QStringLiteral("background: white; border: 1px solid %1; border-radius: 5px;")
                             .arg(plat::oleColor(0x00E1AA86).name()));

  pic_ = new CaixaImagem(this);
  pic_->setObjectName(QStringLiteral("Pic"));
  pic_->setGeometry(twRect(360, 1200, 5295, 350));
  pic_->limpar();

  label2_ = new plat::RotuloOculto(QStringLiteral("Label2"), QStringLiteral("0"), this);
  // Connected after the label got its "0", so the slot first runs with label1_ and pic_ already
  // built.
  connect(label2_, &plat::RotuloOculto::captionChanged, this, &DwnNet::Label2_Change);

  // Load step: centred, rounded corners (20 x 20 pixel ellipse).
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  ArredondarJanela(*this);
}

// Draws a single block per call; those drawn before remain in the box's image. Text that is no
// integer, or a negative block number, leaves the bar untouched.
void DwnNet::DownloadProgress(const QString& intPercent) {
  bool ok = false;
  const int percent = intPercent.trimmed().toInt(&ok);
  if (!ok) return;
  const int bloco = BlocoProgressoDownload(percent);
  if (bloco < 0) return;
  impressao::DesenharBlocoProgresso(pic_->imagem(), bloco, 2, 3, 172, 0, 0);
  pic_->update();
}

void DwnNet::setRecebidos(qint64 bytes) { label2_->setCaption(QString::number(bytes)); }

void DwnNet::Label2_Change(const QString& caption) {
  const qint64 recebidos = caption.toLongLong();
  // NaN, infinite, zero and negative sizes all become 0; 2048.0 becomes 2048.
  const qint64 nmax = std::isfinite(NMax) && NMax > 0 ? qint64(std::llround(NMax)) : 0;
  label1_->setText(TextoProgressoDownload(recebidos, nmax));
  // Without an expected size the bar stays as it is.
  const int percent = PercentagemDownload(recebidos, nmax);
  if (percent >= 0) DownloadProgress(QString::number(percent));
}

QString DwnNet::textoProgresso() const { return label1_->text(); }
const QImage& DwnNet::barra() const { return pic_->imagem(); }

// ---- the progress hook ----

DwnNet* JanelaDownloadAberta() { return janelaAberta().data(); }

ProgressoDownload ProgressoJanelaDownload() {
  ProgressoDownload p;
  p.abrir = [] {
    // A window left open by an earlier download is destroyed first; with none, deleting null does
    // nothing.
    delete janelaAberta().data();
    auto* w = new DwnNet;
    janelaAberta() = w;
    w->show();
    plat::CederEventos();
  };
  p.cabecalhos = [](qint64 nmax) {
    if (DwnNet* w = janelaAberta().data()) {
      w->raise();
      w->NMax = double(nmax);
    }
  };
  p.bloco = [](qint64 recebidos, qint64) {
    if (DwnNet* w = janelaAberta().data()) w->setRecebidos(recebidos);
  };
  p.fechar = [] {
    if (DwnNet* w = janelaAberta().data()) {
      w->hide();
      w->deleteLater();
    }
    // deleteLater waits for the event loop, so the pointer is cleared by hand and the closing
    // window is no longer found meanwhile.
    janelaAberta() = nullptr;
  };
  return p;
}

}  // namespace programa
