// The association's balance over the demo model scaled to a number of diary movements
// (its cash, bank and entity files, the entities, the fixed assets and the members folder),
// each computation as its window runs it at today's date, with a progress that counts its
// calls:
//   BM_CalculoBalanco: the nine lines
//   BM_CalcularBalancoDiario: the grid of this month
//   BM_CalcularVariacaoMeses: the months of this year up to this one
//   BM_CalcularVariacaoAnos: the years up to this one
// Counters: registos (records in the files read), passos (progress calls), resultado
// (line 88), and the time over a `cat` of the files read (x_cat, cat_ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "assets/ficheiros/imoveis.h"
#include "bank/ficheiros/movbancarios.h"
#include "bench/dados_bench.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/recordscan.h"
#include "reports/balanco.h"
#include "reports/socios.h"
#include "reports/variacao.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace {

// The files the balance reads, each once.
QStringList ficheirosLidos() {
  const QString socios = socios::PastaSocios();
  return {QString::fromLatin1(caixa::kFicheiroCaixa),
          QString::fromLatin1(banco::kFicheiroMovBancarios),
          QString::fromLatin1(terceiros::kFicheiroEntidades),
          QString::fromLatin1(terceiros::kFicheiroRegistosEntidades),
          QString::fromLatin1(imobilizado::kFicheiroImoveis),
          socios::CaminhoSocios(socios, socios::kFicheiroFichas),
          socios::CaminhoSocios(socios, socios::kFicheiroHistorico),
          socios::CaminhoSocios(socios, socios::kFicheiroHistoricoTexto)};
}

double registosLidos() {
  const QString socios = socios::PastaSocios();
  return double(plat::RecordView(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length()).count() +
                plat::RecordView(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length()).count() +
                plat::RecordView(QString::fromLatin1(terceiros::kFicheiroEntidades), terceiros::kRegRecEnt.length()).count() +
                plat::RecordView(QString::fromLatin1(terceiros::kFicheiroRegistosEntidades), terceiros::kRegEntHis.length()).count() +
                plat::RecordView(QString::fromLatin1(imobilizado::kFicheiroImoveis), imobilizado::kRegImovel.length()).count() +
                plat::RecordView(socios::CaminhoSocios(socios, socios::kFicheiroHistorico),
                                 socios::kRegFerHis.length())
                    .count());
}

struct Contador {
  double passos = 0;
  balanco::ProgressoBalanco progresso;
  Contador() {
    progresso.estado = [](const QString&) {};
    progresso.fase = [](double) {};
    progresso.passo = [this](double) { ++passos; };
  }
};

template <class F>
void correr(benchmark::State& state, F calcular) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const QString data = plat::dateText(plat::dateSerial(plat::today()).value_or(0));
  benchdados::ChaoCat chao(ficheirosLidos());
  Contador c;
  for (auto _ : chao.voltas(state)) {
    c.passos = 0;
    calcular(data, c.progresso);
  }
  chao.contar(state);
  state.counters["registos"] = registosLidos();
  state.counters["passos"] = c.passos;
}

void BM_CalculoBalanco(benchmark::State& state) {
  double resultado = 0;
  correr(state, [&](const QString& data, const balanco::ProgressoBalanco& p) {
    const balanco::ValoresBalanco v = balanco::CalculoBalanco(data, p);
    resultado = v.linhas[balanco::Resultado];
  });
  state.counters["resultado"] = resultado;
}

void BM_CalcularBalancoDiario(benchmark::State& state) {
  correr(state, [](const QString& data, const balanco::ProgressoBalanco& p) {
    const balanco::BalancoDiario g = balanco::CalcularBalancoDiario(data, p);
    benchmark::DoNotOptimize(g.celulas[0][9].size());
  });
}

void variacao(benchmark::State& state, balanco::TipoVariacao tipo) {
  correr(state, [tipo](const QString& data, const balanco::ProgressoBalanco& p) {
    const balanco::Variacao v = balanco::CalcularVariacao(tipo, data, p);
    benchmark::DoNotOptimize(v.celulas[0][9].size());
  });
}

void BM_CalcularVariacaoMeses(benchmark::State& state) { variacao(state, balanco::TipoVariacao::Meses); }
void BM_CalcularVariacaoAnos(benchmark::State& state) { variacao(state, balanco::TipoVariacao::Anos); }

void tamanhos(benchmark::internal::Benchmark* b) {
  benchdados::tresTamanhos(b)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_CalculoBalanco)->Apply(tamanhos);
BENCHMARK(BM_CalcularBalancoDiario)->Apply(tamanhos);
BENCHMARK(BM_CalcularVariacaoMeses)->Apply(tamanhos);
BENCHMARK(BM_CalcularVariacaoAnos)->Apply(tamanhos);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
