/*
 * Rebuilds the per-entity debit and credit totals from the register file.
 * ReconstruirTotaisEntidades counts the entities, keeps the old totals in memory, sums the
 * registers in one scan, and only then writes the new file. Each failure before the write returns
 * early with a message in erro and ok still false, so the old totals are replaced only after a
 * complete read.
 */
#include "terceiros/ficheiros/reconstrucaoentidades.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "platform/programfolder.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"
#include "platform/errosistema.h"

namespace terceiros {

namespace {
using namespace enthis;
constexpr qint64 kAvisoCada = 4096;
using plat::campoLE;
}  // namespace

std::vector<SomasEntidade> SomarRegistosEntidades(const plat::RecordView& registos, qint32 n,
                                                  const std::function<void(qint64)>& lido) {
  // One element more than n, so the entity number is the index and element 0 goes unused; a
  // negative n counts as 0.
  std::vector<SomasEntidade> somas(size_t(std::max<qint32>(n, 0)) + 1);
  qint64 lidos = 0;
  registos.forEach([&](qint64, const char* p) {
    ++lidos;
    if (campoLE<float>(p + kOffSituacao) == kRegistoEntValido) {
      const qint32 e = campoLE<qint32>(p + kOffCodint);
      // The bounds test comes before the indexing because the number is read from the file and may
      // be anything.
      if (e > 0 && e <= n) {
        somas[size_t(e)].debitos += campoLE<double>(p + kOffDebito);
        somas[size_t(e)].creditos += campoLE<double>(p + kOffCredito);
      }
    }
    // Registers that are skipped count too, as lidos measures progress through the file and not
    // the sums.
    if (lido && lidos % kAvisoCada == 0) lido(lidos);
  });
  // The closing call gives the exact total: 5000 registers are told as 4096 and then 5000.
  // ReconstruirTotaisEntidades compares this last number with the file's count, so it must stay.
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
  // The new records fill the front of the file, so the tail starts at the same byte offset in the
  // old one. With 3 entities and 5 old records, records 4 and 5 are carried over.
  if (antigo.size() > out.size()) out += antigo.mid(out.size());
  return out;
}

qint32 ContarRegistosEnt() {
  const plat::RecordFile f(QString::fromLatin1(kFicheiroRegistosEntidades), kRegEntHis.length(),
                           plat::RecordFile::ReadOnly);
  return f.count();
}

ReconstrucaoTotaisEnt ReconstruirTotaisEntidades(const std::function<void(qint64)>& lido) {
  ReconstrucaoTotaisEnt r;
  const QString entidades = QString::fromLatin1(kFicheiroEntidades);
  const QString registos = QString::fromLatin1(kFicheiroRegistosEntidades);
  const QString totais = QString::fromLatin1(kFicheiroTotaisEntidades);
  // A missing file is an empty one; one that is there but cannot be read stops the run.
  const auto ilegivel = [&](const plat::RecordFile& f, const QString& nome) {
    // Returns true only for a file that exists and did not open, and sets r.erro on the way, so
    // the callers just return r.
    if (f.isOpen() || !QFileInfo::exists(f.path())) return false;
    r.erro = TextoFalhaLeitura(nome, f.errorString());
    return true;
  };
  {
    const plat::RecordFile f(entidades, kRegRecEnt.length(), plat::RecordFile::ReadOnly);
    if (ilegivel(f, entidades)) return r;
    r.entidades = f.count();
  }
  QByteArray antigo;
  {
    const plat::RecordFile f(totais, kRegEntCcr.length(), plat::RecordFile::ReadOnly);
    if (ilegivel(f, totais)) return r;
    antigo = f.readAll();
    // A short read would cut the tail that FicheiroTotaisEntidades carries over, so it stops the
    // run here.
    if (antigo.size() != f.sizeBytes()) {
      r.erro = TextoFalhaLeitura(totais, f.errorString());
      return r;
    }
  }
  std::vector<SomasEntidade> somas;
  {
    const plat::RecordView v(registos, kRegEntHis.length());
    if (!v.isOpen() && QFileInfo::exists(plat::resolvePath(registos))) {
      // Opened again as a RecordFile only to get the system's reason for the message.
      const plat::RecordFile f(registos, kRegEntHis.length(), plat::RecordFile::ReadOnly);
      r.erro = TextoFalhaLeitura(registos, f.errorString());
      return r;
    }
    somas = SomarRegistosEntidades(v, r.entidades, [&](qint64 n) {
      r.registos = n;
      if (lido) lido(n);
    });
    // A read that failed midway ends the scan short of the count.
    if (v.isOpen() && r.registos != v.count()) {
      r.erro = TextoFalhaLeitura(registos, plat::razaoSistema(EIO));
      return r;
    }
  }
  QString razao;
  if (!plat::rewriteFiles({{totais, FicheiroTotaisEntidades(somas, antigo)}}, &razao)) {
    r.erro = plat::writeFailureText(totais, razao);
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace terceiros
