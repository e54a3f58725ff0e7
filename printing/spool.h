#pragma once
// The print spool: a file of 474-byte print elements, one per rectangle of a page,
// in the order written. Every listing writes through GravarElemento; the renderer
// (renderizador.h) draws them.
#include <QString>

#include "platform/record.h"

namespace impressao {

struct RegElementoImpressao {
  QString Texto;            // text of the cell; the digits of a barcode
  float Alinhamento = 0;    // 0 left, 1 right, 2 centred
  double X1 = 0;            // left edge, cm from the left of the page
  double X2 = 0;            // right edge
  double Y2 = 0;            // bottom edge (stored before the top edge)
  double Y1 = 0;            // top edge
  double CorTexto = 0;      // colours 0x00BBGGRR as whole numbers
  double CorFundo = 0;
  double CorBorda = 0;
  QString Fonte;
  qint16 Tamanho = 0;       // points
  qint16 Negrito = 0;       // -1 yes, 0 no
  qint16 Italico = 0;
  qint16 Sublinhado = 0;
  qint16 FundoTransparente = 0;  // -1 keeps what lies under the rectangle
  qint16 Borda = 0;              // -1 border in CorBorda
  qint16 Pagina = 0;             // from 1
  QString Spool;            // the spool path as the writer was given it
  QString Comando;          // blank, a renderer command or a picture path
};

inline constexpr int kTamanhoElemento = 474;

inline constexpr auto kRegElementoImpressao = plat::makeLayout<RegElementoImpressao>(
    "RegElementoImpressao", kTamanhoElemento,
    plat::field("Texto", 0, 200, &RegElementoImpressao::Texto),
    plat::field("Alinhamento", 200, &RegElementoImpressao::Alinhamento),
    plat::field("X1", 204, &RegElementoImpressao::X1),
    plat::field("X2", 212, &RegElementoImpressao::X2),
    plat::field("Y2", 220, &RegElementoImpressao::Y2),
    plat::field("Y1", 228, &RegElementoImpressao::Y1),
    plat::field("CorTexto", 236, &RegElementoImpressao::CorTexto),
    plat::field("CorFundo", 244, &RegElementoImpressao::CorFundo),
    plat::field("CorBorda", 252, &RegElementoImpressao::CorBorda),
    plat::field("Fonte", 260, 50, &RegElementoImpressao::Fonte),
    plat::field("Tamanho", 310, &RegElementoImpressao::Tamanho),
    plat::field("Negrito", 312, &RegElementoImpressao::Negrito),
    plat::field("Italico", 314, &RegElementoImpressao::Italico),
    plat::field("Sublinhado", 316, &RegElementoImpressao::Sublinhado),
    plat::field("FundoTransparente", 318, &RegElementoImpressao::FundoTransparente),
    plat::field("Borda", 320, &RegElementoImpressao::Borda),
    plat::field("Pagina", 322, &RegElementoImpressao::Pagina),
    plat::field("Spool", 324, 50, &RegElementoImpressao::Spool),
    plat::field("Comando", 374, 100, &RegElementoImpressao::Comando));
static_assert(kRegElementoImpressao.contiguous());

// Offset of Pagina, read directly when a spool is indexed by page.
inline constexpr int kOffsetPagina = plat::offsetOf(kRegElementoImpressao, "Pagina");

// Appends one element to the spool open for writing. The spool is one file shared by
// all listings: the first call opens `spool` (an existing empty file, as NomeFicheiroTemp
// leaves it, or a new one); later calls append to it until it is closed. A call naming
// another spool closes the old one and opens the new one, so a listing that failed
// before printing cannot leak its elements into the next listing's spool.
// Elements are buffered: the file holds them all only once the spool is closed
// (ConcluirSpoolEscrita at the end of a listing; the renderer and the preview close it
// with FecharSpoolEscrita before they read it).
// Inside a window's run that defers its close, each element may yield (CederNaEscrita); once
// that run is asked to stop (plat::CorridaParada) nothing more is written.
// Errors are not trapped: a spool that cannot be opened or written throws
// std::runtime_error (UTF-8 text naming the file and the system's reason) for the calling
// listing to handle; the spool keeps whole elements only (see SpoolListagem).
void GravarElemento(const QString& texto, float alinhamento, double X1, double X2, double Y2,
                    double Y1, double corTexto, double corFundo, double corBorda,
                    const QString& fonte, qint16 tamanho, qint16 negrito, qint16 italico,
                    qint16 sublinhado, qint16 fundoTransparente, qint16 borda, qint16 pagina,
                    const QString& spool, const QString& comando);
// The same from a filled record; e.Spool names the spool.
void GravarElemento(const RegElementoImpressao& e);

// The pages `count` rows fill at `perPage` rows a page, rounded up; 0 for no rows.
// perPage 0 throws std::domain_error, a result above 32767 std::overflow_error.
qint16 NumeroPaginas(qint16 count, qint16 perPage);

// The end of a listing: writes out the spool open for writing and closes it; throws
// std::runtime_error as GravarElemento does when that fails.
void ConcluirSpoolEscrita();
// Closes the spool open for writing (the renderer and the preview do this before they
// read it): writes it out too, but a failure is not thrown; the file keeps whole
// elements only.
void FecharSpoolEscrita() noexcept;
// Path of the spool open for writing; empty when none is.
QString SpoolEmEscrita();

// The header printer's mark after a page's header, when `spool` is open for writing.
void FimCabecalhoSpool(const QString& spool);
// A listing's title, for the name of its printed document: the first text written after
// its header, or its first text when it has none; empty for a spool not written in this
// run (the titles of the last few spools are kept).
QString TituloSpool(const QString& spool);

// Spools kept by a window that shows them (the preview): the renderer does not delete a
// kept spool after printing, and deletes every other one. A spool can be kept more than
// once; each ReterSpool needs its LibertarSpool.
void ReterSpool(const QString& spool);
void LibertarSpool(const QString& spool);
bool SpoolRetido(const QString& spool);

}  // namespace impressao
