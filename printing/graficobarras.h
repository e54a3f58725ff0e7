#pragma once
// The bar chart listing: groups side by side in bands of twelve, three bands a page, each
// group with three bars (its first three values), a segment of the line that follows its
// fourth value (a balance) from the group before, and under the bars the group's label and
// its four values as shown. The labels share one size, 10 points or the largest below at
// which every label fits. Left of each band a scale from 0 to the scale top and a legend
// that names the four value rows. The chart has fixed fonts and colours and no header.
#include <QString>

#include <array>
#include <vector>

namespace impressao {

// One group: its label, the four values as they are shown and as numbers.
struct GrupoGrafico {
  QString rotulo;
  std::array<QString, 4> textos;
  std::array<double, 4> valores{};
};

// Light cream, the colour of the button face under the labels (0x00BBGGRR).
inline constexpr double kCorCremeGrafico = 0xD7EEF6;

struct OpcoesGraficoBarras {
  QString titulo;                    // over the first band of page 1
  QString periodo;                   // the line under the title; empty: none
  std::array<QString, 4> legendas;   // captions of the four value rows
  // The pictures of the three bars, then the face under the labels (also the fourth
  // legend entry's).
  std::array<QString, 4> figuras;
  std::array<double, 4> fundosLegenda{65280, 255, 65535, kCorCremeGrafico};
  bool legendaMinusculasDepoisDaPrimeiraBanda = false;  // its picture names, from band 2 on
  bool soValoresPositivos = true;  // bars and line segments for values > 0; false: values != 0
  bool bandaVaziaDepoisDeCheia = false;  // a full band is followed by one more, even if empty
  bool legendaSaldoSemFigura = false;  // the fourth legend entry once more, without its picture
};

struct ResultadoGraficoBarras {
  qint16 paginas = 1;
  double topoEscala = 1000;
};

// The largest of the four values of all groups, when above 0; else 0.
double MaximoGrafico(const std::vector<GrupoGrafico>& grupos);
// Above the largest value by the step to the next multiple of 1000 of its nearest whole
// number (halves to even): 0 gives 1000, 1234.56 gives 1999.56, 2000 gives 3000.
double TopoEscalaGrafico(double maximo);
// The scale label of step k (0, 0.5 .. 5): the whole part of k x top / 5, as currency.
QString RotuloEscalaGrafico(double k, double topo);

// Writes the chart into `spool` (pages from 1). `saldoInicial` is where the line starts.
// Throws as GravarElemento does; the caller closes the spool.
ResultadoGraficoBarras EscreverGraficoBarras(const QString& spool, const std::vector<GrupoGrafico>& grupos,
                                             double saldoInicial, const OpcoesGraficoBarras& opcoes);

}  // namespace impressao
