#pragma once
// Drawing target over a QPrinter (a CUPS printer or a PDF file). Each page is drawn on a
// raster image at the printer's resolution (at most 600 dpi), where the AND masks and
// flood fills work as on the screen, and is also kept as a list of vector operations.
// When the page advances or the document ends, the page goes to the printer as vectors
// (sharp text, small PDF files) when every AND mask on it gave the same pixels as a plain
// copy would (its colour already covered by what lay under it, white in most cases);
// otherwise, or after a flood fill, as the raster image. Nothing reaches the printer for a
// page on which nothing was drawn, so a document without elements leaves no empty sheet
// or file.
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

#include "printing/alvo.h"
#include "printing/alvoimagem.h"

class QPrinter;

class AlvoImpressora : public AlvoDesenho {
 public:
  // The printer must outlive the target; its page layout and resolution are taken now.
  explicit AlvoImpressora(QPrinter& impressora);
  ~AlvoImpressora() override;

  bool eImpressora() const override { return true; }
  double larguraImprimivelCm() const override { return larguraCm_; }
  double pixeisPorCm() const override { return pagina_->pixeisPorCm(); }
  void definirFonte(const FonteAlvo& f) override { pagina_->definirFonte(f); }
  FonteAlvo fonte() const override { return pagina_->fonte(); }
  double larguraTexto(const QString& t) override { return pagina_->larguraTexto(t); }
  double alturaTexto(const QString& t) override { return pagina_->alturaTexto(t); }
  void escreverTexto(double x, double y, const QString& texto, quint32 cor) override;
  void preencher(const QRectF& cm, quint32 cor, ModoRaster modo) override;
  void contorno(const QRectF& cm, quint32 cor, ModoRaster modo) override;
  void linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
             ModoRaster modo) override;
  void imagem(const QRectF& cm, const QImage& imagem, OperacaoImagem op,
              const QString& origem) override;
  void inundar(QPoint px, quint32 cor, quint32 limite) override;
  void novaPagina() override;
  void fimDocumento() override;

  int documentos() const { return documentos_; }  // documents begun so far
  int folhas() const { return folhas_; }          // pages sent so far
  int folhasRaster() const { return folhasRaster_; }  // of them, sent as raster images

 private:
  void enviarPagina();
  QRect pixeis(const QRectF& cm) const;           // raster pixels, corners included
  QRectF dispositivo(const QRect& raster) const;  // the same pixels on the device
  // Whether ANDing `cor` over the raster pixels of `r` changes nothing a copy would not.
  bool mascaraComoCopia(const QRect& r, quint32 cor) const;
  bool brancoEm(const QRect& r) const;
  void vector(std::function<void(QPainter&)> op) { vector_.push_back(std::move(op)); }

  QPrinter& impressora_;
  QString ficheiroPdf_;  // the PDF name given; later documents get "-2", "-3" ...
  double larguraCm_ = 0;
  QRect areaDispositivo_;
  QImage imagem_;
  std::unique_ptr<AlvoImagem> pagina_;
  QPainter pintor_;
  double escala_ = 1;  // device pixels per raster pixel
  std::vector<std::function<void(QPainter&)>> vector_;
  bool soRaster_ = false;
  bool sujo_ = false;
  bool documentoAberto_ = false;
  int folhasNoDocumento_ = 0;
  int documentos_ = 0;
  int folhas_ = 0;
  int folhasRaster_ = 0;
};
