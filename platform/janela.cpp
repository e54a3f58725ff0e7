#include "platform/janela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plat {

void maximizar(QWidget& janela) {
  QScreen* ecra = janela.screen();
  if (!ecra) ecra = QGuiApplication::primaryScreen();
  // The geometry first: the state change must be the last word for a window manager.
  if (ecra) janela.setGeometry(ecra->availableGeometry());
  janela.setWindowState((janela.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                        Qt::WindowMaximized);
}

void mostrarMaximizada(QWidget& janela) {
  janela.ensurePolished();
  maximizar(janela);
  janela.show();
}

}  // namespace plat
