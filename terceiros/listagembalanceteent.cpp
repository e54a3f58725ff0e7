#include "terceiros/listagembalanceteent.h"

#include <algorithm>
#include <stdexcept>

#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace {

constexpr double kInicioLinhas = 5.5;
// The column titles' row, and where "Saldo" ends over "Devedor" and "Credor".
constexpr double kTopoTitulos = 4.8, kMeioTitulos = 5.15;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 16777215;

const std::vector<ColunaListagem>& colunasDados() {
  static const std::vector<ColunaListagem> c = {
      {{}, 0.5, 7, 0}, {{}, 7, 10, 0}, {{}, 10, 12, 1}, {{}, 12, 14, 1},
      {{}, 14, 16, 1}, {{}, 16, 18, 1}, {{}, 18, 20, 1}};
  return c;
}

// The titles of the full-height columns; "Saldo" and its two halves are written apart.
const std::vector<ColunaListagem>& colunasTitulo() {
  static const std::vector<ColunaListagem> c = {{QStringLiteral("Nome da Entidade"), 0.5, 7, 2},
                                                {QStringLiteral("Tipo de Entidade"), 7, 10, 2},
                                                {QStringLiteral("Débitos"), 10, 12, 2},
                                                {QStringLiteral("Créditos"), 12, 14, 2},
                                                {QStringLiteral("Soma"), 18, 20, 2}};
  return c;
}

}  // namespace

ResultadoListagem ImprimirBalanceteEntidades(const QString& titulo, const std::vector<LinhaListagemBalanceteEnt>& linhas,
                                             const ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    const RegCorListagem cores = LerCoresListagem();
    res.spool = SpoolListagem::novo();
    const QString spool = res.spool;
    // Pages past 32767 cannot be numbered (the spool's page field is 16-bit).
    const int n = int(std::min<size_t>(linhas.size(), size_t(32766) * kLinhasPaginaBalanceteEnt));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, kBranco, kBranco, 14, true, false);
    const EstiloElemento eColunas = EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas,
                                                   cores.CorBordaDados, 8, true, true, {}, true);
    const EstiloElemento eDados = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                 false, true, {}, true);
    const EstiloElemento eRodape = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                  false, false, {}, true);

    // A page is full when its rows reach 21 cm below the first: the next page's head
    // follows at once.
    RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.limiteY = kInicioLinhas + kLinhasPaginaBalanceteEnt * kAlturaLinha;

    DesenhoListagem desenho;
    desenho.cabeca = [&](const BlocoPagina& b) {
      ImprimirCabecalho(QString::fromLatin1(kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, titulo, 2, 0, 20.3, 4, 5, eTitulo);
      // The titles' row reaches up under the title's letters, so that "Saldo" and its two
      // halves below each get a line of their font.
      EscreverTitulosColunas(spool, b.pagina, colunasTitulo(), kTopoTitulos, kInicioLinhas, eColunas);
      EscreverElemento(spool, b.pagina, QStringLiteral("Saldo"), 2, 14, 18, kTopoTitulos, kMeioTitulos, eColunas);
      EscreverElemento(spool, b.pagina, QStringLiteral("Devedor"), 2, 14, 16, kMeioTitulos, kInicioLinhas, eColunas);
      EscreverElemento(spool, b.pagina, QStringLiteral("Credor"), 2, 16, 18, kMeioTitulos, kInicioLinhas, eColunas);
    };
    desenho.linha = [&](const LugarLinha& l) {
      const LinhaListagemBalanceteEnt& c = linhas[size_t(l.indice)];
      EscreverLinhaColunas(spool, l.pagina, colunasDados(), QStringList(c.begin(), c.end()), l.y1, l.y2, eDados);
      if (progresso) progresso(l.indice + 1, n);
    };
    // One empty row height under the page's last row (27.0 cm under a full page).
    desenho.rodape = [&](const FimPagina& f) {
      const double y = f.y + kAlturaLinha;
      EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1, 10, 20, y, y + kAlturaLinha,
                       eRodape);
    };
    const PlanoPaginas plano = EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}
