#pragma once
// The benchmarks' data: the demo data set, scaled to a number of diary movements, written
// straight into a program folder (no archive). Each size is made once per process; with
// CALVENOR_BENCH_DADOS=DIR the folders are kept in DIR and reused by later runs of the day.
//
// Up to kMovimentosModelo movements come from the scaled model itself. A larger set is the
// model of a fraction of the size played several times one after another, each earlier
// copy moved back by whole spans of years: the diary, cash and bank movements, the
// entities' registers and the documents with their lines, their dates, document years and
// numbers, record numbers and links shifted, so the files stay consistent; the balances and
// totals are then rebuilt.
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

namespace dataset {
struct Ficheiro;
}

namespace benchdados {

inline constexpr qint64 kMovimentosModelo = 1000000;

// Sizes of the benchmark range.
inline constexpr qint64 k100mil = 100000, k1milhao = 1000000, k10milhoes = 10000000;
// The wide chart the report benchmarks share (one data folder serves them all).
inline constexpr qint64 kContasPlanoLargo = 2000;

// The three sizes on a benchmark, as its argument "movimentos"; what the benchmark adds
// (its unit, its iterations) goes on the result.
template <class Benchmark>
Benchmark* tresTamanhos(Benchmark* b) {
  return b->ArgNames({"movimentos"})->Arg(k100mil)->Arg(k1milhao)->Arg(k10milhoes);
}

// The folder with the data set of about `movimentos` diary movements (0: the demo set),
// dated up to plat::today(), on a four-level chart of about `contas` accounts (0: the demo
// chart). Empty on failure, with the reason on stderr.
QString pasta(qint64 movimentos, qint64 contas = 0);

// pasta(movimentos, contas) made the program folder. False on failure.
bool usar(qint64 movimentos, qint64 contas = 0);

// A folder of its own holding these files, kept for the life of the process, made the
// program folder: for a benchmark that shapes one subsystem's files itself. False on
// failure, with the reason on stderr.
bool usarFicheiros(const QList<dataset::Ficheiro>& ficheiros);

// The floor of a scan: seconds to read these files of the program folder once through, as
// `cat` does (128 KiB reads, warm cache; the best of a few passes). Missing files read 0.
// With `cpu`, the seconds of processor time of this thread rather than of the clock.
double segundosCat(const QStringList& ficheiros, double* cpu = nullptr);

// Seconds of processor time of the calling thread (user and system).
double segundosCpu();

// Times a benchmark's loop and sets the counter "x_cat": the mean time of an iteration over
// the floor of the files it reads, and "cat_ms", that floor. "x_cat_cpu" is the same ratio
// in processor time of the thread, which holds on a loaded machine where the clock's does not.
class ChaoCat {
 public:
  // The files are read once first, so the loop, like the floor, finds them in the cache:
  // a first run that reads gigabytes from the disk is no cost of the computation.
  explicit ChaoCat(QStringList ficheiros)
      : ficheiros_(std::move(ficheiros)),
        aquecido_(segundosCat(ficheiros_)),
        inicio_(std::chrono::steady_clock::now()),
        inicioCpu_(segundosCpu()) {}
  template <class State>
  void contar(State& state) const {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
    const double cpu = segundosCpu() - inicioCpu_;
    double chaoCpu = 0;
    const double chao = segundosCat(ficheiros_, &chaoCpu);
    state.counters["cat_ms"] = chao * 1e3;
    if (chao > 0 && state.iterations() > 0) state.counters["x_cat"] = s / double(state.iterations()) / chao;
    if (chaoCpu > 0 && state.iterations() > 0)
      state.counters["x_cat_cpu"] = cpu / double(state.iterations()) / chaoCpu;
  }

 private:
  QStringList ficheiros_;
  double aquecido_;
  std::chrono::steady_clock::time_point inicio_;
  double inicioCpu_;
};

}  // namespace benchdados
