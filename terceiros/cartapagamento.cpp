#include "terceiros/cartapagamento.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "terceiros/blocodestinatario.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace terceiros {

namespace {

constexpr double kAlturaLinha = 0.5;
// Rows start 10.5 cm below the page's offset; later pages sit 8 cm higher. A page is full
// after the row whose offset then passes 16 cm: its bottom lies past 26.5 cm.
constexpr double kInicioLinhas = 10.5, kTopoSeguintes = -8, kLimite = 26.75;
// The foot of the page number line: closing lines must end above it.
constexpr double kPeDasLinhas = 27.2;
constexpr qint16 kUltimaPagina = 32767;

const std::vector<impressao::ColunaListagem>& titulos() {
  static const std::vector<impressao::ColunaListagem> c{
      {QStringLiteral("Data"), 1.0, 3.0, 2},      {QStringLiteral("Documento"), 3.0, 7.0, 2},
      {QStringLiteral("Nº Doc."), 7.0, 9.5, 2},   {QStringLiteral("Valor Doc."), 9.5, 12.0, 2},
      {QStringLiteral("Soma"), 12.0, 14.5, 2},    {QStringLiteral("NºDias"), 14.5, 15.5, 2},
      {QStringLiteral("Pz"), 15.5, 16.5, 2},      {QStringLiteral("D.Vc."), 16.5, 17.5, 2},
      {QStringLiteral("Soma Vc."), 17.5, 20.0, 2}};
  return c;
}
// The grid column each printed cell shows, and its alignment.
constexpr int kColunaCelula[9] = {1, 2, 3, 4, 6, 9, 10, 11, 12};
constexpr float kAlinhamentoCelula[9] = {2, 0, 0, 1, 1, 2, 2, 2, 1};

// The nine cell texts of a row. The payment letter writes the credit, the balance and the
// overdue sum as currency from the row's amounts; one that is no number (or missing) is
// left out of the page.
std::array<std::optional<QString>, 9> celulas(const LinhaPendente& l, const ValoresPendente& v, bool pagar) {
  std::array<std::optional<QString>, 9> c;
  for (size_t i = 0; i < c.size(); ++i) c[i] = l[size_t(kColunaCelula[i])];
  if (pagar) {
    auto moeda = [](double valor, double sinal) -> std::optional<QString> {
      if (!std::isfinite(valor)) return std::nullopt;
      return plat::FormatCurrency(sinal * valor);
    };
    c[3] = moeda(v.credito, 1);
    c[4] = moeda(v.saldo, -1);
    c[8] = moeda(v.vencido, -1);
  }
  return c;
}

}  // namespace

impressao::ResultadoListagem EscreverCarta(const CartaDocumentos& c, const ProgressoCartaFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const int n = int(std::min<size_t>(c.linhas.size(), size_t(std::numeric_limits<int>::max())));
    const DefCarta& t = c.textos;
    const Destinatario dest = LerDestinatario(c.entidade);

    const double c1 = cores.CorTextoColunas, c2 = cores.CorFundoColunas, c3 = cores.CorTextoDados,
                 c4 = cores.CorFundoDados, c5 = cores.CorBordaDados;
    const EstiloElemento eTexto = EstiloListagem(c3, c4, c5, 10, false, false);
    const EstiloElemento eColunas = EstiloListagem(c1, c2, c5, 8, true, true, {}, true);
    const EstiloElemento eDados = EstiloListagem(c3, c4, c5, 8, false, true, {}, true);
    const EstiloElemento ePagina = EstiloListagem(c3, c4, c5, 8, false, false, {}, true);

    // Only their number moves the listing; a text of blanks counts.
    int corpo = 0;
    for (const QString& l : t.corpo) corpo += l.isEmpty() ? 0 : 1;

    auto inicioPagina = [&](qint16 p, double topo) {
      if (p == 1 && t.cabecalho) impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, p);
      impressao::EscreverTitulosColunas(spool, p, titulos(), topo + 10.0, topo + 10.5, eColunas);
    };

    impressao::RegraPaginacao regra;
    regra.topoPrimeira = 0.5 * corpo - 0.2;
    regra.topoSeguintes = kTopoSeguintes;
    regra.inicioLinhas = kInicioLinhas;
    regra.limiteY = kLimite;

    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      if (b.pagina == 1) {
        EscreverBlocoDestinatario(spool, 1, dest, cores);
        EscreverElemento(spool, 1, t.local + QLatin1Char(' ') + plat::today().toString(QStringLiteral("dd-MM-yyyy")),
                         0, 1.0, 19.0, 7.3, 7.8, eTexto);
        EscreverElemento(spool, 1, t.assunto, 0, 1.0, 19.0, 8.0, 8.5, eTexto);
        EscreverElemento(spool, 1, dest.prefixo, 0, 1.0, 19.0, 8.8, 9.3, eTexto);
        const double direita = c.pagar ? 20.0 : 19.0;
        for (size_t i = 0; i < t.corpo.size(); ++i)
          if (!t.corpo[i].isEmpty())
            EscreverElemento(spool, 1, t.corpo[i], 0, 1.0, direita, 9.5 + 0.5 * double(i), 10.0 + 0.5 * double(i),
                             eTexto);
      }
      inicioPagina(b.pagina, b.topo);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      const size_t k = size_t(l.indice);
      const std::array<std::optional<QString>, 9> cs =
          celulas(c.linhas[k], k < c.valores.size() ? c.valores[k] : kSemValoresPendente, c.pagar);
      for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i])
          EscreverElemento(spool, l.pagina, *cs[i], kAlinhamentoCelula[i], titulos()[i].x1, titulos()[i].x2, l.y1,
                           l.y2, eDados);
      if (progresso) progresso(l.indice + 1, n);
    };
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAlturaLinha; }, desenho);

    // The closing lines below the last row; when the last of them would reach past the
    // page number line they go to a new page of their own.
    qint16 pagina = plano.fim.pagina;
    double deslocamento = plano.fim.y - kInicioLinhas;
    static constexpr double kFecho[4] = {11.0, 12.0, 12.5, 13.5};
    int ultima = -1;
    for (int i = 0; i < 4; ++i)
      if (!t.fecho[size_t(i)].isEmpty()) ultima = i;
    if (ultima >= 0 && deslocamento + kFecho[ultima] + 0.5 > kPeDasLinhas + 1e-9 && pagina < kUltimaPagina) {
      ++pagina;
      deslocamento = kTopoSeguintes;
      inicioPagina(pagina, deslocamento);
    }
    for (size_t i = 0; i < 4; ++i)
      if (!t.fecho[i].isEmpty())
        EscreverElemento(spool, pagina, t.fecho[i], 2, 10.0, 20.0, deslocamento + kFecho[i],
                         deslocamento + kFecho[i] + 0.5, eTexto);

    for (qint16 i = 1; i <= pagina; ++i) {
      EscreverElemento(spool, i, QStringLiteral("Página Nº %1 de %2").arg(i).arg(pagina), 1, 10.0, 20.0, 27.2, 27.7,
                       ePagina);
      if (i == kUltimaPagina) break;
    }
    impressao::ConcluirListagem(res, pagina);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace terceiros
