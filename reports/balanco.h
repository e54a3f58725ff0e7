#pragma once
// The association's balance: the nine fixed lines (cash, banks, the three kinds of third
// parties, members' fees, fixed assets, accumulated depreciation, net result) at one date,
// or day by day and month by month. One engine: each source is one scan placing its dated
// amounts into the buckets of a period scheme; the callers differ in the scheme, the
// rounding and the sign.
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "reports/esquemaperiodos.h"

namespace balanco {

// The lines, in the order of the trial balance.
enum LinhaBalanco { Caixa, Bancos, Clientes, Fornecedores, SectorPublico, Socios, Imobilizado,
                    Amortizacoes, Resultado, kLinhasBalanco };

struct ValoresBalanco {
  std::array<double, kLinhasBalanco> linhas{};  // euros, whole cents
  double totalDebito = 0, totalCredito = 0;
  QString erro;  // a source that could not be read: the file and the reason, and no figures
};

// ---- the engine: one scan per source, its amounts placed into the scheme's buckets ------

// How a line adds an amount: to cents after each addition (the sum formatted "###,##0.00"
// and read back), exactly, or through the general number form (15 significant digits).
// A sum that is no finite number keeps the value it had, as a failed step does.
enum class Soma { Centimos, Exacta, Geral };
double Somar(double valor, double parcela, Soma soma);

// What a scan hands to ProgressoBalanco::passo: the count of records taken so far against
// the record count, or the own number of the record just taken. Only a change of the whole
// percentage reaches the caller; a total of 0 draws nothing.
enum class Passos { Contagem, NumeroRegisto };

// A line per bucket of a scheme, as the balance shows it: entry k is the line at the end
// of period k, bucket 0 included (the sum of buckets 0..k, added by the line's rule).
using LinhaPeriodos = std::vector<double>;

// "CaxHis.db_": valid movements (status 0, own number above 0), amount in less amount out.
LinhaPeriodos LinhaCaixa(const EsquemaPeriodos& esquema, Soma soma, Passos passos,
                         const ProgressoBalanco& progresso = {});
// "BNK_His.Db_": valid movements (status 1, own number above 0) by their movement date,
// debit less credit.
LinhaPeriodos LinhaBancos(const EsquemaPeriodos& esquema, Soma soma, Passos passos,
                          const ProgressoBalanco& progresso = {});

// "EntHis.db_" gathered per entity of "RecEnt.db_" (valid registers, entity numbers bound
// by the entity file's record count), then added per active entity by its type.
struct LinhasTerceiros {
  LinhaPeriodos clientes, fornecedores, sectorPublico;
};
// passivoACredito: suppliers and the state as credit less debit (the trial balance), else
// as debit less credit like the customers. passosEntidades: the entity scan is a phase of
// its own too (the entity file's record count plus one, a step per entity record).
LinhasTerceiros LinhasDeTerceiros(const EsquemaPeriodos& esquema, Soma soma, bool passivoACredito,
                                  Passos passos, const ProgressoBalanco& progresso = {},
                                  bool passosEntidades = false);

// "IMBBas.db_": the active assets acquired up to the bound, by acquisition date, with their
// accumulated depreciation at the year of the scheme's bound (RegraAmortizacao), negative.
// By years, each bucket takes the depreciation at its own year instead (bucket 0 the year
// before the first), and only from the year after the acquisition on: an asset whose
// acquisition date is no date has age 0 and adds no depreciation.
struct LinhasImobilizado {
  LinhaPeriodos imobilizado, amortizacoes;
};
LinhasImobilizado LinhasDoImobilizado(const EsquemaPeriodos& esquema, Soma soma);

// ---- the computations -------------------------------------------------------------------

// The balance at a date text "dd-mm-yyyy" (no date: serial 0): every line in cents after
// each addition, suppliers and the state as credit less debit, the members from their
// record history. Reads the program folder and writes nothing; a missing file adds nothing.
ValoresBalanco CalculoBalanco(const QString& data, const ProgressoBalanco& progresso = {});

// The day-by-day balance of a date's month: rows 1..31 of ten columns as the window's grid
// shows them ("00" label, then lines 11, 12, 21, 22, 24, 25, 42, 48, 88 as "###,##0.00").
// Cash and bank per day of the month, summed exactly; the other lines per month of the
// year in rows 1..M (M the date's month; later rows show zero), third parties as debit less
// credit, the members from their text history; the result is the sum of the cells shown.
// `valores` holds beside each cell the amount it shows (column 0 is 0), for the prints
// and totals.
struct BalancoDiario {
  QString titulo;
  std::array<std::array<QString, 10>, 31> celulas;
  std::array<std::array<double, 10>, 31> valores{};
  QString erro;  // a source that could not be read: the file and the reason, and no figures
};
BalancoDiario CalcularBalancoDiario(const QString& data, const ProgressoBalanco& progresso = {});

}  // namespace balanco
