#include "reports/relatoriodetalhado.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include "common/teclas.h"
#include "platform/format.h"
#include "platform/yield.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "reports/enviolistagem.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace relatorios {

namespace {

constexpr double kBranco = 0xFFFFFF;
constexpr double kTopoLinhas = 6.5;  // the first row of a page, right under the captions
constexpr double kAltura = 0.5;

// A cell of a row: its caption in the page head, its box, and the grid column it shows.
struct Celula {
  const char* titulo;
  double x1, x2;
  float alinhamento;
  int coluna;
};

constexpr Celula kVerticalReceitas[] = {{"Nº", 0.0, 0.5, 1, 0},
                                        {"Data", 0.5, 1.7, 2, 8},
                                        {"Designação", 1.7, 7.0, 0, 1},
                                        {"Nº Doc.", 7.0, 8.5, 0, 2},
                                        {"Importância", 8.5, 10.0, 1, 3}};
constexpr Celula kVerticalDespesas[] = {{"Nº", 10.1, 10.6, 1, 4},
                                        {"Data", 10.6, 11.8, 2, 9},
                                        {"Designação", 11.8, 17.1, 0, 5},
                                        {"Nº Doc.", 17.1, 18.6, 0, 6},
                                        {"Importância", 18.6, 20.1, 1, 7}};
constexpr Celula kHorizontalReceitas[] = {{"Nº", 1.2, 1.8, 2, 0},          {"Data", 1.8, 3.4, 2, 8},
                                          {"Designação", 3.4, 8.9, 0, 1},  {"Doc.", 8.9, 10.9, 0, 10},
                                          {"NºDoc.", 10.9, 12.4, 0, 12},   {"Importância", 12.4, 14.4, 1, 3}};
constexpr Celula kHorizontalDespesas[] = {{"Nº", 14.5, 15.1, 2, 4},         {"Data", 15.1, 16.8, 2, 9},
                                          {"Designação", 16.8, 22.2, 0, 5}, {"Doc.", 22.2, 24.2, 0, 11},
                                          {"NºDoc.", 24.2, 25.7, 0, 13},    {"Importância", 25.7, 27.7, 1, 7}};

// The four boxes of a totals row: revenue caption and amount, expense caption and amount.
struct CaixasTotais {
  double x[4][2];
};
constexpr CaixasTotais kTotaisVertical{{{0.0, 8.5}, {8.5, 10.0}, {10.1, 18.6}, {18.6, 20.1}}};
constexpr CaixasTotais kTotaisHorizontal{{{0.0, 12.4}, {12.4, 14.4}, {14.5, 25.7}, {25.7, 27.7}}};

QString u8(const char* s) { return QString::fromUtf8(s); }

QString celula(const QStringList& c, int i) { return i >= 0 && i < c.size() ? c[i] : QString(); }

// The title label's tag read as a number; anything else (no computation yet) reads as 0,
// a free period.
bool periodoLivre(const QString& tipo) { return plat::parseNumber(tipo) == 0; }

void somar(qint64& soma, qint64 v) {
  if (__builtin_add_overflow(soma, v, &soma))
    soma = v < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

QString moeda(double v) { return plat::FormatCurrency(v); }
QString moedaCentimos(qint64 c) { return moeda(double(c) / 100); }

}  // namespace

impressao::ResultadoListagem EscreverRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal,
                                             const ProgressoRelatorioFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const int porPagina = horizontal ? 24 : 40;
    // A full last page is followed by one more, so the rows stop one page short of the
    // last page number the spool can hold.
    const int n = int(std::min<size_t>(dados.linhas.size(), size_t(32766) * size_t(porPagina)));
    const bool livre = periodoLivre(dados.tipo);
    const double tituloX1 = horizontal ? 1.2 : 1.0, tituloX2 = horizontal ? 27.7 : 20.0;
    const std::span<const Celula> receitas = horizontal ? std::span<const Celula>(kHorizontalReceitas)
                                                        : std::span<const Celula>(kVerticalReceitas);
    const std::span<const Celula> despesas = horizontal ? std::span<const Celula>(kHorizontalDespesas)
                                                        : std::span<const Celula>(kVerticalDespesas);
    const CaixasTotais& caixas = horizontal ? kTotaisHorizontal : kTotaisVertical;

    // The rows of page 1 are filled white, those of the later pages in the data fill.
    auto estiloLinha = [&](qint16 p, bool caixa, bool preenchido, bool negrito) {
      return EstiloListagem(cores.CorTextoDados, p == 1 ? kBranco : cores.CorFundoDados, cores.CorBordaDados, 8,
                            negrito, caixa, QString(), preenchido);
    };
    const EstiloElemento eCaixilho =
        EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, true, true);

    auto legendas = [&](qint16 p, const char* lado, std::span<const Celula> celulas, double x1, double x2,
                        double borda) {
      const EstiloElemento e = EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, borda, 10, true, true,
                                              cores.ComandoColunas, true);
      EscreverElemento(spool, p, u8(lado), 2, x1, x2, 5.5, 6.0, e);
      for (const Celula& k : celulas) EscreverElemento(spool, p, u8(k.titulo), 2, k.x1, k.x2, 6.0, 6.5, e);
      if (!horizontal) return;
      for (const Celula& k : celulas) EscreverElemento(spool, p, QString(), 2, k.x1, k.x2, 6.5, 18.5, eCaixilho);
    };

    auto cabeca = [&](qint16 p) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, p);
      EstiloElemento e = EstiloListagem(cores.CorTextoTitulo, kBranco, kBranco, 16, true, false);
      if (livre) {
        EscreverElemento(spool, p, u8("Relatório de Receitas e Despesas"), 2, tituloX1, tituloX2, 4.0, 5.0, e);
        e.tamanho = 10;
        e.italico = -1;
        EscreverElemento(spool, p, dados.periodo, 1, tituloX1, tituloX2, 5.0, 5.5, e);
      } else {
        EscreverElemento(spool, p, dados.titulo, 2, tituloX1, tituloX2, 4.5, 5.5, e);
      }
      if (horizontal) {
        legendas(p, "Receitas", receitas, 1.2, 14.4, cores.CorBordaDados);
        legendas(p, "Despesas", despesas, 14.5, 27.7, cores.CorBordaColunas);
      } else {
        legendas(p, "Receitas", receitas, 0.0, 10.0, cores.CorBordaColunas);
        legendas(p, "Despesas", despesas, 10.1, 20.1, cores.CorBordaColunas);
      }
    };

    // Running sums of the amounts written, and the top of each half's last row on the
    // page (0: none yet).
    qint64 somaReceitas = 0, somaDespesas = 0;
    double ultimaReceita = 0, ultimaDespesa = 0;

    auto metade = [&](const impressao::LugarLinha& l, const QStringList& c, std::span<const Celula> celulas, bool aqui,
                      bool outra) {
      if (horizontal) {
        if (!aqui) return;
        const EstiloElemento e = estiloLinha(l.pagina, false, false, false);
        for (const Celula& k : celulas)
          EscreverElemento(spool, l.pagina, celula(c, k.coluna), k.alinhamento, k.x1, k.x2, l.y1, l.y2, e);
        return;
      }
      // In portrait an empty half beside a movement keeps its boxes drawn.
      if (!aqui && !outra) return;
      const EstiloElemento e = estiloLinha(l.pagina, true, true, false);
      for (const Celula& k : celulas)
        EscreverElemento(spool, l.pagina, aqui ? celula(c, k.coluna) : QString(), k.alinhamento, k.x1, k.x2, l.y1,
                         l.y2, e);
    };

    // A half closed below its last row: a rule 0.1 cm under it and a stroke from the
    // bottom left of the space left up to the rule's right end.
    auto fechar = [&](qint16 p, double x1, double x2, double ultima) {
      const double y = 6.6 + (ultima > 0 ? ultima - 6.0 : 0.0);
      EstiloElemento e = estiloLinha(p, false, false, false);
      e.comando = QStringLiteral("Linha");
      EscreverElemento(spool, p, QString(), 1, x1, x2, y, y, e);
      EscreverElemento(spool, p, QString(), 1, x1, x2, 18.3, y, e);
    };

    // A totals row: each half's caption unboxed and its amount boxed; an empty caption
    // leaves that half out.
    auto totais = [&](qint16 p, double y1, double y2, const QString& r1, const QString& v1, const QString& r2,
                      const QString& v2, bool negritoReceitas, bool negritoDespesas) {
      const QString textos[] = {r1, v1, r2, v2};
      for (int i = 0; i < 4; ++i) {
        const int lado = i / 2;
        if (textos[lado * 2].isEmpty()) continue;
        const EstiloElemento e = estiloLinha(p, i % 2 == 1, true, lado == 0 ? negritoReceitas : negritoDespesas);
        EscreverElemento(spool, p, textos[i], 1, caixas.x[i][0], caixas.x[i][1], y1, y2, e);
      }
    };

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) { cabeca(b.pagina); };
    d.linha = [&](const impressao::LugarLinha& l) {
      const QStringList& c = dados.linhas[size_t(l.indice)];
      static const ValoresLinhaDetalhada kNenhum;
      const ValoresLinhaDetalhada& v =
          size_t(l.indice) < dados.valores.size() ? dados.valores[size_t(l.indice)] : kNenhum;
      const bool receita = v.receita.has_value(), despesa = v.despesa.has_value();
      metade(l, c, receitas, receita, despesa);
      metade(l, c, despesas, despesa, receita);
      if (horizontal) {
        if (receita) {
          somar(somaReceitas, *v.receita);
          ultimaReceita = l.y1;
        }
        if (despesa) {
          somar(somaDespesas, *v.despesa);
          ultimaDespesa = l.y1;
        }
      }
      if (progresso) progresso(l.indice + 1, n);
    };
    if (horizontal)
      d.aTransportar = [&](const impressao::FimPagina& f) {
        // A half that holds the page's last row reaches the frames' foot: nothing to close.
        if (std::abs(ultimaReceita + kAltura - f.y) > 1e-9) fechar(f.pagina, 1.3, 14.3, ultimaReceita);
        if (std::abs(ultimaDespesa + kAltura - f.y) > 1e-9) fechar(f.pagina, 14.6, 27.6, ultimaDespesa);
        ultimaReceita = ultimaDespesa = 0;
        totais(f.pagina, 18.6, 19.1, u8("Total das Receitas a transportar"), moedaCentimos(somaReceitas),
               u8("Total das Despesas a transportar"), moedaCentimos(somaDespesas), false, false);
      };

    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kTopoLinhas;
    regra.limiteY = kTopoLinhas + kAltura * porPagina;
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(regra, n, [](int) { return kAltura; }, d);

    const qint16 p = plano.fim.pagina;
    const QString anterior = u8("Saldo do ") + dados.unidade + u8(" anterior");
    const QString seguinte = u8("Saldo para o ") + dados.unidade + u8(" seguinte");
    const double saldoFinal = dados.saldoInicial + (dados.totalReceitas - dados.totalDespesas);
    if (horizontal) {
      fechar(p, 1.3, 14.3, ultimaReceita);
      fechar(p, 14.6, 27.6, ultimaDespesa);
      qint64 resultado = 0;
      if (__builtin_sub_overflow(somaReceitas, somaDespesas, &resultado))
        resultado = somaReceitas < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
      totais(p, 18.55, 19.05, u8("Total das Receitas"), moedaCentimos(somaReceitas), u8("Total das Despesas"),
             moedaCentimos(somaDespesas), false, false);
      totais(p, 19.1, 19.6, anterior, moeda(dados.saldoInicial), u8("Resultado do Exercício"),
             moedaCentimos(resultado), false, false);
      totais(p, 19.65, 20.15, QString(), QString(), seguinte, moeda(saldoFinal), true, true);
    } else {
      // Right under the last row, or under the captions of a page the last row broke to.
      const double y = plano.fim.y + 0.1;
      totais(p, y, y + kAltura, u8("Total das Receitas"), moeda(dados.totalReceitas), u8("Total das Despesas"),
             moeda(dados.totalDespesas), false, false);
      totais(p, y + 0.6, y + 0.6 + kAltura, anterior, moeda(dados.saldoInicial), seguinte, moeda(saldoFinal),
             false, true);
    }
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

bool ListarRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal, double modo) {
  return ListarRelatorioDetalhado(dados, horizontal, modo, {});
}

bool ListarRelatorioDetalhado(const DadosRelatorioDetalhado& dados, bool horizontal, double modo,
                              const ProgressoRelatorioFn& progresso) {
  // The window's events run while the rows are written; a second click then is refused.
  static bool emCurso = false;
  const plat::RunGuard guarda(emCurso);
  if (!guarda) return false;
  const QString titulo = periodoLivre(dados.tipo) ? u8("Relatório de Receitas e Despesas") : dados.titulo;
  return EscreverEEnviar([&] { return EscreverRelatorioDetalhado(dados, horizontal, progresso); }, modo == 0, titulo,
                         horizontal ? 2 : 1);
}

}  // namespace relatorios
