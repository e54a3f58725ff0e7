#include "thirdparty/balanceteentidades.h"

// Filled in by the trial balance's owner.
BalanceteEntidades CalcularBalanceteEntidades(const QString&, TipoBalancete) { return {}; }
