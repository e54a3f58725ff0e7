#pragma once
// Text placement inside a rectangle of a drawing target, measured in the target's own
// font, and the EAN-13 check digit.
#include <QFont>
#include <QString>

#include "printing/alvo.h"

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

// The code completed with its EAN-13 check digit: the first 12 characters, as a number
// of at least 12 digits when they are one, followed by the check digit.
QString DigitoControloEAN13(const QString& codigo);
// The EAN-8 text of the code: the last 7 of the 12 digits DigitoControloEAN13 starts from,
// followed by the EAN-8 check digit of those 7 (the same text as the last 8 of the EAN-13
// text only for codes of up to 7 digits).
QString DigitoControloEAN8(const QString& codigo);
