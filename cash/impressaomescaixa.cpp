/*
 * Puts a month's cash rows into a print spool, either as a paged table or as a bar chart. Both
 * take rows whose texts and amounts are already made and add up nothing themselves. The table
 * draws through callbacks that EscreverPaginas calls; the chart turns its rows into groups and
 * leaves the drawing to EscreverGraficoBarras. Either way ConcluirListagem gets the page count at
 * the end, and a std::exception is turned into the result's erro.
 */
#include "cash/impressaomescaixa.h"

#include <algorithm>
#include <stdexcept>

#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/graficobarras.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace caixa {

using impressao::EstiloElemento;
using impressao::EstiloListagem;
using impressao::ResultadoListagem;

namespace {

constexpr int kLinhasPorPagina = 42;
constexpr double kAlturaLinha = 0.5;

// The name this print has always given the listings' header design.
const QString kCabecalhoTabela = QStringLiteral("zivCab.inf");

}  // namespace

ResultadoListagem ImprimirTabelaMesCaixa(const LinhasMesCaixa& linhas, const QString& nomeMes, const QString& ano) {
  ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // 32766 pages of 42 rows make 1,376,172 rows; rows beyond that are left out, so the page
    // number stays within 16 bits.
    const int n = int(std::min<size_t>(linhas.size(), size_t(32766) * kLinhasPorPagina));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, 0xFFFFFF, 0xFFFFFF, 10, true, true);
    const EstiloElemento eColuna =
        EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaDados, 10, true, true);
    const EstiloElemento eCelula =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);

    static const std::vector<impressao::ColunaListagem> kTitulos{{QStringLiteral("Dia"), 5, 7, 2},
                                                      {QStringLiteral("Entradas"), 7, 9, 2},
                                                      {QStringLiteral("Saidas"), 9, 11, 2},
                                                      {QStringLiteral("Soma/Mês"), 11, 13, 2},
                                                      {QStringLiteral("Saldo"), 13, 15, 2}};
    // Must match a row's `celulas` in number and order, since d.linha hands them over whole. The x
    // ranges repeat those of kTitulos to keep cells under their titles.
    static const std::vector<impressao::ColunaListagem> kCelulas{
        {{}, 5, 7, 2}, {{}, 7, 9, 1}, {{}, 9, 11, 1}, {{}, 11, 13, 1}, {{}, 13, 15, 1}};
    const QString titulo = QStringLiteral("Tabela de Movimentos na Caixa do mês de ") + nomeMes +
                           QStringLiteral(" de ") + ano;

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = 5.5;
    // Pages break by row count here, not at a height: 42 rows of 0.5 cm from 5.5 end at 26.5. A
    // full month of 31 rows ends at 21.0 and needs one page.
    regra.linhasPorBloco = kLinhasPorPagina;
    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(kCabecalhoTabela, spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, titulo, 2, 2, 18, 4, 5, eTitulo);
      impressao::EscreverTitulosColunas(spool, b.pagina, kTitulos, 5, 5.5, eColuna);
    };
    d.linha = [&](const impressao::LugarLinha& l) {
      const auto& c = linhas[size_t(l.indice)].celulas;
      impressao::EscreverLinhaColunas(spool, l.pagina, kCelulas, QStringList(c.begin(), c.end()), l.y1, l.y2, eCelula);
    };
    // One empty row below the last row of the page.
    d.rodape = [&](const impressao::FimPagina& f) {
      // There is no test for the last page, so the page text goes on each one. After 42 rows f.y
      // is 26.5 and the text takes 27.0 to 27.5.
      impressao::EscreverElemento(spool, f.pagina, impressao::TextoPaginaDe(f.pagina, f.totalPaginas), 1, 4, 15, f.y + kAlturaLinha,
                       f.y + 2 * kAlturaLinha, eRodape);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, d);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

ResultadoListagem GraficoMesCaixa(const LinhasMesCaixa& linhas, double saldoAnterior, const QString& nomeMes,
                                  const QString& ano) {
  ResultadoListagem res;
  try {
    std::vector<impressao::GrupoGrafico> grupos;
    grupos.reserve(linhas.size());
    for (const auto& l : linhas) {
      impressao::GrupoGrafico g;
      g.rotulo = l.celulas[0];
      for (size_t i = 0; i < 4; ++i) {
        // `celulas` starts with the day and `valores` does not, so text i + 1 belongs to amount i:
        // i = 0 pairs celulas[1], the receipts, with valores[0], and i = 3 pairs celulas[4], the
        // balance, with valores[3].
        g.textos[i] = l.celulas[i + 1];
        g.valores[i] = plat::amountShown(l.valores[i]);
      }
      grupos.push_back(std::move(g));
    }
    impressao::OpcoesGraficoBarras o;
    o.titulo = QStringLiteral("Gráfico de movimentos na caixa do mês de ") + nomeMes + QStringLiteral(" de ") + ano;
    // Legends and pictures follow the order of a group's `valores`: entry i of each goes with
    // amount i.
    o.legendas = {QStringLiteral("Entradas"), QStringLiteral("Saidas"), QStringLiteral("Soma Mês"),
                  QStringLiteral("__Saldo")};
    o.figuras = {QStringLiteral("Barra_verde.wmf"), QStringLiteral("Barra_verm.wmf"),
                 QStringLiteral("Barra_amarela.wmf"), QStringLiteral("botaocremeclaro.jpg")};
    o.legendaMinusculasDepoisDaPrimeiraBanda = true;
    o.soValoresPositivos = true;
    o.bandaVaziaDepoisDeCheia = true;

    // Created only once the groups are ready, so a failure while building them has written
    // nothing.
    res.spool = impressao::SpoolListagem::novo();
    const impressao::ResultadoGraficoBarras g = impressao::EscreverGraficoBarras(res.spool, grupos, plat::amountShown(saldoAnterior), o);
    impressao::ConcluirListagem(res, g.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace caixa
