/*
 * Prints the issued cheques of one account into a new spool. The texts arrive ready in
 * DadosListagemCheques, running sum included, and nothing is recalculated; the code sets styles,
 * column positions and the page rule, and EscreverPaginas calls the header, row and footer
 * callbacks with the places to draw at. ConcluirListagem comes after the pages are written, and a
 * standard exception on the way fills the result's error instead of reaching the caller.
 */
#include "bank/listagemcheques.h"

#include <algorithm>
#include <stdexcept>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/chequesemitidos.h"
#include "bank/ficheiros/contasbancarias.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::ColunaListagem;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace banco {

namespace {

// Rows begin 0.1 cm under the column titles. Forty rows end at 6.7 + 40 * 0.5 = 26.7, so a full
// page's footer stands from 27.1 to 27.6.
constexpr double kInicioLinhas = 6.7;
constexpr double kAlturaLinha = 0.5;
// The footer's box starts 0.4 cm below the next free row position.
constexpr double kRodapeAbaixo = 0.4;
constexpr double kBranco = 0xFFFFFF;

}  // namespace

impressao::ResultadoListagem ImprimirChequesEmitidos(const DadosListagemCheques& d, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const RegCoresBanco cores = LerCoresBanco();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Page numbers are 16-bit, so at 40 rows a page the list is cut at 32767 * 40 = 1,310,680
    // rows. The limit is applied in size_t, before the count is narrowed to int.
    const int n = int(std::min<size_t>(d.linhas.size(), size_t(32767) * kLinhasPaginaCheques));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorNomeListagem, kBranco, kBranco, 14, true, false);
    const EstiloElemento ePeriodo =
        EstiloListagem(cores.CorTextoDados, kBranco, kBranco, 8, false, false, {}, true);
    const EstiloElemento eFixo =
        EstiloListagem(cores.CorTextoFixo, cores.CorFundoFixo, cores.CorBordaFixo, 10, true, true, {}, true);
    const EstiloElemento eDados =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, true, {}, true);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, true, false, {}, true);

    static const std::vector<ColunaListagem> kTitulosConta{{QStringLiteral("Nº de Conta"), 0, 2.5, 2},
                                                           {QStringLiteral("Banco"), 2.5, 11.5, 2},
                                                           {QStringLiteral("Titular da Conta"), 11.5, 20.3, 2}};
    static const std::vector<ColunaListagem> kConta{{{}, 0, 2.5, 2}, {{}, 2.5, 11.5, 0}, {{}, 11.5, 20.3, 0}};
    static const std::vector<ColunaListagem> kTitulos{{QStringLiteral("Data"), 0, 2.5, 2},
                                                      {QStringLiteral("Cheque Nº"), 2.5, 5, 2},
                                                      {QStringLiteral("Emitido à ordem de:"), 5, 15.2, 2},
                                                      {QStringLiteral("Valor"), 15.2, 17.8, 2},
                                                      {QStringLiteral("Soma"), 17.8, 20.3, 2}};
    // Same edges as kTitulos, kept in step by hand. The captions are empty because the texts come
    // with the row; the amount and the sum are right-aligned (1).
    static const std::vector<ColunaListagem> kCelulas{
        {{}, 0, 2.5, 2}, {{}, 2.5, 5, 2}, {{}, 5, 15.2, 0}, {{}, 15.2, 17.8, 1}, {{}, 17.8, 20.3, 1}};

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kLinhasPaginaCheques;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, QStringLiteral("Relação de Cheques Emitidos"), 2, 0, 20.3, 4, 5, eTitulo);
      // The period shares the title's band, in its lower right part. The two-argument arg() fills
      // both places in one pass, so a % sign in the first text is not taken for a place marker.
      impressao::EscreverElemento(spool, b.pagina, QStringLiteral("Desde %1 até %2").arg(d.desde, d.ate), 1, 14, 20.3, 4.5, 5,
                       ePeriodo);
      impressao::EscreverTitulosColunas(spool, b.pagina, kTitulosConta, 5, 5.5, eFixo);
      impressao::EscreverLinhaColunas(spool, b.pagina, kConta, {d.conta, d.banco, d.titular}, 5.5, 6, eDados);
      impressao::EscreverTitulosColunas(spool, b.pagina, kTitulos, 6.1, 6.6, eFixo);
    };
    int feitas = 0;
    desenho.linha = [&](const impressao::LugarLinha& l) {
      const std::array<QString, 5>& c = d.linhas[size_t(l.indice)];
      impressao::EscreverLinhaColunas(spool, l.pagina, kCelulas, {c[0], c[1], c[2], c[3], c[4]}, l.y1, l.y2, eDados);
      // The counter moves only when a callback was given; it reports 1 to n, and nothing for an
      // empty list.
      if (progresso) progresso(++feitas, n);
    };
    desenho.rodape = [&](const impressao::FimPagina& f) {
      const double y = f.y + kRodapeAbaixo;
      // The footer text is worked out from the page and the row count, not from f.totalPaginas, so
      // it needs the same n that was paginated.
      impressao::EscreverElemento(spool, f.pagina, RodapeCheques(f.pagina, n), 1, 1, 20.3, y, y + kAlturaLinha, eRodape);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace banco
