// The issued documents of the demo model scaled to a number of diary movements, through the
// functions the windows call: the list of issued documents ("Rec42", every document from
// the first year to today, the first screen of rows read as the grid shows them), the item
// picker's list of descriptions and the opening of one document. The list reports its time
// over a `cat` of the files it reads ("x_cat") and the memory it keeps a document ("B_doc":
// the resident anonymous memory a first search in a fresh window adds, over its rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QFile>

#include <malloc.h>

#include <algorithm>

#include "bench/dados_bench.h"
#include "controls/btimg/btimg.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentos.h"
#include "documents/rec11b.h"
#include "documents/rec42.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/memoriagrande.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace {

const QString kCabecalhos = QString::fromLatin1(documentos::kFicheiroCabecalhosDoc);

// Resident anonymous memory of the process now, in bytes: what a list keeps, its pages
// as they are touched (reserved room that is never written costs nothing).
double anonimaResidente() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("RssAnon:")) return l.mid(8).trimmed().split(' ').value(0).toDouble() * 1024;
  return 0;
}

// What the window shows without scrolling: the cells of its first rows.
void lerPrimeiroEcra(const plat::Grelha& g) {
  for (int r = 1; r < std::min(g.Rows(), 40); ++r)
    for (int c = 0; c < g.Cols(); ++c) benchmark::DoNotOptimize(g.TextMatrix(r, c));
}

// The window's search of every document: "Consultar" with the period from 1900 to today.
void BM_ListaDocumentos(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const qint64 cabecalhos = plat::RecordView(kCabecalhos, documentos::kRegRecCab.length()).count();
  documentos::Rec42 w;
  w.Txt1->setTexto(QStringLiteral("01-01-1900"));
  w.Txt2->setTexto(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  // A first search: no blocks of an earlier run kept for it to find again.
  plat::largarGuardados();
  malloc_trim(0);
  const double antes = anonimaResidente();
  // Once before timing, as the floor is taken warm.
  w.Botao2_Click();
  lerPrimeiroEcra(*w.Grid1);
  const double depois = anonimaResidente();
  benchdados::ChaoCat chao({kCabecalhos, QString::fromLatin1(terceiros::kFicheiroDocumentos)});
  for (auto _ : chao.voltas(state)) {
    w.Botao2_Click();
    lerPrimeiroEcra(*w.Grid1);
  }
  chao.contar(state);
  const int linhas = w.Grid1->Rows() - 1;
  state.counters["cabecalhos"] = double(cabecalhos);
  state.counters["documentos"] = double(linhas);
  if (linhas > 0) state.counters["B_doc"] = (depois - antes) / linhas;
  state.SetItemsProcessed(state.iterations() * cabecalhos);
}

// A document near the end of the file, as the period view opens it.
void BM_AbrirDocumento(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  qint32 n = 0;
  if (!documentos::ContarCabecalhosDoc(n).isEmpty() || n < 8) return state.SkipWithError("no documents");
  size_t linhas = 0;
  for (auto _ : state) {
    documentos::RegRecCab cab;
    std::vector<documentos::RegRecLin> l;
    if (!documentos::LerCabecalhoDoc(n - 7, cab).isEmpty() || !documentos::LerLinhasDoc(cab, l).isEmpty())
      return state.SkipWithError("read failed");
    linhas = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  state.counters["linhas"] = double(linhas);
}

// Every distinct description of the documents' lines, newest first.
void BM_ListaDesignacoesAnteriores(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({QString::fromLatin1(documentos::kFicheiroLinhasDoc)});
  size_t n = 0;
  for (auto _ : chao.voltas(state)) {
    std::vector<documentos::DesignacaoAnterior> itens;
    if (!documentos::LerDesignacoesAnteriores(itens).isEmpty()) return state.SkipWithError("read failed");
    n = itens.size();
    benchmark::DoNotOptimize(itens.data());
  }
  chao.contar(state);
  state.counters["designacoes"] = double(n);
}

}  // namespace

BENCHMARK(BM_ListaDocumentos)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDocumento)->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaDesignacoesAnteriores)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The list is a window's grid: no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
