#pragma once
// An amount of money in European Portuguese words, for the "São: " line of a document.
#include <QString>

namespace comum {

// The amount rounded to whole cents (half a cent away from zero, on its decimal value), in
// words, sentence case, no outer blanks; the empty text when it rounds to zero. The cents
// word follows the year of the clock: "cêntimos" from 2002, "centavos" before.
//
// Beyond the range 0 to 999 999 999.99 the words would come out incomplete, so:
// a negative amount gives "Menos " and the words of its absolute value; an amount that
// rounds to 1 000 000 000 or more (or is not a finite number) gives the empty text.
QString ValorPorExtenso(double amount);

}  // namespace comum
