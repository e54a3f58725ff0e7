#pragma once
// The bank movements of a period as the movement grids list them (the diary, the annulled
// movements, the annulment's search): one pass over "BNK_His.Db_", the accounts and the
// kinds read once per query, the rows' cell texts, their totals and their date order.
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/movbancarios.h"

namespace plat {
class RecordView;
}

namespace banco {

// Cells 0 to 11 of a movement row: number, movement date, value date, account code,
// account number, bank, kind, document, debit, credit, status, the date's serial.
inline constexpr int kCelulasMovimento = 12;
using CelulasMovimento = std::array<QString, kCelulasMovimento>;

struct ConsultaMovimentos {
  QString desde, ate;               // the period as typed; a text that is no date counts as day 0
  float sit = kMovBancarioValido;   // the status listed, exactly
  bool filtrarTipos = false;        // only kinds tipoDe..tipoAte, both included
  double tipoDe = 0, tipoAte = 0;
};

// What a query shows of the accounts and kinds, read once.
struct TabelasMovimentos {
  struct Conta {
    bool existe = false;  // record CodInt lies within "BNK_Base.db_"
    QString numero, banco;
  };
  std::vector<Conta> contas;                               // index CodInt
  std::array<QString, kDescrMovimentos + 1> tipos;         // index 1..40
};
// The accounts file's records (up to code 32767) and the 40 kinds; missing files read empty.
TabelasMovimentos LerTabelasMovimentos();

struct DiarioMovimentos {
  std::vector<CelulasMovimento> linhas;  // ascending by the movement date's serial
  std::vector<qint32> registos;          // each row's movement number (0 when none), as linhas
  double totalDebitos = 0, totalCreditos = 0;
  double diferenca() const { return totalDebitos - totalCreditos; }
};

// Told now and then during the scan (records read, records in the file).
using ProgressoMovimentosFn = std::function<void(qint64 feitos, qint64 total)>;
inline constexpr qint64 kPassoProgressoMovimentos = 8192;

// One pass in file order. A record is listed when its sit is exactly c.sit, its movement
// date's serial lies within the period (bounds included; reversed bounds list nothing)
// and, when filtered, its kind within the range. Account cells stay empty for a code not
// above 0 or past the accounts file, kind cells for a kind that is not a whole 1..40.
// Rows ordered by serial, a movement date that is no date (empty serial) first; rows of
// one date keep their file order.
DiarioMovimentos ConsultarMovimentos(const plat::RecordView& movimentos, const ConsultaMovimentos& c,
                                     const TabelasMovimentos& tabelas, const ProgressoMovimentosFn& progresso = {});
// The same over "BNK_His.Db_" and the files of the tables (nothing listed when missing).
DiarioMovimentos ConsultarMovimentos(const ConsultaMovimentos& c, const ProgressoMovimentosFn& progresso = {});

// The kind bound of a kind list's entry: the number its first two characters begin with,
// 0 when they begin with none ("03-D-Juros" gives 3).
double LimiteTipoMovimento(const QString& entrada);

// A movement number as the grids show it ("12"; a fraction keeps its decimals).
QString TextoNumeroMovimento(double n);
// The movement a grid row names: its first cell as a whole number above 0, else 0.
qint32 MovimentoDaCelula(const QString& texto);
// What the window tells when an annulment or restoration of movement n wrote nothing
// (empty for Feito and JaNoEstado, which leave the movement as asked).
QString TextoFalhaEstadoMov(const ResultadoEstadoMov& r, qint32 n, bool anular);

}  // namespace banco
