#pragma once
// EAN-13 and EAN-8 barcode pictures for the renderer. By default the renderer draws them
// with the module patterns here; the program can hand it the barcode control's own
// picture instead (DefinirDesenhoCodigoBarras in renderizador.h), so that bars look the
// same as in the control.
#include <QImage>
#include <QString>

namespace codbar {

// The module string ("1" bar, "0" space) of a 13- or 8-digit code, check digit as given;
// empty for any other text.
QString modulos(const QString& codigo);

// The picture of a code: 121 x 84 pixels, bars of one pixel per module from x = 11, from
// y = 20 down to 64 (guard bars to 70), the digits under them; black on white.
// A null image for a code that is not 13 or 8 digits.
QImage imagem(const QString& codigo);

}  // namespace codbar
