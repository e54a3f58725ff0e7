#include "terceiros/listagembalanceteent.h"

#include "terceiros/listagemtabela.h"

namespace terceiros {

namespace {

constexpr double kInicioLinhas = 5.5;
// The column titles' row, and where "Saldo" ends over "Devedor" and "Credor".
constexpr double kTopoTitulos = 4.8, kMeioTitulos = 5.15;

const std::vector<impressao::ColunaListagem>& colunasDados() {
  static const std::vector<impressao::ColunaListagem> c = {
      {{}, 0.5, 7, 0}, {{}, 7, 10, 0}, {{}, 10, 12, 1}, {{}, 12, 14, 1},
      {{}, 14, 16, 1}, {{}, 16, 18, 1}, {{}, 18, 20, 1}};
  return c;
}

// The titles of the full-height columns; "Saldo" and its two halves are written apart.
const std::vector<impressao::ColunaListagem>& colunasTitulo() {
  static const std::vector<impressao::ColunaListagem> c = {{QStringLiteral("Nome da Entidade"), 0.5, 7, 2},
                                                {QStringLiteral("Tipo de Entidade"), 7, 10, 2},
                                                {QStringLiteral("Débitos"), 10, 12, 2},
                                                {QStringLiteral("Créditos"), 12, 14, 2},
                                                {QStringLiteral("Soma"), 18, 20, 2}};
  return c;
}

// The titles' row reaches up under the title's letters, so that "Saldo" and its two
// halves below each get a line of their font.
void titulos(const QString& spool, qint16 pagina, const impressao::EstiloElemento& estilo) {
  impressao::EscreverTitulosColunas(spool, pagina, colunasTitulo(), kTopoTitulos, kInicioLinhas, estilo);
  impressao::EscreverElemento(spool, pagina, QStringLiteral("Saldo"), 2, 14, 18, kTopoTitulos, kMeioTitulos, estilo);
  impressao::EscreverElemento(spool, pagina, QStringLiteral("Devedor"), 2, 14, 16, kMeioTitulos, kInicioLinhas, estilo);
  impressao::EscreverElemento(spool, pagina, QStringLiteral("Credor"), 2, 16, 18, kMeioTitulos, kInicioLinhas, estilo);
}

}  // namespace

impressao::ResultadoListagem ImprimirBalanceteEntidades(const QString& titulo, const std::vector<LinhaListagemBalanceteEnt>& linhas,
                                             const impressao::ProgressoListagemFn& progresso) {
  return ImprimirTabela({titulo, kLinhasPaginaBalanceteEnt, &titulos, colunasDados()}, linhas, progresso);
}

}  // namespace terceiros
