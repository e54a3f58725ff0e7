#pragma once
// A user at the keyboard and mouse of one window. The window is shown and made active,
// so focus moves and focus events happen as on a desktop; every key goes to whatever has
// the focus after the previous key, and a click goes through the window to the point
// under the mouse (a click that gives the focus behaves as a real one).
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace calvtest {

class Utilizador {
 public:
  // Shows `janela` (a top-level window), makes it active and waits until it is.
  explicit Utilizador(QWidget& janela);

  // False when the window could not be made active: the test cannot type into it.
  bool activa() const { return activa_; }
  // The widget that has the focus now (QApplication::focusWidget()).
  static QWidget* foco();

  // Types the text key by key. "\n" is Enter, "\t" Tab, "\b" Backspace; any other
  // character is that key with its text.
  void escrever(const QString& texto);
  // One key without text (arrows, Home, Delete...), or with modifiers.
  void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
  // A left click at `ponto` of `controlo` (its centre when null), through the window.
  void clicar(QWidget* controlo, QPoint ponto = {});
  // Clicks into `controlo` and types `texto` there.
  void escreverEm(QWidget* controlo, const QString& texto);

 private:
  void enviar(Qt::Key k, const QString& texto, Qt::KeyboardModifiers m);
  QWidget* janela_;
  bool activa_ = false;
};

}  // namespace calvtest
