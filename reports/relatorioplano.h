#pragma once
// The two listings of the report by the chart of accounts: the full one (code, name, the
// three amounts and their shares) and the simplified one (name, and either the two amounts
// or the result), both portrait, from what the report window shows.
#include <QFont>
#include <QString>

#include <optional>
#include <vector>

#include "printing/envio.h"
#include "reports/relatoriodetalhado.h"

namespace relatorios {

// Revenue, expenses and result: of a row as its cells show them, or the window's totals.
struct MontantesPlano {
  double receitas = 0, despesas = 0, resultado = 0;
};

// One grid row of the report window as the listings read it.
struct LinhaRelatorioPlano {
  QString codigo;     // column 0: indented code, " + " when sub-accounts follow
  QString descricao;  // column 1: indented description
  QString chave;      // column 2: the trimmed code (its length is the level)
  QString receitas, despesas, resultado;  // columns 4, 5, 6 as shown ("###,##0.00")
  // The amounts those cells were written from, for the filter and the shares; none when
  // they are empty.
  std::optional<MontantesPlano> montantes;
  // The row's height in twips as its level's style left it; none: the height before.
  std::optional<double> altura;
  QFont fonte;        // column 1's font (the level's)
  qint32 corTexto = 0, corFundo = 0xFFFFFF;  // column 1's fore and back colours (RGB)
};

struct DadosRelatorioPlano {
  std::vector<LinhaRelatorioPlano> linhas;
  QString titulo;                                  // LB2
  MontantesPlano totais;                           // what TRecG, TDespG, ResG show
  QString partReceitas, partDespesas, partResultado;  // PDG, PCG, PSG
  int nivel = 0;               // Combo1's index: 0 every level, n codes of at most n characters
  bool apenasComValores = true;  // ChBx1
};

// The preview's title of both listings.
inline const QString kTituloRelatorioPlano = QStringLiteral("Demonstração de Resultados por Contas do Plano");

// Writes the listing into a new spool (a failure reported and the spool deleted: ok false).
impressao::ResultadoListagem EscreverRelatorioPlano(const DadosRelatorioPlano& dados, bool simplificado,
                                         const ProgressoRelatorioFn& progresso = {});

// Writes it, then previews it (modo 1) or prints it in portrait (modo 0; any other mode
// writes nothing). Returns true when printed. Called after each printed row with (grid row
// from 1, account rows). A call made while one is being written is refused: false.
bool ListarRelatorioPlano(const DadosRelatorioPlano& dados, bool simplificado, double modo,
                          const ProgressoRelatorioFn& progresso = {});

}  // namespace relatorios
