#pragma once
// Opening a window the way every window of the program does: load it once (its
// constructor is its load step), set the members its opener hands it, show it
// modeless and bring it to the front. A window already open is not loaded again:
// its members are set again and it comes to the front. Closing a window unloads it,
// so the next opening loads it afresh.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "controls/base/propriedades.h"

namespace ctl {

class Controlo;

// The window open under that name, or nullptr.
QWidget* JanelaAberta(const QString& nome);

// Opens the window `nome`. `carregar` builds it (nullptr or an exception means it
// could not be loaded); `membros` sets what the opener copies into it, before it
// shows. A window that cannot be loaded is reported with a message
// "Não foi possível abrir a janela <nome>." and the reason, and nullptr returned.
QWidget* AbrirJanela(const QString& nome, const std::function<QWidget*()>& carregar,
                     const std::function<void(QWidget&)>& membros = {});

// Typed form: AbrirJanela<Cax>("Cax", [&](Cax& c) { c.Image2->setPicture(...); }).
// The window is built with its default constructor.
template <class W>
W* AbrirJanela(const QString& nome, const std::function<void(W&)>& membros = {}) {
  QWidget* w = AbrirJanela(
      nome, [] { return static_cast<QWidget*>(new W()); },
      [&](QWidget& j) {
        if (auto* t = qobject_cast<W*>(&j); t && membros) membros(*t);
      });
  return qobject_cast<W*>(w);
}

// Unloads every window opened through AbrirJanela at once, without their closing
// steps (tests).
void DescarregarJanelas();

// Closes through close() every window opened through AbrirJanela and every other window
// that shows, except `excepto`: each takes its own closing steps. Returns those that
// refused and stay open.
QList<QPointer<QWidget>> FecharJanelas(const QWidget* excepto);

// Creates a control of a window by its ProgID (through the control registry), names it,
// loads its design properties from the bag and places it (twips). nullptr when it
// cannot be created; the reason is appended to `erros`.
ctl::Controlo* CriarControlo(const QString& progId, QWidget* pai, const QString& nome, int left,
                             int top, int width, int height, const ctl::PropertyBag& bag,
                             QStringList* erros);
// Tells the user once, for a window, which of its controls could not be created.
void ReportarControlosEmFalta(const QString& janela, const QStringList& erros);

}  // namespace ctl
