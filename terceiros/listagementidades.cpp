/*
 * Prints one entity list in two forms, each described by a FormaListagem constant that the public
 * functions pass to imprimir. There the colours are read and a spool is opened, then
 * EscreverPaginas gets the page rule, the entity height and three callbacks for head, entity and
 * footer, which write into that spool. A std::exception on the way does not leave imprimir: it
 * becomes the text in the result's erro, which the caller has to look at.
 */
#include "terceiros/listagementidades.h"

#include <stdexcept>

#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"

using impressao::ColunaListagem;
using impressao::EstiloElemento;
using impressao::EstiloListagem;
using impressao::ResultadoListagem;

namespace terceiros {

namespace {

// The title and the selection line use it for background and border, so only their text follows
// the listing colours.
constexpr double kBranco = 0xFFFFFF;

// What tells the two prints apart.
struct FormaListagem {
  double inicioLinhas;  // top of a page's first entity (cm)
  double altura;        // height of an entity (cm)
  double limite;        // a page is full once an entity's bottom reaches it
  double rodape;        // the footer's distance below the next entity's place
  // Adds the second row of titles and of cells; inicioLinhas and altura must leave 0.5 cm for
  // each.
  bool completa;
};

// 42 rows of 0.5 cm from 5.5 put the limit at 26.5, and the footer of a full page at 27.0.
// Multiples of 0.5 are exact in a double, so the last row's bottom meets the limit without
// rounding; another height may not.
constexpr FormaListagem kSimples{5.5, 0.5, 5.5 + 0.5 * kEntidadesPaginaSimples, 0.5, false};
// The second title row moves the start to 6.0; 21 entities of 1.0 cm end at 27.0, where the footer
// follows with no gap, level with that of a full simple page.
constexpr FormaListagem kCompleta{6.0, 1.0, 6.0 + 1.0 * kEntidadesPaginaCompleta, 0, true};

const std::vector<ColunaListagem>& titulosPrincipais() {
  static const std::vector<ColunaListagem> c{{QStringLiteral("Código"), 0.5, 2.0, 2},
                                             {QStringLiteral("Nome"), 2.0, 9.0, 2},
                                             {QStringLiteral("Morada"), 9.0, 15.0, 2},
                                             {QStringLiteral("Localidade"), 15.0, 20.0, 2}};
  return c;
}

const std::vector<ColunaListagem>& titulosSegundaLinha() {
  // A phone number needs 2 cm; the e-mail address takes the rest.
  static const std::vector<ColunaListagem> c{
      {QStringLiteral("Tipo"), 0.5, 3.5, 2},       {QStringLiteral("Nº Contribuinte"), 3.5, 5.8, 2},
      {QStringLiteral("Telefone 1"), 5.8, 7.8, 2}, {QStringLiteral("Telefone 2"), 7.8, 9.8, 2},
      {QStringLiteral("Telemóvel"), 9.8, 11.8, 2}, {QStringLiteral("FAX"), 11.8, 13.8, 2},
      {QStringLiteral("E-mail"), 13.8, 20.0, 2}};
  return c;
}

// The cells of an entity's first row (code centred, the rest left) and of its second.
const std::vector<ColunaListagem>& celulasPrincipais() {
  // The edges repeat those of titulosPrincipais; change a width in both, or the titles no longer
  // stand over their cells.
  static const std::vector<ColunaListagem> c{{{}, 0.5, 2.0, 2}, {{}, 2.0, 9.0, 0}, {{}, 9.0, 15.0, 0}, {{}, 15.0, 20.0, 0}};
  return c;
}

const std::vector<ColunaListagem>& celulasSegundaLinha() {
  // Same edges as titulosSegundaLinha, for the same reason; the seven cells are filled by
  // position.
  static const std::vector<ColunaListagem> c{{{}, 0.5, 3.5, 0},  {{}, 3.5, 5.8, 0},   {{}, 5.8, 7.8, 0},
                                             {{}, 7.8, 9.8, 0},  {{}, 9.8, 11.8, 0},  {{}, 11.8, 13.8, 0},
                                             {{}, 13.8, 20.0, 0}};
  return c;
}

ResultadoListagem imprimir(const DadosListagemEntidades& d, const FormaListagem& forma,
                           const impressao::ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    // Read before the spool is made, so an exception here comes before any new spool exists.
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, kBranco, kBranco, 14, true, false);
    const EstiloElemento eSeleccao = EstiloListagem(cores.CorTextoDados, kBranco, kBranco, 6, false, false);
    const EstiloElemento eColunas =
        EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaDados, 8, true, true, {}, true);
    const EstiloElemento eCelulas =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento eSegunda =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false, {}, true);
    // The same on every page, so it is put together once.
    const QString seleccao = LinhaSeleccaoEntidades(d);
    const int n = int(d.linhas.size());

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = forma.inicioLinhas;
    regra.limiteY = forma.limite;

    impressao::DesenhoListagem desenho;
    // The callbacks hold this function's locals by reference, so desenho must not be used after it
    // returns.
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, QStringLiteral("Listagem de Terceiros"), 2, 0, 20.3, 4.0, 5.0, eTitulo);
      impressao::EscreverElemento(spool, b.pagina, seleccao, 1, 0, 20.0, 4.7, 5.0, eSeleccao);
      // These titles end at 5.5, where the simple form's rows start; the complete form fills 5.5
      // to 6.0 with its second title row.
      impressao::EscreverTitulosColunas(spool, b.pagina, titulosPrincipais(), 5.0, 5.5, eColunas);
      if (forma.completa) impressao::EscreverTitulosColunas(spool, b.pagina, titulosSegundaLinha(), 5.5, 6.0, eColunas);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      const LinhaListaEntidades& e = d.linhas[size_t(l.indice)];
      // Texts meet cells by position: e[2] goes into the 2.0 to 9.0 cell, under "Nome".
      impressao::EscreverLinhaColunas(spool, l.pagina, celulasPrincipais(), {e[0], e[2], e[3], e[4]}, l.y1, l.y1 + 0.5,
                           eCelulas);
      // An entity at 6.0 has its first row at 6.0 to 6.5 and this one at 6.5 to 7.0. The first
      // cell gets the name from NomeTipoEntidade, not the row's own value.
      if (forma.completa)
        impressao::EscreverLinhaColunas(spool, l.pagina, celulasSegundaLinha(),
                             {NomeTipoEntidade(e[kColunaTipoEntidade]), e[5], e[6], e[7], e[8], e[9], e[10]},
                             l.y1 + 0.5, l.y1 + 1.0, eSegunda);
      // Counts from 1 to n; the default empty function tests false and is skipped.
      if (progresso) progresso(l.indice + 1, n);
    };
    desenho.rodape = [&](const impressao::FimPagina& f) {
      const double y = f.y + forma.rodape;
      impressao::EscreverElemento(spool, f.pagina, QStringLiteral("Página Nº %1 de %2").arg(f.pagina).arg(f.totalPaginas), 1,
                       10.0, 20.0, y, y + 0.5, eRodape);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [&](int) { return forma.altura; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    // The spool may still be the default one here, when reading the colours or making the new
    // spool threw.
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace

// Names "A" and "M" with kinds "X" and "Y" give "De.:A a: M do tipo:X ao tipo: Y"; the labels stay
// even when a part is empty.
QString LinhaSeleccaoEntidades(const DadosListagemEntidades& d) {
  return QStringLiteral("De.:") + d.nomeDe + QStringLiteral(" a: ") + d.nomeAte + QStringLiteral(" do tipo:") +
         d.tipoDe + QStringLiteral(" ao tipo: ") + d.tipoAte;
}

ResultadoListagem ImprimirListagemSimplesEntidades(const DadosListagemEntidades& d,
                                                   const impressao::ProgressoListagemFn& progresso) {
  return imprimir(d, kSimples, progresso);
}

ResultadoListagem ImprimirListagemCompletaEntidades(const DadosListagemEntidades& d,
                                                    const impressao::ProgressoListagemFn& progresso) {
  return imprimir(d, kCompleta, progresso);
}

}  // namespace terceiros
