// The balances of one bank account, the movement diary's query, one account's statement and
// the trial balance of all accounts over 1,000,000 bank movements of 50 accounts, through the
// functions the windows call (one pass over "BNK_His.Db_" each, read in bulk).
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

#include "bank/diariomovimentos.h"
#include "bank/extracto.h"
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

// One account's statement of the year so far over the same file, as the statement window
// asks it: the kinds, the stored count and one pass over the movements.
void BM_ExtractoConta(benchmark::State& state) {
  const QString pasta = pastaMovimentos(state.range(0));
  if (pasta.isEmpty()) return state.SkipWithError("no data");
  plat::setProgramFolder(pasta);
  const QDate hoje = plat::today();
  ConsultaExtracto c;
  c.conta = 7;
  c.desde = QStringLiteral("01-01-%1").arg(hoje.year());
  c.ate = hoje.toString(QStringLiteral("dd-MM-yyyy"));
  size_t linhas = 0;
  for (auto _ : state) {
    const Extracto e = CalcularExtracto(c, [](qint64, qint64) {});
    linhas = e.linhas.size();
    benchmark::DoNotOptimize(e.anterior);
  }
  state.counters["movimentos"] = double(state.range(0));
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The movement diary's query with its default period (today to the end of the year) and
// every kind: one pass, the accounts and kinds read once.
void BM_DiarioMovimentos(benchmark::State& state) {
  const QString pasta = pastaMovimentos(state.range(0));
  if (pasta.isEmpty()) return state.SkipWithError("no data");
  plat::setProgramFolder(pasta);
  const QDate hoje = plat::today();
  ConsultaMovimentos c;
  c.desde = hoje.toString(QStringLiteral("dd-MM-yyyy"));
  c.ate = QStringLiteral("31-12-%1").arg(hoje.year());
  c.filtrarTipos = true;
  c.tipoDe = 1;
  c.tipoAte = 40;
  size_t listados = 0;
  for (auto _ : state) {
    const DiarioMovimentos d = ConsultarMovimentos(c);
    listados = d.linhas.size();
    benchmark::DoNotOptimize(d.totalDebitos);
  }
  state.counters["movimentos"] = double(state.range(0));
  state.counters["listados"] = double(listados);
  state.SetItemsProcessed(state.iterations() * state.range(0));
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
BENCHMARK(BM_DiarioMovimentos)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractoConta)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Balancete)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
