/*
 * Draws the variation page for twelve periods, months or years as tipo says, as a chart alone or
 * as a chart with its table and legend. The chart lines, the spool handling, the refusal of
 * overlapping calls and the legend come from the functions shared with the day-by-day prints, so a
 * print of either kind blocks the other. Everything is placed directly on page 1 at fixed
 * positions, without the pagination callbacks. tipo also decides where the end labels stand, some
 * of the styles and which progress steps are reported.
 */
#include "reports/listagemvariacaoperiodos.h"

#include <cmath>

#include "platform/dates.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "reports/graficovariacao.h"

using impressao::EscreverElemento;

namespace relatorios {

namespace {

using balanco::TipoVariacao;

// Grid column 0 carries the period's label, so the accounts are columns 1 to 9 and kCores and
// kCodigos are read at c - 1.
constexpr int kContas = 9;
constexpr const double* kCores = kCoresLinhasVariacao;
// The codes of the lines, in their grid columns.
constexpr const char* kCodigos[kContas] = {"11", "12", "21", "22", "24", "25", "42", "48", "88"};

QString u8(const char* s) { return QString::fromUtf8(s); }

// The value is a double because the scale steps of the yearly chart advance by halves.
void avancar(const ProgressoPeriodosFn& f, double feito) {
  if (f) f(feito);
}

// The chart of the grid: place j shows grid row j under its own label; the end labels stand
// at the month of the date (none when it is no date) or at the last year.
GraficoVariacao grafico(const DadosVariacao& d, TipoVariacao tipo, int conta, const impressao::RegCorListagem& cores) {
  std::array<QString, kContas> rotulos;
  // The labels come from the fixed codes and not from the headings, so the wording of a heading
  // does not reach the chart.
  for (int c = 1; c <= kContas; ++c) rotulos[size_t(c - 1)] = QString::fromLatin1(kCodigos[c - 1]);
  GraficoVariacao g = LinhasDoGrafico(d, rotulos, conta);
  // Column 0 is the label the window shows; a missing row gives an empty label.
  for (size_t j = 0; j < size_t(kLugaresGrafico); ++j) g.lugares[j] = d.celula(j, 0);
  if (tipo == TipoVariacao::Meses) {
    int ano = 0, mes = 0, dia = 0;
    g.lugarFim = plat::parseDateText(d.data, ano, mes, dia) ? mes : 0;
  } else {
    // By years the end is the last place, whatever dados.data says, and the place labels are set
    // in size 8 without bold.
    g.lugarFim = kLugaresGrafico;
    g.tamanhoLugares = 8;
    g.negritoLugares = false;
  }
  g.regra = RegraEscala::ComFraccao;
  // The caller passes the colours in, so the table can draw its cells with the same record the
  // chart uses.
  g.cores = cores;
  return g;
}

}  // namespace

impressao::ResultadoListagem EscreverGraficoVariacaoPeriodos(const DadosVariacao& dados, TipoVariacao tipo, int conta,
                                                  const ProgressoPeriodosFn& progresso) {
  return EscreverPaginaVariacao([&](const QString& spool) {
    // g stays alive until the drawing below is done, and its progress callback refers to progresso
    // by reference.
    GraficoVariacao g = grafico(dados, tipo, conta, impressao::LerCoresListagem());
    if (tipo == TipoVariacao::Meses)
      g.progresso = [&](EtapaGrafico e, int n) {
        switch (e) {
          case EtapaGrafico::Titulo: avancar(progresso, 30); break;
          case EtapaGrafico::DepoisQuadrados:
            // Counts above 11 are not reported here, unlike the yearly branch, which goes on with
            // its own formula.
            if (n <= 11) avancar(progresso, 30 + n);
            break;
          case EtapaGrafico::Escala: avancar(progresso, 40); break;
          case EtapaGrafico::Fim: avancar(progresso, 70); break;
          default: break;
        }
      };
    else
      g.progresso = [&](EtapaGrafico e, int n) {
        switch (e) {
          case EtapaGrafico::Titulo: avancar(progresso, 20); break;
          // n = 5 gives 25 and n = 15 gives 30 + 15 - 11 = 34.
          case EtapaGrafico::DepoisQuadrados: avancar(progresso, n <= 11 ? 20 + n : 30 + n - 11); break;
          // Half a hundredth per step of 0.5 cm, above the zero line and then below.
          case EtapaGrafico::PassoEscala: avancar(progresso, n <= 11 ? 35 + 0.5 * (n - 1) : 40 + 0.5 * (n - 12)); break;
          case EtapaGrafico::Escala: avancar(progresso, 50); break;
          // This range and the next one meet at 62: twelve labels take the strip from 51 to 62,
          // and twelve places then from 63 to 74.
          case EtapaGrafico::DepoisRotuloLugar: avancar(progresso, 50 + n); break;
          case EtapaGrafico::DepoisLugar: avancar(progresso, 62 + n); break;
          case EtapaGrafico::Fim: avancar(progresso, 98); break;
          default: break;
        }
      };
    impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
    DesenharGraficoVariacao(spool, 1, g);
    avancar(progresso, 90);
  });
}

impressao::ResultadoListagem EscreverTabelaVariacaoPeriodos(const DadosVariacao& dados, TipoVariacao tipo,
                                                 const ProgressoPeriodosFn& progresso) {
  return EscreverPaginaVariacao([&](const QString& spool) {
    const bool meses = tipo == TipoVariacao::Meses;
    if (!meses) avancar(progresso, 10);
    // Read once, so that chart, titles and cells all have the same colours.
    const impressao::RegCorListagem k = impressao::LerCoresListagem();
    // Always every line, whatever the chart panel shows.
    GraficoVariacao g = grafico(dados, tipo, 0, k);
    if (meses) {
      // Set by months only; by years the chart keeps its default for the place labels.
      g.comandoLugares = k.ComandoColunas;
      g.progresso = [&](EtapaGrafico e, int n) {
        switch (e) {
          case EtapaGrafico::Titulo: avancar(progresso, 20); break;
          case EtapaGrafico::AntesQuadrados: avancar(progresso, n <= 11 ? 20 + n : 30 + n - 11); break;
          case EtapaGrafico::Escala: avancar(progresso, 40); break;
          default: break;
        }
      };
    } else {
      // The count is left unnamed because only whole stages are reported by years.
      g.progresso = [&](EtapaGrafico e, int) {
        switch (e) {
          case EtapaGrafico::Titulo: avancar(progresso, 30); break;
          case EtapaGrafico::Escala: avancar(progresso, 40); break;
          case EtapaGrafico::Fim: avancar(progresso, 50); break;
          default: break;
        }
      };
    }
    const auto caixa = [](double texto, double fundo, double borda, qint16 tamanho, bool negrito) {
      return impressao::EstiloListagem(texto, fundo, borda, tamanho, negrito, true, {}, true);
    };
    // c = 1 gives 2.1, the right edge of the period column, and c = 9 gives 18.1, so the last
    // column ends at 20.1.
    const auto x1 = [](int c) { return 2.1 + 2 * (c - 1); };

    impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
    DesenharGraficoVariacao(spool, 1, g);

    // Under the chart the column titles, then the twelve periods as the grid shows them.
    EscreverElemento(spool, 1, meses ? u8("Mês") : u8("ANO"), 2, 0.6, 2.1, 18.0, 18.8,
                     caixa(k.CorTextoColunas, k.CorFundoColunas, k.CorBordaDados, 10, true));
    avancar(progresso, 60);
    // The fill of each title is the colour of its line, which ties the column to the chart above.
    for (int c = 1; c <= kContas; ++c)
      EscreverElemento(spool, 1, dados.cabecalhos[size_t(c)], 2, x1(c), x1(c) + 2, 18.0, 18.8,
                       caixa(0, kCores[c - 1], k.CorBordaDados, 10, true));
    avancar(progresso, 80);
    const impressao::EstiloElemento corpo = caixa(k.CorTextoDados, k.CorFundoDados, k.CorBordaDados, 8, false);
    for (int r = 1; r <= kLugaresGrafico; ++r) {
      // Row 1 spans 18.8 to 19.4, directly under the titles, and row 12 spans 25.4 to 26.0, which
      // leaves the legend free from 26.1.
      const double y1 = 18.2 + 0.6 * r, y2 = 18.8 + 0.6 * r;
      // The label comes from grid column 0, so months and years share this loop; a grid with fewer
      // rows still gets its twelve rows of boxes, with empty texts.
      EscreverElemento(spool, 1, dados.celula(size_t(r - 1), 0), meses ? 0 : 2, 0.6, 2.1, y1, y2, corpo);
      for (int c = 1; c <= kContas; ++c)
        EscreverElemento(spool, 1, dados.celula(size_t(r - 1), c), 1, x1(c), x1(c) + 2, y1, y2, corpo);
    }

    EscreverLegendaVariacao(spool, 1, k.CorTextoDados);
    avancar(progresso, 100);
  });
}

bool ListarGraficoVariacaoPeriodos(const DadosVariacao& dados, TipoVariacao tipo, int conta, double modo,
                                   const ProgressoPeriodosFn& progresso) {
  // The lambda holds only references; ListarPaginaVariacao runs it before returning, so nothing
  // outlives the arguments.
  return ListarPaginaVariacao(dados.titulo, modo, [&] { return EscreverGraficoVariacaoPeriodos(dados, tipo, conta, progresso); });
}

bool ListarTabelaVariacaoPeriodos(const DadosVariacao& dados, TipoVariacao tipo, double modo,
                                  const ProgressoPeriodosFn& progresso) {
  return ListarPaginaVariacao(dados.titulo, modo, [&] { return EscreverTabelaVariacaoPeriodos(dados, tipo, progresso); });
}

}  // namespace relatorios
