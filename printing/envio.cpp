/*
 * Closes a finished listing, passes its spool to the preview or the current printer, and turns
 * typed page bounds into numbers. Conclude a listing before sending it: the page count stored then
 * sets the preview's pages and the last page printed.
 */
#include "printing/envio.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "printing/spool.h"
#include "printing/vabvx.h"

namespace impressao {

void ConcluirListagem(ResultadoListagem& res, qint16 paginas) {
  ConcluirSpoolEscrita();
  res.paginas = paginas;
  res.listaPaginas.clear();
  for (qint16 p = 1; p <= paginas; ++p) res.listaPaginas << QString::number(p);
  res.ok = true;
}

void EnviarListagem(const ResultadoListagem& res, bool previsualizar, const QString& titulo, int orientacao) {
  // The window of a run asked to stop is going: its listing goes nowhere, and its spool
  // goes with the result.
  if (plat::CorridaParada()) return;
  if (previsualizar) {
    QList<qint16> paginas;
    for (qint16 p = 1; p <= res.paginas; ++p) paginas << p;
    VaBvx::Abrir(res.spool, paginas, titulo, orientacao);
    return;
  }
  // The printer is created from this shared orientation, so it must be set before printing.
  if (orientacao == 1 || orientacao == 2) DefinirOrientacaoImpressora(orientacao);
  ImprimirSpoolImpressoraActual(res.spool, 1, res.paginas, titulo);
}

void IntervaloPaginas(const QString& de, const QString& ate, qint16 paginas, qint16& primeira, qint16& ultima) {
  auto paraPagina = [](const QString& t, double omissao) {
    bool ok = false;
    double v = plat::parseNumber(t, &ok);
    if (!ok) v = omissao;
    // Halves go to the even page, so 2.5 gives 2 and 3.5 gives 4. The clamp precedes the cast
    // because converting a double outside the target's range is undefined.
    v = plat::roundHalfEven(v);
    return qint16(std::clamp(v, -32768.0, 32767.0));
  };
  primeira = paraPagina(de, 1);
  ultima = paraPagina(ate, paginas);
}

}  // namespace impressao
