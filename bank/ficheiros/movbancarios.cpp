/*
 * Switches one bank movement between valid and annulled by patching the status in its stored
 * record, and strips a text from the document numbers of the whole file. Annulling and restoring
 * share one routine and differ only in the pair of states they pass. The forms that take just a
 * number open a joint save and commit it themselves; the form given a joint save leaves the commit
 * to its caller.
 */
#include "bank/ficheiros/movbancarios.h"

#include <QFileInfo>
#include <QtEndian>

#include "platform/jointsave.h"
#include "platform/programfolder.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"

namespace banco {

namespace {

constexpr int kOffSit = plat::offsetOf(kRegMovBancario, "sit");

ResultadoEstadoMov mudarEstado(plat::JointSave& s, qint32 n, float de, float para) {
  ResultadoEstadoMov r;
  if (n <= 0) return r;
  const QString nome = QString::fromLatin1(kFicheiroMovBancarios);
  const int len = kRegMovBancario.length();
  if (!QFileInfo::exists(plat::resolvePath(nome))) return r;  // never created here
  const qint32 total = s.count(nome, len);
  if (!s.failure().isEmpty()) {  // a file that cannot be read is no missing movement
    r.estado = ResultadoEstadoMov::Falhou;
    r.erro = s.failure();
    return r;
  }
  if (n > total) return r;
  QByteArray bytes = s.readRaw(nome, len, n);
  const RegMovBancario m = kRegMovBancario.decode(bytes);
  // Tested before the JaNoEstado case, so a status of 0 or 3, say, is refused as OutroRegisto and
  // never overwritten.
  if (m.NReg != n || (m.sit != de && m.sit != para)) {
    r.estado = ResultadoEstadoMov::OutroRegisto;
    return r;
  }
  if (m.sit == para) {
    r.estado = ResultadoEstadoMov::JaNoEstado;
    return r;
  }
  // Only the four bytes at offset 65 change; the rest goes back exactly as read, with no decoding
  // and encoding of the texts.
  qToLittleEndian<float>(para, bytes.data() + kOffSit);
  if (!s.writeRaw(nome, len, n, bytes)) {
    r.estado = ResultadoEstadoMov::Falhou;
    r.erro = s.failure();
    return r;
  }
  r.estado = ResultadoEstadoMov::Feito;
  return r;
}

ResultadoEstadoMov mudarEstado(qint32 n, float de, float para) {
  plat::JointSave s;
  ResultadoEstadoMov r = mudarEstado(s, n, de, para);
  // Only Feito has a write to commit; a commit that fails turns it into Falhou.
  if (r.ok()) {
    if (const QString erro = s.commit(); !erro.isEmpty()) {
      r.estado = ResultadoEstadoMov::Falhou;
      r.erro = erro;
    }
  }
  return r;
}

}  // namespace

ResultadoEstadoMov AnularMovBancario(plat::JointSave& s, qint32 n) {
  return mudarEstado(s, n, kMovBancarioValido, kMovBancarioAnulado);
}
ResultadoEstadoMov AnularMovBancario(qint32 n) { return mudarEstado(n, kMovBancarioValido, kMovBancarioAnulado); }
ResultadoEstadoMov RestaurarMovBancario(qint32 n) { return mudarEstado(n, kMovBancarioAnulado, kMovBancarioValido); }

bool RetirarDosNDoc(std::string_view texto, qint64& alterados, QString& erro) {
  return plat::RetirarDoCampo(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length(),
                              plat::offsetOf(kRegMovBancario, "NDoc"), plat::widthOf(kRegMovBancario, "NDoc"), texto,
                              alterados, erro);
}

}  // namespace banco
