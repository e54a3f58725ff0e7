#include "reports/relatorioplano.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "accounts/ficheiros/corestitulo.h"
#include "accounts/ficheiros/planocontas.h"
#include "common/teclas.h"
#include "janelas/fontejanela.h"
#include "platform/format.h"
#include "platform/yield.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"
#include "reports/enviolistagem.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;

namespace relatorios {

namespace {

constexpr double kPreto = 0;
constexpr double kBranco = 0xFFFFFF;
constexpr double kTwipsPorCm = 567;
constexpr double kAlturaInicial = 0.5;
// A page is full after a row reaching 27 cm; the heights come from twips, so a bottom a
// rounding short of the line counts as reaching it.
constexpr double kLimiteY = 27 - 1e-9;

// A column caption of the page head: the record it shows, its box (across from the
// record's column, y from the head's offset), and its look. The record's own colours, or
// black on white.
struct LegendaCabeca {
  int registo;
  double y1, y2;
  bool coresDoRegisto;
  double corBorda;
  qint16 borda;
};

constexpr LegendaCabeca kLegendasCompleta[] = {
    {1, 4, 5, true, kPreto, -1},   {2, 4, 5, true, kPreto, -1},   {3, 4, 4.5, true, kPreto, -1},
    {4, 4.5, 5, true, kPreto, -1}, {5, 4.5, 5, true, kPreto, -1}, {6, 4.5, 5, true, kPreto, -1},
    {7, 4.5, 5, true, kPreto, -1}, {8, 4.5, 5, true, kPreto, -1}, {9, 4.5, 5, true, kPreto, -1}};
constexpr LegendaCabeca kLegendasSimplificada[] = {{2, 4.2, 4.8, false, kPreto, -1},
                                                   {3, 4, 4.5, false, kBranco, 0},
                                                   {4, 4.5, 5, true, kPreto, -1},
                                                   {5, 4.5, 5, true, kPreto, -1},
                                                   {8, 4.5, 5, true, kPreto, -1}};

// An amount as its cell shows it, to the cent; an empty cell reads as 0.
double mostrado(const std::optional<MontantesPlano>& m, double MontantesPlano::*campo) {
  return m ? plat::amountShown((*m).*campo) : 0;
}

// The share the shown figures make: of an amount to the cent over a total to the cent.
// None for an empty cell, or one that showed no number.
QString percentagem(const std::optional<MontantesPlano>& m, double MontantesPlano::*campo, double total) {
  if (!m || !std::isfinite((*m).*campo) || !std::isfinite(total)) return {};
  return contas::TextoPercentagem(mostrado(m, campo), plat::amountShown(total)).value_or(QString());
}

// A total in the currency form, to the cent its caption shows; none when it shows none.
QString moeda(double total) {
  return std::isfinite(total) ? plat::FormatCurrency(plat::amountShown(total)) : QString();
}

// A printed row: the grid row, its height and the space left above it.
struct LinhaImpressa {
  int indice;
  double altura;
  double espaco;
};

// The rows the level and ChBx1 let through, each with its height (a row without one keeps
// the height before) and, in the simplified listing, 1 cm above the first row of each class
// after the first row printed.
std::vector<LinhaImpressa> linhasImpressas(const DadosRelatorioPlano& dados, bool simplificado) {
  std::vector<LinhaImpressa> out;
  const int limite = contas::LimiteNivel(dados.nivel);
  double h = kAlturaInicial;
  QString classe;
  for (size_t i = 0; i < dados.linhas.size(); ++i) {
    const LinhaRelatorioPlano& l = dados.linhas[i];
    if (dados.apenasComValores && mostrado(l.montantes, &MontantesPlano::receitas) == 0 &&
        mostrado(l.montantes, &MontantesPlano::despesas) == 0)
      continue;
    if (l.chave.size() > limite) continue;
    if (l.altura && std::isfinite(*l.altura) && *l.altura >= 0) h = *l.altura / kTwipsPorCm;
    double espaco = 0;
    if (simplificado) {
      const QString c = l.chave.left(1);
      if (classe.isEmpty())
        classe = c;
      else if (c != classe) {
        classe = c;
        espaco = 1;
      }
    }
    out.push_back({int(i), h, espaco});
  }
  return out;
}

}  // namespace

impressao::ResultadoListagem EscreverRelatorioPlano(const DadosRelatorioPlano& dados, bool simplificado,
                                         const ProgressoRelatorioFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const auto registos = contas::LerCoresTitulo(false);
    const auto registo = [&](int n) -> const contas::RegCorTitulo& { return registos[size_t(n - 1)]; };
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const std::vector<LinhaImpressa> sel = linhasImpressas(dados, simplificado);
    const int total = int(std::min<size_t>(dados.linhas.size(), size_t(1) << 30));
    const std::span<const LegendaCabeca> legendas =
        simplificado ? std::span<const LegendaCabeca>(kLegendasSimplificada)
                     : std::span<const LegendaCabeca>(kLegendasCompleta);
    janelas::FonteJanela fonte;
    double h = kAlturaInicial;  // the last printed row's height

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      const qint16 p = b.pagina;
      const double t = b.topo;
      auto cabeca = [&](const contas::RegCorTitulo& c, const QString& texto, double x1, double x2, double y1, double y2,
                        double corTexto, double corFundo, double corBorda, qint16 borda) {
        EscreverElemento(spool, p, texto, c.Alinhamento, x1, x2, t + y1, t + y2,
                         fonte.estilo(corTexto, corFundo, corBorda, -1, borda));
      };
      const contas::RegCorTitulo& r10 = registo(10);
      fonte.definir(r10);
      if (p == 1) impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
      cabeca(r10, dados.titulo, 0, 20.5, 3, 4, r10.CorTexto, r10.CorFundo, kPreto, 0);
      const contas::RegCorTitulo& r11 = registo(11);
      fonte.definir(r11);
      cabeca(r11, r11.Texto + QString::number(p), 15, contas::kColunasValores[6], 3.5, 4, r11.CorTexto, r11.CorFundo,
             kPreto, 0);
      // Records 1 to 9 each set the font, so the head ends in record 9's.
      for (int n = 1; n <= 9; ++n) {
        const contas::RegCorTitulo& c = registo(n);
        fonte.definir(c);
        for (const LegendaCabeca& k : legendas) {
          if (k.registo != n) continue;
          const auto [x1, x2] = contas::ColunaTituloRelatorio(k.registo);
          cabeca(c, c.Texto, x1, x2, k.y1, k.y2, k.coresDoRegisto ? c.CorTexto : kPreto,
                 k.coresDoRegisto ? c.CorFundo : kBranco, k.corBorda, k.borda);
        }
      }
    };
    d.linha = [&](const impressao::LugarLinha& lugar) {
      const LinhaImpressa& li = sel[size_t(lugar.indice)];
      const LinhaRelatorioPlano& l = dados.linhas[size_t(li.indice)];
      const qint16 p = lugar.pagina;
      const double y1 = lugar.y1 + li.espaco, y2 = lugar.y2;
      h = li.altura;
      fonte.definir(l.fonte);
      auto celula = [&](const QString& texto, float al, double x1, double x2, const EstiloElemento& e) {
        EscreverElemento(spool, p, texto, al, x1, x2, y1, y2, e);
      };
      const auto& xs = contas::kColunasValores;
      const double d1 = contas::kDesignacaoRelatorio[0], d2 = contas::kDesignacaoRelatorio[1];
      if (simplificado) {
        celula(l.descricao, 0, d1, d2, fonte.estilo(kPreto, kBranco, kBranco, -1, 0));
        const EstiloElemento valor = fonte.estilo(kPreto, kBranco, kPreto, 0, 0);
        if (l.codigo.contains(u'+')) {
          celula(l.resultado, 1, xs[4], xs[5], valor);
        } else {
          if (mostrado(l.montantes, &MontantesPlano::receitas) != 0) celula(l.receitas, 1, xs[0], xs[1], valor);
          if (mostrado(l.montantes, &MontantesPlano::despesas) != 0) celula(l.despesas, 1, xs[2], xs[3], valor);
        }
      } else {
        const EstiloElemento normal = fonte.estilo(kPreto, kBranco, kPreto, 0, -1);
        celula(l.codigo, 0, contas::kCodigoRelatorio[0], contas::kCodigoRelatorio[1], normal);
        celula(l.descricao, 0, d1, d2, fonte.estilo(l.corTexto, l.corFundo, kPreto, -1, -1));
        celula(l.receitas, 1, xs[0], xs[1], normal);
        const MontantesPlano& t = dados.totais;
        celula(percentagem(l.montantes, &MontantesPlano::receitas, t.receitas), 2, xs[1], xs[2], normal);
        celula(l.despesas, 1, xs[2], xs[3], normal);
        // A row's expenses against the total expenses; the totals row's against the revenue.
        celula(percentagem(l.montantes, &MontantesPlano::despesas, t.despesas), 2, xs[3], xs[4], normal);
        celula(l.resultado, 1, xs[4], xs[5], normal);
        celula(percentagem(l.montantes, &MontantesPlano::resultado, t.receitas), 2, xs[5], xs[6], normal);
      }
      if (progresso) progresso(li.indice + 1, total);
    };

    impressao::RegraPaginacao regra;
    regra.topoPrimeira = 1;
    regra.topoSeguintes = -2.5;
    regra.inicioLinhas = 5.1;
    regra.limiteY = kLimiteY;
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(
        regra, int(std::min<size_t>(sel.size(), size_t(1) << 30)),
        [&](int i) { return sel[size_t(i)].espaco + sel[size_t(i)].altura; }, d);

    // One empty band of the last row's height, then the window's totals with no break test,
    // in the font last set.
    const qint16 p = plano.fim.pagina;
    const double y1 = plano.fim.y + h, y2 = y1 + h;
    const auto& xs = contas::kColunasValores;
    EscreverElemento(spool, p, impressao::kTextoTotais, 1, 0.6, xs[0], y1, y2, fonte.estilo(kPreto, kBranco, kPreto, -1, 0));
    const EstiloElemento caixa = fonte.estilo(kPreto, kBranco, kPreto, -1, -1);
    const MontantesPlano& t = dados.totais;
    const QString textos[] = {moeda(t.receitas), dados.partReceitas, moeda(t.despesas),
                              dados.partDespesas, moeda(t.resultado), dados.partResultado};
    for (int i = 0; i < 6; ++i) EscreverElemento(spool, p, textos[i], 1, xs[i], xs[i + 1], y1, y2, caixa);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

bool ListarRelatorioPlano(const DadosRelatorioPlano& dados, bool simplificado, double modo,
                          const ProgressoRelatorioFn& progresso) {
  // The window's events run while the rows are written; a second click then is refused.
  static bool emCurso = false;
  const plat::RunGuard guarda(emCurso);
  if (!guarda) return false;
  const bool previsualizar = modo == 1;
  if (!previsualizar && modo != 0) return false;
  return EscreverEEnviar([&] { return EscreverRelatorioPlano(dados, simplificado, progresso); }, previsualizar,
                         kTituloRelatorioPlano, 1);
}

}  // namespace relatorios
