/*
 * Prints an account statement into a new spool. The row texts come ready in DadosListagemExtracto
 * and the account's details from its record; EscreverPaginas drives the header, row and footer
 * callbacks. The header callback writes the account block, six plain column titles and a two-tier
 * title for the balances. The NIB text builds on TextoNibLista, whose fixed-width result is
 * trimmed at the end for this print.
 */
#include "bank/listagemextracto.h"

#include <algorithm>
#include <stdexcept>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/listagemcontas.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace banco {

namespace {

// The column titles end here. A full page of 37 rows ends at 8 + 37 * 0.5 = 26.5, and its page
// line starts at 27.
constexpr double kInicioLinhas = 8;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 0xFFFFFF;

// Removes only blanks (U+0020) at the end; other white space and inner blanks stay. A text of
// blanks alone comes back empty, as does an empty one.
QString semBrancosFinais(QString t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
  t.truncate(n);
  return t;
}

// The data cells under the column titles.
const std::vector<impressao::ColunaListagem>& colunasDados() {
  static const std::vector<impressao::ColunaListagem> c{{{}, 1, 3, 2},   {{}, 3, 5, 2},   {{}, 5, 10, 0},  {{}, 10, 12, 0},
                                             {{}, 12, 14, 1}, {{}, 14, 16, 1}, {{}, 16, 18, 1}, {{}, 18, 20, 1}};
  return c;
}

}  // namespace

// Only the end of the whole is cut, so a short inner part keeps its filling and the later parts
// their positions. A record without NIB gives 24 blanks, and so an empty text here.
QString TextoNibExtracto(const RegContaBancaria& conta) { return semBrancosFinais(TextoNibLista(conta)); }

impressao::ResultadoListagem ImprimirExtracto(const DadosListagemExtracto& d, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const RegCoresBanco cores = LerCoresBanco();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Pages past 32767 cannot be numbered (the spool's page field is 16-bit).
    const int n = int(std::min<size_t>(d.linhas.size(), size_t(32767) * kLinhasPaginaExtracto));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorNomeListagem, kBranco, kBranco, 14, true, false);
    const auto fixo = [&](qint16 tamanho) {
      return EstiloListagem(cores.CorTextoFixo, cores.CorFundoFixo, cores.CorBordaFixo, tamanho, true, true, {}, true);
    };
    // Size 10 serves the captions and main titles; 8 and 6 serve the two tiers of the balance
    // title, which are only 0.35 cm high.
    const EstiloElemento eFixo = fixo(10), eSaldo = fixo(8), eSubSaldo = fixo(6);
    const EstiloElemento eConta =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, true, {}, true);
    const EstiloElemento eDados = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                 false, d.linhasDados, {}, true);
    const EstiloElemento ePagina = EstiloListagem(cores.CorTextoDados, kBranco, kBranco, 10, false, false);

    const QString titulo = QStringLiteral("Extracto de Conta Bancária desde ") + d.desde + QStringLiteral(" até ") + d.ate;
    const RegContaBancaria& c = d.conta;
    // Captions and values are paired by index: entry i of legendasEsq belongs to entry i of
    // valoresEsq, and likewise on the right. A change of order must be made in both arrays of a
    // pair.
    const QString legendasEsq[4] = {QStringLiteral("Titular"), QStringLiteral("Banco"), QStringLiteral("Morada"),
                                    QStringLiteral("Localidade")};
    const QString legendasDir[4] = {QStringLiteral("Nºda Conta"), QStringLiteral("N.I.B."), QStringLiteral("Gestor"),
                                    QStringLiteral("Dependência")};
    const QString valoresEsq[4] = {c.NomeTitular, c.NomeBanco, c.Morada, c.Localidade};
    const QString valoresDir[4] = {c.NumeroConta, TextoNibExtracto(c), c.GestorConta, c.Dependencia};
    // Six titles for eight columns: the two balance columns, 16 to 20, get theirs in the header
    // callback under a common "S A L D O".
    static const std::vector<impressao::ColunaListagem> kTitulos{
        {QStringLiteral("Data Mov."), 1, 3, 2},    {QStringLiteral("Data Valor"), 3, 5, 2},
        {QStringLiteral("Descrição do Movimento"), 5, 10, 2}, {QStringLiteral("NºDoc."), 10, 12, 2},
        {QStringLiteral("Débito"), 12, 14, 2},     {QStringLiteral("Crédito"), 14, 16, 2}};

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kLinhasPaginaExtracto;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      const qint16 p = b.pagina;
      impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, p);
      EscreverElemento(spool, p, titulo, 2, 1, 20, 4, 5, eTitulo);
      for (int i = 0; i < 4; ++i) {
        // The last of the four lines runs from 6.5 to 7, which leaves 0.3 cm free above the column
        // titles.
        const double y1 = 5 + 0.5 * i, y2 = y1 + 0.5;
        EscreverElemento(spool, p, legendasEsq[i], 0, 1, 4, y1, y2, eFixo);
        EscreverElemento(spool, p, legendasDir[i], 0, 12, 14.5, y1, y2, eFixo);
        EscreverElemento(spool, p, valoresEsq[i], 0, 4, 12, y1, y2, eConta);
        EscreverElemento(spool, p, valoresDir[i], 0, 14.5, 20, y1, y2, eConta);
      }
      impressao::EscreverTitulosColunas(spool, p, kTitulos, 7.3, 8, eFixo);
      EscreverElemento(spool, p, QStringLiteral("S A L D O"), 2, 16, 20, 7.3, 7.65, eSaldo);
      EscreverElemento(spool, p, QStringLiteral("Contabilístico"), 2, 16, 18, 7.65, 8, eSubSaldo);
      EscreverElemento(spool, p, QStringLiteral("Disponível"), 2, 18, 20, 7.65, 8, eSubSaldo);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      const LinhaListagemExtracto& r = d.linhas[size_t(l.indice)];
      // The eight texts go to the cells of colunasDados by position, so the order of
      // LinhaListagemExtracto is the order in print.
      impressao::EscreverLinhaColunas(spool, l.pagina, colunasDados(), QStringList(r.begin(), r.end()), l.y1, l.y2, eDados);
      // The index counts from 0 over all pages, so the last row reports n of n.
      if (progresso) progresso(l.indice + 1, n);
    };
    // Half a centimetre below the page's last row.
    desenho.rodape = [&](const impressao::FimPagina& f) {
      const double y = f.y + kAlturaLinha;
      EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1, 1,
                       20, y, y + kAlturaLinha, ePagina);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace banco
