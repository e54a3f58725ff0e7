/*
 * Draws on a QImage in centimetres: a call scales its coordinates by pxCm_, sets the composition
 * mode it needs and paints through one shared QPainter. pintor() opens that painter on first use,
 * and code that writes pixels directly, such as the flood fill, ends it first so the next drawing
 * call opens it again. Font changes go through aplicarFonte(), which keeps the QFont and its
 * metrics in step for measuring and for placing text. The image belongs to the caller and is held
 * by reference, so the drawing appears in it directly.
 */
#include "printing/alvoimagem.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/colors.h"

namespace impressao {

QFont fonteQt(const FonteAlvo& f) {
  QFont q(f.nome);
  // Qt rejects point sizes of zero or less, so the size is held between 0.1 and kTamanhoMaximoPt.
  q.setPointSizeF(f.tamanho > 0.1 ? std::min(f.tamanho, kTamanhoMaximoPt) : 0.1);
  q.setBold(f.negrito);
  q.setItalic(f.italico);
  q.setUnderline(f.sublinhado);
  // 100 is the natural width and stays unset; other values are held to the 1 to 4000 that QFont
  // accepts.
  if (f.estiramento != 100) q.setStretch(std::clamp(f.estiramento, 1, 4000));
  return q;
}

QImage AlvoImagem::novaPagina(QSizeF papelCm, double dpi) {
  // A4 at 96 dpi: 96 / 2.54 is 37.795 px per cm, so 21 x 29.7 cm becomes 794 x 1123 pixels, and
  // the resolution is stored as 3780 dots per metre, from which the constructor takes the scale
  // back.
  const double pxCm = dpi / 2.54;
  const int w = std::max(1, int(std::lround(papelCm.width() * pxCm)));
  const int h = std::max(1, int(std::lround(papelCm.height() * pxCm)));
  QImage img(w, h, QImage::Format_RGB32);
  const int dpm = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  return img;
}

AlvoImagem::AlvoImagem(QImage& imagem) : img_(imagem) {
  // The converted image replaces the caller's own through the reference. The flood fill depends on
  // this format, as it reads each row as 32-bit QRgb values.
  if (img_.format() != QImage::Format_RGB32) img_ = img_.convertToFormat(QImage::Format_RGB32);
  // An image without a resolution is taken as a 96 dpi screen.
  pxCm_ = img_.dotsPerMeterX() > 0 ? img_.dotsPerMeterX() / 100.0 : 96.0 / 2.54;
  fonte_ = FonteAlvo{QStringLiteral("Arial"), 10};
  aplicarFonte();
}

AlvoImagem::~AlvoImagem() {
  if (p_.isActive()) p_.end();
}

QPainter& AlvoImagem::pintor() {
  // A null image leaves the painter inactive. The hints are set here because begin() resets the
  // painter's state.
  if (!p_.isActive() && !img_.isNull()) {
    p_.begin(&img_);
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, suavizar_);
  }
  return p_;
}

void AlvoImagem::aplicarFonte() {
  qfonte_ = fonteQt(fonte_);
  // Measuring against the image makes point sizes resolve at its resolution, so dividing by pxCm_
  // gives true centimetres.
  metricas_.emplace(qfonte_, &img_);
}

void AlvoImagem::definirFonte(const FonteAlvo& fonte) {
  if (fonte == fonte_) return;
  fonte_ = fonte;
  aplicarFonte();
}

double AlvoImagem::larguraTexto(const QString& texto) {
  if (texto.isEmpty() || !metricas_) return 0;
  return metricas_->horizontalAdvance(texto) / pxCm_;
}

double AlvoImagem::alturaTexto(const QString&) {
  if (!metricas_) return 0;
  return metricas_->height() / pxCm_;
}

void AlvoImagem::escreverTexto(double x, double y, const QString& texto, quint32 cor) {
  if (texto.isEmpty() || !metricas_) return;
  QPainter& p = pintor();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QFont f = qfonte_;
  if (!suavizar_) f.setStyleStrategy(QFont::NoAntialias);
  p.setFont(f);
  p.setPen(plat::oleColor(cor));
  // y is the top of the line, while drawText wants the baseline, hence the added ascent.
  p.drawText(QPointF(x * pxCm_, y * pxCm_ + metricas_->ascent()), texto);
}

QRect AlvoImagem::pixeis(const QRectF& cm) const {
  // Normalizing lets a box be given from any corner. As both corner pixels count, a box of no
  // width still covers one column.
  const QRectF r = cm.normalized();
  return QRect(QPoint(pixelDeCm(r.left(), pxCm_), pixelDeCm(r.top(), pxCm_)),
               QPoint(pixelDeCm(r.right(), pxCm_), pixelDeCm(r.bottom(), pxCm_)));
}

void AlvoImagem::modo(ModoRaster m) {
  pintor().setCompositionMode(m == ModoRaster::Mascara ? QPainter::RasterOp_SourceAndDestination
                                                       : QPainter::CompositionMode_Source);
}

void AlvoImagem::preencher(const QRectF& cm, quint32 cor, ModoRaster m) {
  const QRect r = pixeis(cm);
  if (!std::isfinite(cm.width()) || !std::isfinite(cm.height())) return;
  modo(m);
  pintor().fillRect(r, plat::oleColor(cor));
}

void AlvoImagem::contorno(const QRectF& cm, quint32 cor, ModoRaster m) {
  const QRect r = pixeis(cm);
  modo(m);
  QPainter& p = pintor();
  p.setPen(QPen(plat::oleColor(cor), 0));
  p.setBrush(Qt::NoBrush);
  // Four edges drawn apart so the corners are not ANDed twice.
  const QColor c = plat::oleColor(cor);
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  if (r.height() > 1) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  // The sides leave out the corner rows: a box 5 wide and 4 high gets two rows of 5 pixels and two
  // sides of 2. A box one or two rows high has no sides left to draw.
  if (r.height() > 2) {
    p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), c);
    if (r.width() > 1) p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), c);
  }
}

void AlvoImagem::linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
                       ModoRaster m) {
  modo(m);
  QPainter& p = pintor();
  const Qt::PenStyle s = estiloCaneta(estilo);
  QPen pen(plat::oleColor(cor), std::max(1, larguraPx), s, Qt::FlatCap, Qt::MiterJoin);
  p.setPen(pen);
  // The half pixel puts the ends on pixel centres, so a thin line falls on one row or column
  // instead of between two.
  const QPointF a(std::round(de.x() * pxCm_) + 0.5, std::round(de.y() * pxCm_) + 0.5);
  const QPointF b(std::round(ate.x() * pxCm_) + 0.5, std::round(ate.y() * pxCm_) + 0.5);
  if (a == b) p.drawPoint(a);
  else p.drawLine(a, b);
}

void AlvoImagem::imagem(const QRectF& cm, const QImage& imagem, OperacaoImagem op, const QString&) {
  if (imagem.isNull()) return;
  const QRectF alvo(cm.left() * pxCm_, cm.top() * pxCm_, cm.width() * pxCm_, cm.height() * pxCm_);
  // Written as a negation so that NaN sizes are turned away too.
  if (!(alvo.width() > 0) || !(alvo.height() > 0)) return;
  QPainter& p = pintor();
  if (op == OperacaoImagem::E) {
    // Smoothing would invent in-between colours at the picture's edges, and the AND would then mix
    // them into the page.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(alvo, imagem.convertToFormat(QImage::Format_RGB32));
  } else {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(alvo, imagem);
  }
  p.setCompositionMode(QPainter::CompositionMode_Source);
}

void AlvoImagem::figura(const QRectF& cm, const plat::Figura& f, const QString& origem) {
  if (!f.vectorial()) return AlvoDesenho::figura(cm, f, origem);
  const QRectF alvo(cm.left() * pxCm_, cm.top() * pxCm_, cm.width() * pxCm_, cm.height() * pxCm_);
  if (!(alvo.width() > 0) || !(alvo.height() > 0)) return;
  QPainter& p = pintor();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Only figures are smoothed; the hint goes off again because the other shapes rely on whole
  // pixels.
  p.setRenderHint(QPainter::Antialiasing, true);
  f.desenhar(p, alvo);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
}

void AlvoImagem::inundar(QPoint px, quint32 cor, quint32 limite) { inundarFaixas(px, cor, limite); }

std::vector<QRect> AlvoImagem::inundarFaixas(QPoint px, quint32 cor, quint32 limite) {
  std::vector<QRect> faixas;
  // Pixels are changed directly, so the painter lets go of the image first.
  if (p_.isActive()) p_.end();
  const int w = img_.width(), h = img_.height();
  if (px.x() < 0 || px.y() < 0 || px.x() >= w || px.y() >= h) return faixas;
  // The top byte of an RGB32 pixel carries no colour, so it is forced to FF on both sides of the
  // comparison.
  const QRgb borda = plat::oleColor(limite).rgb() | 0xFF000000u;
  const QRgb enche = plat::oleColor(cor).rgb() | 0xFF000000u;
  auto linhaPx = [&](int y) { return reinterpret_cast<QRgb*>(img_.scanLine(y)); };
  auto livre = [&](const QRgb* l, int x) { return (l[x] | 0xFF000000u) != borda; };
  if (!livre(linhaPx(px.y()), px.x())) return faixas;
  // A filled pixel usually still differs from the boundary colour, so without this map the fill
  // would visit it again and never end.
  std::vector<quint8> visto(size_t(w) * size_t(h), 0);
  std::vector<QPoint> pilha{px};
  while (!pilha.empty()) {
    const QPoint s = pilha.back();
    pilha.pop_back();
    QRgb* l = linhaPx(s.y());
    quint8* v = visto.data() + size_t(s.y()) * size_t(w);
    // The same pixel can be queued from several runs, so it may have been filled since it was
    // pushed.
    if (v[s.x()] || !livre(l, s.x())) continue;
    // The run widens both ways to the boundary or the page edge: with boundary pixels at 2 and 7
    // and a start at 4, it covers 3 to 6.
    int a = s.x(), b = s.x();
    while (a > 0 && !v[a - 1] && livre(l, a - 1)) --a;
    while (b < w - 1 && !v[b + 1] && livre(l, b + 1)) ++b;
    for (int x = a; x <= b; ++x) {
      l[x] = enche;
      v[x] = 1;
    }
    faixas.emplace_back(a, s.y(), b - a + 1, 1);
    for (int dy : {-1, 1}) {
      const int y = s.y() + dy;
      if (y < 0 || y >= h) continue;
      const QRgb* ln = linhaPx(y);
      const quint8* vn = visto.data() + size_t(y) * size_t(w);
      // One seed for each free stretch of the neighbouring row is enough, since the seed widens to
      // the whole stretch when it is taken.
      bool dentro = false;
      for (int x = a; x <= b; ++x) {
        const bool ok = !vn[x] && livre(ln, x);
        if (ok && !dentro) pilha.emplace_back(x, y);
        dentro = ok;
      }
    }
  }
  return faixas;
}

void AlvoImagem::limpar() {
  if (p_.isActive()) p_.end();
  img_.fill(Qt::white);
}

}  // namespace impressao
