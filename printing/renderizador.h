#pragma once
// The spool renderer: draws the elements of a range of pages onto a drawing target,
// fitting each text into its rectangle and interpreting each element's command
// (lines, flood fills, pictures, EAN barcodes).
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>

#include "platform/yield.h"
#include "printing/alvo.h"
#include "printing/spoolreader.h"

namespace impressao {

// Draws pages dePagina..atePagina of `spool` onto `alvo`. preview is -1 when the target
// is the preview's page (everything 0.3 cm further right), 0 for the printer (pages
// advance, thick lines are four times as wide). It first closes the spool open for
// writing. With preview 0 it ends the target's document at the end and deletes the spool,
// unless a window keeps it (ReterSpool). The elements are drawn page after page through
// the spool's page index, each page's in file order, so the printer gets the pages the
// preview shows whatever order they were written in. A failing element is skipped;
// nothing is reported.
// A print (preview 0) started inside a window's run that defers its close (CorridaQueCede)
// yields to the event loop between elements (plat::Yielder), so the program stays alive
// through a long one, and stops when PararImpressao() is called or Esc is pressed
// meanwhile, or when its run is asked to stop (plat::CorridaParada: its window was asked to
// close): the target's document is then dropped (interromperDocumento) instead of ended,
// and the result is false. A print in a run already asked to stop draws nothing. Any other
// print runs to its end without yielding.
bool ImprimirSpool(AlvoDesenho& alvo, qint16 dePagina, qint16 atePagina, const QString& spool,
                   qint16 preview);
// Held by a window's run for as long as `emCurso` (the flag its close waits on) is true:
// the listings written and the prints started under it may yield, for that window can be
// neither re-entered nor closed meanwhile. Runs nest; the innermost one counts, and only
// for its own code: a handler reached from one of its yields holds no such run and does
// not yield (its window may be closed under it).
class CorridaQueCede {
 public:
  explicit CorridaQueCede(const bool& emCurso);
  ~CorridaQueCede();
  CorridaQueCede(const CorridaQueCede&) = delete;
  CorridaQueCede& operator=(const CorridaQueCede&) = delete;

 private:
  friend bool podeCeder();
  friend void CederNaEscrita();
  const bool& emCurso_;
  const int cedencias_;  // the yields under way when the run began
  plat::Yielder ceder_;
  quint64 escritos_ = 0;  // spool elements written under it
};

// The spool writer's yield, after each element: inside a run that defers its close
// (CorridaQueCede) and is not asked to stop, a turn of the event loop once the yield
// interval has passed. So every listing a window's run writes keeps the program alive and
// takes a close asked meanwhile, which stops it there (plat::CorridaParada).
void CederNaEscrita();
// Inside a window's run that defers its close (CorridaQueCede) and is not asked to stop: one
// turn of the event loop now, so a close asked since the run's last yield (its events were
// waiting) is taken before what follows shows. False when the run is asked to stop, then
// or before; elsewhere it only looks.
bool CederAntesDeMostrar();

// Asks the print under way to stop after the element it is drawing; nothing without one.
void PararImpressao();
// A print (preview 0) is under way.
bool ImpressaoEmCurso();

// Waits for a print's hand-over, done in a thread of its own, until `pronta` is true or `ms`
// pass, with the wait window up and showing `texto`. Inside a window's run that defers its
// close (CorridaQueCede) it yields as a print does, and Esc, PararImpressao() or the run
// asked to stop end it; elsewhere it only waits.
enum class FimEspera { Pronta, Parada, Esgotada };
FimEspera EsperarEntrega(const std::function<bool()>& pronta, int ms, const QString& texto);

// The same drawing from an index already read, for windows that show a spool page after
// page: only the elements of the pages asked for are decoded. It ends no document and deletes
// nothing.
void DesenharPaginas(AlvoDesenho& alvo, const IndiceSpool& indice, qint16 dePagina,
                     qint16 atePagina, qint16 preview);

// One page of an index drawn on a new white image of the paper's size at `dpi`
// (96 dpi is the screen at 100 %; a zoom is a higher dpi).
QImage DesenharPaginaImagem(const IndiceSpool& indice, qint16 pagina, QSizeF papelCm, double dpi,
                            qint16 preview = -1);

// Progress of a run, for a wait window: inicio before the first element, bloco(k) each
// time the block count k (0..21, the elements read so far in 21 parts) changes, fim at
// the end. Only a print yields to the event loop; the window repaints itself.
struct ProgressoImpressao {
  std::function<void()> inicio;
  std::function<void(int bloco)> bloco;
  std::function<void()> fim;
};
void DefinirProgressoImpressao(const ProgressoImpressao& progresso);
// Shows a text in the wait window in place of its own, after inicio (the wait for the
// print system).
void DefinirAvisoImpressao(const std::function<void(const QString& texto)>& aviso);

}  // namespace impressao
