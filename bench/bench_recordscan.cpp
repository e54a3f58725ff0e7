// Scans of the demo diary (100k, 1M, 10M movements) through the record view: the bare
// pass over the records in place (the read floor) and scanRecords decoding every record
// with the diary's own layout.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QtEndian>

#include "accounts/ficheiros/diario.h"
#include "bench/dados_bench.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace {

// Adds up one 8-byte field per record, so every record is touched but nothing else in it is
// decoded.
void BM_VistaRegistos(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  constexpr int oRec = plat::offsetOf(contas::kRegDiario, "Receita");
  qint64 n = 0;
  for (auto _ : state) {
    // The view is built inside the timed loop, so each iteration also pays for opening the file.
    const plat::RecordView v(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length());
    qint64 total = 0;
    // The sum stays in raw integers; qFromLittleEndian accepts a pointer at any alignment, which a
    // packed record may need.
    v.forEach([&](qint64, const char* p) { total += qFromLittleEndian<qint64>(p + oRec); });
    benchmark::DoNotOptimize(total);
    n = v.count();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * n * contas::kRegDiario.length());
}

// Sums the same field as BM_VistaRegistos, but from a decoded RegDiario, so the gap between the
// two times is mostly decoding.
void BM_ScanRecordsDiario(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  qint64 n = 0;
  for (auto _ : state) {
    plat::Currency total;
    // Restarted on each pass because the total below multiplies by the iterations: 3 passes over
    // 100 records must give 300 items, not 900.
    n = 0;
    plat::scanRecords(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario, [&](qint64, const contas::RegDiario& m) {
      total += m.Receita;
      ++n;
    });
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_VistaRegistos)
    ->Arg(benchdados::k100mil)
    ->Arg(benchdados::k1milhao)
    ->Arg(benchdados::k10milhoes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRecordsDiario)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
