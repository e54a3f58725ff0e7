/*
 * Pins down how numbers become text and text becomes numbers: Format and FormatCurrency one way,
 * parseNumber, parseTypedNumber and parseCurrency the other, with the rounding helpers beside
 * them. Most checks are tables of a value and its exact text, and others feed written text back
 * into a reader to show that the two directions agree. The separators and the currency symbol come
 * from the program's locale, which the tables take to be Portuguese. Tests that need another one
 * set it through a LocaleGuard before their first call.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"

#include <cmath>
#include <limits>
#include <random>

#include "platform/format.h"
#include "platform/locale.h"

namespace format_test {

using calvtest::LocaleGuard;

// Pattern and expected text are UTF-8, since some hold "€" or "º", and must be decoded with
// fromUtf8.
struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(Format, PatternsTheWindowsUseInPtPT) {
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A "0" forces a digit and a "#"
  // does not, which is why zero under "######" is empty, while "#.##" still writes its separator.
  // Digits fill the places from the right and the surplus goes to the leftmost one: 12345 under
  // "00-00" is "123-45". The empty pattern is the general form, with an exponent for 0.00001 but
  // not for 0.0001.
  const FormatCase cases[] = {
      {1234567.891, "###,##0.00", "1.234.567,89"},
      {-1234.5, "###,##0.00", "-1.234,50"},
      {999.995, "###,##0.00", "1.000,00"},  // carry through the grouping
      {0.5, "###,##0.00", "0,50"},
      {0, "###,##0.00", "0,00"},
      {-0.004, "###,##0.00", "0,00"},  // rounds to zero: no minus sign
      {1234567.5, "###,##0", "1.234.568"},
      {999, "###,##0", "999"},
      {-1000, "###,##0", "-1.000"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {-0.4, "0", "0"},
      {123456789012.0, "0", "123456789012"},
      {0.05, "0.0", "0,1"},
      {1.25, "0.0", "1,3"},
      {2.675, "0.00", "2,68"},  // binary 2.67499999..., rounded on the decimal form
      {-2.675, "0.00", "-2,68"},
      {0.125, "0.00", "0,13"},
      {1.005, "0.00", "1,01"},
      {0.1 + 0.2, "0.00", "0,30"},
      {2, "0.##", "2,"},
      {2.5, "0.##", "2,5"},
      {2.345, "0.##", "2,35"},
      {0.5, "#.##", ",5"},
      {0, "#.##", ","},
      {12.3, "#.##", "12,3"},
      {5, "00", "05"},
      {123, "00", "123"},
      {7, "000", "007"},
      {5, "0000", "0005"},
      {2022, "0000", "2022"},
      {123, "000000000", "000000123"},
      {0, "######", ""},
      {-0.3, "######", ""},
      {44639, "######", "44639"},
      {-657434, "######", "-657434"},
      {5, "#0#", "05"},
      {12345, "00-00", "123-45"},
      {3, "0.00 €", "3,00 €"},
      {7, "\"Nº \"000", "Nº 007"},
      {7, "\\#0", "#7"},
      {0.125, "0%", "13%"},
      {-5, "0.00;(0.00)", "(5,00)"},
      {5, "0.00;(0.00)", "5,00"},
      {-5, "0.00;", "-5,00"},  // empty negative section: the first one, with its sign
      {0, "0;-0;\"zero\"", "zero"},
      {1234.5, "", "1234,5"},
      {0.1 + 0.2, "", "0,3"},
      {-0.25, "", "-0,25"},
      {1e20, "", "1E+20"},
      {0.00001, "", "1E-05"},
      {0.0001, "", "0,0001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value << " with \"" << c.pattern << "\"";
}

// The pattern keeps "," for grouping and "." for decimals whatever the locale; only the text that
// comes out changes.
TEST(Format, FollowsTheProgramLocale) {
  LocaleGuard guard(QLocale::c());
  EXPECT_EQ(plat::Format(1234567.891, "###,##0.00"), "1,234,567.89");
  EXPECT_EQ(plat::Format(0.01, "0.00"), "0.01");
  EXPECT_EQ(plat::Format(2, "0.##"), "2.");
}

// Every kind of pattern: general, digits, optional digits, decimals, grouping, percent,
// sections and literals. Infinities and NaN give the empty text; 1e307 is written in full,
// also where the percent sign takes its hundredfold past the double range.
TEST(Format, NonFiniteAndHugeValuesGiveADefinedTextWithEveryPatternKind) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const QString zeros307(307, u'0');
  QString grouped = QStringLiteral("10");  // 308 digits: 2, then 102 groups of three
  for (int i = 0; i < 102; ++i) grouped += QStringLiteral(".000");
  struct Case {
    const char* pattern;
    QString huge;  // 1e307
    QString hugeNegative;  // -1e307
  };
  // A negative section writes its own sign, so "(0.00)" shows no minus. Without one the minus goes
  // before everything, even a leading literal, as in "-Nº 1".
  const Case cases[] = {
      {"", "1E+307", "-1E+307"},
      {"0", "1" + zeros307, "-1" + zeros307},
      {"######", "1" + zeros307, "-1" + zeros307},
      {"0.00", "1" + zeros307 + ",00", "-1" + zeros307 + ",00"},
      {"#.##", "1" + zeros307 + ",", "-1" + zeros307 + ","},
      {"###,##0.00", grouped + ",00", "-" + grouped + ",00"},
      {"0%", "1" + zeros307 + "00%", "-1" + zeros307 + "00%"},
      {"0.00%", "1" + zeros307 + "00,00%", "-1" + zeros307 + "00,00%"},
      {"0.00;(0.00)", "1" + zeros307 + ",00", "(1" + zeros307 + ",00)"},
      {"0;-0;\"zero\"", "1" + zeros307, "-1" + zeros307},
      {"\"Nº \"000", "Nº 1" + zeros307, "-Nº 1" + zeros307},
  };
  for (const Case& c : cases) {
    const QString pattern = QString::fromUtf8(c.pattern);
    SCOPED_TRACE(c.pattern);
    for (double v : {inf, -inf, nan}) {
      // Starts with a text Format would not give, so a call that throws cannot pass as the empty
      // result.
      QString out = QStringLiteral("not called");
      EXPECT_NO_THROW(out = plat::Format(v, pattern)) << v;
      EXPECT_EQ(out, "") << v;
    }
    QString out;
    EXPECT_NO_THROW(out = plat::Format(1e307, pattern));
    EXPECT_EQ(out, c.huge);
    EXPECT_NO_THROW(out = plat::Format(-1e307, pattern));
    EXPECT_EQ(out, c.hugeNegative);
  }
  // The largest double, a hundredfold: 311 digits, no throw.
  QString out;
  EXPECT_NO_THROW(out = plat::Format(std::numeric_limits<double>::max(), "0%"));
  EXPECT_TRUE(out.startsWith("179769313486232")) << out.toStdString();
  // The largest double has 309 digits before the point; the hundredfold adds two and the sign one
  // more, 312 characters.
  EXPECT_EQ(out.size(), 312);
  // Rounding helpers keep their defined results at the edges.
  EXPECT_EQ(plat::roundHalfAway(1e307, 2), 1e307);
  EXPECT_TRUE(std::isinf(plat::roundHalfAway(inf, 2)));
}

TEST(ParseNumber, ReadsPtPTNumbers) {
  struct Case {
    const char* text;
    double value;
  } good[] = {
      {"1.234,50", 1234.5}, {" -12,5 ", -12.5}, {",5", 0.5},         {"5,", 5},
      {"1234", 1234},       {"0", 0},           {"1.234.567", 1234567}, {"-0,01", -0.01},
  };
  for (const auto& c : good) {
    // Starts at the opposite of what is expected, so the check fails if parseNumber leaves the
    // flag alone.
    bool ok = false;
    EXPECT_DOUBLE_EQ(plat::parseNumber(c.text, &ok), c.value) << c.text;
    EXPECT_TRUE(ok) << c.text;
    EXPECT_TRUE(plat::isNumeric(c.text)) << c.text;
  }
  // Refused text reads as 0, the same as a real "0", so the flag is what tells them apart. An
  // exponent, a second sign, a second decimal comma and a grouping point after the comma are all
  // refused.
  const char* bad[] = {"", "  ", "abc", "1,2,3", "12a", "-", ",", "1e3", "--1",
                       ".5", "1,5.000", "+-1", "1 2"};
  for (const char* t : bad) {
    bool ok = true;
    EXPECT_EQ(plat::parseNumber(t, &ok), 0) << t;
    EXPECT_FALSE(ok) << t;
    EXPECT_FALSE(plat::isNumeric(t)) << t;
  }
}

// The very text the Portuguese table accepts, "1.234,50", is no number here.
TEST(ParseNumber, FollowsTheProgramLocale) {
  LocaleGuard guard(QLocale::c());
  bool ok = false;
  EXPECT_DOUBLE_EQ(plat::parseNumber("1,234.50", &ok), 1234.5);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(plat::isNumeric("1.234,50"));
}

TEST(ParseNumber, ReadsBackWhatFormatWrites) {
  // The values have at most two decimals, so the pattern loses nothing and the exact number must
  // come back.
  for (double v : {0.0, 1234567.89, -0.01, 999999999.99, 0.5})
    EXPECT_DOUBLE_EQ(plat::parseNumber(plat::Format(v, "###,##0.00")), v) << v;
}

// A typed number: the text alone decides, "." and "," each for either separator.
TEST(ParseTypedNumber, OneRuleForEveryText) {
  // With both separators present the last one is the decimal: "1,234.56" is 1234.56. One kind
  // repeated in groups of three is grouping, so "1.234.567" is a whole number. A single separator
  // with three digits behind it is the doubtful case, and there the locale decides: "1.234" is
  // 1234 but "1,234" is 1.234. Digits in front that could not be a group make the point a decimal,
  // as in "0.125" and "1234.567".
  struct Case {
    const char* text;
    double value;
    const char* locale;  // the same number in the locale's notation
  } good[] = {
      {"1.234,56", 1234.56, "1.234,56"}, {"1,234.56", 1234.56, "1.234,56"}, {"1.234.567,89", 1234567.89, "1.234.567,89"},
      {"1,234,567.8", 1234567.8, "1.234.567,8"}, {"1.234.567", 1234567, "1.234.567"}, {"1,234,567", 1234567, "1.234.567"},
      {"1.234", 1234, "1.234"},          {"10.000", 10000, "10.000"},       {"1,234", 1.234, "1,234"},
      {"12.35", 12.35, "12,35"},         {"12,35", 12.35, "12,35"},         {"0.125", 0.125, "0,125"},
      {"1234.567", 1234.567, "1234,567"}, {"1.23478", 1.23478, "1,23478"},  {"1.234.5", 1234.5, "1.234,5"},
      {"-1,234.5", -1234.5, "-1.234,5"}, {" 7 ", 7, " 7 "},                 {",5", 0.5, ",5"},
      {".5", 0.5, ",5"},                 {"5.", 5, "5,"},                   {"0035", 35, "0035"},
      {"1234567,8", 1234567.8, "1234567,8"}, {"1\u00a0234,5", 1234.5, "1.234,5"},
  };
  for (const auto& c : good) {
    // The no-break space in the last case takes two bytes in UTF-8, so the text has to be decoded
    // as such.
    const QString t = QString::fromUtf8(c.text);
    bool ok = false;
    EXPECT_DOUBLE_EQ(plat::parseTypedNumber(t, &ok), c.value) << c.text;
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(plat::typedNumberText(t), QString::fromUtf8(c.locale)) << c.text;
    // What the locale's notation reads is the same number, by either reading.
    EXPECT_DOUBLE_EQ(plat::parseNumber(plat::typedNumberText(t)), c.value) << c.text;
  }
  // Groups of the wrong length are refused and not guessed at: "1.2345,6" has four digits after
  // its point.
  const char* bad[] = {"", "-", ",", "1,2,3", "1.2345,6", "12,35.", "1..5", "1e3", "12a", "--1", "1 2", "1.234,5.6"};
  for (const char* t : bad) {
    bool ok = true;
    EXPECT_EQ(plat::parseTypedNumber(t, &ok), 0) << t;
    EXPECT_FALSE(ok) << t;
    // Text that is no number comes back unchanged, so what the user typed is not lost.
    EXPECT_EQ(plat::typedNumberText(t), QString::fromLatin1(t)) << t;
  }
  // The two readers are compared with each other and not with v, because some patterns round:
  // 1234567.89 under "0" is written "1234568".
  for (double v : {0.0, 1234567.89, -0.01, 999999999.99, 0.5, 1234.0})
    for (const char* p : {"###,##0.00", "0.00", "0", "0.###", ""})
      EXPECT_DOUBLE_EQ(plat::parseTypedNumber(plat::Format(v, p)), plat::parseNumber(plat::Format(v, p))) << v << p;
}

TEST(ParseTypedNumber, FollowsTheProgramLocale) {
  LocaleGuard guard(QLocale::c());
  // The doubtful single separator turns round with the locale: now the comma groups and the point
  // is the decimal. Text with both separators, such as "1.234,5", reads the same as before.
  EXPECT_DOUBLE_EQ(plat::parseTypedNumber("1,234"), 1234);
  EXPECT_DOUBLE_EQ(plat::parseTypedNumber("1.234"), 1.234);
  EXPECT_DOUBLE_EQ(plat::parseTypedNumber("1.234,5"), 1234.5);
  EXPECT_EQ(plat::typedNumberText("1.234,5"), "1,234.5");
}

TEST(Rounding, HalfToEvenForWholeNumbers) {
  // Only an exact half goes to the even neighbour: 2.5 gives 2, but 2.5000001 gives 3. A result of
  // minus zero for -0.4 would also pass, since it compares equal to 0.
  const double cases[][2] = {{0.5, 0},  {1.5, 2},  {2.5, 2},   {3.5, 4},          {-2.5, -2},
                             {-3.5, -4}, {2.4999999, 2}, {2.5000001, 3}, {-0.4, 0}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(plat::roundHalfEven(c[0]), c[1]) << c[0];
}

TEST(Rounding, HalfAwayFromZeroOnTheDecimalForm) {
  // A negative count of decimals rounds to the left of the point: at -1, 1235 becomes 1240 and
  // 1234.5 becomes 1230. Rounding happens once, so 12.344999 gives 12.34 and does not climb
  // through 12.345.
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68}, {-2.675, 2, -2.68}, {0.125, 2, 0.13}, {1.005, 2, 1.01},
      {2.5, 0, 3},      {-2.5, 0, -3},      {0.004, 2, 0},    {1234.5, -1, 1230},
      {1235, -1, 1240}, {12.344999, 2, 12.34}, {1e300, 2, 1e300},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(plat::roundHalfAway(c.value, c.decimals), c.expected)
        << c.value << " at " << c.decimals;
}

// The cents a figure shows with two decimals, as one number for the words beside it.
TEST(Rounding, FormattedCentsAreTheCentsFormatShows) {
  // The first value is 20.295 in decimal, shown as 20,30 and so 2030 cents. Multiplying by 100 and
  // cutting off would give 2029.
  const struct {
    double value;
    qint64 cents;
  } cases[] = {{16.5 * 1.23, 2030}, {2.675, 268},   {-2.675, -268}, {0.004, 0},
               {-0.004, 0},         {0.005, 1},     {1.005, 101},   {99.995, 10000},
               {0.1 + 0.2, 30},     {123456789.12, 12345678912}};
  for (const auto& c : cases) EXPECT_EQ(plat::formattedCents(c.value), c.cents) << c.value;
  // No value comes back where cents cannot be told: -1e17 would need -1e19 cents, beyond the
  // roughly 9.2e18 a qint64 holds.
  for (double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                   1e300, -1e17})
    EXPECT_FALSE(plat::formattedCents(v).has_value()) << v;
  // Against Format's own digits over seeded amounts.
  std::mt19937 gerador(4242);
  std::uniform_int_distribution<qint64> centimos(-999999999999, 999999999999);
  std::uniform_int_distribution<int> milesimos(0, 9);
  for (int i = 0; i < 3000; ++i) {
    // Builds an amount in thousandths and scales it, so that many decimals follow the cents: 1234
    // and 5 make 12.345, then 15.18435.
    const double v = (centimos(gerador) * 10 + milesimos(gerador)) / 1000.0 * 1.23;
    QString figura = plat::Format(v, "0.00");
    // The pattern has no grouping, so dropping the decimal separator leaves the cents as a whole
    // number: "15,18" becomes 1518, and "-0,05" becomes "-005", which reads as -5.
    figura.remove(plat::decimalSeparator());
    EXPECT_EQ(plat::formattedCents(v), figura.toLongLong()) << v << " " << figura.toStdString();
  }
}

TEST(FormatCurrency, TheProgramLocaleAndItsReverse) {
  const struct {
    double value;
    const char* text;
  } casos[] = {
      {1234.5, "1.234,50 €"},       {-1234.5, "-1.234,50 €"}, {0, "0,00 €"},
      {-0.004, "0,00 €"},           {2.675, "2,68 €"},        {1234567.891, "1.234.567,89 €"},
      {999.995, "1.000,00 €"},      {-0.5, "-0,50 €"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(plat::FormatCurrency(c.value), QString::fromUtf8(c.text)) << c.value;
    bool ok = false;
    // The text holds two decimals, so the value expected back is the rounded one: 2.675 returns as
    // 2.68 and -0.004 as 0. Adding 0.0 turns a minus zero into plain zero.
    EXPECT_EQ(plat::parseCurrency(QString::fromUtf8(c.text), &ok), plat::roundHalfAway(c.value, 2) + 0.0) << c.text;
    EXPECT_TRUE(ok) << c.text;
  }
  EXPECT_EQ(plat::FormatCurrency(std::numeric_limits<double>::quiet_NaN()), QString());
  // The symbol may stand in front, behind or be absent, with a plain or a no-break space beside
  // it, and parentheses mean a negative amount. A symbol alone, or that of another currency, is
  // refused.
  const struct {
    const char* text;
    bool ok;
    double value;
  } leituras[] = {
      {"1234,5", true, 1234.5},  {"1.234,50", true, 1234.5},   {"€ 3,00", true, 3},     {"(1,00 €)", true, -1},
      {"1,00 € ", true, 1},      {"1,00\xC2\xA0€", true, 1},   {"abc €", false, 0},     {"€", false, 0},
      {"--1,00 €", false, 0},    {"1,00 $", false, 0},         {"", false, 0},
  };
  for (const auto& l : leituras) {
    // Starts as the opposite of the expected flag, so parseCurrency has to set it in both
    // directions.
    bool ok = !l.ok;
    EXPECT_EQ(plat::parseCurrency(QString::fromUtf8(l.text), &ok), l.value) << l.text;
    EXPECT_EQ(ok, l.ok) << l.text;
  }
  // Another locale takes its own symbol, separators and negative form.
  LocaleGuard en(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(plat::FormatCurrency(1234.5), QStringLiteral("$1,234.50"));
  // The negative text is not spelled out, only read back, so the check holds whether the locale
  // writes a minus sign or parentheses.
  EXPECT_EQ(plat::parseCurrency(plat::FormatCurrency(-1234.5)), -1234.5);
}

}  // namespace format_test
