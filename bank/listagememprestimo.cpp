/*
 * Prints a loan table into a new spool. Captions, values, titles and months arrive as finished
 * texts; the code adds the percent sign, sets styles and positions, and passes header, row and
 * footer callbacks to EscreverPaginas. The callbacks refer to local variables of
 * ImprimirEmprestimo, so they must not be kept after it returns. On a standard exception the
 * result comes back with its error set.
 */
#include "bank/listagememprestimo.h"

#include <algorithm>
#include <stdexcept>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/contasbancarias.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace banco {

namespace {

constexpr int kMesesPorPagina = 36;
// The title row ends here and the months begin. A full page ends at 8.5 + 36 * 0.5 = 26.5, and its
// page line runs from 27 to 27.5.
constexpr double kInicioLinhas = 8.5;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 0xFFFFFF;

// Nine edges make eight columns. The titles have alignment 2; in the month rows only the first
// column keeps it and the other seven are right-aligned (1). Both lists are built on the first
// call and kept, so the returned reference stays valid.
const std::vector<impressao::ColunaListagem>& colunas(bool titulos) {
  // The month's number takes little room; "Total por Abater" at 10 pt bold needs 3 cm.
  static const double x[] = {1, 2.5, 5, 7.5, 10, 12.5, 15.5, 18, 20.3};
  static const auto fazer = [](bool t) {
    std::vector<impressao::ColunaListagem> c;
    for (int i = 0; i < 8; ++i) c.push_back({{}, x[i], x[i + 1], t || i == 0 ? 2.0f : 1.0f});
    return c;
  };
  static const std::vector<impressao::ColunaListagem> cabeca = fazer(true), linha = fazer(false);
  return titulos ? cabeca : linha;
}

QStringList lista(const std::array<QString, 8>& a) { return QStringList(a.begin(), a.end()); }

}  // namespace

impressao::ResultadoListagem ImprimirEmprestimo(const DadosListagemEmprestimo& d) {
  impressao::ResultadoListagem res;
  try {
    const RegCoresBanco cores = LerCoresBanco();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // The page number is 16-bit: months past 32767 * 36 = 1,179,612 are not printed, and the count
    // fits an int.
    const int n = int(std::min<size_t>(d.linhas.size(), size_t(32767) * kMesesPorPagina));

    const EstiloElemento eTitulo = EstiloListagem(cores.CorNomeListagem, kBranco, kBranco, 14, true, false);
    const EstiloElemento eBloco =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, false);
    const EstiloElemento eFixo =
        EstiloListagem(cores.CorTextoFixo, cores.CorFundoFixo, cores.CorBordaFixo, 10, true, true, {}, true);
    const EstiloElemento eDados =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento ePagina =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, true, false, {}, true);

    // A copy, since d is const. The sign is added here and not in the header callback, which runs
    // once per page: there, "5" would print as "5%%" on page 2.
    std::array<QString, 5> valores = d.valores;
    valores[1] += QLatin1Char('%');

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kMesesPorPagina;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, b.pagina);
      EscreverElemento(spool, b.pagina, QStringLiteral("Cálculo de Empréstimo Bancário"), 2, 0, 20.3, 4, 5, eTitulo);
      // All five captions, then the five values beside them.
      for (size_t i = 0; i < 5; ++i)
        EscreverElemento(spool, b.pagina, d.legendas[i], 0, 1, 20, 5 + 0.5 * double(i), 5.5 + 0.5 * double(i), eBloco);
      // The caption boxes reach from 1 to 20 cm and so cover the values' place at 6 to 8.5; the
      // values are written after them. The fifth line ends at 7.5, half a centimetre above the
      // titles.
      for (size_t i = 0; i < 5; ++i)
        EscreverElemento(spool, b.pagina, valores[i], 1, 6, 8.5, 5 + 0.5 * double(i), 5.5 + 0.5 * double(i), eBloco);
      impressao::EscreverLinhaColunas(spool, b.pagina, colunas(true), lista(d.titulos), 8, 8.5, eFixo);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      impressao::EscreverLinhaColunas(spool, l.pagina, colunas(false), lista(d.linhas[size_t(l.indice)]), l.y1, l.y2, eDados);
    };
    desenho.rodape = [&](const impressao::FimPagina& f) {
      // Half a centimetre below the page's last month.
      const double y = f.y + kAlturaLinha;
      EscreverElemento(spool, f.pagina, impressao::TextoPaginaBanco(f.pagina, f.totalPaginas), 1, 1, 20.3, y, y + kAlturaLinha,
                       ePagina);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace banco
