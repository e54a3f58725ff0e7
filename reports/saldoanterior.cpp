/*
 * Sums the valid cash and bank movements into a balance before a given day and, when a last day is
 * given, the movements within the period. The public functions all lead to one helper that scans
 * each file once with the same routine, told apart only by field offsets and the valid status.
 * Amounts are brought back to cents after each addition, so binary fractions do not pile up over a
 * long file.
 */
#include "reports/saldoanterior.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixabytes.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/format.h"

namespace relatorios {

double Centimos(double x) {
  if (!std::isfinite(x) || x == 0) return plat::roundHalfAway(x, 2);
  const double y = x * 100.0;
  const double a = std::fabs(y);
  // Near a half, or beyond the digits a double holds, the 15-digit decimal form decides.
  const double resto = a - std::floor(a);
  // For 1.005 the product is 100.49999999999999, which plain rounding would take down to 1.00;
  // being this close to a half it goes to roundHalfAway, which gives 1.01. The margin grows with
  // the amount because the error of the product does too.
  if (a >= 1e15 || std::fabs(resto - 0.5) <= 1e-9 + a * 1e-14) return plat::roundHalfAway(x, 2);
  // For example, -0.001 rounds to -0.0 and leaves as 0.0.
  return std::round(y) / 100.0 + 0.0;  // + 0.0: no negative zero
}

namespace {

// Day serial of a stored date; 0 for a text that is no date. Consecutive records share
// their date more often than not, so the last one is kept.
struct SerialCache {
  char ultima[10] = {};
  int serial = 0;
  // False until a first date is decoded, so the initial buffer is never taken for a remembered
  // date.
  bool tem = false;
  int operator()(const char* p) {
    // Compares the ten raw bytes, so p needs no terminator but must have ten readable bytes. Texts
    // that are no date are remembered as well, with serial 0.
    if (tem && std::memcmp(p, ultima, 10) == 0) return serial;
    int y, m, d;
    serial = caixabytes::diaDosBytes(p, y, m, d) ? plat::dateSerial(y, m, d).value_or(0) : 0;
    std::memcpy(ultima, p, 10);
    tem = true;
    return serial;
  }
};

struct Partes {
  double antes = 0, periodo = 0;
};

// One read of a file: the movements before primeiroDia and, when asked, those from
// primeiroDia to ultimoDia.
Partes parte(const plat::RecordView* v, double primeiroDia, std::optional<double> ultimoDia, int offNReg,
             int offData, int offEnt, int offSai, int offSit, float valido) {
  Partes soma;
  if (!v) return soma;
  SerialCache serial;
  const bool comPeriodo = ultimoDia.has_value();
  const double ultimo = ultimoDia.value_or(0);
  v->forEach([&](qint64, const char* p) {
    // An exact comparison: a record with any other status is left out.
    if (caixabytes::f32(p + offSit) != valido) return;
    // Written as a negated test so that a NaN number is skipped too.
    if (!(caixabytes::f64(p + offNReg) > 0)) return;
    const double s = serial(p + offData);
    // With a first day of 100 and a last day of 130, serial 99 goes to antes, 100 and 130 go to
    // periodo and 131 is dropped. Without a last day everything from 100 on is dropped. A date
    // that cannot be read has serial 0 and so lands in antes.
    double* alvo;
    if (s < primeiroDia) alvo = &soma.antes;
    else if (comPeriodo && s >= primeiroDia && s <= ultimo) alvo = &soma.periodo;
    else return;
    *alvo = Centimos(*alvo + (caixabytes::f64(p + offEnt) - caixabytes::f64(p + offSai)));
  });
  return soma;
}

// Both files, each in one read.
SaldosPeriodo saldos(double primeiroDia, std::optional<double> ultimoDia, const plat::RecordView* caixa,
                     const plat::RecordView* banco) {
  SaldosPeriodo s;
  const Partes c = parte(caixa, primeiroDia, ultimoDia, plat::offsetOf(caixa::kRegCaxHis, "NReg"),
                         plat::offsetOf(caixa::kRegCaxHis, "Data"), plat::offsetOf(caixa::kRegCaxHis, "VEnt"),
                         plat::offsetOf(caixa::kRegCaxHis, "VSai"), plat::offsetOf(caixa::kRegCaxHis, "Sit"), caixa::kCaixaValido);
  // For the bank, debits take the place of money in and credits of money out: Deb 50 with Cre 20
  // adds 30. Swapping the two offsets would turn the sign of the balance.
  const Partes b = parte(banco, primeiroDia, ultimoDia, plat::offsetOf(banco::kRegMovBancario, "NReg"),
                         plat::offsetOf(banco::kRegMovBancario, "Data Mov."), plat::offsetOf(banco::kRegMovBancario, "Deb"),
                         plat::offsetOf(banco::kRegMovBancario, "Cre"), plat::offsetOf(banco::kRegMovBancario, "sit"),
                         banco::kMovBancarioValido);
  s.anterior.caixa = c.antes;
  s.anterior.banco = b.antes;
  // Two amounts in cents can still add up to a stray fraction, as 0.1 + 0.2 does, so the sum is
  // rounded again.
  s.anterior.saldo = Centimos(c.antes + b.antes);
  s.caixaPeriodo = c.periodo;
  s.bancoPeriodo = b.periodo;
  return s;
}

}  // namespace

Saldos SaldoAnterior(double primeiroDia, const plat::RecordView* caixa, const plat::RecordView* banco) {
  // With no last day the period parts stay 0, and only the earlier balance is passed on.
  return saldos(primeiroDia, std::nullopt, caixa, banco).anterior;
}

Saldos SaldoAnterior(double primeiroDia) {
  // The local shares its name with the namespace caixa; this compiles because a name before :: is
  // not looked up among variables.
  const plat::RecordView caixa(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length());
  const plat::RecordView banco(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length());
  return SaldoAnterior(primeiroDia, &caixa, &banco);
}

SaldosPeriodo SaldosDoPeriodo(double primeiroDia, double ultimoDia, const plat::RecordView* caixa,
                              const plat::RecordView* banco) {
  return saldos(primeiroDia, ultimoDia, caixa, banco);
}

SaldosPeriodo SaldosDoPeriodo(double primeiroDia, double ultimoDia) {
  // Both views are opened for this one call and closed when it returns, so each call reads the
  // files anew.
  const plat::RecordView caixa(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length());
  const plat::RecordView banco(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length());
  return SaldosDoPeriodo(primeiroDia, ultimoDia, &caixa, &banco);
}

}  // namespace relatorios
