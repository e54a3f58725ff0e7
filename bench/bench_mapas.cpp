// The map query over the demo data set scaled to a number of diary movements, as the map
// window runs it: the pass with its kept movements in date order, the paths and documents,
// the sums, and the texts of every row (written as the window writes them into its grid).
//   BM_Mapa<kind>/<movements>: the last whole year, revenue, expenses, or both: the query
//     and the texts of every row
//   BM_ConsultaMapa<kind>/<movements>: the query alone (rows and sums, no text)
// Counters: linhas (map rows), caracteres (of all their cells), registos (diary records read),
// and the time over a `cat` of the diary (x_cat, cat_ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "accounts/diario.h"
#include "bench/dados_bench.h"
#include "common/datas.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/recordfile.h"
#include "reports/mapa.h"

using namespace relatorios;

namespace {

void mapa(benchmark::State& state, TipoMapa tipo, bool textos) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const int ano = plat::today().year() - 1;
  const double desde = ValorData(QStringLiteral("01-01-%1").arg(ano));
  const double ate = ValorData(QStringLiteral("31-12-%1").arg(ano));
  const CaminhosContas contas = CaminhosContas::LerPlano();  // read once, at the window's load
  const benchdados::ChaoCat chao({QString::fromLatin1(kFicheiroDiario)});
  double ultimo = 0;
  const auto progresso = [&](double reg) { ultimo = reg; };
  size_t linhas = 0;
  qsizetype caracteres = 0;
  for (auto _ : state) {
    const MapaConsultado m = ConsultarMapa(tipo, desde, ate, contas, progresso);
    plat::LinhaGrelha l;
    caracteres = 0;
    for (size_t i = 0; textos && i < m.size(); ++i) {
      m.Linha(i, l);
      caracteres += l.texto().size();
    }
    benchmark::DoNotOptimize(caracteres);
    benchmark::DoNotOptimize(m.somas().receitas);
    linhas = m.size();
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  if (textos) state.counters["caracteres"] = double(caracteres);
  state.counters["registos"] =
      double(plat::RecordFile(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly).count());
}

void BM_MapaReceitas(benchmark::State& state) { mapa(state, TipoMapa::Receitas, true); }
void BM_MapaDespesas(benchmark::State& state) { mapa(state, TipoMapa::Despesas, true); }
void BM_MapaReceitasDespesas(benchmark::State& state) { mapa(state, TipoMapa::ReceitasDespesas, true); }
void BM_ConsultaMapaReceitas(benchmark::State& state) { mapa(state, TipoMapa::Receitas, false); }
void BM_ConsultaMapaReceitasDespesas(benchmark::State& state) { mapa(state, TipoMapa::ReceitasDespesas, false); }

void tamanhos(benchmark::internal::Benchmark* b) {
  b->ArgNames({"movimentos"})->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_MapaReceitas)->Apply(tamanhos);
BENCHMARK(BM_MapaDespesas)->Apply(tamanhos);
BENCHMARK(BM_MapaReceitasDespesas)->Apply(tamanhos);
BENCHMARK(BM_ConsultaMapaReceitas)->Apply(tamanhos);
BENCHMARK(BM_ConsultaMapaReceitasDespesas)->Apply(tamanhos);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
