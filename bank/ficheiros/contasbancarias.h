#pragma once
// The bank accounts' operations, without widgets: the account list, reading, creating
// (with its code), rewriting and annulling an account, its cards and cheque-book range,
// the account types, the bank listing colours and the developer operator setting. The
// record form, the issued-cheques list and the bank window call these.
//
// Every write is checked; a failure comes back with the file and the system's reason
// (plat::writeFailureText), ready to show. Readers never create a missing file.
#include <QString>

#include <optional>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"

namespace banco {

// ---- accounts ----

// The last code issued, record 1 of "BNK_Cint.db_"; 0 when missing or empty. A file that is
// there but cannot be read gives 0 with the file and the reason in *erro (left empty else).
double LerContadorContas(QString* erro = nullptr);
// The accounts that count (CodInt > 0, Sit exactly 0) among records 1 to the counter,
// in code order. None, with the file and the reason in *erro, when the counter cannot be read.
std::vector<RegContaBancaria> ListarContas(QString* erro = nullptr);
// Record codInt of "BNK_Base.db_"; nullopt outside 1..32767 or past the end of the file.
std::optional<RegContaBancaria> LerConta(qint16 codInt);

struct GravacaoConta {
  bool ok = false;
  bool limite = false;  // no code left (32767 reached): nothing written
  qint16 codigo = 0;    // the account's code (the new one when created)
  QString erro;         // file and reason of the write that failed, or the limit's text
};

// The code a new account would take: 1 + the larger of the counter and the highest code
// in "BNK_Base.db_" (its whole records and their CodInt), so a counter set too low never
// points at an account. 0 when that passes 32767.
qint16 ProximoCodigoConta(QString* erro = nullptr);  // 0 with *erro when a file cannot be read
// The highest CodInt among the whole records of "BNK_Base.db_"; 0 when none is above 0.
qint16 MaiorCodigoConta();
// "Não é possível abrir mais contas: ..." for a save refused at the limit.
QString TextoLimiteContas();

// Issues the code (counter written first), writes an empty cards record, the range 0 to 0
// and the account with Sit 0. Texts longer than their fields are stored cut.
GravacaoConta CriarConta(RegContaBancaria conta);
// Writes record conta.CodInt whole, Sit 0. Refused (ok false) for a code outside 1..32767.
GravacaoConta RegravarConta(RegContaBancaria conta);
// Sets Sit 2 of an account, nothing else. ok false when the record holds no account.
GravacaoConta AnularConta(qint16 codInt);

// An active account found by its number, and the record it was found in.
struct ContaEncontrada {
  qint64 registo = 0;
  RegContaBancaria conta;
};
// The first record of "BNK_Base.db_", from the first, holding an active account (CodInt
// above 0, Sit exactly 0) whose number without trailing blanks is `numero` exactly: letter
// case and blanks count. nullopt when none does.
std::optional<ContaEncontrada> ProcurarContaActiva(const QString& numero);
// Annuls the account where it was found: the record is read again and written with Sit 2,
// every other byte as read, only while it still holds that active account (same code and
// number). ok false with the text to show when it no longer does or the write fails.
GravacaoConta AnularConta(const ContaEncontrada& encontrada);

// ---- cards and cheque book ----

// Record codInt of "BNK_Card.DB_" (empty past the end).
RegCartoesConta LerCartoes(qint16 codInt);
// Writes the whole record, CodInt set to codInt. Empty on success, else file and reason.
QString GravarCartoes(qint16 codInt, RegCartoesConta cartoes);

RegNumCheques LerLivroCheques(qint16 codInt);
QString GravarLivroCheques(qint16 codInt, const RegNumCheques& livro);

// A cheque number as the panel shows it ("1001").
QString TextoNumeroCheque(double numero);
// A cheque number as typed: a whole number from 0 up, digits only, blanks around allowed.
// nullopt for an empty box, a decimal, a minus or anything else.
std::optional<double> LerNumeroCheque(const QString& texto);
// The count the panel shows: last + 1 - first; nullopt when either box holds no number
// (the count then stays as it was).
std::optional<double> ContarCheques(const QString& primeiro, const QString& ultimo);

struct LivroChequesDoPainel {
  bool ok = false;
  RegNumCheques livro;  // when ok
  QString erro;         // the refusal's text when not ok
};
// The range the panel's "Gravar" would save; a last number below the first is kept.
LivroChequesDoPainel LerLivroChequesDoPainel(qint16 codInt, const QString& primeiro, const QString& ultimo);

// ---- account types ----

struct TipoConta {
  qint16 codigo = 0;   // the record number
  QString descricao;   // trimmed
  QString entrada;     // "01 - Conta à ordem", as the type list shows it
};
// Records 1 to 20 of "BNK_tipo.db_" whose description is not blank, in record order.
std::vector<TipoConta> LerTiposConta();
// The number the first two characters of a list entry make; 0 when they make none.
qint16 NumeroDaEntradaTipo(const QString& entrada);
// The position of the first entry whose number is `tipo`; -1 when none matches (the list
// then shows no type, never the previous account's).
int IndiceTipoConta(const std::vector<TipoConta>& tipos, qint16 tipo);
// The type a save writes: the chosen entry's number, or the stored type when no entry
// is chosen (escolhido outside the list).
qint16 TipoContaAGravar(const std::vector<TipoConta>& tipos, int escolhido, qint16 guardado);

// ---- colours of the bank listings ----

// Record 1 of "BNKCores.inf"; CoresBancoPredefinidas() when the file is missing or holds no
// whole record.
RegCoresBanco LerCoresBanco();
// The colour editor's design colours.
RegCoresBanco CoresBancoPredefinidas();

// ---- the developer operator ----

// "Operador/Programador" of "Calvenor2017.ini"; empty when not set.
QString OperadorProgramador();
// Whether the operator label's text, in upper case, contains the developer operator's
// name in upper case. An empty name never matches.
bool EOperadorProgramador(const QString& legendaOperador);

}  // namespace banco
