/*
 * Fetches an entity's name and address by number and writes them as an address block on a spool
 * page. LerDestinatario checks the number and reads the record, DestinatarioDe trims its fields,
 * and the caller passes the result to EscreverBlocoDestinatario. There the order of writing
 * matters, as later elements cover earlier ones.
 */
#include "terceiros/blocodestinatario.h"

#include <cmath>

#include "platform/format.h"
#include "platform/recordfile.h"
#include "printing/paginacao.h"

using impressao::EscreverElemento;

namespace terceiros {

namespace {

constexpr double kBranco = 16777215;

QString semBrancosFinais(QString t) {
  // Removes trailing spaces only; the n > 0 test lets a text of nothing but blanks end as an empty
  // string.
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
  t.truncate(n);
  return t;
}

}  // namespace

Destinatario DestinatarioDe(const RegRecEnt& e) {
  // Filled by position and all five are strings, so a swapped pair would compile and print on the
  // wrong lines.
  return {semBrancosFinais(e.Prefixo), semBrancosFinais(e.Nome), semBrancosFinais(e.Morada1),
          semBrancosFinais(e.Morada2), semBrancosFinais(e.Localidade)};
}

Destinatario LerDestinatario(double codint) {
  // Tested first because NaN would pass both comparisons below and then be cast to an integer.
  if (!std::isfinite(codint)) return {};
  const double n = plat::roundHalfEven(codint);
  if (n < 1 || n > 2147483647.0) return {};
  const plat::RecordFile f(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.length(), plat::RecordFile::ReadOnly);
  // Records count from 1, so a number equal to count() is the last one.
  if (!f.isOpen() || qint64(n) > f.count()) return {};
  return DestinatarioDe(f.read(kRegRecEnt, qint64(n)));
}

void EscreverBlocoDestinatario(const QString& spool, qint16 p, const Destinatario& d, const impressao::RegCorListagem& c) {
  const impressao::EstiloElemento moldura =
      impressao::EstiloListagem(c.CorTextoDados, c.CorFundoDados, c.CorBordaDados, 10, false, true);
  // White fill and white border, to blank out the parts of the frame beneath.
  const impressao::EstiloElemento mascara = impressao::EstiloListagem(c.CorTextoDados, kBranco, kBranco, 10, false, true, {}, true);
  const impressao::EstiloElemento linha = impressao::EstiloListagem(c.CorTextoDados, kBranco, kBranco, 10, false, false);
  EscreverElemento(spool, p, QString(), 0, 9.5, 19.0, 4.0, 7.5, moldura);
  // Each mask hides the middle of one side: 0.5 cm of every side stays at each corner.
  EscreverElemento(spool, p, QString(), 0, 10.0, 18.5, 3.8, 4.3, mascara);
  EscreverElemento(spool, p, QString(), 0, 10.0, 18.5, 7.3, 7.7, mascara);
  EscreverElemento(spool, p, QString(), 0, 9.3, 9.7, 4.5, 7.0, mascara);
  EscreverElemento(spool, p, QString(), 0, 18.2, 19.2, 4.5, 7.0, mascara);
  EscreverElemento(spool, p, QString(), 0, 0, 0.3, 9.6, 9.6, moldura);  // fold mark: a line
  EscreverElemento(spool, p, d.prefixo, 0, 10.0, 19.0, 4.3, 4.8, linha);
  // Starts half a centimetre right of the form of address. Each line has a fixed place, so an
  // empty second address line leaves a gap above the town.
  EscreverElemento(spool, p, d.nome, 0, 10.5, 19.0, 5.0, 5.5, linha);
  EscreverElemento(spool, p, d.morada1, 0, 10.5, 19.0, 5.5, 6.0, linha);
  EscreverElemento(spool, p, d.morada2, 0, 10.5, 19.0, 6.0, 6.5, linha);
  EscreverElemento(spool, p, d.localidade, 0, 10.5, 19.0, 6.5, 7.0, linha);
}

}  // namespace terceiros
