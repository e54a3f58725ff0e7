// The cash book's files from the model: the cash movements and their totals.
#include <QBuffer>
#include <QColor>
#include <QImage>

#include "cash/ficheiros/caixaficheiros.h"
#include "tools/dataset/conjunto.h"
#include "tools/dataset/metaficheiros.h"

namespace dataset {

namespace {

// A vertical gradient from `cima` to `baixo`, as PNG bytes. The resolution is fixed and
// no text is written, so the bytes are the same on every build.
QByteArray gradientePng(int largura, int altura, QColor cima, QColor baixo, QColor contorno = QColor()) {
  QImage img(largura, altura, QImage::Format_RGB32);
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  const int ultima = std::max(1, altura - 1);
  for (int y = 0; y < altura; ++y) {
    auto mistura = [&](int a, int b) { return a + (b - a) * y / ultima; };
    const QRgb cor = qRgb(mistura(cima.red(), baixo.red()), mistura(cima.green(), baixo.green()),
                          mistura(cima.blue(), baixo.blue()));
    QRgb* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < largura; ++x) linha[x] = cor;
  }
  if (contorno.isValid()) {
    for (int x = 0; x < largura; ++x) img.setPixel(x, 0, contorno.rgb()), img.setPixel(x, altura - 1, contorno.rgb());
    for (int y = 0; y < altura; ++y) img.setPixel(0, y, contorno.rgb()), img.setPixel(largura - 1, y, contorno.rgb());
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

}  // namespace

// The pictures of the cash charts: the bars as WMF metafiles and the legend's button face
// (PNG bytes under its ".jpg" name: the picture reader goes by the content).
QList<Ficheiro> figurasCaixa() {
  return {
      // lightgreen, limegreen, forestgreen, green; darkgreen
      {QStringLiteral("Barra_verde.wmf"), wmfBarra({0x90EE90, 0x32CD32, 0x228B22, 0x008000}, 0x006400)},
      // salmon, tomato, firebrick, darkred; maroon
      {QStringLiteral("Barra_verm.wmf"), wmfBarra({0x7280FA, 0x4763FF, 0x2222B2, 0x00008B}, 0x000080)},
      // khaki, gold, goldenrod, darkgoldenrod; olive
      {QStringLiteral("Barra_amarela.wmf"), wmfBarra({0x8CE6F0, 0x00D7FF, 0x20A5DA, 0x0B86B8}, 0x008080)},
      {QStringLiteral("botaocremeclaro.jpg"),
       gradientePng(120, 40, QColor(0xFF, 0xFB, 0xEE), QColor(0xEE, 0xE2, 0xC0), QColor(0xC8, 0xB8, 0x90))},
  };
}

QList<Ficheiro> ficheirosCaixa(const Modelo& m) {
  std::vector<caixa::RegCaxHis> regs;
  regs.reserve(m.caixa.size());
  for (const MovimentoCaixa& c : m.caixa) {
    caixa::RegCaxHis r;
    r.NReg = double(regs.size() + 1);
    r.Data = textoData(c.data);
    const bool entrada = c.valor.raw >= 0;
    r.Mov = entrada ? caixa::kCaixaEntrada : caixa::kCaixaSaida;
    r.NDoc = c.documento;
    r.Historico = c.historico;
    (entrada ? r.VEnt : r.VSai) = std::abs(c.valor.toDouble());
    r.Sit = c.anulado ? caixa::kCaixaAnulado : caixa::kCaixaValido;
    regs.push_back(r);
  }
  QByteArray his;
  his.reserve(qsizetype(regs.size()) * caixa::kRegCaxHis.length());
  for (const caixa::RegCaxHis& r : regs) his += caixa::kRegCaxHis.encode(r);
  QList<Ficheiro> fs = {
      {QString::fromLatin1(caixa::kFicheiroCaixa), his},
      // The totals a rebuild of the cash totals gives.
      {QString::fromLatin1(caixa::kFicheiroTotaisCaixa), caixa::kRegCaxCcr.encode(caixa::TotaisCaixa(regs))},
  };
  fs += figurasCaixa();
  return fs;
}

}  // namespace dataset
