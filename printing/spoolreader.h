#pragma once
// Reading a spool back: the whole file in one read, indexed by page, so a page is
// decoded without going through the pages before it. The preview draws from it, and
// tests and listings check their output with it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "printing/spool.h"

namespace impressao {

class IndiceSpool {
 public:
  IndiceSpool() = default;
  // Reads the spool in one go. A missing or unreadable file gives an empty index
  // (and is not created).
  static IndiceSpool ler(const QString& spool);
  // Builds the index over bytes already read (whole records only).
  static IndiceSpool deBytes(const QByteArray& bytes);

  qint32 contagem() const { return contagem_; }        // whole records
  QList<qint16> paginas() const;                        // pages with elements, ascending
  qint16 ultimaPagina() const;                          // 0 when empty
  // Record numbers (from 1) of a page, in file order; empty for a page without elements.
  const std::vector<qint32>& registos(qint16 pagina) const;
  // Pagina of record n without decoding the rest; 0 outside the file.
  qint16 paginaDe(qint32 n) const;

  // Record n (1..contagem()); a zero record outside the file.
  RegElementoImpressao elemento(qint32 n) const;
  std::vector<RegElementoImpressao> elementos() const;               // all, in file order
  std::vector<RegElementoImpressao> elementosDaPagina(qint16 pagina) const;
  QStringList textosDaPagina(qint16 pagina) const;  // Texto of each element, blanks included

 private:
  QByteArray bytes_;
  qint32 contagem_ = 0;
  std::map<qint16, std::vector<qint32>> porPagina_;
};

// The first element whose text is exactly `texto`, as a copy (the list may be a temporary).
std::optional<RegElementoImpressao> ElementoComTexto(const std::vector<RegElementoImpressao>& elementos,
                                                     const QString& texto);

}  // namespace impressao
