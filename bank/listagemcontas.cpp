/*
 * Turns bank account records into list rows and prints those rows. LinhasListaContas makes a block
 * of rows for an account; ImprimirListaContas takes such rows, not records, gives an e-mail a row
 * of its own and lets EscreverPaginas place the result on pages. The column order, code first and
 * NIB last, ties the two halves together, so a change to it must be made in both.
 */
#include "bank/listagemcontas.h"

#include <stdexcept>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/contasbancarias.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace banco {

namespace {

// The stored widths of the four NIB fields of the account record.
constexpr int kLargurasNib[4] = {4, 4, 11, 2};

// Rows begin right where the column titles end.
constexpr double kInicioLinhas = 5.5;
constexpr double kAlturaLinha = 0.5;
constexpr double kBranco = 0xFFFFFF;

}  // namespace

// Short fields are filled with blanks and long ones cut, so the text has 4 + 4 + 11 + 2 characters
// plus 3 blanks = 24 whatever the record holds. A NibBalcao of "12" gets two blanks after it.
QString TextoNibLista(const RegContaBancaria& c) {
  const QString partes[4] = {c.NibBanco, c.NibBalcao, c.NibConta, c.NibDigitos};
  QStringList out;
  for (int i = 0; i < 4; ++i) out << partes[i].leftJustified(kLargurasNib[i], QLatin1Char(' '), true);
  return out.join(QLatin1Char(' '));
}

std::vector<LinhaListaContas> LinhasListaContas(const std::vector<RegContaBancaria>& contas) {
  std::vector<LinhaListaContas> linhas;
  linhas.reserve(contas.size());
  for (const RegContaBancaria& c : contas) {
    LinhaListaContas primeira;
    primeira[0] = QString::number(c.CodInt);
    primeira[1] = c.NumeroConta;
    primeira[2] = c.NomeBanco;
    linhas.push_back(primeira);
    // The prefix is added only to a branch with text; otherwise "Dependência de: " alone would
    // pass the blank test below and make a row.
    const QString seguintes[3] = {c.Morada, c.Localidade,
                                  c.Dependencia.trimmed().isEmpty() ? QString()
                                                                    : QStringLiteral("Dependência de: ") + c.Dependencia};
    for (const QString& t : seguintes)
      if (!t.trimmed().isEmpty()) {
        LinhaListaContas l;
        l[2] = t;
        linhas.push_back(l);
      }
    // Taken after the block's last push_back, since growing the vector would leave an earlier
    // reference dangling. With an address and a town but no branch this is the block's third row;
    // with none of them it is the first, which then holds everything.
    LinhaListaContas& ultima = linhas.back();
    ultima[3] = c.NomeTitular;
    ultima[4] = c.Telefone;
    ultima[5] = c.Fax;
    ultima[6] = c.Email;
    ultima[7] = TextoNibLista(c);
  }
  return linhas;
}

std::vector<LinhaListaContas> LinhasListaContas() { return LinhasListaContas(ListarContas()); }

impressao::ResultadoListagem ImprimirListaContas(const std::vector<LinhaListaContas>& linhas) {
  impressao::ResultadoListagem res;
  try {
    const RegCoresBanco cores = LerCoresBanco();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;

    const EstiloElemento eTitulo = EstiloListagem(cores.CorNomeListagem, kBranco, kBranco, 14, true, false);
    const EstiloElemento eFixo =
        EstiloListagem(cores.CorTextoFixo, cores.CorFundoFixo, cores.CorBordaFixo, 10, false, true, {}, true);
    const EstiloElemento eDados =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true, {}, true);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);

    // The e-mail stands on a row of its own under the holder: beside the NIB's 24
    // characters, no column of a portrait row leaves it room.
    static const std::vector<impressao::ColunaListagem> kTitulos{
        {QStringLiteral("Nº da Conta"), 0, 2.1, 2},  {QStringLiteral("Banco"), 2.1, 7.3, 2},
        {QStringLiteral("Titular"), 7.3, 12.5, 2},   {QStringLiteral("Telef."), 12.5, 14.2, 2},
        {QStringLiteral("Fax."), 14.2, 15.9, 2},     {QStringLiteral("N.I.B."), 15.9, 20.3, 2}};
    static const std::vector<impressao::ColunaListagem> kCelulas{{{}, 0, 2.1, 2},      {{}, 2.1, 7.3, 0},
                                                      {{}, 7.3, 12.5, 0},   {{}, 12.5, 14.2, 2},
                                                      {{}, 14.2, 15.9, 2},  {{}, 15.9, 20.3, 2}};
    // The rows as printed: the code c[0] is left out and the e-mail c[6] moves to a row under the
    // holder's column. Pages are counted on these rows, so 43 rows with 2 e-mails make 45 and need
    // a second page.
    std::vector<QStringList> impressas;
    impressas.reserve(linhas.size());
    for (const LinhaListaContas& c : linhas) {
      impressas.push_back({c[1], c[2], c[3], c[4], c[5], c[7]});
      if (!c[6].trimmed().isEmpty()) impressas.push_back({{}, {}, c[6], {}, {}, {}});
    }

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kLinhasPaginaContas;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, b.pagina);
      impressao::EscreverElemento(spool, b.pagina, QStringLiteral("Relação de Contas Bancárias"), 2, 0, 20.3, 4, 5, eTitulo);
      impressao::EscreverTitulosColunas(spool, b.pagina, kTitulos, 5, 5.5, eFixo);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      // The index counts printed rows, so it goes into impressas, not linhas.
      impressao::EscreverLinhaColunas(spool, l.pagina, kCelulas, impressas[size_t(l.indice)], l.y1, l.y2, eDados);
    };
    // The line takes the next row's place: below a full page's last row at 27 cm.
    desenho.rodape = [&](const impressao::FimPagina& f) {
      impressao::EscreverElemento(spool, f.pagina, impressao::TextoPaginaBanco(f.pagina, f.totalPaginas), 1, 1, 20.3, f.y,
                       f.y + kAlturaLinha, eRodape);
    };
    const impressao::PlanoPaginas plano =
        impressao::EscreverPaginas(regra, int(impressas.size()), [](int) { return kAlturaLinha; }, desenho);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace banco
