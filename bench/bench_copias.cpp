// Backup of a 150 MB program folder (30 data files of 5 MB, written under a temporary
// folder at set-up) into a backup folder, and its copy back into a second program folder,
// through the functions the backup and restore windows call, with a window's callbacks:
//   BM_CopiaPasta: the folder backup (target: under 0.5 s warm)
//   BM_CopiaDeVolta: the copy back of every file of the backup (target: under 0.5 s warm)
// Counters: bytes (copied per run), passos (progress calls), cedencias (yields).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/copiador.h"

namespace {

constexpr int kFicheiros = 30;
constexpr qint64 kTamanho = 5 * 1000 * 1000;

struct Dados {
  QTemporaryDir dir;
  QString programa, copia, volta;
  QList<ItemCopia> lista;
  qint64 total = 0;

  Dados() {
    programa = dir.filePath(QStringLiteral("programa"));
    copia = dir.filePath(QStringLiteral("copia"));
    volta = dir.filePath(QStringLiteral("volta"));
    QDir().mkpath(programa);
    QDir().mkpath(copia);
    QDir().mkpath(volta);
    QByteArray b(kTamanho, Qt::Uninitialized);
    quint32 x = 12345;
    for (int f = 0; f < kFicheiros; ++f) {
      for (qint64 i = 0; i < kTamanho; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 16);
      }
      const QString nome = QStringLiteral("ziv%1.db_").arg(f, 2, 10, QLatin1Char('0'));
      QFile out(programa + QLatin1Char('/') + nome);
      if (!out.open(QIODevice::WriteOnly) || out.write(b) != b.size()) qFatal("set-up failed");
      lista << ItemCopia{nome, out.fileName()};
      total += kTamanho;
    }
  }
};

Dados& dados() {
  static Dados d;
  return d;
}

struct Contas {
  qint64 passos = 0, cedencias = 0;
  ChamadasCopia chamadas() {
    ChamadasCopia c;
    c.progresso = [this](qint64) { ++passos; };
    c.ceder = [this] {
      ++cedencias;
      QCoreApplication::processEvents();
    };
    c.erro = [](const QString& t) {
      qFatal("%s", qPrintable(t));
      return false;
    };
    return c;
  }
};

void BM_CopiaPasta(benchmark::State& state) {
  Dados& d = dados();
  Contas k;
  const ChamadasCopia c = k.chamadas();
  qint64 bytes = 0;
  for (auto _ : state) {
    const ResultadoCopia r = copiarParaPasta(d.programa, d.copia, d.lista, estimativaDisquetes(d.total), d.total, c);
    if (r.bytesPerdidos()) state.SkipWithError("bytes lost");
    bytes = r.copiados;
  }
  state.counters["bytes"] = double(bytes);
  state.counters["passos"] = double(k.passos);
  state.counters["cedencias"] = double(k.cedencias);
}

void BM_CopiaDeVolta(benchmark::State& state) {
  Dados& d = dados();
  if (!QFile::exists(d.copia + QStringLiteral("/Backup.lst")))
    copiarParaPasta(d.programa, d.copia, d.lista, 1, d.total, ChamadasCopia{});
  QStringList nomes = listarFicheiros(d.copia);
  nomes.removeAll(QStringLiteral("Backup.lst"));
  Contas k;
  const ChamadasCopia c = k.chamadas();
  qint64 bytes = 0;
  for (auto _ : state) {
    const ResultadoVolta r = copiarDeVolta(d.copia, nomes, d.volta, c);
    if (!r.falhados.isEmpty()) state.SkipWithError("files not restored");
    bytes = r.bytes;
  }
  state.counters["bytes"] = double(bytes);
  state.counters["passos"] = double(k.passos);
  state.counters["cedencias"] = double(k.cedencias);
}

}  // namespace

BENCHMARK(BM_CopiaPasta)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopiaDeVolta)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
