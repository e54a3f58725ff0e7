// Start-up to the main window, as main() does it, offscreen on the demo data set and on
// the set scaled to 1M diary movements: the main window built and linked, the start-up
// steps run (no desktop launcher), the window shown and its first events processed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "app/ajudar2.h"
#include "app/arranque.h"
#include "app/ligacoes.h"
#include "app/ziv.h"
#include "bench/dados_bench.h"
#include "controls/base/registo.h"
#include "platform/fonts.h"
#include "platform/imagem.h"
#include "platform/locale.h"
#include "printing/seeespera.h"
#include "printing/vabvx.h"

namespace {

void BM_Arranque(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  for (auto _ : state) {
    programa::ZIV w;
    programa::LigarJanelas(w);
    impressao::VaBvx::DefinirImagemFundo(QPixmap::fromImage(w.Image3->Picture()));
    programa::OpcoesArranque o;
    o.executavel = QStringLiteral("/nonexistent/Calvenor2017");  // no launcher on the desktop
    o.mostrarJanela = [&w] { w.show(); };
    programa::ArranqueZIV(o);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w.isVisible());
  }
}

}  // namespace

BENCHMARK(BM_Arranque)->Arg(0)->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ctl::acrescentarPastaControlos(QStringLiteral(CALV_PASTA_CONTROLOS));
  plat::setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  plat::registerFontSubstitutions();
  programa::InstalarJanelaAjuda();
  impressao::LigarSeeEspera();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
