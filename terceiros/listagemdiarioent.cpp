/*
 * Describes the diary print as data (a title, a page size, a painter for the column titles and the
 * row cells) and hands it to ImprimirTabela, which breaks the pages and writes them.
 */
#include "terceiros/listagemdiarioent.h"

#include "terceiros/listagemtabela.h"

namespace terceiros {

namespace {

const std::vector<impressao::ColunaListagem>& colunas(bool titulos) {
  static const auto fazer = [](bool t) {
    static const char* const nomes[] = {"NºReg", "Entidade", "Data",    "Documento",
                                        "Nº Doc.", "Débito", "Crédito", "Soma"};
    // Nine edges bound eight columns: column i runs from x[i] to x[i + 1], so "Entidade" takes 1.5
    // to 7.5 cm and neighbours share an edge.
    static const double x[] = {0, 1.5, 7.5, 9.5, 12, 14, 16, 18, 20};
    static const float alinhamento[] = {2, 0, 2, 0, 0, 1, 1, 1};
    std::vector<impressao::ColunaListagem> c;
    for (int i = 0; i < kColunasListagemDiarioEnt; ++i)
      c.push_back({t ? QString::fromUtf8(nomes[i]) : QString(), x[i], x[i + 1], t ? 2.0f : alinhamento[i]});
    return c;
  };
  static const std::vector<impressao::ColunaListagem> cabeca = fazer(true), linha = fazer(false);
  return titulos ? cabeca : linha;
}

}  // namespace

impressao::ResultadoListagem ImprimirDiarioEntidades(const std::vector<LinhaListagemDiarioEnt>& linhas,
                                          const impressao::ProgressoListagemFn& progresso) {
  // Built on the first call and reused; its lambda captures nothing, so it keeps no hold on a
  // call's arguments.
  static const TabelaListagem tabela{
      QStringLiteral("Diário de Movimentos a Terceiros"), kLinhasPaginaDiarioEnt,
      [](const QString& spool, qint16 pagina, const impressao::EstiloElemento& estilo) {
        impressao::EscreverTitulosColunas(spool, pagina, colunas(true), 5, 5.5, estilo);
      },
      colunas(false)};
  return ImprimirTabela(tabela, linhas, progresso);
}

}  // namespace terceiros
