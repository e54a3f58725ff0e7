// The rebuild of the account balances over the demo data set scaled to 100k, 1M and 10M
// diary movements, on the demo chart and on the wide chart of about 2,000 nested accounts
// (the second argument): the function with a progress callback, and the "Indexação de
// Contas" window's own run (its callback draws the bar and yields), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "accounts/ziv51.h"
#include "bench/dados_bench.h"

namespace {

void BM_ReconstruirSaldos(benchmark::State& state) {
  if (!benchdados::usar(state.range(0), state.range(1))) return state.SkipWithError("no data");
  qint64 avisos = 0;
  // The files it reads: the chart, its counter, the diary and its counter.
  benchdados::ChaoCat chao({QString::fromLatin1(contas::kFicheiroContas), QString::fromLatin1(contas::kFicheiroContadorContas),
                                  QString::fromLatin1(contas::kFicheiroDiario), QString::fromLatin1(contas::kFicheiroContadorDiario)});
  for (auto _ : chao.voltas(state)) {
    const contas::ResultadoReconstrucao r = contas::ReconstruirSaldos([&](const contas::ProgressoReconstrucao& p) {
      ++avisos;
      benchmark::DoNotOptimize(p.valor);
      return true;
    });
    if (!r.concluida) state.SkipWithError("rebuild failed");
    benchmark::DoNotOptimize(r.somados);
  }
  chao.contar(state);
  const qint64 n = contas::NumeroRegistosDiario();
  state.counters["movimentos"] = double(n);
  state.counters["avisos"] = benchmark::Counter(double(avisos), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * n * contas::kRegDiario.length());
}

void BM_Ziv51(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  contas::Ziv51 w;
  w.show();
  for (auto _ : state) w.Botao1_Click();
  state.SetItemsProcessed(state.iterations() * contas::NumeroRegistosDiario());
}

}  // namespace

void tamanhos(benchmark::internal::Benchmark* b) {
  b->ArgNames({"movimentos", "contas"});
  for (const qint64 n : {benchdados::k100mil, benchdados::k1milhao, benchdados::k10milhoes})
    for (const qint64 contas : {qint64(0), benchdados::kContasPlanoLargo}) b->Args({n, contas});
}

BENCHMARK(BM_ReconstruirSaldos)->Apply(tamanhos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ziv51)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
