/*
 * Checks day serials, counted from 30-12-1899 as 0, against fixed dates, their text and Qt's
 * calendar, over the years 100 to 9999. Writer and reader are run against each other, which would
 * miss a mistake they share; the fixed values and QDate catch that. Weekday numbers and Portuguese
 * names are checked on their own, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"

#include "platform/dates.h"

namespace dates_test {

TEST(DateSerial, KnownDays) {
  // 1900 has no 29 February: from serial 2 on 1 January, 31 + 28 days lead to 61 on 1 March.
  struct Case {
    int y, m, d, serial;
  } cases[] = {
      {1899, 12, 30, 0}, {1899, 12, 31, 1},  {1900, 1, 1, 2},       {1900, 3, 1, 61},
      {2022, 3, 19, 44639}, {2024, 2, 29, 45351}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::dateSerial(c.y, c.m, c.d), c.serial) << c.d << "-" << c.m << "-" << c.y;
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(plat::serialToDate(c.serial, y, m, d));
    // The three parts packed in one number, 20220319 for 19-03-2022, so a single check compares
    // them all.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
  EXPECT_EQ(plat::kMinDateSerial, -657434);
  EXPECT_EQ(plat::kMaxDateSerial, 2958465);
}

TEST(DateSerial, NoSerialOutsideTheCalendar) {
  EXPECT_FALSE(plat::dateSerial(2023, 2, 29));
  EXPECT_FALSE(plat::dateSerial(1900, 2, 29));  // not a leap year in the proleptic calendar
  EXPECT_FALSE(plat::dateSerial(2022, 13, 1));
  EXPECT_FALSE(plat::dateSerial(2022, 1, 0));
  EXPECT_FALSE(plat::dateSerial(99, 12, 31));
  EXPECT_FALSE(plat::dateSerial(10000, 1, 1));
  EXPECT_FALSE(plat::dateSerial(QDate()));
  EXPECT_EQ(plat::dateText(plat::kMinDateSerial - 1), "");
  EXPECT_EQ(plat::dateText(plat::kMaxDateSerial + 1), "");
  EXPECT_FALSE(plat::serialToQDate(plat::kMaxDateSerial + 1).isValid());
}

// Every day of the range written as text reads back as the next serial: leap years and
// month lengths agree between the writer and the reader.
TEST(DateSerial, EveryDayReadsBackFromItsText) {
  // Moves one day at a time from serial -999 to 80000 and 13 days at a time outside, which keeps
  // the run short.
  for (int s = plat::kMinDateSerial; s <= plat::kMaxDateSerial; s += (s > -1000 && s < 80000) ? 1 : 13) {
    const QString t = plat::dateText(s);
    ASSERT_EQ(plat::dateTextSerial(t), s) << t.toStdString();
  }
}

TEST(DateText, WritesTwoDigitDayMonthFourDigitYear) {
  EXPECT_EQ(plat::dateText(0), "30-12-1899");
  EXPECT_EQ(plat::dateText(-657434), "01-01-0100");
  EXPECT_EQ(plat::dateText(44639), "19-03-2022");
  EXPECT_EQ(plat::dateText(2958465), "31-12-9999");
  // Composing only formats the parts: 31-02-2022 is written although the parser below refuses it.
  EXPECT_EQ(plat::composeDateText(2022, 2, 31), "31-02-2022");
  EXPECT_EQ(plat::composeDateText(100, 6, 5), "05-06-0100");
}

TEST(DateText, WhatCountsAsADate) {
  // Years of one or two digits are placed in a window: 0 gives 2000, 29 gives 2029, 30 gives 1930
  // and 99 gives 1999. Three digits are taken as written, so 100 is the year 100.
  struct Case {
    const char* text;
    int y, m, d;
  } good[] = {
      {"19-03-2022", 2022, 3, 19}, {"1-3-2022", 2022, 3, 1},   {"19/03/2022", 2022, 3, 19},
      {"19.03.2022", 2022, 3, 19}, {" 19-03-2022 ", 2022, 3, 19}, {"19-03-22", 2022, 3, 19},
      {"19-03-29", 2029, 3, 19},   {"19-03-30", 1930, 3, 19},   {"19-03-99", 1999, 3, 19},
      {"1-1-0", 2000, 1, 1},       {"01-01-0100", 100, 1, 1},   {"01-01-100", 100, 1, 1},
      {"29-02-2024", 2024, 2, 29}, {"31-12-9999", 9999, 12, 31},
  };
  for (const auto& c : good) {
    int y = 0, m = 0, d = 0;
    EXPECT_TRUE(plat::parseDateText(c.text, y, m, d)) << c.text;
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.text;
  }
  // 0099 is refused, not moved to 1999: the digits written decide, not the value. A day of three
  // digits, mixed separators, a sign or a time after the date also fail.
  const char* bad[] = {"",           "abc",          "29-02-2023",   "31-02-2022", "31-04-2022",
                       "19-13-2022", "00-01-2022",   "19-03",        "19-03-2022-1", "19-03/2022",
                       "01-01-0099", "01-01-10000",  "1a-03-2022",   "+1-03-2022", "19 03 2022",
                       "019-03-2022", "19-03-",      "--2022",       "19-03-2022 12:00"};
  for (const char* t : bad) {
    // Starting from 7, the parts still pack to 70707 only if a refused text wrote to none of them.
    int y = 7, m = 7, d = 7;
    EXPECT_FALSE(plat::parseDateText(t, y, m, d)) << t;
    EXPECT_EQ(y * 10000 + m * 100 + d, 70707) << t;  // outputs untouched
    EXPECT_FALSE(plat::dateTextSerial(t)) << t;
  }
}

TEST(Weekday, SundayIsOne) {
  EXPECT_EQ(plat::weekday(0), 7);      // 30-12-1899, Saturday
  EXPECT_EQ(plat::weekday(1), 1);      // Sunday
  // Below zero the C++ remainder is negative (-1 % 7 is -1), so a plain remainder would go wrong
  // here.
  EXPECT_EQ(plat::weekday(-1), 6);     // Friday
  // 44639 is 7 * 6377, hence the same weekday as serial 0.
  EXPECT_EQ(plat::weekday(44639), 7);  // 19-03-2022, Saturday
  EXPECT_EQ(plat::weekday(44640), 1);
  EXPECT_EQ(plat::weekday(plat::kMinDateSerial), 6);  // 01-01-0100, Friday
  // Agrees with QDate (Monday 1 .. Sunday 7) over both sides of serial 0.
  for (int s = -800; s <= 800; s += 7 * 11 + 3)
    EXPECT_EQ(plat::weekday(s), plat::serialToQDate(s).dayOfWeek() % 7 + 1) << s;
}

TEST(Names, Portuguese) {
  EXPECT_EQ(plat::monthName(1), "Janeiro");
  EXPECT_EQ(plat::monthName(3), QString::fromUtf8("Março"));
  EXPECT_EQ(plat::monthName(12), "Dezembro");
  EXPECT_EQ(plat::monthName(0), "");
  EXPECT_EQ(plat::monthName(13), "");
  EXPECT_EQ(plat::weekdayName(1), "Domingo");
  EXPECT_EQ(plat::weekdayName(3), QString::fromUtf8("Terça-feira"));
  EXPECT_EQ(plat::weekdayName(7), QString::fromUtf8("Sábado"));
  EXPECT_EQ(plat::weekdayName(0), "");
  EXPECT_EQ(plat::weekdayName(8), "");
}

// Every day of the range against Qt's calendar, written, read back and as parts.
TEST(Dates, EveryDayOfTheRangeAgreesWithQtsCalendar) {
  int falhas = 0;
  for (int s = plat::kMinDateSerial; s <= plat::kMaxDateSerial && falhas < 10; ++s) {
    // 2415019 is the Julian day of 30-12-1899, which ties serial 0 to Qt's count.
    const QDate q = QDate::fromJulianDay(2415019 + s);
    const QString esperado = q.toString(QStringLiteral("dd-MM-yyyy"));
    int y = 0, m = 0, d = 0;
    const bool ok = plat::serialToDate(s, y, m, d) && y == q.year() && m == q.month() && d == q.day() &&
                    plat::dateText(s) == esperado && plat::dateTextSerial(esperado) == s &&
                    plat::dateSerial(y, m, d) == s;
    // The increment is never zero here, so it only counts. The loop ends at ten failures; a broken
    // conversion would otherwise report up to 3615900 days.
    if (!ok && ++falhas) ADD_FAILURE() << s << " " << esperado.toStdString();
  }
  // The years mix leap ones (2000, 2024) with centuries that are not (100, 1900, 2100); months and
  // days run past both ends, through zero and below.
  for (int y : {100, 1899, 1900, 2000, 2023, 2024, 2100, 9999})
    for (int m = -1; m <= 13; ++m)
      for (int d = -1; d <= 32; ++d) EXPECT_EQ(plat::isValidDate(y, m, d), QDate::isValid(y, m, d)) << y << m << d;
  EXPECT_EQ(plat::dateText(plat::kMinDateSerial - 1), QString());
  EXPECT_EQ(plat::dateText(plat::kMaxDateSerial + 1), QString());
}

}  // namespace dates_test
