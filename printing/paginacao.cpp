/*
 * Lays the rows of a listing out on pages and blocks, then writes the listing by following that
 * plan. PlanearPaginas moves a Cursor through the rows without output. EscreverPaginas runs it
 * first, because heads and footers need the total number of pages, and then walks a second Cursor
 * to each planned place, calling the listing's callbacks on the way. The element functions below
 * are meant for those callbacks and end in GravarElemento, which gets the spool name and page
 * number with each element.
 */
#include "printing/paginacao.h"

#include <cmath>

#include "platform/format.h"
#include "platform/yield.h"
#include "printing/spool.h"

namespace impressao {

namespace {

constexpr qint16 kUltimaPagina = 32767;

// Holds a reference to the rule, so the rule must outlive the cursor. Only planning counts rows in
// nesteBloco; the writing pass moves by the planned page and block instead.
struct Cursor {
  const RegraPaginacao& r;
  qint16 pagina = 1;
  int bloco = 0;
  double y = 0;
  int nesteBloco = 0;

  explicit Cursor(const RegraPaginacao& regra) : r(regra) { y = inicio(); }

  // Zero or a negative setting counts as one block, so a page always comes to an end.
  int blocos() const { return std::max(1, r.blocosPorPagina); }
  double topo() const { return pagina <= 1 ? r.topoPrimeira : r.topoSeguintes; }
  // Only the first block of a later page leaves room for the carry line. With topoSeguintes 1,
  // inicioLinhas 2 and alturaTransporte 0.5, rows on page 2 start at 3.5 in the left block and at
  // 3 in the right one.
  double inicio() const {
    double v = topo() + r.inicioLinhas;
    if (pagina > 1 && bloco == 0) v += r.alturaTransporte;
    return v;
  }
  double x() const { return bloco * r.larguraBloco; }
  bool paginaEscrita() const {
    // With a break line every page must count as written: a skipped row does not move y, so the
    // line would never be reached.
    if (r.linhasPorBloco <= 0) return true;
    return pagina >= r.primeiraPaginaEscrita && pagina <= r.ultimaPaginaEscrita;
  }
  // Moves to the next block; true when that starts a new page.
  bool avancar() {
    nesteBloco = 0;
    bool novaPagina = false;
    if (++bloco >= blocos()) {
      bloco = 0;
      // The number stops at the 16-bit maximum instead of overflowing; block and y still start
      // again, so further rows share the last page.
      if (pagina < kUltimaPagina) ++pagina;
      novaPagina = true;
    }
    y = inicio();
    return novaPagina;
  }
};

}  // namespace

PlanoPaginas PlanearPaginas(const RegraPaginacao& regra, int linhas, const std::function<double(int)>& altura) {
  PlanoPaginas plano;
  Cursor c(regra);
  plano.linhas.reserve(size_t(std::max(0, linhas)));
  for (int i = 0; i < linhas; ++i) {
    // Tested before the row is placed: with 2 rows per block and one block per page, 4 rows fill
    // exactly 2 pages and no third is opened.
    if (regra.linhasPorBloco > 0 && c.nesteBloco >= regra.linhasPorBloco) c.avancar();
    double h = altura ? altura(i) : 0;
    // A NaN height would make y NaN and the test against limiteY false from then on; a negative
    // one would move rows upwards.
    if (!std::isfinite(h) || h < 0) h = 0;
    LugarLinha l;
    l.indice = i;
    l.pagina = c.pagina;
    l.bloco = c.bloco;
    l.x = c.x();
    l.escrita = c.paginaEscrita();
    l.y1 = c.y;
    l.y2 = c.y + h;
    if (l.escrita) c.y += h;
    ++c.nesteBloco;
    plano.linhas.push_back(l);
    // Tested after the row, so each block takes at least one row even if it starts below the line.
    // With rows from 2, height 4 and limiteY 10, the second row ends at 10 and opens a new block,
    // even when no row follows.
    if (regra.limiteY > 0 && c.y >= regra.limiteY) c.avancar();
  }
  plano.paginas = c.pagina;
  plano.blocoFinal = c.bloco;
  plano.xFinal = c.x();
  plano.fim = FimPagina{c.pagina, c.pagina, c.y, true};
  return plano;
}

PlanoPaginas EscreverPaginas(const RegraPaginacao& regra, int linhas, const std::function<double(int)>& altura,
                             const DesenhoListagem& d) {
  const PlanoPaginas plano = PlanearPaginas(regra, linhas, altura);
  const qint16 total = plano.paginas;
  Cursor c(regra);
  // These lambdas read the cursor at the moment of the call, so they describe the block it is in
  // just then.
  auto bloco = [&] { return BlocoPagina{c.pagina, c.bloco, c.topo(), c.x(), total}; };
  auto fimPagina = [&](bool ultima) { return FimPagina{c.pagina, total, c.y, ultima}; };
  auto cabeca = [&] {
    // The carry line gets the y without alturaTransporte, which is the gap that inicio() leaves
    // above the first row.
    if (d.cabeca) d.cabeca(bloco());
    if (c.pagina > 1 && c.bloco == 0 && d.transporte)
      d.transporte(bloco(), c.topo() + regra.inicioLinhas);
  };
  // Steps block by block up to (pagina, bloco), writing the ends and heads on the way.
  auto irPara = [&](qint16 pagina, int b) {
    while (c.pagina < pagina || (c.pagina == pagina && c.bloco < b)) {
      const bool ultimoBloco = c.bloco + 1 >= c.blocos();
      if (ultimoBloco) {
        if (c.pagina >= kUltimaPagina) return;
        // The page's end must be taken and written before avancar(), which changes the page number
        // and resets y.
        const FimPagina f = fimPagina(false);
        if (d.aTransportar) d.aTransportar(f);
        if (d.rodape) d.rodape(f);
      }
      c.avancar();
      cabeca();
    }
  };

  cabeca();
  for (const LugarLinha& l : plano.linhas) {
    // Also done for rows that are not written, so the pages passed over still get their heads and
    // ends.
    irPara(l.pagina, l.bloco);
    if (l.escrita) {
      if (d.linha) d.linha(l);
      c.y = l.y2;
      // A row's progress may yield; a run asked to stop meanwhile writes no more.
      if (plat::CorridaParada()) return plano;
    }
  }
  // A break after the last row may have opened one more block; its head, and the end of the page
  // before it, are written here.
  irPara(plano.fim.pagina, plano.blocoFinal);
  if (d.rodape) d.rodape(fimPagina(true));
  return plano;
}

void EscreverElemento(const QString& spool, qint16 pagina, const QString& texto, float alinhamento, double x1,
                      double x2, double y1, double y2, const EstiloElemento& e) {
  // GravarElemento takes the vertical edges as y2, then y1. Both are doubles, so a swap would
  // compile unnoticed.
  GravarElemento(texto, alinhamento, x1, x2, y2, y1, e.corTexto, e.corFundo, e.corBorda, e.fonte, e.tamanho,
                 e.negrito, e.italico, e.sublinhado, e.fundoTransparente, e.borda, pagina, spool, e.comando);
}

void EscreverTitulosColunas(const QString& spool, qint16 pagina, const std::vector<ColunaListagem>& colunas,
                            double y1, double y2, const EstiloElemento& estilo, double dx) {
  // The two text lines go over the cell written first, so their style drops the border and the
  // fill that cell already has.
  EstiloElemento linha = estilo;
  linha.borda = 0;
  linha.fundoTransparente = -1;
  const double meio = (y1 + y2) / 2;
  for (const ColunaListagem& c : colunas) {
    // Only the first line break splits the title; later ones stay in the lower text.
    const qsizetype quebra = c.titulo.indexOf(u'\n');
    if (quebra < 0) {
      EscreverElemento(spool, pagina, c.titulo, c.alinhamento, c.x1 + dx, c.x2 + dx, y1, y2, estilo);
      continue;
    }
    EscreverElemento(spool, pagina, QString(), c.alinhamento, c.x1 + dx, c.x2 + dx, y1, y2, estilo);
    EscreverElemento(spool, pagina, c.titulo.left(quebra), c.alinhamento, c.x1 + dx, c.x2 + dx, y1, meio, linha);
    EscreverElemento(spool, pagina, c.titulo.mid(quebra + 1), c.alinhamento, c.x1 + dx, c.x2 + dx, meio, y2, linha);
  }
}

void EscreverLinhaColunas(const QString& spool, qint16 pagina, const std::vector<ColunaListagem>& colunas,
                          const QStringList& textos, double y1, double y2, const EstiloElemento& estilo,
                          double dx) {
  // The columns decide how many cells are written; surplus texts are ignored.
  for (size_t i = 0; i < colunas.size(); ++i) {
    const ColunaListagem& c = colunas[i];
    EscreverElemento(spool, pagina, qsizetype(i) < textos.size() ? textos[qsizetype(i)] : QString(),
                     c.alinhamento, c.x1 + dx, c.x2 + dx, y1, y2, estilo);
  }
}

SomasColunas::SomasColunas(size_t n) : somas_(n, 0.0) {}

void SomasColunas::somar(std::span<const double> valores) {
  // One NaN or infinite amount would spoil the sum for all the pages that follow.
  for (size_t i = 0; i < somas_.size() && i < valores.size(); ++i)
    if (std::isfinite(valores[i])) somas_[i] += valores[i];
}

void SomasColunas::escrever(const QString& spool, qint16 pagina, const QString& rotulo,
                            const ColunaListagem& caixaRotulo, const std::vector<ColunaListagem>& caixas, double y1,
                            double y2, const EstiloElemento& estiloRotulo, const EstiloElemento& estiloSomas,
                            double dx) const {
  EscreverElemento(spool, pagina, rotulo, caixaRotulo.alinhamento, caixaRotulo.x1 + dx, caixaRotulo.x2 + dx, y1, y2,
                   estiloRotulo);
  // Stops at the shorter of boxes and sums. The sums are left unchanged, so the same values can be
  // written at a page's foot and again at the next page's top.
  for (size_t i = 0; i < caixas.size() && i < somas_.size(); ++i)
    EscreverElemento(spool, pagina, plat::FormatCurrency(somas_[i]), caixas[i].alinhamento, caixas[i].x1 + dx,
                     caixas[i].x2 + dx, y1, y2, estiloSomas);
}

QString TextoPaginaDe(qint16 pagina, qint16 total) {
  return QStringLiteral("Página Nº%1 de %2").arg(pagina).arg(total);
}

QString TextoPaginaBanco(qint16 pagina, qint16 total) {
  return QStringLiteral("Página nº %1 de %2").arg(pagina).arg(total);
}

EstilosListagem EstilosDeCores(const RegCorListagem& c) {
  // Whatever is not set here keeps the EstiloElemento default: all four styles stay at
  // fundoTransparente -1, and the footer stays unboxed at size 10.
  EstilosListagem e;
  e.titulo.corTexto = c.CorTextoTitulo;
  e.titulo.tamanho = 14;
  e.titulo.negrito = -1;
  e.colunas.corTexto = c.CorTextoColunas;
  e.colunas.corFundo = c.CorFundoColunas;
  e.colunas.corBorda = c.CorBordaColunas;
  e.colunas.negrito = -1;
  e.colunas.borda = -1;
  e.colunas.comando = c.ComandoColunas;
  e.dados.corTexto = c.CorTextoDados;
  e.dados.corFundo = c.CorFundoDados;
  e.dados.corBorda = c.CorBordaDados;
  e.dados.tamanho = 8;
  e.dados.borda = -1;
  e.rodape.corTexto = c.CorTextoDados;
  e.rodape.corFundo = c.CorFundoDados;
  e.rodape.corBorda = c.CorBordaDados;
  return e;
}

}  // namespace impressao
