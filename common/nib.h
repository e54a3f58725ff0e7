#pragma once
// Bank account number (NIB, 21 digits, ISO 7064 MOD 97-10 check digits) and tax number
// (NIF, nine digits, modulo 11 check digit). Stateless.
#include <QString>

namespace comum {

// 0 valid, 1 check digits do not match, 2 empty / not a number / out of range,
// 3 unknown bank code. Never throws.
//
// The text must be a plain run of decimal digits, blanks allowed around it; a sign, a
// decimal point or an exponent make it "not a number" (code 2), since a NIB is digits only.
qint16 ValidarNIB(const QString& nib);

// 98 - (weighted sum of the first 19 digits modulo 97), always 2 to 98.
// Throws ErroTipo (common/erros.h) when the text is shorter than 19 characters or one of
// its first 19 characters is not a digit.
qint16 DigitosControloNIB(const QString& nib);

// True when the last character is the modulo 11 check digit of the first eight; also true
// for an empty text or one whose last character is not a digit (the field is accepted).
bool NIFValido(const QString& nif);

}  // namespace comum
