// Backup and restore of the demo model's program folder scaled to a number of diary
// movements, through the functions the backup and restore windows call, with a window's
// callbacks:
//   BM_CopiaPasta: the folder backup of every file of the program folder into a folder
//     that holds the backup before; its floor is `cp` of the same files over copies of
//     them, followed by `sync` (x_cp_sync, cp_sync_ms)
//   BM_CopiaPastaVazia: the same backup into an empty folder; its floor is `cp` of the
//     same files into an empty folder, followed by `sync` (x_cp_sync, cp_sync_ms)
//   BM_CopiaDeVolta: the copy back of every file of that backup into a program folder;
//     its floor is `cp` of the same files followed by `sync`, as the restore syncs what it
//     wrote (x_cp_sync, cp_sync_ms)
// Counters: bytes (copied per run), passos (progress calls), cedencias (yields).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <memory>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/restauro.h"
#include "backup/ficheiros/somasbackup.h"
#include "bench/dados_bench.h"
#include "platform/programfolder.h"

namespace {

struct Dados {
  QString programa;
  QTemporaryDir dir;  // the backup folder, the restored folder, the floor's copies
  QString copia, volta, vazia;
  QList<copias::ItemCopia> lista;
  QStringList caminhos;
  qint64 total = 0;
};

// The folders of a size, made once per process.
Dados* dados(qint64 movimentos) {
  static std::map<qint64, std::unique_ptr<Dados>> feitos;
  if (auto it = feitos.find(movimentos); it != feitos.end()) return it->second.get();
  const QString pasta = benchdados::pasta(movimentos);
  if (pasta.isEmpty()) return nullptr;
  auto d = std::make_unique<Dados>();
  if (!d->dir.isValid()) return nullptr;
  d->programa = pasta;
  d->copia = d->dir.filePath(QStringLiteral("copia"));
  d->volta = d->dir.filePath(QStringLiteral("volta"));
  d->vazia = d->dir.filePath(QStringLiteral("vazia"));
  if (!QDir().mkpath(d->copia) || !QDir().mkpath(d->volta)) return nullptr;
  for (const copias::FicheiroLista& f : copias::ListarFicheiros(pasta)) {
    d->lista << copias::ItemCopia{f.nome, f.caminho};
    d->caminhos << f.caminho;
    d->total += f.tamanho;
  }
  return (feitos[movimentos] = std::move(d)).get();
}

bool correr(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The floor, read once a pair: seconds of `cp` of the files over a copy of them made by the
// first reading (as the runs measured replace the files of the run before), or into an
// empty folder, then `sync`, the dirty pages of earlier work synced first, outside the
// time. 0 when a step fails.
double segundosCpSync(const Dados& d, bool vazia) {
  const QString destino = d.dir.filePath(QStringLiteral("cp"));
  if (vazia) QDir(destino).removeRecursively();
  if (!QDir().mkpath(destino) || !correr(QStringLiteral("sync"), {})) return 0;
  const auto t0 = std::chrono::steady_clock::now();
  if (!correr(QStringLiteral("cp"), QStringList(d.caminhos) << destino)) return 0;
  if (!correr(QStringLiteral("sync"), {})) return 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs paired with the floor above (x_cp_sync, cp_sync_ms), its copies made first.
struct ChaoCpSync : benchdados::ChaoPareado {
  explicit ChaoCpSync(const Dados& d, bool vazia = false)
      : ChaoPareado([&d, vazia](double*) { return segundosCpSync(d, vazia); }, "cp_sync"), dados(d) {
    aquecer();
  }
  ~ChaoCpSync() { QDir(dados.dir.filePath(QStringLiteral("cp"))).removeRecursively(); }
  const Dados& dados;
};

struct Contas {
  qint64 passos = 0, cedencias = 0;
  QString aviso;  // the last message box's text
  copias::ChamadasCopia chamadas() {
    copias::ChamadasCopia c;
    c.progresso = [this](qint64) { ++passos; };
    c.ceder = [this] {
      ++cedencias;
      QCoreApplication::processEvents();
    };
    c.erro = [](const QString& t) {
      qFatal("%s", qPrintable(t));
      return false;
    };
    c.avisar = [this](const QString& t) { aviso = t; };
    return c;
  }
};

// Into `destino`, emptied before each run when `vazia`.
void copiaPasta(benchmark::State& state, bool vazia) {
  Dados* d = dados(state.range(0));
  if (!d) return state.SkipWithError("no data");
  Contas k;
  const copias::ChamadasCopia c = k.chamadas();
  qint64 bytes = 0;
  const QString destino = vazia ? d->vazia : d->copia;
  ChaoCpSync chao(*d, vazia);
  for (auto _ : state) {
    // No dirty pages of an earlier run left for this one to flush, as for the floor.
    state.PauseTiming();
    if (vazia && (!QDir(destino).removeRecursively() || !QDir().mkpath(destino))) {
      state.SkipWithError("the empty folder cannot be made");
      break;
    }
    correr(QStringLiteral("sync"), {});
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const copias::ResultadoCopia r =
        copias::copiarParaPasta(d->programa, destino, d->lista, copias::estimativaDisquetes(d->total), d->total, c);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (r.bytesPerdidos()) {
      state.SkipWithError(("bytes lost: " + k.aviso).toStdString().c_str());
      break;
    }
    bytes = r.copiados;
    state.PauseTiming();
    chao.par(segundos, 0);
    state.ResumeTiming();
  }
  chao.contar(state);
  state.counters["bytes"] = double(bytes);
  state.counters["passos"] = double(k.passos);
  state.counters["cedencias"] = double(k.cedencias);
}

void BM_CopiaPasta(benchmark::State& state) { copiaPasta(state, false); }
void BM_CopiaPastaVazia(benchmark::State& state) { copiaPasta(state, true); }

void BM_CopiaDeVolta(benchmark::State& state) {
  Dados* d = dados(state.range(0));
  if (!d) return state.SkipWithError("no data");
  if (!QFile::exists(d->copia + QStringLiteral("/Backup.lst")))
    copias::copiarParaPasta(d->programa, d->copia, d->lista, 1, d->total, copias::ChamadasCopia{});
  // The files the restore window lists: the backup's record and checksum list are not
  // the program folder's.
  QStringList nomes;
  for (const copias::FicheiroLista& f : copias::ListarFicheiros(d->copia))
    if (!copias::ficheiroDoRegisto(f.nome)) nomes << f.nome;
  // The restore writes into the program folder, where its commit keeps its journal.
  plat::setProgramFolder(d->volta);
  Contas k;
  const copias::ChamadasCopia c = k.chamadas();
  qint64 bytes = 0;
  ChaoCpSync chao(*d);
  for (auto _ : state) {
    state.PauseTiming();
    correr(QStringLiteral("sync"), {});
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const copias::ResultadoVolta r = copias::copiarDeVolta(d->copia, nomes, d->volta, c);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!r.falhados.isEmpty()) {
      state.SkipWithError(("files not restored: " + r.falhados.join(QStringLiteral(", ")) + QStringLiteral(" ") + k.aviso)
                              .toStdString()
                              .c_str());
      break;
    }
    bytes = r.bytes;
    state.PauseTiming();
    chao.par(segundos, 0);
    state.ResumeTiming();
  }
  chao.contar(state);
  state.counters["bytes"] = double(bytes);
  state.counters["passos"] = double(k.passos);
  state.counters["cedencias"] = double(k.cedencias);
}

void tamanhos(benchmark::internal::Benchmark* b) {
  benchdados::tresTamanhos(b)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->UseRealTime();
}

}  // namespace

BENCHMARK(BM_CopiaPasta)->Apply(tamanhos);
BENCHMARK(BM_CopiaPastaVazia)->Apply(tamanhos);
BENCHMARK(BM_CopiaDeVolta)->Apply(tamanhos);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
