#include "platform/testsupport/teclado.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace calvtest {

Utilizador::Utilizador(QWidget& janela) : janela_(janela.window()) {
  janela_->show();
  QApplication::setActiveWindow(janela_);
  activa_ = QTest::qWaitForWindowActive(janela_);
}

QWidget* Utilizador::foco() { return QApplication::focusWidget(); }

void Utilizador::enviar(Qt::Key k, const QString& texto, Qt::KeyboardModifiers m) {
  // Press and release each go to the focus of their moment: the press may move it.
  if (QPointer<QWidget> alvo = foco()) QTest::sendKeyEvent(QTest::Press, alvo, k, texto, m);
  if (QPointer<QWidget> alvo = foco()) QTest::sendKeyEvent(QTest::Release, alvo, k, texto, m);
  // A person is slower than the event loop: whatever the key queued runs before the next.
  QCoreApplication::processEvents();
}

void Utilizador::escrever(const QString& texto) {
  for (const QChar c : texto) {
    if (c == u'\n') enviar(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    else if (c == u'\t') enviar(Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
    else if (c == u'\b') enviar(Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
    else {
      const QChar maiuscula = c.toUpper();
      const bool letra = c.isLetter();
      const Qt::Key k = Qt::Key(maiuscula.unicode());
      enviar(k, QString(c), letra && c == maiuscula ? Qt::ShiftModifier : Qt::NoModifier);
    }
  }
}

void Utilizador::tecla(Qt::Key k, Qt::KeyboardModifiers m) { enviar(k, QString(), m); }

void Utilizador::clicar(QWidget* controlo, QPoint ponto) {
  if (!controlo) return;
  if (ponto.isNull()) ponto = controlo->rect().center();
  QWindow* w = janela_->windowHandle();
  if (!w) return;
  // Through the window: Qt finds the widget under the point and gives it the focus.
  const QPoint p = controlo->mapTo(janela_, ponto);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
  QCoreApplication::processEvents();
}

void Utilizador::escreverEm(QWidget* controlo, const QString& texto) {
  clicar(controlo);
  escrever(texto);
}

}  // namespace calvtest
