#pragma once
// One pass over the diary ("Ziv_His.db_") for the period summaries, the maps and the
// account reports: the record rule, the sums per group and the period totals, and, when
// asked, the counted movements kept for a listing. Only the fields a pass uses are read
// from the bytes.
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "accounts/ficheiros/diario.h"
#include "platform/memoriagrande.h"
#include "platform/recordscan.h"

namespace relatorios {

// How a sum takes each amount: as an 8-byte float, in four-decimal fixed point, or in
// cents after every addition (half away from zero, as "###,##0.00" read back rounds).
enum class ModoSoma { Real, Moeda, Centimos };

enum class Agrupamento {
  Nenhum,     // period totals (and kept rows) only
  Dia,        // group i: the day desde + i
  Mes,        // group i: the i-th calendar month from the month of desde
  Ano,        // group i: the year of desde + i
  DiaSemana,  // 7 groups, Sunday first
  Semana,     // group k: the k-th week (Sunday to Saturday) from the week of desde
  Conta,      // group c: the account of internal number c (1 to contas)
};

// Which counted movements a pass takes by their amounts.
enum class Valores { Todos, ComReceita, ComDespesa };

// The record rule. A movement counts when its status is exactly 0, its register number is
// above 0, the day serial of its date (0 for a text that is no date) lies in
// [desde, ate], and, where both bounds are set, its code (trailing blanks removed) lies in
// [contaDe, contaAte] by character code and its document type in [tipoDe, tipoAte].
struct RegraDiario {
  double desde = 1, ate = 0;
  std::optional<QString> contaDe, contaAte;
  std::optional<double> tipoDe, tipoAte;
  Valores valores = Valores::Todos;
};

// The bounds of an account range as the filter panel hands them over: when both texts
// are equal, the upper becomes that code followed by "z", which takes in the account and
// every account whose code begins with it. Returns whether it appended.
bool AlargarContaAte(const QString& contaDe, QString& contaAte);

// The period of a range of years: 01-01 of the first to 31-12 of the last. A bound that is
// no year from 100 to 9999, or a first year after the last, gives an empty period (no
// group, no movement).
RegraDiario PeriodoAnos(double anoDe, double anoAte);

struct Grupo {
  double receita = 0, despesa = 0;
};

// A counted movement kept by the pass, in file order.
struct MovimentoMantido {
  qint64 registo = 0;  // record number in the file
  int serial = 0;      // day serial of its date
  plat::Currency receita, despesa;
};

struct PedidoVarrimento {
  RegraDiario regra;
  Agrupamento agrupamento = Agrupamento::Nenhum;
  int contas = 0;  // Agrupamento::Conta: the highest internal number grouped
  ModoSoma somaGrupos = ModoSoma::Real;
  ModoSoma somaTotais = ModoSoma::Moeda;
  bool manterMovimentos = false;
  // Called now and then (about every 50 ms, and once at the end) with the register number
  // of the last record whose status and number pass, then the event loop gets a turn
  // (plat::Yielder). Without it the pass does not yield. A window that passes it guards
  // itself while the pass runs (no second run, its close deferred).
  std::function<void(double registo)> progresso;
  // Called for each counted movement in file order with its record's bytes (valid during
  // the call only): a caller that copies what it shows reads the file once.
  std::function<void(const MovimentoMantido& m, const char* bytes)> aoContar;
};

struct ResultadoVarrimento {
  std::vector<Grupo> grupos;  // one per group of the grouping, in calendar order
  double totalReceitas = 0, totalDespesas = 0;  // of every counted movement
  qint64 contados = 0;
  plat::VetorGrande<MovimentoMantido> movimentos;
  std::shared_ptr<const plat::RecordView> diario;  // with kept rows: the file they decode from
  bool lido = true;  // false when the file was missing or could not be read to its end

  // The whole record of kept movement i (a zero record when out of range).
  contas::RegDiario movimento(size_t i) const;
};

// Number of groups of a grouping over the rule's period: 0 for a reversed one by day, week
// or year; by month the calendar months from the month of desde to that of ate (so 0 once
// ate lies in an earlier month); always 7 by weekday; `contas` by account.
qint64 NumeroGrupos(Agrupamento a, const RegraDiario& r, int contas = 0);

// The pass over the diary of the program folder, or over the records of a view.
ResultadoVarrimento VarrerDiario(const PedidoVarrimento& pedido);
ResultadoVarrimento VarrerDiario(std::shared_ptr<const plat::RecordView> diario, const PedidoVarrimento& pedido);

// Column 0 of group i: "dd-mm-yyyy" (day), "JAN 2024" (month), "2024" (year),
// "Domingo" (weekday), the week number in the year of desde counting on past its end
// (week), the internal number (account).
QString RotuloGrupo(Agrupamento a, const RegraDiario& r, qint64 i);

}  // namespace relatorios
