#pragma once
// The rebuild of the account balances: every balance record of "ZIV_CCR.db_" computed
// again from the chart of accounts and the valid movements of the diary. Each account
// gets the sums of the movements booked on its own code and on every code that begins
// with it, for all years and for the current calendar year (plat::today()).
//
// The new file is built in memory and replaces the old one through a temporary file and a
// rename at the end, so a run that stops part-way leaves the old balances intact.
#include <QString>

#include <functional>

namespace contas {

struct ProgressoReconstrucao {
  enum Fase { Contas, Diario, Escrita };
  Fase fase = Contas;
  // Contas: the CodInt of the last account record seen; Diario: the movements counted so
  // far; Escrita: the balance records written so far.
  qint64 valor = 0;
  // The scale of the pass: N (accounts) for Contas and Escrita, the diary counter for Diario.
  double escala = 0;
};

// Called now and then during a run (every few thousand records and at the end of each
// pass), so a window can show the counts and yield (plat::Yielder). Returning false stops
// the run; the old balance file is then left as it was.
using ProgressoReconstrucaoFn = std::function<bool(const ProgressoReconstrucao&)>;

struct ResultadoReconstrucao {
  bool concluida = false;    // the new file is in place
  bool interrompida = false; // the callback stopped the run
  double contas = 0;         // N, the account counter: records written
  double registosDiario = 0; // the diary counter
  qint64 contados = 0;       // valid movements with a register number above 0
  qint64 somados = 0;        // of those, the ones with an account number above 0
  bool transbordo = false;   // a sum passed the range of the currency type and was held at its limit
  QString erro;              // why the file was not written
  bool falhaEscrita = false; // the new file could not be written: erro is the system's reason
  bool falhaLeitura = false; // the chart or the diary could not be read whole: erro is the
                             // failure text (file and reason), and no file was written
};

// The largest account counter a rebuild accepts; a damaged counter beyond it would make
// a file of gigabytes.
inline constexpr double kMaxContasReconstrucao = 10'000'000;

// Rows of the table that no account fills (numbers never written) get zeros, not the sums
// of every movement. A movement whose date is no date counts in the all-years sums only.
ResultadoReconstrucao ReconstruirSaldos(const ProgressoReconstrucaoFn& progresso = {});

}  // namespace contas
