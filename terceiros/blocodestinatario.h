#pragma once
// The addressee block of the letters and statements sent to an entity: the address
// window's frame reduced to four corner marks by white masks, the fold mark at the left
// edge of the sheet, and the form of address, name, two address lines and town inside
// it, placed for a window envelope. The statement of current account and the payment
// letter print it alike.
#include <QString>

#include "printing/coreslistagem.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace terceiros {

struct Destinatario {
  QString prefixo;  // form of address ("Exmº Sr.")
  QString nome;
  QString morada1, morada2;
  QString localidade;
};

// The lines of an entity's record, trailing blanks removed.
Destinatario DestinatarioDe(const RegRecEnt& entidade);

// The lines of entity `codint` of "RecEnt.db_" (annulled or not). A number that names no
// record (not whole, 0, negative, past the end, the file missing) gives empty lines; no
// record before the first is ever read.
Destinatario LerDestinatario(double codint);

// Writes the block on `pagina` of the spool, in this order: the frame (colours 3/4/5 of
// the listing colours), the four white masks, the fold mark at 9.6 cm, then the five
// lines. Throws as GravarElemento does when the spool cannot be written.
void EscreverBlocoDestinatario(const QString& spool, qint16 pagina, const Destinatario& d,
                               const impressao::RegCorListagem& cores);

}  // namespace terceiros
