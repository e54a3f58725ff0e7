#include "common/extenso.h"

#include <cmath>
#include <optional>

#include "platform/clock.h"
#include "platform/format.h"

namespace comum {

namespace {

// Index = digit; 0 gives no word. Each word ends in one blank.
const char* const kUnidades[10] = {"",      "UM ",   "DOIS ", "TRÊS ", "QUATRO ",
                                   "CINCO ", "SEIS ", "SETE ", "OITO ", "NOVE "};
const char* const kDezenas[10] = {"",          "DEZ ",      "VINTE ",   "TRINTA ",
                                  "QUARENTA ", "CINQUENTA ", "SESSENTA ", "SETENTA ",
                                  "OITENTA ",  "NOVENTA "};
const char* const kCentenas[10] = {"",           "CENTO ",     "DUZENTOS ",
                                   "TREZENTOS ", "QUATROCENTOS ", "QUINHENTOS ",
                                   "SEISCENTOS ", "SETECENTOS ", "OITOCENTOS ",
                                   "NOVECENTOS "};
const char* const kTeens[10] = {"",         "ONZE ",      "DOZE ",      "TREZE ",
                                "CATORZE ", "QUINZE ",    "DEZASSEIS ", "DEZASSETE ",
                                "DEZOITO ", "DEZANOVE "};

QString w(const char* s) { return QString::fromUtf8(s); }

// Hundred word of the group h t u.
QString centena(int h, int t, int u) {
  if (h == 0) return {};
  if (h == 1 && t == 0 && u == 0) return w("CEM ");
  return w(kCentenas[h]);
}

QString dezenas(int t, int u) {
  if (t == 1 && u >= 1) return w(kTeens[u]);
  QString s = w(kDezenas[t]);
  if (t >= 2 && u >= 1) s += w("E ");
  return s + w(kUnidades[u]);
}

// The amount in whole cents as its figure shows them (Format's rounding), so the words
// never disagree with the figure beside them. Returns false when the amount is not
// finite or too large to be written.
bool emCentimos(double valor, bool* negativo, qint64* centimos) {
  if (!std::isfinite(valor) || std::fabs(valor) >= 1e12) return false;
  const std::optional<qint64> c = plat::formattedCents(valor);
  if (!c) return false;
  *negativo = *c < 0;
  *centimos = *c < 0 ? -*c : *c;
  return true;
}

// Words for 1 cent to 999 999 999.99 (a in cents).
QString porExtenso(qint64 a) {
  const qint64 euros = a / 100;
  const int c1 = int(a % 100) / 10, c0 = int(a % 10);
  const int m2 = int(euros / 100000000 % 10), m1 = int(euros / 10000000 % 10),
            m0 = int(euros / 1000000 % 10);
  const int t2 = int(euros / 100000 % 10), t1 = int(euros / 10000 % 10),
            t0 = int(euros / 1000 % 10);
  const int u2 = int(euros / 100 % 10), u1 = int(euros / 10 % 10), u0 = int(euros % 10);
  const bool u10 = u1 == 0 && u0 == 0;
  const QString E = w("E ");

  QString cents;
  if (c1 != 0 || c0 != 0) {
    const bool euro = plat::today().year() >= 2002;
    const bool um = c1 == 0 && c0 == 1;
    cents = dezenas(c1, c0) +
            w(euro ? (um ? "CÊNTIMO" : "CÊNTIMOS") : (um ? "CENTAVO" : "CENTAVOS"));
  }

  // Thresholds, all on A: A > 999 is a > 99900 and so on.
  QString texto;
  if (a > 99900 && u10 && u2 != 0) texto += E;
  texto += centena(u2, u1, u0);
  if (a > 9999 && !u10) texto += E;
  texto += dezenas(u1, u0);
  if (a < 10000 && u10) {
    // no whole euros: no currency word
  } else if (a < 200 && u1 == 0 && u0 == 1) {
    texto += w("EURO ");
  } else {
    texto += w("EUROS ");
  }
  if (a > 99 && !cents.isEmpty()) texto += E;
  texto += cents;

  const bool t10 = t1 == 0 && t0 == 0;
  if (t2 != 0 || !t10) {
    QString mil;
    if (t10 && t2 != 0 && a > 99999900) mil += E;
    mil += centena(t2, t1, t0);
    if (!t10 && a >= 10000000) mil += E;
    if (t1 != 1 && t0 == 1) {
      // A thousands unit 1 outside a teen: the lone "MIL" below 2 000, else "UM MIL".
      mil += w(kDezenas[t1]);
      if (t1 >= 2) mil += E;
      mil += w(a < 200000 ? "MIL " : "UM ");
    } else {
      mil += dezenas(t1, t0);
    }
    if (a >= 200000) mil += w("MIL ");
    texto = mil + texto;
  }

  if (a >= 100000000) {
    QString milhoes = centena(m2, m1, m0);
    if ((m1 != 0 || m0 != 0) && a >= 10000000000) milhoes += E;
    milhoes += dezenas(m1, m0);
    milhoes += w(a < 200000000 ? "MILHÃO " : "MILHÕES ");
    if (euros % 1000000 == 0) milhoes += w("DE ");
    texto = milhoes + texto;
  }
  return texto;
}

}  // namespace

QString ValorPorExtenso(double amount) {
  bool negativo = false;
  qint64 a = 0;
  if (!emCentimos(amount, &negativo, &a)) return {};
  if (a == 0 || a >= 100000000000) return {};

  QString texto = porExtenso(a).toLower();
  if (negativo) texto = QStringLiteral("menos ") + texto;
  texto = texto.left(1).toUpper() + texto.mid(1);
  return texto.trimmed();
}

}  // namespace comum
