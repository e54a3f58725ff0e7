// The documents due and the entities' trial balance at the benchmark size (about 1,000,000
// registers of 10,000 entities), through the functions the windows call: the trial balance
// at today and the walk of a busy customer from the file's last register (its
// UltimoRegisto 0). Only the files these read are written, from the scaled model. The list
// of issued documents searches as the period view does (bench_documentos,
// BM_ProcurarDocumentos).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <cstring>

#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "thirdparty/balanceteentidades.h"
#include "thirdparty/documentospendentes.h"
#include "thirdparty/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace {

constexpr qint64 kRegistos = 1000000;  // one entity per hundred: 10,000 entities

// The customer walked: the one with the most registers, and its balance.
struct Escolhida {
  qint32 codint = 0;
  double saldo = 0;
};
Escolhida escolhida;

// The customer with the most registers gets UltimoRegisto 0, so its walk starts at the
// last register of the file.
bool escolherCliente(QByteArray& ent, const QByteArray& totais, const QByteArray& his) {
  const qsizetype n = ent.size() / kRegRecEnt.length();
  std::vector<qint32> contagem(size_t(n) + 1, 0);
  for (qsizetype o = 0; o + kRegEntHis.length() <= his.size(); o += kRegEntHis.length()) {
    const RegEntHis r = kRegEntHis.decode(his.constData() + o);
    if (r.codint >= 1 && r.codint <= n) ++contagem[size_t(r.codint)];
  }
  qint32 melhor = 0;
  for (qint32 e = 1; e <= n; ++e) {
    const RegRecEnt r = kRegRecEnt.decode(ent.constData() + qsizetype(e - 1) * kRegRecEnt.length());
    const RegEntCcr c = kRegEntCcr.decode(totais.constData() + qsizetype(e - 1) * kRegEntCcr.length());
    if (r.activa() && r.Tipo == kEntidadeCliente && c.saldo() > 0 &&
        (melhor == 0 || contagem[size_t(e)] > contagem[size_t(melhor)]))
      melhor = e;
  }
  if (melhor == 0) return false;
  char* p = ent.data() + qsizetype(melhor - 1) * kRegRecEnt.length();
  RegRecEnt r = kRegRecEnt.decode(p);
  r.UltimoRegisto = 0;
  const QByteArray novo = kRegRecEnt.encode(r);
  std::memcpy(p, novo.constData(), size_t(novo.size()));
  escolhida.codint = melhor;
  escolhida.saldo = kRegEntCcr.decode(totais.constData() + qsizetype(melhor - 1) * kRegEntCcr.length()).saldo();
  return true;
}

// The folder, made once and made the program folder.
bool usarDados() {
  static const bool feita = [] {
    const QDate hoje = plat::today();
    QList<dataset::Ficheiro> fs = dataset::ficheirosEntidades(dataset::construirModelo(hoje, kRegistos));
    QByteArray *ent = nullptr, *totais = nullptr, *his = nullptr;
    for (dataset::Ficheiro& f : fs) {
      if (f.nome == QLatin1String(kFicheiroEntidades)) ent = &f.dados;
      if (f.nome == QLatin1String(kFicheiroTotaisEntidades)) totais = &f.dados;
      if (f.nome == QLatin1String(kFicheiroRegistosEntidades)) his = &f.dados;
    }
    if (!ent || !totais || !his || !escolherCliente(*ent, *totais, *his)) return false;
    return benchdados::usarFicheiros(fs);
  }();
  return feita;
}

// Every entity's debits and credits at today in one pass (target: under 0.2 s).
void BM_BalanceteEntidades(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  const QString hoje = dataset::textoData(plat::today());
  size_t linhas = 0;
  for (auto _ : state) {
    const BalanceteEntidades b = CalcularBalanceteEntidades(hoje, TipoBalancete::Todas);
    linhas = b.linhas.size();
    benchmark::DoNotOptimize(b.linhas.data());
  }
  state.counters["linhas"] = double(linhas);
}

// The busy customer's documents due over the whole books, from the last register back
// (target: under 0.2 s).
void BM_DocumentosPendentes(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  const QDate hoje = plat::today();
  ConsultaPendentes c;
  c.lado = LadoPendentes::Receber;
  c.entidade = escolhida.codint;
  c.saldo = escolhida.saldo;
  c.desde = dataset::textoData(QDate(hoje.year() - 2, 1, 1));
  c.ate = dataset::textoData(hoje);
  size_t linhas = 0;
  qint64 lidos = 0;
  for (auto _ : state) {
    const DocumentosPendentes p = CalcularDocumentosPendentes(c);
    linhas = p.linhas.size();
    lidos = p.lidos;
    benchmark::DoNotOptimize(p.linhas.data());
  }
  state.counters["linhas"] = double(linhas);
  state.counters["lidos"] = double(lidos);
}

}  // namespace

BENCHMARK(BM_BalanceteEntidades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentosPendentes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
