#pragma once
// Date texts "dd-mm-yyyy": day serials, words, Portuguese names, period bounds and counts.
// What counts as a date text is plat::parseDateText (platform/dates.h).
#include <QString>
#include <QtGlobal>

#include "common/erros.h"

namespace comum {

// The day serial of a date text (days since 30-12-1899); 0 for a text that is no date.
double ValorData(const QString& data);

// "5 de Março de 2022". Throws ErroTipo when the text is no date.
QString DataPorExtenso(const QString& data);

// "Domingo" .. "Sábado" for 1.0 .. 7.0; anything else, fractions included, gives "".
QString NomeDiaSemana(double dia);
// "Janeiro" .. "Dezembro" for 1 .. 12; anything else gives "".
QString NomeMes(qint16 mes);

// Period bounds as "dd-mm-yyyy"; a text that is no date gives "".
QString InicioSemana(const QString& data);  // the Sunday on or before the date
QString InicioMes(const QString& data);
QString FimMes(const QString& data);
QString InicioAno(const QString& data);
QString FimAno(const QString& data);

// Days of the period, both ends counted (0 or less when the last is before the first).
// Throws ErroTipo when either text is no date.
double DiasEntre(const QString& primeira, const QString& ultima);
// Calendar months touched from the first date to the last, days not counted.
// Throws ErroTipo when either text is no date.
double MesesEntre(const QString& primeira, const QString& ultima);
// True when the period is exactly one whole month written as InicioMes/FimMes write it.
// Throws ErroTipo when either text is no date.
bool MesCompleto(const QString& primeira, const QString& ultima);

}  // namespace comum
