#pragma once
// Design records for the designers' and the labels' tests: a frame or card of a size, a
// text in Arial 10 and a picture, each visible, at a place and size in centimetres.
#include <QString>

#include "printing/cabecalho.h"

namespace registos {

inline impressao::RegItemCabecalho moldura(double altura, double largura) {
  impressao::RegItemCabecalho r;
  r.Tipo = QStringLiteral("MED");
  r.Height = altura;
  r.Width = largura;
  return r;
}

inline impressao::RegItemCabecalho texto(const QString& t, double left, double top, double largura, double altura,
                              const QString& tag) {
  impressao::RegItemCabecalho r;
  r.Tipo = QStringLiteral("TEXTO");
  r.Texto = t;
  r.FontName = QStringLiteral("Arial");
  r.FontSize = 10;
  r.Left = left;
  r.top = top;
  r.Width = largura;
  r.Height = altura;
  r.Tag = tag;
  r.Visible = -1;
  return r;
}

inline impressao::RegItemCabecalho foto(const QString& tag, const QString& ficheiro, double left, double top, double largura,
                             double altura) {
  impressao::RegItemCabecalho r;
  r.Tipo = QStringLiteral("FOTO");
  r.Tag = tag;
  r.ToolTipText = ficheiro;
  r.Left = left;
  r.top = top;
  r.Width = largura;
  r.Height = altura;
  r.Visible = -1;
  return r;
}

}  // namespace registos
