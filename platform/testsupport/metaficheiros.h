#pragma once
// Tiny metafile fixtures, written byte by byte: a 200 x 100 picture whose left half is a
// filled rectangle and whose right half is left undrawn (WMF), or the mirror of it (EMF,
// the right half drawn). Colours are 0x00BBGGRR.
#include <QByteArray>

namespace calvtest {

// A placeable WMF, 96 units to the inch, window 200 x 100, the rectangle (0, 0)-(100, 100).
QByteArray wmfMeiaCaixa(quint32 cor);
// An EMF whose frame is 200 x 100 pixels at 96 dpi, the rectangle (100, 0)-(200, 100).
QByteArray emfMeiaCaixa(quint32 cor);

}  // namespace calvtest
