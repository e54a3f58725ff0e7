#include "thirdparty/documentospendentes.h"

// Filled in by the walk's owner.
DocumentosPendentes CalcularDocumentosPendentes(const ConsultaPendentes&) { return {}; }
