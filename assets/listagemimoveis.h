#pragma once
// The asset listings: the grid rows of an asset window as they stand, under the header
// designed for the listings, with the carried and final sums of the complete forms.
#include <QString>
#include <QStringList>

#include <vector>

#include "assets/ficheiros/imoveis.h"
#include "printing/envio.h"

namespace imobilizado {

enum class ListagemImoveis {
  EmUsoCompleta,     // the assets in use, ten columns with sums
  EmUsoSimples,      // code, quantity and description
  AbatidosCompleta,  // the written-off assets
  AbatidosSimples,
  Adquiridos,        // the assets acquired between dates
};

// The cell of a life or an age as printed, from the years it shows: " ano" after 1,
// " anos" after any other number, nothing for 0.
QString TextoAnosImovel(const QString& celula, int anos);

// 40 rows a page. The assets in use and those acquired break after the 40th row, so 40
// rows leave a second page with the head and the totals; the written-off ones break
// before the 41st. The complete forms and the assets acquired carry three sums from page
// to page ("A transportar") to the end ("Totais"); the simple forms have none.
// Writes the listing into a new spool, in the listing colours of "ZivCrLst.inf". `linhas`
// holds each grid row's cells by grid column; `valores` beside it the amounts the sums add
// and the years of its life and age cells (a row without them adds nothing and says no
// years).
impressao::ResultadoListagem ImprimirListagemImoveis(ListagemImoveis tipo, const QString& titulo,
                                          const std::vector<QStringList>& linhas,
                                          const std::vector<SomasImovel>& valores);

}  // namespace imobilizado
