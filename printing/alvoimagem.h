#pragma once
// Drawing target over a raster image: the preview page, JPEG export, tests, and the page
// raster behind the printer target. Raster modes and flood fill work on the pixels.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

#include "printing/alvo.h"

namespace impressao {

class AlvoImagem : public AlvoDesenho {
 public:
  // Draws onto `imagem`, which must stay alive and unmoved while the target exists; its
  // resolution (dots per metre) gives the scale. It is converted to RGB32 when needed.
  explicit AlvoImagem(QImage& imagem);
  ~AlvoImagem() override;

  // A white page of `papelCm` at `dpi`, ready for a target.
  static QImage novaPagina(QSizeF papelCm, double dpi);

  double pixeisPorCm() const override { return pxCm_; }
  void definirFonte(const FonteAlvo& fonte) override;
  FonteAlvo fonte() const override { return fonte_; }
  double larguraTexto(const QString& texto) override;
  double alturaTexto(const QString& texto) override;
  void escreverTexto(double x, double y, const QString& texto, quint32 cor) override;
  void preencher(const QRectF& cm, quint32 cor, ModoRaster modo) override;
  void contorno(const QRectF& cm, quint32 cor, ModoRaster modo) override;
  void linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
             ModoRaster modo) override;
  void imagem(const QRectF& cm, const QImage& imagem, OperacaoImagem op,
              const QString& origem) override;
  void figura(const QRectF& cm, const plat::Figura& figura, const QString& origem) override;
  void inundar(QPoint px, quint32 cor, quint32 limite) override;
  // The same flood fill, returning the runs of pixels it filled (one pixel high each).
  std::vector<QRect> inundarFaixas(QPoint px, quint32 cor, quint32 limite);

  // Text edges smoothed (the screen) or not (paper: printers do not smooth, and the pages
  // stay small in PDF files).
  void definirSuavizacaoTexto(bool sim) { suavizar_ = sim; if (p_.isActive()) p_.setRenderHint(QPainter::TextAntialiasing, sim); }

  // Paints the whole page white again.
  void limpar();
  QImage& pagina() { return img_; }

 private:
  QRect pixeis(const QRectF& cm) const;  // the box's corner pixels, both included
  void modo(ModoRaster m);
  QPainter& pintor();
  void aplicarFonte();

  QImage& img_;
  double pxCm_;
  QPainter p_;
  FonteAlvo fonte_;
  QFont qfonte_;
  bool suavizar_ = true;
  std::optional<QFontMetricsF> metricas_;
};

// The QFont of a target font; sizes at or below zero become the smallest Qt accepts.
QFont fonteQt(const FonteAlvo& f);

}  // namespace impressao
