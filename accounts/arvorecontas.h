#pragma once
// The account tree grid: the chart as a collapsible tree in a grid with one header row,
// one row per active account in code order, indented and styled by level. One component
// for the definition window (TipoArvore::Definicao: five columns, only the classes shown
// at load, header painted, direct children opened by the toggle) and the balances view
// (TipoArvore::Saldos: six amount columns, every level shown, the toggle opens every
// depth at each row's own height).
#include <QPixmap>
#include <QString>

#include <functional>
#include <vector>

#include "accounts/ficheiros/planocontas.h"

namespace plat {
class Grelha;
}
namespace comum { class EstilosNivel; }

namespace contas {

class ArvoreContas {
 public:
  ArvoreContas(plat::Grelha& grelha, TipoArvore tipo);

  TipoArvore tipo() const { return tipo_; }
  // The column that keeps each row's recorded height: 4 (definition) or 10 (balances).
  int colunaAltura() const { return tipo_ == TipoArvore::Definicao ? 4 : 10; }

  // Fills the empty grid from the plan (active accounts in code order). `ceder` runs after
  // each row is styled in the definition tree (the window processes its events); the
  // header is painted with `cabecalho` in the definition tree only.
  void Carregar(const std::vector<ContaPlano>& plano, const comum::EstilosNivel& estilos, const QImage& cabecalho = {},
                const std::function<void()>& ceder = {});

  // The save of the definition window: the row whose code equals the typed code gets its
  // cells rewritten, else one row is appended (no " + " marker, height column "300").
  void EscreverLinha(const QString& codigoDigitado, const RegConta& conta);
  // Sort by code text, then every account row styled again with the grid hidden.
  void OrdenarEEstilizar(const comum::EstilosNivel& estilos, const std::function<void()>& ceder = {});
  // Removes the current row; with one account row left the grid goes back to its header.
  void RemoverLinhaActual();

  // Opens or closes the branch under the current row.
  void AlternarRamo();
  // Every account row visible at its recorded height (300 when it has none).
  void ExpandirTudo();
  // Balances view: levels 1..posicao shown (0 every level), the rest hidden.
  void VerNivel(int posicao);

  // The current row is not the last and the next row is its descendant.
  bool SeguinteEDescendente() const;

  int linhasContas() const;  // account rows
  bool visivel(int linha) const;
  // The rows as the prints take them: each row's values as loaded or saved, in grid order,
  // with the row's cell styles and recorded height.
  std::vector<LinhaArvoreConta> Linhas() const;
  // The values of grid row `linha`; none for the header or a row outside the grid.
  const LinhaArvoreConta* Linha(int linha) const;

 private:
  QString codigo(int linha) const;  // column 2
  int alturaGravada(int linha) const;
  void estilizar(const comum::EstilosNivel& estilos, int linha);

  plat::Grelha& g_;
  TipoArvore tipo_;
  // Each row's values, as loaded or saved: a row's RowData is its place here plus one (0
  // none), so they follow the row when rows move.
  std::vector<LinhaArvoreConta> linhas_;
  void guardar(int linha, LinhaArvoreConta valores);
};

}  // namespace contas
