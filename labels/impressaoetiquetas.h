#pragma once
// The label print run: one designed card per selected record, laid on the page grid of the
// design, into a spool that goes to the preview or the printer.
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

#include "designers/ligacaoetiqueta.h"

namespace etiquetas {

struct PedidoEtiquetas {
  const desenho::LigacaoEtiqueta* ligacao = nullptr;
  QString ficheiroDesenho;       // in the program folder
  std::vector<qint32> numeros;   // the selection in print order: record numbers of the data file
};

struct SaidaEtiquetas {
  int paginas = 1;  // the page of the last card; 1 when none
  int cartoes = 0;
};

// Writes the cards into `spool` and closes it (one read of the design and of the data
// file); `progresso` gets the rows done. A number that is no record, or a record that
// prints no card (annulled, written off, numbered 0 or less), uses no place. Throws
// std::runtime_error naming the file and the reason when the design is missing, the
// design or the data file cannot be read or the spool cannot be written; the spool is
// then no longer open, and the caller deletes it.
SaidaEtiquetas EscreverEtiquetas(const PedidoEtiquetas& p, const QString& spool, const QDateTime& agora,
                                 const std::function<void(int)>& progresso = {});

struct DestinoEtiquetas {
  bool previsao = true;                                  // else the printer
  QString titulo = QStringLiteral("Impressão de Etiquetas");
  bool paisagem = false;                                 // the preview's `Portrait` "1"
};

// A whole run to the preview or the printer. False after telling the user why (the file
// and the reason); the spool is then deleted and no preview opens. False too, with nothing
// written or told, when asked while a run is under way (from its progress).
bool ImprimirEtiquetas(const PedidoEtiquetas& p, const DestinoEtiquetas& d, const QDateTime& agora,
                       const std::function<void(int)>& progresso = {});

}  // namespace etiquetas
