#pragma once
// The month window's two prints: the day table on a portrait page, and the bar chart of
// the month, which is also what the window paints on screen.
#include <QString>

#include <array>
#include <vector>

#include "accounts/listagensplano.h"

// The day table's rows (from its row 1), columns 0 to 4 as shown: date, receipts,
// payments, running result, balance.
using LinhasMesCaixa = std::vector<std::array<QString, 5>>;

// The table under the header designed for listings, titled with the month's name and the
// year as selected now.
ResultadoListagem ImprimirTabelaMesCaixa(const LinhasMesCaixa& linhas, const QString& nomeMes, const QString& ano);

// The bar chart: `saldoAnterior` is the balance brought from the previous month as shown.
ResultadoListagem GraficoMesCaixa(const LinhasMesCaixa& linhas, const QString& saldoAnterior, const QString& nomeMes,
                                  const QString& ano);
