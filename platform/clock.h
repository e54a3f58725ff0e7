#pragma once
// The clock every routine asks for "now"; tests install a fixed one.
#include <QDateTime>
#include <functional>

namespace plat {

QDateTime now();
QDate today();

// Replaces the clock (nullptr restores the system clock).
void setClock(std::function<QDateTime()> clock);

}  // namespace plat
