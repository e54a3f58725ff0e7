// The rebuild of the account balances over a generated diary of 1,000,000 movements and a
// chart of 2,000 accounts (4 levels), target under one second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "accounts/contas.h"
#include "accounts/diario.h"
#include "accounts/reconstrucao.h"
#include "platform/counters.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace {

void gerar(int contas, int movimentos) {
  // Classes 1-9, 10 accounts each, 10 sub-accounts each, then sub-sub-accounts to `contas`.
  std::vector<QString> codigos;
  for (int c = 1; c <= 9 && int(codigos.size()) < contas; ++c) {
    codigos.push_back(QString::number(c));
    for (int a = 0; a < 10 && int(codigos.size()) < contas; ++a) {
      codigos.push_back(QString::number(c * 10 + a));
      for (int s = 0; s < 10 && int(codigos.size()) < contas; ++s)
        codigos.push_back(QString::number((c * 10 + a) * 10 + s));
    }
  }
  for (int k = 0; int(codigos.size()) < contas; ++k) codigos.push_back(codigos[size_t(100 + k % 800)] + "1");
  QByteArray base;
  for (size_t i = 0; i < codigos.size(); ++i) {
    RegConta c;
    c.CodInt = double(i + 1);
    c.Codigo = codigos[i];
    c.Designacao = QStringLiteral("Conta %1").arg(codigos[i]);
    base += kRegConta.encode(c);
  }
  plat::rewriteFile(QString::fromLatin1(kFicheiroContas), base);
  plat::writeCounterVariant(QString::fromLatin1(kFicheiroContadorContas), double(codigos.size()));

  QByteArray diario(qsizetype(movimentos) * kRegDiario.length(), '\0');
  RegDiario m;
  m.Historico = QStringLiteral("Movimento gerado");
  for (int i = 0; i < movimentos; ++i) {
    const size_t conta = size_t(i * 7919) % codigos.size();
    m.NumRegisto = i + 1;
    m.Data = QStringLiteral("%1-%2-%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(2020 + i % 6);
    m.CodInt = double(conta + 1);
    m.Codigo = codigos[conta];
    m.Receita = plat::Currency::fromRaw(i % 2 ? 125000 + i : 0);
    m.Despesa = plat::Currency::fromRaw(i % 2 ? 0 : 37500 + i);
    m.Estado = i % 50 == 0 ? kMovimentoAnulado : kMovimentoValido;
    kRegDiario.encode(m, diario.data() + qsizetype(i) * kRegDiario.length());
  }
  plat::rewriteFile(QString::fromLatin1(kFicheiroDiario), diario);
  plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorDiario), movimentos);
}

void BM_ReconstruirSaldos(benchmark::State& state) {
  QTemporaryDir dir;
  plat::setProgramFolder(dir.path());
  gerar(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    const ResultadoReconstrucao r = ReconstruirSaldos();
    if (!r.concluida) state.SkipWithError("rebuild failed");
    benchmark::DoNotOptimize(r.somados);
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

}  // namespace

BENCHMARK(BM_ReconstruirSaldos)->Args({2000, 1000000})->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
