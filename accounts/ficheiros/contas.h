#pragma once
// The chart of accounts files: the accounts ("ZIV_Base.db_"), the counter of internal
// account numbers ("ZIVBaseInt.db_") and the revenue and expense totals of each account
// ("ZIV_CCR.db_"). Record n of the accounts and of the totals belongs to internal number n.
#include <QString>

#include <optional>
#include <vector>

#include "platform/record.h"

namespace contas {

inline constexpr const char* kFicheiroContas = "ZIV_Base.db_";
inline constexpr const char* kFicheiroContadorContas = "ZIVBaseInt.db_";
inline constexpr const char* kFicheiroSaldos = "ZIV_CCR.db_";

inline constexpr float kContaActiva = 0;
inline constexpr float kContaEliminada = 2;
inline constexpr int kLarguraCodigo = 12;

struct RegConta {
  double CodInt = 0;    // internal number = record number; 0 in a record that holds no account
  QString Codigo;       // digits
  QString Designacao;
  float Sit = 0;        // 0 active, 2 deleted

  bool existe() const { return CodInt > 0; }
  bool activa() const { return existe() && Sit == kContaActiva; }
};

inline constexpr auto kRegConta = plat::makeLayout<RegConta>(
    "RegConta", 74,
    plat::field("CodInt", 0, &RegConta::CodInt),
    plat::field("Codigo", 8, kLarguraCodigo, &RegConta::Codigo),
    plat::field("Designacao", 20, 50, &RegConta::Designacao),
    plat::field("Sit", 70, &RegConta::Sit));
static_assert(kRegConta.contiguous());

struct RegSaldoConta {
  plat::Currency ReceitasGerais;
  plat::Currency DespesasGerais;
  plat::Currency ReceitasAno;
  plat::Currency DespesasAno;
  qint16 Ano = 0;  // year the record was created; 0 when written by the rebuild

  plat::Currency resultadoGeral() const { return ReceitasGerais - DespesasGerais; }
  plat::Currency resultadoAno() const { return ReceitasAno - DespesasAno; }
};

inline constexpr auto kRegSaldoConta = plat::makeLayout<RegSaldoConta>(
    "RegSaldoConta", 34,
    plat::field("ReceitasGerais", 0, &RegSaldoConta::ReceitasGerais),
    plat::field("DespesasGerais", 8, &RegSaldoConta::DespesasGerais),
    plat::field("ReceitasAno", 16, &RegSaldoConta::ReceitasAno),
    plat::field("DespesasAno", 24, &RegSaldoConta::DespesasAno),
    plat::field("Ano", 32, &RegSaldoConta::Ano));
static_assert(kRegSaldoConta.contiguous());

// The record number an internal number stands for: a whole number from 1 to 2^31 - 1,
// else 0 (no account), so a damaged value never addresses a record.
qint32 NumeroRegistoConta(double codInt);

// The last internal number issued (0 when none has been).
double UltimoCodInt(bool* ok = nullptr, QString* razao = nullptr);

// Issues the next internal number: the counter plus 1, but never below the accounts
// file's whole records + 1 (plat::issueRecordNumber), written back in the narrowest
// integer form, then a zero balance record of the current year at that number.
// Returns 0 when the counter or the balance record cannot be written, with the file and
// the system's reason in *erro.
double NovoCodInt(QString* erro = nullptr);

// Writes the account at record CodInt with Sit 0 (create, update, or reactivate a
// deleted account). Codigo and Designacao are cut to their widths. False when CodInt
// names no record or the write fails (then *erro holds the file and the reason).
bool GravarConta(double codInt, const QString& codigo, const QString& designacao, QString* erro = nullptr);

// A new account: NovoCodInt, then GravarConta. Returns the new CodInt, 0 on failure.
// The caller looks the code up first (ProcurarConta): a code is held by one record.
double CriarConta(const QString& codigo, const QString& designacao, QString* erro = nullptr);

// Sets Sit to 2 and keeps everything else. False when the record holds no account, or
// when the write fails (then *erro holds the file and the reason).
bool EliminarConta(double codInt, QString* erro = nullptr);

// Record n of the accounts file (a zero record past its end).
RegConta LerConta(double codInt);

// Every record that holds an account (CodInt > 0), in file order; only the active ones
// when soActivas.
std::vector<RegConta> LerContas(bool soActivas = false);

// The first record, in file order, whose trimmed code equals the code as it would be
// stored (trimmed and cut to 12 characters); deleted accounts included.
std::optional<RegConta> ProcurarConta(const QString& codigo);

// The balance record of an account (zeros past the end of the file or for a bad number).
RegSaldoConta LerSaldo(double codInt);
// All balance records in one read; element n - 1 is record n.
std::vector<RegSaldoConta> LerSaldos();

}  // namespace contas
