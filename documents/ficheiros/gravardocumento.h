#pragma once
// Saving a composed document: its lines, its number, its header and, for a document to be
// received, the register in the entity's current account with the entity's totals. The
// document is checked whole before the first write; a failure names the file and the
// system's reason, and nothing after it is written.
#include <QString>

#include <vector>

#include "documents/ficheiros/somargrid.h"

namespace documentos {

struct DocumentoAGravar {
  bool pago = false;      // "Documento Recebido" (true) or "Doc. por Receber"
  int designacao = 0;     // record 1..10 of "Rec_Docs.db_"
  QString data;           // "dd-mm-yyyy"
  qint32 codint = 0;      // the entity ("IntCli")
  int tipoEntidade = 0;   // "TPZ": 1 debit, 2 credit, other: a register of 0
  QString codigo, nome, morada1, morada2, localidade, contribuinte;
  QString prefixo, funcionario, condicoes;
  std::vector<LinhaDocumento> linhas;  // the lines with the amounts SomarGrid leaves
  TotaisDocumento totais;              // the totals as SomarGrid returns them
};

struct GravacaoDocumento {
  bool ok = false;
  bool recusado = false;  // refused by the checks: nothing was written
  QString numero;         // the number the document received ("Ndoc")
  qint32 cabecalho = 0;   // its header record
  qint32 registo = 0;     // its register in "EntHis.db_" (0: paid, none)
  QString erro;           // the refusal, or the file and the reason
};

// Refused, with nothing written: a designation outside 1..10 or whose number is already
// 32767, no line, a percent that is no whole number from -32768 to 32767, an amount or total
// that is no finite number, and for a document to be received an entity with no record in
// "RecEnt.db_".
// Then in one joint save (all files or none): the lines, the designation's number (read
// again at that moment), the header; to be received, also the entity's link to its newest
// register, the register and, for an entity of type 1 or 2, its totals. A file that cannot
// be read or written stops the save with its name and reason, and nothing is written.
GravacaoDocumento GravarDocumento(const DocumentoAGravar& doc);

}  // namespace documentos
