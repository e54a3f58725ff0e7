/*
 * Prints the bank trial balance into a new spool. It builds styles from the bank colours and hands
 * drawing callbacks to EscreverPaginas, which tells them the page and position to draw at. The
 * callbacks share six running sums: the row callback adds to them, and the carried-forward and
 * totals lines print them, so rows must be drawn in order and a page's carried line after its
 * rows. The totals line is an extra row after the accounts.
 */
#include "bank/listagembalancete.h"

#include <stdexcept>

#include "bank/ficheiros/balancetebanco.h"
#include "bank/ficheiros/contasbancarias.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;

namespace banco {

namespace {

// Rows begin 0.1 cm under the column titles. A full page of 41 rows ends at 5.8 + 41 * 0.5 = 26.3.
constexpr double kInicioLinhas = 5.8;
constexpr double kAlturaLinha = 0.5;
constexpr double kAfastamento = 0.1;  // the carried-forward and totals lines stand this far below
constexpr double kBranco = 0xFFFFFF;
// Seven edges bound six amount columns: amount c lies between edges c and c + 1. They repeat the
// positions in kSubtitulos, so a column moved here must move there too.
constexpr double kXValores[7] = {8.3, 10.3, 12.3, 14.3, 16.3, 18.3, 20.3};

const QString kValor = QStringLiteral("###,##0.00");

}  // namespace

impressao::ResultadoListagem ImprimirBalancete(const std::vector<LinhaImpressaoBalancete>& linhas, const QString& data,
                                    bool comLinhas) {
  impressao::ResultadoListagem res;
  try {
    const RegCoresBanco cores = LerCoresBanco();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;

    const EstiloElemento eTitulo = impressao::EstiloListagem(cores.CorNomeListagem, kBranco, kBranco, 14, true, false);
    const auto fixo = [&](qint16 tamanho) {
      return impressao::EstiloListagem(cores.CorTextoFixo, cores.CorFundoFixo, cores.CorBordaFixo, tamanho, true, true, {}, true);
    };
    const auto dados = [&](bool negrito, bool transparente, bool borda) {
      return impressao::EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, negrito, borda, {},
                            !transparente);
    };
    // Only the account lines follow comLinhas; the carried-forward and totals amounts keep their
    // borders either way.
    const EstiloElemento eConta = dados(false, false, comLinhas);
    const EstiloElemento eRotulo = dados(true, false, false);
    const EstiloElemento eTransporte = dados(false, false, true);
    const EstiloElemento eTotais = dados(false, true, true);
    const EstiloElemento ePagina = dados(false, true, false);

    static const std::vector<impressao::ColunaListagem> kTitulos{{QStringLiteral("Nº de Conta"), 0, 2.5, 2},
                                                      {QStringLiteral("Banco"), 2.5, 8.3, 2}};
    static const std::vector<impressao::ColunaListagem> kGrupos{{QStringLiteral("Movimento Geral"), 8.3, 12.3, 2},
                                                     {QStringLiteral("Movimento do Ano"), 12.3, 16.3, 2},
                                                     {QStringLiteral("Saldos da Conta"), 16.3, 20.3, 2}};
    static const std::vector<impressao::ColunaListagem> kSubtitulos{
        {QStringLiteral("Débitos"), 8.3, 10.3, 2},         {QStringLiteral("Créditos"), 10.3, 12.3, 2},
        {QStringLiteral("Débitos"), 12.3, 14.3, 2},        {QStringLiteral("Créditos"), 14.3, 16.3, 2},
        {QStringLiteral("Contabilístico"), 16.3, 18.3, 2}, {QStringLiteral("Disponível"), 18.3, 20.3, 2}};

    // Not reset at a page break, so the carried-forward line shows the total since the first
    // account, not that of its page.
    double somas[6] = {};
    // The six amounts of a line from 8.3 cm, right-aligned.
    const auto valores = [&](qint16 pagina, const QStringList& textos, double y1, const EstiloElemento& e) {
      for (int c = 0; c < 6; ++c)
        EscreverElemento(spool, pagina, textos.value(c), 1, kXValores[c], kXValores[c + 1], y1, y1 + kAlturaLinha, e);
    };
    const auto somasTexto = [&] {
      QStringList t;
      for (double s : somas) t << plat::Format(s, kValor);
      return t;
    };
    const auto pagina = [&](const impressao::FimPagina& f, double y1) {
      EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1, 0,
                       20.3, y1, y1 + kAlturaLinha, ePagina);
    };

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kLinhasPaginaBalancete;

    const int contas = int(linhas.size());
    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, b.pagina);
      EscreverElemento(spool, b.pagina, QStringLiteral("Balancete de Contas Bancárias em ") + data, 2, 0, 20.3, 4, 5,
                       eTitulo);
      impressao::EscreverTitulosColunas(spool, b.pagina, kTitulos, 5, 5.7, fixo(10));
      impressao::EscreverTitulosColunas(spool, b.pagina, kGrupos, 5, 5.35, fixo(8));
      impressao::EscreverTitulosColunas(spool, b.pagina, kSubtitulos, 5.35, 5.7, fixo(8));
    };
    // The totals take the place of one more line, a little lower.
    desenho.linha = [&](const impressao::LugarLinha& l) {
      // Indexes 0 to contas - 1 are accounts and contas is the totals row, which must return
      // before linhas is read: with 3 accounts, index 3 has no element. With no accounts, index 0
      // is already the totals, all zero.
      if (l.indice == contas) {
        const double y1 = l.y1 + kAfastamento;
        EscreverElemento(spool, l.pagina, QStringLiteral("T O T A I S "), 1, 0, 8.3, y1, y1 + kAlturaLinha, eRotulo);
        valores(l.pagina, somasTexto(), y1, eTotais);
        return;
      }
      const LinhaImpressaoBalancete& c = linhas[size_t(l.indice)];
      EscreverElemento(spool, l.pagina, c.numero, 1, 0, 2.5, l.y1, l.y2, eConta);
      EscreverElemento(spool, l.pagina, c.banco, 0, 2.5, 8.3, l.y1, l.y2, eConta);
      valores(l.pagina, QStringList(c.valores.begin(), c.valores.end()), l.y1, eConta);
      // Amounts are brought to the shown cent before adding, so the printed column adds up: two of
      // 10.004 print as 10.00 and sum to 20.00, while the raw sum 20.008 would print as 20.01.
      for (int k = 0; k < 6; ++k) somas[k] += plat::amountShown(c.montantes[size_t(k)]);
    };
    desenho.aTransportar = [&](const impressao::FimPagina& f) {
      const double y1 = f.y + kAfastamento;
      EscreverElemento(spool, f.pagina, impressao::kTextoATransportar, 1, 0, 8.3, y1, y1 + kAlturaLinha, eRotulo);
      valores(f.pagina, somasTexto(), y1, eTransporte);
    };
    // A page that goes on has the carried-forward line first, so its page line stands one row
    // lower. On the last page it follows the totals: with 3 accounts these fill 7.4 to 7.9, f.y is
    // 7.8 and the page line starts at 7.9.
    desenho.rodape = [&](const impressao::FimPagina& f) { pagina(f, f.y + kAfastamento + (f.ultima ? 0 : kAlturaLinha)); };
    // The totals row takes a place like an account's, so 41 accounts make 42 rows and the totals
    // go to a second page.
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(
        regra, contas + 1, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace banco
