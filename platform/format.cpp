#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/locale.h"

namespace plat {
namespace {

// The runtime decides rounding on the value's 15-significant-digit decimal form, so a
// double just below a written half (2.675 is 2.67499999...) still rounds up.
constexpr int kSignificant = 15;

struct Decimal15 {
  char mantissa[kSignificant];  // value = 0.mantissa x 10^(exponent + 1)
  int exponent = 0;
};

// std::to_chars: independent of the C locale that Qt sets from the environment.
// `shift` multiplies by 10^shift on the decimal form, where a product could pass the
// double range. Callers pass finite values; anything else reads as zero.
Decimal15 decimal15(double absValue, int shift = 0) {
  Decimal15 d;
  if (!std::isfinite(absValue)) {
    std::memset(d.mantissa, '0', kSignificant);
    return d;
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, absValue,
                                 std::chars_format::scientific, kSignificant - 1);
  // d.ddddddddddddddde[+-]xx
  d.mantissa[0] = buf[0];
  std::memcpy(d.mantissa + 1, buf + 2, kSignificant - 1);
  const char* e = buf + 1 + kSignificant;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, d.exponent);
  if (absValue != 0) d.exponent += shift;
  return d;
}

using interno::unidadesDirectas;

// Room roundedDigits needs for `decimals`: the double range, a percent shift and a carry.
constexpr int digitsRoom(int decimals) { return decimals + 320; }

// round(absValue x 10^(decimals + shift)), half away from zero, as digits (never none)
// into out, which holds digitsRoom(decimals) characters; returns their count.
int roundedDigits(double absValue, int decimals, int shift, char* out) {
  if (quint64 u = 0; shift == 0 && unidadesDirectas(absValue, decimals, u)) {
    char t[20];
    int k = int(sizeof t);
    do {
      t[--k] = char('0' + u % 10);
      u /= 10;
    } while (u);
    std::memcpy(out, t + k, sizeof t - size_t(k));
    return int(sizeof t) - k;
  }
  const Decimal15 d = decimal15(absValue, shift);
  const int keep = d.exponent + 1 + decimals;  // mantissa digits left of the rounding point
  if (keep <= 0) {
    // Only a first digit sitting right at the rounding point can carry into one unit.
    out[0] = (keep == 0 && d.mantissa[0] >= '5') ? '1' : '0';
    return 1;
  }
  if (keep >= kSignificant) {
    std::memcpy(out, d.mantissa, kSignificant);
    std::memset(out + kSignificant, '0', static_cast<size_t>(keep - kSignificant));
    return keep;
  }
  char* n = out + 1;  // room for a carry into a new first digit
  std::memcpy(n, d.mantissa, static_cast<size_t>(keep));
  if (d.mantissa[keep] >= '5') {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (n[i] == '9') {
        n[i] = '0';
      } else {
        ++n[i];
        break;
      }
    }
    if (i < 0) {
      out[0] = '1';
      return keep + 1;
    }
  }
  std::memmove(out, n, static_cast<size_t>(keep));
  return keep;
}

// Digits scratch on the stack for the patterns in use, on the heap past that.
class Algarismos {
 public:
  explicit Algarismos(int decimals) {
    const auto room = static_cast<size_t>(digitsRoom(std::max(decimals, 0)));
    if (room > sizeof pilha_) heap_.resize(room);
    p_ = room > sizeof pilha_ ? heap_.data() : pilha_;
  }
  char* data() { return p_; }

 private:
  char pilha_[512];
  std::string heap_;
  char* p_;
};

std::string scaledRounded(double absValue, int decimals) {
  Algarismos a(decimals);
  return std::string(a.data(), static_cast<size_t>(roundedDigits(absValue, decimals, 0, a.data())));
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

// A section parsed once: the integer and fraction places with the literals among them,
// and the counts the writing needs.
struct Parte {
  bool digito = false;
  std::u16string literal;
};

struct SecaoCompilada {
  std::vector<Parte> inteira, decimal;
  bool grouping = false, percent = false, hasPoint = false, vazia = true;
  int maxDec = 0, reqDec = 0, intPlaces = 0, minInt = 0;
  qsizetype literais = 0;  // characters of every literal of the section
};

SecaoCompilada compilar(const Section& sec) {
  SecaoCompilada c;
  c.vazia = sec.empty();
  c.grouping = sec.grouping;
  c.percent = sec.percent;
  c.hasPoint = sec.hasPoint;
  bool afterPoint = false;
  int firstZero = -1;
  for (const Token& t : sec.tokens) {
    if (t.kind == Token::Point) {
      afterPoint = true;
      continue;
    }
    Parte p;
    p.digito = t.kind != Token::Literal;
    if (!p.digito) {
      p.literal = t.text.toStdU16String();
      c.literais += t.text.size();
    }
    if (afterPoint) {
      if (p.digito) {
        ++c.maxDec;
        if (t.kind == Token::Zero) c.reqDec = c.maxDec;
      }
      c.decimal.push_back(std::move(p));
    } else {
      // Every integer place from the first '0' on is shown ("#0#" of 5 is "05").
      if (t.kind == Token::Zero && firstZero < 0) firstZero = c.intPlaces;
      if (p.digito) ++c.intPlaces;
      c.inteira.push_back(std::move(p));
    }
  }
  c.minInt = firstZero < 0 ? 0 : c.intPlaces - firstZero;
  return c;
}

qsizetype escreverSecao(const SecaoCompilada& sec, double value, bool withSign, char16_t* out,
                        qsizetype capacity) {
  double v = std::fabs(value);
  int shift = 0;
  if (sec.percent) {
    // A hundredfold past the double range is taken on the decimal form instead.
    if (std::isfinite(v * 100.0)) v *= 100.0;
    else shift = 2;
  }
  Algarismos buf(sec.maxDec);
  char* dig = buf.data();
  int len = roundedDigits(v, sec.maxDec, shift, dig);
  if (len < sec.maxDec + 1) {  // leading zeros up to one integer digit
    const int falta = sec.maxDec + 1 - len;
    std::memmove(dig + falta, dig, static_cast<size_t>(len));
    std::memset(dig, '0', static_cast<size_t>(falta));
    len = sec.maxDec + 1;
  }
  const int fimInteiro = len - sec.maxDec;
  int inicio = 0;
  while (inicio < fimInteiro && dig[inicio] == '0') ++inicio;
  const char* ip = dig + inicio;
  const int nIp = fimInteiro - inicio;
  const char* fp = dig + fimInteiro;
  int nFp = sec.maxDec;
  bool isZero = nIp == 0;
  for (int i = 0; isZero && i < nFp; ++i) isZero = fp[i] == '0';
  while (nFp > sec.reqDec && fp[nFp - 1] == '0') --nFp;
  const int n = std::max(nIp, sec.minInt);  // integer digits written, zeros in front

  const bool sinal = withSign && value < 0 && !isZero;
  const qsizetype precisa = sinal + n + (sec.grouping && n > 0 ? (n - 1) / 3 : 0) + sec.literais +
                            sec.hasPoint + nFp;
  if (precisa > capacity) return precisa;

  const char16_t group = groupSeparator().unicode();
  const char16_t point = decimalSeparator().unicode();
  char16_t* o = out;
  // The digit `e` places from the right, then its group mark.
  auto digito = [&](int e) {
    *o++ = static_cast<char16_t>(e < nIp ? ip[nIp - 1 - e] : '0');
    if (sec.grouping && e > 0 && e % 3 == 0) *o++ = group;
  };
  auto literal = [&](const std::u16string& t) {
    std::memcpy(o, t.data(), t.size() * sizeof(char16_t));
    o += t.size();
  };
  if (sinal) *o++ = u'-';
  if (sec.intPlaces == 0) {
    for (const Parte& p : sec.inteira) literal(p.literal);
    for (int e = n - 1; e >= 0; --e) digito(e);
  } else {
    // The leftmost place takes every digit the places right of it leave.
    int lugar = 0;
    for (const Parte& p : sec.inteira) {
      if (!p.digito) {
        literal(p.literal);
        continue;
      }
      const int r = sec.intPlaces - 1 - lugar++;  // places right of this one
      if (r == sec.intPlaces - 1) {
        for (int e = n - 1; e >= r; --e) digito(e);
      } else if (r < n) {
        digito(r);
      }
    }
  }
  if (sec.hasPoint) *o++ = point;
  int fi = 0;
  for (const Parte& p : sec.decimal) {
    if (!p.digito) literal(p.literal);
    else if (fi < nFp) *o++ = static_cast<char16_t>(fp[fi++]);
  }
  Q_ASSERT(o - out == precisa);
  return precisa;
}

// Empty pattern: up to 15 significant digits, no grouping, exponent form outside
// the range the runtime writes in full.
QString generalNumber(double value) {
  const Decimal15 d = decimal15(std::fabs(value));
  std::string m(d.mantissa, kSignificant);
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

struct NumberFormat::Compilado {
  bool geral = false;
  std::vector<SecaoCompilada> secoes;
};

NumberFormat::NumberFormat(const QString& pattern) {
  auto c = std::make_unique<Compilado>();
  c->geral = pattern.isEmpty();
  if (!c->geral)
    for (const Section& s : parsePattern(pattern)) c->secoes.push_back(compilar(s));
  c_ = std::move(c);
}

NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(NumberFormat&&) noexcept = default;
NumberFormat& NumberFormat::operator=(NumberFormat&&) noexcept = default;

qsizetype NumberFormat::write(double value, char16_t* out, qsizetype capacity) const {
  if (!std::isfinite(value)) return 0;
  if (c_->geral) {
    const QString t = generalNumber(value);
    if (t.size() <= capacity) std::memcpy(out, t.utf16(), static_cast<size_t>(t.size()) * sizeof(char16_t));
    return t.size();
  }
  const auto& secs = c_->secoes;
  if (value < 0 && secs.size() >= 2 && !secs[1].vazia) return escreverSecao(secs[1], value, false, out, capacity);
  if (value == 0 && secs.size() >= 3 && !secs[2].vazia) return escreverSecao(secs[2], value, false, out, capacity);
  return escreverSecao(secs[0], value, true, out, capacity);
}

namespace {

// Writes through a stack buffer, and a heap one only for a text longer than it.
template <typename Escrever>
QString comoTexto(Escrever&& escrever) {
  char16_t pilha[256];
  const qsizetype n = escrever(pilha, qsizetype(std::size(pilha)));
  if (n <= qsizetype(std::size(pilha))) return QString(reinterpret_cast<const QChar*>(pilha), n);
  std::u16string grande(static_cast<size_t>(n), u'\0');
  const qsizetype m = escrever(grande.data(), n);
  return QString(reinterpret_cast<const QChar*>(grande.data()), m);
}

// escrever's text appended to out: on the stack while it fits.
template <class Escrever>
void juntarTexto(QString& out, Escrever&& escrever) {
  char16_t pilha[128];
  const qsizetype n = escrever(pilha, qsizetype(std::size(pilha)));
  if (n <= qsizetype(std::size(pilha))) out.append(QStringView(pilha, n));
  else out += comoTexto(escrever);
}

struct HashTexto {
  size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

}  // namespace

QString NumberFormat::text(double value) const {
  return comoTexto([&](char16_t* o, qsizetype cap) { return write(value, o, cap); });
}

void NumberFormat::append(double value, QString& out) const {
  juntarTexto(out, [&](char16_t* o, qsizetype cap) { return write(value, o, cap); });
}

void appendCurrency(double value, QString& out) {
  juntarTexto(out, [&](char16_t* o, qsizetype cap) { return writeCurrency(value, o, cap); });
}

const NumberFormat& numberFormat(const QString& pattern) {
  // Patterns come from the code and the designs: a handful, kept for the thread's life.
  thread_local std::unordered_map<QString, std::unique_ptr<NumberFormat>, HashTexto> cache;
  thread_local QString ultimo;
  thread_local const NumberFormat* ultimoFormato = nullptr;
  if (ultimoFormato && pattern == ultimo) return *ultimoFormato;
  auto& f = cache[pattern];
  if (!f) f = std::make_unique<NumberFormat>(pattern);
  ultimo = pattern;
  ultimoFormato = f.get();
  return *f;
}

QString Format(double value, const QString& pattern) {
  if (!std::isfinite(value)) return {};
  if (pattern.isEmpty()) return generalNumber(value);
  return numberFormat(pattern).text(value);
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

namespace {

// A typed number taken apart: its sign, the digits on each side of its decimal separator,
// and whether any separator was a thousands mark.
struct NumeroEscrito {
  bool ok = false, negativo = false, temDecimal = false, agrupado = false, separador = false;
  QString inteiro, decimal;
};

NumeroEscrito lerEscrito(const QString& text) {
  NumeroEscrito n;
  const QString t = text.trimmed();
  const QChar decimal = decimalSeparator();
  const QString grupoLocal = locale().groupSeparator();  // e.g. a no-break space in CLDR
  const auto eSeparador = [decimal](QChar c) { return c == u'.' || c == u',' || c == decimal; };
  qsizetype i = 0;
  if (i < t.size() && t.at(i) == u'-') {
    n.negativo = true;
    ++i;
  }
  const QStringView corpo = QStringView(t).mid(i);
  std::vector<qsizetype> separadores;
  bool outroGrupo = false;
  for (qsizetype k = 0; k < corpo.size(); ++k) {
    const QChar c = corpo.at(k);
    if (c >= u'0' && c <= u'9') continue;
    if (eSeparador(c)) {
      separadores.push_back(k);
    } else if (!grupoLocal.isEmpty() && c == grupoLocal.at(0) && k > 0 && corpo.at(k - 1).isDigit()) {
      outroGrupo = true;  // the locale's own grouping, a thousands mark wherever it stands
    } else {
      return n;
    }
  }
  // Every separator but the last is a thousands mark; the last is the decimal one unless it
  // reads as thousands too.
  qsizetype virgula = -1;  // the decimal separator's place in corpo
  if (!separadores.empty()) {
    const qsizetype k = separadores.back();
    const QChar ultimo = corpo.at(k);
    const bool duasEspecies = std::any_of(separadores.begin(), separadores.end(),
                                          [&](qsizetype j) { return corpo.at(j) != ultimo; });
    const bool varios = separadores.size() > 1;
    const auto soDigitos = [](QStringView v) {
      return std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); });
    };
    const QStringView antes = corpo.left(k), depois = corpo.mid(k + 1);
    const bool milhares = !duasEspecies && depois.size() == 3 && soDigitos(depois) &&
                          (varios || (ultimo != decimal && antes.size() >= 1 && antes.size() <= 3 &&
                                      soDigitos(antes) && antes.at(0) != u'0'));
    if (!milhares) virgula = k;
  }
  // A thousands mark has three digits after it.
  for (const qsizetype j : separadores) {
    if (j == virgula) continue;
    qsizetype d = j + 1;
    while (d < corpo.size() && corpo.at(d).isDigit()) ++d;
    if (d - j - 1 != 3) return n;
  }
  for (qsizetype k = 0; k < corpo.size(); ++k) {
    const QChar c = corpo.at(k);
    if (!c.isDigit()) continue;
    (virgula >= 0 && k > virgula ? n.decimal : n.inteiro) += c;
  }
  if (n.inteiro.isEmpty() && n.decimal.isEmpty()) return n;
  // A grouping mark of the locale's own kind after the decimal separator is no number.
  if (outroGrupo && virgula >= 0 && corpo.mid(virgula + 1).contains(grupoLocal.at(0))) return n;
  n.ok = true;
  n.temDecimal = virgula >= 0;
  n.separador = !separadores.empty();
  n.agrupado = outroGrupo || separadores.size() > (n.temDecimal ? 1u : 0u);
  return n;
}

}  // namespace

double parseTypedNumber(const QString& text, bool* ok) {
  if (ok) *ok = false;
  const NumeroEscrito n = lerEscrito(text);
  if (!n.ok) return 0;
  const std::string ascii = (n.inteiro.isEmpty() ? QStringLiteral("0") : n.inteiro).toStdString() +
                            (n.decimal.isEmpty() ? std::string() : "." + n.decimal.toStdString());
  double v = 0;
  const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return 0;
  if (ok) *ok = true;
  return n.negativo ? -v : v;
}

QString typedNumberText(const QString& text) {
  const NumeroEscrito n = lerEscrito(text);
  if (!n.ok || !n.separador) return text;
  QString out = n.negativo ? QStringLiteral("-") : QString();
  const QChar grupo = groupSeparator();
  for (qsizetype i = 0; i < n.inteiro.size(); ++i) {
    if (n.agrupado && i > 0 && (n.inteiro.size() - i) % 3 == 0) out += grupo;
    out += n.inteiro.at(i);
  }
  if (n.temDecimal) out += decimalSeparator() + n.decimal;
  return out;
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
  // Two decimals, the amounts: below 2^53 cents the quotient is the double nearest the
  // decimal, as reading it back gives.
  if (qint64 c = 0; decimals == 2 && centimosDirectos(value, c)) return c == 0 ? 0.0 : double(c) / 100.0;
  decimals = std::clamp(decimals, -350, 350);
  const std::string n = scaledRounded(std::fabs(value), decimals);
  const std::string s = n + "e" + std::to_string(-decimals);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  if (v == 0) return 0;
  return value < 0 ? -v : v;
}

double amountShown(double value) { return std::isfinite(value) ? roundHalfAway(value, 2) : 0.0; }

std::optional<qint64> interno::centimosPelaForma(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char n[digitsRoom(2)];
  const int len = roundedDigits(std::fabs(value), 2, 0, n);
  if (len > 18) return std::nullopt;
  qint64 c = 0;
  for (int i = 0; i < len; ++i) c = c * 10 + (n[i] - '0');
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

namespace {

// The currency forms split around the amount, found once per locale.
struct MoedaPartida {
  QLocale locale;
  std::u16string antesPositiva, depoisPositiva, antesNegativa, depoisNegativa;
};

const MoedaPartida& moedaPartida() {
  thread_local std::optional<MoedaPartida> cache;
  if (!cache || !(cache->locale == locale())) {
    const FormaMoeda f = formaMoeda();
    MoedaPartida m;
    m.locale = locale();
    auto partir = [](const QString& forma, std::u16string& antes, std::u16string& depois) {
      const qsizetype i = forma.indexOf(QStringLiteral("%1"));
      antes = forma.left(i).toStdU16String();
      depois = forma.mid(i + 2).toStdU16String();
    };
    partir(f.positiva, m.antesPositiva, m.depoisPositiva);
    partir(f.negativa, m.antesNegativa, m.depoisNegativa);
    cache = std::move(m);
  }
  return *cache;
}

}  // namespace

qsizetype writeCurrency(double value, char16_t* out, qsizetype capacity) {
  const std::optional<qint64> cents = formattedCents(value);
  if (!cents) return 0;  // not finite, or beyond 64-bit cents
  const bool negativo = *cents < 0;
  const MoedaPartida& m = moedaPartida();
  const std::u16string& antes = negativo ? m.antesNegativa : m.antesPositiva;
  const std::u16string& depois = negativo ? m.depoisNegativa : m.depoisPositiva;
  // "#,##0.00" of the value's own cents: the digits that pattern rounds the value to.
  char16_t valor[kCentsWidth];
  const qsizetype k = writeCents(negativo ? -*cents : *cents, valor);
  const qsizetype fixo = static_cast<qsizetype>(antes.size() + depois.size());
  if (k + fixo > capacity) return k + fixo;
  std::memcpy(out, antes.data(), antes.size() * sizeof(char16_t));
  std::memcpy(out + antes.size(), valor, size_t(k) * sizeof(char16_t));
  std::memcpy(out + antes.size() + k, depois.data(), depois.size() * sizeof(char16_t));
  return fixo + k;
}

qsizetype writeCents(qint64 cents, char16_t* out) {
  const bool negativo = cents < 0;
  quint64 a = negativo ? quint64(-(cents + 1)) + 1 : quint64(cents);
  char16_t t[kCentsWidth];
  int k = int(std::size(t));
  t[--k] = char16_t(u'0' + a % 10);
  a /= 10;
  t[--k] = char16_t(u'0' + a % 10);
  a /= 10;
  t[--k] = decimalSeparator().unicode();
  const char16_t grupo = groupSeparator().unicode();
  for (int noGrupo = 0;; ++noGrupo) {
    if (noGrupo == 3) {
      t[--k] = grupo;
      noGrupo = 0;
    }
    t[--k] = char16_t(u'0' + a % 10);
    a /= 10;
    if (!a) break;
  }
  if (negativo) t[--k] = u'-';
  const qsizetype n = qsizetype(std::size(t)) - k;
  std::memcpy(out, t + k, size_t(n) * sizeof(char16_t));
  return n;
}

double currencyShown(double value) {
  const std::optional<qint64> c = formattedCents(value);
  if (!c) return 0;
  // Below 2^53 cents the quotient is the double nearest the written decimal, as a reader of
  // the text gets it.
  if (*c > -(qint64(1) << 53) && *c < (qint64(1) << 53)) return double(*c) / 100.0;
  return parseCurrency(FormatCurrency(value));
}

QString FormatCurrency(double value) {
  return comoTexto([&](char16_t* o, qsizetype cap) { return writeCurrency(value, o, cap); });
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
