#pragma once
// The benchmarks' data: the demo data set, scaled to a number of diary movements, written
// straight into a program folder (no archive). Each size is made once per process; with
// CALVENOR_BENCH_DADOS=DIR the folders are kept in DIR and reused by later runs of the day.
//
// Up to kMovimentosModelo movements come from the scaled model itself. A larger set is the
// model of a fraction of the size played several times one after another, each earlier
// copy moved back by whole spans of years (dates, document years, record numbers and links
// shifted), so the files stay consistent; the balances and totals are then rebuilt.
#include <QList>
#include <QString>

namespace dataset {
struct Ficheiro;
}

namespace benchdados {

inline constexpr qint64 kMovimentosModelo = 1000000;

// Sizes of the benchmark range.
inline constexpr qint64 k100mil = 100000, k1milhao = 1000000, k10milhoes = 10000000;

// The folder with the data set of about `movimentos` diary movements (0: the demo set),
// dated up to plat::today(), on a four-level chart of about `contas` accounts (0: the demo
// chart). Empty on failure, with the reason on stderr.
QString pasta(qint64 movimentos, qint64 contas = 0);

// pasta(movimentos, contas) made the program folder. False on failure.
bool usar(qint64 movimentos, qint64 contas = 0);

// A folder of its own holding these files, kept for the life of the process, made the
// program folder: for a benchmark that shapes one subsystem's files itself. False on
// failure, with the reason on stderr.
bool usarFicheiros(const QList<dataset::Ficheiro>& ficheiros);

}  // namespace benchdados
