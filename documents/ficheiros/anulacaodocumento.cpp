#include "documents/ficheiros/anulacaodocumento.h"

#include <QFileInfo>

#include "platform/recordbytes.h"
#include "platform/recordfile.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

AnulacaoDocumento AnularDocumento(qint32 n) {
  AnulacaoDocumento r;
  const QString f = QString::fromLatin1(kFicheiroCabecalhosDoc);
  if (const QString razao = terceiros::RazaoIlegivel(f); !razao.isEmpty()) {
    r.erro = terceiros::TextoFalhaLeitura(f, razao);
    return r;
  }
  QByteArray bytes;
  {
    // Read again now: the header may have been annulled since it was shown.
    const plat::RecordFile cabecalhos(f, kRegRecCab.length(), plat::RecordFile::ReadOnly);
    if (!cabecalhos.isOpen() && QFileInfo::exists(cabecalhos.path())) {  // a failed open is no missing header
      r.erro = terceiros::TextoFalhaLeitura(f, cabecalhos.errorString());
      return r;
    }
    if (n < 1 || n > cabecalhos.count()) {
      r.inexistente = true;
      return r;
    }
    bytes = cabecalhos.readRaw(n);
  }
  if (!kRegRecCab.decode(bytes).valido()) {
    r.jaAnulado = true;
    return r;
  }
  // Only the status changes: the other bytes go back as they were read.
  RegRecCab anulado;
  anulado.Sit = kDocumentoAnulado;
  r.erro = plat::writeRecordText(f, kRegRecCab.length(), n, plat::ComCampos(kRegRecCab, bytes, anulado, {"Sit"}));
  r.ok = r.erro.isEmpty();
  return r;
}

}  // namespace documentos
