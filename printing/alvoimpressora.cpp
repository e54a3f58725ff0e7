/*
 * Draws each operation twice: at once on a raster page in memory, and as a stored function that
 * enviarPagina() replays on the output device when the page ends. The raster is there because AND
 * drawing and flood fills depend on what is already on the page; where their result cannot be
 * expressed as shapes, a piece of its pixels is sent instead. Output takes one of two routes:
 * whole PDFs appended to one temporary file that entregar() hands over, or direct painting on the
 * QPrinter, where a PDF file is written under a hidden name and renamed once complete. A failure
 * or an interruption is remembered in falhou_ and interrompido_, which entregar() checks.
 */
#include "printing/alvoimpressora.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

#include <QPainterPath>
#include <QPdfWriter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>
#include <tuple>

#include "common/gerirficheiros.h"
#include "controls/quenlit/ean.h"
#include "platform/colors.h"
#include "platform/errosistema.h"

namespace impressao {

AlvoImpressora::AlvoImpressora(QPrinter& impressora, const QString& destino) : impressora_(impressora) {
  ficheiroPdf_ = impressora_.outputFileName();
  // A given destination wins; otherwise a native-format printer is known by its name. Once there
  // is a destination, the output file name is dropped so that it is not used as a PDF to write.
  if (!destino.isEmpty())
    destino_ = destino;
  else if (impressora_.outputFormat() == QPrinter::NativeFormat)
    destino_ = impressora_.printerName();
  if (!destino_.isEmpty()) ficheiroPdf_.clear();
  const QRectF mm = impressora_.pageLayout().paintRect(QPageLayout::Millimeter);
  larguraCm_ = mm.width() / 10.0;
  const int resolucao = std::max(72, impressora_.resolution());
  // The raster stops at 600 dpi to limit memory, and escala_ makes up the difference: at 1200 dpi
  // it is 2, so one raster pixel covers 2 x 2 device units.
  const double dpi = std::min(600, resolucao);
  escala_ = resolucao / dpi;
  // The raster covers the printable area, not the whole paper, so its first pixel is the printable
  // corner.
  imagem_ = AlvoImagem::novaPagina(QSizeF(mm.width() / 10.0, mm.height() / 10.0), dpi);
  // pagina_ paints into imagem_ by reference, so what it draws can be read straight from imagem_
  // by the mask and blank tests.
  pagina_ = std::make_unique<AlvoImagem>(imagem_);
  pagina_->definirSuavizacaoTexto(false);
}

AlvoImpressora::~AlvoImpressora() {
  // The painter has to end before the writer or the printer under it goes away.
  if (pintor_.isActive()) pintor_.end();
  if (!parcial_.isEmpty()) QFile::remove(parcial_);  // a run cut short by an exception
  largarTemporario();  // a print to a printer never handed over
}

QPagedPaintDevice& AlvoImpressora::superficie() {
  if (escritor_) return *escritor_;
  return impressora_;
}

bool AlvoImpressora::comecarTemporario() {
  // The file is opened for the first document and stays open for the later ones of the same job.
  if (fdTemporario_ < 0) {
    try {
      temporario_ = comum::NomeFicheiroTemp();
    } catch (const std::exception& e) {
      razaoFalha_ = QString::fromStdString(e.what());
      return false;
    }
    // NomeFicheiroTemp holds it with a lock until ApagarFicheiroTemp: no sweep takes it.
    fdTemporario_ = ::open(QFile::encodeName(temporario_).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fdTemporario_ < 0) {
      razaoFalha_ = QStringLiteral("Não foi possível abrir o ficheiro temporário %1: %2")
                        .arg(temporario_, plat::razaoSistema(errno));
      largarTemporario();
      return false;
    }
    ficheiroTemporario_ = std::make_unique<QFile>();
    // The QFile leaves the descriptor open when it is destroyed; largarTemporario() closes it.
    if (!ficheiroTemporario_->open(fdTemporario_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
      razaoFalha_ = QStringLiteral("Não foi possível abrir o ficheiro temporário %1: %2")
                        .arg(temporario_, plat::razaoFicheiro(*ficheiroTemporario_));
      largarTemporario();
      return false;
    }
  }
  // Every document after the one before, as a whole PDF of its own.
  inicioDocumento_ = ficheiroTemporario_->size();
  // If the first document took 1000 bytes, the second starts at offset 1000, and that offset goes
  // into its record when it is finished.
  ficheiroTemporario_->seek(inicioDocumento_);
  escritor_ = std::make_unique<QPdfWriter>(ficheiroTemporario_.get());
  escritor_->setPageLayout(impressora_.pageLayout());
  // The stored operations are already in device units of the printer, so the writer must count in
  // the same units.
  escritor_->setResolution(impressora_.resolution());
  escritor_->setTitle(impressora_.docName());
  escritor_->setCreator(impressora_.creator());
  if (!pintor_.begin(escritor_.get())) {
    razaoFalha_ = QStringLiteral("Não foi possível escrever o ficheiro temporário %1").arg(temporario_);
    escritor_.reset();
    return false;
  }
  return true;
}

void AlvoImpressora::concluirTemporario() {
  // The order matters: ending the painter completes the PDF, and only after the flush does the
  // file size give the document's real end.
  pintor_.end();
  escritor_.reset();
  if (!ficheiroTemporario_->flush() || ficheiroTemporario_->error() != QFileDevice::NoError) {
    // A reason recorded earlier is kept, as it is nearer the cause.
    if (razaoFalha_.isEmpty())
      razaoFalha_ = QStringLiteral("Não foi possível escrever o ficheiro temporário %1: %2")
                        .arg(temporario_, plat::razaoFicheiro(*ficheiroTemporario_));
    falhou_ = true;
    return;
  }
  const qint64 fim = ficheiroTemporario_->size();
  // Start, length and sheets: a document from 1000 to 2600 is stored with a length of 1600.
  documentosProntos_.push_back({inicioDocumento_, fim - inicioDocumento_, folhasNoDocumento_});
}

void AlvoImpressora::largarTemporario() {
  // The writer uses the QFile and the QFile uses the descriptor, so they go in that order. The
  // exchanged values make a second call do nothing.
  escritor_.reset();
  ficheiroTemporario_.reset();
  documentosProntos_.clear();
  if (fdTemporario_ >= 0) ::close(std::exchange(fdTemporario_, -1));
  if (!temporario_.isEmpty()) comum::ApagarFicheiroTemp(std::exchange(temporario_, QString()));
}

QString AlvoImpressora::entregar() {
  // An empty answer means no failure to report, which includes having nothing to hand over.
  if (!paraImpressora() || interrompido_) return {};
  // Closes a document still open, so that its last page and its length are in the list before the
  // job is built.
  fimDocumento();
  QString razao = falhou_ ? razaoFalha_ : QString();
  // Without this text a failure with no recorded reason would return an empty string and look like
  // success.
  if (falhou_ && razao.isEmpty()) razao = QStringLiteral("a listagem não pôde ser desenhada");
  if (!falhou_ && !documentosProntos_.empty()) {
    TrabalhoImpressao t;
    t.impressora = destino_;
    t.titulo = impressora_.docName();
    t.ficheiro = temporario_;
    t.documentos = documentosProntos_;
    t.copias = std::max(1, impressora_.copyCount());
    t.agrupar = impressora_.collateCopies();
    const QPageLayout layout = impressora_.pageLayout();
    t.papel = layout.pageSize().key();
    t.paisagem = layout.orientation() == QPageLayout::Landscape;
    switch (impressora_.duplex()) {
      case QPrinter::DuplexNone:
        t.lados = QStringLiteral("one-sided");
        break;
      case QPrinter::DuplexAuto:
        // Automatic duplex follows the orientation: landscape turns on the short edge, portrait on
        // the long one.
        t.lados = t.paisagem ? QStringLiteral("two-sided-short-edge") : QStringLiteral("two-sided-long-edge");
        break;
      case QPrinter::DuplexLongSide:
        t.lados = QStringLiteral("two-sided-long-edge");
        break;
      case QPrinter::DuplexShortSide:
        t.lados = QStringLiteral("two-sided-short-edge");
        break;
    }
    bool parada = false;
    razao = EntregarImpressao(t, &parada);
    // With this set, a later call to entregar() returns at once.
    if (parada) interrompido_ = true;
  }
  // The temporary file goes whatever the outcome, so a job cannot be handed over twice.
  largarTemporario();
  return razao;
}

QRect AlvoImpressora::pixeis(const QRectF& cm) const {
  const QRectF r = cm.normalized();
  // The scale is the raster's, not the device's, so a box lands on the same pixels here as in
  // pagina_.
  const double k = pagina_->pixeisPorCm();
  return QRect(QPoint(pixelDeCm(r.left(), k), pixelDeCm(r.top(), k)),
               QPoint(pixelDeCm(r.right(), k), pixelDeCm(r.bottom(), k)));
}

QRectF AlvoImpressora::dispositivo(const QRect& r) const {
  // Width and height count pixels, so neighbouring boxes meet without a gap: with escala_ 2,
  // columns 3 to 5 become 6 units starting at 6.
  return QRectF(r.left() * escala_, r.top() * escala_, r.width() * escala_, r.height() * escala_);
}

bool AlvoImpressora::mascaraComoCopia(const QRect& r, quint32 cor) const {
  // ANDing gives the colour itself only where the pixel below already has all of its bits. Red
  // FF0000 over white stays FF0000, but over grey 808080 it becomes 800000, and the answer is
  // false. Parts outside the page are ignored.
  const QRgb c = plat::oleColor(cor).rgb() & 0xFFFFFFu;
  const QRect a = r.intersected(imagem_.rect());
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const QRgb* l = reinterpret_cast<const QRgb*>(imagem_.constScanLine(y));
    for (int x = a.left(); x <= a.right(); ++x)
      if ((l[x] & c) != c) return false;
  }
  return true;
}

// White has every bit set, so only pure white pixels pass. A box wholly off the page counts as
// blank.
bool AlvoImpressora::brancoEm(const QRect& r) const { return mascaraComoCopia(r, 0xFFFFFF); }

void AlvoImpressora::recorte(const QRect& r) {
  const QRect a = r.intersected(imagem_.rect());
  if (a.isEmpty()) return;
  // Call this after the raster has been drawn on. The pixels are copied now because the stored
  // function runs later, when the raster may hold something else.
  const QImage pixeisAgora = imagem_.copy(a);
  const QRectF d = dispositivo(a);
  ++recortesRaster_;
  vector([=](QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(d, pixeisAgora);
  });
}

// Must run before the raster receives the mask, since it works out the result from what lies
// below. It stores a fill in the mask colour with boxes on top where the AND gives another colour.
// The returned area is empty when that suffices; otherwise the caller must send it with recorte()
// after drawing.
QRect AlvoImpressora::mascara(const QRect& r, quint32 cor) {
  // Runs of one resulting colour on each row, then runs of equal extent and colour on
  // consecutive rows joined into one box.
  struct Mancha {
    QRect r;
    QRgb cor;
  };
  // Beyond this many boxes a single piece of raster replaces them.
  constexpr size_t kMaximo = 256;
  const QRgb c = plat::oleColor(cor).rgb() & 0xFFFFFFu;
  const QRect a = r.intersected(imagem_.rect());
  std::vector<Mancha> manchas;
  QRect volta;
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const QRgb* l = reinterpret_cast<const QRgb*>(imagem_.constScanLine(y));
    for (int x = a.left(); x <= a.right(); ++x) {
      const QRgb v = l[x] & c;
      // Pixels where the AND gives the mask colour are covered by the plain fill. With mask
      // FFFF00, white gives FFFF00 and is skipped, while black gives 000000 and starts a run.
      if (v == c) continue;
      int fim = x;
      while (fim < a.right() && (l[fim + 1] & c) == v) ++fim;
      manchas.push_back({QRect(x, y, fim - x + 1, 1), v});
      volta |= manchas.back().r;
      x = fim;
    }
  }
  // Sorting by colour, left edge, width and then row puts runs that can be stacked next to each
  // other: width 4 at column 10 on rows 20, 21 and 22 becomes one box of 4 x 3, and a run on row
  // 24 starts another.
  std::sort(manchas.begin(), manchas.end(), [](const Mancha& p, const Mancha& q) {
    return std::tuple(p.cor, p.r.left(), p.r.width(), p.r.top()) <
           std::tuple(q.cor, q.r.left(), q.r.width(), q.r.top());
  });
  std::vector<std::pair<QRectF, QColor>> caixas;
  for (size_t i = 0; i < manchas.size(); ++i) {
    QRect u = manchas[i].r;
    while (i + 1 < manchas.size() && manchas[i + 1].cor == manchas[i].cor &&
           manchas[i + 1].r.left() == u.left() && manchas[i + 1].r.width() == u.width() &&
           manchas[i + 1].r.top() == u.bottom() + 1)
      u.setBottom(manchas[++i].r.bottom());
    // The AND cleared the top byte, but fromRgb ignores it and gives an opaque colour.
    caixas.emplace_back(dispositivo(u), QColor::fromRgb(manchas[i].cor));
    if (caixas.size() > kMaximo) break;
  }
  const QRectF d = dispositivo(r);
  const QColor qc = plat::oleColor(cor);
  if (caixas.size() > kMaximo) {
    // The fill still goes out, because the raster piece covers only the area where the result
    // differs from it.
    vector([=](QPainter& p) { p.fillRect(d, qc); });
    return volta;
  }
  vector([=](QPainter& p) {
    p.fillRect(d, qc);
    for (const auto& [caixa, cc] : caixas) p.fillRect(caixa, cc);
  });
  return {};
}

void AlvoImpressora::escreverTexto(double x, double y, const QString& texto, quint32 cor) {
  sujo_ = true;
  // Text goes on the raster too, so that later masks and blank tests take account of it.
  pagina_->escreverTexto(x, y, texto, cor);
  // The font is taken now: by the time the page is replayed, another may be in force.
  const QFont f = fonteQt(pagina_->fonte());
  const double k = pagina_->pixeisPorCm() * escala_;
  vector([=](QPainter& p) {
    p.setFont(f);
    p.setPen(plat::oleColor(cor));
    // The ascent is measured on the output device, whose resolution can differ from the raster's.
    const QFontMetricsF m(f, p.device());
    p.drawText(QPointF(x * k, y * k + m.ascent()), texto);
  });
}

void AlvoImpressora::preencher(const QRectF& cm, quint32 cor, ModoRaster modo) {
  sujo_ = true;
  const QRect r = pixeis(cm);
  if (modo == ModoRaster::Mascara) {
    if ((cor & 0xFFFFFF) == 0xFFFFFF) return;  // AND with white changes nothing
    // The mask reads the page before the fill changes it, and recorte() copies it afterwards, so
    // these three steps cannot change places.
    const QRect resto = mascara(r, cor);
    pagina_->preencher(cm, cor, modo);
    if (!resto.isEmpty()) recorte(resto);
    return;
  }
  pagina_->preencher(cm, cor, modo);
  const QRectF d = dispositivo(r);
  vector([=](QPainter& p) { p.fillRect(d, plat::oleColor(cor)); });
}

void AlvoImpressora::contorno(const QRectF& cm, quint32 cor, ModoRaster modo) {
  sujo_ = true;
  const QRect r = pixeis(cm);
  // Corners belong to two strips, which does no harm: both strips give a corner pixel the same
  // final colour.
  const QRect lados[4] = {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
                          QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())};
  if (modo == ModoRaster::Mascara) {
    std::vector<QRect> restos;
    // All four strips are examined before the outline is drawn, otherwise they would be compared
    // with the outline itself.
    for (const QRect& l : lados) restos.push_back(mascara(l, cor));
    pagina_->contorno(cm, cor, modo);
    for (const QRect& resto : restos)
      if (!resto.isEmpty()) recorte(resto);
    return;
  }
  pagina_->contorno(cm, cor, modo);
  std::vector<QRectF> d;
  for (const QRect& l : lados) d.push_back(dispositivo(l));
  vector([=](QPainter& p) {
    for (const QRectF& l : d) p.fillRect(l, plat::oleColor(cor));
  });
}

void AlvoImpressora::linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
                           ModoRaster modo) {
  sujo_ = true;
  if (modo == ModoRaster::Mascara) {
    const int m = std::max(1, larguraPx);
    // The box between the two ends has no room for the line's thickness, so it grows by the line
    // width on each side.
    const QRect area = pixeis(QRectF(de, ate)).adjusted(-m, -m, m, m);
    // Where the AND would give just the line's colour, the line goes out as an ordinary one;
    // otherwise the area is sent as pixels.
    if (!mascaraComoCopia(area, cor)) {
      pagina_->linha(de, ate, cor, larguraPx, estilo, modo);
      recorte(area);
      return;
    }
  }
  pagina_->linha(de, ate, cor, larguraPx, estilo, modo);
  const double k = pagina_->pixeisPorCm();
  const double e = escala_;
  vector([=](QPainter& p) {
    const Qt::PenStyle s = estiloCaneta(estilo);
    // The width is in raster pixels, so it is scaled like the positions: 1 px at escala_ 2 is 2
    // device units.
    p.setPen(QPen(plat::oleColor(cor), std::max(1, larguraPx) * e, s, Qt::FlatCap, Qt::MiterJoin));
    // The rounding matches AlvoImagem::linha, which keeps the printed line where the raster has
    // it.
    const QPointF a((std::round(de.x() * k) + 0.5) * e, (std::round(de.y() * k) + 0.5) * e);
    const QPointF b((std::round(ate.x() * k) + 0.5) * e, (std::round(ate.y() * k) + 0.5) * e);
    p.drawLine(a, b);
  });
}

void AlvoImpressora::imagem(const QRectF& cm, const QImage& img, OperacaoImagem op, const QString& origem) {
  sujo_ = true;
  const QRect r = pixeis(cm);
  // ANDing a picture over blank paper is the picture itself.
  if (op == OperacaoImagem::E && !brancoEm(r)) {
    pagina_->imagem(cm, img, op, origem);
    recorte(r);
    return;
  }
  // The blank test above has to come before this, as the picture itself makes the area no longer
  // blank.
  pagina_->imagem(cm, img, op, origem);
  const double k = pagina_->pixeisPorCm() * escala_;
  const QRectF d(cm.left() * k, cm.top() * k, cm.width() * k, cm.height() * k);
  vector([=](QPainter& p) {
    // Smoothing follows the rule of AlvoImagem::imagem: on for a copied picture, off for an ANDed
    // one.
    p.setRenderHint(QPainter::SmoothPixmapTransform, op == OperacaoImagem::Copiar);
    p.drawImage(d, img);
  });
}

void AlvoImpressora::figura(const QRectF& cm, const plat::Figura& f, const QString& origem) {
  if (!f.vectorial()) return AlvoDesenho::figura(cm, f, origem);
  sujo_ = true;
  pagina_->figura(cm, f, origem);
  const double k = pagina_->pixeisPorCm() * escala_;
  const QRectF d(cm.left() * k, cm.top() * k, cm.width() * k, cm.height() * k);
  // The figure is captured by value, because the caller's reference need not last until the page
  // is replayed.
  vector([=](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    f.desenhar(p, d);
    p.setRenderHint(QPainter::Antialiasing, false);
  });
}

bool AlvoImpressora::codigoBarras(const QRectF& cm, const QString& digitos) {
  const QRect r = pixeis(cm);
  // Over blank paper the control's drawing goes out as shapes and text; over anything
  // else the AND of its picture is sent as pixels.
  if (!brancoEm(r) || quenlit::modules(digitos).isEmpty()) return AlvoDesenho::codigoBarras(cm, digitos);
  // From here the two copies differ in kind: the raster gets a picture of the code at its pixel
  // size, the device gets the drawing itself.
  sujo_ = true;
  bool ok = false;
  pagina_->imagem(cm, quenlit::pictureFitted(digitos, r.size(), &ok), OperacaoImagem::E,
                  QStringLiteral("CodBar:") + digitos);
  const double k = pagina_->pixeisPorCm() * escala_;
  const QRectF d(cm.left() * k, cm.top() * k, cm.width() * k, cm.height() * k);
  vector([=](QPainter& p) {
    // The clip keeps the drawing inside its box, and the restore lifts it again for the operations
    // that follow.
    p.save();
    p.setClipRect(d);
    quenlit::drawFitted(p, d, digitos);
    p.restore();
  });
  return true;
}

void AlvoImpressora::inundar(QPoint px, quint32 cor, quint32 limite) {
  sujo_ = true;
  // Pixels of the raster (pixeisPorCm); the runs filled become one shape, runs of equal
  // extent on consecutive rows joined into one rectangle.
  std::vector<QRect> faixas = pagina_->inundarFaixas(px, cor, limite);
  // A start outside the page or on the boundary fills nothing, so there is nothing to store.
  if (faixas.empty()) return;
  // This order places runs of equal left edge and width one below the other, so comparing with the
  // last rectangle is enough to join them.
  std::sort(faixas.begin(), faixas.end(), [](const QRect& a, const QRect& b) {
    return std::tuple(a.left(), a.width(), a.top()) < std::tuple(b.left(), b.width(), b.top());
  });
  std::vector<QRect> unidas;
  for (const QRect& f : faixas) {
    if (!unidas.empty()) {
      QRect& u = unidas.back();
      if (u.left() == f.left() && u.width() == f.width() && u.bottom() + 1 == f.top()) {
        u.setBottom(f.bottom());
        continue;
      }
    }
    unidas.push_back(f);
  }
  QPainterPath forma;
  forma.setFillRule(Qt::WindingFill);
  for (const QRect& u : unidas) forma.addRect(dispositivo(u));
  vector([=](QPainter& p) { p.fillPath(forma, plat::oleColor(cor)); });
}

void AlvoImpressora::enviarPagina() {
  // A page on which nothing was drawn is not sent and opens no document.
  if (!sujo_) return;
  sujo_ = false;
  // The operations are taken out first, so the next page starts empty even when this one fails
  // below.
  auto ops = std::move(vector_);
  vector_.clear();
  if (!documentoAberto_ && paraImpressora()) {
    // A job is sent whole or not at all: after a lost document nothing more is drawn.
    if (falhou_ || !comecarTemporario()) {
      falhou_ = true;
      pagina_->limpar();
      return;
    }
    documentoAberto_ = true;
    folhasNoDocumento_ = 0;
    ++documentos_;
  }
  if (!documentoAberto_) {
    const bool pdf = impressora_.outputFormat() == QPrinter::PdfFormat && !ficheiroPdf_.isEmpty();
    QString destino;
    if (pdf) {
      destino = ficheiroPdf_;
      // Later documents get a number: after a first file lista.pdf, the second is lista-2.pdf.
      if (documentos_ > 0) {
        if (destino.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) destino.chop(4);
        destino += QStringLiteral("-%1.pdf").arg(documentos_ + 1);
      }
      // A hidden name of its own beside the file, so nothing the folder holds is written over.
      const QFileInfo i(destino);
      parcial_ = i.absolutePath() + QStringLiteral("/.") + i.fileName() + QStringLiteral(".parcial");
      for (int n = 2; QFileInfo::exists(parcial_) && n < 10000; ++n)
        parcial_ = i.absolutePath() + QStringLiteral("/.") + i.fileName() + QStringLiteral(".parcial%1").arg(n);
      impressora_.setOutputFileName(parcial_);
    }
    // A printer that cannot start a job leaves the page undrawn; the run goes on.
    if (!pintor_.begin(&impressora_)) {
      falhou_ = true;
      if (pdf) {
        impressora_.setOutputFileName(destino);  // the name the caller reports
        QFile::remove(parcial_);
      }
      parcial_.clear();
      // The raster is wiped on failure too, or the next page would be masked against this one's
      // drawing.
      pagina_->limpar();
      return;
    }
    if (pdf) ficheiros_ << destino;
    documentoAberto_ = true;
    folhasNoDocumento_ = 0;
    ++documentos_;
  }
  // begin() already provides the first page, so a new one is asked for only before later sheets;
  // this also avoids a blank sheet at the end.
  if (folhasNoDocumento_ > 0) superficie().newPage();
  // Pictures and raster pieces keep their pixels (no JPEG in a PDF).
  pintor_.setRenderHint(QPainter::LosslessImageRendering, true);
  // Pens, fonts and hints set by the operations are undone after the page, so each page starts
  // from the same state.
  pintor_.save();
  for (const auto& op : ops) op(pintor_);
  pintor_.restore();
  ++folhasNoDocumento_;
  ++folhas_;
  pagina_->limpar();
}

void AlvoImpressora::novaPagina() { enviarPagina(); }

void AlvoImpressora::concluirPdf() {
  if (parcial_.isEmpty()) return;
  // Call this once the painter has ended, as only then is the file finished. Clearing parcial_
  // first stops the destructor from removing a file already dealt with here.
  const QString parcial = std::exchange(parcial_, QString());
  const QString destino = ficheiros_.isEmpty() ? QString() : ficheiros_.back();
  impressora_.setOutputFileName(destino);
  // Renamed over whatever took the name meanwhile, never deleted first; an incomplete
  // file goes, and the caller finds no complete file of that name.
  if (destino.isEmpty() || !PdfCompleto(parcial) ||
      std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(destino).constData()) != 0)
    QFile::remove(parcial);
}

void AlvoImpressora::fimDocumento() {
  // The pending page goes first, since it may be the one that opens the document.
  enviarPagina();
  if (documentoAberto_) {
    documentoAberto_ = false;
    if (paraImpressora()) return concluirTemporario();
    pintor_.end();
    concluirPdf();
  }
}

void AlvoImpressora::interromperDocumento() {
  interrompido_ = true;
  vector_.clear();
  sujo_ = false;
  pagina_->limpar();
  if (paraImpressora()) {
    // For a printer the whole job is dropped, documents already finished included, because they
    // share the temporary file.
    documentoAberto_ = false;
    if (pintor_.isActive()) pintor_.end();
    largarTemporario();
    return;
  }
  if (!documentoAberto_) return;
  documentoAberto_ = false;
  if (!parcial_.isEmpty()) {
    // Only the PDF in progress is removed, and its name leaves the list; those finished earlier
    // stay.
    pintor_.end();
    QFile::remove(std::exchange(parcial_, QString()));
    impressora_.setOutputFileName(ficheiros_.takeLast());
    return;
  }
  // Printing directly has no partial file to remove, so the job itself is aborted before the
  // painter ends.
  impressora_.abort();
  if (pintor_.isActive()) pintor_.end();
}

bool PdfCompleto(const QString& ficheiro) {
  QFile f(ficheiro);
  if (!f.open(QIODevice::ReadOnly) || f.size() < 16) return false;
  // A PDF ends with this marker, perhaps followed by a line break, so the last 16 bytes are
  // enough. It shows that writing reached the end, not that the contents are valid.
  f.seek(f.size() - 16);
  return f.read(16).contains("%%EOF");
}

}  // namespace impressao
