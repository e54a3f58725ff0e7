#pragma once
// The drawing target of the listing renderer. Positions are centimetres from the top-left
// corner of the page (of the printable area on a printer); pen widths and the flood-fill
// point are device pixels. Colours are OLE values 0x00BBGGRR.
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

#include "platform/figura.h"

namespace impressao {

// How far from the page's corner a position may lie (cm) and the largest font size
// (points): beyond any paper, yet small enough that no device position or rectangle size
// passes the int range and no glyph is drawn larger than a page.
inline constexpr double kLimiteCm = 1000.0;
inline constexpr double kTamanhoMaximoPt = 1200.0;

// A position in cm as the nearest device pixel at `pxCm` pixels to the centimetre, held
// within the page limits; NaN is the corner.
inline int pixelDeCm(double cm, double pxCm) {
  constexpr double kLimitePx = 1 << 28;  // a rectangle between two limits still fits an int
  const double v = std::clamp(cm == cm ? cm : 0.0, -kLimiteCm, kLimiteCm) * pxCm;
  return int(std::lround(std::clamp(v == v ? v : 0.0, -kLimitePx, kLimitePx)));
}

// Raster modes of lines and fills: R2_COPYPEN draws the pen colour, R2_MASKPEN the AND
// of pen colour and surface (white leaves the surface as it is).
enum class ModoRaster { Copiar = 13, Mascara = 9 };

// Pen styles, numbered as the old graphics layer numbered them.
enum class EstiloLinha { Solido = 0, Tracejado = 1, Pontilhado = 2, TracoPonto = 3, TracoPontoPonto = 4 };
// The Qt pen of a style; anything else draws solid.
inline Qt::PenStyle estiloCaneta(EstiloLinha estilo) {
  switch (estilo) {
    case EstiloLinha::Tracejado: return Qt::DashLine;
    case EstiloLinha::Pontilhado: return Qt::DotLine;
    case EstiloLinha::TracoPonto: return Qt::DashDotLine;
    case EstiloLinha::TracoPontoPonto: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// How a picture is painted: SRCCOPY, or SRCAND (its white leaves the page unchanged).
enum class OperacaoImagem { Copiar, E };

struct FonteAlvo {
  QString nome;
  double tamanho = 0;  // points, fractions allowed
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  int estiramento = 100;  // width in percent: below 100 a condensed face
  friend bool operator==(const FonteAlvo&, const FonteAlvo&) = default;
};

class AlvoDesenho {
 public:
  virtual ~AlvoDesenho() = default;

  // A printer: pages advance and documents end on it, and narrow media matter.
  virtual bool eImpressora() const { return false; }
  // Printable width in cm (printers; other targets report a wide page).
  virtual double larguraImprimivelCm() const { return 1000.0; }
  // Device pixels per centimetre.
  virtual double pixeisPorCm() const = 0;

  virtual void definirFonte(const FonteAlvo& fonte) = 0;
  virtual FonteAlvo fonte() const = 0;
  // Width and height of a text in the current font, cm; 0 when it cannot be measured.
  virtual double larguraTexto(const QString& texto) = 0;
  virtual double alturaTexto(const QString& texto) = 0;

  // Prints a text with its top-left corner at (x, y), on a transparent background.
  virtual void escreverTexto(double x, double y, const QString& texto, quint32 cor) = 0;
  // A filled box and a one-pixel box outline between two corners.
  virtual void preencher(const QRectF& cm, quint32 cor, ModoRaster modo) = 0;
  virtual void contorno(const QRectF& cm, quint32 cor, ModoRaster modo) = 0;
  virtual void linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
                     ModoRaster modo) = 0;
  // A picture stretched into a rectangle. `origem` says where it came from (a file path,
  // or "CodBar:" and the digits of a barcode) for targets that record.
  virtual void imagem(const QRectF& cm, const QImage& imagem, OperacaoImagem op,
                      const QString& origem) = 0;
  // A picture from a file stretched into a rectangle over what lies below: a metafile stays
  // vectors where the target keeps them. By default its pixels go through imagem() as a copy.
  virtual void figura(const QRectF& cm, const plat::Figura& figura, const QString& origem);
  // An EAN-13 or EAN-8 code ANDed into a rectangle, drawn as the barcode control draws it
  // (its surface stretched to the rectangle). By default the control's picture goes
  // through imagem() with the origin "CodBar:" and the digits. False when the code is not
  // 13 or 8 digits; nothing is drawn then.
  virtual bool codigoBarras(const QRectF& cm, const QString& digitos);
  // Fills from a device pixel outwards with `cor` up to the boundary colour `limite`.
  virtual void inundar(QPoint px, quint32 cor, quint32 limite) = 0;

  // Page advance and end of document (printers).
  virtual void novaPagina() {}
  virtual void fimDocumento() {}
  // A print stopped before its end: the document under way is dropped, not finished.
  virtual void interromperDocumento() {}
};

}  // namespace impressao
