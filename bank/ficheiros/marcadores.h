#pragma once
// The "-->" marker removal of the cash maintenance (Cax41). It rewrites the cash movements
// and the bank movements, so it lives in the bank files layer, which stands on the cash one.
#include <QString>
#include <QtGlobal>

namespace banco {

struct ResultadoMarcadores {
  bool ok = false;
  QString erro;             // the file that could not be rewritten and why
  qint64 caixaAlterados = 0;  // records of "CaxHis.db_" whose Historico changed
  qint64 bancoAlterados = 0;  // records of "BNK_His.Db_" whose document number changed
};
// Removes every "-->" from Historico of each cash movement and from the document number
// of each bank movement; each file is rewritten whole through a temporary file and a
// rename (plat::rewriteFile), the cash file first. A missing file is passed over.
ResultadoMarcadores RemoverMarcadores();

}  // namespace banco
