#pragma once
// The print of the documents due: a letter to the entity on the first page (a request for
// payment, or a letter sending a payment), the documents listed inside it and on as many
// pages as needed, the closing lines and "Página Nº i de N" on every page.
#include <functional>
#include <vector>

#include "printing/envio.h"
#include "terceiros/ficheiros/defcarta.h"
#include "terceiros/ficheiros/documentospendentes.h"

namespace terceiros {

struct CartaDocumentos {
  bool pagar = false;   // "Documentos por Pagar": amounts as currency, sums with the sign turned
  qint32 entidade = 0;  // codint of the chosen entity (0: empty address lines)
  DefCarta textos;      // the panel's fields as they stand
  std::vector<LinhaPendente> linhas;  // the documents grid's rows
  // Beside each row, its amounts: the payment letter's figures come from them (a row
  // without them leaves those cells out).
  std::vector<ValoresPendente> valores;
};

// Called after each row: (rows printed, rows).
using ProgressoCartaFn = std::function<void(int feitas, int total)>;

impressao::ResultadoListagem EscreverCarta(const CartaDocumentos& c, const ProgressoCartaFn& progresso = {});

}  // namespace terceiros
