/*
 * Converts between day serials, year-month-day parts and "dd-mm-yyyy" text. Calendar work runs
 * mainly through diasDeCivil and civilDeDias, integer formulas on days counted from 01-03-0000,
 * which kDiasAteSerialZero shifts to and from serials. Public functions check ranges first,
 * because the helpers assume valid parts. Parsing ends in isValidDate, and the text writers share
 * escreverData.
 */
#include "platform/dates.h"

namespace plat {
namespace {

constexpr qint64 kJulianDayOfSerialZero = 2415019;  // 30-12-1899
// Days from 01-03-0000 (proleptic Gregorian) to 30-12-1899.
constexpr int kDiasAteSerialZero = 693899;

// The proleptic Gregorian calendar in whole 400-year eras, counted from 1 March so
// the leap day ends each year: dates by the million, without QDate.
int diasDeCivil(int y, int m, int d) {
  // January and February belong to the previous March-based year, as its months 10 and 11.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // (153 * month + 2) / 5 gives the days before a month counted from March: 0, 31, 61 and so on.
  // For 30-12-1899, doy is 275 + 29 = 304, doe is 109511 and the result is 4 * 146097 + 109511 =
  // 693899.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

void civilDeDias(int z, int& y, int& m, int& d) {
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. On an era's last day, doe
  // 146096, it is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2);
}

// Needs m within 1..12, which isValidDate tests before calling. February has 28 days in 1900 and
// 29 in 2000.
int diasNoMes(int y, int m) {
  static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2) return (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28;
  return dias[m - 1];
}

// Up to `maxDigits` ASCII digits, nothing else.
bool readDigits(QStringView s, int maxDigits, int& value) {
  // The length limit also keeps the sum within int; an empty part, as in "1--2020", fails here.
  if (s.isEmpty() || s.size() > maxDigits) return false;
  value = 0;
  for (const QChar c : s) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c.unicode() - u'0');
  }
  return true;
}

// "dd-mm-yyyy" of parts within 0..99 and 0..9999.
void escreverData(int y, int m, int d, char16_t* o) {
  o[0] = static_cast<char16_t>(u'0' + d / 10);
  o[1] = static_cast<char16_t>(u'0' + d % 10);
  o[2] = u'-';
  o[3] = static_cast<char16_t>(u'0' + m / 10);
  o[4] = static_cast<char16_t>(u'0' + m % 10);
  o[5] = u'-';
  o[6] = static_cast<char16_t>(u'0' + y / 1000);
  o[7] = static_cast<char16_t>(u'0' + y / 100 % 10);
  o[8] = static_cast<char16_t>(u'0' + y / 10 % 10);
  o[9] = static_cast<char16_t>(u'0' + y % 10);
}

}  // namespace

bool isValidDate(int y, int m, int d) {
  return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= diasNoMes(y, m);
}

std::optional<int> dateSerial(int y, int m, int d) {
  if (!isValidDate(y, m, d)) return std::nullopt;
  return diasDeCivil(y, m, d) - kDiasAteSerialZero;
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
  if (serial < kMinDateSerial || serial > kMaxDateSerial) return false;
  civilDeDias(serial + kDiasAteSerialZero, y, m, d);
  return true;
}

bool parseDateText(const QString& text, int& y, int& m, int& d) {
  const QStringView t = QStringView(text).trimmed();
  QChar sep;
  // The first kind found, in this order, is the separator, so "1-2/2020" is split on "-" and fails
  // for want of a second one.
  for (const QChar c : {QChar(u'-'), QChar(u'/'), QChar(u'.')}) {
    if (t.contains(c)) {
      sep = c;
      break;
    }
  }
  if (sep.isNull()) return false;
  const qsizetype a = t.indexOf(sep);
  const qsizetype b = t.indexOf(sep, a + 1);
  if (b < 0 || t.indexOf(sep, b + 1) >= 0) return false;  // exactly three parts
  const QStringView ano = t.mid(b + 1);
  int dd = 0, mm = 0, yy = 0;
  if (!readDigits(t.left(a), 2, dd) || !readDigits(t.mid(a + 1, b - a - 1), 2, mm) ||
      !readDigits(ano, 4, yy))
    return false;
  // Goes by the digits typed, not the value: "29" becomes 2029 and "30" 1930, while "0029" stays
  // 29 and is rejected.
  if (ano.size() <= 2) yy += yy < 30 ? 2000 : 1900;
  if (!isValidDate(yy, mm, dd)) return false;
  // Assigned only now, so the caller's values survive a rejected text.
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
  // escreverData has one slot for each digit, so parts beyond its ranges go through arg(), which
  // widens the field.
  if (d < 0 || d > 99 || m < 0 || m > 99 || y < 0 || y > 9999)
    return QStringLiteral("%1-%2-%3")
        .arg(d, 2, 10, QChar(u'0'))
        .arg(m, 2, 10, QChar(u'0'))
        .arg(y, 4, 10, QChar(u'0'));
  char16_t t[10];
  escreverData(y, m, d, t);
  return QString(reinterpret_cast<const QChar*>(t), 10);
}

QString dateText(int serial) {
  char16_t t[10];
  if (!writeDateText(serial, t)) return {};
  return QString(reinterpret_cast<const QChar*>(t), 10);
}

bool writeDateText(int serial, char16_t* out) {
  int y = 0, m = 0, d = 0;
  if (!serialToDate(serial, y, m, d)) return false;
  escreverData(y, m, d, out);
  return true;
}

int weekday(int serial) {
  // Serial 1 (31-12-1899) was a Sunday.
  const int r = static_cast<int>((static_cast<qint64>(serial) - 1) % 7);
  // The remainder keeps the sign of the dividend: serial 0 leaves -1, which becomes 6 and then 7,
  // a Saturday.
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
