#include "terceiros/listagemdiarioent.h"

#include <algorithm>
#include <stdexcept>

#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace {

constexpr double kInicioLinhas = 5.5;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 16777215;

const std::vector<ColunaListagem>& colunas(bool titulos) {
  static const auto fazer = [](bool t) {
    static const char* const nomes[] = {"NºReg", "Entidade", "Data",    "Documento",
                                        "Nº Doc.", "Débito", "Crédito", "Soma"};
    static const double x[] = {0, 1.5, 7.5, 9.5, 12, 14, 16, 18, 20};
    static const float alinhamento[] = {2, 0, 2, 0, 0, 1, 1, 1};
    std::vector<ColunaListagem> c;
    for (int i = 0; i < kColunasListagemDiarioEnt; ++i)
      c.push_back({t ? QString::fromUtf8(nomes[i]) : QString(), x[i], x[i + 1], t ? 2.0f : alinhamento[i]});
    return c;
  };
  static const std::vector<ColunaListagem> cabeca = fazer(true), linha = fazer(false);
  return titulos ? cabeca : linha;
}

}  // namespace

ResultadoListagem ImprimirDiarioEntidades(const std::vector<LinhaListagemDiarioEnt>& linhas,
                                          const ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    const RegCorListagem cores = LerCoresListagem();
    res.spool = SpoolListagem::novo();
    const QString spool = res.spool;
    // Pages past 32767 cannot be numbered (the spool's page field is 16-bit).
    const int n = int(std::min<size_t>(linhas.size(), size_t(32766) * kLinhasPaginaDiarioEnt));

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
    regra.limiteY = kInicioLinhas + kLinhasPaginaDiarioEnt * kAlturaLinha;

    DesenhoListagem desenho;
    desenho.cabeca = [&](const BlocoPagina& b) {
      ImprimirCabecalho(QString::fromLatin1(kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, QStringLiteral("Diário de Movimentos a Terceiros"), 2, 0, 20.3, 4, 5,
                       eTitulo);
      EscreverTitulosColunas(spool, b.pagina, colunas(true), 5, 5.5, eColunas);
    };
    desenho.linha = [&](const LugarLinha& l) {
      const LinhaListagemDiarioEnt& c = linhas[size_t(l.indice)];
      EscreverLinhaColunas(spool, l.pagina, colunas(false), QStringList(c.begin(), c.end()), l.y1, l.y2, eDados);
      if (progresso) progresso(l.indice + 1, n);
    };
    // One empty row height under the page's last row (27.0 cm under a full page).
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
