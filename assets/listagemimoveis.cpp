/*
 * Prints the rows of an asset grid into a spool, page by page. The kind of listing picks a fixed
 * layout, from which the title, data and sum boxes are built, so headings, cells and sums share
 * the same edges. Three callbacks then draw a page's head, a row and a page's foot, while the
 * shared pagination decides where pages break. The running sums are shared state: the row callback
 * adds to them and the foot prints them, so a page's rows must be drawn before its foot.
 */
#include "assets/listagemimoveis.h"

#include <algorithm>
#include <stdexcept>

#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace imobilizado {

namespace {

// Equals the bottom of the column titles, which are drawn from 5.0 to 5.7; moving one without the
// other opens a gap or an overlap.
constexpr double kTopoLinhas = 5.7;  // the first row's top; rows are placed from 0 below it
constexpr double kAlturaLinha = 0.5;
constexpr int kLinhasPagina = 40;
constexpr double kBranco = 16777215;

// A printed column: its title box, the grid column it prints, the data's alignment and,
// for a cell of years, which of the row's years it shows (0 life, 1 age).
struct Coluna {
  // UTF-8 text; a line feed splits the heading over two lines.
  const char* titulo;
  double x1, x2;
  // Index into the row's cells, independent of the printed position: in the complete forms "Idade"
  // is printed seventh but read from grid column 9.
  int grelha;
  float alinhamento;
  // -1 prints the cell as it stands.
  int anos = -1;
};

struct Forma {
  std::vector<Coluna> colunas;
  // Indexes into `colunas`, not grid columns, in the same order as the amounts in
  // SomasImovel::valores.
  std::vector<int> somadas;  // printed columns under the sums: purchase, depreciation, current value
  bool completa = true;
  // The assets in use and those acquired break after the 40th row (40 rows leave a page
  // with the head and the totals); the written-off ones before the 41st.
  bool quebraDepois = true;
};

// Each layout is built once, on first use, and lives until the program ends, so the returned
// reference stays valid.
const Forma& forma(ListagemImoveis tipo) {
  static const Forma emUso{{{"Cód.", 0.3, 1.5, 0, 2},
                            {"Quant.", 1.5, 2.7, 1, 2},
                            {"Descrição", 2.7, 7.5, 2, 0},
                            {"Valor Un.", 7.5, 9.0, 3, 1},
                            {"Data\nAquisição", 9.0, 11.0, 4, 1},
                            {"Duração", 11.0, 12.5, 5, 2, 0},
                            {"Idade", 12.5, 14.0, 9, 2, 1},
                            {"Valor\nCompra", 14.0, 16.0, 6, 1},
                            {"Desvalorização", 16.0, 18.0, 10, 1},
                            {"Valor\nActual", 18.0, 20.0, 7, 1}},
                           {7, 8, 9}};
  // Copied from `emUso`, so a change to those columns reaches the written-off listing too.
  static const Forma abatidos = [] {
    Forma f = emUso;
    f.quebraDepois = false;
    return f;
  }();
  static const Forma simples{
      {{"Cód.", 0.3, 1.5, 0, 2}, {"Quant.", 1.5, 2.7, 1, 2}, {"Descrição", 2.7, 10.0, 2, 0}}, {}, false};
  static const Forma abatidosSimples = [] {
    Forma f = simples;
    f.quebraDepois = false;
    return f;
  }();
  // This grid has neither quantity nor unit price, so its indexes run lower than in `emUso`:
  // description 1 instead of 2, purchase value 4 instead of 6.
  static const Forma adquiridos{{{"Cód.", 0.3, 2.0, 0, 2},
                                 {"Descrição", 2.0, 9.0, 1, 0},
                                 {"Data\nAquisição", 9.0, 11.0, 2, 2},
                                 {"Duração", 11.0, 12.5, 3, 2, 0},
                                 {"Idade", 12.5, 14.0, 7, 2, 1},
                                 {"Preço\nCompra", 14.0, 16.0, 4, 1},
                                 {"Desvalorização", 16.0, 18.0, 8, 1},
                                 {"Valor\nActual", 18.0, 20.0, 5, 1}},
                                {5, 6, 7}};
  switch (tipo) {
    case ListagemImoveis::EmUsoCompleta: return emUso;
    case ListagemImoveis::EmUsoSimples: return simples;
    case ListagemImoveis::AbatidosCompleta: return abatidos;
    case ListagemImoveis::AbatidosSimples: return abatidosSimples;
    case ListagemImoveis::Adquiridos: break;
  }
  return adquiridos;
}

}  // namespace

// The number alone decides the wording and the cell's text is not parsed: "10" with 10 gives "10
// anos", while "0" with 0 gives an empty cell.
QString TextoAnosImovel(const QString& celula, int anos) {
  if (anos == 0) return {};
  return celula + (anos == 1 ? QStringLiteral(" ano") : QStringLiteral(" anos"));
}

impressao::ResultadoListagem ImprimirListagemImoveis(ListagemImoveis tipo, const QString& titulo,
                                          const std::vector<QStringList>& linhas,
                                          const std::vector<SomasImovel>& valores) {
  impressao::ResultadoListagem res;
  try {
    const Forma& f = forma(tipo);
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    // Pages past 32767 cannot be numbered (the spool's page field is 16-bit).
    const size_t maximo = f.quebraDepois ? size_t(32766) * kLinhasPagina + (kLinhasPagina - 1)
                                         : size_t(32767) * kLinhasPagina;
    // Rows past the limit are neither printed nor summed. Breaking after the 40th row, 1,310,679
    // rows put 39 on page 32767; one more would fill it and open page 32768. Breaking before the
    // 41st, that page can be full, hence 1,310,680.
    const int n = int(std::min(linhas.size(), maximo));

    std::vector<impressao::ColunaListagem> titulos, dados, caixasSomas;
    for (const Coluna& c : f.colunas) {
      titulos.push_back({QString::fromUtf8(c.titulo), c.x1, c.x2, 2});
      dados.push_back({{}, c.x1, c.x2, c.alinhamento});
    }
    for (int s : f.somadas) caixasSomas.push_back({{}, f.colunas[size_t(s)].x1, f.colunas[size_t(s)].x2, 1});
    // Declared outside the callbacks and not reset between pages, so each foot shows the total of
    // all rows so far.
    impressao::SomasColunas somas(f.somadas.size());

    const EstiloElemento eTitulo =
        EstiloListagem(cores.CorTextoTitulo, kBranco, kBranco, f.completa ? 14 : 10, true, false);
    const EstiloElemento eColunas = EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas,
                                                   cores.CorBordaDados, 8, true, true, {}, true);
    const EstiloElemento eDados = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                 false, true, {}, true);
    const EstiloElemento eRotulo = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                  false, false, {}, true);
    const EstiloElemento ePagina = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8,
                                                  false, false);

    // Rows are placed from 0 under the column titles, so the 0.5 steps add up exactly.
    impressao::RegraPaginacao regra;
    // The limit is 40 * 0.5 = 20.0, exactly where the 40th row ends, so that row already triggers
    // the break. Counting from 5.7 instead could miss it by a rounding error.
    if (f.quebraDepois)
      regra.limiteY = kLinhasPagina * kAlturaLinha;
    else
      regra.linhasPorBloco = kLinhasPagina;

    // The callbacks capture locals by reference, so they may run only while this block is active.
    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, titulo, 2, 0.3, f.completa ? 20.0 : 10.0, 4.0, 5.0, eTitulo);
      impressao::EscreverTitulosColunas(spool, b.pagina, titulos, 5.0, 5.7, eColunas);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      const QStringList& linha = linhas[size_t(l.indice)];
      static const SomasImovel kNenhum;
      // `valores` may be shorter than `linhas`; the rows beyond its end share one empty record.
      const SomasImovel& v = size_t(l.indice) < valores.size() ? valores[size_t(l.indice)] : kNenhum;
      QStringList textos;
      for (const Coluna& c : f.colunas) {
        // A row with too few cells prints blanks in the missing columns.
        const QString celula = c.grelha < linha.size() ? linha[c.grelha] : QString();
        textos << (c.anos >= 0 ? TextoAnosImovel(celula, v.anos[size_t(c.anos)]) : celula);
      }
      // Turns offsets below the titles into page positions: 0 to 0.5 becomes 5.7 to 6.2.
      impressao::EscreverLinhaColunas(spool, l.pagina, dados, textos, kTopoLinhas + l.y1, kTopoLinhas + l.y2, eDados);
      if (size_t(l.indice) < valores.size()) somas.somar(v.valores);
    };
    // Under the page's last row (under the column titles when it has none): the carried or
    // final sums, then the page line.
    desenho.rodape = [&](const impressao::FimPagina& p) {
      // After 40 rows this is 25.7, which puts the sums at 25.8 to 26.3 and the page line at 26.4
      // to 26.9.
      const double y = kTopoLinhas + p.y;
      // The label's box ends at 14.0, where the first summed column begins in both complete
      // layouts.
      if (f.completa)
        somas.escrever(spool, p.pagina, p.ultima ? impressao::kTextoTotais : impressao::kTextoATransportar, {{}, 10.0, 14.0, 1},
                       caixasSomas, y + 0.1, y + 0.6, eRotulo, eDados);
      // Only the last page of a simple form has its page line in the left half, under its 10-wide
      // table; its earlier pages keep it on the right.
      const bool esquerda = !f.completa && p.ultima;
      impressao::EscreverElemento(spool, p.pagina, QStringLiteral("Página Nº %1 de %2").arg(p.pagina).arg(p.totalPaginas), 1,
                       esquerda ? 0.0 : 10.0, esquerda ? 10.0 : 20.0, y + 0.7, y + 1.2, ePagina);
    };
    // All drawing happens inside this call.
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    // Any std::exception raised above ends here, so callers learn of a failure from the result and
    // not from a throw.
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace imobilizado
