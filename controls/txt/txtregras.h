#pragma once
// The rules of the text box that need no widget: the key filter of a numeric field and
// the date and number checks and formats applied when the focus leaves.
#include <QString>
#include <QtGlobal>

#include "controls/txt/pravolin_export.h"

namespace txtregras {

// The key filter of `SoNumero`, applied after the window's KeyPress saw the key: with
// the filter off the key passes as it is; with it on, FiltrarTeclaNumero's rule (digits,
// backspace, Enter, "-"; "." becomes the locale's decimal separator; anything else 0).
// The result is also written into `key`.
PRAVOLIN_EXPORT qint16 filtrarTecla(qint16& key, bool soNumero);

// A date as the locale reads it (day-month-year: "1-3-2020", "12/03/20").
PRAVOLIN_EXPORT bool eData(const QString& text);
// A number as a number box reads it (plat::parseTypedNumber: "1.234,5", "1,234.5", "-3").
PRAVOLIN_EXPORT bool eNumero(const QString& text);

// A date text written by a pattern of dd (day), mm (month) and yyyy (year), matched
// without regard to case; other characters stand as they are. A text that is no date,
// or an empty pattern, comes back unchanged.
PRAVOLIN_EXPORT QString formatarData(const QString& text, const QString& pattern);
// A number text written by a numeric pattern ("###,##0.00" of "1234,5" is "1.234,50").
// A text that is no number, or an empty pattern, comes back unchanged.
PRAVOLIN_EXPORT QString formatarNumero(const QString& text, const QString& pattern);

// The text a field ends with when the focus leaves it: with `valData` a text that is no
// date goes back to `entrada` (the text on entry), then it is formatted by
// `formatoData`; then the same with `valNum` and `formatoNum`. With neither flag
// the text stays.
PRAVOLIN_EXPORT QString textoAoSair(const QString& text, const QString& entrada, bool valData,
                                    bool valNum, const QString& formatoData,
                                    const QString& formatoNum);

// Whether a separator typed into a number box stands where the reading of typed numbers
// (plat::parseTypedNumber) can take it: `texto` holds it at `pos`. Every separator before
// the last is a thousands mark, so three digits must lie between it and the separator
// before it, and between it and the one after it ("1.234," and "1.|234,56" yes; "12,35."
// and "1.2345," no). A separator with no other one beside it always stands.
PRAVOLIN_EXPORT bool separadorAceite(const QString& texto, qsizetype pos);

// What a date box holds when the focus leaves it: the text when it is a date; else eight
// digits that make a date ("15122026"), as that date; else the whole date the keys typed
// since the box was entered (`digitado`), when they typed one; else the text as it is.
PRAVOLIN_EXPORT QString dataEscrita(const QString& text, const QString& digitado);

}  // namespace txtregras
