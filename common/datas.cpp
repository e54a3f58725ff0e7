/*
 * Turns date texts into serials, words, period bounds and counts by first parsing them into a
 * year, month and day. Texts that do not parse part the routines in two: ValorData and the period
 * bounds answer with 0 or an empty text, while the routines that go through exigir throw ErroTipo.
 */
#include "common/datas.h"

#include <QDate>

#include "platform/dates.h"

namespace comum {

namespace {

struct Dia {
  int y = 0, m = 0, d = 0;
};

bool ler(const QString& texto, Dia& dia) {
  return plat::parseDateText(texto, dia.y, dia.m, dia.d);
}

Dia exigir(const QString& texto, const char* rotina) {
  Dia dia;
  if (!ler(texto, dia))
    throw ErroTipo(std::string(rotina) + ": not a date: \"" + texto.toStdString() + "\"");
  return dia;
}

// A date for which dateSerial has no value counts as serial 0.
int serie(const Dia& dia) { return plat::dateSerial(dia.y, dia.m, dia.d).value_or(0); }

}  // namespace

double ValorData(const QString& data) {
  Dia dia;
  return ler(data, dia) ? serie(dia) : 0.0;
}

QString DataPorExtenso(const QString& data) {
  const Dia dia = exigir(data, "DataPorExtenso");
  return QStringLiteral("%1 de %2 de %3").arg(dia.d).arg(plat::monthName(dia.m)).arg(dia.y);
}

QString NomeDiaSemana(double dia) {
  // The negated range test also turns NaN away, and it runs before the cast, so only 1 to 7
  // reaches it; 2.5 fails because its cast gives 2.
  if (!(dia >= 1 && dia <= 7) || dia != static_cast<int>(dia)) return {};
  return plat::weekdayName(static_cast<int>(dia));
}

QString NomeMes(qint16 mes) { return plat::monthName(mes); }

QString InicioSemana(const QString& data) {
  Dia dia;
  if (!ler(data, dia)) return {};
  const int s = serie(dia);
  // Before 01-01-0100 there is no date to give (dateText is empty there).
  return plat::dateText(s - (plat::weekday(s) - 1));
}

QString InicioMes(const QString& data) {
  Dia dia;
  if (!ler(data, dia)) return {};
  return plat::composeDateText(dia.y, dia.m, 1);
}

QString FimMes(const QString& data) {
  Dia dia;
  if (!ler(data, dia)) return {};
  // The length comes from the calendar, so any day of February 2024 gives 29.
  return plat::composeDateText(dia.y, dia.m, QDate(dia.y, dia.m, 1).daysInMonth());
}

QString InicioAno(const QString& data) {
  Dia dia;
  if (!ler(data, dia)) return {};
  return plat::composeDateText(dia.y, 1, 1);
}

QString FimAno(const QString& data) {
  Dia dia;
  if (!ler(data, dia)) return {};
  return plat::composeDateText(dia.y, 12, 31);
}

double DiasEntre(const QString& primeira, const QString& ultima) {
  const Dia a = exigir(primeira, "DiasEntre");
  const Dia b = exigir(ultima, "DiasEntre");
  return static_cast<double>(serie(b)) - serie(a) + 1;
}

double MesesEntre(const QString& primeira, const QString& ultima) {
  const Dia a = exigir(primeira, "MesesEntre");
  const Dia b = exigir(ultima, "MesesEntre");
  // November 2021 to February 2022 is 24266 - 24263 + 1 = 4.
  return (12.0 * b.y + b.m) - (12.0 * a.y + a.m) + 1;
}

bool MesCompleto(const QString& primeira, const QString& ultima) {
  const Dia a = exigir(primeira, "MesCompleto");
  const Dia b = exigir(ultima, "MesCompleto");
  // The bounds are compared as texts; the year and month test then rejects 01-01-2022 to
  // 31-03-2022, which passes both.
  return primeira == InicioMes(primeira) && ultima == FimMes(ultima) && a.y == b.y && a.m == b.m;
}

}  // namespace comum
