#pragma once
// The month window's two prints: the day table on a portrait page, and the bar chart of
// the month, which is also what the window paints on screen.
#include <QString>

#include <array>
#include <vector>

#include "printing/envio.h"

namespace caixa {

// A row of the day table: columns 0 to 4 as shown (date, receipts, payments, running
// result, balance) and the amounts behind columns 1 to 4.
struct LinhaTabelaMesCaixa {
  std::array<QString, 5> celulas;
  std::array<double, 4> valores{};
};
// The day table's rows (from its row 1).
using LinhasMesCaixa = std::vector<LinhaTabelaMesCaixa>;

// The table under the header designed for listings, titled with the month's name and the
// year as selected now.
impressao::ResultadoListagem ImprimirTabelaMesCaixa(const LinhasMesCaixa& linhas, const QString& nomeMes, const QString& ano);

// The bar chart: `saldoAnterior` is the balance brought from the previous month. Bars and
// the balance line stand at the amounts as their cells show them.
impressao::ResultadoListagem GraficoMesCaixa(const LinhasMesCaixa& linhas, double saldoAnterior, const QString& nomeMes,
                                  const QString& ano);

}  // namespace caixa
