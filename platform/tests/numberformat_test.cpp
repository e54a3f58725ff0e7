// The compiled formatter against the pattern-at-a-time writer it replaced, kept here as the
// reference, over millions of seeded values and the patterns the program writes with.
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/locale.h"

namespace numberformat_test {

namespace referencia {
using plat::decimalSeparator;
using plat::groupSeparator;

// The runtime decides rounding on the value's 15-significant-digit decimal form, so a
// double just below a written half (2.675 is 2.67499999...) still rounds up.
constexpr int kSignificant = 15;

struct Decimal15 {
  std::string mantissa;  // kSignificant digits, value = 0.mantissa x 10^(exponent + 1)
  int exponent = 0;
};

// std::to_chars: independent of the C locale that Qt sets from the environment.
// `shift` multiplies by 10^shift on the decimal form, where a product could pass the
// double range. Callers pass finite values; anything else reads as zero.
Decimal15 decimal15(double absValue, int shift = 0) {
  Decimal15 d;
  if (!std::isfinite(absValue)) {
    d.mantissa.assign(kSignificant, '0');
    return d;
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, absValue,
                                 std::chars_format::scientific, kSignificant - 1);
  const std::string s(buf, res.ptr);
  const auto e = s.find('e');
  d.mantissa.push_back(s[0]);
  d.mantissa.append(s.substr(2, e - 2));
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), d.exponent);
  if (absValue != 0) d.exponent += shift;
  return d;
}

// round(absValue x 10^(decimals + shift)), half away from zero, as a digit string (never
// empty).
std::string scaledRounded(double absValue, int decimals, int shift = 0) {
  const Decimal15 d = decimal15(absValue, shift);
  const int keep = d.exponent + 1 + decimals;  // mantissa digits left of the rounding point
  if (keep <= 0) {
    // Only a first digit sitting right at the rounding point can carry into one unit.
    return (keep == 0 && d.mantissa[0] >= '5') ? std::string("1") : std::string("0");
  }
  if (keep >= kSignificant)
    return d.mantissa + std::string(static_cast<size_t>(keep - kSignificant), '0');
  std::string n = d.mantissa.substr(0, static_cast<size_t>(keep));
  if (d.mantissa[static_cast<size_t>(keep)] >= '5') {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (n[static_cast<size_t>(i)] == '9') {
        n[static_cast<size_t>(i)] = '0';
      } else {
        ++n[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) n.insert(n.begin(), '1');
  }
  return n;
}

// Splits round(absValue x 10^(decimals + shift)) into integer digits (no leading zeros, empty for
// zero) and exactly `decimals` fraction digits.
void roundedParts(double absValue, int decimals, int shift, std::string& intPart, std::string& fracPart) {
  std::string n = scaledRounded(absValue, decimals, shift);
  if (static_cast<int>(n.size()) < decimals + 1)
    n.insert(0, static_cast<size_t>(decimals + 1) - n.size(), '0');
  intPart = n.substr(0, n.size() - static_cast<size_t>(decimals));
  fracPart = n.substr(n.size() - static_cast<size_t>(decimals));
  const auto nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

struct Token {
  enum Kind { Zero, Hash, Point, Literal } kind;
  QString text;  // Literal only
};

struct Section {
  std::vector<Token> tokens;
  bool grouping = false;
  bool percent = false;
  bool hasPoint = false;
  bool empty() const { return tokens.empty(); }
};

std::vector<Section> parsePattern(const QString& pattern) {
  std::vector<Section> sections(1);
  auto literal = [&](const QString& t) {
    Section& s = sections.back();
    if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
      s.tokens.back().text += t;
    else
      s.tokens.push_back({Token::Literal, t});
  };
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    Section& s = sections.back();
    if (c == u';') {
      sections.emplace_back();
    } else if (c == u'"') {
      const qsizetype end = pattern.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end;
      literal(pattern.mid(i + 1, stop - i - 1));
      i = stop;
    } else if (c == u'\\') {
      if (i + 1 < pattern.size()) literal(QString(pattern.at(++i)));
    } else if (c == u'0') {
      s.tokens.push_back({Token::Zero, {}});
    } else if (c == u'#') {
      s.tokens.push_back({Token::Hash, {}});
    } else if (c == u'.' && !s.hasPoint) {
      s.hasPoint = true;
      s.tokens.push_back({Token::Point, {}});
    } else if (c == u',' && !s.hasPoint) {
      s.grouping = true;  // thousands grouping, wherever it sits among the integer digits
    } else {
      if (c == u'%') s.percent = true;
      literal(QString(c));
    }
  }
  return sections;
}

QString formatSection(const Section& sec, double value, bool withSign) {
  std::vector<const Token*> intTokens, fracTokens;
  bool afterPoint = false;
  for (const Token& t : sec.tokens) {
    if (t.kind == Token::Point) {
      afterPoint = true;
      continue;
    }
    (afterPoint ? fracTokens : intTokens).push_back(&t);
  }
  auto isDigit = [](const Token* t) { return t->kind == Token::Zero || t->kind == Token::Hash; };

  int maxDec = 0, reqDec = 0;
  for (const Token* t : fracTokens) {
    if (!isDigit(t)) continue;
    ++maxDec;
    if (t->kind == Token::Zero) reqDec = maxDec;
  }
  // Every integer place from the first '0' on is shown ("#0#" of 5 is "05").
  int intPlaces = 0, firstZero = -1;
  for (const Token* t : intTokens) {
    if (!isDigit(t)) continue;
    if (t->kind == Token::Zero && firstZero < 0) firstZero = intPlaces;
    ++intPlaces;
  }
  const int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;

  double v = std::fabs(value);
  int shift = 0;
  if (sec.percent) {
    // A hundredfold past the double range is taken on the decimal form instead.
    if (std::isfinite(v * 100.0)) v *= 100.0;
    else shift = 2;
  }
  std::string ip, fp;
  roundedParts(v, maxDec, shift, ip, fp);
  const bool isZero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
  while (static_cast<int>(fp.size()) > reqDec && fp.back() == '0') fp.pop_back();
  if (static_cast<int>(ip.size()) < minInt)
    ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');

  const QChar group = groupSeparator();
  const QChar point = decimalSeparator();

  // Integer part: placeholders filled right to left; the leftmost takes every digit left.
  QString rev;
  int emitted = 0;
  qsizetype k = static_cast<qsizetype>(ip.size());
  auto emitDigit = [&](char d) {
    if (sec.grouping && emitted > 0 && emitted % 3 == 0) rev += group;
    rev += QChar::fromLatin1(d);
    ++emitted;
  };
  int placesLeft = intPlaces;
  if (intPlaces == 0) {
    while (k > 0) emitDigit(ip[static_cast<size_t>(--k)]);
  }
  for (auto it = intTokens.rbegin(); it != intTokens.rend(); ++it) {
    const Token* t = *it;
    if (!isDigit(t)) {
      QString lit = t->text;
      std::reverse(lit.begin(), lit.end());
      rev += lit;
      continue;
    }
    if (--placesLeft == 0) {
      while (k > 0) emitDigit(ip[static_cast<size_t>(--k)]);
    } else if (k > 0) {
      emitDigit(ip[static_cast<size_t>(--k)]);
    }
  }
  std::reverse(rev.begin(), rev.end());

  QString out;
  if (withSign && value < 0 && !isZero) out += u'-';
  out += rev;
  if (sec.hasPoint) out += point;
  size_t fi = 0;
  for (const Token* t : fracTokens) {
    if (!isDigit(t)) {
      out += t->text;
    } else if (fi < fp.size()) {
      out += QChar::fromLatin1(fp[fi++]);
    }
  }
  return out;
}

// Empty pattern: up to 15 significant digits, no grouping, exponent form outside
// the range the runtime writes in full.
QString generalNumber(double value) {
  const Decimal15 d = decimal15(std::fabs(value));
  std::string m = d.mantissa;
  while (m.size() > 1 && m.back() == '0') m.pop_back();
  const QChar point = decimalSeparator();
  QString out;
  if (value < 0) out += u'-';
  if (value == 0) return QStringLiteral("0");
  if (d.exponent >= kSignificant || d.exponent < -4) {
    out += QChar::fromLatin1(m[0]);
    if (m.size() > 1) {
      out += point;
      out += QString::fromLatin1(m.substr(1));
    }
    out += QLatin1String(d.exponent < 0 ? "E-" : "E+");
    out += QStringLiteral("%1").arg(std::abs(d.exponent), 2, 10, QChar(u'0'));
    return out;
  }
  const int intDigits = d.exponent + 1;
  if (intDigits <= 0) {
    out += u'0';
    out += point;
    out += QString(-intDigits, u'0');
    out += QString::fromLatin1(m);
  } else {
    if (static_cast<int>(m.size()) <= intDigits) {
      out += QString::fromLatin1(m);
      out += QString(intDigits - static_cast<int>(m.size()), u'0');
    } else {
      out += QString::fromLatin1(m.substr(0, static_cast<size_t>(intDigits)));
      out += point;
      out += QString::fromLatin1(m.substr(static_cast<size_t>(intDigits)));
    }
  }
  return out;
}

QString Format(double value, const QString& pattern) {
  if (!std::isfinite(value)) return {};
  if (pattern.isEmpty()) return generalNumber(value);
  const std::vector<Section> secs = parsePattern(pattern);
  if (value < 0 && secs.size() >= 2 && !secs[1].empty()) return formatSection(secs[1], value, false);
  if (value == 0 && secs.size() >= 3 && !secs[2].empty()) return formatSection(secs[2], value, false);
  return formatSection(secs[0], value, true);
}

// "%1" where the amount goes, in the positive and the negative form.
struct FormaMoeda {
  QString positiva, negativa, simbolo;
};

FormaMoeda formaMoeda() {
  const QLocale& l = plat::locale();
  FormaMoeda f;
  f.simbolo = l.currencySymbol();
  // The program's regional setting for Portugal, as with the grouping: Qt's data writes
  // negatives in brackets there.
  if (l.language() == QLocale::Portuguese && l.territory() == QLocale::Portugal) {
    f.positiva = QStringLiteral("%1 ") + f.simbolo;
    f.negativa = QStringLiteral("-%1 ") + f.simbolo;
    return f;
  }
  auto modelo = [&](double v) {
    QString t = l.toCurrencyString(v);
    t.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    const qsizetype a = t.indexOf(QLatin1Char('1'));
    qsizetype b = t.size() - 1;
    while (b > a && !t.at(b).isDigit()) --b;
    return a < 0 ? QStringLiteral("%1") : t.left(a) + QStringLiteral("%1") + t.mid(b + 1);
  };
  f.positiva = modelo(1);
  f.negativa = modelo(-1);
  return f;
}

QString FormatCurrency(double value) {
  const std::optional<qint64> c = plat::formattedCents(value);
  if (!c) return {};
  const FormaMoeda f = formaMoeda();
  const QString n = Format(std::fabs(value), QStringLiteral("#,##0.00"));
  return (*c < 0 ? f.negativa : f.positiva).arg(n);
}

}  // namespace referencia

// Amounts as the files hold them, halves at the rounding point, and doubles of every size.
double valorAleatorio(std::mt19937_64& g) {
  std::uniform_int_distribution<int> tipo(0, 7);
  std::uniform_int_distribution<qint64> centimos(-99999999999999, 99999999999999);
  std::uniform_int_distribution<int> expoente(-30, 30);
  std::uniform_real_distribution<double> unidade(-1.0, 1.0);
  switch (tipo(g)) {
    case 0: return centimos(g) / 100.0;
    case 1: return (centimos(g) / 1000) / 100.0;
    case 2: return (centimos(g) * 10 + 5) / 1000.0;  // a half at the third decimal
    case 3: return (centimos(g) % 100000) / 1000.0 * 1.23;
    case 4: return unidade(g) * std::pow(10.0, expoente(g));
    case 5: return unidade(g) * std::pow(10.0, expoente(g) * 10);
    case 6: return static_cast<double>(centimos(g) % 10000);
    default: return (centimos(g) % 2000) / 1000.0;  // around zero
  }
}

TEST(NumberFormat, WritesWhatTheReferenceWroteOverMillionsOfValues) {
  calvtest::LocaleGuard pt(QLocale(QLocale::Portuguese, QLocale::Portugal));
  const char* const padroes[] = {"###,##0.00", "0.00", "0", "00", "######", "0000", "###,##0",
                                 "#####0", "000000000000", "0.0", "#,##0.00", "0%", "0.##",
                                 "#.##", "#0#", "#,##0.00;(#,##0.00);\"zero\"", "0.00 \"€\"",
                                 "\\[0\\]", ".00", "#,#-#0.0x0"};
  std::mt19937_64 g(20261218);
  std::vector<QString> ps;
  for (const char* p : padroes) ps.push_back(QString::fromUtf8(p));
  constexpr int kValores = 150000;
  int diferentes = 0;
  for (int i = 0; i < kValores; ++i) {
    const double v = valorAleatorio(g);
    for (const QString& p : ps) {
      const QString novo = plat::Format(v, p);
      const QString velho = referencia::Format(v, p);
      if (novo != velho && ++diferentes <= 20)
        ADD_FAILURE() << p.toStdString() << " of " << v << ": " << novo.toStdString() << " against "
                      << velho.toStdString();
    }
    const QString moeda = plat::FormatCurrency(v);
    if (moeda != referencia::FormatCurrency(v) && ++diferentes <= 20)
      ADD_FAILURE() << "currency of " << v << ": " << moeda.toStdString();
    if (plat::currencyShown(v) != plat::parseCurrency(moeda) && ++diferentes <= 20)
      ADD_FAILURE() << "shown currency of " << v << ": " << plat::currencyShown(v);
    // What a cell of the first pattern reads back as (an empty cell: 0).
    if (plat::amountShown(v) != plat::parseNumber(plat::Format(v, ps[0])) && ++diferentes <= 20)
      ADD_FAILURE() << "shown amount of " << v << ": " << plat::amountShown(v);
  }
  EXPECT_EQ(diferentes, 0);
  // Another locale's separators and currency form.
  calvtest::LocaleGuard en(QLocale(QLocale::English, QLocale::UnitedStates));
  for (int i = 0; i < 20000; ++i) {
    const double v = valorAleatorio(g);
    EXPECT_EQ(plat::Format(v, ps[0]), referencia::Format(v, ps[0])) << v;
    EXPECT_EQ(plat::FormatCurrency(v), referencia::FormatCurrency(v)) << v;
  }
}

TEST(NumberFormat, WritesIntoTheCallersBufferOrSaysWhatItNeeds) {
  calvtest::LocaleGuard pt(QLocale(QLocale::Portuguese, QLocale::Portugal));
  const plat::NumberFormat f(QStringLiteral("###,##0.00"));
  char16_t buf[8];
  EXPECT_EQ(f.write(1234.5, buf, 8), 8);
  EXPECT_EQ(QString(reinterpret_cast<const QChar*>(buf), 8), QStringLiteral("1.234,50"));
  const qsizetype precisa = f.write(1234567.5, buf, 8);  // "1.234.567,50" does not fit
  EXPECT_EQ(precisa, 12);
  std::u16string grande(static_cast<size_t>(precisa), u'\0');
  const qsizetype n = f.write(1234567.5, grande.data(), precisa);
  EXPECT_EQ(QString(reinterpret_cast<const QChar*>(grande.data()), n), QStringLiteral("1.234.567,50"));
  EXPECT_EQ(f.write(std::numeric_limits<double>::quiet_NaN(), buf, 8), 0);
  // A text longer than any stack buffer.
  EXPECT_EQ(plat::Format(1e300, "0"), referencia::Format(1e300, "0"));
  EXPECT_EQ(plat::Format(-1e300, "#,##0.00"), referencia::Format(-1e300, "#,##0.00"));
  // The currency likewise: one short of its text, nothing written and its length told.
  for (const double v : {-1234567.5, 0.004, 98765432109876.5}) {
    const QString texto = plat::FormatCurrency(v);
    std::u16string m(static_cast<size_t>(texto.size()), u'#');
    EXPECT_EQ(plat::writeCurrency(v, m.data(), texto.size() - 1), texto.size()) << v;
    EXPECT_EQ(m, std::u16string(static_cast<size_t>(texto.size()), u'#')) << v;
    EXPECT_EQ(plat::writeCurrency(v, m.data(), texto.size()), texto.size()) << v;
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(m.data()), texto.size()), texto) << v;
  }
}

}  // namespace numberformat_test
