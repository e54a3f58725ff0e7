/*
 * Each function returns an empty value and touches no file; those with an output argument first
 * reset it, so nothing a caller held there before the call survives.
 */
#include "documents/documentos.h"

// Filled in by the files layer's owner.
QString LerTaxasIva(std::vector<qint16>& taxas) { taxas.clear(); return {}; }
QString LerImpressaoDoc(ImpressaoDoc& opcoes) { opcoes = {}; return {}; }
QString GravarModeloDoc(float) { return {}; }
QString GravarViasDoc(float) { return {}; }
QString LerCabecalhoDoc(qint32, RegRecCab& cab) { cab = {}; return {}; }
QString ContarCabecalhosDoc(qint32& n) { n = 0; return {}; }
QString LerLinhasDoc(const RegRecCab&, std::vector<RegRecLin>& linhas) { linhas.clear(); return {}; }
RegCorListagem LerCoresDocumento() { return {}; }
