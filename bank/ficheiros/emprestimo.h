#pragma once
// The loan calculator's table: the constant payment at the end of each month that repays an
// amount with its interest, and the months with their running totals. No widgets.
#include <QString>
#include <QStringList>

#include <vector>

namespace banco {

// The format of every amount of the table and of the payment and interest labels.
inline const QString kFormatoEmprestimo = QStringLiteral("###,###,##0.00");
// The longest term computed: more would grow the table without bound.
inline constexpr double kMesesEmprestimoMax = 1200;

struct MesEmprestimo {
  int mes = 0;
  double pagamento = 0;     // |A|, full precision
  double totalPago = 0;     // |A| added month by month
  double abater = 0;        // principal part, to the cent
  double totalAbatido = 0;  // the principal parts to date
  double porAbater = 0;     // amount less what was repaid
  double juros = 0;         // interest part, to the cent
  double totalJuros = 0;    // the interest parts to date, to the cent
};

struct TabelaEmprestimo {
  bool calculado = false;  // false: no payment (0 months, a term not computed, no number)
  double pagamento = 0;    // |A|
  std::vector<MesEmprestimo> meses;
};

// Amount, annual rate (above 1 a percentage, else a fraction) and months. The months run
// 1 up to the whole part of `meses`; the payment uses `meses` as given. A rate of 0
// repays amount / months a month. A payment that cannot be computed, or a term that is not
// finite or above kMesesEmprestimoMax, gives no months.
TabelaEmprestimo CalcularEmprestimo(double montante, double taxa, double meses);

// The eight cells of a month as the table shows them (in the program locale).
QStringList TextosMesEmprestimo(const MesEmprestimo& m);
// The payment as shown beside the inputs: "0,00" when none was computed.
QString TextoPagamentoEmprestimo(const TabelaEmprestimo& t);
// The total interest as shown beside the inputs: the bare "0" before the first month.
QString TextoJurosEmprestimo(const TabelaEmprestimo& t);

}  // namespace banco
