/*
 * Switches one bank movement between valid and annulled by patching its status bytes inside the
 * stored record; both public functions hand their pair of states to one helper, which checks the
 * record before it writes.
 */
#include "bank/movbancarios.h"

#include <QtEndian>

#include "platform/recordfile.h"

namespace {

constexpr int kOffSit = 65;

ResultadoEstadoMov mudarEstado(qint32 n, float de, float para) {
  ResultadoEstadoMov r;
  if (n <= 0) return r;
  const QString nome = QString::fromLatin1(kFicheiroMovBancarios);
  const int len = kRegMovBancario.length();
  {
    // The read-only look comes first because a plain RecordFile creates a missing file. The 64-bit
    // product keeps a large n from overflowing, and record n must lie wholly inside the file.
    plat::RecordFile leitura(nome, len, plat::RecordFile::ReadOnly);
    if (!leitura.isOpen() || qint64(n) * len > leitura.sizeBytes()) return r;
  }
  plat::RecordFile f(nome, len);
  QByteArray bytes = f.readRaw(n);
  const RegMovBancario m = kRegMovBancario.decode(bytes);
  if (m.NReg != n || (m.sit != de && m.sit != para)) {
    r.estado = ResultadoEstadoMov::OutroRegisto;
    return r;
  }
  // Repeating a change writes nothing.
  if (m.sit == para) {
    r.estado = ResultadoEstadoMov::JaNoEstado;
    return r;
  }
  qToLittleEndian<float>(para, bytes.data() + kOffSit);
  if (!f.writeRaw(n, bytes)) {
    r.estado = ResultadoEstadoMov::Falhou;
    r.erro = plat::writeFailureText(nome, f.errorString());
    return r;
  }
  r.estado = ResultadoEstadoMov::Feito;
  return r;
}

}  // namespace

ResultadoEstadoMov AnularMovBancario(qint32 n) { return mudarEstado(n, kMovBancarioValido, kMovBancarioAnulado); }
ResultadoEstadoMov RestaurarMovBancario(qint32 n) { return mudarEstado(n, kMovBancarioAnulado, kMovBancarioValido); }
