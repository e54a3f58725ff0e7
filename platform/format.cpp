#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/locale.h"

namespace plat {
namespace {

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

}  // namespace

QString Format(double value, const QString& pattern) {
  if (!std::isfinite(value)) return {};
  if (pattern.isEmpty()) return generalNumber(value);
  const std::vector<Section> secs = parsePattern(pattern);
  if (value < 0 && secs.size() >= 2 && !secs[1].empty()) return formatSection(secs[1], value, false);
  if (value == 0 && secs.size() >= 3 && !secs[2].empty()) return formatSection(secs[2], value, false);
  return formatSection(secs[0], value, true);
}

double parseNumber(const QString& text, bool* ok) {
  if (ok) *ok = false;
  const QString t = text.trimmed();
  const QChar point = decimalSeparator();
  const QChar group = groupSeparator();
  const QString localeGroup = locale().groupSeparator();  // e.g. a no-break space in CLDR
  std::string ascii;
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && t.at(i) == u'-') {
    negative = true;
    ++i;
  }
  bool sawPoint = false;
  int digits = 0;
  for (; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c >= u'0' && c <= u'9') {
      ascii.push_back(static_cast<char>(c.unicode()));
      ++digits;
    } else if (c == point && !sawPoint) {
      sawPoint = true;
      ascii.push_back('.');
    } else if (!sawPoint && digits > 0 && (c == group || (!localeGroup.isEmpty() && c == localeGroup.at(0)))) {
      // grouping inside the integer part only
    } else {
      return 0;
    }
  }
  if (digits == 0) return 0;
  double v = 0;
  const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return 0;
  if (ok) *ok = true;
  return negative ? -v : v;
}

bool isNumeric(const QString& text) {
  bool ok = false;
  parseNumber(text, &ok);
  return ok;
}

double roundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double f = std::floor(value);
  const double diff = value - f;  // exact: both lie on the same binary grid
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double roundHalfAway(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return value;
  decimals = std::clamp(decimals, -350, 350);
  const std::string n = scaledRounded(std::fabs(value), decimals);
  const std::string s = n + "e" + std::to_string(-decimals);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  if (v == 0) return 0;
  return value < 0 ? -v : v;
}

std::optional<qint64> formattedCents(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const std::string n = scaledRounded(std::fabs(value), 2);
  if (n.size() > 18) return std::nullopt;
  qint64 c = 0;
  for (const char d : n) c = c * 10 + (d - '0');
  return value < 0 ? -c : c;
}

namespace {

// "%1" where the amount goes, in the positive and the negative form.
struct FormaMoeda {
  QString positiva, negativa, simbolo;
};

FormaMoeda formaMoeda() {
  const QLocale& l = locale();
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

}  // namespace

QString FormatCurrency(double value) {
  const std::optional<qint64> c = formattedCents(value);
  if (!c) return {};
  const FormaMoeda f = formaMoeda();
  const QString n = Format(std::fabs(value), QStringLiteral("#,##0.00"));
  return (*c < 0 ? f.negativa : f.positiva).arg(n);
}

double parseCurrency(const QString& text, bool* ok) {
  if (ok) *ok = false;
  const FormaMoeda f = formaMoeda();
  QString t = text;
  t.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
  t = t.trimmed();
  if (!f.simbolo.isEmpty()) {
    if (t.startsWith(f.simbolo)) t = t.mid(f.simbolo.size()).trimmed();
    else if (t.endsWith(f.simbolo)) t.chop(f.simbolo.size());
    t = t.trimmed();
  }
  bool negativo = false;
  if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
    negativo = true;
    t = t.mid(1, t.size() - 2).trimmed();
  } else if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))) {
    negativo = true;
    t = t.mid(1).trimmed();
  } else if (t.endsWith(QLatin1Char('-'))) {
    negativo = true;
    t.chop(1);
    t = t.trimmed();
  }
  // The symbol may also stand inside the sign: "-€ 1,00", "(€1,00)".
  if (!f.simbolo.isEmpty()) {
    if (t.startsWith(f.simbolo)) t = t.mid(f.simbolo.size()).trimmed();
    else if (t.endsWith(f.simbolo)) t = t.chopped(f.simbolo.size()).trimmed();
  }
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))) return 0;
  bool lido = false;
  const double v = parseNumber(t, &lido);
  if (!lido) return 0;
  if (ok) *ok = true;
  return negativo ? -v : v;
}

}  // namespace plat
