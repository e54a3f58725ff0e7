#pragma once
// Number formatting, parsing and rounding as the old runtime did them, in the program
// locale (plat::decimalSeparator(), plat::groupSeparator()).
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <iterator>
#include <memory>
#include <optional>

namespace plat {

// A Format pattern (see Format below) parsed once, for writing many values: the listings
// and grids format an amount per cell. The separators are those of the program locale
// at the moment of writing.
class NumberFormat {
 public:
  explicit NumberFormat(const QString& pattern);
  ~NumberFormat();
  NumberFormat(NumberFormat&&) noexcept;
  NumberFormat& operator=(NumberFormat&&) noexcept;

  // Writes the text of `value` into out[0..capacity) and returns its length. When the
  // text needs more than `capacity` characters nothing is written and the length it
  // needs is returned.
  qsizetype write(double value, char16_t* out, qsizetype capacity) const;
  QString text(double value) const;
  // The text of `value` appended to `out` (no temporary string).
  void append(double value, QString& out) const;

 private:
  struct Compilado;
  std::unique_ptr<const Compilado> c_;
};

// The formatter of a pattern, parsed on first use and kept (per thread).
const NumberFormat& numberFormat(const QString& pattern);

// FormatCurrency into a caller's buffer, with the contract of NumberFormat::write.
qsizetype writeCurrency(double value, char16_t* out, qsizetype capacity);

// Whole cents as Format(cents / 100, "#,##0.00") writes them, in the program locale, a minus
// before a negative, into out (room for kCentsWidth); returns the characters written.
inline constexpr int kCentsWidth = 40;
qsizetype writeCents(qint64 cents, char16_t* out);
// FormatCurrency appended to `out`.
void appendCurrency(double value, QString& out);

// The runtime's numeric Format. Pattern characters:
//   '0' a digit always shown, '#' a digit shown only when significant,
//   '.' the decimal point (always written when the pattern has one: "0.##" of 2 is "2,"),
//   ',' among the integer digits: group by thousands, '%' multiplies by 100,
//   "text" and \c literals; anything else is copied as it stands.
// Up to three sections "positive;negative;zero": a negative value in a pattern with a
// non-empty second section is written by that section without a minus sign.
// Shown decimals are rounded half away from zero on the value's 15-digit decimal form
// (2.675 with "0.00" is "2,68"). A value that rounds to zero gets no minus sign.
// An empty pattern writes the value in general form (up to 15 significant digits).
// A value that is not finite gives the empty text.
QString Format(double value, const QString& pattern);

// Reads a number written in the program locale: blanks around it, an optional leading
// minus, digits with group separators in the integer part, one decimal separator.
// Anything else (letters, exponents, a second separator, no digit at all) is no number:
// *ok becomes false and the result is 0.
double parseNumber(const QString& text, bool* ok = nullptr);
bool isNumeric(const QString& text);

// A number as typed into a number box, where "." and "," each stand for either separator.
// Every separator but the last is a thousands mark. The last is the decimal separator
// where both kinds appear, whichever came first ("1,234.56" and "1.234,56"); else it is a
// thousands mark when exactly three digits follow it and either it is not the only one
// ("1.234.567", "1,234,567") or it is no decimal separator of the locale (a point in pt-PT)
// and one to three digits not led by 0 come before it ("10.000"); else it is the decimal
// ("1,234", "12.35", "0.125", "1.23478", "1.234.5"). A thousands mark without three digits
// after it ("1,2,3", "1.2345,6"), anything but digits, separators, blanks around and a
// leading minus, is no number (*ok false, 0). What Format writes reads back as its value,
// and the same text reads the same whatever keys made it.
double parseTypedNumber(const QString& text, bool* ok = nullptr);
// The number of such a text in the locale's notation, its digits as typed: the locale's
// decimal separator, the whole part grouped when it was typed with thousands marks
// ("12.35" is "12,35", "1,234.56" is "1.234,56", "1234.567" is "1234,567"). A text with no
// separator, or that is no number, comes back as it is.
QString typedNumberText(const QString& text);

// The currency format of the program locale (the regional settings' currency): two
// decimals, grouped by thousands, the symbol in its place and the locale's negative form.
// pt-PT: "1.234,50 €", "-1.234,50 €". A value that rounds to zero cents has no minus sign;
// a value that is not finite gives the empty text.
QString FormatCurrency(double value);
// The amount FormatCurrency(value) shows, as parseCurrency reads it back (0 when it shows
// nothing): for totals kept beside the texts.
double currencyShown(double value);
// Its reverse: a text of that form, with or without the symbol or the grouping, in the
// negative form or with a plain leading minus. *ok false (and 0) for anything else.
double parseCurrency(const QString& text, bool* ok = nullptr);

// The number a cell of Format(value, "###,##0.00") (or "0.00") shows, as parseNumber reads it
// back: value rounded to the cent; 0 for a value that is no number (its cell is empty). For
// totals kept beside the texts.
double amountShown(double value);

// Half to even to a whole number (the whole-number conversions: 2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// Half away from zero at `decimals` places, decided on the 15-digit decimal form
// (formatted cents: 2.675 -> 2.68, -0.125 -> -0.13). Negative decimals round to tens etc.
double roundHalfAway(double value, int decimals);
namespace interno {
// round(absValue x 10^decimals), half away from zero, straight from the double where its
// decimal form cannot change it: that 15-digit form lies within 5e-15 x the value, so only
// a product within that of a half unit needs it. False: decide on the decimal form.
inline bool unidadesDirectas(double absValue, int decimals, quint64& unidades) {
  static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  if (decimals < 0 || decimals >= int(std::size(kPotencias))) return false;
  const double a = absValue * kPotencias[decimals];
  if (!(a < 1e15)) return false;
  const double inteiro = double(qint64(a));  // the floor: 0 <= a < 1e15
  const double resto = a - inteiro;  // exact below 2^52
  if (std::fabs(resto - 0.5) <= a * 1e-14) return false;
  unidades = quint64(inteiro) + (resto > 0.5 ? 1 : 0);
  return true;
}
// formattedCents decided on the decimal form.
std::optional<qint64> centimosPelaForma(double value);
}  // namespace interno

// formattedCents where the double alone decides, which is nearly every amount: false where
// the decimal form must (ask formattedCents then). Inline, for scans that ask it every row.
inline bool centimosDirectos(double value, qint64& cents) {
  quint64 u = 0;
  if (!interno::unidadesDirectas(std::fabs(value), 2, u)) return false;
  cents = value < 0 ? -qint64(u) : qint64(u);
  return true;
}

// The value in whole cents, signed, rounded exactly as Format rounds two decimals, so an
// amount written in words agrees with its figure. None when not finite or beyond 64 bits.
inline std::optional<qint64> formattedCents(double value) {
  if (qint64 c = 0; centimosDirectos(value, c)) return c;
  return interno::centimosPelaForma(value);
}

}  // namespace plat
