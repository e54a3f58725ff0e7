#pragma once
// Drawing target over a QPrinter (a CUPS printer or a PDF file). A page goes to the
// printer as vectors: texts as text (searchable in a PDF), boxes, lines and barcodes as
// shapes. Each page is also drawn on a raster image at the printer's resolution (at most
// 600 dpi), where the AND masks and flood fills work as on the screen. An AND mask that
// gives the same pixels as a plain copy (its colour already covered by what lay under it,
// white in most cases) is drawn as a vector; any other sends only its own rectangle, as
// the raster holds it just after the mask, in its place in the drawing order (pixels
// that the AND keeps darker than its colour, such as a neighbour's border, are sent as
// small boxes of their colour instead while they are few). A metafile picture goes out as
// its vectors. A flood
// fill is sent as the shape of the pixels it filled. Nothing reaches the printer for a
// page on which nothing was drawn, so a document without elements leaves no empty sheet
// or file. A PDF is written under a hidden name beside its own and takes its name only
// once it is complete, so a print stopped, failed or killed midway leaves no file that
// looks like the listing; a stopped one leaves nothing.
// A print to a printer is drawn into a temporary PDF of the program's private folder, in
// the printer's page layout and resolution, and reaches the print system only when
// entregar() hands it over whole; stopped, failed or never handed over, it sends nothing.
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "printing/alvo.h"
#include "printing/alvoimagem.h"
#include "printing/entregaimpressao.h"

class QFile;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace impressao {

class AlvoImpressora : public AlvoDesenho {
 public:
  // The printer must outlive the target; its page layout and resolution are taken now.
  // A PDF printer with a file name writes that file; any other prints to the printer
  // `destino`, or to the printer's own when that is empty, in the printer's layout.
  explicit AlvoImpressora(QPrinter& impressora, const QString& destino = {});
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
  void figura(const QRectF& cm, const plat::Figura& figura, const QString& origem) override;
  bool codigoBarras(const QRectF& cm, const QString& digitos) override;
  void inundar(QPoint px, quint32 cor, quint32 limite) override;
  void novaPagina() override;
  void fimDocumento() override;
  // A PDF under way is deleted; a print to a printer is dropped whole, with its
  // temporary file, and nothing of it is handed over.
  void interromperDocumento() override;

  // A print to a printer, once complete: its documents handed to the print system as one
  // job, its temporary file removed. Empty when it was handed over or there was nothing
  // to print (or it is no print to a printer), or when it was stopped while it waited for
  // the print system (interrompido() then); otherwise why nothing was printed: a document
  // that could not be drawn, the print system's refusal or its silence.
  QString entregar();
  bool paraImpressora() const { return !destino_.isEmpty(); }

  int documentos() const { return documentos_; }  // documents begun so far
  int folhas() const { return folhas_; }          // pages sent so far
  bool falhou() const { return falhou_; }  // a document could not be begun (or, to a printer, written)
  int recortesRaster() const { return recortesRaster_; }  // rectangles sent as raster images
  // The files written (PDF output): the name given, then "-2", "-3" ... for later documents.
  // A document begun counts, whether or not its file became complete.
  const QStringList& ficheiros() const { return ficheiros_; }
  bool interrompido() const { return interrompido_; }  // the print was stopped

 private:
  void enviarPagina();
  // The next document of a print to a printer, begun in its temporary file.
  bool comecarTemporario();
  void concluirTemporario();
  void largarTemporario();
  QPagedPaintDevice& superficie();  // where the pages are drawn
  // The PDF under way: its hidden file takes its own name when complete, or goes.
  void concluirPdf();
  QRect pixeis(const QRectF& cm) const;           // raster pixels, corners included
  QRectF dispositivo(const QRect& raster) const;  // the same pixels on the device
  // Whether ANDing `cor` over the raster pixels of `r` changes nothing a copy would not.
  bool mascaraComoCopia(const QRect& r, quint32 cor) const;
  bool brancoEm(const QRect& r) const;
  void vector(std::function<void(QPainter&)> op) { vector_.push_back(std::move(op)); }
  // Sends the raster pixels of `r` as they are now, over what was drawn before.
  void recorte(const QRect& r);
  // Sends an AND of `cor` over the pixels of `r`, called before the raster takes it: a
  // fill of `cor`, then the pixels where the AND gives another colour (a border or text
  // under it) as boxes of that colour. Where those are too many to send as boxes, returns
  // the rectangle around them, to be sent as raster once the raster holds the AND.
  QRect mascara(const QRect& r, quint32 cor);

  QPrinter& impressora_;
  QString ficheiroPdf_;  // the PDF name given; later documents get "-2", "-3" ...
  double larguraCm_ = 0;
  QImage imagem_;
  std::unique_ptr<AlvoImagem> pagina_;
  QPainter pintor_;
  double escala_ = 1;  // device pixels per raster pixel
  std::vector<std::function<void(QPainter&)>> vector_;
  QStringList ficheiros_;
  QString parcial_;  // the hidden file the PDF under way is written to
  bool sujo_ = false;
  bool interrompido_ = false;
  bool falhou_ = false;
  bool documentoAberto_ = false;
  int folhasNoDocumento_ = 0;
  int documentos_ = 0;
  int folhas_ = 0;
  int recortesRaster_ = 0;
  // A print to a printer: the printer's name, the temporary PDF (held with a lock while
  // it exists) and the documents complete in it.
  QString destino_;
  QString temporario_;
  int fdTemporario_ = -1;
  std::unique_ptr<QFile> ficheiroTemporario_;
  std::unique_ptr<QPdfWriter> escritor_;
  qint64 inicioDocumento_ = 0;
  std::vector<DocumentoImpressao> documentosProntos_;
  QString razaoFalha_;  // the first reason a document of a print to a printer was lost
};

// Whether a PDF file was written to its end (its last bytes are the end-of-file marker).
bool PdfCompleto(const QString& ficheiro);

}  // namespace impressao
