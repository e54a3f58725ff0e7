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
  QString titulo;
  std::array<std::array<QString, 10>, 12> celulas;
};

// The variation at a date text "dd-mm-yyyy" (not validated). Reads the program folder.
Variacao CalcularVariacao(TipoVariacao tipo, const QString& data, const ProgressoBalanco& progresso = {});

}  // namespace balanco
