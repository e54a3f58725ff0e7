#pragma once
// The shared page frame of the listings: where each row goes, when a page (or a block of
// a page, such as the right half of a two-column listing) is full, and when the page
// head, the carry lines ("A transportar" / "Transporte") and the page footer are written.
// A listing describes its geometry in a RegraPaginacao and writes its own elements in
// callbacks; it never runs a paging loop of its own.
//
// Two break rules cover the listings:
//  - a fixed number of rows per block (linhasPorBloco): the break comes before the row
//    that would not fit, so a full last page is not followed by an empty one;
//  - a break line (limiteY): the block is full after the row whose bottom reaches the
//    line, and the next block's head is written at once, so a row is written whenever its
//    top lies above the line, and a last row that crosses it leaves a page with its head.
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

#include "printing/coreslistagem.h"

namespace impressao {

struct RegraPaginacao {
  double topoPrimeira = 0;   // vertical offset of the page head on page 1 (cm)
  double topoSeguintes = 0;  // on the later pages
  double inicioLinhas = 0;   // first row of a block at topo + inicioLinhas
  int linhasPorBloco = 0;    // > 0: rows a block holds
  double limiteY = 0;        // > 0: a block is full after a row whose bottom reaches it
  int blocosPorPagina = 1;   // 2: two columns of rows on a page, left then right
  double larguraBloco = 0;   // horizontal offset of each further block (cm)
  double alturaTransporte = 0;  // height of the "Transporte" line at the top of pages 2..n
  // Rows of the pages outside this range are counted but neither written nor given room
  // (fixed row count only, where the page of a row does not depend on what was written).
  qint16 primeiraPaginaEscrita = 1;
  qint16 ultimaPaginaEscrita = 32767;
};

// The start of a block: written by the page head.
struct BlocoPagina {
  qint16 pagina = 1;
  int bloco = 0;        // 0 the first (left) block of the page
  double topo = 0;      // the vertical offset of this page
  double x = 0;         // horizontal offset of the block
  qint16 totalPaginas = 0;
};

// One row's place.
struct LugarLinha {
  int indice = 0;        // 0-based row number of the listing
  qint16 pagina = 1;
  int bloco = 0;
  double x = 0;          // horizontal offset of the block
  double y1 = 0, y2 = 0; // top and bottom (cm)
  bool escrita = true;   // false outside the written page range
};

// The end of a page: y is the top of the next free row position of its last block.
struct FimPagina {
  qint16 pagina = 1;
  qint16 totalPaginas = 0;
  double y = 0;
  bool ultima = false;
};

struct PlanoPaginas {
  std::vector<LugarLinha> linhas;
  qint16 paginas = 1;
  FimPagina fim;           // the last page and the y after its last row
  int blocoFinal = 0;      // the block the listing ended in
  double xFinal = 0;
};

// Where every row goes, without writing anything. altura(i) is the height of row i (cm).
// Pages beyond 32767 are not numbered further (the spool's page field is 16-bit).
PlanoPaginas PlanearPaginas(const RegraPaginacao& regra, int linhas, const std::function<double(int)>& altura);

struct DesenhoListagem {
  std::function<void(const BlocoPagina&)> cabeca;      // head of every block
  std::function<void(const LugarLinha&)> linha;        // every row of the written range
  std::function<void(const FimPagina&)> aTransportar;  // end of every page but the last
  std::function<void(const BlocoPagina&, double y)> transporte;  // top of pages 2..n, at y
  std::function<void(const FimPagina&)> rodape;        // end of every page, the last included
};

// Runs the plan: for each block its head (then, on later pages, the carry line), its rows,
// and at the end of each page the carry line and the footer, in page order. Returns the plan.
// A run asked to stop (plat::CorridaParada) writes nothing after the row it stopped in: its
// listing is handed to no one.
PlanoPaginas EscreverPaginas(const RegraPaginacao& regra, int linhas, const std::function<double(int)>& altura,
                             const DesenhoListagem& desenho);

// --- writing elements --------------------------------------------------------------------

// What an element looks like, besides its text and place.
struct EstiloElemento {
  double corTexto = 0;
  double corFundo = 16777215;
  double corBorda = 0;
  QString fonte = QStringLiteral("Arial");
  qint16 tamanho = 10;
  qint16 negrito = 0, italico = 0, sublinhado = 0;  // -1 on
  qint16 fundoTransparente = -1;
  qint16 borda = 0;
  QString comando;
};

// The usual look of a listing's element in Arial: colours, size, bold, a box, the fill drawn
// only when filled.
inline EstiloElemento EstiloListagem(double texto, double fundo, double borda, qint16 tamanho, bool negrito,
                                     bool caixa, const QString& comando = {}, bool preenchido = false) {
  EstiloElemento e;
  e.corTexto = texto;
  e.corFundo = fundo;
  e.corBorda = borda;
  e.tamanho = tamanho;
  e.negrito = negrito ? -1 : 0;
  e.fundoTransparente = preenchido ? 0 : -1;
  e.borda = caixa ? -1 : 0;
  e.comando = comando;
  return e;
}

void EscreverElemento(const QString& spool, qint16 pagina, const QString& texto, float alinhamento, double x1,
                      double x2, double y1, double y2, const EstiloElemento& estilo);

// A column of a table listing.
struct ColunaListagem {
  QString titulo;
  double x1 = 0, x2 = 0;
  float alinhamento = 0;  // 0 left, 1 right, 2 centred
};

// The column titles, left to right, each in its column (shifted by dx). A title of two
// lines ("Data\nAquisição") is an empty title cell over the whole height, then its upper
// and lower line as bare text (no fill, no border) over the upper and lower half.
void EscreverTitulosColunas(const QString& spool, qint16 pagina, const std::vector<ColunaListagem>& colunas,
                            double y1, double y2, const EstiloElemento& estilo, double dx = 0);
// One row: texto[i] in column i (a missing text is empty).
void EscreverLinhaColunas(const QString& spool, qint16 pagina, const std::vector<ColunaListagem>& colunas,
                          const QStringList& textos, double y1, double y2, const EstiloElemento& estilo,
                          double dx = 0);

// Running sums of a listing's amount columns, carried from page to page: each row adds the
// amounts its computation holds (never a number read back from a text it printed). Written
// at a page's foot as "A transportar" and at the end as "Totais".
class SomasColunas {
 public:
  // `n` sums.
  explicit SomasColunas(size_t n);
  // Adds valores[i] to sum i; a missing amount or one that is no number adds nothing.
  void somar(std::span<const double> valores);
  const std::vector<double>& somas() const { return somas_; }

  // The label in its box, then sum i in the currency format (plat::FormatCurrency) in
  // caixas[i]; each box's x1, x2 and alignment are used, shifted by dx.
  void escrever(const QString& spool, qint16 pagina, const QString& rotulo, const ColunaListagem& caixaRotulo,
                const std::vector<ColunaListagem>& caixas, double y1, double y2, const EstiloElemento& estiloRotulo,
                const EstiloElemento& estiloSomas, double dx = 0) const;

 private:
  std::vector<double> somas_;
};

// "Página Nº" p " de " total, the numbers without blanks.
QString TextoPaginaDe(qint16 pagina, qint16 total);
// "Página nº " p " de " total: the footer of the bank listings.
QString TextoPaginaBanco(qint16 pagina, qint16 total);
inline const QString kTextoATransportar = QStringLiteral("A transportar");
inline const QString kTextoTransporte = QStringLiteral("Transporte");
inline const QString kTextoTotais = QStringLiteral("Totais");

// The looks of a general listing from its colours file: title (colour 7, 14 bold),
// column titles (colours 1, 2, 6 with the command text, 10 bold, boxed), data cells
// (colours 3, 4, 5, 8, boxed), footer (colour 3, 10, no box).
struct EstilosListagem {
  EstiloElemento titulo, colunas, dados, rodape;
};
EstilosListagem EstilosDeCores(const RegCorListagem& cores);

}  // namespace impressao
