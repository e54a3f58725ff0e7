/*
 * Holds a spool's bytes in memory with a map from page to record numbers, and decodes a record
 * only when it is asked for. ler passes the file's bytes to deBytes, which builds the map through
 * paginaDe; page lookups then go through registos to elemento.
 */
#include "printing/spoolreader.h"

#include <QtEndian>

#include "platform/recordfile.h"

namespace impressao {

IndiceSpool IndiceSpool::ler(const QString& spool) {
  plat::RecordFile f(spool, kTamanhoElemento, plat::RecordFile::ReadOnly);
  if (!f.isOpen()) return {};
  return deBytes(f.readAll());
}

IndiceSpool IndiceSpool::deBytes(const QByteArray& bytes) {
  IndiceSpool ix;
  ix.bytes_ = bytes;
  // Division drops an incomplete last record: 1000 bytes give 2 records and the last 52 bytes are
  // ignored.
  ix.contagem_ = qint32(bytes.size() / kTamanhoElemento);
  // paginaDe reads bytes_ and contagem_, so both are set before this loop. Counting upwards keeps
  // each page's numbers in file order.
  for (qint32 n = 1; n <= ix.contagem_; ++n) ix.porPagina_[ix.paginaDe(n)].push_back(n);
  return ix;
}

QList<qint16> IndiceSpool::paginas() const {
  QList<qint16> out;
  for (const auto& [p, regs] : porPagina_) out.append(p);
  return out;
}

qint16 IndiceSpool::ultimaPagina() const { return porPagina_.empty() ? 0 : porPagina_.rbegin()->first; }

const std::vector<qint32>& IndiceSpool::registos(qint16 pagina) const {
  // Static, because the returned reference must outlive the call.
  static const std::vector<qint32> vazio;
  auto it = porPagina_.find(pagina);
  return it == porPagina_.end() ? vazio : it->second;
}

qint16 IndiceSpool::paginaDe(qint32 n) const {
  if (n < 1 || n > contagem_) return 0;
  // For record 3 the page is read at byte 2 * 474 + 322 = 1270.
  return qFromLittleEndian<qint16>(bytes_.constData() + qint64(n - 1) * kTamanhoElemento + kOffsetPagina);
}

RegElementoImpressao IndiceSpool::elemento(qint32 n) const {
  if (n < 1 || n > contagem_) return {};
  return kRegElementoImpressao.decode(bytes_.constData() + qint64(n - 1) * kTamanhoElemento);
}

std::vector<RegElementoImpressao> IndiceSpool::elementos() const {
  std::vector<RegElementoImpressao> out;
  out.reserve(size_t(contagem_));
  for (qint32 n = 1; n <= contagem_; ++n) out.push_back(elemento(n));
  return out;
}

std::vector<RegElementoImpressao> IndiceSpool::elementosDaPagina(qint16 pagina) const {
  std::vector<RegElementoImpressao> out;
  for (qint32 n : registos(pagina)) out.push_back(elemento(n));
  return out;
}

QStringList IndiceSpool::textosDaPagina(qint16 pagina) const {
  QStringList out;
  for (qint32 n : registos(pagina)) out.append(elemento(n).Texto);
  return out;
}

std::optional<RegElementoImpressao> ElementoComTexto(const std::vector<RegElementoImpressao>& elementos,
                                                     const QString& texto) {
  for (const auto& e : elementos)
    if (e.Texto == texto) return e;
  return std::nullopt;
}

}  // namespace impressao
