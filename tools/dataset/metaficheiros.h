#pragma once
// Small writers of Windows metafiles for the demo pictures: filled shapes without outline,
// or outlines without fill, in colours 0x00BBGGRR. Coordinates are the picture's own units.
#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <vector>

namespace dataset {

// A placeable WMF of `largura` x `altura` units at `porPolegada` units to the inch.
class EscritorWmf {
 public:
  EscritorWmf(int largura, int altura, int porPolegada);
  void retangulo(const QRect& r, quint32 cor);             // filled
  void contorno(const QRect& r, quint32 cor, int espessura);  // outlined
  QByteArray bytes() const;

 private:
  void registo(quint16 funcao, const QByteArray& parametros);
  void criar(quint16 funcao, const QByteArray& parametros);  // a new object, selected
  int largura_, altura_, porPolegada_;
  QByteArray registos_;
  quint16 objectos_ = 0;
  quint32 maiorRegisto_ = 0;
};

// An EMF of `largura` x `altura` pixels at 96 dpi.
class EscritorEmf {
 public:
  EscritorEmf(int largura, int altura);
  void elipse(const QRect& r, quint32 cor);
  void poligono(const std::vector<QPoint>& pontos, quint32 cor);
  QByteArray bytes() const;

 private:
  void registo(quint32 tipo, const QByteArray& parametros);
  void pincel(quint32 cor);  // a new solid brush, selected, with no pen
  int largura_, altura_;
  QByteArray registos_;
  quint32 contagem_ = 0;
  quint32 objectos_ = 0;
};

// A bar face: bands of equal height from the top down, lighter to darker, with a thin
// outline. Metafile converters name colours by the nearest SVG colour name, so the bands
// take colours that have one and draw as given.
QByteArray wmfBarra(const std::vector<quint32>& faixas, quint32 contorno);
// The association's badge (the bitmap logo's design) as an EMF.
QByteArray emfLogotipo();

}  // namespace dataset
