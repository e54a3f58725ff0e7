#pragma once
// Annulling an issued document: its header's status becomes 2; its lines, its register in
// the entity's account and the entity's totals stay as they are.
#include <QString>

#include "documents/ficheiros/documentosficheiros.h"

namespace documentos {

struct AnulacaoDocumento {
  bool ok = false;       // annulled now
  bool jaAnulado = false;  // the header was no longer valid: nothing written
  bool inexistente = false;  // no such header
  QString erro;          // the file and the reason
};

// Re-reads header n and annuls it only while it is valid.
AnulacaoDocumento AnularDocumento(qint32 n);

}  // namespace documentos
