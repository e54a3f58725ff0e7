// The cash book over the demo data set scaled to a number of diary movements (100k, 1M, 10M):
// the diary of cash movements of one whole year (alone and as its window shows it), the
// rebuild of the cash totals, the cash sheet of a one-year period, the month table and the
// sheet's order by date, through the library functions the cash windows call.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

#include "bench/dados_bench.h"
#include "cash/ficheiros/caixa.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "cash/ficheiros/folhacaixa.h"
#include "cash/grelhascaixa.h"
#include "platform/clock.h"
#include "platform/grelha.h"

namespace {

// The data set of about `movimentos` diary movements, as every benchmark sizes its data:
// one set of folders serves them all.
bool usarCaixa(qint64 movimentos) { return benchdados::usar(movimentos); }

// The diary of last year, both kinds.
caixa::ConsultaDiarioCaixa diarioDoAnoPassado() {
  const int ano = plat::today().year() - 1;
  return {QStringLiteral("01-01-%1").arg(ano), QStringLiteral("31-12-%1").arg(ano), 1, 2};
}

// The counters of a listing over the cash file: its floor, the movements read and the rows.
void contarListagem(benchmark::State& state, const benchdados::ChaoCat& chao, size_t linhas) {
  chao.contar(state);
  const qint64 n = caixa::NumeroRegistosCaixa();
  state.counters["movimentos"] = double(n);
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ConsultaDiarioCaixaUmAno(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QString::fromLatin1(caixa::kFicheiroCaixa)});
  const caixa::ConsultaDiarioCaixa q = diarioDoAnoPassado();
  size_t linhas = 0;
  for (auto _ : chao.voltas(state)) {
    const caixa::DiarioCaixa r = caixa::ConsultarDiarioCaixa(q);
    linhas = r.size();
    benchmark::DoNotOptimize(r.linhas.data());
  }
  contarListagem(state, chao, size_t(linhas));
}

// The same diary as its window (Cax41) shows it: the query, its rows given to the grid, and
// the cells of the first screen of rows read as the grid draws them.
void BM_DiarioCaixaUmAnoJanela(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  const caixa::ConsultaDiarioCaixa q = diarioDoAnoPassado();
  plat::Grelha g;
  g.setCols(caixa::kColunasDiarioCaixa);
  constexpr int kLinhasEcra = 30;
  int linhas = 0;
  benchdados::ChaoCat chao({QString::fromLatin1(caixa::kFicheiroCaixa)});
  for (auto _ : chao.voltas(state)) {
    g.setRows(1);
    linhas = caixa::MostrarDiarioCaixa(g, std::make_shared<const caixa::DiarioCaixa>(caixa::ConsultarDiarioCaixa(q)));
    for (int r = 1; r < 1 + std::min(linhas, kLinhasEcra); ++r)
      for (int k = 0; k < caixa::kColunasDiarioCaixa; ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
  }
  contarListagem(state, chao, size_t(linhas));
}

void BM_ReconstruirTotaisCaixa(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QString::fromLatin1(caixa::kFicheiroCaixa)});
  qint64 avisos = 0;
  for (auto _ : chao.voltas(state)) {
    const caixa::ResultadoTotaisCaixa r = caixa::ReconstruirTotaisCaixa([&](const caixa::ProgressoTotaisCaixa& p) {
      ++avisos;
      benchmark::DoNotOptimize(p.lidos);
    });
    if (!r.ok) state.SkipWithError("rebuild failed");
    benchmark::DoNotOptimize(r.totais);
  }
  chao.contar(state);
  const qint64 n = caixa::NumeroRegistosCaixa();
  state.counters["movimentos"] = double(n);
  state.counters["avisos"] = benchmark::Counter(double(avisos), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * n * caixa::kRegCaxHis.length());
}

// The sheet of a period (Cax33): a whole year, both sides ordered by date.
void BM_FolhaCaixaUmAno(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QString::fromLatin1(caixa::kFicheiroCaixa)});
  const int ano = plat::today().year() - 1;
  caixa::ConsultaFolhaCaixa q;
  q.desde = QStringLiteral("01-01-%1").arg(ano);
  q.ate = QStringLiteral("31-12-%1").arg(ano);
  q.ordenarPorData = true;
  size_t linhas = 0;
  qint64 avisos = 0;
  for (auto _ : chao.voltas(state)) {
    const caixa::FolhaCaixa f = caixa::CalcularFolhaCaixa(q, [&](qint64 feitos, qint64) {
      ++avisos;
      benchmark::DoNotOptimize(feitos);
    });
    linhas = f.linhas();
    benchmark::DoNotOptimize(f.TotalRecebimentos);
  }
  contarListagem(state, chao, linhas);
  state.counters["avisos"] = benchmark::Counter(double(avisos), benchmark::Counter::kAvgIterations);
}

// The same sheet as its window shows it: the query, its rows given to the grid, and the
// cells of the first screen of rows read as the grid draws them.
void BM_FolhaCaixaUmAnoJanela(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  const int ano = plat::today().year() - 1;
  caixa::ConsultaFolhaCaixa q;
  q.desde = QStringLiteral("01-01-%1").arg(ano);
  q.ate = QStringLiteral("31-12-%1").arg(ano);
  q.ordenarPorData = true;
  plat::Grelha g;
  g.setCols(10);
  constexpr int kLinhasEcra = 30;
  int linhas = 0;
  benchdados::ChaoCat chao({QString::fromLatin1(caixa::kFicheiroCaixa)});
  for (auto _ : chao.voltas(state)) {
    g.setRows(2);
    caixa::FolhaCaixa f = caixa::CalcularFolhaCaixa(q, [](qint64 feitos, qint64) { benchmark::DoNotOptimize(feitos); });
    linhas = caixa::MostrarFolhaCaixa(g, std::make_shared<const caixa::FolhaCaixa>(std::move(f)));
    for (int r = 2; r < 2 + std::min(linhas, kLinhasEcra); ++r)
      for (int k = 0; k < 10; ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
  }
  contarListagem(state, chao, size_t(linhas));
}

// The month table (Cax42) of the current month, days without movements left out.
void BM_MesCaixa(benchmark::State& state) {
  if (!usarCaixa(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QString::fromLatin1(caixa::kFicheiroCaixa)});
  const QDate hoje = plat::today();
  const QString ano = QString::number(hoje.year());
  size_t linhas = 0;
  for (auto _ : chao.voltas(state)) {
    const caixa::MesCaixa m = caixa::CalcularMesCaixa(hoje.month(), ano, true, [](qint64 feitos, qint64) {
      benchmark::DoNotOptimize(feitos);
    });
    linhas = m.linhas.size();
    benchmark::DoNotOptimize(m.saldoAnterior);
  }
  contarListagem(state, chao, size_t(linhas));
}

// The order by date alone, on sides of `state.range(0)` entries taken from the cash file
// of the 1M set in record order (the unordered sheet of all the file's days).
void BM_OrdenarDatasFolhaCaixa(benchmark::State& state) {
  if (!usarCaixa(benchdados::k1milhao)) return state.SkipWithError("no data");
  caixa::ConsultaFolhaCaixa q;
  q.desde = QStringLiteral("01-01-1930");
  q.ate = QStringLiteral("31-12-2170");
  caixa::FolhaCaixa base = caixa::CalcularFolhaCaixa(q);
  const size_t n = size_t(state.range(0));
  auto cortar = [n](plat::VetorGrande<caixa::LinhaFolhaCaixa>& lado) {
    if (lado.empty()) return false;
    // Too few entries on a side: repeat them, as a long period would.
    for (size_t i = 0; lado.size() < n; ++i) lado.push_back(lado[i]);
    lado.resize(n);
    return true;
  };
  if (!cortar(base.recebimentos) || !cortar(base.pagamentos)) return state.SkipWithError("no entries");
  for (auto _ : state) {
    state.PauseTiming();
    caixa::FolhaCaixa f = base;
    state.ResumeTiming();
    caixa::OrdenarDatasFolhaCaixa(f);
    benchmark::DoNotOptimize(f.recebimentos.data());
  }
  state.counters["entradas_por_lado"] = double(n);
  state.SetItemsProcessed(state.iterations() * qint64(2 * n));
}

}  // namespace

BENCHMARK(BM_FolhaCaixaUmAno)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolhaCaixaUmAnoJanela)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MesCaixa)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdenarDatasFolhaCaixa)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaDiarioCaixaUmAno)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiarioCaixaUmAnoJanela)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconstruirTotaisCaixa)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The sheet's grid is a widget.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
