#include "platform/locale.h"

namespace plat {
namespace {

QLocale& current() {
  static QLocale loc(QLocale::Portuguese, QLocale::Portugal);
  return loc;
}

// The separators of the current locale, found once per locale: amounts are written by
// the million.
struct Separadores {
  QChar decimal, grupo;
};

Separadores separadoresDe(const QLocale& l) {
  Separadores s;
  const QString d = l.decimalPoint();
  s.decimal = d.isEmpty() ? QChar('.') : d.at(0);
  const QString g = l.groupSeparator();
  // pt-PT in CLDR groups with a space; the program's regional setting groups with ".".
  if (l.language() == QLocale::Portuguese && l.territory() == QLocale::Portugal) s.grupo = QChar('.');
  else s.grupo = g.isEmpty() ? QChar(',') : g.at(0);
  return s;
}

Separadores& separadores() {
  static Separadores s = separadoresDe(current());
  return s;
}

}  // namespace

void setLocale(const QLocale& locale) {
  current() = locale;
  // Qt's own widgets and dialogs (dates, numbers, file types) follow it too, not the system's.
  QLocale::setDefault(locale);
  separadores() = separadoresDe(locale);
}
const QLocale& locale() { return current(); }

QChar decimalSeparator() { return separadores().decimal; }

QChar groupSeparator() { return separadores().grupo; }

}  // namespace plat
