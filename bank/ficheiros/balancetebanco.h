#pragma once
// The trial balance of the bank accounts at a date, without widgets: one pass
// over the movements summing each valid movement into its account by direct
// index, then one pass over the account records 1 to the counter; the rows as
// the window shows them ("###,##0.00") and the totals of the shown values.
// BNK44 fills its grid from these and its print reads the grid back.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace plat {
class RecordView;
}

namespace banco {

// The account counter as the size of the sums: rounded to a whole number and
// kept within 0 to 32767 (codes are 16-bit); a counter that is no number gives
// 0.
qint32 ContasDoBalancete(double contador);

// The six sums of one account code.
struct SomasContaBalancete {
  double debG = 0, creG = 0;  // every valid movement up to the date
  double debDisp = 0,
         creDisp = 0;  // ... whose value date is a date up to the date
  double debAno = 0,
         creAno = 0;  // ... whose movement date lies in the current year
};

// Told now and then during the scan: the NReg of the record just read (whatever
// its state), so the window can fill its progress box and serve its events.
using ProgressoBalanceteFn = std::function<void(double nreg)>;
inline constexpr qint64 kPassoProgressoBalancete = 4096;

// Sums indexed by code 0 to `contas`. A movement counts when its sit is exactly
// 1 and its movement date's serial is at most `dia`; a movement date that is no
// date has the serial 0 (so it counts up to any later date) and counts in the
// current year `ano`. A CodInt outside 0..contas adds nothing.
std::vector<SomasContaBalancete> SomarBalancete(const plat::RecordView& movimentos, qint32 contas, double dia, int ano,
                                                const ProgressoBalanceteFn& progresso = {});

struct LinhaBalancete {
  qint16 codigo = 0;
  QString numero, banco, titular;  // trailing blanks cut
  SomasContaBalancete somas;
  double contabilistico() const { return somas.debG - somas.creG; }
  double disponivel() const { return somas.debDisp - somas.creDisp; }
};

// The accounts shown: records 1 to `contas` whose status is exactly 0 and code
// above 0, in record order, each with the sums of its own code. An account
// whose code lies beyond the sums (above the counter) has no sums to show and
// is left out.
std::vector<LinhaBalancete> LinhasBalancete(const plat::RecordView& contasBancarias, qint32 contas,
                                            const std::vector<SomasContaBalancete>& somas);

// The whole query over the program folder's files: the counter of
// "BNK_Cint.db_", the movements of "BNK_His.Db_", the accounts of
// "BNK_Base.db_"; the year is that of `hoje`. Missing files give no account or
// zero sums; nothing is created. `escala` receives the progress box's scale
// before the scan: "BNK_NHis.Db_", or the records in the file when that holds
// no count above 0. A counter of "BNK_Cint.db_" that is there but cannot be read gives no
// lines, with the file and the reason in *erro (left empty else): no balance is made.
std::vector<LinhaBalancete> CalcularBalancete(const QString& data, const QDate& hoje,
                                              const std::function<void(double escala)>& escala = {},
                                              const ProgressoBalanceteFn& progresso = {},
                                              QString* erro = nullptr);

// ---- the grid's texts ----

inline constexpr int kColunasBalancete = 10;
using TextosBalancete = std::array<QString, kColunasBalancete>;

// The six amounts of a line: general debits and credits, year debits and
// credits, book and available balance.
using ValoresBalancete = std::array<double, 6>;
ValoresBalancete ValoresLinhaBalancete(const LinhaBalancete& linha);

// Code, number, bank, holder, then the six amounts in "###,##0.00".
TextosBalancete TextosLinhaBalancete(const LinhaBalancete& linha);
// The totals row: column 3 "T O T A I S" after 21 blanks, columns 4 to 9 the
// sums of the lines' amounts, each term to the cent its cell shows (one that
// shows no number adds 0).
TextosBalancete TotaisBalancete(const std::vector<LinhaBalancete>& linhas);

}  // namespace banco
