#pragma once
// The diary of movements: the movements ("Ziv_His.db_", record n holds register n), the
// register counter ("Ziv_NReg.db_") and the document types ("Ziv_Dscr.db_", record t is
// type t). The files arrive with the data set; the system changes only a movement's status
// and, when the bank movements are renumbered, its bank link.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

#include "platform/record.h"

namespace contas {

inline constexpr const char* kFicheiroDiario = "Ziv_His.db_";
inline constexpr const char* kFicheiroContadorDiario = "Ziv_NReg.db_";
inline constexpr const char* kFicheiroDocumentos = "Ziv_Dscr.db_";

inline constexpr float kMovimentoValido = 0;
inline constexpr float kMovimentoAnulado = 2;

struct RegDiario {
  double NumRegisto = 0;      // = record number; > 0 in a live record
  QString Data;               // "dd-mm-yyyy"
  double CodInt = 0;          // the account's internal number
  QString Codigo;             // the account's code
  float TipoDocumento = 0;    // record number in "Ziv_Dscr.db_"
  QString NumDocumento;
  plat::Currency Receita;
  plat::Currency Despesa;
  QString Historico;
  double LigacaoCaixa = 0;    // record in "CaxHis.db_"; 0 none
  double LigacaoBanco = 0;    // record in "BNK_His.Db_"; 0 none
  float Estado = 0;           // 0 valid, 2 annulled; anything else is neither

  bool valido() const { return Estado == kMovimentoValido; }
  bool anulado() const { return Estado == kMovimentoAnulado; }
  // A record that counts as a movement at all.
  bool eMovimento() const { return NumRegisto > 0; }
};

inline constexpr auto kRegDiario = plat::makeLayout<RegDiario>(
    "RegDiario", 143,
    plat::field("NumRegisto", 0, &RegDiario::NumRegisto),
    plat::field("Data", 8, 10, &RegDiario::Data),
    plat::field("CodInt", 18, &RegDiario::CodInt),
    plat::field("Codigo", 26, 12, &RegDiario::Codigo),
    plat::field("TipoDocumento", 38, &RegDiario::TipoDocumento),
    plat::field("NumDocumento", 42, 15, &RegDiario::NumDocumento),
    plat::field("Receita", 57, &RegDiario::Receita),
    plat::field("Despesa", 65, &RegDiario::Despesa),
    plat::field("Historico", 73, 50, &RegDiario::Historico),
    plat::field("LigacaoCaixa", 123, &RegDiario::LigacaoCaixa),
    plat::field("LigacaoBanco", 131, &RegDiario::LigacaoBanco),
    plat::field("Estado", 139, &RegDiario::Estado));
static_assert(kRegDiario.contiguous());

struct RegDocumento {
  qint16 Numero = 0;    // 1 or more in a type in use
  QString Descricao;
};

inline constexpr auto kRegDocumento = plat::makeLayout<RegDocumento>(
    "RegDocumento", 42,
    plat::field("Numero", 0, &RegDocumento::Numero),
    plat::field("Descricao", 2, 40, &RegDocumento::Descricao));
static_assert(kRegDocumento.contiguous());

// The last register number issued (record 1 of "Ziv_NReg.db_"); 0 when missing.
double ContadorDiario(bool* ok = nullptr, QString* razao = nullptr);

// Number of registers: whole records of the diary.
qint32 NumeroRegistosDiario();

// Register n (a zero record outside the file or for a bad number).
RegDiario LerMovimento(double numRegisto);
// Sets the status of register n and writes the whole record back; every other field
// keeps its value. False when n names no live record of the file, or when the write
// fails (then *erro holds the system's reason).
bool MudarEstadoMovimento(double numRegisto, float estado, QString* erro = nullptr);

// Every record of the diary, in file order, in one read.
std::vector<RegDiario> LerDiario();

// A list of document types, as every window fills it: the trimmed description of each
// record whose number is 1 or more, in record order. List position p stands for type
// p + 1, so a left-out record shifts the types behind it (kept as the lists work).
QStringList ListaTiposDocumento();
// The type that list position p stands for.
inline int TipoDaPosicao(int posicao) { return posicao + 1; }
// The list position of type t, or -1 when the list cannot show it (t < 1 or past the end).
int PosicaoDoTipo(double tipo, int entradas);

// Description of type t read from record t directly (the annulment shows it); empty
// for a bad number.
QString DescricaoTipoDocumento(double tipo);

// The bank links of the diary's records (`diario`, the file's bytes; the bytes past the last
// whole record are left alone) after the bank movements were renumbered (`novoNumero`, old
// number to new): a link to a renumbered movement takes its new number, a link to a movement
// missing from the map becomes 0 (else annulling its diary movement would annul an
// unrelated bank movement), a link that names no movement stays. Only the link fields
// change. Returns the links changed.
qint64 RenumerarLigacoesBanco(QByteArray& diario, const std::unordered_map<qint32, qint32>& novoNumero);

}  // namespace contas
