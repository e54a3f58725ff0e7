#include "documents/anulacaodocumento.h"

// Filled in by the files layer's owner.
AnulacaoDocumento AnularDocumento(qint32) { return {}; }
