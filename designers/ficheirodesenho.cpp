#include "designers/ficheirodesenho.h"

#include <QFile>

#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/errosistema.h"

using impressao::RegItemCabecalho;
using impressao::kRegItemCabecalho;

namespace desenho {

namespace {

// A header design never holds a card grid.
RegItemCabecalho semGrelha(RegItemCabecalho r) {
  r.DistVert = 0;
  r.DistHor = 0;
  r.NcardH = 0;
  r.NcardV = 0;
  return r;
}

}  // namespace

QByteArray BytesDesenhoCabecalho(const std::vector<RegItemCabecalho>& registos) {
  EscritorDesenho escritor(kRegItemCabecalho);
  for (const RegItemCabecalho& dado : registos) {
    RegItemCabecalho r = semGrelha(dado);
    if (r.Tipo == QLatin1String("MED")) {
      r.Nreg = 0;
      r.Left = 0;
      r.top = 0;
      r.Visible = 0;
      escritor.escrever(r, {"Nreg", "Tipo", "BorderStyle", "BorderColor", "Height", "Width", "Left", "DistVert",
                            "DistHor", "NcardH", "NcardV", "top", "Visible", "ToolTipText"});
    } else if (r.Tipo == QLatin1String("FOTO")) {
      r.FontName = QStringLiteral("Arial");
      r.FontSize = 10;
      escritor.escrever(r, {"Nreg", "Tipo", "FontName", "FontSize", "Height", "Width", "Left", "DistVert", "DistHor",
                            "NcardH", "NcardV", "Tag", "top", "Visible", "ToolTipText"});
    } else if (r.Tipo == QLatin1String("TEXTO")) {
      escritor.definir(r, {"Nreg", "Tipo", "Alinhamento", "Backcolor", "BackStile", "BorderStyle", "Texto",
                           "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "ForeColor", "Height",
                           "Width", "Left", "DistVert", "DistHor", "NcardH", "NcardV", "Tag", "top", "Visible",
                           "ToolTipText"});
      // The border colour goes with a border only; without one the last colour stays.
      if (r.BorderStyle != 0) escritor.definir(r, {"BorderColor"});
      escritor.acrescentar();
    }
  }
  return escritor.bytes();
}

std::vector<RegItemCabecalho> RegistosComoGravados(const std::vector<RegItemCabecalho>& registos) {
  const QByteArray bytes = BytesDesenhoCabecalho(registos);
  const int n = kRegItemCabecalho.length();
  std::vector<RegItemCabecalho> out;
  for (qsizetype p = 0; p + n <= bytes.size(); p += n) out.push_back(kRegItemCabecalho.decode(bytes.constData() + p));
  return out;
}

bool GravarDesenhoCabecalho(const QString& caminho, const std::vector<RegItemCabecalho>& registos, QString* erro) {
  // Through the joint rewrite of one file: the same temporary file and rename.
  return plat::rewriteFiles({{caminho, BytesDesenhoCabecalho(registos)}}, erro);
}

bool LerBytesDesenho(const QString& caminho, QByteArray& bytes, QString* erro) {
  if (erro) erro->clear();
  bytes.clear();
  QFile f(plat::resolvePath(caminho));
  if (!f.exists()) return true;
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro) *erro = plat::razaoFicheiro(f);
    return false;
  }
  bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (erro) *erro = plat::razaoFicheiro(f);
    bytes.clear();
    return false;
  }
  return true;
}

std::vector<RegItemCabecalho> LerDesenhoCabecalho(const QString& caminho, QString* erro) {
  QByteArray bytes;
  if (!LerBytesDesenho(caminho, bytes, erro)) return {};
  return DescodificarRegistos<RegItemCabecalho>(kRegItemCabecalho, bytes);
}

bool ElementoCabeNaMoldura(const RegItemCabecalho& e, double altura, double largura) {
  float folga;
  if (e.Tipo == QLatin1String("TEXTO")) folga = 0.1f;
  else if (e.Tipo == QLatin1String("FOTO")) folga = 0.f;
  else return false;
  // The sums in the single precision the surface holds its centimetres in, so an element
  // saved flush with an edge (a picture as wide as the frame) is read back. Written so that
  // a position or frame size that is no number keeps nothing.
  return e.Left >= 0 && e.top >= 0 && float(e.top) + float(e.Height) <= float(altura) + folga &&
         float(e.Left) + float(e.Width) <= float(largura) + folga;
}

CargaDesenho CarregarDesenhoCabecalho(const std::vector<RegItemCabecalho>& registos, double alturaInicial,
                                      double larguraInicial) {
  CargaDesenho c;
  double altura = alturaInicial, largura = larguraInicial;
  for (const RegItemCabecalho& r : registos) {
    if (r.Tipo == QLatin1String("MED")) {
      c.temMoldura = true;
      c.moldura = r;
      altura = r.Height;
      largura = r.Width;
    } else if (ElementoCabeNaMoldura(r, altura, largura)) {
      c.elementos.push_back(r);
    }
  }
  return c;
}

}  // namespace desenho
