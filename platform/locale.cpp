#include "platform/locale.h"

namespace plat {
namespace {
QLocale& current() {
  static QLocale loc(QLocale::Portuguese, QLocale::Portugal);
  return loc;
}
}  // namespace

void setLocale(const QLocale& locale) { current() = locale; }
const QLocale& locale() { return current(); }

QChar decimalSeparator() {
  const QString s = current().decimalPoint();
  return s.isEmpty() ? QChar('.') : s.at(0);
}

QChar groupSeparator() {
  const QString s = current().groupSeparator();
  // pt-PT in CLDR groups with a space; the program's regional setting groups with ".".
  if (current().language() == QLocale::Portuguese && current().territory() == QLocale::Portugal)
    return QChar('.');
  return s.isEmpty() ? QChar(',') : s.at(0);
}

}  // namespace plat
