#pragma once
// The balance brought forward: the money in cash ("CaxHis.db_") and in the bank accounts
// ("BNK_His.Db_") before the first day of a period.
#include <memory>

#include "platform/recordscan.h"

namespace relatorios {

// x to two decimals, halves away from zero: what "###,##0.00" written and read back
// gives (plat::roundHalfAway at 2 places), without a text on the common path.
double Centimos(double x);

struct Saldos {
  double caixa = 0, banco = 0, saldo = 0;  // each in cents; saldo = Centimos(caixa + banco)
};

// The valid movements dated before primeiroDia (a day serial): the cash ones with status
// exactly 0 and the bank ones with status exactly 1, each with a number above 0, by the
// movement date (a date that is no date counts as serial 0); every part is brought to
// cents after each movement. A missing file adds nothing; a read that fails ends that
// file's part with what it had. Writes nothing.
Saldos SaldoAnterior(double primeiroDia);
// The same over given views (tests, benchmarks); a null view adds nothing.
Saldos SaldoAnterior(double primeiroDia, const plat::RecordView* caixa, const plat::RecordView* banco);

// The balance before a period and the movements within it, from one read of each file.
struct SaldosPeriodo {
  Saldos anterior;  // as SaldoAnterior(primeiroDia) gives it
  // The same valid movements dated from primeiroDia to ultimoDia (both counted), each
  // part in cents after each movement; nothing when the last day lies before the first.
  double caixaPeriodo = 0, bancoPeriodo = 0;
};
SaldosPeriodo SaldosDoPeriodo(double primeiroDia, double ultimoDia);
SaldosPeriodo SaldosDoPeriodo(double primeiroDia, double ultimoDia, const plat::RecordView* caixa,
                              const plat::RecordView* banco);

}  // namespace relatorios
