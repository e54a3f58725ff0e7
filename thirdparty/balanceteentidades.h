#pragma once
// The trial balance of the entities at a date: each listed entity's debits and credits up
// to and including the date, summed from its valid registers in one pass, its debit or
// credit balance and the running sum of the balances, sorted by type and name.
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace plat {
class RecordView;
}

// Which entities are listed: all, the customers (type 1) or the suppliers (type 2). The
// sums run over every entity's registers in each.
enum class TipoBalancete { Todas, Clientes, Fornecedores };

// The 9 cells of a row: Tipo, Entidade, Tipo (name), Debitos, Créditos, Saldo Dev.,
// Saldo Cre, Soma, Codint.
inline constexpr int kColunasBalancete = 9;
using LinhaBalancete = std::array<QString, kColunasBalancete>;

struct BalanceteEntidades {
  std::vector<LinhaBalancete> linhas;  // sorted, with balances and the running sum
  QString erro;                        // a file that could not be read, and why
};

// The register just read (record number) of how many; called now and then and at the end.
using ProgressoBalanceteFn = std::function<void(qint64 registo, qint64 total)>;

BalanceteEntidades CalcularBalanceteEntidades(const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso = {});
// The same over views of "EntHis.db_" and "RecEnt.db_" already open (a view that is not
// open counts as an empty file).
BalanceteEntidades CalcularBalanceteEntidades(const plat::RecordView& registos, const plat::RecordView& entidades,
                                              const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso = {});

// The type name of a type code in the given balance (empty outside its table).
QString NomeTipoBalancete(TipoBalancete tipo, double codigo);
