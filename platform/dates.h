#pragma once
// Dates as the old runtime kept them: day serials counted from 30-12-1899 (serial 0),
// proleptic Gregorian, years 100 to 9999; weeks start on Sunday (weekday 1).
#include <QDate>
#include <QString>
#include <optional>

namespace plat {

constexpr int kMinDateSerial = -657434;  // 01-01-0100
constexpr int kMaxDateSerial = 2958465;  // 31-12-9999

// A real calendar day within years 100..9999.
bool isValidDate(int y, int m, int d);

// The serial of a real calendar day; nullopt for anything else (31-02, year 99, ...).
std::optional<int> dateSerial(int y, int m, int d);
std::optional<int> dateSerial(const QDate& date);
// The day of a serial; false (and nothing written) outside 01-01-0100..31-12-9999.
bool serialToDate(int serial, int& y, int& m, int& d);
// Invalid QDate outside the range.
QDate serialToQDate(int serial);

// What counts as a date text: day, month, year separated by "-", "/" or "." (one kind
// throughout), 1 or 2 digit day and month, surrounding blanks ignored. A 1-2 digit year
// maps 00-29 to 2000s and 30-99 to 1900s; a 3-4 digit year is taken as written and must
// be 100..9999. The day must exist in that month.
bool parseDateText(const QString& text, int& y, int& m, int& d);
// The serial of a date text; nullopt when the text is no date.
std::optional<int> dateTextSerial(const QString& text);

// "dd-mm-yyyy" of a serial; empty outside the range.
QString dateText(int serial);
// The same ten characters into out[0..10); false (and nothing written) outside the range.
bool writeDateText(int serial, char16_t* out);
// "dd-mm-yyyy" of the parts as given, with no check that they name a real day
// (the year with at least four digits).
QString composeDateText(int y, int m, int d);

// 1 = Sunday .. 7 = Saturday.
int weekday(int serial);

// Portuguese names; empty outside 1..12 / 1..7.
QString monthName(int month);
QString weekdayName(int day);

}  // namespace plat
