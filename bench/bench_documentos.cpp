// The issued documents at the benchmark size (200,000 headers, 1,000,000 lines): the item
// picker's list of descriptions and the period view's search of two years, through the
// functions the windows call; and the opening of one document (its header and lines).
// The headers and lines are written straight at the size; the other files are the demo
// set's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include "bench/dados_bench.h"
#include "documents/documentos.h"
#include "platform/clock.h"
#include "tools/dataset/conjunto.h"

// The picker's list (documents/rec11b.h, LerDesignacoesAnteriores) and the period view's
// search (documents/rec41.h, ProcurarDocumentos): 1 once both windows are in the tree.
#include "documents/rec11b.h"
#include "documents/rec41.h"
#include "platform/grelha.h"

namespace {

constexpr qint32 kCabecalhos = 200000;
constexpr qint64 kLinhas = 1000000;

QString textoData(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// The folder of the documents at the benchmark size, made once and made the program folder.
bool usarDados() {
  static const bool feita = [] {
    const QDate hoje = plat::today();
    QString erro;
    QList<dataset::Ficheiro> fs = dataset::gerarConjunto(dataset::Opcoes{hoje, 0}, &erro);
    if (!erro.isEmpty()) return false;
    // The scaled headers and lines replace the demo ones.
    const QList<dataset::Ficheiro> escala = dataset::documentosEmEscala(hoje, kCabecalhos, kLinhas);
    for (const dataset::Ficheiro& e : escala)
      fs.removeIf([&](const dataset::Ficheiro& f) { return f.nome.compare(e.nome, Qt::CaseInsensitive) == 0; });
    fs += escala;
    return benchdados::usarFicheiros(fs);
  }();
  return feita;
}

// A document near the end of the file, as the period view opens it.
void BM_AbrirDocumento(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  size_t linhas = 0;
  for (auto _ : state) {
    RegRecCab cab;
    std::vector<RegRecLin> l;
    if (!LerCabecalhoDoc(kCabecalhos - 7, cab).isEmpty() || !LerLinhasDoc(cab, l).isEmpty())
      return state.SkipWithError("read failed");
    linhas = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  state.counters["linhas"] = double(linhas);
}

// Every distinct description of the million lines, newest first (target: under 0.3 s).
void BM_ListaDesignacoesAnteriores(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  size_t n = 0;
  for (auto _ : state) {
    std::vector<DesignacaoAnterior> itens;
    if (!LerDesignacoesAnteriores(itens).isEmpty()) return state.SkipWithError("read failed");
    n = itens.size();
    benchmark::DoNotOptimize(itens.data());
  }
  state.counters["designacoes"] = double(n);
}

// The valid documents of the two years and this one (every header; target: under 0.3 s).
void BM_ProcurarDocumentos(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  const QDate hoje = plat::today();
  const QString desde = textoData(QDate(hoje.year() - 2, 1, 1)), ate = textoData(hoje);
  size_t n = 0;
  for (auto _ : state) {
    std::vector<plat::LinhaGrelha> linhas;
    const QString erro = ProcurarDocumentos(desde, ate, [&](const plat::LinhaGrelha& l) { linhas.push_back(l); });
    if (!erro.isEmpty()) return state.SkipWithError("read failed");
    n = linhas.size();
    benchmark::DoNotOptimize(linhas.data());
  }
  state.counters["documentos"] = double(n);
}

}  // namespace

BENCHMARK(BM_AbrirDocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaDesignacoesAnteriores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcurarDocumentos)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
