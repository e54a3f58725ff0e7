/*
 * Prints any table that a TabelaListagem describes: the caller supplies the title, the column
 * titles' painter and the cells, and this code adds the styles, page breaks and footers. Row texts
 * are fetched through linha(i) as each row is written, so the caller's data must stay unchanged
 * during the call. A std::exception ends up as text in the result's erro.
 */
#include "terceiros/listagemtabela.h"

#include <algorithm>
#include <stdexcept>

#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/spool.h"

using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace terceiros {

namespace {

// The painter in tabela.titulos has to finish by this height; the diary's titles take 5.0 to 5.5.
constexpr double kInicioLinhas = 5.5;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 16777215;

}  // namespace

// At 42 rows a page, at most 32766 x 42 = 1376172 rows are written, which leaves page number 32767
// for the head-only page after a full last one.
impressao::ResultadoListagem ImprimirTabela(const TabelaListagem& tabela, size_t linhas,
                                 const std::function<QStringList(size_t)>& linha, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Pages past 32767 cannot be numbered (the spool's page field is 16-bit).
    const int n = int(std::min<size_t>(linhas, size_t(32766) * size_t(std::max(1, tabela.linhasPagina))));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, kBranco, kBranco, 14, true, false);
    const EstiloElemento eColunas = EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas,
                                                   cores.CorBordaDados, 8, true, true, {}, true);
    const EstiloElemento eDados = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                 false, true, {}, true);
    const EstiloElemento eRodape = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                  false, false, {}, true);

    // A page is full when its rows reach their room below the first: the next page's head
    // follows at once.
    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    // 42 rows give 5.5 + 42 x 0.5 = 26.5 cm, exact in a double, so the 42nd row's bottom meets the
    // limit without rounding.
    regra.limiteY = kInicioLinhas + tabela.linhasPagina * kAlturaLinha;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, tabela.titulo, 2, 0, 20.3, 4, 5, eTitulo);
      tabela.titulos(spool, b.pagina, eColunas);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      // The list from linha must follow the order of tabela.celulas, as texts and cells are
      // matched by position.
      impressao::EscreverLinhaColunas(spool, l.pagina, tabela.celulas, linha(size_t(l.indice)), l.y1, l.y2, eDados);
      if (progresso) progresso(l.indice + 1, n);
    };
    // One empty row height under the page's last row (27.0 cm under a full page of 42).
    desenho.rodape = [&](const impressao::FimPagina& f) {
      const double y = f.y + kAlturaLinha;
      impressao::EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1,
                       10, 20, y, y + kAlturaLinha, eRodape);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    // Reached only when every page was written; an exception goes past it to the catch.
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace terceiros
