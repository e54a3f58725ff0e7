#pragma once
// The movement file as an editable table, one row of nine cells per record, and its
// rewrite from such a table: only the valid rows stay, numbered afresh from 1. The rewrite
// renumbers movements, so the diary's bank links follow in the same save.
#include <QString>
#include <QStringList>

#include <vector>

#include "bank/ficheiros/movbancarios.h"
#include "platform/linhassobpedido.h"

namespace banco {

inline constexpr const char* kFicheiroCopiaMovBancarios = "bnk_his2.db_";
// The grid's columns, one per field in record order.
inline constexpr const char* kFormatoManutencaoMov = "NReg|Data Mov.|Data Valor|CodInt|Doc|NDoc|Deb|Cre|sit";
inline constexpr int kColunasManutencaoMov = 9;

// A number as a cell shows it: the locale's decimal separator, no grouping, the fewest
// digits that read back as the same value, so an unedited cell saves unchanged.
QString TextoNumeroCelula(double v);
QString TextoNumeroCelula(float v);

// The nine cells of one record.
QStringList CelulasManutencaoMov(const RegMovBancario& m);
// The table as the window keeps it: each row's cells as last edited, in file order; the
// grid draws its rows from them.
struct TabelaManutencaoMov : plat::LinhasSobPedido<TabelaManutencaoMov, kColunasManutencaoMov> {
  std::vector<QStringList> linhas;
  size_t size() const { return linhas.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
};

// The rows of the grid: every record whose NReg is above 0, in file order (both states).
// A missing movement file is created empty. A file that cannot be read gives no rows and
// the message in *erro (empty otherwise).
std::vector<QStringList> LerLinhasManutencaoMov(QString* erro = nullptr);

struct ResultadoRegravacaoMov {
  enum Estado {
    Gravado,
    CelulaInvalida,  // linha/coluna name it; nothing was written
    Falhou,          // erro names the file and the reason
  };
  Estado estado = Gravado;
  int linha = 0;    // grid row of the invalid cell, 1 the first row of data
  int coluna = -1;  // its column
  QString erro;     // the message to show
  // The movement file (and the diary) were replaced: the table no longer matches the file.
  bool substituidos = false;
  qint32 movimentos = 0;      // records written
  qint64 ligacoesDiario = 0;  // diary links changed
  bool ok() const { return estado == Gravado; }
};

// Rewrites "BNK_His.Db_" from the rows (cells as CelulasManutencaoMov gives them; column 0
// holds each row's present number). Every cell is checked first; then the file as it was
// is copied to "bnk_his2.db_"; the rows whose sit reads 1 become movements 1, 2, 3 ... in
// row order; each bank link of the diary moves to its movement's new number, or to 0 when
// its movement left the file; both files and "BNK_NHis.Db_" (set to the new count) are
// replaced together in one joint save.
ResultadoRegravacaoMov RegravarMovimentos(const std::vector<QStringList>& linhas);

}  // namespace banco
