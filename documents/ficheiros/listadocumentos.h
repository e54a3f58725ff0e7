#pragma once
// The valid documents of a period as the documents lists show them. A search keeps one
// compact record a document (where its header lies and the running sum); a row's texts are
// made only when the row is shown or printed, from the header read back through the view
// the search opened.
#include <QString>

#include <functional>
#include <memory>

#include "platform/memoriagrande.h"

// The document kinds' names, read once a search (kept out of this header: the entities'
// file names clash with the diary's in files that include both).

namespace plat {
class LinhaGrelha;
class RecordView;
}  // namespace plat

namespace documentos {

struct DesignacoesLista;

inline constexpr int kColunasDocumentosPeriodo = 14;

class ListaDocumentos {
 public:
  qint64 tamanho() const { return qint64(docs_.size()); }

  // The 14 cells of document i (0-based) in `linha`: NReg, Data, Nome, designation, Ndoc,
  // Iliq, Desc, Iliq - Desc, TIva, Total, the running sum of Total, NPLin, NULin and the
  // day serial of Data, all but the running sum read from the header now. A header that
  // cannot be read back leaves those cells empty.
  void linha(qint64 i, plat::LinhaGrelha& linha) const;
  // The number (NReg) of document i, read from its header now; 0 for no such document or a
  // header that cannot be read back.
  qint32 numeroDoc(qint64 i) const;

  // The search: every valid header of "Rec_Cab.db_" (Sit exactly 1) dated from `desde` to
  // `ate`, both counted (a text that is no date counts as day 0), in record order, in one
  // pass; the designations read once. `continuar` is asked now and then; false stops the
  // scan with the documents found so far. Returns the file and the reason when a file
  // could not be read, else empty.
  QString procurar(const QString& desde, const QString& ate, const std::function<bool()>& continuar = {});

 private:
  // 16 bytes a document: where its header lies and the running sum, which needs every
  // document before it. The rest is read back from the header when the row is made.
  struct Documento {
    double soma;
    qint32 registo;  // the header's record in the view
  };
  plat::VetorGrande<Documento> docs_;
  std::shared_ptr<const plat::RecordView> cabecalhos_;
  std::shared_ptr<const DesignacoesLista> designacoes_;
};

// Hands `linha` the cells of each document the search above finds, in order (see
// ListaDocumentos::procurar and ListaDocumentos::linha).
QString ProcurarDocumentos(const QString& desde, const QString& ate,
                           const std::function<void(const plat::LinhaGrelha&)>& linha,
                           const std::function<bool()>& continuar = {});

}  // namespace documentos
