// The third parties over the demo model at the benchmark size (about 1,000,000 registers of
// 10,000 entities): the rebuild of the totals, one entity's statement of two years (also as
// its window fills its grid), the entity pickers of the statement and of the documents due,
// and the entity diary's selection of this year, through the functions the windows call
// (one bulk pass over "EntHis.db_" each, names and designations read once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>

#include <algorithm>

#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "terceiros/ficheiros/diarioentidades.h"
#include "terceiros/ficheiros/documentospendentes.h"
#include "terceiros/ficheiros/extractoentidade.h"
#include "terceiros/grelhaextractoentidade.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"

namespace {

QString textoData(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

void BM_ReconstruirTotaisEntidades(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QStringLiteral("EntHis.db_"), QStringLiteral("RecEnt.db_")});
  qint64 lidos = 0;
  for (auto _ : chao.voltas(state)) {
    const terceiros::ReconstrucaoTotaisEnt r = terceiros::ReconstruirTotaisEntidades([&](qint64 l) { lidos = l; });
    benchmark::DoNotOptimize(r);
  }
  chao.contar(state);
  state.counters["registos"] = double(lidos);
  state.SetItemsProcessed(state.iterations() * lidos);
}

// Entity 7, a customer with registers all through the books; with `textos`, each row's
// cells written into a grid line too, as the window fills its grid.
// Its floor is the files the statement reads: the registers and the designations.
void extracto(benchmark::State& state, bool textos) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QStringLiteral("EntHis.db_"), QStringLiteral("Rec_Docs.db_")});
  const QDate hoje = plat::today();
  terceiros::ConsultaExtractoEntidade c;
  c.entidade = 7;
  c.desde = textoData(QDate(hoje.year() - 1, 1, 1));
  c.ate = textoData(hoje);
  size_t linhas = 0;
  qint64 lidos = 0;
  for (auto _ : chao.voltas(state)) {
    const terceiros::ExtractoEntidade e = terceiros::CalcularExtractoEntidade(c);
    linhas = e.linhas.size();
    lidos = e.lidos;
    plat::LinhaGrelha l;
    for (size_t i = 0; textos && i < linhas; ++i) {
      e.linhas.Linha(i, l);
      benchmark::DoNotOptimize(l.texto().size());
    }
    benchmark::DoNotOptimize(e.anterior);
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * lidos);
}

void BM_ExtractoEntidade(benchmark::State& state) { extracto(state, false); }
void BM_ExtractoEntidadeTextos(benchmark::State& state) { extracto(state, true); }

// The same statement as TRC33 shows it: the query with its progress, its rows given to
// the grid, and the cells of the first screen of rows read as the grid draws them.
void BM_ExtractoEntidadeJanela(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const QDate hoje = plat::today();
  terceiros::ConsultaExtractoEntidade c;
  c.entidade = 7;
  c.desde = textoData(QDate(hoje.year() - 1, 1, 1));
  c.ate = textoData(hoje);
  plat::Grelha g;
  g.setCols(terceiros::kColunasExtractoEntidade);
  constexpr int kLinhasEcra = 30;
  int linhas = 0;
  qint64 lidos = 0;
  benchdados::ChaoCat chao({QStringLiteral("EntHis.db_"), QStringLiteral("Rec_Docs.db_")});
  for (auto _ : chao.voltas(state)) {
    g.setRows(1);
    terceiros::ExtractoEntidade e = terceiros::CalcularExtractoEntidade(c, [](qint64, qint64) { return true; });
    lidos = e.lidos;
    linhas = int(plat::MostrarLinhasSobPedido(g, std::move(e.linhas))->size());
    for (int r = 1; r <= std::min(linhas, kLinhasEcra); ++r)
      for (int k = 0; k < terceiros::kColunasExtractoEntidade; ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * lidos);
}

// The selection of this year, every entity.
terceiros::FiltroDiarioEntidades filtroDiarioDoAno() {
  const QDate hoje = plat::today();
  terceiros::CamposDiarioEntidades campos;
  campos.desde = textoData(QDate(hoje.year(), 1, 1));
  campos.ate = textoData(hoje);
  campos.nomeDe = QStringLiteral("A");
  campos.nomeAte = QStringLiteral("ZZZZZZ");
  return terceiros::MontarFiltroDiarioEntidades(campos);
}

// The diary of this year, every entity: the rows, not the grid.
void BM_DiarioEntidades(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QStringLiteral("EntHis.db_"), QStringLiteral("RecEnt.db_")});
  const terceiros::FiltroDiarioEntidades f = filtroDiarioDoAno();
  size_t linhas = 0;
  for (auto _ : chao.voltas(state)) {
    const terceiros::ConsultaDiarioEntidades d = terceiros::ConsultarDiarioEntidades(f);
    linhas = d.linhas.size();
    benchmark::DoNotOptimize(d.linhas.data());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
}

// The entity picker of TRC33 as the window fills it: the entities read, their rows given
// to the grid with each entity's number beside its row, and the first screen's cells read
// as the grid draws them. Its floor is the entities' file.
constexpr int kLinhasEcraEntidades = 30;

void lerEcra(const plat::Grelha& g) {
  for (int r = 1; r < std::min(g.Rows(), kLinhasEcraEntidades + 1); ++r)
    for (int k = 0; k < g.Cols(); ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
}

void BM_ListaEntidadesExtractoJanela(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  plat::Grelha g;
  g.setCols(terceiros::kColunasEntidadesExtracto);
  int linhas = 0;
  benchdados::ChaoCat chao({QStringLiteral("RecEnt.db_")});
  for (auto _ : chao.voltas(state)) {
    g.setRows(1);
    g.setRedraw(false);
    terceiros::MostrarEntidadesExtracto(g, terceiros::LerEntidadesExtracto());
    g.setRedraw(true);
    linhas = g.Rows() - 1;
    lerEcra(g);
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
}

// The diary as TRC32 runs it: the selection, its rows given to the grid and the first
// screen's cells read as the grid draws them.
void BM_DiarioEntidadesJanela(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QStringLiteral("EntHis.db_"), QStringLiteral("RecEnt.db_")});
  const terceiros::FiltroDiarioEntidades f = filtroDiarioDoAno();
  plat::Grelha g;
  g.setCols(terceiros::kColunasDiarioEnt);
  int linhas = 0;
  for (auto _ : chao.voltas(state)) {
    g.setRedraw(false);
    const auto mostradas = plat::MostrarLinhasSobPedido(g, terceiros::ConsultarDiarioEntidades(f));
    g.setRedraw(true);
    linhas = g.Rows() - 1;
    lerEcra(g);
    benchmark::DoNotOptimize(mostradas.get());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
}

// The entity picker of TRC34 (range 1 = 0) or TRC35 (1): the entities of the side with a
// balance, given to the grid as the window does. Its floor is the entities and their totals.
void BM_ListaEntidadesPendentesJanela(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const terceiros::LadoPendentes lado = state.range(1) ? terceiros::LadoPendentes::Pagar : terceiros::LadoPendentes::Receber;
  plat::Grelha g;
  g.setCols(terceiros::kColunasEntidadesPendentes);
  int linhas = 0;
  benchdados::ChaoCat chao({QStringLiteral("RecEnt.db_"), QStringLiteral("EntCcr.db_")});
  for (auto _ : chao.voltas(state)) {
    g.setRows(1);
    terceiros::EntidadesPendentes e = terceiros::LerEntidadesPendentes(lado);
    g.setRedraw(false);
    plat::MostrarLinhasSobPedido(g, std::move(e.linhas));
    g.setRedraw(true);
    linhas = g.Rows() - 1;
    lerEcra(g);
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
}

}  // namespace

BENCHMARK(BM_ReconstruirTotaisEntidades)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractoEntidade)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractoEntidadeTextos)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractoEntidadeJanela)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaEntidadesExtractoJanela)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaEntidadesPendentesJanela)
    ->Args({benchdados::k100mil, 0})
    ->Args({benchdados::k100mil, 1})
    ->Args({benchdados::k1milhao, 0})
    ->Args({benchdados::k1milhao, 1})
    ->Args({benchdados::k10milhoes, 0})
    ->Args({benchdados::k10milhoes, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiarioEntidades)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiarioEntidadesJanela)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The statement's grid is a widget.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
