// The account reports over the demo data set scaled to a number of diary movements, each
// computation as its window runs it (files read, rows and texts made; not the grid):
//   BM_RelatorioPlano/<movements>/<accounts>: the report by the chart of accounts over every
//     movement, the model's movements spread over its four-level chart of 2,000 accounts
//     (records out of code order), every account in the range: the diary pass, the rows,
//     the sort, the roll-up, the texts
//   BM_RelatorioDetalhadoAno/<movements>: the detailed report of the last whole year: the
//     diary pass, the balance brought forward, the entries of both sides in date order
//   BM_RelatorioDetalhadoTodosMovimentos/<movements>: the same over a period that holds
//     every movement of the data set (1,000,000 at the size run)
//   BM_RelatorioDetalhadoTextos/<movements>: that period, and every entry's texts written
//     as the window writes them into its grid rows (the grid itself left out)
// Counters: linhas (report rows or entries), registos (diary records read), and the time over
// a `cat` of the files read (x_cat, x_cat_cpu, cat_ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "platform/recordfile.h"
#include "reports/ziv43b.h"
#include "reports/ziv49a.h"

using namespace relatorios;

namespace {

constexpr qint64 kContasPlano = benchdados::kContasPlanoLargo;

QString hoje() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

qint64 registos() {
  return plat::RecordFile(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length(), plat::RecordFile::ReadOnly)
      .count();
}

// The floors. The plan report reads the diary, the chart and its counter; the detailed one
// the diary, the document types, and the cash and bank files of the balance brought forward.
QStringList ficheirosPlano() {
  return {QString::fromLatin1(contas::kFicheiroDiario), QString::fromLatin1(contas::kFicheiroContas),
          QString::fromLatin1(contas::kFicheiroContadorContas)};
}
QStringList ficheirosDetalhado() {
  return {QString::fromLatin1(contas::kFicheiroDiario), QString::fromLatin1(contas::kFicheiroDocumentos),
          QString::fromLatin1(caixa::kFicheiroCaixa), QString::fromLatin1(banco::kFicheiroMovBancarios)};
}

void BM_RelatorioPlano(benchmark::State& state) {
  if (!benchdados::usar(state.range(0), state.range(1))) return state.SkipWithError("no data");
  // As the window runs it: the progress told now and then, with a turn of the event loop.
  double ultimo = 0;
  const auto progresso = [&](double reg) { ultimo = reg; };
  size_t linhas = 0;
  benchdados::ChaoCat chao(ficheirosPlano());
  for (auto _ : chao.voltas(state)) {
    const RelatorioPlano r =
        CalcularRelatorioPlano(QStringLiteral("01-01-1900"), hoje(), QString(), QString(), progresso);
    linhas = r.linhas.size();
    benchmark::DoNotOptimize(r.totalReceitas.size());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(registos());
}

void detalhado(benchmark::State& state, const QString& desde, const QString& ate) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  size_t linhas = 0;
  benchdados::ChaoCat chao(ficheirosDetalhado());
  for (auto _ : chao.voltas(state)) {
    const RelatorioDetalhado r = CalcularRelatorioDetalhado(desde, ate);
    linhas = r.receitas.size() + r.despesas.size();
    benchmark::DoNotOptimize(r.totalReceitas);
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(registos());
}

void BM_RelatorioDetalhadoAno(benchmark::State& state) {
  const int ano = plat::today().year() - 1;
  detalhado(state, QStringLiteral("01-01-%1").arg(ano), QStringLiteral("31-12-%1").arg(ano));
}

void BM_RelatorioDetalhadoTodosMovimentos(benchmark::State& state) {
  detalhado(state, QStringLiteral("01-01-1900"), hoje());
}

void BM_RelatorioDetalhadoTextos(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  constexpr CampoDetalhado kCampos[] = {CampoDetalhado::Historico, CampoDetalhado::Documento,
                                        CampoDetalhado::Importancia, CampoDetalhado::Data,
                                        CampoDetalhado::Descricao, CampoDetalhado::Numero};
  size_t linhas = 0;
  qsizetype caracteres = 0;
  benchdados::ChaoCat chao(ficheirosDetalhado());
  for (auto _ : chao.voltas(state)) {
    const RelatorioDetalhado r = CalcularRelatorioDetalhado(QStringLiteral("01-01-1900"), hoje());
    const TextosDetalhados textos(r);
    QString linha;
    caracteres = 0;
    for (const auto* lado : {&r.receitas, &r.despesas})
      for (const EntradaDetalhada& e : *lado) {
        linha.truncate(0);
        for (CampoDetalhado c : kCampos) textos.acrescentar(linha, e, c);
        caracteres += linha.size();
      }
    linhas = r.receitas.size() + r.despesas.size();
    benchmark::DoNotOptimize(caracteres);
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["caracteres"] = double(caracteres);
}

void tamanhos(benchmark::internal::Benchmark* b) {
  benchdados::tresTamanhos(b)->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

BENCHMARK(BM_RelatorioPlano)
    ->ArgNames({"movimentos", "contas"})
    ->Args({benchdados::k1milhao, kContasPlano})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_RelatorioDetalhadoAno)->Apply(tamanhos);
BENCHMARK(BM_RelatorioDetalhadoTodosMovimentos)->Apply(tamanhos);
BENCHMARK(BM_RelatorioDetalhadoTextos)->Apply(tamanhos);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
