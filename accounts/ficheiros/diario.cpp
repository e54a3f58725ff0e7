/*
 * Reads the movement diary, its counter and the document types by record number, and makes two
 * narrow changes to diary records. Single-record calls first pass their double through
 * numeroRegisto, where 0 means no record, while the list calls scan a whole file. No state is kept
 * here between calls. MudarEstadoMovimento writes to the file itself; RenumerarLigacoesBanco only
 * edits bytes that its caller supplies, so saving them is the caller's task.
 */
#include "accounts/ficheiros/diario.h"

#include <QtEndian>

#include <cmath>
#include <limits>

#include "bank/ficheiros/movbancarios.h"
#include "platform/counters.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"

namespace contas {

namespace {

// Fractions, infinities, NaN and values outside 1 to 2147483647 all give 0; the range test comes
// before the cast, which would be undefined for a larger double.
qint32 numeroRegisto(double n) {
  if (!std::isfinite(n) || n < 1 || n > std::numeric_limits<qint32>::max() || n != std::floor(n)) return 0;
  return qint32(n);
}

}  // namespace

double ContadorDiario(bool* ok, QString* razao) {
  return plat::readCounterDouble(QString::fromLatin1(kFicheiroContadorDiario), ok, razao);
}

qint32 NumeroRegistosDiario() {
  plat::RecordFile f(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly);
  return f.isOpen() ? qint32(f.sizeBytes() / kRegDiario.length()) : 0;
}

RegDiario LerMovimento(double numRegisto) {
  const qint32 n = numeroRegisto(numRegisto);
  if (n == 0) return {};
  plat::RecordFile f(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly);
  return f.read(kRegDiario, n);
}

bool MudarEstadoMovimento(double numRegisto, float estado, QString* erro) {
  const qint32 n = numeroRegisto(numRegisto);
  if (n == 0) return false;
  plat::RecordFile f(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly);
  // The 64-bit product keeps a large n from overflowing. A number past the last whole record ends
  // here, before the file is opened for writing.
  if (!f.isOpen() || qint64(n) * kRegDiario.length() > f.sizeBytes()) return false;
  f.close();
  plat::RecordFile w(QString::fromLatin1(kFicheiroDiario), kRegDiario.length());
  // Only the status bytes change; the rest of the record is written back as read.
  QByteArray bytes = w.readRaw(n);
  RegDiario r = kRegDiario.decode(bytes);
  r.Estado = estado;
  const QByteArray novo = kRegDiario.encode(r);
  // The re-encoded record serves only to give the status its stored form: its 4 bytes at offset
  // 139 are spliced into the bytes read.
  constexpr int o = plat::offsetOf(kRegDiario, "Estado"), largura = plat::widthOf(kRegDiario, "Estado");
  bytes.replace(o, largura, novo.mid(o, largura));
  if (w.writeRaw(n, bytes)) return true;
  if (erro) *erro = w.errorString();
  return false;
}

std::vector<RegDiario> LerDiario() {
  std::vector<RegDiario> out;
  plat::scanRecords(QString::fromLatin1(kFicheiroDiario), kRegDiario,
                    [&](qint64, const RegDiario& r) { out.push_back(r); });
  return out;
}

QStringList ListaTiposDocumento() {
  QStringList out;
  plat::scanRecords(QString::fromLatin1(kFicheiroDocumentos), kRegDocumento, [&](qint64, const RegDocumento& d) {
    if (d.Numero >= 1) out << d.Descricao.trimmed();
  });
  return out;
}

int PosicaoDoTipo(double tipo, int entradas) {
  // With 5 entries, type 3 gives position 2, while 0, 6 and 2.5 give -1.
  if (!std::isfinite(tipo) || tipo < 1 || tipo > entradas || tipo != std::floor(tipo)) return -1;
  return int(tipo) - 1;
}

QString DescricaoTipoDocumento(double tipo) {
  const qint32 n = numeroRegisto(tipo);
  if (n == 0) return {};
  plat::RecordFile f(QString::fromLatin1(kFicheiroDocumentos), kRegDocumento.length(), plat::RecordFile::ReadOnly);
  return f.read(kRegDocumento, n).Descricao;
}

qint64 RenumerarLigacoesBanco(QByteArray& diario, const std::unordered_map<qint32, qint32>& novoNumero) {
  const int len = kRegDiario.length();
  constexpr int offLigacao = plat::offsetOf(kRegDiario, "LigacaoBanco");
  qint64 mudadas = 0;
  // Whole records only: in 300 bytes, those at 0 and 143 are visited and the last 14 bytes stay.
  for (qsizetype p = 0; p + len <= diario.size(); p += len) {
    char* campo = diario.data() + p + offLigacao;
    const qint32 antes = banco::NumeroRegistoBanco(plat::f64(campo));
    if (antes == 0) continue;  // names no movement: nothing to follow
    const auto it = novoNumero.find(antes);
    const qint32 depois = it == novoNumero.end() ? 0 : it->second;
    // A movement that kept its number is neither rewritten nor counted.
    if (depois == antes) continue;
    qToLittleEndian<double>(double(depois), campo);
    ++mudadas;
  }
  return mudadas;
}

}  // namespace contas
