#pragma once
// Long scans keep the window alive by yielding to the event loop now and then,
// not once per record.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

namespace plat {

// One turn of the event loop from inside a handler. Every yield of the program goes
// through here, so code reached from that turn can tell that a handler lies below it on
// the stack (DentroDeCorrida).
void CederEventos(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// True while a run holds a RunGuard or a yield is under way: code reached now came from
// a turn of the event loop taken inside a handler, so no window may be deleted here.
bool DentroDeCorrida();
// The yields under way, innermost included: code that notes it can tell later whether it
// is being reached from a yield taken since.
int CedenciasEmCurso();

// Asks the run that holds `running` (RunGuard) to stop: its window was asked to close.
// Nothing when no run holds it.
void PararCorrida(const bool& running);
// True when the code running now belongs to a run asked to stop: one of the runs held
// since the yield it came from (or since the start, with none) was. Such code stops at its
// next yield, as a print stops on Esc, and opens nothing: a listing writes no further
// rows, a print is dropped, no preview opens. Code reached from a yield inside that run
// belongs to another handler and goes on.
bool CorridaParada();

// For tests: called at each yield before its turn of the event loop (empty: nothing).
std::function<void()>& AoCeder();

class Yielder {
 public:
  // The interval of a yielder made without one; a test sets 0 to yield at every step,
  // however fast the machine runs the scan.
  static inline int defaultIntervalMs = 50;

  Yielder() : Yielder(defaultIntervalMs) {}
  explicit Yielder(int intervalMs) : interval_(intervalMs) { timer_.start(); }

  // Processes pending events when the interval has passed since the last time.
  // Returns true when it did, so the caller can re-check its own state.
  bool operator()() {
    if (timer_.elapsed() < interval_) return false;
    CederEventos();
    timer_.restart();
    return true;
  }

 private:
  QElapsedTimer timer_;
  int interval_;
};

// Marks a handler as running; a second entry while it runs is refused.
class RunGuard {
 public:
  explicit RunGuard(bool& running);
  ~RunGuard();
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  explicit operator bool() const { return acquired_; }

 private:
  friend void PararCorrida(const bool& running);
  friend bool CorridaParada();

  bool& flag_;
  bool acquired_;
  bool parada_ = false;  // asked to stop (PararCorrida)
};

}  // namespace plat
