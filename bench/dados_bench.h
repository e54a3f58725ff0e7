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
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
// `cat` does (128 KiB reads, warm cache; one pass). Missing files read 0. With `cpu`, the
// seconds of processor time of this thread rather than of the clock.
double segundosCat(const QStringList& ficheiros, double* cpu = nullptr);

// Seconds of processor time of the calling thread (user and system).
double segundosCpu();

// The median of the values (0 for none).
double mediana(std::vector<double> v);

// A benchmark's loop measured against its floor in pairs: each run of the loop is followed
// by one reading of the floor, and the counters are medians of the pairs, the same
// statistic on both sides, so a load that comes and goes weighs alike on the two and the
// ratio is the one a user would see. Counters, for the name "cat": "x_cat" the median of
// the pairs' ratios (run over floor), "cat_ms" the median floor, and "x_cat_cpu" the
// median ratio in processor time of the thread, which holds on a loaded machine where the
// clock's does not (left out where the floor runs in another process).
class ChaoPareado {
 public:
  // `ler` reads the floor once and returns its seconds, and the thread's processor seconds
  // in *cpu (0 when it cannot tell).
  using Leitura = std::function<double(double* cpu)>;
  ChaoPareado(Leitura ler, std::string nome) : ler_(std::move(ler)), nome_(std::move(nome)) {}

  // One pair: a run of the loop the caller timed (`segundos` on the clock, `cpu` of the
  // thread's processor), then the floor read now. Called where the benchmark's own timing
  // is paused.
  void par(double segundos, double cpu) {
    double chaoCpu = 0;
    const double chao = ler_(&chaoCpu);
    pares_.push_back({segundos, cpu, chao, chaoCpu});
  }

  // The floor read once, counting for nothing: the files, like the loop's, in the cache.
  void aquecer() {
    double cpu = 0;
    ler_(&cpu);
  }

  // The benchmark's loop, `for (auto _ : chao.voltas(state))`: each run is timed on its own
  // and followed by its floor, read with the benchmark's timing paused.
  template <class State>
  class Voltas {
   public:
    using Base = decltype(std::declval<State&>().begin());
    class Iterador {
     public:
      Iterador(ChaoPareado* c, State* s, Base b) : c_(c), s_(s), b_(b) {}
      decltype(auto) operator*() const { return *b_; }
      bool operator!=(const Iterador& fim) {
        if (!(b_ != fim.b_)) return false;
        t0_ = std::chrono::steady_clock::now();
        cpu0_ = segundosCpu();
        return true;
      }
      Iterador& operator++() {
        const double cpu = segundosCpu() - cpu0_;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
        s_->PauseTiming();
        c_->par(s, cpu);
        s_->ResumeTiming();
        ++b_;
        return *this;
      }

     private:
      ChaoPareado* c_;
      State* s_;
      Base b_;
      std::chrono::steady_clock::time_point t0_;
      double cpu0_ = 0;
    };
    Voltas(ChaoPareado* c, State* s) : c_(c), s_(s) {}
    Iterador begin() { return Iterador(c_, s_, s_->begin()); }
    Iterador end() { return Iterador(c_, s_, s_->end()); }

   private:
    ChaoPareado* c_;
    State* s_;
  };
  template <class State>
  Voltas<State> voltas(State& state) {
    return Voltas<State>(this, &state);
  }

  template <class State>
  void contar(State& state) const {
    std::vector<double> chao, x, xCpu;
    for (const Par& p : pares_) {
      chao.push_back(p.chao);
      if (p.chao > 0) x.push_back(p.segundos / p.chao);
      if (p.chaoCpu > 0) xCpu.push_back(p.cpu / p.chaoCpu);
    }
    if (pares_.empty()) return;
    state.counters[nome_ + "_ms"] = mediana(chao) * 1e3;
    if (!x.empty()) state.counters["x_" + nome_] = mediana(x);
    if (!xCpu.empty()) state.counters["x_" + nome_ + "_cpu"] = mediana(xCpu);
  }

 private:
  struct Par {
    double segundos, cpu, chao, chaoCpu;
  };
  Leitura ler_;
  std::string nome_;
  std::vector<Par> pares_;
};

// The floor of a loop that reads these files: `cat` of them (see segundosCat). They are
// read once first, so the loop, like the floor, finds them in the cache: a first run that
// reads gigabytes from the disk is no cost of the computation.
class ChaoCat : public ChaoPareado {
 public:
  explicit ChaoCat(QStringList ficheiros)
      : ChaoPareado([f = std::move(ficheiros)](double* cpu) { return segundosCat(f, cpu); }, "cat") {
    aquecer();
  }
};

}  // namespace benchdados
