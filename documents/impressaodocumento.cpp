#include "documents/impressaodocumento.h"

// Filled in by the printer's owner.
ResultadoListagem EscreverDocumento(const DocumentoImpresso&, const OpcoesImpressaoDocumento&) { return {}; }
QString DocumentoGuardado(qint32, DocumentoImpresso& doc) { doc = {}; return {}; }
