/*
 * Prints rows of eight texts as a paged listing in a new spool. The overload that takes a vector
 * wraps it in a callback and passes it to the other overload, which reads the colours, builds the
 * styles and gives the paginator three drawing callbacks: page head, row and page foot. The
 * paginator decides where pages break, and the callbacks only draw at the place they are given.
 * Rows are fetched one at a time while drawing, so their source must last until the call returns.
 */
#include "documents/listagemdocumentos.h"

#include <algorithm>
#include <stdexcept>

#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace documentos {

namespace {

constexpr double kInicioLinhas = 5.5;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 16777215;

// Both sets share the same edges, so each text lands under its title. Title columns carry captions
// and one common alignment; row columns have blank captions and their own alignments. Each set is
// built once, on the first call, and the returned reference stays valid afterwards.
const std::vector<impressao::ColunaListagem>& colunas(bool titulos) {
  static const auto fazer = [](bool t) {
    static const char* const nomes[] = {"Data",       "Entidade",  "Documento", "Nº Doc.",
                                        "V.Iliquido", "Descontos", "I.V.A.",    "Total Doc."};
    // Nine edges bound eight columns: column i runs from x[i] to x[i + 1], so "Entidade" spans 2
    // to 8 and the last column ends at 20.3, where the page title ends too.
    static const double x[] = {0, 2, 8, 10, 12, 14, 16, 18, 20.3};
    static const float alinhamento[] = {2, 0, 0, 0, 1, 1, 1, 1};
    std::vector<impressao::ColunaListagem> c;
    for (int i = 0; i < kColunasListagemDocumentos; ++i)
      c.push_back({t ? QString::fromUtf8(nomes[i]) : QString(), x[i], x[i + 1], t ? 2.0f : alinhamento[i]});
    return c;
  };
  static const std::vector<impressao::ColunaListagem> cabeca = fazer(true), linha = fazer(false);
  return titulos ? cabeca : linha;
}

}  // namespace

impressao::ResultadoListagem ImprimirDocumentosEmitidos(const std::vector<LinhaListagemDocumentos>& linhas, const QString& desde,
                                             const QString& ate) {
  return ImprimirDocumentosEmitidos(
      qint64(linhas.size()), [&](qint64 i) { return linhas[size_t(i)]; }, desde, ate);
}

// A negative count prints as none, and a count above 32766 × 42 = 1376172 is cut there: that many
// full pages plus the closing page with its head alone end on page 32767.
impressao::ResultadoListagem ImprimirDocumentosEmitidos(qint64 linhas, const std::function<LinhaListagemDocumentos(qint64)>& linha,
                                             const QString& desde, const QString& ate) {
  // Declared outside the try so that the handler can still reach the spool and the caller always
  // gets a result.
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Pages past 32767 cannot be numbered (the spool's page field is 16-bit).
    const int n = int(std::clamp<qint64>(linhas, 0, qint64(32766) * kLinhasPaginaDocumentos));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, kBranco, cores.CorBordaDados, 14, true, false);
    const EstiloElemento ePeriodo = EstiloListagem(cores.CorTextoDados, kBranco, cores.CorBordaDados, 8, true, false);
    const EstiloElemento eColunas = EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaDados,
                                                   10, true, true, cores.ComandoColunas, true);
    const EstiloElemento eDados = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                 false, true, {}, true);
    const EstiloElemento eRodape = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                  false, false);
    const QString periodo = QStringLiteral("Desde ") + desde + QStringLiteral(" até ") + ate;

    // A page is full when its rows reach 21 cm below the first: the next page's head
    // follows at once.
    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    // 5.5 + 42 × 0.5 = 26.5, the lower edge of the 42nd row.
    regra.limiteY = kInicioLinhas + kLinhasPaginaDocumentos * kAlturaLinha;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(kCabecalhoListaDocumentos), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, QStringLiteral("Relação de Documentos Emitidos"), 2, 0, 20.3, 4, 5, eTitulo);
      impressao::EscreverElemento(spool, b.pagina, periodo, 1, 0, 20.3, 4.5, 5, ePeriodo);
      impressao::EscreverTitulosColunas(spool, b.pagina, colunas(true), 5, 5.5, eColunas);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      const LinhaListagemDocumentos c = linha(l.indice);
      impressao::EscreverLinhaColunas(spool, l.pagina, colunas(false), QStringList(c.begin(), c.end()), l.y1, l.y2, eDados);
    };
    // One empty row height under the page's last row (27.0 cm under a full page).
    desenho.rodape = [&](const impressao::FimPagina& f) {
      // After 10 rows the last one ends at 10.5, so the foot runs from 11.0 to 11.5.
      const double y = f.y + kAlturaLinha;
      impressao::EscreverElemento(spool, f.pagina, impressao::TextoPaginaBanco(f.pagina, f.totalPaginas), 1, 1, 20.3, y, y + kAlturaLinha,
                       eRodape);
    };
    // With equal row heights the page count depends on n alone: 100 rows fill pages of 42, 42 and
    // 16.
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace documentos
