#pragma once
// The statement of current account of one entity over a period, without widgets: its
// valid registers dated in the period, a "Saldo Anterior" row for those dated before it,
// the rows by date and the running balance, each row as the statement grid shows it.
// One pass over "EntHis.db_"; the designations are read once.
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/linhassobpedido.h"
#include "platform/record.h"
#include "terceiros/ficheiros/entidades.h"

namespace plat {
class RecordView;
struct RecordViewOptions;
}

namespace terceiros {

// Grid columns: register, date, document, document number, debit, credit, balance and the
// hidden sort key (the date's day serial).
inline constexpr int kColunasExtractoEntidade = 8;
using LinhaExtractoEntidade = std::array<QString, kColunasExtractoEntidade>;

inline const QString kTextoSaldoAnteriorEntidade = QStringLiteral("Saldo Anterior");

struct ConsultaExtractoEntidade {
  double entidade = 0;  // the chosen entity's number (its record number)
  QString desde, ate;   // the period as typed, both days included
};

// Told now and then during the scan (never once per register): registers read and the
// file's registers. Returns false to stop the scan (the window is closing).
using ProgressoExtractoEntidadeFn = std::function<bool(qint64 lidos, qint64 total)>;

struct ExtractoEntidade;
ExtractoEntidade CalcularExtractoEntidade(const plat::RecordView& registos, const ConsultaExtractoEntidade& c,
                                          const Designacoes& designacoes, const ProgressoExtractoEntidadeFn& progresso);

// The rows of a statement, kept as values: Linha writes a row's cells into a grid line.
class LinhasExtractoEntidade : public plat::LinhasSobPedido<LinhasExtractoEntidade, kColunasExtractoEntidade> {
 public:
  size_t size() const { return regs_.size() + (comAnterior_ ? 1 : 0); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
  // The balance row i's Saldo cell shows (to the cent); 0 past the rows.
  plat::Currency saldo(size_t i) const;

 private:
  friend ExtractoEntidade CalcularExtractoEntidade(const plat::RecordView&, const ConsultaExtractoEntidade&,
                                                   const Designacoes&, const ProgressoExtractoEntidadeFn&);
  struct Registo {
    double debito = 0, credito = 0;
    qint64 saldo = 0;   // the running balance after the row (Currency raw)
    qint32 nreg = 0;
    int serial = 0;     // 0 when the date is no date
    qint32 texto = 0;   // into textos_: the date, then the document number
    quint8 data = 0, nDoc = 0;  // their lengths
    qint8 designacao = -1;      // into designacoes_; -1 none
  };
  std::vector<Registo> regs_;
  std::string textos_;  // as stored (cp1252), without trailing blanks
  Designacoes designacoes_;
  bool comAnterior_ = false;
  double debitoAnterior_ = 0, creditoAnterior_ = 0;
  qint64 saldoAnterior_ = 0;
};

struct ExtractoEntidade {
  plat::Currency anterior;        // balance of the registers before the period
  LinhasExtractoEntidade linhas;  // "Saldo Anterior" first when there is one
  qint64 lidos = 0;               // registers read
  bool interrompido = false;      // the caller asked to stop
};
inline constexpr qint64 kPassoExtractoEntidade = 4096;

// One pass in file order. A register counts when its state is exactly 1 and its entity is
// the chosen one (an entity number below 1 matches none; the register's own number is not
// looked at). Dated before the period: added to the previous balance. Dated within it:
// listed. The rows go by day serial, same-day rows in file order, the "Saldo Anterior" row
// (when the previous balance is not 0) first; the running balance follows the amounts as
// shown, to the cent. A document type that names no designation (not 1..10 once rounded)
// leaves the Documento cell empty.
ExtractoEntidade CalcularExtractoEntidade(const plat::RecordView& registos, const ConsultaExtractoEntidade& c,
                                          const Designacoes& designacoes,
                                          const ProgressoExtractoEntidadeFn& progresso = {});
// The same over "EntHis.db_" with the designations of "Rec_Docs.db_"; nothing when the
// registers file is missing.
ExtractoEntidade CalcularExtractoEntidade(const ConsultaExtractoEntidade& c,
                                          const ProgressoExtractoEntidadeFn& progresso = {});

// An entity picker's rows, one per active entity in file order, kept compact: its number,
// kind, balance and the stored bytes of the four texts it shows. Linha writes the cells: code,
// name, first address line, town, internal number (the record number), kind number, kind
// name and, in a list of 8 columns, the balance ("###,##0.00").
template <int N>
class LinhasEscolhaEntidades : public plat::LinhasSobPedido<LinhasEscolhaEntidades<N>, N> {
 public:
  size_t size() const { return regs_.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
  qint64 codint(size_t i) const { return i < regs_.size() ? regs_[i].codint : 0; }
  double saldo(size_t i) const;  // as its cell shows it, to the cent
  // The entity of record `codint` of "RecEnt.db_" (its bytes at p) as the next row.
  void juntar(qint32 codint, const char* p, double saldo = 0);
  void reservar(qint64 entidades);

 private:
  struct Registo {
    qint32 codint = 0;
    float tipo = 0;
    double saldo = 0;
  };
  std::vector<Registo> regs_;
  // Row i's code, name, first address line and town as stored (cp1252, blank-padded), at
  // i * kBytesTextos: a fixed place costs less than trimming entities nobody looks at.
  std::string textos_;
};

// How the pickers read "RecEnt.db_": in chunks of the size `cat` reads; the file is a few MB
// at most, and a small buffer stays in the cache where a large one is faulted in anew.
plat::RecordViewOptions LeituraEntidades();
// Whether the entity of a "RecEnt.db_" record (its bytes) is active, and its kind.
bool EntidadeActiva(const char* registo);
float TipoEntidade(const char* registo);

// The entity list of the statement window.
inline constexpr int kColunasEntidadesExtracto = 7;
using LinhasEntidadesExtracto = LinhasEscolhaEntidades<kColunasEntidadesExtracto>;
// The active entities of "RecEnt.db_"; none when the file is missing.
LinhasEntidadesExtracto LerEntidadesExtracto();

}  // namespace terceiros
