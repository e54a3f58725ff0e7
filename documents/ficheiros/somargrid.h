#pragma once
// The amounts of a document: each line's value after its two successive discounts, its
// VAT and its total, and the document's five totals, as the form's lines grid shows them.
// Each cell is rounded on its own; each total is rounded after every line is added, from
// the previous rounded total plus the line's unrounded value, so the document's total may
// differ by a cent from the sum of the line totals shown.
#include <QString>

#include <vector>

namespace documentos {

inline constexpr const char* kFormatoValor = "###,##0.00";

// One line of a document: what the line editor gave, as numbers, and the three amounts
// SomarGrid computes, each rounded to the cent as its cell shows it.
struct LinhaDocumento {
  QString descricao;
  double preco = 0;             // "Preço Un.", the value as typed
  double desc1 = 0, desc2 = 0;  // "%Desc.", the two successive discounts
  double iva = 0;               // "%Iva", the VAT rate
  double liquido = 0;           // "Total S/Iva": after the discounts
  double valorIva = 0;          // "Valor Iva"
  double total = 0;             // "Total Parcial"
};

// The five totals, each rounded to the cent as its caption shows it.
struct TotaisDocumento {
  double iliquido = 0;   // "V.Iliquido"
  double descontos = 0;  // "T.Descontos"
  double liquido = 0;    // "Valor Liquido"
  double iva = 0;        // "Total Iva"
  double total = 0;      // "Total Doc."
};

// The amount a cell of kFormatoValor shows, as reading its text back gives: rounded half
// away from zero to the cent, 0 for a value that is no number (its cell is empty).
double ValorMostrado(double valor);

// The texts of an amount and of a percent where they are drawn ("###,##0.00", "0").
QString TextoValor(double valor);
QString TextoPercentagem(double percentagem);

// Recomputes the three amounts of every line from its value, discounts and rate and
// returns the five totals; no line leaves them 0.
TotaisDocumento SomarGrid(std::vector<LinhaDocumento>& linhas);

}  // namespace documentos
