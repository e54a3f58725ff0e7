#pragma once
// The balances of one bank account over its movements ("BNK_His.Db_"): debits, credits and
// balance of all its valid movements, of those of the current year and of the current
// month, the book balance and the available balance (movements with a value date).
#include <QDate>

#include "bank/ficheiros/movbancarios.h"
#include "platform/record.h"

namespace plat {
class RecordView;
}

namespace banco {

struct SaldosConta {
  plat::Currency debG, creG;        // every valid movement of the account
  plat::Currency debA, creA;        // movement date in the current year
  plat::Currency debM, creM;        // ... and in the current month
  plat::Currency debDisp, creDisp;  // value date is a date (a future one counts)
  qint64 movimentos = 0;            // movements counted

  plat::Currency salG() const { return debG - creG; }
  plat::Currency salA() const { return debA - creA; }
  plat::Currency salM() const { return debM - creM; }
  plat::Currency contabilistico() const { return salG(); }
  plat::Currency disponivel() const { return debDisp - creDisp; }
  // Points of the nine small figures: 8 once the debits or the available credits pass
  // 999999, else 10.
  int tamanhoLetra() const;
};

// A movement counts when its CodInt is the account's and its status exactly 1. A movement
// date that is no date counts in the general block only. One pass over the view.
SaldosConta CalcularSaldosConta(const plat::RecordView& movimentos, qint16 codInt, const QDate& hoje);
// The same over "BNK_His.Db_" on plat::today(); zeros when the file is missing.
SaldosConta CalcularSaldosConta(qint16 codInt);

}  // namespace banco
