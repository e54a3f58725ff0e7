// The map query over the demo data set scaled to a number of diary movements, on the demo
// chart or a wide one, as the map window runs it: the pass with its kept movements in date
// order, the paths and documents, the sums, and the rows' texts.
//   BM_Mapa<kind>/<movements>/<accounts>: the last whole year, revenue, expenses, or both:
//     the query and the texts of every row (each row's grid line written)
//   BM_ConsultaMapa<kind>/...: the query alone (rows and sums, no text)
//   BM_Mapa<kind>Janela/...: the query and its rows given to a grid as the window gives
//     them, then the cells of the first screen of rows read as the grid draws them
// Counters: linhas (map rows), caracteres (of all their cells), registos (diary records read),
// and the time over a `cat` of the files the query reads (x_cat, x_cat_cpu, cat_ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>

#include "accounts/ficheiros/diario.h"
#include "bench/dados_bench.h"
#include "common/datas.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/recordfile.h"
#include "reports/grelhamapa.h"
#include "reports/mapa.h"

using namespace relatorios;

namespace {

// The last whole year.
struct Periodo {
  double desde, ate;
};
Periodo anoPassado() {
  const int ano = plat::today().year() - 1;
  return {comum::ValorData(QStringLiteral("01-01-%1").arg(ano)), comum::ValorData(QStringLiteral("31-12-%1").arg(ano))};
}

// What the query reads each time: the diary and the document types.
benchdados::ChaoCat chaoMapa() {
  return benchdados::ChaoCat({QString::fromLatin1(contas::kFicheiroDiario), QString::fromLatin1(contas::kFicheiroDocumentos)});
}

void contar(benchmark::State& state, size_t linhas) {
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] =
      double(plat::RecordFile(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length(), plat::RecordFile::ReadOnly).count());
}

void mapa(benchmark::State& state, TipoMapa tipo, bool textos) {
  if (!benchdados::usar(state.range(0), state.range(1))) return state.SkipWithError("no data");
  const Periodo p = anoPassado();
  const CaminhosContas contas = CaminhosContas::LerPlano();  // read once, at the window's load
  benchdados::ChaoCat chao = chaoMapa();
  double ultimo = 0;
  const auto progresso = [&](double reg) { ultimo = reg; };
  size_t linhas = 0;
  qsizetype caracteres = 0;
  for (auto _ : chao.voltas(state)) {
    const MapaConsultado m = ConsultarMapa(tipo, p.desde, p.ate, contas, progresso);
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
  contar(state, linhas);
  if (textos) state.counters["caracteres"] = double(caracteres);
}

void janela(benchmark::State& state, TipoMapa tipo) {
  if (!benchdados::usar(state.range(0), state.range(1))) return state.SkipWithError("no data");
  const Periodo p = anoPassado();
  const CaminhosContas contas = CaminhosContas::LerPlano();
  plat::Grelha g;
  g.setCols(kColunasMapa);
  constexpr int kLinhasEcra = 30;
  double ultimo = 0;
  const auto progresso = [&](double reg) { ultimo = reg; };
  int linhas = 0;
  benchdados::ChaoCat chao = chaoMapa();
  for (auto _ : chao.voltas(state)) {
    // As the window's query: from an empty grid, the map's rows given to it.
    g.setFonteLinhas(0, 0, {});
    g.setRows(1);
    linhas = int(MostrarMapa(g, ConsultarMapa(tipo, p.desde, p.ate, contas, progresso))->size());
    for (int r = 1; r <= std::min(linhas, kLinhasEcra); ++r)
      for (int k = 0; k < kColunasMapa; ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
  }
  chao.contar(state);
  contar(state, size_t(linhas));
}

void BM_MapaReceitas(benchmark::State& state) { mapa(state, TipoMapa::Receitas, true); }
void BM_MapaDespesas(benchmark::State& state) { mapa(state, TipoMapa::Despesas, true); }
void BM_MapaReceitasDespesas(benchmark::State& state) { mapa(state, TipoMapa::ReceitasDespesas, true); }
void BM_ConsultaMapaReceitas(benchmark::State& state) { mapa(state, TipoMapa::Receitas, false); }
void BM_ConsultaMapaReceitasDespesas(benchmark::State& state) { mapa(state, TipoMapa::ReceitasDespesas, false); }
void BM_MapaReceitasJanela(benchmark::State& state) { janela(state, TipoMapa::Receitas); }
void BM_MapaReceitasDespesasJanela(benchmark::State& state) { janela(state, TipoMapa::ReceitasDespesas); }

// The demo chart at both sizes, and the wide chart (the folder bench_relatorios uses).
void tamanhos(benchmark::internal::Benchmark* b) {
  b->ArgNames({"movimentos", "contas"})
      ->Args({benchdados::k100mil, 0})
      ->Args({benchdados::k1milhao, 0})
      ->Args({benchdados::k1milhao, benchdados::kContasPlanoLargo})
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_MapaReceitas)->Apply(tamanhos);
BENCHMARK(BM_MapaDespesas)->Apply(tamanhos);
BENCHMARK(BM_MapaReceitasDespesas)->Apply(tamanhos);
BENCHMARK(BM_ConsultaMapaReceitas)->Apply(tamanhos);
BENCHMARK(BM_ConsultaMapaReceitasDespesas)->Apply(tamanhos);
BENCHMARK(BM_MapaReceitasJanela)->Apply(tamanhos);
BENCHMARK(BM_MapaReceitasDespesasJanela)->Apply(tamanhos);

int main(int argc, char** argv) {
  // The window benchmarks' grid is a widget.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
