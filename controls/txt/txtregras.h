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
// A number in the locale's notation ("1.234,5", "-3").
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

// A number text with its whole part grouped by thousands by `grupo` ("1234567,8" is
// "1.234.567,8"). `caret`, a place in the text, keeps its place among the other
// characters. A whole part that is not all digits comes back as it was.
PRAVOLIN_EXPORT QString agruparMilhares(const QString& text, QChar decimal, QChar grupo, int& caret);

// Whether a decimal separator typed as a point was the point of thousands: three digits
// after it and nothing more, after a whole part of thousands groups that is not 0
// ("1,234" and "1.234,567" yes; "0,125", "12,35" and "1234,567" no).
PRAVOLIN_EXPORT bool separadorDeMilhares(const QString& text, QChar decimal, QChar grupo);

// What a date box holds when the focus leaves it: the text when it is a date; else eight
// digits that make a date ("15122026"), as that date; else the whole date the keys typed
// since the box was entered (`digitado`), when they typed one; else the text as it is.
PRAVOLIN_EXPORT QString dataEscrita(const QString& text, const QString& digitado);

}  // namespace txtregras
