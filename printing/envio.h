#pragma once
// A written listing and its hand-off: what a listing returns (its spool, pages and the
// preview's page list, or the reason it failed), how it closes, and how it goes on to the
// preview or the printer. Every module's listings end here.
#include <QString>
#include <QStringList>

#include <functional>

#include "printing/spoollistagem.h"

namespace impressao {

// The header design the listings print above their title.
inline constexpr const char* kCabecalhoListagens = "poccab.inf";

// A listing that fails (its spool cannot be created or written) has told the user why,
// with the file and the system's reason, and deleted its spool; ok is false. A spool not
// handed to the preview or the printer goes when the result does.
struct ResultadoListagem {
  bool ok = false;
  SpoolListagem spool;
  qint16 paginas = 0;
  QStringList listaPaginas;  // "1" .. paginas, for the preview's page list
  QString erro;
};

// A listing written to its end: the spool closed for writing, its page count and the
// preview's page list.
void ConcluirListagem(ResultadoListagem& res, qint16 paginas);
// Hands a written listing on: to the preview, titled `titulo` (empty: the preview's own
// title), or to the current printer; `orientacao` 1 portrait, 2 landscape, set on both
// routes so no listing inherits the one before's, 0 leaves it as it is. A run asked to stop
// (plat::CorridaParada: its window was asked to close) hands nothing on.
void EnviarListagem(const ResultadoListagem& res, bool previsualizar, const QString& titulo, int orientacao);

// Called after each printed row: (row number from 1, rows).
using ProgressoListagemFn = std::function<void(int linha, int linhas)>;

// The page range of the print fields: a field that is no number gives 1 (from) or the
// page count (to), never beyond 32767.
void IntervaloPaginas(const QString& de, const QString& ate, qint16 paginas, qint16& primeira, qint16& ultima);

}  // namespace impressao
