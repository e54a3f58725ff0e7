#pragma once
// The documents that make up an entity's balance: its registers walked from the newest
// back, adding up the amounts until they pass the balance. The documents walked are still
// open; the one that passes the balance is open only in part. Rows come sorted from the
// oldest date, with their running balance, age, term, days overdue and overdue sum.
#include <QString>

#include <array>
#include <limits>
#include <vector>

#include "platform/linhassobpedido.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/extractoentidade.h"

namespace plat {
class RecordView;
}

namespace terceiros {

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

inline const QString kSufixoParcial = QStringLiteral(" PgtºParc");

// The amounts of a row as its cells show them (to the cent), kept beside its texts: Débito
// and Crédito (the part still open on the partial row; NaN where the cell is empty, the
// amount being no number), Saldo and Soma Vc.
struct ValoresPendente {
  double debito = 0, credito = 0, saldo = 0, vencido = 0;
};
// The amounts of a row not known: none is a number.
inline constexpr ValoresPendente kSemValoresPendente{
    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};

// The rows as the documents grid keeps them; Linha writes row i's cells.
struct DocumentosPendentes : plat::LinhasSobPedido<DocumentosPendentes, kColunasPendentes> {
  std::vector<LinhaPendente> linhas;
  std::vector<ValoresPendente> valores;  // beside each row
  qint64 lidos = 0;  // registers read by the walk
  QString erro;      // a file that could not be read, and why

  size_t size() const { return linhas.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const {
    linha.limpar();
    if (i < linhas.size())
      for (const QString& t : linhas[i]) linha.celula(t);
  }
  // Row i's amounts; none known past the rows.
  const ValoresPendente& valoresDe(size_t i) const { return i < valores.size() ? valores[i] : kSemValoresPendente; }
};

// The walk over the registers in `registos`. It starts at the entity's UltimoRegisto when
// that lies from 1 to the register count, else at the last register. A register counts
// when it is valid, of the entity, and its amount on the walked side is not 0; every
// counted one adds to the sum, those dated in the period become rows. The counted register
// that first takes the sum past the balance (minus the balance on the paying side) is the
// partial one, and the walk ends there, also when it lies outside the period (every
// older one is settled). `hoje` is today's day serial.
DocumentosPendentes CalcularDocumentosPendentes(const plat::RecordView& registos, const ConsultaPendentes& c,
                                                const RegRecEnt& ficha, const Designacoes& designacoes,
                                                double hoje);
// The same over the entity's record, "Rec_Docs.db_" and "EntHis.db_" as of today.
DocumentosPendentes CalcularDocumentosPendentes(const ConsultaPendentes& c);

// The entity list: code, name, first address line, town, codint, type number, type name and
// "Saldo C/c" (debits minus credits), one row per active entity of the side's types
// (customers; suppliers and the state) whose balance is not 0, in file order.
inline constexpr int kColunasEntidadesPendentes = kColunasEntidadesExtracto + 1;
using LinhaEntidadePendente = std::array<QString, kColunasEntidadesPendentes>;
using LinhasEntidadesPendentes = LinhasEscolhaEntidades<kColunasEntidadesPendentes>;

struct EntidadesPendentes {
  LinhasEntidadesPendentes linhas;  // with each row's entity and balance
  QString erro;                     // a file that could not be read, and why
};

EntidadesPendentes LerEntidadesPendentes(LadoPendentes lado, const plat::RecordView& entidades,
                                         const plat::RecordView& totais);
// The same from "RecEnt.db_" and "EntCcr.db_".
EntidadesPendentes LerEntidadesPendentes(LadoPendentes lado);

}  // namespace terceiros
