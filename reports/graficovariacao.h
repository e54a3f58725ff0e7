#pragma once
// The variation chart: balance lines over twelve places on a squared background, with a
// scale symmetric about a zero line, written as print elements on one page of a spool.
// The day-by-day balance prints and the yearly listings draw it; they differ in the scale
// rule, the lines charted, the place that carries the end labels and their progress.
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "printing/coreslistagem.h"

namespace relatorios {

inline constexpr int kLugaresGrafico = 12;

// How the scale top follows the largest magnitude M (R is M to the nearest whole number,
// halves to even).
enum class RegraEscala {
  MilharInteiro,  // the next whole thousand above R: 3000 gives 4000, 2999.4 gives 3000
  ComFraccao,     // M raised by 1000 less R's remainder by 1000: 1234.56 gives 1999.56
};
double TopoEscalaVariacao(double maior, RegraEscala regra);

// The largest of 0 and the magnitudes of the values (a value that is no number counts 0).
double MaiorMagnitude(const std::vector<double>& valores);

// One line that can be charted.
struct LinhaVariacao {
  QString rotulo;  // the end label
  double cor = 0;  // Windows colour (0x00BBGGRR)
  std::array<double, kLugaresGrafico> valores{};
  std::array<QString, kLugaresGrafico> textos;  // the value row, when this line is charted alone
};

// The steps of the drawing, for a progress bar; n as given.
enum class EtapaGrafico {
  Titulo,            // before the title
  AntesQuadrados,    // before background row n (1..21, the first 11 above the zero line)
  DepoisQuadrados,   // after background row n
  Escala,            // after the scale
  RotuloLugar,       // before the label of place n (1..12)
  Lugar,             // before the segments of place n
  Fim,               // after the lines
  PassoEscala,       // after scale step n (1..22, the first 11 above the zero line)
  DepoisRotuloLugar, // after the label of place n
  DepoisLugar,       // after the segments of place n
};

struct GraficoVariacao {
  QString titulo;
  std::array<QString, kLugaresGrafico> lugares;  // the place labels
  std::vector<LinhaVariacao> linhas;
  int escolha = 0;   // 0: every line; k: line k (from 1) alone, with its value row
  int lugarFim = 0;  // the place (1..12) whose points carry the end labels; any other: none
  double maior = 0;  // the largest magnitude the scale holds (MaiorMagnitude)
  RegraEscala regra = RegraEscala::MilharInteiro;
  impressao::RegCorListagem cores;  // colours 1 and 2 the place labels, 3 and 4 the value row
  qint16 tamanhoLugares = 10;  // the place labels' font size, bold or not, and command
  bool negritoLugares = true;
  QString comandoLugares;
  std::function<void(EtapaGrafico etapa, int n)> progresso;
};

// Where the end labels stand: label i wants its text centred at desejadas[i]; labels whose
// texts would overlap (centres closer than `passo`) are spread `passo` apart around the
// middle of what they want, and all are kept between `minimo` and `maximo`. Returns the
// centres in the order given.
std::vector<double> CentrosRotulosFim(const std::vector<double>& desejadas, double passo, double minimo,
                                      double maximo);

// Writes the chart on `pagina` of `spool` (x 2 to 20 cm, y 5 to 17.5 cm) and returns the
// scale top. Throws as GravarElemento does.
double DesenharGraficoVariacao(const QString& spool, qint16 pagina, const GraficoVariacao& g);

}  // namespace relatorios
