#pragma once
// The third parties' files: the entities ("RecEnt.db_", record n holds the entity whose
// codint is n), the counter of their numbers ("RecEntN.db_"), their running totals
// ("EntCcr.db_", record n for entity n), the registers of their current accounts
// ("EntHis.db_", record n holds register n) and the document designations with their next
// numbers and the payment methods ("Rec_Docs.db_").
#include <QString>

#include "platform/record.h"

namespace terceiros {

inline constexpr const char* kFicheiroEntidades = "RecEnt.db_";
inline constexpr const char* kFicheiroContadorEntidades = "RecEntN.db_";
inline constexpr const char* kFicheiroTotaisEntidades = "EntCcr.db_";
inline constexpr const char* kFicheiroRegistosEntidades = "EntHis.db_";
inline constexpr const char* kFicheiroDocumentos = "Rec_Docs.db_";

// Entity kinds, as the kind lists show them (position + 1).
inline constexpr float kEntidadeCliente = 1;     // "Cliente / Patrocinador"
inline constexpr float kEntidadeFornecedor = 2;  // "Fornecedor"
inline constexpr float kEntidadeEstado = 3;      // "Estado"
inline constexpr float kEntidadeActiva = 1;
inline constexpr float kEntidadeAnulada = 0;
inline constexpr float kRegistoEntValido = 1;
inline constexpr float kRegistoEntAnulado = 2;

// Records 1..10 of "Rec_Docs.db_" are the designations, 21..30 the payment methods.
inline constexpr int kDesignacoes = 10;
inline constexpr int kPrimeiroModoPagamento = 21;
inline constexpr int kModosPagamento = 10;

struct RegRecEnt {
  qint32 codint = 0;  // = record number; 0 in a record never written
  QString Codigo;
  QString Nome;
  QString Morada1;
  QString Morada2;
  QString Localidade;
  QString Contribuinte;
  QString Telefone1;
  QString Telefone2;
  QString Fax;
  QString Telemovel;
  QString Email;
  QString Prefixo;
  qint16 PrazoPagamento = 0;  // days
  float Tipo = 0;             // kEntidadeCliente, kEntidadeFornecedor, kEntidadeEstado
  qint32 UltimoRegisto = 0;   // newest register in "EntHis.db_"; 0 none recorded
  float Activo = 0;           // 1 active, 0 annulled

  bool activa() const { return Activo == kEntidadeActiva; }
};

inline constexpr auto kRegRecEnt = plat::makeLayout<RegRecEnt>(
    "RegRecEnt", 395,
    plat::field("codint", 0, &RegRecEnt::codint),
    plat::field("Codigo", 4, 15, &RegRecEnt::Codigo),
    plat::field("Nome", 19, 50, &RegRecEnt::Nome),
    plat::field("Morada1", 69, 50, &RegRecEnt::Morada1),
    plat::field("Morada2", 119, 50, &RegRecEnt::Morada2),
    plat::field("Localidade", 169, 50, &RegRecEnt::Localidade),
    plat::field("Contribuinte", 219, 12, &RegRecEnt::Contribuinte),
    plat::field("Telefone1", 231, 20, &RegRecEnt::Telefone1),
    plat::field("Telefone2", 251, 20, &RegRecEnt::Telefone2),
    plat::field("Fax", 271, 20, &RegRecEnt::Fax),
    plat::field("Telemovel", 291, 20, &RegRecEnt::Telemovel),
    plat::field("Email", 311, 40, &RegRecEnt::Email),
    plat::field("Prefixo", 351, 30, &RegRecEnt::Prefixo),
    plat::field("PrazoPagamento", 381, &RegRecEnt::PrazoPagamento),
    plat::field("Tipo", 383, &RegRecEnt::Tipo),
    plat::field("UltimoRegisto", 387, &RegRecEnt::UltimoRegisto),
    plat::field("Activo", 391, &RegRecEnt::Activo));
static_assert(kRegRecEnt.contiguous());

struct RegEntCcr {
  qint32 codint = 0;
  double Debitos = 0;
  double Creditos = 0;

  double saldo() const { return Debitos - Creditos; }  // "Saldo C/c"
};

inline constexpr auto kRegEntCcr = plat::makeLayout<RegEntCcr>(
    "RegEntCcr", 20,
    plat::field("codint", 0, &RegEntCcr::codint),
    plat::field("Debitos", 4, &RegEntCcr::Debitos),
    plat::field("Creditos", 12, &RegEntCcr::Creditos));
static_assert(kRegEntCcr.contiguous());

struct RegEntHis {
  qint32 NReg = 0;    // = record number
  QString Data;       // "dd-mm-yyyy"
  qint32 codint = 0;  // the entity
  float TipoDoc = 0;  // designation: record 1..10 of "Rec_Docs.db_"
  QString NDoc;
  double Debito = 0;   // the entity owes
  double Credito = 0;  // owed to the entity
  float Situacao = 0;  // 1 valid, 2 annulled

  bool valido() const { return Situacao == kRegistoEntValido; }
};

inline constexpr auto kRegEntHis = plat::makeLayout<RegEntHis>(
    "RegEntHis", 51,
    plat::field("NReg", 0, &RegEntHis::NReg),
    plat::field("Data", 4, 10, &RegEntHis::Data),
    plat::field("codint", 14, &RegEntHis::codint),
    plat::field("TipoDoc", 18, &RegEntHis::TipoDoc),
    plat::field("NDoc", 22, 9, &RegEntHis::NDoc),
    plat::field("Debito", 31, &RegEntHis::Debito),
    plat::field("Credito", 39, &RegEntHis::Credito),
    plat::field("Situacao", 47, &RegEntHis::Situacao));
static_assert(kRegEntHis.contiguous());

// Where the scans that test a register before decoding it find its fields.
namespace enthis {
inline constexpr int kOffNReg = plat::offsetOf(kRegEntHis, "NReg"), kOffData = plat::offsetOf(kRegEntHis, "Data"),
                     kOffCodint = plat::offsetOf(kRegEntHis, "codint"),
                     kOffTipoDoc = plat::offsetOf(kRegEntHis, "TipoDoc"), kOffNDoc = plat::offsetOf(kRegEntHis, "NDoc"),
                     kOffDebito = plat::offsetOf(kRegEntHis, "Debito"),
                     kOffCredito = plat::offsetOf(kRegEntHis, "Credito"),
                     kOffSituacao = plat::offsetOf(kRegEntHis, "Situacao");
inline constexpr int kLargData = plat::widthOf(kRegEntHis, "Data"), kLargNDoc = plat::widthOf(kRegEntHis, "NDoc");
}  // namespace enthis

struct RegRecDocs {
  QString Designacao;
  qint16 Numero = 0;  // records 1..10: the next document's number; 21..30: 0
};

inline constexpr auto kRegRecDocs = plat::makeLayout<RegRecDocs>(
    "RegRecDocs", 22,
    plat::field("Designacao", 0, 20, &RegRecDocs::Designacao),
    plat::field("Numero", 20, &RegRecDocs::Numero));
static_assert(kRegRecDocs.contiguous());

}  // namespace terceiros
