#pragma once
// The access rules of "ZivNiv.Inf": each rule belongs to one user level and names one
// control of a window, which it enables and shows or disables and hides. The bank and the
// fixed-assets windows apply the rules of the operator's level to their own controls.
#include <QString>

#include "platform/record.h"

class QAction;
class QWidget;

namespace ctl {

inline constexpr const char* kFicheiroNiveisAcesso = "ZivNiv.Inf";

struct RegNivelAcesso {
  float Nivel = 0;        // the level the rule belongs to
  QString NomeControlo;   // a control, a menu entry or a control array's name
  qint16 Activar = 0;     // -1 enable and show; anything else disable and hide
  float Activa = 0;       // the rule is in force only when exactly 1
};

inline constexpr auto kRegNivelAcesso = plat::makeLayout<RegNivelAcesso>(
    "RegNivelAcesso", 36,
    plat::field("Nivel", 4, &RegNivelAcesso::Nivel),
    plat::field("NomeControlo", 8, 20, &RegNivelAcesso::NomeControlo),
    plat::field("Activar", 28, &RegNivelAcesso::Activar),
    plat::field("Activa", 32, &RegNivelAcesso::Activa));

// Applies the rules in force for `nivel` to the window's controls, in file order (a later
// rule wins). A control matches by its objectName, case aside; a name covers the members
// "Name(i)" of an array; a menu entry or menu matches by its action's objectName. A level
// that is no number, or a missing file, applies nothing; the file is never created.
void AplicarNiveisAcesso(QWidget& janela, const QString& nivel);

// Whether a menu entry can be used: visible and enabled, and so is every menu heading
// above it (an entry under a hidden or disabled menu counts as hidden). False for none.
bool EntradaDisponivel(const QAction* entrada);

}  // namespace ctl
