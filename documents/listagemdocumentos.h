#pragma once
// The printed list of issued documents (the window's rows as shown): on every page the
// header designed for it ("RecCab2.inf"), the title, the period and eight column titles,
// then up to 42 rows; "Página nº p de n" one row height under the page's last row. A page
// is closed as soon as it holds 42 rows, so 42 rows print a second page with its head alone.
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "printing/envio.h"

namespace documentos {

inline constexpr const char* kCabecalhoListaDocumentos = "RecCab2.inf";
inline constexpr int kColunasListagemDocumentos = 8;
inline constexpr int kLinhasPaginaDocumentos = 42;
// Date, entity, designation, number, gross, discounts, VAT, total: as the grid shows them.
using LinhaListagemDocumentos = std::array<QString, kColunasListagemDocumentos>;

// Writes the listing into a new spool in the listing colours; no rows make one page,
// page 1 of 1. `desde` and `ate` are the period's texts as typed.
impressao::ResultadoListagem ImprimirDocumentosEmitidos(const std::vector<LinhaListagemDocumentos>& linhas, const QString& desde,
                                             const QString& ate);
// The same of `linhas` rows, row i made by linha(i) as it is written.
impressao::ResultadoListagem ImprimirDocumentosEmitidos(qint64 linhas, const std::function<LinhaListagemDocumentos(qint64)>& linha,
                                             const QString& desde, const QString& ate);

}  // namespace documentos
