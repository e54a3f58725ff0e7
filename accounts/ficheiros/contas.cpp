/*
 * Turns an account's internal number into a record position and reads or writes the fixed-length
 * records of the accounts and totals files there. Because both files share that number, a new
 * account first gets its number and a zero totals record, and only then its account record. Single
 * reads and account writes pass through NumeroRegistoConta, whose 0 stops them before a file is
 * touched; listings and the code lookup scan a whole file instead.
 */
#include "accounts/ficheiros/contas.h"

#include <cmath>
#include <limits>

#include "accounts/ficheiros/codigos.h"
#include "platform/clock.h"
#include "platform/counters.h"
#include "platform/recordfile.h"

namespace contas {

qint32 NumeroRegistoConta(double codInt) {
  // The range is tested before the cast, since converting a double outside the qint32 range is
  // undefined; 2147483648 gives 0 here, and 12.5 gives 0 at the next test.
  if (!std::isfinite(codInt) || codInt < 1 || codInt > std::numeric_limits<qint32>::max()) return 0;
  if (codInt != std::floor(codInt)) return 0;
  return qint32(codInt);
}

double UltimoCodInt(bool* ok, QString* razao) {
  return plat::readCounterVariant(QString::fromLatin1(kFicheiroContadorContas), ok, razao);
}

namespace {

QString nome(const char* n) { return QString::fromLatin1(n); }

bool gravarRegisto(const char* ficheiro, qint32 n, const QByteArray& bytes, int comprimento, QString* erro) {
  const QString falha = plat::writeRecordText(nome(ficheiro), comprimento, n, bytes);
  // Success also assigns *erro, leaving it empty, so an earlier message does not survive a good
  // write.
  if (erro) *erro = falha;
  return falha.isEmpty();
}

}  // namespace

double NovoCodInt(QString* erro) {
  QString falha;
  const qint32 reg = plat::issueRecordNumber(nome(kFicheiroContadorContas), nome(kFicheiroContas), kRegConta.length(),
                                             plat::CounterForm::Variant, nullptr, &falha);
  if (reg == 0) {
    if (erro) *erro = falha;
    return 0;
  }
  RegSaldoConta s;
  // Only the year is set; the four totals keep their initial values.
  s.Ano = qint16(plat::today().year());
  if (!gravarRegisto(kFicheiroSaldos, reg, kRegSaldoConta.encode(s), kRegSaldoConta.length(), erro)) return 0;
  return reg;
}

bool GravarConta(double codInt, const QString& codigo, const QString& designacao, QString* erro) {
  const qint32 reg = NumeroRegistoConta(codInt);
  // A bad number returns false with *erro untouched, so callers can't rely on a message for every
  // failure.
  if (reg == 0) return false;
  RegConta c;
  c.CodInt = reg;
  c.Codigo = codigo;
  c.Designacao = designacao;
  c.Sit = kContaActiva;
  return gravarRegisto(kFicheiroContas, reg, kRegConta.encode(c), kRegConta.length(), erro);
}

double CriarConta(const QString& codigo, const QString& designacao, QString* erro) {
  const double n = NovoCodInt(erro);
  // The short circuit keeps the reason from NovoCodInt in *erro, as no account write follows a
  // failed issue.
  if (n <= 0 || !GravarConta(n, codigo, designacao, erro)) return 0;
  return n;
}

bool EliminarConta(double codInt, QString* erro) {
  const qint32 reg = NumeroRegistoConta(codInt);
  if (reg == 0) return false;
  // The write replaces the whole record, so the stored code and name are read first and carried
  // over. An account already deleted still passes existe() and is written again.
  RegConta c = LerConta(reg);
  if (!c.existe()) return false;
  c.Sit = kContaEliminada;
  return gravarRegisto(kFicheiroContas, reg, kRegConta.encode(c), kRegConta.length(), erro);
}

RegConta LerConta(double codInt) {
  const qint32 reg = NumeroRegistoConta(codInt);
  if (reg == 0) return {};
  plat::RecordFile f(QString::fromLatin1(kFicheiroContas), kRegConta.length(), plat::RecordFile::ReadOnly);
  return f.read(kRegConta, reg);
}

std::vector<RegConta> LerContas(bool soActivas) {
  std::vector<RegConta> out;
  plat::scanRecords(QString::fromLatin1(kFicheiroContas), kRegConta, [&](qint64, const RegConta& c) {
    if (soActivas ? c.activa() : c.existe()) out.push_back(c);
  });
  return out;
}

std::optional<RegConta> ProcurarConta(const QString& codigo) {
  const QString procurado = CodigoArmazenado(codigo);
  std::optional<RegConta> achada;
  plat::scanRecords(QString::fromLatin1(kFicheiroContas), kRegConta, [&](qint64, const RegConta& c) {
    // The scan goes on after a match; testing achada first keeps the earliest record.
    if (!achada && c.existe() && c.Codigo.trimmed() == procurado) achada = c;
  });
  return achada;
}

RegSaldoConta LerSaldo(double codInt) {
  const qint32 reg = NumeroRegistoConta(codInt);
  if (reg == 0) return {};
  plat::RecordFile f(QString::fromLatin1(kFicheiroSaldos), kRegSaldoConta.length(), plat::RecordFile::ReadOnly);
  return f.read(kRegSaldoConta, reg);
}

std::vector<RegSaldoConta> LerSaldos() {
  std::vector<RegSaldoConta> out;
  // No record is filtered out, since a skipped one would shift the later elements away from their
  // account numbers.
  plat::scanRecords(QString::fromLatin1(kFicheiroSaldos), kRegSaldoConta,
                    [&](qint64, const RegSaldoConta& s) { out.push_back(s); });
  return out;
}

}  // namespace contas
