#pragma once
// The bank movements of every bank account ("BNK_His.Db_", record n holds movement n)
// and their count ("BNK_NHis.Db_", a tagged-variant counter). Other subsystems reach a
// bank movement by its number (the diary's bank link).
#include <QString>

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/record.h"

namespace plat {
class JointSave;
}

namespace banco {

inline constexpr const char* kFicheiroMovBancarios = "BNK_His.Db_";
inline constexpr const char* kFicheiroContadorMovBancarios = "BNK_NHis.Db_";

inline constexpr float kMovBancarioValido = 1;
inline constexpr float kMovBancarioAnulado = 2;

struct RegMovBancario {
  double NReg = 0;      // = record number; 0 or less in a record that holds no movement
  QString DataMov;      // "Data Mov.", "dd-mm-yyyy"
  QString DataValor;    // "Data Valor"; may be blank or no date
  qint16 CodInt = 0;    // the bank account's record in "BNK_Base.db_"
  float Doc = 0;        // kind: 1..20 debit kinds, 21..40 credit kinds
  QString NDoc;
  double Deb = 0;       // money in
  double Cre = 0;       // money out
  float sit = 0;        // 1 valid, 2 annulled; anything else is neither

  bool valido() const { return sit == kMovBancarioValido; }
  bool anulado() const { return sit == kMovBancarioAnulado; }
  double valor() const { return Deb - Cre; }
};

inline constexpr auto kRegMovBancario = plat::makeLayout<RegMovBancario>(
    "RegMovBancario", 69,
    plat::field("NReg", 0, &RegMovBancario::NReg),
    plat::field("Data Mov.", 8, 10, &RegMovBancario::DataMov),
    plat::field("Data Valor", 18, 10, &RegMovBancario::DataValor),
    plat::field("CodInt", 28, &RegMovBancario::CodInt),
    plat::field("Doc", 30, &RegMovBancario::Doc),
    plat::field("NDoc", 34, 15, &RegMovBancario::NDoc),
    plat::field("Deb", 49, &RegMovBancario::Deb),
    plat::field("Cre", 57, &RegMovBancario::Cre),
    plat::field("sit", 65, &RegMovBancario::sit));
static_assert(kRegMovBancario.contiguous());

// The record a link names: a whole number from 1 to 2^31 - 1, else 0 (no movement).
inline qint32 NumeroRegistoBanco(double ligacao) {
  if (!std::isfinite(ligacao) || ligacao < 1 || ligacao > std::numeric_limits<qint32>::max() ||
      ligacao != std::floor(ligacao))
    return 0;
  return qint32(ligacao);
}

// ---- annulment and restoration ----

struct ResultadoEstadoMov {
  enum Estado {
    Feito,
    NaoExiste,     // n not above 0, or past the end of the file (never created here)
    OutroRegisto,  // record n holds no movement n (NReg differs) or a status of neither kind
    JaNoEstado,    // already annulled (annulment) or valid (restoration)
    Falhou,        // the write failed: erro names the file and the reason
  };
  Estado estado = NaoExiste;
  QString erro;
  bool ok() const { return estado == Feito; }
};

// Movement n from valid to annulled, or back: record n is read again and written only while
// it holds movement n in the other state; only the status bytes change.
ResultadoEstadoMov AnularMovBancario(qint32 n);
// The same inside a joint save: written when s is committed.
ResultadoEstadoMov AnularMovBancario(plat::JointSave& s, qint32 n);
ResultadoEstadoMov RestaurarMovBancario(qint32 n);

// ---- the document numbers ----

// Removes every `texto` from the NDoc of each movement, closing up and padding again; the
// file is rewritten whole (through a temporary file and a rename) only when a movement
// changed, the bytes past its last whole record kept. A missing file is passed over. Adds
// the movements changed to `alterados`; false with the file and the reason in `erro`.
bool RetirarDosNDoc(std::string_view texto, qint64& alterados, QString& erro);

}  // namespace banco
