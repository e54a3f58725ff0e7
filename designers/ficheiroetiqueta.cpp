/*
 * Turns label design records into the bytes of a design file and back, and readies them for the
 * design surface. A save builds the whole file in memory through one carried record buffer before
 * any writing starts. A load decodes the records, rounds their measures and leaves the fit test to
 * the header designs' loader.
 */
#include "designers/ficheiroetiqueta.h"

#include <cmath>

#include "platform/recordfile.h"

namespace desenho {

QByteArray BytesDesenhoEtiqueta(const std::vector<RegItemEtiqueta>& registos) {
  EscritorDesenho escritor(kRegItemEtiqueta);
  for (RegItemEtiqueta r : registos) {
    if (r.Tipo == QLatin1String("MED")) {
      r.Nreg = 0;
      // Visible, Tag and the text and font fields are not named here, so a card that comes first
      // keeps zero bytes there. The item lists below leave out DistVert, DistHor, NcardH and
      // NcardV, which is how the card's grid carries on into them.
      escritor.escrever(r, {"Nreg", "Tipo", "BorderStyle", "BorderColor", "Height", "Width", "Left", "DistVert",
                            "DistHor", "NcardH", "NcardV", "top", "ToolTipText"});
    } else if (r.Tipo == QLatin1String("FOTO")) {
      r.FontName = QStringLiteral("Arial");
      r.FontSize = 10;
      escritor.escrever(r, {"Nreg", "Tipo", "FontName", "FontSize", "Height", "Width", "Left", "Tag", "top",
                            "Visible", "ToolTipText"});
    } else if (r.Tipo == QLatin1String("TEXTO")) {
      r.ToolTipText.clear();
      escritor.definir(r, {"Nreg", "Tipo", "Alinhamento", "Backcolor", "BackStile", "BorderStyle", "Texto",
                           "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "ForeColor", "Height",
                           "Width", "Left", "Tag", "top", "Visible", "ToolTipText"});
      // The border colour goes with a border only; without one the last colour stays.
      if (r.BorderStyle != 0) escritor.definir(r, {"BorderColor"});
      escritor.acrescentar();
    }
  }
  return escritor.bytes();
}

bool GravarDesenhoEtiqueta(const QString& caminho, const std::vector<RegItemEtiqueta>& registos, QString* erro) {
  return plat::rewriteFiles({{caminho, BytesDesenhoEtiqueta(registos)}}, erro);
}

std::vector<RegItemEtiqueta> LerDesenhoEtiqueta(const QString& caminho, QString* erro) {
  QByteArray bytes;
  if (!LerBytesDesenho(caminho, bytes, erro)) return {};
  return DescodificarRegistos<RegItemEtiqueta>(kRegItemEtiqueta, bytes);
}

RegItemEtiqueta ArredondarMedidas(RegItemEtiqueta r) {
  auto cent = [](double v) { return std::round(v * 100) / 100; };
  r.Left = cent(r.Left);
  r.top = cent(r.top);
  r.Width = cent(r.Width);
  r.Height = cent(r.Height);
  return r;
}

CargaDesenho CarregarDesenhoEtiqueta(const std::vector<RegItemEtiqueta>& registos, double alturaInicial,
                                     double larguraInicial) {
  std::vector<RegItemEtiqueta> arredondados;
  arredondados.reserve(registos.size());
  // Rounding comes before the fit test: a picture with Left 2.004 and Width 3.001 would pass a 5
  // cm card, but as 2.00 and 3.00 it ends flush and stays.
  for (const RegItemEtiqueta& r : registos) arredondados.push_back(ArredondarMedidas(r));
  return CarregarDesenhoCabecalho(arredondados, alturaInicial, larguraInicial);
}

}  // namespace desenho
