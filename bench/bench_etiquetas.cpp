// The label print run over every entity of the demo model scaled to a number of diary
// movements (1,000 entities at 100k, 10,000 at 1M), on the model's own entity label design
// "EntEtiquetas.inf" (2 x 7 cards of 9.9 x 3.8 cm, a bar code among its items): the spool
// written and closed, nothing drawn, as the selection window runs it.
// Counters: cartoes (cards written), paginas, elementos (records in the spool). No `cat`
// floor: the run's cost is the spool it writes (about 5 elements a card), not what it reads.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include "bench/dados_bench.h"
#include "designers/ligacaoetiqueta.h"
#include "labels/impressaoetiquetas.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "printing/spoolreader.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace {

const QString kDesenho = QStringLiteral("EntEtiquetas.inf");

void BM_EscreverEtiquetas(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const QString entidades = QString::fromLatin1(terceiros::kFicheiroEntidades);
  etiquetas::PedidoEtiquetas p{&desenho::LigacaoEntidades(), kDesenho, {}};
  const qint64 n = plat::RecordFile(entidades, terceiros::kRegRecEnt.length(), plat::RecordFile::ReadOnly).count();
  for (qint64 i = 1; i <= n; ++i) p.numeros.push_back(qint32(i));
  const QString spool = plat::resolvePath(QStringLiteral("etiquetas.tmp"));
  const QDateTime agora(QDate(2026, 3, 5), QTime(9, 0));
  etiquetas::SaidaEtiquetas s;
  int passos = 0;
  for (auto _ : state) {
    QFile::remove(spool);
    passos = 0;
    s = etiquetas::EscreverEtiquetas(p, spool, agora, [&](int) { ++passos; });
  }
  state.SetItemsProcessed(state.iterations() * s.cartoes);
  state.counters["cartoes"] = s.cartoes;
  state.counters["paginas"] = s.paginas;
  state.counters["passos"] = passos;
  state.counters["elementos"] = impressao::IndiceSpool::ler(spool).contagem();
  QFile::remove(spool);
}

}  // namespace

BENCHMARK(BM_EscreverEtiquetas)
    ->Arg(benchdados::k100mil)
    ->Arg(benchdados::k1milhao)
    ->Arg(benchdados::k10milhoes)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
