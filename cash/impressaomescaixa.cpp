#include "cash/impressaomescaixa.h"

#include <algorithm>
#include <stdexcept>

#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/graficobarras.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace {

constexpr int kLinhasPorPagina = 42;
constexpr double kAlturaLinha = 0.5;

// The name this print has always given the listings' header design.
const QString kCabecalhoTabela = QStringLiteral("zivCab.inf");

}  // namespace

ResultadoListagem ImprimirTabelaMesCaixa(const LinhasMesCaixa& linhas, const QString& nomeMes, const QString& ano) {
  ResultadoListagem res;
  try {
    const RegCorListagem cores = LerCoresListagem();
    res.spool = SpoolListagem::novo();
    const QString spool = res.spool;
    const int n = int(std::min<size_t>(linhas.size(), size_t(32766) * kLinhasPorPagina));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, 0xFFFFFF, 0xFFFFFF, 10, true, true);
    const EstiloElemento eColuna =
        EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaDados, 10, true, true);
    const EstiloElemento eCelula =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);

    static const std::vector<ColunaListagem> kTitulos{{QStringLiteral("Dia"), 5, 7, 2},
                                                      {QStringLiteral("Entradas"), 7, 9, 2},
                                                      {QStringLiteral("Saidas"), 9, 11, 2},
                                                      {QStringLiteral("Soma/Mês"), 11, 13, 2},
                                                      {QStringLiteral("Saldo"), 13, 15, 2}};
    static const std::vector<ColunaListagem> kCelulas{
        {{}, 5, 7, 2}, {{}, 7, 9, 1}, {{}, 9, 11, 1}, {{}, 11, 13, 1}, {{}, 13, 15, 1}};
    const QString titulo = QStringLiteral("Tabela de Movimentos na Caixa do mês de ") + nomeMes +
                           QStringLiteral(" de ") + ano;

    RegraPaginacao regra;
    regra.inicioLinhas = 5.5;
    regra.linhasPorBloco = kLinhasPorPagina;
    DesenhoListagem d;
    d.cabeca = [&](const BlocoPagina& b) {
      ImprimirCabecalho(kCabecalhoTabela, spool, b.pagina);
      EscreverElemento(spool, b.pagina, titulo, 2, 2, 18, 4, 5, eTitulo);
      EscreverTitulosColunas(spool, b.pagina, kTitulos, 5, 5.5, eColuna);
    };
    d.linha = [&](const LugarLinha& l) {
      const auto& c = linhas[size_t(l.indice)].celulas;
      EscreverLinhaColunas(spool, l.pagina, kCelulas, QStringList(c.begin(), c.end()), l.y1, l.y2, eCelula);
    };
    // One empty row below the last row of the page.
    d.rodape = [&](const FimPagina& f) {
      EscreverElemento(spool, f.pagina, TextoPaginaDe(f.pagina, f.totalPaginas), 1, 4, 15, f.y + kAlturaLinha,
                       f.y + 2 * kAlturaLinha, eRodape);
    };
    const PlanoPaginas plano = EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, d);
    ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

ResultadoListagem GraficoMesCaixa(const LinhasMesCaixa& linhas, double saldoAnterior, const QString& nomeMes,
                                  const QString& ano) {
  ResultadoListagem res;
  try {
    std::vector<GrupoGrafico> grupos;
    grupos.reserve(linhas.size());
    for (const auto& l : linhas) {
      GrupoGrafico g;
      g.rotulo = l.celulas[0];
      for (size_t i = 0; i < 4; ++i) {
        g.textos[i] = l.celulas[i + 1];
        g.valores[i] = plat::amountShown(l.valores[i]);
      }
      grupos.push_back(std::move(g));
    }
    OpcoesGraficoBarras o;
    o.titulo = QStringLiteral("Gráfico de movimentos na caixa do mês de ") + nomeMes + QStringLiteral(" de ") + ano;
    o.legendas = {QStringLiteral("Entradas"), QStringLiteral("Saidas"), QStringLiteral("Soma Mês"),
                  QStringLiteral("__Saldo")};
    o.figuras = {QStringLiteral("Barra_verde.wmf"), QStringLiteral("Barra_verm.wmf"),
                 QStringLiteral("Barra_amarela.wmf"), QStringLiteral("botaocremeclaro.jpg")};
    o.legendaMinusculasDepoisDaPrimeiraBanda = true;
    o.soValoresPositivos = true;
    o.bandaVaziaDepoisDeCheia = true;

    res.spool = SpoolListagem::novo();
    const ResultadoGraficoBarras g = EscreverGraficoBarras(res.spool, grupos, plat::amountShown(saldoAnterior), o);
    ConcluirListagem(res, g.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}
