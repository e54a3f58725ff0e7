// The documents due and the entities' trial balance over the demo model scaled to a number
// of diary movements (its entity registers, about one entity per hundred), through the
// functions the windows call: the trial balance at today and the walk of the busiest
// customer from its last register. Each reports its time over a `cat` of the files it
// reads (x_cat, cat_ms). The list of issued documents, searched as Rec42 does, is measured
// in bench_documentos (BM_ListaDocumentos).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <vector>

#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/programfolder.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/balanceteentidades.h"
#include "terceiros/ficheiros/documentospendentes.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace {

const QString kRegistos = QString::fromLatin1(terceiros::kFicheiroRegistosEntidades);
const QString kEntidades = QString::fromLatin1(terceiros::kFicheiroEntidades);

// The customer walked: the active one with a balance due and the most registers.
struct Escolhida {
  qint32 codint = 0;
  double saldo = 0;
};

QByteArray lerTudo(const QString& nome) {
  QFile f(plat::resolvePath(nome));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Escolhida escolherCliente() {
  const QByteArray ent = lerTudo(kEntidades), totais = lerTudo(QString::fromLatin1(terceiros::kFicheiroTotaisEntidades)),
                   his = lerTudo(kRegistos);
  const qsizetype n = ent.size() / terceiros::kRegRecEnt.length();
  std::vector<qint32> contagem(size_t(n) + 1, 0);
  for (qsizetype o = 0; o + terceiros::kRegEntHis.length() <= his.size(); o += terceiros::kRegEntHis.length()) {
    const terceiros::RegEntHis r = terceiros::kRegEntHis.decode(his.constData() + o);
    if (r.codint >= 1 && r.codint <= n) ++contagem[size_t(r.codint)];
  }
  Escolhida melhor;
  for (qint32 e = 1; e <= n && qsizetype(e) * terceiros::kRegEntCcr.length() <= totais.size(); ++e) {
    const terceiros::RegRecEnt r = terceiros::kRegRecEnt.decode(ent.constData() + qsizetype(e - 1) * terceiros::kRegRecEnt.length());
    const terceiros::RegEntCcr c = terceiros::kRegEntCcr.decode(totais.constData() + qsizetype(e - 1) * terceiros::kRegEntCcr.length());
    if (r.activa() && r.Tipo == terceiros::kEntidadeCliente && c.saldo() > 0 &&
        (melhor.codint == 0 || contagem[size_t(e)] > contagem[size_t(melhor.codint)]))
      melhor = {e, c.saldo()};
  }
  return melhor;
}

// Every entity's debits and credits at today in one pass, as Trc36 shows them: the query
// with its progress, its rows given to the grid and the cells of the first screen of rows
// read as the grid draws them.
void BM_BalanceteEntidades(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({kRegistos, kEntidades});
  const QString hoje = dataset::textoData(plat::today());
  plat::Grelha g;
  g.setCols(terceiros::kColunasBalancete);
  constexpr int kLinhasEcra = 30;
  int linhas = 0;
  for (auto _ : chao.voltas(state)) {
    g.setRows(1);
    terceiros::BalanceteEntidades b = terceiros::CalcularBalanceteEntidades(hoje, terceiros::TipoBalancete::Todas, [](qint64, qint64) {});
    linhas = int(plat::MostrarLinhasSobPedido(g, std::move(b.linhas))->size());
    for (int r = 1; r <= std::min(linhas, kLinhasEcra); ++r)
      for (int k = 0; k < terceiros::kColunasBalancete; ++k) benchmark::DoNotOptimize(g.TextMatrix(r, k).size());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(plat::RecordView(kRegistos, terceiros::kRegEntHis.length()).count());
}

// The same query with every row's cells written into a grid line, as the print reads them.
void BM_BalanceteEntidadesTextos(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  benchdados::ChaoCat chao({kRegistos, kEntidades});
  const QString hoje = dataset::textoData(plat::today());
  size_t linhas = 0;
  plat::LinhaGrelha l;
  for (auto _ : chao.voltas(state)) {
    const terceiros::BalanceteEntidades b = terceiros::CalcularBalanceteEntidades(hoje, terceiros::TipoBalancete::Todas);
    linhas = b.linhas.size();
    for (size_t i = 0; i < linhas; ++i) {
      b.linhas.Linha(i, l);
      benchmark::DoNotOptimize(l.texto().size());
    }
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(plat::RecordView(kRegistos, terceiros::kRegEntHis.length()).count());
}

// The busy customer's documents due over the whole books, from its last register back.
// Its floor is the whole registers file, the most the walk may read.
void BM_DocumentosPendentes(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const Escolhida escolhida = escolherCliente();
  if (escolhida.codint == 0) return state.SkipWithError("no customer with a balance due");
  benchdados::ChaoCat chao({kRegistos});
  const QDate hoje = plat::today();
  terceiros::ConsultaPendentes c;
  c.lado = terceiros::LadoPendentes::Receber;
  c.entidade = escolhida.codint;
  c.saldo = escolhida.saldo;
  c.desde = dataset::textoData(QDate(hoje.year() - 2, 1, 1));
  c.ate = dataset::textoData(hoje);
  size_t linhas = 0;
  qint64 lidos = 0;
  for (auto _ : chao.voltas(state)) {
    const terceiros::DocumentosPendentes p = terceiros::CalcularDocumentosPendentes(c);
    linhas = p.linhas.size();
    lidos = p.lidos;
    benchmark::DoNotOptimize(p.linhas.data());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["lidos"] = double(lidos);
}

}  // namespace

BENCHMARK(BM_BalanceteEntidades)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceteEntidadesTextos)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentosPendentes)->Arg(benchdados::k100mil)->Arg(benchdados::k1milhao)->Arg(benchdados::k10milhoes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The trial balance's grid is a widget.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
