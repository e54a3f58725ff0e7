#pragma once
// The printer set-up dialog of the windows and the preview. Its choice becomes the
// program's current printer (impressora.h); the system's default printer is never changed.
// It offers only what the print that follows carries: the copies where they become the
// current printer's, a page range where the print takes it. Tests install a stand-in, so
// nothing waits for a person.
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace impressao {

// What the dialog offers besides the printer and its orientation.
struct OfertaImpressora {
  bool copias = false;  // the number of copies, which becomes the current printer's
  qint16 paginas = 0;   // a page range within 1..paginas; 0 offers none (the print decides)
};

struct EscolhaImpressora {
  QString nome;        // device name; empty keeps the current printer
  int orientacao = 0;  // 1 portrait, 2 landscape, 0 unchanged
  int copias = 0;      // number of copies; 0 unchanged
  // The pages chosen, within those offered; 0 and 0 for every page.
  qint16 dePagina = 0;
  qint16 atePagina = 0;
};

// Shows the set-up dialog over `pai`, offering `oferta`; nullopt when it is cancelled.
using DialogoImpressora =
    std::function<std::optional<EscolhaImpressora>(QWidget* pai, const OfertaImpressora& oferta)>;
// Installs a replacement; an empty function restores the print system's dialog.
void DefinirDialogoImpressora(const DialogoImpressora& dialogo);

// Shows the dialog and makes its choice the current printer and orientation, and, when the
// copies are offered, the current printer's number of copies too (the windows that take only
// the printer and orientation show no copies and leave them as they were). Returns the
// choice, with what was not offered left out (no copies; every page), or nullopt when it was
// cancelled (nothing changes then).
std::optional<EscolhaImpressora> ConfigurarImpressoraActual(QWidget* pai, const OfertaImpressora& oferta = {});

// The print system's dialog on `impressora`, set up for `oferta` and not shown yet: no
// print to a file, no collation; the copies hidden unless offered; the page range hidden
// unless offered, then 1..paginas with every page chosen.
std::unique_ptr<QPrintDialog> CriarDialogoImpressora(QPrinter& impressora, QWidget* pai,
                                                     const OfertaImpressora& oferta);

}  // namespace impressao
