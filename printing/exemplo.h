#pragma once
// A sample listing written into a spool the way the listings write theirs (frame, title,
// column titles, rows with borders, lines, a barcode, the page footer), for spooldump
// and the benchmarks.
#include <QString>

namespace impressao {

// Writes `paginas` pages of 40 rows each into `spool`; the writer stays open.
void EscreverListagemExemplo(const QString& spool, qint16 paginas);

}  // namespace impressao
