#pragma once
// Qt's own texts (message-box buttons, file, colour, font and print dialogs) in Portuguese.
#include <QList>
#include <QString>

class QTranslator;

namespace plat {

// Loads Qt's Portuguese catalogues from `pasta` (empty: Qt's translations folder) and
// installs them on the application, European Portuguese first, then plain Portuguese, then
// Brazilian for the texts the others lack. Debian has European Portuguese only in the
// older full catalogue "qt_pt_PT", without the newer texts such as the standard buttons,
// so the Brazilian "qtbase_pt_BR" fills those. Returns the translators installed (owned by
// the application), none when no catalogue is there: Qt then keeps its English texts.
QList<QTranslator*> instalarTraducoesQt(const QString& pasta = {});

}  // namespace plat
