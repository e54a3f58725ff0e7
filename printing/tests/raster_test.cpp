#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>
#include <limits>

#include "common/gerirficheiros.h"
#include "controls/quenlit/ean.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvogravacao.h"
#include "printing/alvoimagem.h"
#include "printing/alvoimpressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"

namespace raster_test {

using impressao::AlvoImpressora;
using impressao::FecharSpoolEscrita;
using impressao::GravarElemento;
using impressao::ImprimirSpool;
using impressao::IndiceSpool;
using impressao::ModoRaster;

using comum::NomeFicheiroTemp;

using namespace calvtest;

constexpr double kPxCm = 96.0 / 2.54;

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

impressao::RegElementoImpressao elemento(const QString& spool, qint16 pagina, double x1, double y1, double x2,
                              double y2, const QString& texto = {}, const QString& comando = {}) {
  impressao::RegElementoImpressao e;
  e.Spool = spool;
  e.Pagina = pagina;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Texto = texto;
  e.Comando = comando;
  e.Fonte = "Arial";
  e.Tamanho = 10;
  e.CorFundo = 16777215;
  e.FundoTransparente = -1;
  return e;
}

int paginasPdf(const QString& ficheiro) {
  QFile f(ficheiro);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString s = QString::fromLatin1(f.readAll());
  return int(s.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST(Raster, AndMaskAndFloodFill) {
  QImage img = impressao::AlvoImagem::novaPagina(QSizeF(5, 5), 96);
  {
    impressao::AlvoImagem alvo(img);
    // Blue (0x00FF0000 in BGR) box, then a yellow mask over half of it.
    alvo.preencher(QRectF(QPointF(0, 0), QPointF(2, 2)), 0xFF0000, ModoRaster::Copiar);
    alvo.preencher(QRectF(QPointF(1, 0), QPointF(3, 2)), 0x00FFFF, ModoRaster::Mascara);
    alvo.preencher(QRectF(QPointF(0, 2.5), QPointF(1, 3)), 0xFFFFFF, ModoRaster::Mascara);
    // A closed black outline, flood-filled red from inside; another outline stays white.
    alvo.contorno(QRectF(QPointF(1, 3.5), QPointF(2, 4.5)), 0x000000, ModoRaster::Mascara);
    alvo.contorno(QRectF(QPointF(3, 3.5), QPointF(4, 4.5)), 0x000000, ModoRaster::Mascara);
    alvo.inundar(QPoint(int(1.5 * kPxCm), int(4 * kPxCm)), 0x0000FF, 0x000000);
  }
  EXPECT_EQ(px(img, int(0.5 * kPxCm), 20), 0x0000FFu);          // blue untouched
  EXPECT_EQ(px(img, int(1.5 * kPxCm), 20), 0x000000u);          // blue AND yellow
  EXPECT_EQ(px(img, int(2.5 * kPxCm), 20), 0xFFFF00u);          // yellow on white
  EXPECT_EQ(px(img, int(0.5 * kPxCm), int(2.7 * kPxCm)), 0xFFFFFFu);  // white mask: no change
  EXPECT_EQ(px(img, int(1.5 * kPxCm), int(4 * kPxCm)), 0xFF0000u);    // red inside (RGB)
  EXPECT_EQ(px(img, qRound(1 * kPxCm), int(4 * kPxCm)), 0x000000u);    // boundary kept
  EXPECT_EQ(px(img, int(0.5 * kPxCm), int(4 * kPxCm)), 0xFFFFFFu);    // outside
  EXPECT_EQ(px(img, int(3.5 * kPxCm), int(4 * kPxCm)), 0xFFFFFFu);    // the other box
}

TEST(Raster, BarcodeBarsAndTextThroughTheRenderer) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  const QString s = NomeFicheiroTemp();
  // One barcode pixel per page pixel: 121 x 84 at 2.54 cm = 96 px from the corner.
  auto fundo = elemento(s, 1, 2.54, 2.54, 2.54 + 121 / kPxCm, 2.54 + 84 / kPxCm);
  fundo.FundoTransparente = 0;
  fundo.CorFundo = 0x00FFFF;  // yellow
  GravarElemento(fundo);
  GravarElemento(elemento(s, 1, 2.54, 2.54, 2.54 + 121 / kPxCm, 2.54 + 84 / kPxCm, "4006381333931", "CodBar"));
  auto txt = elemento(s, 1, 1, 6, 10, 7, "Listagem de Movimentos");
  txt.Tamanho = 12;
  GravarElemento(txt);
  FecharSpoolEscrita();
  const QImage img = impressao::DesenharPaginaImagem(IndiceSpool::ler(s), 1, QSizeF(21, 29.7), 96, 0);
  // Start guard 101, then the leading 0 of the data in set A: 0001101.
  const char* modulos = "1010001101";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(px(img, 96 + 11 + i, 96 + 40), modulos[i] == '1' ? 0x000000u : 0xFFFF00u) << "module " << i + 1;
  // The text lands inside its cell, and nowhere else on the row band.
  int dentro = 0, fora = 0;
  for (int y = int(6 * kPxCm); y < int(7 * kPxCm); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (qGray(img.pixel(x, y)) > 128) continue;
      (x >= int(1 * kPxCm) && x <= int(10 * kPxCm) ? dentro : fora)++;
    }
  EXPECT_GT(dentro, 50);
  EXPECT_EQ(fora, 0);
}

// The renderer draws a barcode as the barcode control does: the control's picture, pixel
// for pixel, when the element's box is the control's size.
TEST(Raster, BarcodesAreTheControlsDrawing) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  const struct {
    const char* codigo;
    const char* comando;
  } casos[] = {{"4006381333931", "CodBar"}, {"5601234567890", "CodBar"}, {"96385074", "CodBar8"}};
  for (const auto& c : casos) {
    const QString s = NomeFicheiroTemp();
    GravarElemento(elemento(s, 1, 2.54, 2.54, 2.54 + 121 / kPxCm, 2.54 + 84 / kPxCm, c.codigo, c.comando));
    FecharSpoolEscrita();
    const QImage img = impressao::DesenharPaginaImagem(IndiceSpool::ler(s), 1, QSizeF(21, 29.7), 96, 0);
    bool ok = false;
    const QImage controlo = quenlit::picture(c.codigo, {}, &ok);
    ASSERT_TRUE(ok) << c.codigo;
    int diferentes = 0;
    for (int y = 0; y < controlo.height(); ++y)
      for (int x = 0; x < controlo.width(); ++x)
        if (px(img, 96 + x, 96 + y) != (controlo.pixel(x, y) & 0xFFFFFFu)) ++diferentes;
    EXPECT_EQ(diferentes, 0) << c.codigo;
    QFile::remove(s);
  }
}

TEST(Raster, PrintToPdfGivesOnePagePerSpoolPage) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  const QString s = NomeFicheiroTemp();
  for (qint16 p = 1; p <= 3; ++p) {
    GravarElemento(elemento(s, p, 1, 1, 8, 2, QStringLiteral("Página %1").arg(p)));
    auto l = elemento(s, p, 1, 2, 8, 2, {}, "Linha2");
    GravarElemento(l);
  }
  FecharSpoolEscrita();
  {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(pasta.file("lista.pdf"));
    pr.setResolution(150);
    AlvoImpressora alvo(pr);
    ImprimirSpool(alvo, 1, 3, s, 0);
    EXPECT_EQ(alvo.folhas(), 3);
    EXPECT_EQ(alvo.recortesRaster(), 0);  // nothing needed the raster
  }
  EXPECT_EQ(paginasPdf(pasta.file("lista.pdf")), 3);
  EXPECT_FALSE(QFile::exists(s));

  // A coloured AND mask over a filled cell goes out as shapes (its fill, then the part
  // that the AND leaves darker); over a text, its box goes out as raster; a flood fill
  // goes out as the shape it filled.
  const QString m = NomeFicheiroTemp();
  auto cheio = elemento(m, 1, 1, 1, 5, 2);
  cheio.FundoTransparente = 0;
  cheio.CorFundo = 0xFF0000;
  GravarElemento(cheio);
  auto mascara = elemento(m, 1, 2, 1, 6, 2, "x");
  mascara.Borda = -1;
  mascara.CorFundo = 0x00FFFF;
  GravarElemento(mascara);
  auto texto = elemento(m, 2, 1, 1, 19, 2, "Saldo transportado do mês anterior");
  texto.Tamanho = 20;
  GravarElemento(texto);
  auto sobreTexto = elemento(m, 2, 1, 1, 19, 2);
  sobreTexto.Borda = -1;
  sobreTexto.CorFundo = 0x00FFFF;
  GravarElemento(sobreTexto);
  GravarElemento(elemento(m, 3, 1, 1, 5, 2, {}, "FLOOD"));
  FecharSpoolEscrita();
  {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(pasta.file("mascara.pdf"));
    pr.setResolution(150);
    AlvoImpressora alvo(pr);
    ImprimirSpool(alvo, 1, 3, m, 0);
    EXPECT_EQ(alvo.folhas(), 3);
    EXPECT_EQ(alvo.recortesRaster(), 1);
  }

  // Labels 8 cm wide: a document, hence a file, per page.
  const QString e = NomeFicheiroTemp();
  for (qint16 p = 1; p <= 3; ++p) GravarElemento(elemento(e, p, 0.5, 0.5, 7, 1.5, "etiqueta"));
  FecharSpoolEscrita();
  {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(pasta.file("etiq.pdf"));
    pr.setResolution(150);
    pr.setPageSize(QPageSize(QSizeF(80, 40), QPageSize::Millimeter));
    pr.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    AlvoImpressora alvo(pr);
    ImprimirSpool(alvo, 1, 3, e, 0);
    EXPECT_EQ(alvo.documentos(), 3);
  }
  for (const char* f : {"etiq.pdf", "etiq-2.pdf", "etiq-3.pdf"}) EXPECT_EQ(paginasPdf(pasta.file(f)), 1) << f;

  // An empty spool leaves no file behind.
  const QString v = NomeFicheiroTemp();
  QPrinter pr(QPrinter::HighResolution);
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setOutputFileName(pasta.file("vazio.pdf"));
  AlvoImpressora alvo(pr);
  ImprimirSpool(alvo, 1, 1, v, 0);
  EXPECT_FALSE(QFile::exists(pasta.file("vazio.pdf")));
  EXPECT_FALSE(QFile::exists(v));
}

// Elements beyond any page (a damaged header design or spool): coordinates and font sizes
// are held to what a page can hold, an element without a place draws nothing, and every
// target finishes the page.
TEST(Raster, ElementsBeyondThePageAreHeldToIt) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  const QString s = NomeFicheiroTemp();
  auto enorme = elemento(s, 1, -1e300, -1e12, 1e300, 3e9, "Total");
  enorme.FundoTransparente = 0;
  enorme.CorFundo = 0x00FFFF;  // yellow over the whole page
  enorme.Borda = -1;
  enorme.Tamanho = 32767;
  GravarElemento(enorme);
  auto estreita = elemento(s, 1, 1, 20, 5, 21, "Saldo final");  // shrinks from the largest size
  estreita.Tamanho = 32767;
  GravarElemento(estreita);
  GravarElemento(elemento(s, 1, -1e308, 25, 1e308, 25, {}, "Linha2"));
  auto semLugar = elemento(s, 1, std::numeric_limits<double>::quiet_NaN(), 1, 5, 2, "nada");
  semLugar.FundoTransparente = 0;
  semLugar.CorFundo = 0x0000FF;
  GravarElemento(semLugar);
  GravarElemento(elemento(s, 1, 1, 27, 5, 27.5, "fim"));
  FecharSpoolEscrita();
  const IndiceSpool indice = IndiceSpool::ler(s);

  impressao::AlvoGravacao gravado;
  impressao::DesenharPaginas(gravado, indice, 1, 1, -1);
  EXPECT_EQ(gravado.textos(), (QStringList{"Total", "Saldo final", "fim"}));
  for (const impressao::OperacaoGravada& op : gravado.operacoes()) {
    for (double v : {op.cm.left(), op.cm.right(), op.cm.top(), op.cm.bottom(), op.ponto.x(), op.ponto.y()})
      EXPECT_LE(std::fabs(v), impressao::kLimiteCm + 1) << int(op.tipo);
    EXPECT_LE(op.fonte.tamanho, impressao::kTamanhoMaximoPt) << int(op.tipo);
  }
  const auto linhas = gravado.doTipo(impressao::OperacaoGravada::Tipo::Linha);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].cm.left(), -impressao::kLimiteCm + 0.3);

  const QImage img = impressao::DesenharPaginaImagem(indice, 1, QSizeF(21, 29.7), 96);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(px(img, int(0.5 * kPxCm), int(15 * kPxCm)), 0xFFFF00u);  // the fill covers the page
  EXPECT_EQ(px(img, int(0.5 * kPxCm), int(1.5 * kPxCm)), 0xFFFF00u);  // nothing of "nada"

  QPrinter pr(QPrinter::HighResolution);
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setOutputFileName(pasta.file("enorme.pdf"));
  pr.setResolution(150);
  {
    AlvoImpressora alvo(pr);
    impressao::DesenharPaginas(alvo, indice, 1, 1, 0);
    alvo.fimDocumento();
    EXPECT_EQ(alvo.folhas(), 1);
  }
  EXPECT_EQ(paginasPdf(pasta.file("enorme.pdf")), 1);
}

}  // namespace raster_test
