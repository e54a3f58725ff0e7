// Bulk scan of a generated record file, decoding every record.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/programfolder.h"
#include "platform/record.h"
#include "platform/recordfile.h"

namespace {

struct Mov {
  double num = 0;
  QString data;
  double codInt = 0;
  QString codigo;
  float tipo = 0;
  QString doc;
  plat::Currency receita, despesa;
  QString historico;
  double caixa = 0, banco = 0;
  float sit = 0;
};

constexpr auto kMov = plat::makeLayout<Mov>(
    "Mov", 143, plat::field("num", 0, &Mov::num), plat::field("data", 8, 10, &Mov::data),
    plat::field("codInt", 18, &Mov::codInt), plat::field("codigo", 26, 12, &Mov::codigo),
    plat::field("tipo", 38, &Mov::tipo), plat::field("doc", 42, 15, &Mov::doc),
    plat::field("receita", 57, &Mov::receita), plat::field("despesa", 65, &Mov::despesa),
    plat::field("historico", 73, 50, &Mov::historico), plat::field("caixa", 123, &Mov::caixa),
    plat::field("banco", 131, &Mov::banco), plat::field("sit", 139, &Mov::sit));
static_assert(kMov.contiguous());

void BM_ScanRecords(benchmark::State& state) {
  QTemporaryDir dir;
  plat::setProgramFolder(dir.path());
  const int n = int(state.range(0));
  {
    QByteArray all;
    all.reserve(qsizetype(n) * kMov.length());
    Mov m;
    m.data = "01-01-2024";
    m.codigo = "6121";
    m.historico = QString::fromUtf8("Quota de sócio");
    for (int i = 1; i <= n; ++i) {
      m.num = i;
      m.receita = plat::Currency::fromDouble(i % 1000);
      all += kMov.encode(m);
    }
    plat::rewriteFile("mov.db_", all);
  }
  for (auto _ : state) {
    plat::Currency total;
    plat::scanRecords("mov.db_", kMov, [&](qint64, const Mov& m) { total += m.receita; });
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScanRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
