#pragma once
// Text placement inside a rectangle of a drawing target, measured in the target's own
// font, and the EAN-13 check digit.
#include <QFont>
#include <QString>
#include <QStringList>

#include "printing/alvo.h"

namespace impressao {

// The x at which a text is centred between x1 and x2.
double XCentrado(AlvoDesenho& alvo, const QString& texto, double x1, double x2);
// The x at which a text ends at x2.
double XDireita(AlvoDesenho& alvo, const QString& texto, double x2);
// The y at which a text is centred between y1 and y2.
double YCentrado(AlvoDesenho& alvo, const QString& texto, double y1, double y2);

// Width and height of a text after the target takes the font name, size, bold and italic
// of `fonte` (its underline stays as it was). The target keeps that font.
double LarguraTextoFonte(AlvoDesenho& alvo, const QFont& fonte, const QString& texto);
double AlturaTextoFonte(AlvoDesenho& alvo, const QFont& fonte, const QString& texto);

// The largest whole point size from `maior` down to `menor` at which every text fits a box
// `largura` cm wide as the renderer fits texts (0.12 cm to spare), on the screen and at a
// printer's resolution; `menor` when even that is too wide. A row of labels written at it
// keeps one size: the renderer shrinks none of them on its own. Without a running
// QGuiApplication (no fonts to measure) it is `maior`.
qint16 TamanhoQueCabe(const QStringList& textos, double largura, FonteAlvo fonte, qint16 maior, qint16 menor);

// A free-length text for a box `largura` cm wide, measured as TamanhoQueCabe does: one line
// at the largest whole size from `maior` down to `menor` at which it fits; else two lines
// broken between words, as even as they can be, at the largest size at which both fit;
// else those two lines at `menor` (one, when the text has no blank to break at).
struct TextoEmLinhas {
  QStringList linhas;
  qint16 tamanho = 0;
};
TextoEmLinhas TextoEmDuasLinhas(const QString& texto, double largura, const FonteAlvo& fonte, qint16 maior,
                                qint16 menor);

// The code completed with its EAN-13 check digit: the first 12 characters, as a number
// of at least 12 digits when they are one, followed by the check digit.
QString DigitoControloEAN13(const QString& codigo);
// The EAN-8 text of the code: the last 7 of the 12 digits DigitoControloEAN13 starts from,
// followed by the EAN-8 check digit of those 7 (the same text as the last 8 of the EAN-13
// text only for codes of up to 7 digits).
QString DigitoControloEAN8(const QString& codigo);

}  // namespace impressao
