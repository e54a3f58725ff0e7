// The balances of one bank account, the movement diary's query, one account's statement of a
// year and the trial balance of every account, over the demo model scaled to a number of
// diary movements, through the functions the windows call (one pass over "BNK_His.Db_"
// each). Each reports its time over a `cat` of the files it reads ("x_cat").
#include <benchmark/benchmark.h>

#include <QApplication>


#include "bank/ficheiros/diariomovimentos.h"
#include "bank/ficheiros/extracto.h"
#include "bank/grelhaextracto.h"
#include "bank/ficheiros/balancetebanco.h"
#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/saldosconta.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/programfolder.h"
#include "bench/dados_bench.h"
#include "platform/recordscan.h"

namespace {

const QString kMovimentos = QString::fromLatin1(banco::kFicheiroMovBancarios);

void BM_SaldosConta(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const qint64 registos = plat::RecordView(kMovimentos, banco::kRegMovBancario.length()).count();
  benchdados::ChaoCat chao({kMovimentos});
  qint64 contados = 0;
  for (auto _ : chao.voltas(state)) {
    const banco::SaldosConta s = banco::CalcularSaldosConta(1);
    contados = s.movimentos;
    benchmark::DoNotOptimize(s.debG);
  }
  chao.contar(state);
  state.counters["movimentos"] = double(registos);
  state.counters["da_conta"] = double(contados);
  state.SetItemsProcessed(state.iterations() * registos);
  state.SetBytesProcessed(state.iterations() * registos * banco::kRegMovBancario.length());
}

// What the statement reads, its floor: the movements, the kinds and the stored count, each
// read once.
QStringList ficheirosExtracto() {
  return {kMovimentos, QString::fromLatin1(banco::kFicheiroDescrMovimentos), QString::fromLatin1(banco::kFicheiroContadorMovBancarios)};
}

// Account 1's statement of last year over the same file, as the statement window
// asks it: the kinds, the stored count and one pass over the movements; with `textos`,
// each row's cells written into a grid line too, as the window fills its grid.
void extracto(benchmark::State& state, bool textos) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const qint64 registos = plat::RecordView(kMovimentos, banco::kRegMovBancario.length()).count();
  benchdados::ChaoCat chao(ficheirosExtracto());
  const QDate hoje = plat::today();
  banco::ConsultaExtracto c;
  c.conta = 1;
  c.desde = QStringLiteral("01-01-%1").arg(hoje.year() - 1);
  c.ate = QStringLiteral("31-12-%1").arg(hoje.year() - 1);
  size_t linhas = 0;
  for (auto _ : chao.voltas(state)) {
    const banco::Extracto e = banco::CalcularExtracto(c, [](qint64, qint64) {});
    linhas = e.linhas.size();
    plat::LinhaGrelha l;
    for (size_t i = 0; textos && i < linhas; ++i) {
      e.linhas.Linha(i, l);
      benchmark::DoNotOptimize(l.texto().size());
    }
    benchmark::DoNotOptimize(e.anterior);
  }
  chao.contar(state);
  state.counters["movimentos"] = double(registos);
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * registos);
}

void BM_ExtractoConta(benchmark::State& state) { extracto(state, false); }
void BM_ExtractoContaTextos(benchmark::State& state) { extracto(state, true); }

// The same statement as the window shows it: the query, its rows given to the grid, and
// the cells of the first screen of rows read as the grid draws them.
void BM_ExtractoContaJanela(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const qint64 registos = plat::RecordView(kMovimentos, banco::kRegMovBancario.length()).count();
  const QDate hoje = plat::today();
  banco::ConsultaExtracto c;
  c.conta = 1;
  c.desde = QStringLiteral("01-01-%1").arg(hoje.year() - 1);
  c.ate = QStringLiteral("31-12-%1").arg(hoje.year() - 1);
  plat::Grelha g;
  g.setCols(banco::kColunasExtracto);
  constexpr int kLinhasEcra = 30;
  int linhas = 0;
  benchdados::ChaoCat chao(ficheirosExtracto());
  for (auto _ : chao.voltas(state)) {
    g.setRows(1);
    banco::Extracto e = banco::CalcularExtracto(c, [](qint64, qint64) {});
    linhas = int(banco::MostrarLinhasExtracto(g, std::move(e.linhas))->size());
    for (int r = 1; r <= std::min(linhas, kLinhasEcra); ++r)
      for (int k = 0; k < banco::kColunasExtracto; ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
  }
  chao.contar(state);
  state.counters["movimentos"] = double(registos);
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * registos);
}

// The movement diary's query with its default period (today to the end of the year) and
// every kind: one pass, the accounts and kinds read once.
void BM_DiarioMovimentos(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const qint64 registos = plat::RecordView(kMovimentos, banco::kRegMovBancario.length()).count();
  benchdados::ChaoCat chao({kMovimentos});
  const QDate hoje = plat::today();
  banco::ConsultaMovimentos c;
  c.desde = hoje.toString(QStringLiteral("dd-MM-yyyy"));
  c.ate = QStringLiteral("31-12-%1").arg(hoje.year());
  c.filtrarTipos = true;
  c.tipoDe = 1;
  c.tipoAte = 40;
  size_t listados = 0;
  for (auto _ : chao.voltas(state)) {
    const banco::DiarioMovimentos d = banco::ConsultarMovimentos(c);
    listados = d.linhas.size();
    benchmark::DoNotOptimize(d.totalDebitos);
  }
  chao.contar(state);
  state.counters["movimentos"] = double(registos);
  state.counters["listados"] = double(listados);
  state.SetItemsProcessed(state.iterations() * registos);
}

// The trial balance of every account at today's date: the whole query of BNK44 (counter,
// one pass over the movements, the account records).
void BM_Balancete(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const qint64 registos = plat::RecordView(kMovimentos, banco::kRegMovBancario.length()).count();
  benchdados::ChaoCat chao({kMovimentos});
  const QString data = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  size_t linhas = 0;
  for (auto _ : chao.voltas(state)) {
    const std::vector<banco::LinhaBalancete> l = banco::CalcularBalancete(data, plat::today());
    linhas = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  chao.contar(state);
  state.counters["contas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * registos);
  state.SetBytesProcessed(state.iterations() * registos * banco::kRegMovBancario.length());
}

void tamanhos(benchmark::internal::Benchmark* b) { benchdados::tresTamanhos(b)->Unit(benchmark::kMillisecond); }

}  // namespace

BENCHMARK(BM_SaldosConta)->Apply(tamanhos);
BENCHMARK(BM_DiarioMovimentos)->Apply(tamanhos);
BENCHMARK(BM_ExtractoConta)->Apply(tamanhos);
BENCHMARK(BM_ExtractoContaJanela)->Apply(tamanhos);
BENCHMARK(BM_ExtractoContaTextos)->Apply(tamanhos);
BENCHMARK(BM_Balancete)->Apply(tamanhos);

int main(int argc, char** argv) {
  // The statement's grid is a widget.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
