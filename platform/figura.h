#pragma once
// Pictures from files: every picture the program shows or prints is read here. BMP, JPEG,
// GIF, ICO (and PNG, which older data keeps under other names) are read by Qt as pixels;
// WMF and EMF metafiles are turned into SVG and drawn as vectors, so on paper and in a PDF
// they stay shapes. The content decides the kind, never the name's extension.
//
// A metafile is converted in a child process with a time cap, a memory cap and a cap on
// the SVG it may write: a damaged file that would crash the converter, loop or grow without
// end is refused like any file that is no picture. Nothing is ever drawn from half a
// conversion.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

#include "platform/errosistema.h"

class QPainter;
class QSvgRenderer;

namespace plat {

// "Erro Nº 481" followed by that text.
QString MensagemFormatoFoto();

// Caps on what the loader reads and converts.
inline constexpr qint64 kFiguraMaximoBytes = 32 << 20;     // a picture file
inline constexpr qint64 kSvgMaximoBytes = 16 << 20;        // the SVG of one metafile
inline constexpr int kConversaoMaximoMs = 5000;            // one metafile's conversion
inline constexpr qint64 kConversaoMaximoMemoria = 512 << 20;  // what a conversion may add

class Figura {
 public:
  enum class Tipo { Nenhum, Pixeis, Wmf, Emf };

  Figura() = default;
  // A picture of pixels (drawn pictures of the program's own, markers, tests).
  Figura(const QImage& imagem);  // NOLINT: a QImage is a picture wherever one is asked for

  // The picture in the file at `caminho`, a path used as given. A file that cannot be read
  // or whose content is none of the kinds above gives a null picture and, in `erro`, the
  // reason (MensagemFormatoFoto() for a content that is no picture).
  static Figura deFicheiro(const QString& caminho, QString* erro = nullptr);
  static Figura deBytes(const QByteArray& dados, QString* erro = nullptr);

  bool isNull() const { return tipo_ == Tipo::Nenhum; }
  Tipo tipo() const { return tipo_; }
  bool vectorial() const { return tipo_ == Tipo::Wmf || tipo_ == Tipo::Emf; }
  // Natural size in pixels: the picture's own, or a metafile's frame at 96 dpi.
  QSizeF tamanho() const;

  // Draws the picture stretched over `caixa` (painter coordinates): pixels scaled, a
  // metafile as vectors clipped to the box.
  void desenhar(QPainter& p, const QRectF& caixa) const;
  // The picture as pixels of `tamanho` (stretched), on transparent where a metafile draws
  // nothing; its own pixels for a picture of pixels when no size is given.
  QImage imagem(QSize tamanho = QSize()) const;
  // The SVG a metafile was turned into (empty for pixels).
  const QByteArray& svg() const { return svg_; }

  friend bool operator==(const Figura& a, const Figura& b) {
    return a.tipo_ == b.tipo_ && a.pixeis_ == b.pixeis_ && a.svg_ == b.svg_;
  }

 private:
  Tipo tipo_ = Tipo::Nenhum;
  QImage pixeis_;
  QByteArray svg_;
  std::shared_ptr<QSvgRenderer> desenho_;
};

// The kind of picture that bytes hold, by their first bytes and, for pixels, by what
// Qt's readers recognise; Nenhum for anything else.
Figura::Tipo TipoFigura(const QByteArray& dados);

}  // namespace plat
