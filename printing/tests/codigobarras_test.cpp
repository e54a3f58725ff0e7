#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "common/gerirficheiros.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvoimpressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace codigobarras_test {

using comum::NomeFicheiroTemp;

using namespace calvtest;

// A label's barcode item: a flat box, 3.6 x 1.1 cm, as the demo label designs give one.
const QRectF kCaixa(2, 2, 3.6, 1.1);

impressao::IndiceSpool spoolCodigo(const QString& digitos, const QString& comando) {
  impressao::RegElementoImpressao e;
  e.Texto = digitos;
  e.X1 = kCaixa.left();
  e.X2 = kCaixa.right();
  e.Y1 = kCaixa.top();
  e.Y2 = kCaixa.bottom();
  e.CorFundo = e.CorBorda = e.CorTexto = 16777215;
  e.Fonte = "Arial";
  e.Tamanho = 10;
  e.FundoTransparente = -1;
  e.Pagina = 1;
  e.Comando = comando;
  e.Spool = NomeFicheiroTemp();
  impressao::GravarElemento(e);
  impressao::FecharSpoolEscrita();
  return impressao::IndiceSpool::ler(e.Spool);
}

// The rows of the box that hold dark pixels in the digits' columns (between the guard bars'
// columns, under the normal bars' foot): the first and the last, -1 when none.
std::pair<int, int> linhasDosDigitos(const QImage& img, double pxCm) {
  const QRect c(int(kCaixa.left() * pxCm), int(kCaixa.top() * pxCm), int(kCaixa.width() * pxCm),
                int(kCaixa.height() * pxCm));
  const int pe = c.top() + int(c.height() * 960.0 / 1260.0) + 1;  // under the normal bars
  int primeira = -1, ultima = -1;
  for (int y = pe; y <= c.bottom() + 2; ++y)
    for (int x = c.left() + c.width() * 30 / 121; x < c.left() + c.width() * 50 / 121; ++x)
      if (qGray(img.pixel(x, y)) < 200) {
        if (primeira < 0) primeira = y;
        ultima = y;
      }
  return {primeira - c.top(), ultima - c.top()};
}

std::optional<QString> zbar(const QString& png) {
  const QString ferramenta = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (ferramenta.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(ferramenta, {QStringLiteral("--quiet"), png});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Under the bars of a flat barcode box the digits stand whole, at the screen's 96 dpi and at
// 300 dpi on paper (the page raster and the PDF), and a reader decodes the symbol.
TEST(CodigoBarras, DigitsStandWholeUnderTheBarsAndTheCodeDecodes) {
  TempProgramFolder pasta;
  const struct {
    const char* digitos;
    const char* comando;
    const char* lido;
  } codigos[] = {{"5901234123457", "CodBar", "EAN-13:5901234123457"}, {"96385074", "CodBar8", "EAN-8:96385074"}};
  for (const auto& c : codigos) {
    SCOPED_TRACE(c.digitos);
    const impressao::IndiceSpool ix = spoolCodigo(QString::fromLatin1(c.digitos), QString::fromLatin1(c.comando));
    for (const double dpi : {96.0, 300.0}) {
      SCOPED_TRACE(dpi);
      const QImage img = impressao::DesenharPaginaImagem(ix, 1, QSizeF(21, 29.7), dpi, 0);
      if (qEnvironmentVariableIsSet("CALV_PNG_DIR"))
        img.copy(QRect(0, 0, int(8 * dpi / 2.54), int(5 * dpi / 2.54)))
            .save(qEnvironmentVariable("CALV_PNG_DIR") + QStringLiteral("/codigo%1.png").arg(int(dpi)));
      const double pxCm = dpi / 2.54;
      const auto [primeira, ultima] = linhasDosDigitos(img, pxCm);
      const int altura = int(kCaixa.height() * pxCm);
      ASSERT_GE(primeira, 0) << "no digits";
      // Glyphs several pixels high, ending inside the box: nothing of them cut off.
      EXPECT_GE(ultima - primeira, dpi > 100 ? 12 : 4);
      EXPECT_LT(ultima, altura - 1);
      if (dpi > 100) {
        const QString png = pasta.file(QStringLiteral("codigo.png"));
        ASSERT_TRUE(img.copy(QRect(0, 0, int(8 * pxCm), int(5 * pxCm))).save(png));
        if (const auto lido = zbar(png)) {
          EXPECT_EQ(*lido, QString::fromLatin1(c.lido));
        }
      }
    }
    // The PDF draws the symbol as shapes and text; rendered back at 300 dpi it reads the same.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.file(QStringLiteral("codigo.pdf")));
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    impressora.setResolution(300);
    {
      impressao::AlvoImpressora alvo(impressora);
      impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
      alvo.fimDocumento();
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) continue;
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                       pasta.file(QStringLiteral("codigo.pdf")), pasta.file(QStringLiteral("pdf"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage pagina(pasta.file(QStringLiteral("pdf.png")));
    ASSERT_FALSE(pagina.isNull());
    const auto [primeira, ultima] = linhasDosDigitos(pagina, 300 / 2.54);
    ASSERT_GE(primeira, 0) << "no digits in the PDF";
    EXPECT_LT(ultima, int(kCaixa.height() * 300 / 2.54) - 1);
    if (const auto lido = zbar(pasta.file(QStringLiteral("pdf.png")))) {
      EXPECT_EQ(*lido, QString::fromLatin1(c.lido));
    }
  }
}

}  // namespace codigobarras_test
