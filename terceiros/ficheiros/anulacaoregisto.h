#pragma once
// Annulment of an entity register: the register is marked annulled (state 2) and its debit
// and credit are taken off its entity's totals. Registers are never removed.
#include <QString>

#include "terceiros/ficheiros/entidadesficheiros.h"

namespace terceiros {

enum class EstadoPedidoRegistoEnt {
  Invalido,     // not a whole number from 1 to the count
  JaAnulado,    // any state other than valid
  Valido,       // a valid register
  FalhaLeitura  // "EntHis.db_" could not be read: erro says why
};

struct PedidoRegistoEnt {
  EstadoPedidoRegistoEnt estado = EstadoPedidoRegistoEnt::Invalido;
  qint32 numero = 0;
  RegEntHis reg;
  QString entidade;    // the entity's name, empty when the number names no entity record
  QString designacao;  // the document type's designation, empty outside records 1..10
  QString erro;
};

// Reads the number typed (a locale number) and, when it lies in 1..contagem (the count taken
// when the window opened) and in the file, the register with its entity's name and its
// designation.
PedidoRegistoEnt LerPedidoRegistoEnt(const QString& texto, qint32 contagem);

struct AnulacaoRegistoEnt {
  bool ok = false;         // the register is annulled (and the totals written where there are any)
  bool registo = false;    // the register's state was written
  bool totais = false;     // the entity's totals were written
  bool jaAnulado = false;  // the register was no longer valid when read again
  QString erro;            // what failed: the file and the system's reason
};

// Annuls register n when, read again now, it is still valid: the register and the totals
// of its entity (when "EntCcr.db_" holds a record for it) in one joint save.
AnulacaoRegistoEnt AnularRegistoEnt(qint32 numero);

}  // namespace terceiros
