/*
 * Fills a spool with a made-up movements listing, one element at a time. Each page gets its
 * header, titles, rows and footer in that order, and every element carries its page number. Cell
 * texts are computed from a row number that runs on across pages, so the same page count gives the
 * same contents.
 */
#include "printing/exemplo.h"

#include "platform/format.h"
#include "printing/spool.h"

namespace impressao {

void EscreverListagemExemplo(const QString& spool, qint16 paginas) {
  constexpr double kBranco = 16777215, kCinza = 12632256, kAzul = 8388608, kCinzaClaro = 14737632;
  const QString arial = QStringLiteral("Arial");
  const int linhasPorPagina = 40;
  // Used only in the footer text. The row count is capped before it is narrowed: 1000 pages make
  // 40000 rows, more than a qint16 holds, so 32767 is passed.
  const qint16 total = NumeroPaginas(qint16(std::min(32767, paginas * linhasPorPagina)), linhasPorPagina);
  int linha = 0;
  for (qint16 p = 1; p <= paginas; ++p) {
    // Header frame and texts.
    GravarElemento({}, 2, 0.5, 20.5, 3.0, 0.5, 0, kBranco, kAzul, arial, 10, 0, 0, 0, -1, -1, p, spool, {});
    GravarElemento(QStringLiteral("Associação Recreativa e Cultural da Vila"), 0, 0.7, 14, 1.3, 0.7, kAzul,
                   kBranco, 0, QStringLiteral("Verdana"), 14, -1, 0, 0, -1, 0, p, spool, {});
    GravarElemento(QStringLiteral("Rua do Comércio, 12 - 4000-000 Porto"), 0, 0.7, 14, 1.9, 1.4, 0, kBranco,
                   0, arial, 9, 0, -1, 0, -1, 0, p, spool, {});
    GravarElemento(QStringLiteral("5601234567890"), 0, 16.5, 20.2, 2.8, 0.8, 0, kBranco, 0, arial, 8, 0, 0,
                   0, -1, 0, p, spool, QStringLiteral("CodBar"));
    GravarElemento({}, 0, 0.5, 20.5, 3.2, 3.2, 0, kBranco, kAzul, arial, 8, 0, 0, 0, -1, 0, p, spool,
                   QStringLiteral("Linha2"));
    // Title and column titles.
    GravarElemento(QStringLiteral("Diário de Movimentos"), 2, 0.5, 20.5, 4.2, 3.5, kAzul, kBranco, 0, arial, 14,
                   -1, 0, -1, -1, 0, p, spool, {});
    // Five edges bound four columns: column c runs from cx[c] to cx[c + 1] for titles and rows
    // alike, which keeps them aligned.
    const double cx[] = {0.5, 2.5, 5.0, 15.0, 20.5};
    const char* tit[] = {"Data", "Conta", "Descrição", "Valor"};
    for (int c = 0; c < 4; ++c)
      GravarElemento(QString::fromUtf8(tit[c]), 2, cx[c], cx[c + 1], 5.0, 4.5, 0, kCinzaClaro, 0, arial, 9, -1,
                     0, 0, 0, -1, p, spool, {});
    // Rows.
    for (int r = 0; r < linhasPorPagina; ++r, ++linha) {
      // The last row (r = 39) ends at 5.0 + 40 x 0.55 = 27.0, just above the footer line at 27.6,
      // so more or taller rows would run into it.
      const double y1 = 5.0 + r * 0.55, y2 = y1 + 0.55;
      // Days stay within 1 to 28, valid in every month: linha = 30 gives 03-02-2024. Amounts run
      // from 0.75 to 450.75 and repeat after 37 rows.
      const QString cel[] = {QStringLiteral("%1-%2-2024").arg(1 + linha % 28, 2, 10, QLatin1Char('0')).arg(1 + linha / 28 % 12, 2, 10, QLatin1Char('0')),
                             QStringLiteral("6%1").arg(1 + linha % 9),
                             QStringLiteral("Quota mensal do sócio n.º %1 referente ao mês corrente, com observações longas").arg(100 + linha),
                             plat::Format(12.5 * (linha % 37) + 0.75, QStringLiteral("#,##0.00"))};
      const float al[] = {2, 0, 0, 1};
      for (int c = 0; c < 4; ++c)
        GravarElemento(cel[c], al[c], cx[c], cx[c + 1], y2, y1, 0, r % 2 ? 16316664 : kBranco, kCinza, arial, 9,
                       0, 0, 0, 0, -1, p, spool, {});
    }
    // Footer.
    GravarElemento({}, 0, 0.5, 20.5, 27.6, 27.6, 0, kBranco, 0, arial, 8, 0, 0, 0, -1, 0, p, spool,
                   QStringLiteral("LinhaP1"));
    GravarElemento(QStringLiteral("Página Nº %1 de %2").arg(p).arg(total), 1, 10, 20.5, 28.2, 27.7, 0,
                   kBranco, 0, arial, 8, 0, 0, 0, -1, 0, p, spool, {});
  }
}

}  // namespace impressao
