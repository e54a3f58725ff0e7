#pragma once
// The asset listings: the grid rows of an asset window as they stand, under the header
// designed for the listings, with the carried and final sums of the complete forms.
#include <QString>
#include <QStringList>

#include <vector>

#include "accounts/listagensplano.h"

enum class ListagemImoveis {
  EmUsoCompleta,     // the assets in use, ten columns with sums
  EmUsoSimples,      // code, quantity and description
  AbatidosCompleta,  // the written-off assets
  AbatidosSimples,
  Adquiridos,        // the assets acquired between dates
};

// Writes the listing into a new spool, in the listing colours of "ZivCrLst.inf". `linhas`
// holds each grid row's cells by grid column.
ResultadoListagem ImprimirListagemImoveis(ListagemImoveis tipo, const QString& titulo,
                                          const std::vector<QStringList>& linhas);
