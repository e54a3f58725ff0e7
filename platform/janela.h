#pragma once
// Top-level windows that open maximised. The maximised state alone is a request to the
// window manager: with none running (a bare X server, a kiosk session) the window keeps
// its design size. So the window also gets its screen's available geometry, and opens
// the same with or without a window manager.
class QWidget;

namespace plat {

// Marks `janela` maximised and gives it the available geometry of its screen; a
// minimised or full-screen state is dropped. Shows nothing: for a window whose opener
// shows it later.
void maximizar(QWidget& janela);

// maximizar(), then shows the window.
void mostrarMaximizada(QWidget& janela);

}  // namespace plat
