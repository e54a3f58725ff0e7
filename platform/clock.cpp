/*
 * Keeps one replaceable clock in a function-local static, so now() and today() follow whatever
 * setClock() last stored.
 */
#include "platform/clock.h"

namespace plat {
namespace {
std::function<QDateTime()>& clockFn() {
  static std::function<QDateTime()> fn;
  return fn;
}
}  // namespace

QDateTime now() { return clockFn() ? clockFn()() : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setClock(std::function<QDateTime()> clock) { clockFn() = std::move(clock); }

}  // namespace plat
