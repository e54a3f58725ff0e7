#pragma once
// Designs and listings store Windows font names; these substitutions make them resolve
// to the metric twins installed here.
#include <QFont>
#include <QString>

class QLabel;
class QPaintDevice;
class QWidget;

namespace plat {
void registerFontSubstitutions();

// The boxes of the windows and listings were sized for the Windows fonts; where the face
// standing in for one is wider, a text that no longer fits its box is drawn smaller, in
// half points down to `menorPontos`, and then narrower (a condensed stretch, down to half
// width, and never below letters kMenorPixeisLegiveis wide for the size) rather than cut.
// A text that fits keeps `fonte`. Measured on `dispositivo` when given.
inline constexpr double kMenorPontosAjuste = 6.0;
inline constexpr int kMenorEstiramento = 50;
inline constexpr double kMenorPixeisLegiveis = 7.0;
QFont fonteQueCabe(const QFont& fonte, const QString& texto, double larguraPx,
                   const QPaintDevice* dispositivo = nullptr, double menorPontos = kMenorPontosAjuste);
// The text as it shows in `larguraPx` in `fonte`: whole when it fits, else cut with "…".
QString textoQueCabe(const QFont& fonte, const QString& texto, double larguraPx,
                     const QPaintDevice* dispositivo = nullptr);

// Keeps a label's or a combo box's text inside the widget: before each paint its font is
// the design font (the one it had when this was called, or set later through setFont)
// fitted to the room its current text has.
void ajustarAoTamanho(QWidget* w);
// The same for every label and combo box inside `raiz`.
void ajustarTextos(QWidget* raiz);
// The text a label under ajustarAoTamanho shows: whole when it fits its room in its fitted
// font, else cut with "…", the whole text then showing as its tooltip. Other labels: their text.
QString textoMostrado(const QLabel* l);
// The room a label or combo box gives its one line of text, pixels; -1 for other widgets
// and for labels that wrap or hold rich text.
int larguraParaTexto(const QWidget* w);
}  // namespace plat
