#pragma once
// Reading the issued documents' files, and the print options the document windows share.
// Every read tells its failure as the text a window shows (the file and the system's
// reason); empty when read. A missing file reads as empty.
#include <QString>

#include <optional>
#include <vector>

#include "documents/ficheiros/documentosficheiros.h"
#include "printing/coreslistagem.h"

namespace documentos {

// Records 1..5 of "Rec_TxIvas.db_" as whole numbers, as many as the file holds (up to 5).
QString LerTaxasIva(std::vector<qint16>& taxas);

// "RecImp.inf": the paper model (record 1) and the copies (record 2). A file of 4 bytes
// has no copies value; a missing or empty one neither value.
struct ImpressaoDoc {
  std::optional<float> modelo;
  std::optional<float> vias;
};
QString LerImpressaoDoc(ImpressaoDoc& opcoes);
// Writes record 1 (kModeloA4 / kModeloA5) or record 2, the other 124 bytes zero; the other
// record is kept as it is.
QString GravarModeloDoc(float modelo);
QString GravarViasDoc(float vias);

// Header n of "Rec_Cab.db_"; a zero record past the end or for n below 1.
QString LerCabecalhoDoc(qint32 n, RegRecCab& cab);
// The number of headers in "Rec_Cab.db_".
QString ContarCabecalhosDoc(qint32& n);
// The lines NPLin..NULin of a header, clamped to the records of "Rec_Lin.db_" (a range
// past the end or below 1 gives what lies inside; NULin below NPLin none).
QString LerLinhasDoc(const RegRecCab& cab, std::vector<RegRecLin>& linhas);

// Record 1 of "Rec_Cor.inf"; all colours 0 and no command when the file is missing or short.
impressao::RegCorListagem LerCoresDocumento();

}  // namespace documentos
