#pragma once
// The listings the caption check prints, one table entry a listing: its window opened on
// the demo data and its preview asked for. The third parties' and documents' windows are
// listed in a file of their own, since their file names clash with the diary's.
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/hiddenlabel.h"
#include "platform/testsupport/testsupport.h"

namespace calvtest {

struct Listagem {
  const char* nome;
  // Opens its window (the caller owns it), its query made.
  std::function<QWidget*()> abrir;
  // Asks the window for the preview.
  std::function<void(QWidget*)> pedir;
  // Asks it for the print on the current printer; empty when the listing has no such route.
  std::function<void(QWidget*)> pedirImpressora = {};
  // Both: the window that asked.
  QWidget* imprimir() const {
    QWidget* w = abrir();
    if (w) pedir(w);
    return w;
  }
};

// A window's print through its hidden route label: the route set, then its click.
template <class W, class B>
W* imprimirPor(W* w, plat::RotuloOculto* B::*rota, const char* previa) {
  if (!(w->*rota)) return w;
  (w->*rota)->setCaption(QString::fromLatin1(previa));
  (w->*rota)->click();
  return w;
}

// A listing asked for through the window's route label, once `consulta` has made its query.
// The printer's caption is the other of the two the window's buttons write.
template <class W, class B>
Listagem porRota(const char* nome, std::function<void(W&)> consulta, plat::RotuloOculto* B::*rota,
                 const char* previa) {
  const char* impressora = QLatin1String(previa) == QLatin1String("0") ? "1" : "0";
  return {nome,
          [consulta]() -> QWidget* {
            auto* w = new W;
            if (consulta) consulta(*w);
            return w;
          },
          [rota, previa](QWidget* w) { imprimirPor(static_cast<W*>(w), rota, previa); },
          [rota, impressora](QWidget* w) { imprimirPor(static_cast<W*>(w), rota, impressora); }};
}

// Writes the demo data set of 20-05-2024, the day the listings are made on, into `pasta`;
// the reason when it could not be made, else empty.
QString EscreverDadosDemo(const TempProgramFolder& pasta);

std::vector<Listagem> ListagensTerceiros();
// Those of the accounts, cash, assets, reports and bank windows.
std::vector<Listagem> ListagensModulos();

}  // namespace calvtest
