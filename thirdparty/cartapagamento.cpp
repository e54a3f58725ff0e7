#include "thirdparty/cartapagamento.h"

// Filled in by the letter's owner.
ResultadoListagem EscreverCarta(const CartaDocumentos&, const ProgressoCartaFn&) { return {}; }
