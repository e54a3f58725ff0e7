#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "platform/testsupport/testsupport.h"
#include "printing/alvoimpressora.h"
#include "printing/renderizador.h"
#include "printing/spoolreader.h"
#include "reports/listagemresumo.h"
#include "tools/dataset/conjunto.h"

namespace graficobarras_pdf_test {

using calvtest::TempProgramFolder;
using namespace relatorios;

// Runs a poppler tool; its standard output, or nullopt when it is not installed or fails.
std::optional<QByteArray> poppler(const char* ferramenta, const QStringList& argumentos) {
  const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(ferramenta));
  if (caminho.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(caminho, argumentos);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return std::nullopt;
  return p.readAllStandardOutput();
}

// The summary chart with the demo's bar faces, printed to a PDF: the bars are the faces'
// vector shapes (their gradient, not the bare fill colour under them), and the PDF holds no
// picture at all.
TEST(GraficoDemo, BarFacesGoToThePdfAsVectors) {
  TempProgramFolder pasta;
  for (const dataset::Ficheiro& f : dataset::figurasCaixa())
    if (f.nome.endsWith(QLatin1String(".wmf"))) pasta.write(f.nome, f.dados);  // the bars only

  DadosQuadro dados;
  dados.desde = QStringLiteral("01-01-2024");
  dados.ate = QStringLiteral("31-12-2024");
  for (const char* mes : {"Janeiro", "Fevereiro", "Março"}) {
    LinhaQuadro l;
    l.celulas = {QString::fromUtf8(mes), "900,00", "", "", "600,00", "", "", "", "", "300,00", "300,00"};
    l.receita = 900;
    l.despesa = 600;
    l.acumulado = l.saldo = 300;
    dados.linhas.push_back(std::move(l));
  }
  GraficoResumo g = EscreverGraficoResumo(TipoResumo::Mensal, dados);
  ASSERT_TRUE(g.listagem.ok) << g.listagem.erro.toStdString();
  const QString spool = g.listagem.spool.caminho();

  // Where the bars stand: elements without text naming a bar face.
  struct Barra {
    QRectF cm;
    QString face;
  };
  std::vector<Barra> barras;
  double direita = 0;
  for (const impressao::RegElementoImpressao& e : impressao::IndiceSpool::ler(spool).elementos()) {
    direita = std::max(direita, e.X2);
    if (e.Pagina == 1 && e.Texto.trimmed().isEmpty() && e.Comando.startsWith(QLatin1String("Barra_")))
      barras.push_back({QRectF(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2)).normalized(), e.Comando});
  }
  ASSERT_EQ(barras.size(), 9u);  // three months, three bars each

  const QString pdf = pasta.file("grafico.pdf");
  {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(direita > 21 ? QPageLayout::Landscape : QPageLayout::Portrait);
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    impressora.setResolution(300);
    impressao::AlvoImpressora alvo(impressora);
    impressao::DesenharPaginas(alvo, impressao::IndiceSpool::ler(spool), 1, 1, 0);
    alvo.fimDocumento();
    EXPECT_EQ(alvo.folhas(), 1);
    EXPECT_EQ(alvo.recortesRaster(), 0);
  }

  const auto imagens = poppler("pdfimages", {QStringLiteral("-list"), pdf});
  const auto png = poppler("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                        QStringLiteral("-singlefile"), pdf, pasta.file("grafico")});
  if (!imagens || !png) GTEST_SKIP() << "poppler-utils are not installed";
  // pdfimages lists two heading lines and then one line per picture.
  EXPECT_EQ(imagens->trimmed().split('\n').size(), 2) << imagens->toStdString();

  const QImage pagina(pasta.file("grafico.png"));
  if (qEnvironmentVariableIsSet("CALV_PNG_DIR")) pagina.save(qEnvironmentVariable("CALV_PNG_DIR") + "/grafico.png");
  ASSERT_FALSE(pagina.isNull());
  const double px = 72 / 2.54;
  for (const Barra& b : barras) {
    SCOPED_TRACE(b.face.toStdString());
    // Clear of the balance line, which may cross a bar's top.
    const QPoint cima(int(b.cm.center().x() * px), int((b.cm.top() + 0.4 * b.cm.height()) * px));
    const QPoint baixo(int(b.cm.center().x() * px), int((b.cm.bottom() - 0.15 * b.cm.height()) * px));
    const QRgb c = pagina.pixel(cima), f = pagina.pixel(baixo);
    EXPECT_GT(qGray(c), qGray(f)) << std::hex << c << " " << f;  // the face's gradient
    if (b.face == QLatin1String("Barra_verde.wmf")) {
      EXPECT_GT(qGreen(f), 2 * qRed(f));
      EXPECT_NE(c, qRgb(0, 255, 0));  // not the bare fill colour
    } else if (b.face == QLatin1String("Barra_verm.wmf")) {
      EXPECT_GT(qRed(f), 2 * qGreen(f));
      EXPECT_NE(c, qRgb(255, 0, 0));
    } else {
      EXPECT_GT(qRed(f), 2 * qBlue(f));
      EXPECT_GT(qGreen(f), 2 * qBlue(f));
      EXPECT_NE(c, qRgb(255, 255, 0));
    }
  }
}

}  // namespace graficobarras_pdf_test
