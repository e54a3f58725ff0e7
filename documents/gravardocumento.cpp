#include "documents/gravardocumento.h"

// Filled in by the files layer's owner.
GravacaoDocumento GravarDocumento(const DocumentoAGravar&) { return {}; }
