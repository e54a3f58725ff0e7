#pragma once
// Entry-field keys and the hourglass pointer.
#include <QString>
#include <QtGlobal>

namespace comum {

// Keeps a numeric field to digits, "-", backspace, enter and the decimal separator,
// typed as "." or ",": either becomes the separator of the locale ("," where it writes
// 0,01) for the handlers; the entry field shows the one typed and reads its whole text
// when the value is taken (plat::parseTypedNumber). Any other code becomes 0 (the
// keystroke is dropped). The result is also written into `key`.
qint16 FiltrarTeclaNumero(qint16& key);

// True once FiltrarTeclaNumero let a decimal separator through, until cleared; and
// FiltroNumeroAplicado once it filtered any key. The entry field clears them before a
// key's handlers run and reads them after, so whichever handler filtered the key it knows
// itself a number box and keeps the separator as it was typed.
bool SeparadorDecimalFiltrado();
bool FiltroNumeroAplicado();
void LimparSeparadorDecimalFiltrado();

// Arrow keys on a date field: up (38) / down (40) step a day; with Shift (1) a month,
// wrapping within the same year; with Ctrl (2) a year, never below 100. The new text is
// returned and written into `data`. Any other key or shift state gives the text back
// unchanged. A text that is no date gives today's date and leaves `data` as it was.
QString DataPorTecla(QString& data, qint16 codigoTecla, qint16 shift);

// Selects the whole text of an entry field on focus.
template <class T>
void FocarTexto(T& campo) {
  campo.setSelStart(0);
  campo.setSelLength(campo.Texto().length());
}

// The application-wide hourglass, with no nesting: CursorNormal always clears it.
void CursorEspera();
void CursorNormal();
// The pointer value the old windows read: 11 while the hourglass shows, else 0.
int PonteiroRato();

}  // namespace comum
