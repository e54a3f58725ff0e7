#pragma once
// Long scans keep the window alive by yielding to the event loop now and then,
// not once per record.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace plat {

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
    QCoreApplication::processEvents();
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
  explicit RunGuard(bool& running) : flag_(running), acquired_(!running) {
    if (acquired_) flag_ = true;
  }
  ~RunGuard() {
    if (acquired_) flag_ = false;
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  explicit operator bool() const { return acquired_; }

 private:
  bool& flag_;
  bool acquired_;
};

}  // namespace plat
