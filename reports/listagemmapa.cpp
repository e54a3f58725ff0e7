#include "reports/listagemmapa.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/teclas.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "reports/enviolistagem.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace relatorios {

namespace {

// Rows are placed in millimetres below the column heads, so the 0.3 cm steps of the
// account paths add up exactly and a row ending on the 25 cm line is seen to reach it.
constexpr double kTopoLinhasMm = 5;   // the first row 0.5 cm below the heads' top (5 cm)
constexpr double kLimiteMm = 200;     // a page is full after a row reaching 25 cm
constexpr double kLinhaMm = 5;        // one line of text
constexpr double kPassoCaminhoMm = 3; // from one path line to the next
constexpr double kTopoCm = 5;         // where y = 0 stands on the page

constexpr double kBranco = 0xFFFFFF;
constexpr double kBordaTitulo = 0x0FFFFF;

double cm(double mm) { return kTopoCm + mm / 10; }

QString textoValor(qint64 centimos) { return plat::Format(double(centimos) / 100, QStringLiteral("###,##0.00")); }

constexpr qint64 kMaximo = std::numeric_limits<qint64>::max(), kMinimo = std::numeric_limits<qint64>::min();

// The sums are kept in the rows' cents, so that equal revenue and expenses give a result of
// exactly zero, which goes under "Receita".
void somar(qint64& soma, qint64 v) {
  if (__builtin_add_overflow(soma, v, &soma)) soma = v < 0 ? kMinimo : kMaximo;
}

// A data cell's box and the alignment of its text.
struct Celula {
  double x1, x2;
  float alinhamento;
};

std::vector<impressao::ColunaListagem> titulosColunas(TipoMapa tipo, bool completa) {
  const QString receita = QStringLiteral("Receita"), despesa = QStringLiteral("Despesa"),
                soma = QStringLiteral("Soma");
  const QString valor = tipo == TipoMapa::Despesas ? despesa : receita;
  const QString segunda = tipo == TipoMapa::ReceitasDespesas ? despesa : soma;
  return {{QStringLiteral("Data"), 0, 2, 2},
          {QStringLiteral("NºConta"), 2, 4, 2},
          {completa ? QStringLiteral("Classe / Conta / Sub-contas / Histórico") : QStringLiteral("Histórico"), 4,
           11, 2},
          {QStringLiteral("Documento"), 11, 14, 2},
          {QStringLiteral("NºDoc."), 14, 16, 2},
          {valor, 16, 18, 2},
          {segunda, 18, 20, 2}};
}

}  // namespace

impressao::ResultadoListagem EscreverMapa(const DadosMapa& dados, bool completa) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const bool comTotais = dados.tipo == TipoMapa::ReceitasDespesas;
    // A page holds at least 39 rows; beyond the last numbered page nothing could be told apart.
    const int n = dados.linhas ? int(std::min<size_t>(dados.linhas->size(), size_t(32766) * 39)) : 0;
    const CaminhosContas semContas;
    const CaminhosContas& contas = dados.contas ? *dados.contas : semContas;

    const impressao::EstilosListagem estilos = impressao::EstilosDeCores(cores);
    EstiloElemento eTitulo = estilos.titulo;
    eTitulo.corFundo = kBranco;
    eTitulo.corBorda = kBordaTitulo;
    const EstiloElemento ePeriodo =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaColunas, 8, false, false);
    const EstiloElemento eColunas = estilos.colunas;
    const EstiloElemento eTexto =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, false);
    const EstiloElemento eCaixa =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true);
    const EstiloElemento eRodape =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, false);

    const std::vector<impressao::ColunaListagem> titulos = titulosColunas(dados.tipo, completa);
    static const Celula kCelulas[] = {{0, 2, 2},   {2, 4, 2},   {4, 11, 0}, {11, 14, 0},
                                      {14, 16, 0}, {16, 18, 1}, {18, 20, 1}};
    const QString periodo = QStringLiteral("Desde ") + dados.desde + QStringLiteral(" até ") + dados.ate;
    qint64 receita = 0, despesa = 0;

    auto texto = [&](qint16 pagina, const QString& t, float al, double x1, double x2, double yMm,
                     const EstiloElemento& e) {
      EscreverElemento(spool, pagina, t, al, x1, x2, cm(yMm), cm(yMm + kLinhaMm), e);
    };
    auto linhasCaminho = [&](const QString& codigo) {
      return completa ? contas.Linhas(codigo) : std::vector<LinhaCaminho>{};
    };
    // Each row made as it is printed, into one line kept from row to row.
    LinhaMapaImpressa c;

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, dados.titulo, 2, 0, 20, 4.0, 5.0, eTitulo);
      EscreverElemento(spool, b.pagina, periodo, 1, 16, 20, 4.7, 5.0, ePeriodo);
      impressao::EscreverTitulosColunas(spool, b.pagina, titulos, 5.0, 5.5, eColunas);
    };
    // The path lines 0.3 cm apart from the row's top, then the history with the document
    // and amounts on the last line; the date and code on the first; the cells' boxes as
    // tall as the row.
    d.linha = [&](const impressao::LugarLinha& l) {
      dados.linhas->Impressa(size_t(l.indice), c);
      const qint16 p = l.pagina;
      double ly = l.y1;
      QString recuo;
      if (completa) {
        for (const LinhaCaminho& k : linhasCaminho(c.codigo)) {
          texto(p, QString(3 * (k.comprimento - 1), u' ') + k.descricao, 0, 4, 11, ly, eTexto);
          ly += kPassoCaminhoMm;
        }
        recuo = QString(3 * c.codigo.size(), u' ');
      }
      texto(p, recuo + c.historico, 0, 4, 11, ly, eTexto);
      texto(p, c.documento, 0, 11, 14, ly, eTexto);
      texto(p, c.numDoc, 0, 14, 16, ly, eTexto);
      texto(p, TextoValorMapa(c.valor), 1, 16, 18, ly, eTexto);
      texto(p, TextoValorMapa(c.outro), 1, 18, 20, ly, eTexto);
      if (comTotais) {
        somar(receita, c.valor);
        somar(despesa, c.outro);
      }
      const QString* primeiras[2] = {&c.data, &c.codigo};
      for (int i = 0; i < 7; ++i) {
        const Celula& k = kCelulas[i];
        EscreverElemento(spool, p, QString(), k.alinhamento, k.x1, k.x2, cm(l.y1), cm(l.y2), eCaixa);
        if (i < 2) texto(p, *primeiras[i], 2, k.x1, k.x2, l.y1, eTexto);
      }
    };
    auto valores = [&](qint16 p, const QString& rotulo, double yMm) {
      texto(p, rotulo, 1, 10, 16, yMm, eTexto);
      texto(p, textoValor(receita), 1, 16, 18, yMm, eCaixa);
      texto(p, textoValor(despesa), 1, 18, 20, yMm, eCaixa);
    };
    if (comTotais) d.aTransportar = [&](const impressao::FimPagina& f) { valores(f.pagina, impressao::kTextoATransportar, f.y); };
    d.rodape = [&](const impressao::FimPagina& f) {
      double y = f.y + kLinhaMm;
      if (f.ultima && comTotais) {
        valores(f.pagina, impressao::kTextoTotais, f.y);
        qint64 resultado = 0;
        if (__builtin_sub_overflow(receita, despesa, &resultado)) resultado = receita < 0 ? kMinimo : kMaximo;
        const bool negativo = resultado < 0;
        texto(f.pagina, QStringLiteral("Resultado"), 1, 10, negativo ? 18 : 16, y, eTexto);
        texto(f.pagina, textoValor(resultado), 1, negativo ? 18 : 16, negativo ? 20 : 18, y, eCaixa);
        y += kLinhaMm;
      }
      QString pagina = QStringLiteral("Página Nº %1").arg(f.pagina);
      if (f.ultima) pagina += QStringLiteral(" de %1").arg(f.pagina);
      texto(f.pagina, pagina, 1, 1, 20, y, eRodape);
    };

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kTopoLinhasMm;
    regra.limiteY = kLimiteMm;
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(
        regra, n,
        [&](int i) {
          return completa ? kLinhaMm + kPassoCaminhoMm * double(linhasCaminho(dados.linhas->Codigo(size_t(i))).size())
                          : kLinhaMm;
        },
        d);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

void ListarMapa(const DadosMapa& dados, bool completa, double modo) {
  EscreverEEnviar([&] { return EscreverMapa(dados, completa); }, modo == 0, dados.titulo, 0);
}

}  // namespace relatorios
