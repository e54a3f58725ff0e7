/*
 * Keeps the chart of accounts and the account balances in two record files that share one key: an
 * account's internal number is its record number in both. NumeroRegistoConta guards the access by
 * number, turning an unusable one into 0 so that no file is touched. CriarConta takes a number
 * from the counter, starts its balance record and then writes the account. Deleting only changes
 * the status, so the record keeps its place.
 */
#include "accounts/contas.h"

#include <cmath>
#include <limits>

#include "accounts/codigos.h"
#include "platform/clock.h"
#include "platform/counters.h"
#include "platform/recordfile.h"

// The range is tested before the cast, since converting a double outside qint32 is undefined. 12
// gives 12; 0, 12.5 and NaN give 0, meaning no record.
qint32 NumeroRegistoConta(double codInt) {
  if (!std::isfinite(codInt) || codInt < 1 || codInt > std::numeric_limits<qint32>::max()) return 0;
  if (codInt != std::floor(codInt)) return 0;
  return qint32(codInt);
}

double UltimoCodInt() { return plat::readCounterVariant(QString::fromLatin1(kFicheiroContadorContas)); }

double NovoCodInt() {
  const double n = plat::nextCounterVariant(QString::fromLatin1(kFicheiroContadorContas));
  const qint32 reg = NumeroRegistoConta(n);
  if (reg == 0) return 0;
  // The balance record starts with default amounts and today's year.
  RegSaldoConta s;
  s.Ano = qint16(plat::today().year());
  plat::RecordFile f(QString::fromLatin1(kFicheiroSaldos), kRegSaldoConta.length());
  f.write(kRegSaldoConta, reg, s);
  return n;
}

// Writes the whole record with active status, so saving over a deleted account makes it active
// again.
bool GravarConta(double codInt, const QString& codigo, const QString& designacao) {
  const qint32 reg = NumeroRegistoConta(codInt);
  if (reg == 0) return false;
  RegConta c;
  c.CodInt = reg;
  c.Codigo = codigo;
  c.Designacao = designacao;
  c.Sit = kContaActiva;
  plat::RecordFile f(QString::fromLatin1(kFicheiroContas), kRegConta.length());
  return f.write(kRegConta, reg, c);
}

double CriarConta(const QString& codigo, const QString& designacao) {
  const double n = NovoCodInt();
  if (n <= 0 || !GravarConta(n, codigo, designacao)) return 0;
  return n;
}

// Reads the record first so that the code and the name survive the change of status.
bool EliminarConta(double codInt) {
  const qint32 reg = NumeroRegistoConta(codInt);
  if (reg == 0) return false;
  plat::RecordFile f(QString::fromLatin1(kFicheiroContas), kRegConta.length());
  RegConta c = f.read(kRegConta, reg);
  if (!c.existe()) return false;
  c.Sit = kContaEliminada;
  return f.write(kRegConta, reg, c);
}

RegConta LerConta(double codInt) {
  const qint32 reg = NumeroRegistoConta(codInt);
  if (reg == 0) return {};
  plat::RecordFile f(QString::fromLatin1(kFicheiroContas), kRegConta.length(), plat::RecordFile::ReadOnly);
  return f.read(kRegConta, reg);
}

// Accounts come in scan order, not by code; a caller that needs code order has to sort them.
std::vector<RegConta> LerContas(bool soActivas) {
  std::vector<RegConta> out;
  plat::scanRecords(QString::fromLatin1(kFicheiroContas), kRegConta, [&](qint64, const RegConta& c) {
    if (soActivas ? c.activa() : c.existe()) out.push_back(c);
  });
  return out;
}

// The first match wins. It tests existe(), not activa(), so being active is not required.
std::optional<RegConta> ProcurarConta(const QString& codigo) {
  const QString procurado = CodigoArmazenado(codigo);
  std::optional<RegConta> achada;
  plat::scanRecords(QString::fromLatin1(kFicheiroContas), kRegConta, [&](qint64, const RegConta& c) {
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

// Takes each scanned record unfiltered and drops the record number that the scan passes.
std::vector<RegSaldoConta> LerSaldos() {
  std::vector<RegSaldoConta> out;
  plat::scanRecords(QString::fromLatin1(kFicheiroSaldos), kRegSaldoConta,
                    [&](qint64, const RegSaldoConta& s) { out.push_back(s); });
  return out;
}
