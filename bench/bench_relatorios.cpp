// The account reports over the demo data set scaled to a number of diary movements, each
// computation as its window runs it (files read, rows and texts made; not the grid):
//   BM_RelatorioPlano/<movements>: the report by the chart of accounts over every movement,
//     the movements spread over a chart of 2,000 accounts (four levels, records out of code
//     order), every account in the range: the diary pass, the rows, the sort, the roll-up,
//     the texts
//   BM_RelatorioDetalhadoAno/<movements>: the detailed report of the last whole year: the
//     diary pass, the balance brought forward, the entries of both sides in date order
//   BM_RelatorioDetalhadoTodosMovimentos/<movements>: the same over a period that holds
//     every movement of the data set (1,000,000 at the size run)
//   BM_RelatorioDetalhadoTextos/<movements>: that period, and every entry's texts written
//     as the window writes them into its grid rows (the grid itself left out)
// Counters: linhas (report rows or entries), registos (diary records read).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <random>

#include <QtEndian>

#include "accounts/contas.h"
#include "accounts/diario.h"
#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "platform/counters.h"
#include "platform/recordfile.h"
#include "tools/dataset/conjunto.h"
#include "reports/ziv43b.h"
#include "reports/ziv49a.h"

using namespace relatorios;

namespace {

constexpr int kContasPlano = 2000;

QString hoje() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

qint64 registos() {
  return plat::RecordFile(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly)
      .count();
}

// The codes of a chart of n accounts, level by level: 1..9, then 10..99 under them, and so on.
QStringList codigosPlano(int n) {
  QStringList codigos, nivel;
  for (char c = '1'; c <= '9'; ++c) nivel << QString(QChar(c));
  while (codigos.size() < n) {
    QStringList seguinte;
    for (const QString& c : nivel) {
      if (codigos.size() >= n) break;
      codigos << c;
      for (char d = '0'; d <= '9'; ++d) seguinte << c + QChar(d);
    }
    nivel = seguinte;
  }
  return codigos;
}

// The data set of `movimentos` with a chart of 2,000 accounts: every movement moved to the
// account of internal number 1 + (record x 7919) mod 2,000, the accounts' records in a
// shuffled order. Made once per process.
bool usarPlanoGrande(qint64 movimentos) {
  static qint64 feito = -1;
  static bool ok = false;
  if (feito == movimentos) return ok;
  feito = movimentos;
  ok = false;
  const QString pasta = benchdados::pasta(movimentos);
  if (pasta.isEmpty()) return false;
  QFile f(QDir(pasta).filePath(QString::fromLatin1(kFicheiroDiario)));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray diario = f.readAll();
  const int len = kRegDiario.length(), oCodInt = OffsetCampo(kRegDiario, "CodInt");
  for (qsizetype i = 0, o = 0; o + len <= diario.size(); ++i, o += len) {
    const double c = qToLittleEndian(double(1 + (i * 7919) % kContasPlano));
    std::memcpy(diario.data() + o + oCodInt, &c, 8);
  }
  const QStringList codigos = codigosPlano(kContasPlano);
  std::vector<int> ordem(static_cast<size_t>(kContasPlano));
  for (int i = 0; i < kContasPlano; ++i) ordem[size_t(i)] = i;
  std::shuffle(ordem.begin(), ordem.end(), std::mt19937(2017));
  QByteArray contas;
  for (int i = 0; i < kContasPlano; ++i) {
    RegConta r;
    r.CodInt = i + 1;
    r.Codigo = codigos[ordem[size_t(i)]];
    r.Designacao = QStringLiteral("Conta %1 do plano de contas").arg(r.Codigo);
    contas += kRegConta.encode(r);
  }
  QFile nreg(QDir(pasta).filePath(QString::fromLatin1(kFicheiroContadorDiario)));
  if (!nreg.open(QIODevice::ReadOnly)) return false;
  ok = benchdados::usarFicheiros({{QString::fromLatin1(kFicheiroDiario), diario},
                                  {QString::fromLatin1(kFicheiroContas), contas},
                                  {QString::fromLatin1(kFicheiroContadorContas),
                                   plat::RegContadorVariant::encode(kContasPlano)},
                                  {QString::fromLatin1(kFicheiroContadorDiario), nreg.readAll()}});
  return ok;
}

void BM_RelatorioPlano(benchmark::State& state) {
  if (!usarPlanoGrande(state.range(0))) return state.SkipWithError("no data");
  // As the window runs it: the progress told now and then, with a turn of the event loop.
  double ultimo = 0;
  const auto progresso = [&](double reg) { ultimo = reg; };
  size_t linhas = 0;
  for (auto _ : state) {
    const RelatorioPlano r =
        CalcularRelatorioPlano(QStringLiteral("01-01-1900"), hoje(), QString(), QString(), progresso);
    linhas = r.linhas.size();
    benchmark::DoNotOptimize(r.totalReceitas.size());
  }
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(registos());
}

void detalhado(benchmark::State& state, const QString& desde, const QString& ate) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  size_t linhas = 0;
  for (auto _ : state) {
    const RelatorioDetalhado r = CalcularRelatorioDetalhado(desde, ate);
    linhas = r.receitas.size() + r.despesas.size();
    benchmark::DoNotOptimize(r.totalReceitas);
  }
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
  for (auto _ : state) {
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
  state.counters["linhas"] = double(linhas);
  state.counters["caracteres"] = double(caracteres);
}

void tamanhos(benchmark::internal::Benchmark* b) {
  b->ArgNames({"movimentos"})->Arg(benchdados::k1milhao)->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

BENCHMARK(BM_RelatorioPlano)->Apply(tamanhos);
BENCHMARK(BM_RelatorioDetalhadoAno)->Apply(tamanhos);
BENCHMARK(BM_RelatorioDetalhadoTodosMovimentos)->Apply(tamanhos);
BENCHMARK(BM_RelatorioDetalhadoTextos)->Apply(tamanhos);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
