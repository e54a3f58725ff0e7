// The cash book over the demo data set scaled to a number of cash movements (100k, 1M):
// the diary of cash movements of one whole year and the rebuild of the cash totals,
// through the library functions the cash windows call.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include "bench/dados_bench.h"
#include "cash/caixa.h"
#include "platform/clock.h"
#include "tools/dataset/modelo.h"

namespace {

// The data set whose cash file holds about `caixa` movements: the demo model's share of
// cash movements among diary movements decides the size asked for.
bool usarCaixa(qint64 caixa) {
  static const double proporcao = [] {
    const dataset::Modelo m = dataset::construirModelo(plat::today());
    return m.diario.empty() ? 1.0 : double(m.caixa.size()) / double(m.diario.size());
  }();
  return benchdados::usar(qint64(double(caixa) / std::max(0.1, proporcao)));
}

void BM_ConsultaDiarioCaixaUmAno(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  const int ano = plat::today().year() - 1;
  const ConsultaDiarioCaixa q{QStringLiteral("01-01-%1").arg(ano), QStringLiteral("31-12-%1").arg(ano), 1, 2};
  size_t linhas = 0;
  for (auto _ : state) {
    const std::vector<LinhaDiarioCaixa> r = ConsultarDiarioCaixa(q);
    linhas = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  const qint64 n = NumeroRegistosCaixa();
  state.counters["movimentos"] = double(n);
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReconstruirTotaisCaixa(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  qint64 avisos = 0;
  for (auto _ : state) {
    const ResultadoTotaisCaixa r = ReconstruirTotaisCaixa([&](const ProgressoTotaisCaixa& p) {
      ++avisos;
      benchmark::DoNotOptimize(p.lidos);
    });
    if (!r.ok) state.SkipWithError("rebuild failed");
    benchmark::DoNotOptimize(r.totais);
  }
  const qint64 n = NumeroRegistosCaixa();
  state.counters["movimentos"] = double(n);
  state.counters["avisos"] = benchmark::Counter(double(avisos), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * n * kRegCaxHis.length());
}

}  // namespace

BENCHMARK(BM_ConsultaDiarioCaixaUmAno)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconstruirTotaisCaixa)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
