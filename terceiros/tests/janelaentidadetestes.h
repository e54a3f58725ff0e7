#pragma once
// What the tests of the entity windows (TRC33, TRC34/TRC35) do with them: read a grid's
// column, choose an entity by its name and query it.
#include <QStringList>

#include "platform/grelha.h"
#include "terceiros/janelaentidade.h"

namespace janelaentidadetestes {

// Column c of the grid's rows, from row 1.
inline QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

// The row of that name chosen and its query for the period the window offers.
inline void consultar(terceiros::JanelaEntidade& w, const QString& nome) {
  for (int r = 1; r < w.Grid1->Rows(); ++r)
    if (w.Grid1->TextMatrix(r, 1) == nome) w.Grid1->setRow(r);
  w.EscolherEntidade();
  w.Botao1_Click();
}

}  // namespace janelaentidadetestes
