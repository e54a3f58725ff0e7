#include "thirdparty/defcarta.h"

// Filled in by the letter's owner.
DefCarta DefCartaPredefinida() { return {}; }
QString LerDefCarta(const QString&, DefCarta&) { return {}; }
QString GravarDefCarta(const QString&, const DefCarta&) { return {}; }
