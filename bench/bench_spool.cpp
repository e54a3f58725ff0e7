// Rendering a 40-page listing spool: time per page for the preview (96 dpi image) and for
// a 300 dpi print page; plus indexing the spool and printing it whole to PDF.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/gerirficheiros.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "printing/alvoimagem.h"
#include "printing/alvoimpressora.h"
#include "printing/exemplo.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace {

constexpr qint16 kPaginas = 40;

struct Ambiente {
  QTemporaryDir pasta;
  QString spool;
  IndiceSpool indice;
  Ambiente() {
    plat::setProgramFolder(pasta.path());
    plat::setWindowsFolder(pasta.path() + "/windows");
    plat::registerFontSubstitutions();
    spool = NomeFicheiroTemp();
    EscreverListagemExemplo(spool, kPaginas);
    FecharSpoolEscrita();
    indice = IndiceSpool::ler(spool);
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

void BM_IndexSpool(benchmark::State& state) {
  auto& a = ambiente();
  for (auto _ : state) benchmark::DoNotOptimize(IndiceSpool::ler(a.spool).contagem());
  state.counters["elements"] = a.indice.contagem();
}
BENCHMARK(BM_IndexSpool)->Unit(benchmark::kMillisecond);

// One page per iteration, cycling through the 40 pages, as the preview draws them.
void BM_PageImage(benchmark::State& state) {
  auto& a = ambiente();
  const double dpi = double(state.range(0));
  qint16 p = 1;
  for (auto _ : state) {
    QImage img = DesenharPaginaImagem(a.indice, p, QSizeF(21, 29.7), dpi, dpi == 96 ? -1 : 0);
    benchmark::DoNotOptimize(img.constBits());
    p = p % kPaginas + 1;
  }
  state.SetLabel(QStringLiteral("%1 dpi, per page").arg(dpi).toStdString());
}
BENCHMARK(BM_PageImage)->Arg(96)->Arg(300)->Unit(benchmark::kMillisecond);

// The whole spool printed to a 300 dpi PDF; reported per page.
void BM_PrintPdf(benchmark::State& state) {
  auto& a = ambiente();
  for (auto _ : state) {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(a.pasta.path() + "/bench.pdf");
    pr.setResolution(300);
    AlvoImpressora alvo(pr);
    ReterSpool(a.spool);
    ImprimirSpool(alvo, 1, kPaginas, a.spool, 0);
    LibertarSpool(a.spool);
  }
  state.SetItemsProcessed(state.iterations() * kPaginas);
  state.SetLabel("items = pages");
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
