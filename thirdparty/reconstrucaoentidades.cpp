/*
 * Recomputes each entity's debit and credit totals from the valid registers, then encodes them as
 * the bytes of a totals file. The vector passed between the two steps is indexed by entity number.
 */
#include "thirdparty/reconstrucaoentidades.h"

#include <QtEndian>

#include <cstring>

namespace {
// Offsets in the 51-byte register (entidadesficheiros.h).
constexpr int kOffCodint = 14, kOffDebito = 31, kOffCredito = 39, kOffSituacao = 47;
constexpr qint64 kAvisoCada = 4096;

template <class T>
T ler(const char* p) {
  return qFromLittleEndian<T>(p);
}
}  // namespace

std::vector<SomasEntidade> SomarRegistosEntidades(const plat::RecordView& registos, qint32 n,
                                                  const std::function<void(qint64)>& lido) {
  // Element 0 stays unused so that entity e sits at index e; an n of zero or less leaves only that
  // element.
  std::vector<SomasEntidade> somas(size_t(std::max<qint32>(n, 0)) + 1);
  qint64 lidos = 0;
  registos.forEach([&](qint64, const char* p) {
    ++lidos;
    if (ler<float>(p + kOffSituacao) == kRegistoEntValido) {
      const qint32 e = ler<qint32>(p + kOffCodint);
      if (e > 0 && e <= n) {
        somas[size_t(e)].debitos += ler<double>(p + kOffDebito);
        somas[size_t(e)].creditos += ler<double>(p + kOffCredito);
      }
    }
    if (lido && lidos % kAvisoCada == 0) lido(lidos);
  });
  // The final count is reported even when it is 0 or has just been reported at a multiple of
  // kAvisoCada.
  if (lido) lido(lidos);
  return somas;
}

QByteArray FicheiroTotaisEntidades(const std::vector<SomasEntidade>& somas, const QByteArray& antigo) {
  const int len = kRegEntCcr.length();
  const qint64 n = qint64(somas.size()) - 1;
  QByteArray out;
  out.reserve(int(std::max<qint64>(n * len, antigo.size())));
  for (qint64 e = 1; e <= n; ++e) {
    RegEntCcr r;
    r.codint = qint32(e);
    r.Debitos = somas[size_t(e)].debitos;
    r.Creditos = somas[size_t(e)].creditos;
    out += kRegEntCcr.encode(r);
  }
  // Bytes of the old file past the new records are kept, so the result is never shorter than the
  // old file.
  if (antigo.size() > out.size()) out += antigo.mid(out.size());
  return out;
}
