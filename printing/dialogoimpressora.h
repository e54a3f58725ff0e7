#pragma once
// The printer set-up dialog of the preview. Its choice becomes the program's current
// printer (impressora.h); the system's default printer is never changed. Tests install a
// stand-in, so nothing waits for a person.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace impressao {

struct EscolhaImpressora {
  QString nome;        // device name; empty keeps the current printer
  int orientacao = 0;  // 1 portrait, 2 landscape, 0 unchanged
  int copias = 0;      // number of copies; 0 unchanged
};

// Shows the set-up dialog over `pai`; nullopt when it is cancelled.
using DialogoImpressora = std::function<std::optional<EscolhaImpressora>(QWidget* pai)>;
// Installs a replacement; an empty function restores the print system's dialog.
void DefinirDialogoImpressora(const DialogoImpressora& dialogo);

// Shows the dialog and makes its choice the current printer and orientation, and with
// `copias` its number of copies the current printer's too (the windows that take only the
// printer and orientation leave the copies as they were). False when it was cancelled
// (nothing changes then).
bool ConfigurarImpressoraActual(QWidget* pai, bool copias = false);

}  // namespace impressao
