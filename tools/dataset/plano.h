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

}  // namespace dataset
