#pragma once
// The demo chart of accounts, shared by the chart generator and the diary generator (the
// diary books its movements on these accounts).
#include <QString>

#include <vector>

namespace dataset {

struct ContaDemo {
  QString codigo;
  QString designacao;
  bool eliminada = false;  // kept in the file with Sit 2
};

// The accounts in file order: record n of "ZIV_Base.db_" is element n - 1, so the
// internal number of an account is its index + 1.
const std::vector<ContaDemo>& planoDemo();

// The largest chart the scaled model makes: four levels (codes of one to four digits) under
// the two classes, revenue and expenses, less the branch below the deleted account.
inline constexpr qint64 kMaximoContasPlano = 2 + 2 * 10 + 2 * 100 + 2 * 1000 - (10 + 100);

// A chart of about `contas` accounts (at most kMaximoContasPlano): the demo chart first,
// then the sub-accounts a larger association keeps, added level by level to four levels
// and spread evenly over the classes; `contas` at or below the demo chart's size gives the
// demo chart. Every account's parent codes are in it.
std::vector<ContaDemo> planoEmEscala(qint64 contas);

}  // namespace dataset
