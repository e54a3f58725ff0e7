#include "terceiros/listagemtabela.h"

#include <algorithm>
#include <stdexcept>

#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/spool.h"

namespace terceiros {

namespace {

constexpr double kInicioLinhas = 5.5;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 16777215;

}  // namespace

ResultadoListagem ImprimirTabela(const TabelaListagem& tabela, size_t linhas,
                                 const std::function<QStringList(size_t)>& linha, const ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    const RegCorListagem cores = LerCoresListagem();
    res.spool = SpoolListagem::novo();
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
    RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.limiteY = kInicioLinhas + tabela.linhasPagina * kAlturaLinha;

    DesenhoListagem desenho;
    desenho.cabeca = [&](const BlocoPagina& b) {
      ImprimirCabecalho(QString::fromLatin1(kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, tabela.titulo, 2, 0, 20.3, 4, 5, eTitulo);
      tabela.titulos(spool, b.pagina, eColunas);
    };
    desenho.linha = [&](const LugarLinha& l) {
      EscreverLinhaColunas(spool, l.pagina, tabela.celulas, linha(size_t(l.indice)), l.y1, l.y2, eDados);
      if (progresso) progresso(l.indice + 1, n);
    };
    // One empty row height under the page's last row (27.0 cm under a full page of 42).
    desenho.rodape = [&](const FimPagina& f) {
      const double y = f.y + kAlturaLinha;
      EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1,
                       10, 20, y, y + kAlturaLinha, eRodape);
    };
    const PlanoPaginas plano = EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace terceiros
