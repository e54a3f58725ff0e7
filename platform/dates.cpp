#include "platform/dates.h"

#include <QStringList>

namespace plat {
namespace {

constexpr qint64 kJulianDayOfSerialZero = 2415019;  // 30-12-1899

// Up to `maxDigits` ASCII digits, nothing else.
bool readDigits(const QString& s, int maxDigits, int& value) {
  if (s.isEmpty() || s.size() > maxDigits) return false;
  value = 0;
  for (const QChar c : s) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c.unicode() - u'0');
  }
  return true;
}

}  // namespace

bool isValidDate(int y, int m, int d) {
  return y >= 100 && y <= 9999 && QDate::isValid(y, m, d);
}

std::optional<int> dateSerial(int y, int m, int d) {
  if (!isValidDate(y, m, d)) return std::nullopt;
  return static_cast<int>(QDate(y, m, d).toJulianDay() - kJulianDayOfSerialZero);
}

std::optional<int> dateSerial(const QDate& date) {
  if (!date.isValid()) return std::nullopt;
  return dateSerial(date.year(), date.month(), date.day());
}

QDate serialToQDate(int serial) {
  if (serial < kMinDateSerial || serial > kMaxDateSerial) return {};
  return QDate::fromJulianDay(kJulianDayOfSerialZero + serial);
}

bool serialToDate(int serial, int& y, int& m, int& d) {
  const QDate q = serialToQDate(serial);
  if (!q.isValid()) return false;
  q.getDate(&y, &m, &d);
  return true;
}

bool parseDateText(const QString& text, int& y, int& m, int& d) {
  const QString t = text.trimmed();
  QChar sep;
  for (const QChar c : {QChar(u'-'), QChar(u'/'), QChar(u'.')}) {
    if (t.contains(c)) {
      sep = c;
      break;
    }
  }
  if (sep.isNull()) return false;
  const QStringList parts = t.split(sep);
  if (parts.size() != 3) return false;
  int dd = 0, mm = 0, yy = 0;
  if (!readDigits(parts[0], 2, dd) || !readDigits(parts[1], 2, mm) ||
      !readDigits(parts[2], 4, yy))
    return false;
  if (parts[2].size() <= 2) yy += yy < 30 ? 2000 : 1900;
  if (!isValidDate(yy, mm, dd)) return false;
  y = yy;
  m = mm;
  d = dd;
  return true;
}

std::optional<int> dateTextSerial(const QString& text) {
  int y = 0, m = 0, d = 0;
  if (!parseDateText(text, y, m, d)) return std::nullopt;
  return dateSerial(y, m, d);
}

QString composeDateText(int y, int m, int d) {
  return QStringLiteral("%1-%2-%3")
      .arg(d, 2, 10, QChar(u'0'))
      .arg(m, 2, 10, QChar(u'0'))
      .arg(y, 4, 10, QChar(u'0'));
}

QString dateText(int serial) {
  int y = 0, m = 0, d = 0;
  if (!serialToDate(serial, y, m, d)) return {};
  return composeDateText(y, m, d);
}

int weekday(int serial) {
  // Serial 1 (31-12-1899) was a Sunday.
  const int r = static_cast<int>((static_cast<qint64>(serial) - 1) % 7);
  return (r < 0 ? r + 7 : r) + 1;
}

QString monthName(int month) {
  static const char* const names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                      "Maio",    "Junho",     "Julho",    "Agosto",
                                      "Setembro", "Outubro",  "Novembro", "Dezembro"};
  if (month < 1 || month > 12) return {};
  return QString::fromUtf8(names[month - 1]);
}

QString weekdayName(int day) {
  static const char* const names[] = {"Domingo",      "Segunda-feira", "Terça-feira",
                                      "Quarta-feira", "Quinta-feira",  "Sexta-feira",
                                      "Sábado"};
  if (day < 1 || day > 7) return {};
  return QString::fromUtf8(names[day - 1]);
}

}  // namespace plat
