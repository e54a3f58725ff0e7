#pragma once
// The two prints of the cash sheet (of a day, of a period): portrait, 40 rows a page with
// the two sides in the halves, and landscape, 24 rows a page in ruled column boxes with
// the totals carried to the next page. Both read what the sheet's window shows.
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "printing/envio.h"

namespace caixa {

struct DadosImpressaoFolha {
  // The grid's data rows (from its row 2), columns 0 to 9 as shown: receipt number,
  // description, document, amount; the same four of a payment; receipt date, payment date.
  std::vector<std::array<QString, 10>> linhas;
  // Beside each row, the receipt's and the payment's amount as columns 3 and 7 show them,
  // none for a side without an entry: which sides are printed, and what the totals add
  // (never the texts).
  std::vector<std::array<std::optional<double>, 2>> valores;
  QString subtitulo;  // the sheet's title line
  double EntradasAnteriores = 0;
  double SaidasAnteriores = 0;
  double TotalRecebimentos = 0;
  double TotalPagamentos = 0;
  bool entreDatas = false;  // the sheet of a period: its captions and number format

  double saldoAnterior() const { return EntradasAnteriores - SaidasAnteriores; }
  double saldoSeguinte() const { return saldoAnterior() + (TotalRecebimentos - TotalPagamentos); }
};

impressao::ResultadoListagem ImprimirFolhaCaixaVertical(const DadosImpressaoFolha& dados,
                                             const impressao::ProgressoListagemFn& progresso = {});
impressao::ResultadoListagem ImprimirFolhaCaixaHorizontal(const DadosImpressaoFolha& dados,
                                               const impressao::ProgressoListagemFn& progresso = {});

}  // namespace caixa
