/*
 * Writes the cash sheet to a print spool in two layouts from values already gathered in
 * DadosImpressaoFolha. Each print prepares its styles and column tables, then hands callbacks for
 * page head, row and page end to EscreverPaginas, which decides where pages break. The callbacks
 * capture locals by reference, so they are valid only while that call runs. The landscape print
 * also keeps running totals and the last entry's position between callbacks, and so depends on
 * rows arriving in order. ConcluirListagem completes a run, and a std::exception ends up in the
 * result's erro.
 */
#include "cash/impressaofolha.h"

#include <cmath>
#include <stdexcept>

#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace caixa {

using impressao::ColunaListagem;
using impressao::EscreverTitulosColunas;
using impressao::EstiloElemento;
using impressao::EstiloListagem;
using impressao::ResultadoListagem;

namespace {

constexpr double kBranco = 16777215;
constexpr double kAlturaLinha = 0.5;
constexpr double kInicioLinhas = 6.5;  // the first row's band, under the column titles
// The row offset the sheet's geometry counts from: a row at offset Y lies at Y + 6 cm.
constexpr double kOrigemY = 6;

const QString kTitulo = QStringLiteral("F O L H A   D E   C A I X A");
const QString kEntradas = QStringLiteral("Entradas na Caixa");
const QString kSaidas = QStringLiteral("Saidas de Caixa");
const QString kSaldoAnterior = QStringLiteral("Saldo do dia anterior");
const QString kSaldoSeguinte = QStringLiteral("Saldo para o dia seguinte");

// The colours of a sheet print, named by what they paint.
struct CoresFolha {
  EstiloElemento titulo, subtitulo, legenda, colunas, celula;
};

// celulasComCaixa boxes each data cell, as the portrait print needs; the landscape print passes
// false because its page head already draws whole column boxes. Flags set by hand in these styles
// are -1 for on and 0 for off.
CoresFolha EstilosFolha(const impressao::RegCorListagem& c, bool celulasComCaixa) {
  CoresFolha e;
  e.titulo = EstiloListagem(c.CorTextoTitulo, kBranco, kBranco, 18, true, false);
  e.subtitulo = EstiloListagem(c.CorTextoTitulo, kBranco, kBranco, 10, true, false);
  e.subtitulo.italico = -1;
  e.legenda = EstiloListagem(c.CorTextoColunas, c.CorFundoColunas, c.CorBordaColunas, 10, true, false);
  e.colunas = EstiloListagem(c.CorTextoColunas, c.CorFundoColunas, c.CorBordaColunas, 10, true, true,
                             c.ComandoColunas, true);
  // Rows and totals print on white on every page, as on the first.
  e.celula = EstiloListagem(c.CorTextoDados, kBranco, c.CorBordaDados, 8, false, celulasComCaixa, {},
                            celulasComCaixa);
  return e;
}

// A sheet run stops where its page numbers would (the spool's page field is 16-bit).
int LinhasImprimiveis(size_t linhas, int porPagina) {
  // Multiplied as size_t and only then narrowed: the limit is 32766 x 40 = 1,310,640 rows in
  // portrait. If the last of those pages is full, one more follows for the totals, number 32767,
  // the largest a qint16 holds.
  return int(std::min<size_t>(linhas, size_t(32766) * size_t(porPagina)));
}

// The full-page rule: a page is full after the row whose band reaches `limite`, and the
// next page's head follows at once, even when no row does.
impressao::RegraPaginacao RegraFolha(double limite) {
  // With 40 rows of 0.5 cm from 6.5 the limit is 26.5, where the 40th row ends and closes the
  // page. A sheet of exactly 40 rows therefore gets a second page with head and totals alone, and
  // the last page holds at most 39 rows, which leaves room for the totals below them.
  impressao::RegraPaginacao r;
  r.inicioLinhas = kInicioLinhas;
  r.limiteY = limite;
  return r;
}

// A row's entry of one side (0 receipts, 1 payments), from the values beside it; none
// when the row has no entry there.
std::optional<double> Entrada(const DadosImpressaoFolha& dados, int indice, int lado) {
  // A row past the end of `valores` counts as having no entry, so a shorter `valores` leaves rows
  // undrawn instead of reading out of bounds.
  return size_t(indice) < dados.valores.size() ? dados.valores[size_t(indice)][size_t(lado)] : std::nullopt;
}

// The order of `colunas` is the order of the output: {4, 9, 5, 6, 7} gives a payment's number,
// date, description, document and amount. Indices must lie in 0 to 9.
template <class Colunas>
QStringList Textos(const std::array<QString, 10>& linha, const Colunas& colunas) {
  QStringList t;
  for (int k : colunas) t << linha[size_t(k)];
  return t;
}

struct Escritor {
  QString spool;
  void operator()(qint16 pagina, const QString& texto, float al, double x1, double x2, double y1, double y2,
                  const EstiloElemento& e) const {
    impressao::EscreverElemento(spool, pagina, texto, al, x1, x2, y1, y2, e);
  }
};

void Negrito(EstiloElemento& e) { e.negrito = -1; }

}  // namespace

// Takes the cells straight from the grid texts and uses `valores` only to know which sides exist.
// The totals under the last row are those in `dados`, not sums made here, so they don't depend on
// which rows were printed.
ResultadoListagem ImprimirFolhaCaixaVertical(const DadosImpressaoFolha& dados, const impressao::ProgressoListagemFn& progresso) {
  constexpr int kLinhasPorPagina = 40;
  ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const Escritor escrever{spool};
    const CoresFolha e = EstilosFolha(cores, true);
    const int n = LinhasImprimiveis(dados.linhas.size(), kLinhasPorPagina);

    // The amount columns are as wide as their 10 pt bold title; the designations give the room.
    static const std::vector<ColunaListagem> kTitulosEntradas{{QStringLiteral("Nº"), 0, 1, 2},
                                                              {QStringLiteral("Designação"), 1, 6.3, 2},
                                                              {QStringLiteral("Nº Doc."), 6.3, 7.8, 2},
                                                              {QStringLiteral("Importância"), 7.8, 10, 2}};
    static const std::vector<ColunaListagem> kTitulosSaidas{{QStringLiteral("Nº"), 10.1, 11.1, 2},
                                                            {QStringLiteral("Designação"), 11.1, 16.4, 2},
                                                            {QStringLiteral("Nº Doc."), 16.4, 17.9, 2},
                                                            {QStringLiteral("Importância"), 17.9, 20.1, 2}};
    static const std::vector<ColunaListagem> kCelulasEntradas{
        {{}, 0, 1, 1}, {{}, 1, 6.3, 0}, {{}, 6.3, 7.8, 0}, {{}, 7.8, 10, 1}};
    static const std::vector<ColunaListagem> kCelulasSaidas{
        {{}, 10.1, 11.1, 1}, {{}, 11.1, 16.4, 0}, {{}, 16.4, 17.9, 0}, {{}, 17.9, 20.1, 1}};

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      escrever(b.pagina, kTitulo, 2, 1, 20, 4, 5, e.titulo);
      escrever(b.pagina, dados.subtitulo, 2, 1, 20, 5, 5.5, e.subtitulo);
      escrever(b.pagina, kEntradas, 0, 0, 10, 5.5, 6, e.legenda);
      EscreverTitulosColunas(spool, b.pagina, kTitulosEntradas, 6, 6.5, e.colunas);
      escrever(b.pagina, kSaidas, 1, 10.1, 20.1, 5.5, 6, e.legenda);
      EscreverTitulosColunas(spool, b.pagina, kTitulosSaidas, 6, 6.5, e.colunas);
    };
    d.linha = [&](const impressao::LugarLinha& l) {
      const auto& linha = dados.linhas[size_t(l.indice)];
      // A row with neither entry draws nothing, yet still takes its 0.5 cm band and counts as
      // progress.
      const bool entrada = Entrada(dados, l.indice, 0).has_value(), saida = Entrada(dados, l.indice, 1).has_value();
      // A side with no entry beside one that has shows its empty boxes.
      if (entrada || saida)
        impressao::EscreverLinhaColunas(spool, l.pagina, kCelulasEntradas, entrada ? Textos(linha, std::array{0, 1, 2, 3}) : QStringList{},
                             l.y1, l.y2, e.celula);
      if (entrada || saida)
        impressao::EscreverLinhaColunas(spool, l.pagina, kCelulasSaidas, saida ? Textos(linha, std::array{4, 5, 6, 7}) : QStringList{},
                             l.y1, l.y2, e.celula);
      if (progresso) progresso(l.indice + 1, n);
    };
    d.rodape = [&](const impressao::FimPagina& f) {
      if (!f.ultima) return;
      auto valor = [&](double v) {
        return dados.entreDatas ? plat::Format(v, QStringLiteral("###,##0.00")) : plat::FormatCurrency(v);
      };
      // With 100 brought forward, 250 received and 80 paid, `anterior` is 100 and `seguinte` is
      // 100 + (250 - 80) = 270.
      const double anterior = dados.saldoAnterior(), seguinte = dados.saldoSeguinte();
      EstiloElemento rotulo = e.celula, caixa = e.celula;
      rotulo.borda = 0;
      // f.y is the bottom of the last row. After three rows it is 8.0, so the totals take 8.1 to
      // 8.6 and the balances 8.7 to 9.2; after 39 rows the balances end at 27.2.
      double y = f.y + 0.1;
      escrever(f.pagina,
               dados.entreDatas ? QStringLiteral("Total das Entradas") : QStringLiteral("Total dos Recebimentos/Entradas"),
               1, 0, 7.8, y, y + 0.5, rotulo);
      escrever(f.pagina, valor(dados.TotalRecebimentos), 1, 7.8, 10, y, y + 0.5, caixa);
      escrever(f.pagina,
               dados.entreDatas ? QStringLiteral("Total das Saidas") : QStringLiteral("Total dos Pagamentos/Saidas"), 1,
               10.1, 17.9, y, y + 0.5, rotulo);
      escrever(f.pagina, valor(dados.TotalPagamentos), 1, 17.9, 20.1, y, y + 0.5, caixa);
      y += 0.6;
      escrever(f.pagina, kSaldoAnterior, 1, 0, 7.8, y, y + 0.5, rotulo);
      escrever(f.pagina, valor(anterior), 1, 7.8, 10, y, y + 0.5, caixa);
      // Bold is set only now because the two styles are reused: the totals and the previous
      // balance are already written plain, and only the closing balance stands out.
      Negrito(rotulo);
      Negrito(caixa);
      escrever(f.pagina, kSaldoSeguinte, 1, 10.1, 17.9, y, y + 0.5, rotulo);
      escrever(f.pagina, valor(seguinte), 1, 17.9, 20.1, y, y + 0.5, caixa);
    };
    const impressao::PlanoPaginas plano =
        impressao::EscreverPaginas(RegraFolha(kInicioLinhas + kLinhasPorPagina * kAlturaLinha), n,
                        [](int) { return kAlturaLinha; }, d);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

// Both halves run through the same code, indexed by `lado`, with kMetades giving their geometry
// and grid columns. The printed totals are added up row by row from `valores`, while the two
// balances come from the sums in `dados`.
ResultadoListagem ImprimirFolhaCaixaHorizontal(const DadosImpressaoFolha& dados,
                                               const impressao::ProgressoListagemFn& progresso) {
  constexpr int kLinhasPorPagina = 24;
  constexpr double kFundoColunas = kInicioLinhas + kLinhasPorPagina * kAlturaLinha;  // 18.5 cm
  ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const Escritor escrever{spool};
    const CoresFolha e = EstilosFolha(cores, false);
    const int n = LinhasImprimiveis(dados.linhas.size(), kLinhasPorPagina);
    // The ruled column boxes: transparent, so their fill is masked onto the page.
    const EstiloElemento eCaixaColuna =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, true, true);
    EstiloElemento eLinha = e.celula;
    eLinha.comando = QStringLiteral("Linha");
    // The last page's totals lie inside the column boxes, across their rules and the strike-out,
    // so they need an opaque background to stay readable.
    EstiloElemento eTotal = e.celula;
    eTotal.fundoTransparente = 0;
    EstiloElemento eValorTotal = eTotal;
    eValorTotal.borda = -1;

    struct Metade {
      std::vector<ColunaListagem> titulos, celulas;
      std::array<int, 5> colunas;  // grid columns of number, date, description, document, amount
      double xRisco1, xRisco2;     // the strike-out's span
    };
    // Date cells reach 0.1 cm past their title on both sides (1.8 to 3.5 under 1.9 to 3.4), which
    // gives the date more room; landscape cells have no box of their own, so the overlap draws no
    // extra lines. `colunas` must keep the order of `titulos` and `celulas`.
    static const Metade kMetades[2] = {
        {{{QStringLiteral("Nº"), 1.2, 1.9, 2},
          {QStringLiteral("Data"), 1.9, 3.4, 2},
          {QStringLiteral("Designação"), 3.4, 10.4, 2},
          {QStringLiteral("Doc."), 10.4, 12.4, 2},
          {QStringLiteral("Importância"), 12.4, 14.4, 2}},
         {{{}, 1.2, 1.9, 1}, {{}, 1.8, 3.5, 2}, {{}, 3.4, 10.4, 0}, {{}, 10.4, 12.4, 0}, {{}, 12.4, 14.4, 1}},
         {0, 8, 1, 2, 3},
         1.3,
         14.3},
        {{{QStringLiteral("Nº"), 14.5, 15.2, 2},
          {QStringLiteral("Data"), 15.2, 16.7, 2},
          {QStringLiteral("Designação"), 16.7, 23.7, 2},
          {QStringLiteral("Doc."), 23.7, 25.7, 2},
          {QStringLiteral("Importância"), 25.7, 27.7, 2}},
         {{{}, 14.5, 15.2, 1}, {{}, 15.1, 16.8, 2}, {{}, 16.7, 23.7, 0}, {{}, 23.7, 25.7, 0}, {{}, 25.7, 27.7, 1}},
         {4, 9, 5, 6, 7},
         14.6,
         27.6}};

    // Runs through the whole print without a reset, so the line at the foot of a full page shows
    // the sum of all rows so far, not of that page alone.
    double total[2] = {0, 0};
    double ultima[2] = {0, 0};  // row offset of each half's last entry on the page, 0 for none

    // Called from the page head, before the page's rows, so the rows' texts land on top of the
    // boxes.
    auto colunasVazias = [&](qint16 pagina, const Metade& m) {
      for (const ColunaListagem& c : m.titulos)
        escrever(pagina, QString(), 2, c.x1, c.x2, kInicioLinhas, kFundoColunas, eCaixaColuna);
    };
    // The empty rest of a half: a rule under its last entry and a diagonal down to the
    // bottom of the columns.
    auto riscar = [&](qint16 pagina, int lado) {
      const Metade& m = kMetades[lado];
      // `ultima` counts from 6 cm, so adding 6.6 puts the rule 0.1 cm under the entry's band: an
      // entry at 9.0 to 9.5 has 3.0 and its rule at 9.6. With 0 the rule is at 6.6, just under the
      // titles, and the whole half is struck. A first row gives 0.5, so it can't be mistaken for
      // none.
      const double y = ultima[lado] + 6.6;
      escrever(pagina, QString(), 1, m.xRisco1, m.xRisco2, y, y, eLinha);
      escrever(pagina, QString(), 1, m.xRisco1, m.xRisco2, 18.3, y, eLinha);
    };
    auto linhaTotais = [&](qint16 pagina, double y, const QString& entradas, double vEntradas, const QString& saidas,
                           double vSaidas, bool negritoSaidas) {
      escrever(pagina, entradas, 1, 0, 12.4, y, y + 0.5, eTotal);
      escrever(pagina, plat::FormatCurrency(vEntradas), 1, 12.4, 14.4, y, y + 0.5, eValorTotal);
      // Copies, so bold for the right-hand pair does not carry over to later lines.
      EstiloElemento r = eTotal, v = eValorTotal;
      if (negritoSaidas) {
        Negrito(r);
        Negrito(v);
      }
      escrever(pagina, saidas, 1, 14.5, 25.7, y, y + 0.5, r);
      escrever(pagina, plat::FormatCurrency(vSaidas), 1, 25.7, 27.7, y, y + 0.5, v);
    };

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      escrever(b.pagina, kTitulo, 2, 1.2, 27.7, 4, 5, e.titulo);
      escrever(b.pagina, dados.subtitulo, 2, 1.2, 27.7, 5, 5.5, e.subtitulo);
      escrever(b.pagina, kEntradas, 0, 1.2, 14.4, 5.5, 6, e.legenda);
      EscreverTitulosColunas(spool, b.pagina, kMetades[0].titulos, 6, 6.5, e.colunas);
      colunasVazias(b.pagina, kMetades[0]);
      escrever(b.pagina, kSaidas, 1, 14.5, 27.7, 5.5, 6, e.legenda);
      EscreverTitulosColunas(spool, b.pagina, kMetades[1].titulos, 6, 6.5, e.colunas);
      colunasVazias(b.pagina, kMetades[1]);
    };
    d.linha = [&](const impressao::LugarLinha& l) {
      const auto& linha = dados.linhas[size_t(l.indice)];
      for (int lado = 0; lado < 2; ++lado) {
        const Metade& m = kMetades[lado];
        const std::optional<double> v = Entrada(dados, l.indice, lado);
        if (!v) continue;
        impressao::EscreverLinhaColunas(spool, l.pagina, m.celulas, Textos(linha, m.colunas), l.y1, l.y2, e.celula);
        // The totals are sums of the amounts as shown.
        total[lado] += *v;
        ultima[lado] = l.y1 - kOrigemY;
      }
      if (progresso) progresso(l.indice + 1, n);
    };
    d.aTransportar = [&](const impressao::FimPagina& f) {
      const double y = f.y - kOrigemY;
      for (int lado = 0; lado < 2; ++lado) {
        // A half with an entry in the page's last row has nothing to strike. On a full page y is
        // 12.5: an entry in row 24 gives 12.0 + 0.5 and is skipped, one in row 23 gives 11.5 + 0.5
        // and is struck. The tolerance absorbs rounding in the positions.
        if (std::abs(ultima[lado] + kAlturaLinha - y) > 1e-9) riscar(f.pagina, lado);
        // Cleared for the next page, where a half without entries must be struck from the top.
        ultima[lado] = 0;
      }
      linhaTotais(f.pagina, 18.6, QStringLiteral("Total das Entradas a transportar"), total[0],
                  QStringLiteral("Total das Saidas a transportar"), total[1], false);
    };
    d.rodape = [&](const impressao::FimPagina& f) {
      if (!f.ultima) return;
      // Struck before the totals are written, so the opaque totals cover the lines they cross.
      // Neither half needs the test made in aTransportar, as the last page is never full.
      riscar(f.pagina, 0);
      riscar(f.pagina, 1);
      const double anterior = dados.saldoAnterior(), seguinte = dados.saldoSeguinte();
      linhaTotais(f.pagina, f.y, QStringLiteral("Total das Entradas"), total[0], QStringLiteral("Total das Saidas"),
                  total[1], false);
      linhaTotais(f.pagina, f.y + 0.5, kSaldoAnterior, anterior, kSaldoSeguinte, seguinte, true);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(RegraFolha(kFundoColunas), n, [](int) { return kAlturaLinha; }, d);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

}  // namespace caixa
