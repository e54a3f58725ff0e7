#pragma once
// The documents that make up an entity's balance: its registers walked from the newest
// back, adding up the amounts until they pass the balance. The documents walked are still
// open; the one that passes the balance is open only in part. Rows come sorted from the
// oldest date, with their running balance, age, term, days overdue and overdue sum.
#include <QString>

#include <array>
#include <vector>

// "Documentos por Receber" walks the debits of a customer; "Documentos por Pagar" the
// credits of a supplier or the state.
enum class LadoPendentes { Receber, Pagar };

struct ConsultaPendentes {
  LadoPendentes lado = LadoPendentes::Receber;
  qint32 entidade = 0;  // codint; 0 none: nothing is read
  double saldo = 0;     // the entity's balance as the list shows it (debits - credits)
  QString desde, ate;   // the period as typed, both days included
};

// The 13 cells of a row: NºReg, Data, Documento, NºDoc., Débito, Crédito, Saldo, DataV,
// Nreg, NºDias, Prazo, D.Vc, Soma Vc.
inline constexpr int kColunasPendentes = 13;
using LinhaPendente = std::array<QString, kColunasPendentes>;

struct DocumentosPendentes {
  std::vector<LinhaPendente> linhas;
  qint64 lidos = 0;  // registers read by the walk
  QString erro;      // a file that could not be read, and why
};

DocumentosPendentes CalcularDocumentosPendentes(const ConsultaPendentes& c);
