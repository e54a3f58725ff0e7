// Filling a 50,000-row listing grid and sorting it, as the listing windows do after a scan.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/format.h"
#include "platform/grelha.h"

namespace {

constexpr int kLinhas = 50000;
constexpr int kColunas = 8;

void encher(plat::Grelha& g) {
  g.setRedraw(false);
  g.setRows(1);
  g.setRows(kLinhas + 1);
  for (int r = 1; r <= kLinhas; ++r) {
    const int k = (r * 7919) % kLinhas;  // a scrambled order
    g.setTextMatrix(r, 0, QString::number(r));
    g.setTextMatrix(r, 1, QString::asprintf("%02d-%02d-2024", 1 + k % 28, 1 + k % 12));
    g.setTextMatrix(r, 2, QStringLiteral("Conta ") + QString::number(k % 997));
    g.setTextMatrix(r, 3, QStringLiteral("Movimento de teste ") + QString::number(k));
    g.setTextMatrix(r, 4, plat::Format(k * 1.37, "###,##0.00"));
    g.setTextMatrix(r, 5, plat::Format(k % 113 * 2.5, "###,##0.00"));
    g.setTextMatrix(r, 6, QString::number(k % 50));
    g.setTextMatrix(r, 7, QString::number(45000 + k % 700));
  }
  g.setRedraw(true);
}

plat::Grelha& grelha() {
  static plat::Grelha* g = [] {
    auto* x = new plat::Grelha;
    x->resize(800, 600);
    x->setFixedCols(0);
    x->setFormatString("Nreg|^Data|<Conta|<Historico|>Valor|>Soma|Tipo|data");
    return x;
  }();
  return *g;
}

void BM_GrelhaEncher(benchmark::State& state) {
  for (auto _ : state) {
    encher(grelha());
    benchmark::DoNotOptimize(grelha().Rows());
  }
  state.SetItemsProcessed(state.iterations() * kLinhas * kColunas);
}
BENCHMARK(BM_GrelhaEncher)->Unit(benchmark::kMillisecond);

// col: the first key column; the keys run to the last column.
void BM_GrelhaOrdenar(benchmark::State& state) {
  plat::Grelha& g = grelha();
  for (auto _ : state) {
    state.PauseTiming();
    encher(g);
    g.setRow(1);
    g.setCol(int(state.range(0)));
    g.setColSel(kColunas - 1);
    state.ResumeTiming();
    g.setSort(int(state.range(1)));
    benchmark::DoNotOptimize(g.TextMatrix(1, 0));
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}
BENCHMARK(BM_GrelhaOrdenar)
    ->ArgNames({"col", "modo"})
    ->Args({7, plat::flexSortGenericAscending})   // numbers
    ->Args({3, plat::flexSortGenericAscending})   // texts, then the columns to the right
    ->Args({2, plat::flexSortGenericDescending})
    ->Args({2, plat::flexSortStringAscending})
    ->Unit(benchmark::kMillisecond);

// One paint of the filled grid: only the rows in view are drawn.
void BM_GrelhaPintar(benchmark::State& state) {
  plat::Grelha& g = grelha();
  encher(g);
  for (auto _ : state) benchmark::DoNotOptimize(g.grab());
}
BENCHMARK(BM_GrelhaPintar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
