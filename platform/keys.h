#pragma once
// Keys and mouse buttons as the windows see them: the old virtual-key codes, the
// shift state (1 Shift, 2 Ctrl, 4 Alt), the button mask (1 left, 2 right, 4 middle)
// and the character code of a key press in the single-byte code page.
#include <QKeyEvent>
#include <Qt>

namespace plat {

qint16 codigoTecla(const QKeyEvent* e);
qint16 estadoShift(Qt::KeyboardModifiers m);
qint16 botaoRato(Qt::MouseButtons b);
qint16 codigoCaracter(const QKeyEvent* e);

}  // namespace plat
