#pragma once
// The balance variations: the nine balance lines at the end of every month of a year, or
// at the end of each of the twelve years that end with a year, on the balance engine.
#include <QString>

#include <array>

#include "reports/balanco.h"

namespace balanco {

enum class TipoVariacao { Meses, Anos };

// Rows 1..12 of the window's grid: the period label, then lines 11, 12, 21, 22, 24, 25, 42,
// 48 and 88 as "###,##0.00".
struct Variacao {
  QString titulo;  // empty: the window keeps the title it shows (years, no year to take)
  std::array<std::array<QString, 10>, 12> celulas;
  std::array<std::array<double, 10>, 12> valores{};  // the amount each cell shows; column 0 is 0
  QString erro;  // a source that could not be read: the file and the reason, and no figures
};

// The variation at a date text "dd-mm-yyyy" (not validated). Reads the program folder and
// the members folder, writes nothing.
// Months: month k of the date's year in row k, rows after the date's month left at zero;
// years: row k the year Y - 12 + k. Cash and bank summed exactly, members in cents per
// member, third parties as debit less credit in 15 significant digits, assets in cents at
// each addition; the result is the sum of the cells as shown. A record whose date is no
// date counts before the first period (in every row by years).
// Progress: by months every scan's phase and steps, the members' status ending in "..",
// the bar cleared before the assets; by years the phases, and steps only in the entity
// registers (their own numbers).
Variacao CalcularVariacao(TipoVariacao tipo, const QString& data, const ProgressoBalanco& progresso = {});

}  // namespace balanco
