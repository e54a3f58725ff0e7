#pragma once
// The amounts of a document: each line's value after its two successive discounts, its
// VAT and its total, and the document's five totals, as the form's lines grid shows them.
// Each cell is rounded on its own; each total is rounded after every line is added, from
// the previous rounded total plus the line's unrounded value, so the document's total may
// differ by a cent from the sum of the line totals shown.
#include <QString>

#include <array>
#include <vector>

namespace documentos {

inline constexpr const char* kFormatoValor = "###,##0.00";

// One row of the lines grid: 0 description, 1 value, 2 and 3 the discounts, 4 the VAT rate
// (as typed), 5 after discounts, 6 VAT, 7 line total (computed).
using LinhaGrelhaDoc = std::array<QString, 8>;

struct TotaisDocumento {
  QString iliquido = QStringLiteral("0");  // "V.Iliquido"
  QString descontos = QStringLiteral("0"); // "T.Descontos"
  QString liquido = QStringLiteral("0");   // "Valor Liquido"
  QString iva = QStringLiteral("0");       // "Total Iva"
  QString total = QStringLiteral("0");     // "Total Doc."
};

// Recomputes columns 5-7 of every row from columns 1-4 (a text that is no number counts
// 0) and returns the five totals; no row leaves them "0".
TotaisDocumento SomarGrid(std::vector<LinhaGrelhaDoc>& linhas);

}  // namespace documentos
