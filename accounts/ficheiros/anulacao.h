#pragma once
// Annulment of a diary movement and its restore. Annulling sets the movement's status to
// annulled, subtracts it from the balances of its account and of every active account
// above it, annuls its linked bank and cash movements and takes the cash movement out of
// the cash totals. Restoring sets the status back to valid and adds the movement back to
// the same balances; the linked cash and bank movements stay annulled.
//
// Each record is read again at the moment it is written and only what is still valid is
// subtracted, so annul -> restore -> annul leaves every balance and total right.
#include <QString>

#include <optional>
#include <vector>

#include "accounts/ficheiros/diario.h"

namespace contas {

// An active account as the annulment's work lists hold it.
struct ContaActiva {
  double codInt = 0;
  QString codigo;  // without trailing blanks
};

// The active accounts of the chart (internal number > 0, status 0), sorted by code as
// text on character codes (Grid1 of the annulment window).
std::vector<ContaActiva> ContasActivasPorCodigo();

// The accounts whose balances a movement on `codigo` feeds (CarregaContas): for every
// prefix of the code, shortest first, the active accounts whose code equals it; the
// movement's own account last. Deleted accounts are never listed.
std::vector<ContaActiva> ContasACorrigir(const QString& codigo, const std::vector<ContaActiva>& ordenadas);

// What the register field names.
enum class EstadoPedido {
  Invalido,   // not a whole number from 1 to the number of registers, or no movement there
  JaAnulado,  // the movement's status is 2
  Valido,     // a valid movement (status 0)
};
struct PedidoAnulacao {
  EstadoPedido estado = EstadoPedido::Invalido;
  qint32 numero = 0;
  RegDiario mov;
};
// Reads the text of the register field (locale number) and the movement it names. Only a
// whole number of an existing record holding a movement (register number equal to it)
// counts; a status other than 0 and 2 is no movement to annul either.
PedidoAnulacao LerPedidoAnulacao(const QString& texto);

struct ResultadoAnulacao {
  bool ok = false;
  QString erro;              // the file that failed and why, when !ok
  bool falhaEscrita = false; // erro is a write that failed (file and the system's reason)
  bool jaAnulado = false;    // the movement was no longer valid when written
  // What was written.
  bool banco = false, caixa = false, totaisCaixa = false, diario = false;
  int saldosCorrigidos = 0;  // balance records written
};

// Annuls register n (a whole number). Today's year (plat::today()) decides whether the
// current-year balances change too. Every file changes in one joint save: a failure
// (a file that cannot be read or written) leaves all of them as they were.
ResultadoAnulacao AnularMovimento(qint32 numero);

// Restores register n: status 0 and the movement added back to the balances, when its
// status is 2 at the moment of writing; a movement already valid is left as it is.
ResultadoAnulacao RestaurarMovimento(qint32 numero);

}  // namespace contas
