#pragma once
// The diary of the third parties as the diary listing shows it: the registers of
// "EntHis.db_" within a register range, a period and a range of entity names, in file
// order, with the running sum of debit minus credit. One pass over the registers; the
// entities' names and the designations are read once per query into tables.
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "platform/linhassobpedido.h"
#include "platform/memoriagrande.h"
#include "terceiros/ficheiros/entidades.h"

namespace plat {
class RecordView;
}

namespace terceiros {

// The query fields as typed.
struct CamposDiarioEntidades {
  QString registoDe, registoAte;  // register numbers
  QString desde, ate;             // dates "dd-mm-yyyy"
  QString nomeDe, nomeAte;        // entity names
};

// The bounds of a query, made once from the fields.
struct FiltroDiarioEntidades {
  // A register bound that is empty or no number sets no limit on its side.
  bool comRegistoDe = false, comRegistoAte = false;
  double registoDe = 0, registoAte = 0;
  double dataDe = 0, dataAte = 0;  // day serials; a text that is no date gives 0
  QString nomeDe, nomeAte;         // upper-cased, not trimmed
};
FiltroDiarioEntidades MontarFiltroDiarioEntidades(const CamposDiarioEntidades& campos);


// One listed register: the numbers its row shows and where its texts lie, as stored.
struct RegistoDiarioListado {
  qint32 nreg = 0;
  qint32 codint = 0;
  float tipoDoc = 0;
  double debito = 0, credito = 0;
  double soma = 0;     // the running sum after this row
  qint32 texto = 0;    // into the query's textos: the date, then the document number
  quint8 data = 0, ndoc = 0;  // their lengths, without trailing blanks
};

inline constexpr int kColunasDiarioEnt = 8;

// The rows kept compact; a row's cells are written only when asked for (Linha, or [i]).
struct ConsultaDiarioEntidades : plat::LinhasSobPedido<ConsultaDiarioEntidades, kColunasDiarioEnt> {
  plat::VetorGrande<RegistoDiarioListado> linhas;  // file order
  plat::VetorGrande<char> textos;                  // the rows' texts as stored (cp1252)
  std::vector<RegRecEnt> entidades;          // the names' table, read once
  Designacoes designacoes;

  size_t size() const { return linhas.size(); }
  // Cells 0 to 7 of row i (see CelulasDiarioEntidades); empty cells past the rows.
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
};

// Told now and then during the scan (records read, records in the file).
using ProgressoDiarioEntFn = std::function<void(qint64 lidos, qint64 total)>;
inline constexpr qint64 kPassoProgressoDiarioEnt = 4096;

// One pass in file order. A register is listed when its state is exactly valid, its NReg
// lies within the register bounds, its date's serial (0 when it is no date) within the
// date bounds, its entity is above 0 and that entity's name (empty for a number past the
// entities file) within the name bounds; all bounds included.
ConsultaDiarioEntidades ConsultarDiarioEntidades(const plat::RecordView& registos, const FiltroDiarioEntidades& f,
                                                 std::vector<RegRecEnt> entidades, const Designacoes& designacoes,
                                                 const ProgressoDiarioEntFn& progresso = {});
// The same over "EntHis.db_", "RecEnt.db_" and "Rec_Docs.db_" (missing files read empty).
ConsultaDiarioEntidades ConsultarDiarioEntidades(const FiltroDiarioEntidades& f,
                                                 const ProgressoDiarioEntFn& progresso = {});

// Cells 0 to 7 of a row: number, entity, date, designation, document, debit, credit, sum.
// An entity or designation the tables do not hold gives an empty cell.
using CelulasDiarioEnt = std::array<QString, kColunasDiarioEnt>;
CelulasDiarioEnt CelulasDiarioEntidades(const ConsultaDiarioEntidades& c, size_t linha);

// The registers the file holds, for the upper register bound: its next record number less
// one; 0 when it is missing or empty.
qint32 ContarRegistosEntidades();

}  // namespace terceiros
