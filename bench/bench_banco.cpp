// The balances of one bank account, and the trial balance of all, over 1,000,000 bank
// movements of 50 accounts, through the functions the record form and BNK44 call (one pass
// over "BNK_His.Db_", read in bulk).
//
// The demo model keeps four accounts, so the file is made from the model's own bank
// movements, played again and again with their account spread over codes 1 to 50.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstring>

#include "bank/balancetebanco.h"
#include "bank/bancoficheiros.h"
#include "bank/saldosconta.h"
#include "platform/counters.h"
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "tools/dataset/conjunto.h"

namespace {

constexpr int kContas = 50;

// The folder holding a "BNK_His.Db_" of `movimentos` records; empty on failure.
QString pastaMovimentos(qint64 movimentos) {
  static QTemporaryDir dir;
  static qint64 feito = 0;
  if (!dir.isValid()) return {};
  if (feito == movimentos) return dir.path();
  const dataset::Modelo m = dataset::construirModelo(plat::today());
  const QByteArray modelo = dataset::ficheirosMovBancarios(m).at(0).dados;
  const int len = kRegMovBancario.length();
  const qint64 porCopia = modelo.size() / len;
  if (porCopia == 0) return {};
  QFile f(dir.filePath(QString::fromLatin1(kFicheiroMovBancarios)));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  QByteArray bloco;
  bloco.reserve(qsizetype(1) << 22);
  for (qint64 n = 0; n < movimentos; ++n) {
    const char* origem = modelo.constData() + (n % porCopia) * len;
    bloco.append(origem, len);
    char* p = bloco.data() + bloco.size() - len;
    const double nreg = double(n + 1);
    std::memcpy(p, &nreg, 8);
    qToLittleEndian<qint16>(qint16(n % kContas + 1), p + 28);
    if (bloco.size() >= (qsizetype(1) << 22) || n + 1 == movimentos) {
      if (f.write(bloco) != bloco.size()) {
        std::fprintf(stderr, "bench_banco: %s\n", qPrintable(f.errorString()));
        return {};
      }
      bloco.clear();
    }
  }
  if (!f.flush()) return {};
  feito = movimentos;
  return dir.path();
}

void BM_SaldosConta(benchmark::State& state) {
  const QString pasta = pastaMovimentos(state.range(0));
  if (pasta.isEmpty()) return state.SkipWithError("no data");
  plat::setProgramFolder(pasta);
  qint64 contados = 0;
  for (auto _ : state) {
    const SaldosConta s = CalcularSaldosConta(7);
    contados = s.movimentos;
    benchmark::DoNotOptimize(s.debG);
  }
  state.counters["movimentos"] = double(state.range(0));
  state.counters["da_conta"] = double(contados);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0) * kRegMovBancario.length());
}

// The trial balance of the 50 accounts at today's date: the whole query of BNK44 (counter,
// one pass over the movements, the account records).
void BM_Balancete(benchmark::State& state) {
  const QString pasta = pastaMovimentos(state.range(0));
  if (pasta.isEmpty()) return state.SkipWithError("no data");
  plat::setProgramFolder(pasta);
  QByteArray contas;
  for (qint16 c = 1; c <= kContas; ++c) {
    RegContaBancaria r;
    r.CodInt = c;
    r.NumeroConta = QString::number(c);
    contas += kRegContaBancaria.encode(r);
  }
  QFile f(QDir(pasta).filePath(QString::fromLatin1(kFicheiroContasBancarias)));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contas) != contas.size() ||
      !plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorContasBancarias), kContas))
    return state.SkipWithError("no accounts");
  f.close();
  const QString data = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  size_t linhas = 0;
  for (auto _ : state) {
    const std::vector<LinhaBalancete> l = CalcularBalancete(data, plat::today());
    linhas = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  state.counters["contas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0) * kRegMovBancario.length());
}

}  // namespace

BENCHMARK(BM_SaldosConta)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Balancete)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
