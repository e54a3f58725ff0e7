#pragma once
// The two prints of the day-by-day balance window, each one portrait page under the
// listing header: the line chart of all nine lines or of one, and the table of the twelve
// months with the chart of all nine over it and the legend of the accounts.
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "printing/envio.h"
#include "reports/graficovariacao.h"

namespace relatorios {

// What the prints take from the window: the texts its grid shows and, beside them, the
// amounts the computation put there (never read back from the texts).
struct DadosVariacao {
  QString titulo;                                // LB1's caption
  QString data;                                  // Txt1's text: its month carries the end labels
  std::array<QString, 10> cabecalhos;            // grid row 0
  std::vector<std::array<QString, 10>> linhas;   // grid rows 1.., as shown
  std::vector<std::array<double, 10>> valores;   // the amount each cell of `linhas` shows

  // Cell (linha from 0, coluna) of grid rows 1..; empty outside the grid.
  QString celula(size_t linha, int coluna) const {
    return linha < linhas.size() && coluna >= 0 && coluna < 10 ? linhas[linha][size_t(coluna)] : QString();
  }
  // Its amount; 0 outside the grid.
  double valor(size_t linha, int coluna) const {
    return linha < valores.size() && coluna >= 0 && coluna < 10 ? valores[linha][size_t(coluna)] : 0.0;
  }
};

// The nine lines of a variation chart from grid columns 1 to 9 under `rotulos`, with line
// `conta` chosen (0 every line) and the largest magnitude over every row of the lines
// charted; the caller sets the places, their end and the scale rule.
GraficoVariacao LinhasDoGrafico(const DadosVariacao& d, const std::array<QString, 9>& rotulos, int conta);

// The progress of a print, in hundredths of its strip.
using ProgressoVariacaoFn = std::function<void(int feito)>;

// The chart of every line (conta 0) or of line `conta` (1..9) alone, with its value row.
impressao::ResultadoListagem EscreverGraficoVariacaoDiaria(const DadosVariacao& dados, int conta,
                                                const ProgressoVariacaoFn& progresso = {});
// The chart of all nine lines, the table of grid rows 1 to 12 as the months, the legend.
impressao::ResultadoListagem EscreverTabelaVariacao(const DadosVariacao& dados, const ProgressoVariacaoFn& progresso = {});

// Writes the page, then previews it (modo 0) or prints it (any other mode), the printer
// in portrait either way. True when printed. A failure has been told to the user with the
// file and the system's reason; a call made while a page is being written is refused.
bool ListarGraficoVariacao(const DadosVariacao& dados, int conta, double modo,
                           const ProgressoVariacaoFn& progresso = {});
bool ListarTabelaVariacao(const DadosVariacao& dados, double modo, const ProgressoVariacaoFn& progresso = {});

// ---- what every variation print shares ----

// The colours of the lines 11, 12, 21, 22, 24, 25, 42, 48 and 88 (0x00BBGGRR).
inline constexpr double kCoresLinhasVariacao[9] = {130000, 16776960, 65280, 255, 16761087, 65535, 16711935, 33023, 49152};
// One page written by `escrever` into a new spool; a failure has been told and the spool
// is gone.
impressao::ResultadoListagem EscreverPaginaVariacao(const std::function<void(const QString& spool)>& escrever);
// The page `escrever` gives, previewed (modo 0) or printed, the printer in portrait; true
// when printed. One page at a time among all the variation prints.
bool ListarPaginaVariacao(const QString& titulo, double modo, const std::function<impressao::ResultadoListagem()>& escrever);
// The fixed legend of the nine lines under the table (y 26.1 to 27.4).
void EscreverLegendaVariacao(const QString& spool, qint16 pagina, double corTexto);

}  // namespace relatorios
