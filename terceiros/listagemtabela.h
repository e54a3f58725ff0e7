#pragma once
// The page frame of the third parties' table prints: on every page the header designed for
// the listings ("poccab.inf"), the title and the column titles, then the rows, 0.5 cm each
// as the window shows them, and "Página Nº p de n" one row height under the page's last
// row. A page is closed as soon as it holds its rows, so a full last page is followed by
// a page with its head alone; no rows make page 1 of 1.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "printing/envio.h"
#include "printing/paginacao.h"

namespace terceiros {

// What one table print writes.
struct TabelaListagem {
  QString titulo;
  int linhasPagina = 0;
  // Writes the column titles of page `pagina` over the rows (they start at 5.5 cm), in the
  // column titles' look.
  std::function<void(const QString& spool, qint16 pagina, const impressao::EstiloElemento& estilo)> titulos;
  std::vector<impressao::ColunaListagem> celulas;  // a row's cells, left to right
};

// Writes `linhas` rows, row i's texts from linha(i), into a new spool in the listing colours
// of "ZivCrLst.inf".
impressao::ResultadoListagem ImprimirTabela(const TabelaListagem& tabela, size_t linhas,
                                 const std::function<QStringList(size_t)>& linha, const impressao::ProgressoListagemFn& progresso);

template <size_t N>
impressao::ResultadoListagem ImprimirTabela(const TabelaListagem& tabela, const std::vector<std::array<QString, N>>& linhas,
                                 const impressao::ProgressoListagemFn& progresso) {
  return ImprimirTabela(
      tabela, linhas.size(), [&](size_t i) { return QStringList(linhas[i].begin(), linhas[i].end()); }, progresso);
}

}  // namespace terceiros
