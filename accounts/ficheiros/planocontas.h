#pragma once
// The chart as the tree windows and the two listings show it: the active accounts in code
// order with their balances, the " + " marker of an account with sub-accounts, the rows as
// the grids hold them (indented texts, level styles, heights), the class totals and the
// percentages.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "accounts/ficheiros/contas.h"

namespace comum { class EstilosNivel; }

namespace contas {

struct ContaPlano {
  RegConta conta;
  QString codigo;             // trimmed
  int nivel = 0;              // characters of the code
  bool temSubContas = false;  // the next account in code order begins with this code
  RegSaldoConta saldo;
};

// The active accounts sorted by code as text, each with its balance record (zeros when
// comSaldos is false or the record is past the end of "ZIV_CCR.db_").
std::vector<ContaPlano> CarregarPlano(bool comSaldos);
// The same over records already read (balances: element n - 1 is record n).
std::vector<ContaPlano> MontarPlano(const std::vector<RegConta>& contas, const std::vector<RegSaldoConta>& saldos);

// Totals of the level-1 accounts (the classes); lower levels count through their class.
struct TotaisPlano {
  plat::Currency receitasGerais, despesasGerais, receitasAno, despesasAno;
  plat::Currency resultadoGeral() const { return receitasGerais - despesasGerais; }
  plat::Currency resultadoAno() const { return receitasAno - despesasAno; }
};
TotaisPlano TotaisClasses(const std::vector<ContaPlano>& plano);

// valor x 100 / total to the nearest whole number followed by "%"; nothing when the total
// is 0 or either is not a number.
std::optional<QString> TextoPercentagem(double valor, double total);
// The same of two amounts as their cells show them (each to the cent, as "###,##0.00"
// rounds it): the share the shown figures make.
std::optional<QString> PercentagemMostrada(plat::Currency valor, plat::Currency total);

// The columns of the printed revenue and expenses reports, cm: the code, the designation,
// then the edges of revenue, its share, expenses, their share, result, its share; the
// year's copy of the amounts in landscape stands kDesvioColunasAno further right. A share
// such as "-100%" in the rows' bold fonts needs its 1.2 cm.
inline constexpr double kCodigoRelatorio[2] = {0.5, 3.0};
inline constexpr double kDesignacaoRelatorio[2] = {3.0, 9.4};
inline constexpr double kColunasValores[7] = {9.5, 11.5, 12.7, 14.7, 15.9, 17.9, 19.1};
inline constexpr double kDesvioColunasAno = 9.7;
// The edges of the heading of title-style record 1 to 9 (3 spans the amounts); 0, 0 else.
constexpr std::pair<double, double> ColunaTituloRelatorio(int registo) {
  const auto& v = kColunasValores;
  switch (registo) {
    case 1: return {kCodigoRelatorio[0], kCodigoRelatorio[1]};
    case 2: return {kDesignacaoRelatorio[0], kDesignacaoRelatorio[1]};
    case 3: return {v[0], v[6]};
    case 4: return {v[0], v[1]};
    case 6: return {v[1], v[2]};
    case 5: return {v[2], v[3]};
    case 7: return {v[3], v[4]};
    case 8: return {v[4], v[5]};
    case 9: return {v[5], v[6]};
    default: return {0, 0};
  }
}

// The percentage captions of the balances view beside its six totals (PDG, PCG, PSG, PDA,
// PCA, PSA): each total's shown value over the revenue of all years; "100%" for all six
// when that revenue shows 0.
std::array<QString, 6> PercentagensTotais(const TotaisPlano& t);
// The six totals (TRecG, TDespG, ResG, TRecA, TDespA, ResA) as amounts, and as the view
// shows them ("0.00").
std::array<plat::Currency, 6> ValoresTotais(const TotaisPlano& t);
std::array<QString, 6> TextosTotais(const TotaisPlano& t);

// An amount as "###,##0.00"; and in the regional currency form ("1.234,50 €").
QString FormatarValor(plat::Currency v);
QString FormatarMoeda(double v);

// The look of a row: its level style, or the grid's own when the level has none.
struct EstiloLinhaConta {
  QString fonte = QStringLiteral("MS Sans Serif");
  qint16 tamanho = 8;
  qint16 negrito = 0, italico = 0, sublinhado = 0;
  double corFundo = 16777215;
  double corTexto = 0;
};

// One account row as the tree grid holds it.
struct LinhaArvoreConta {
  QString codigoMostrado;      // column 0: indent, code, " + "
  QString designacaoMostrada;  // column 1: indent, description
  QString codigo;              // column 2
  double codInt = 0;           // column 3
  double alturaTwips = 300;    // the height column
  EstiloLinhaConta estilo;     // of the description cell
  std::array<QString, 6> valores;  // balances view: columns 4 to 9 ("###,##0.00")
  // The amounts those columns show, for the shares the print works out; none for a row
  // that shows no amounts.
  std::optional<std::array<plat::Currency, 6>> montantes;
};

enum class TipoArvore {
  Definicao,  // the definition window: code indented 2 x (L + 2), no amounts
  Saldos,     // the balances view: code indented like the description, six amounts
};

// The rows of the tree in code order, styled by level (alturaTwips from the style's
// height, else 300).
std::vector<LinhaArvoreConta> LinhasArvore(const std::vector<ContaPlano>& plano, const comum::EstilosNivel& estilos,
                                           TipoArvore tipo);

// Level choice of the prints and the level view: list position 0 ("Todos os Níveis")
// gives 100, positions 1 to 6 the level itself.
inline int LimiteNivel(int posicao) { return posicao <= 0 ? 100 : posicao; }
QStringList ListaNiveis();  // "Todos os Níveis", "1º Nível" ... "6º Nível"

}  // namespace contas
