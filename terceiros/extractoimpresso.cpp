/*
 * Lays out an entity's statement in centimetres and writes it into a new print spool.
 * ImprimirExtractoEntidade prepares the styles, the page rule and three callbacks (page head, row,
 * foot), then hands them to EscreverPaginas, which splits the rows into pages and calls back for
 * each part. The callbacks share the spool name and the styles through references. The head is
 * drawn once in page 1 coordinates and shifted by the page's top for the later pages.
 */
#include "terceiros/extractoimpresso.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::ColunaListagem;
using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace terceiros {

namespace {

// With the limits below, page 1 takes (27 - 10.5) / 0.5 = 33 rows; later pages start at 10.5 - 8 =
// 2.5 and take 24.5 / 0.5 = 49.
constexpr double kAlturaLinha = 0.5;
// Page 1 carries the addressee and the title: its rows start at 10.5 cm; later pages sit
// 8 cm higher. A page is full after the row that reaches 27 cm.
constexpr double kInicioLinhas = 10.5, kTopoSeguintes = -8, kLimite = 27;
// The column titles' row, and where "Saldo" ends over "Devedor" and "Credor".
constexpr double kTopoTitulos = 9.8, kMeioTitulos = 10.15;

const QString kFormatoValor = QStringLiteral("###,##0.00");

// A period box's text as "dd-mm-yyyy"; a text that is no date as it stands.
QString dataFormatada(const QString& t) {
  const std::optional<int> s = plat::dateTextSerial(t);
  return s ? plat::dateText(*s) : t;
}

// E14..E21: the cells of a row.
const std::vector<ColunaListagem>& colunasDados() {
  // The entries pair by position with the eight texts built in desenho.linha, so a change of order
  // or number has to be made in both places.
  static const std::vector<ColunaListagem> c{{{}, 1, 2.5, 2},   {{}, 2.5, 5, 2},  {{}, 5, 10, 0},  {{}, 10, 12.5, 0},
                                             {{}, 12, 14, 1},   {{}, 14, 16, 1},  {{}, 16, 18, 1}, {{}, 18, 20, 1}};
  return c;
}

// E24..E30: the column titles, the box over both balance columns last.
const std::vector<ColunaListagem>& titulosColunas() {
  // Seven boxes for eight data columns: the last spans 16 to 20 with no text, because the page
  // head writes "Saldo", "Devedor" and "Credor" over it.
  static const std::vector<ColunaListagem> c{
      {QStringLiteral("NºReg"), 1, 2.5, 2},     {QStringLiteral("Data"), 2.5, 5, 2},
      {QStringLiteral("Documento"), 5, 10, 2},  {QStringLiteral("Nº Doc."), 10, 12.5, 2},
      {QStringLiteral("Débito"), 12, 14, 2},    {QStringLiteral("Crédito"), 14, 16, 2},
      {QString(), 16, 20, 2}};
  return c;
}

}  // namespace

std::array<QString, 2> SaldoDevedorCredor(double saldo) {
  const QString zero = plat::Format(0, kFormatoValor);
  // A balance of 12.5 fills the first cell and puts a formatted zero in the second; -12.5 does the
  // reverse, shown without its sign.
  if (saldo > 0) return {plat::Format(saldo, kFormatoValor), zero};
  if (saldo < 0) return {zero, plat::Format(-saldo, kFormatoValor)};
  return {zero, zero};
}

impressao::ResultadoListagem ImprimirExtractoEntidade(const DadosExtractoImpresso& d, const impressao::ProgressoListagemFn& progresso) {
  // Declared outside the try so that the catch can still reach the spool when writing fails
  // halfway.
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Row indexes and the progress count are int, so the number of rows is capped at int's maximum
    // before the conversion.
    const int n = int(std::min<size_t>(d.linhas.size(), size_t(std::numeric_limits<int>::max())));

    const double c1 = cores.CorTextoColunas, c2 = cores.CorFundoColunas, c3 = cores.CorTextoDados,
                 c4 = cores.CorFundoDados, c5 = cores.CorBordaDados;
    const EstiloElemento eTitulo = EstiloListagem(c3, c4, c5, 12, true, false);
    const EstiloElemento eEmissao = EstiloListagem(c3, c4, c5, 10, false, false);
    const EstiloElemento eColunas = EstiloListagem(c1, c2, c5, 8, true, true, {}, true);
    const EstiloElemento eSaldo = EstiloListagem(c1, c2, c5, 8, true, false);
    const EstiloElemento eDados = EstiloListagem(c3, c4, c5, 8, false, true, {}, true);
    const EstiloElemento ePagina = EstiloListagem(c3, c4, c5, 8, false, false, {}, true);

    const QString titulo = QStringLiteral("Extracto de Conta Corrente desde ") + dataFormatada(d.desde) +
                           QStringLiteral(" até ") + dataFormatada(d.ate);

    impressao::RegraPaginacao regra;
    regra.topoPrimeira = 0;
    regra.topoSeguintes = kTopoSeguintes;
    regra.inicioLinhas = kInicioLinhas;
    regra.limiteY = kLimite;

    // These callbacks hold references to locals of this function, so desenho must not be kept or
    // called after it returns.
    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      const qint16 p = b.pagina;
      // The shift is 0 on page 1 and -8 on later pages: the column titles at 9.8 there move up to
      // 1.8.
      const double L = b.topo;
      if (p == 1) {
        EscreverBlocoDestinatario(spool, p, d.destinatario, cores);
        EscreverElemento(spool, p, titulo, 2, 0, 20, 8.5, 9.0, eTitulo);
        EscreverElemento(spool, p, QStringLiteral("Emitido em: ") + plat::today().toString(QStringLiteral("dd-MM-yyyy")),
                         0, 1, 19, 9.2, 9.7, eEmissao);
        impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, p);
      } else {
        // Without the addressee block the title needs its own place: 9 - 8 puts it at 1 to 1.5 cm,
        // above the column titles.
        EscreverElemento(spool, p, titulo, 2, 0, 20, 9 + L, 9.5 + L, eTitulo);
      }
      // The titles' row reaches up into the free room under the issue date, so that "Saldo"
      // and its two halves below each get a line of their font.
      impressao::EscreverTitulosColunas(spool, p, titulosColunas(), kTopoTitulos + L, 10.5 + L, eColunas);
      // Written after the titles' row, since these three texts lie over its empty last box.
      EscreverElemento(spool, p, QStringLiteral("Saldo"), 2, 16, 20, kTopoTitulos + L, kMeioTitulos + L, eSaldo);
      EscreverElemento(spool, p, QStringLiteral("Devedor"), 2, 16, 18, kMeioTitulos + L, 10.5 + L, eColunas);
      EscreverElemento(spool, p, QStringLiteral("Credor"), 2, 18, 20, kMeioTitulos + L, 10.5 + L, eColunas);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      // The index counts from 0 through the whole statement, not within the page; the progress
      // call adds 1.
      const LinhaExtractoImpresso& r = d.linhas[size_t(l.indice)];
      const std::array<QString, 2> saldo = SaldoDevedorCredor(r.saldo);
      const QStringList textos{r.celulas[0], r.celulas[1], r.celulas[2], r.celulas[3],
                               r.celulas[4], r.celulas[5], saldo[0],     saldo[1]};
      impressao::EscreverLinhaColunas(spool, l.pagina, colunasDados(), textos, l.y1, l.y2, eDados);
      if (progresso) progresso(l.indice + 1, n);
    };
    desenho.rodape = [&](const impressao::FimPagina& f) {
      EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1,
                       10, 20, 27.2, 27.7, ePagina);
    };
    // Every row has the same height, so 83 rows need three pages: 33, 49 and 1.
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    // A standard exception from any step ends here as an error text in the result, so the caller
    // has to look at erro.
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace terceiros
