#pragma once
// The diary listings' grid and print: the query's rows written into the listing grid, the
// header-click sort with its running balance, and the paged print through the shared page
// frame. The query itself is in consultadiario.h.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "accounts/ficheiros/consultadiario.h"
#include "printing/envio.h"

namespace plat {
class FonteLinhas;
class Grelha;
class LinhaGrelha;
}

namespace contas {

// What a query put into the listing grid.
struct PreenchimentoDiario {
  size_t linhas = 0;
  TotaisDiario totais;
  bool revelarLigacoes = false;  // a link mark asks for columns 11 and 12
  QString erro;  // the diary could not be read: the failure text (file and reason); no rows
  // The listed rows as values, which the grid draws on demand: the result a window keeps
  // for its print. Null when nothing was listed for a failure.
  std::shared_ptr<const plat::FonteLinhas> resultado;
};
// The query of the listing window into its grid: reads the diary, the chart's names and,
// on the valid listing, the cash and bank files; gives rows 1..n (Rows becomes n + 1) the
// cells of each listed movement, made from its record in the diary file when a row is
// shown, sorted or read, and the link cells their colours. The grid's source keeps per row
// only its record's place, its running balance and its marks; a header sort of every row
// sorts those by the values the cells show, and SomaGrid adds the movements' amounts.
PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& grelha, const FiltroDiario& filtro, const QStringList& tipos);
// The same in its two steps: the list the query reads (LerListaDiario), then the rows it
// writes (the chart's names read with them).
PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& grelha, ListaDiario lista, const QStringList& tipos);
// The same from a query read before (LerDadosGrelhaDiario).
PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& grelha, const DadosGrelhaDiario& dados, const QStringList& tipos);
// The same without a copy: the grid shares what was read.
PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& grelha, std::shared_ptr<const DadosGrelhaDiario> dados,
                                          const QStringList& tipos);

// The movement (register) number of listing-grid row `row`, from the query's row it stands
// for in the present order (a header sort moves it with its row), whatever its cells hold
// now; empty for a row the query's rows do not give the grid, or a record gone or holding
// no whole positive number.
std::optional<qint32> NumeroMovimentoDaLinha(const plat::Grelha& grelha, int row);

// The grid's running balance (SomaGrid): column 9 of rows 1..n = the sum of the rows'
// amounts (RowData, revenue minus expense) in the present order, so that it agrees with
// the balance the query wrote. Nothing with no movement row. On the rows of a query it adds
// the movements' amounts from their records and is kept with the rows, not as texts.
void SomaGrid(plat::Grelha& grelha);
// The sort of a header click on column `coluna`: keys from the redirected column
// ("Data" to 10; on the valid listing "Receita" to 13 and "Despesa" to 14) to the last
// column, ascending, numbers as numbers; then SomaGrid. A column outside the grid does
// nothing.
void OrdenarPorCabecalho(plat::Grelha& grelha, int coluna, ModoDiario modo);

// --- print ----------------------------------------------------------------------------

struct DadosImpressaoDiario {
  ModoDiario modo = ModoDiario::Validos;
  std::vector<QStringList> linhas;  // columns 0..9 of grid rows 1..n, in grid order
  // Or the rows made as they are printed: numeroLinhas of them, row i's columns 0..9 into
  // the line (linhas is then not read).
  size_t numeroLinhas = 0;
  std::function<void(size_t i, plat::LinhaGrelha& linha)> linha;
  QString desde, ate;
  QString paginaDe, paginaAte;      // Txt1, Txt2
};
// The rows of a listing grid (1..Rows - 1) in their present order, each made when printed:
// a row the query's `resultado` still gives the grid from that result, a row holding texts
// of its own from them.
void LinhasDaGrelha(DadosImpressaoDiario& dados, const plat::Grelha& grelha,
                    std::shared_ptr<const plat::FonteLinhas> resultado);
// The same with the grid's own source as the result.
void LinhasDaGrelha(DadosImpressaoDiario& dados, const plat::Grelha& grelha);

// Title and period line of the listing.
QString TituloDiario(ModoDiario modo, const QString& desde, const QString& ate);
QString LinhaPeriodoDiario(const QString& desde, const QString& ate);

// Writes the listing into a new spool: 34 rows a page, header block of "poccab.inf",
// title, period line and column titles on every page, rows only on pages of the range,
// "Página Nº p de n" under the last row of each page. res.listaPaginas is the range.
impressao::ResultadoListagem ImprimirDiario(const DadosImpressaoDiario& dados, const impressao::ProgressoListagemFn& progresso = {});

}  // namespace contas
