#pragma once
// The two computations behind the cash sheet (of a day, of a period) and the month
// table, without widgets: the windows fill their grids and labels from these.
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "cash/ficheiros/caixabytes.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/memoriagrande.h"

namespace plat {
class LinhaGrelha;
class RecordView;
}

namespace caixa {

// Told now and then during a scan (records done, records in the file), so a window can
// move its progress bar and serve its events; never once per record.
using ProgressoCaixaFn = std::function<void(qint64 feitos, qint64 total)>;
inline constexpr qint64 kPassoProgressoCaixa = 8192;

// ---- the cash sheet ----

struct ConsultaFolhaCaixa {
  QString desde, ate;          // the sheet's first and last day as typed, both included
  bool ordenarPorData = false; // the sheet of a period lists each side by date
};

// An entry of the sheet: the record's values, its texts kept in the sheet (FolhaCaixa::Data,
// NDoc, Historico read them).
struct LinhaFolhaCaixa {
  qint32 registo = 0;  // the record number it was read from
  quint8 nData = 0, nDoc = 0, nHistorico = 0;  // the texts' stored lengths
  double VEnt = 0, VSai = 0;
  qint64 texto = 0;  // where its Data, NDoc and Historico follow each other in the texts
};

// The entries' Data, NDoc and Historico are kept in the sheet (TextosCaixa).
struct FolhaCaixa : caixabytes::TextosCaixa<LinhaFolhaCaixa> {
  // Each side in its order; the running number of an entry is its index + 1.
  plat::VetorGrande<LinhaFolhaCaixa> recebimentos, pagamentos;
  double EntradasAnteriores = 0;  // VEnt of the valid records dated before the first day
  double SaidasAnteriores = 0;    // VSai of the same records
  double TotalRecebimentos = 0;   // VEnt of the listed receipts
  double TotalPagamentos = 0;     // VSai of the listed payments

  double saldoAnterior() const { return EntradasAnteriores - SaidasAnteriores; }
  double saldoSeguinte() const { return saldoAnterior() + (TotalRecebimentos - TotalPagamentos); }
  // Data rows of the grid: the longer side.
  size_t linhas() const { return std::max(recebimentos.size(), pagamentos.size()); }

  // Grid row k (from 0) of the sheet: the k-th receipt and the k-th payment side by side
  // (number, description, document, amount of each), then the receipt's and the
  // payment's date; a side without a k-th entry leaves its cells empty.
  void Linha(size_t k, plat::LinhaGrelha& linha) const;
};

// One pass in record order. A record counts only when its Sit is exactly 0 (NReg is not
// looked at). Dated before the first day: both amounts go to the sums brought forward,
// whatever its Mov. Dated within the days: Mov 1 is listed as a receipt (VEnt only),
// Mov 2 as a payment (VSai only), any other Mov nowhere. Dates are compared as the cash
// book compares them (CompararDatasCaixa). Reversed bounds list nothing.
FolhaCaixa CalcularFolhaCaixa(const plat::RecordView& caixa, const ConsultaFolhaCaixa& c,
                              const ProgressoCaixaFn& progresso = {});
// The same over "CaxHis.db_" (an empty sheet when it is missing).
FolhaCaixa CalcularFolhaCaixa(const ConsultaFolhaCaixa& c, const ProgressoCaixaFn& progresso = {});

// Each side ordered by its date's serial text as the grid's ascending sort orders it
// (numbers by value, before other texts); entries of one date keep their order.
void OrdenarDatasFolhaCaixa(FolhaCaixa& folha);

// ---- the month table ----

struct LinhaMesCaixa {
  int dia = 0;           // 1..days of the month
  QString data;          // "dd-mm-yyyy"
  double entradas = 0;
  double saidas = 0;
  double soma = 0;       // receipts minus payments from day 1 through this day
  double saldo = 0;      // previous balance + soma
};

struct MesCaixa {
  bool calculado = false;  // false: no month to compute (year empty, or outside 100..9999, month outside 1..12)
  double saldoAnterior = 0;
  std::vector<LinhaMesCaixa> linhas;
  double resultado = 0;    // receipts minus payments of the whole month
  double saldoSeguinte() const { return saldoAnterior + resultado; }
};

// The valid records (Sit exactly 0) by the serial of their date (0 when it is no date):
// before the month into the previous balance, within it into its day; after it nowhere.
// soDiasComMovimentos leaves out the days whose two sums are both 0. `ano` is the year
// as typed.
MesCaixa CalcularMesCaixa(const plat::RecordView& caixa, int mes, const QString& ano, bool soDiasComMovimentos,
                          const ProgressoCaixaFn& progresso = {});
MesCaixa CalcularMesCaixa(int mes, const QString& ano, bool soDiasComMovimentos,
                          const ProgressoCaixaFn& progresso = {});

}  // namespace caixa
