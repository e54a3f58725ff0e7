/*
 * Prints bank movements into a new spool, as the journal or, when d.anulados is set, as the list
 * of cancelled ones. That flag changes only the title text and how title and period share the band
 * from 4 to 5 cm; columns, rows and paging are the same. EscreverPaginas calls the header, row and
 * footer callbacks, which draw with the styles and texts prepared before it.
 */
#include "bank/listagemmovimentos.h"

#include <stdexcept>

#include "bank/ficheiros/contasbancarias.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace banco {

namespace {

constexpr double kInicioLinhas = 5.5;
constexpr double kAlturaLinha = 0.5;

// One set of edges serves titles and rows, so the two cannot drift apart. The title list has
// captions and alignment 2; the row list has empty captions and its own alignments, with the
// amounts right-aligned (1). Both are made on the first call and kept, so the returned reference
// stays valid.
const std::vector<impressao::ColunaListagem>& colunas(bool titulos) {
  static const auto fazer = [](bool t) {
    static const char* const nomes[] = {"NºReg.",    "Data Mov.", "Data Valor", "NºConta", "Banco",
                                        "Movimento", "Nº Doc.",   "Débito",     "Crédito"};
    // The bank's name gives "Movimento" the room for a kind's name at the rows' size.
    static const double x[] = {0, 1.1, 2.8, 4.5, 6.0, 10.1, 14.3, 16.3, 18.3, 20.3};
    static const float alinhamento[] = {1, 2, 2, 0, 0, 0, 0, 1, 1};
    std::vector<impressao::ColunaListagem> c;
    // The names and alignments need kCelulasListagemMovimentos entries and the edges one more,
    // since column i ends at x[i + 1].
    for (int i = 0; i < kCelulasListagemMovimentos; ++i)
      c.push_back({t ? QString::fromUtf8(nomes[i]) : QString(), x[i], x[i + 1], t ? 2.0f : alinhamento[i]});
    return c;
  };
  static const std::vector<impressao::ColunaListagem> cabeca = fazer(true), linha = fazer(false);
  return titulos ? cabeca : linha;
}

}  // namespace

impressao::ResultadoListagem ImprimirMovimentos(const DadosListagemMovimentos& d, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const RegCoresBanco cores = LerCoresBanco();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const int n = int(d.linhas.size());

    const EstiloElemento eTitulo =
        EstiloListagem(cores.CorNomeListagem, cores.CorFundoDados, cores.CorBordaDados, 14, true, false);
    const EstiloElemento ePeriodo =
        EstiloListagem(cores.CorNomeListagem, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);
    const EstiloElemento eFixo =
        EstiloListagem(cores.CorTextoFixo, cores.CorFundoFixo, cores.CorBordaFixo, 8, true, true, {}, true);
    const EstiloElemento eDados =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);

    const QString titulo = d.anulados ? QStringLiteral("Relação de Movimentos Bancários Anulados")
                                      : QStringLiteral("Diário de Movimentos Bancários");
    // The two bands overlap. For the journal the title takes 4 to 5 and the period 4.5 to 5; for
    // cancelled movements the title ends at 4.8 and the period begins at 4.7, leaving it 0.3 cm.
    const double fimTitulo = d.anulados ? 4.8 : 5.0;
    const double topoPeriodo = d.anulados ? 4.7 : 4.5;
    const QString periodo = QStringLiteral("Desde ") + d.desde + QStringLiteral(" até ") + d.ate;

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kLinhasPaginaMovimentos;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, titulo, 2, 1, 20.3, 4, fimTitulo, eTitulo);
      impressao::EscreverElemento(spool, b.pagina, periodo, 1, 1, 20.3, topoPeriodo, 5, ePeriodo);
      impressao::EscreverTitulosColunas(spool, b.pagina, colunas(true), 5, 5.5, eFixo);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      // Cells go to the columns by position, so a row must keep the order of the names in colunas.
      const auto& c = d.linhas[size_t(l.indice)];
      impressao::EscreverLinhaColunas(spool, l.pagina, colunas(false), QStringList(c.begin(), c.end()), l.y1, l.y2, eDados);
      // Told after the row is written, counting from 1; the default callback is empty, hence the
      // test.
      if (progresso) progresso(l.indice + 1, n);
    };
    // Directly under the page's last row (27.0 cm under a full page).
    desenho.rodape = [&](const impressao::FimPagina& f) {
      impressao::EscreverElemento(spool, f.pagina, impressao::TextoPaginaDe(f.pagina, f.totalPaginas), 1, 1, 20.3, f.y,
                       f.y + kAlturaLinha, eRodape);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    // The caller learns of a failure from erro, not from an exception; types outside
    // std::exception still pass through.
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace banco
