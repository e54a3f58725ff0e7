/*
 * Lays the diary of cash movements out on pages and writes it to a spool. One paging rule and one
 * row height serve both the page count and the print, so the two agree. The print hands the page
 * writer callbacks for the head, the rows, the carried-forward line and the foot. They share two
 * running totals that grow as rows are written, so a page's rows must come before its foot. An
 * exception thrown on the way ends up as an error text in the result.
 */
#include "cash/listagemcaixa.h"

#include <stdexcept>

#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace caixa {

using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace {

constexpr int kLinhasPorPagina = 41;
constexpr double kAlturaLinha = 0.5;
constexpr double kInicioLinhas = 5.5;
// The column titles' row, and where "Valor" ends over "Entrada" and "Saida".
constexpr double kTopoTitulos = 4.8, kMeioTitulos = 5.15;
constexpr double kLimite = kInicioLinhas + kLinhasPorPagina * kAlturaLinha;  // 26 cm: the page is full

// A full page closes after its 41st row, so the totals always find room below the last row.
impressao::RegraPaginacao regraDiarioCaixa() {
  impressao::RegraPaginacao r;
  r.inicioLinhas = kInicioLinhas;
  r.limiteY = kLimite;
  return r;
}

QString textoValor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

}  // namespace

// A negative count is taken as 0. Forty rows end at 25.5 and leave room for the totals, so they
// give 1 page; 41 rows reach 26 and give 2.
qint16 PaginasDiarioCaixa(int linhas) {
  return impressao::PlanearPaginas(regraDiarioCaixa(), std::max(0, linhas), [](int) { return kAlturaLinha; }).paginas;
}

impressao::ResultadoListagem ImprimirDiarioCaixa(const LinhasDiarioCaixa& linhas, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Page numbers are qint16, at most 32767. Printing stops at 32766 full pages, 1,343,406 rows,
    // which leaves the last number for the page of the totals.
    const int n = int(std::min<size_t>(linhas.size(), size_t(32766) * kLinhasPorPagina));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, 0xFFFFFF, 0xFFFFFF, 14, true, false);
    const EstiloElemento eColuna = EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas,
                                                  cores.CorBordaColunas, 8, true, true, cores.ComandoColunas, true);
    const EstiloElemento eValor =
        EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaColunas, 8, true, false);
    const EstiloElemento eSubValor =
        EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaColunas, 7, false, false);
    const EstiloElemento eCelula =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento eRotulo =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false, {}, true);

    static const std::vector<impressao::ColunaListagem> kTitulos{
        {QStringLiteral("NºRegisto"), 1, 2.5, 2},
        {QStringLiteral("Data"), 2.5, 4.5, 2},
        {QStringLiteral("Operação"), 4.5, 7, 2},
        {QStringLiteral("Histórico do Movimento"), 7, 13.5, 2},
        {QStringLiteral("NºDoc."), 13.5, 16, 2},
        {QString(), 16, 20, 2}};
    // The grid's columns in print order: record, date, kind, description, document, in, out.
    static const std::vector<impressao::ColunaListagem> kCelulas{{{}, 1, 2.5, 1},   {{}, 2.5, 4.5, 2},  {{}, 4.5, 7, 0},
                                                      {{}, 7, 13.5, 0},  {{}, 13.5, 16, 0}, {{}, 16, 18, 1},
                                                      {{}, 18, 20, 1}};
    // The grid holds the document in column 3 and the description in column 4. The print puts the
    // description first, so these two change places.
    static const int kOrdem[7] = {0, 1, 2, 4, 3, 5, 6};

    // The callbacks capture these by reference: a row adds to them and the foot prints what they
    // hold by then, so page 2 carries forward the sum of pages 1 and 2.
    double totalEntradas = 0, totalSaidas = 0;
    auto escrever = [&](qint16 pagina, const QString& texto, float al, double x1, double x2, double y1, double y2,
                        const EstiloElemento& e) { impressao::EscreverElemento(spool, pagina, texto, al, x1, x2, y1, y2, e); };

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      escrever(b.pagina, QStringLiteral("Diário de Movimentos na Caixa"), 2, 1, 20, 4, 5, eTitulo);
      // The titles' row reaches up under the title's letters, so that "Valor" and its two
      // halves below each get a line of their font.
      impressao::EscreverTitulosColunas(spool, b.pagina, kTitulos, kTopoTitulos, 5.5, eColuna);
      escrever(b.pagina, QStringLiteral("Valor"), 2, 16, 20, kTopoTitulos, kMeioTitulos, eValor);
      escrever(b.pagina, QStringLiteral("Entrada"), 2, 16, 18, kMeioTitulos, 5.5, eSubValor);
      escrever(b.pagina, QStringLiteral("Saida"), 2, 18, 20, kMeioTitulos, 5.5, eSubValor);
    };
    int feitas = 0;
    d.linha = [&](const impressao::LugarLinha& l) {
      const LinhaImpressaoCaixa& linha = linhas[size_t(l.indice)];
      const QStringList& c = linha.celulas;
      QStringList textos;
      // A row with fewer than seven cells prints blanks for the rest, which keeps the texts in
      // step with kCelulas.
      for (int k : kOrdem) textos << (k < c.size() ? c[k] : QString());
      impressao::EscreverLinhaColunas(spool, l.pagina, kCelulas, textos, l.y1, l.y2, eCelula);
      totalEntradas += plat::amountShown(linha.entrada);
      totalSaidas += plat::amountShown(linha.saida);
      // Counted up before the call, so the first report is 1 of n and the last n of n. An empty
      // list reports nothing.
      if (progresso) progresso(++feitas, n);
    };
    d.aTransportar = [&](const impressao::FimPagina& f) {
      escrever(f.pagina, QStringLiteral("A transportar"), 1, 9.5, 16, f.y, f.y + 0.5, eRotulo);
      escrever(f.pagina, textoValor(totalEntradas), 1, 16, 18, f.y, f.y + 0.5, eCelula);
      escrever(f.pagina, textoValor(totalSaidas), 1, 18, 20, f.y, f.y + 0.5, eCelula);
    };
    d.rodape = [&](const impressao::FimPagina& f) {
      // The last page has two lines of totals where the others have one line carried forward, so
      // its page number moves down half a centimetre. With rows ending at 10, the totals stand at
      // 10 and 10.5 and the page number at 11.5.
      double y = f.y + 1;
      if (f.ultima) {
        escrever(f.pagina, QStringLiteral("Total das Entradas"), 1, 9.5, 16, f.y, f.y + 0.5, eRotulo);
        escrever(f.pagina, textoValor(totalEntradas), 1, 16, 18, f.y, f.y + 0.5, eCelula);
        escrever(f.pagina, QStringLiteral("Total das Saidas"), 1, 9.5, 18, f.y + 0.5, f.y + 1, eRotulo);
        escrever(f.pagina, textoValor(totalSaidas), 1, 18, 20, f.y + 0.5, f.y + 1, eCelula);
        y = f.y + 1.5;
      }
      escrever(f.pagina, QStringLiteral("Página nº%1 de %2").arg(f.pagina).arg(f.totalPaginas), 1, 9.5, 20, y,
               y + 0.5, eRodape);
    };
    // The callbacks run inside this call, while the locals they refer to are still alive.
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regraDiarioCaixa(), n, [](int) { return kAlturaLinha; }, d);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace caixa
