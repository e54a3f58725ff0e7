/*
 * Draws a variation grid onto a one-page spool, either as a line chart alone or as the chart with
 * a table of twelve months and a legend under it, then previews or prints the page.
 * ListarPaginaVariacao refuses a call made while another is running, runs the writer it is given
 * and sends the result. The writer does its drawing inside EscreverPaginaVariacao, which holds the
 * spool and turns an exception into an error result. The chart receives the cell texts together
 * with their amounts, while the table uses the texts only.
 */
#include "reports/listagemvariacao.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/datas.h"
#include "common/teclas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/yield.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/impressora.h"
#include "printing/paginacao.h"
#include "reports/graficovariacao.h"

using impressao::EscreverElemento;
using impressao::ResultadoListagem;

namespace relatorios {

namespace {

// Grid column 0 is not an account: the accounts sit in columns 1 to 9, so arrays counted from 0
// are read at c - 1.
constexpr int kContas = 9;
constexpr const double* kCores = kCoresLinhasVariacao;
constexpr double kBranco = 16777215;

// The narrow literals passed here must hold UTF-8 bytes, or the accented titles come out wrong.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The chart of the grid: place j shows grid row j, labelled with its month, and the end
// labels stand at the month of the date.
GraficoVariacao grafico(const DadosVariacao& d, int conta) {
  std::array<QString, kContas> rotulos;
  // The label is the last two characters of the column heading, so a heading ending in "11" gives
  // "11"; a shorter heading is taken whole.
  for (int c = 1; c <= kContas; ++c) rotulos[size_t(c - 1)] = d.cabecalhos[size_t(c)].right(2);
  GraficoVariacao g = LinhasDoGrafico(d, rotulos, conta);
  for (int j = 1; j <= kLugaresGrafico; ++j) g.lugares[size_t(j - 1)] = comum::NomeMes(qint16(j)).left(3).toUpper();
  int ano = 0, mes = 0, dia = 0;
  // Only the month of the date matters here; a text that does not parse gives 0 instead of a
  // place.
  g.lugarFim = plat::parseDateText(d.data, ano, mes, dia) ? mes : 0;
  g.regra = RegraEscala::MilharInteiro;
  g.cores = impressao::LerCoresListagem();
  return g;
}

// Progress is optional, and calling an empty std::function would throw, hence the test.
void avancar(const ProgressoVariacaoFn& f, int feito) {
  if (f) f(feito);
}

bool emCurso = false;  // one page written at a time: the spool writer is shared

}  // namespace

GraficoVariacao LinhasDoGrafico(const DadosVariacao& d, const std::array<QString, 9>& rotulos, int conta) {
  GraficoVariacao g;
  g.titulo = d.titulo;
  for (int c = 1; c <= kContas; ++c) {
    LinhaVariacao l;
    l.rotulo = rotulos[size_t(c - 1)];
    l.cor = kCores[c - 1];
    // celula and valor do their own bounds checks, so a grid with fewer than twelve rows leaves
    // empty texts and zeros in the remaining places.
    for (size_t j = 0; j < size_t(kLugaresGrafico); ++j) {
      l.textos[j] = d.celula(j, c);
      l.valores[j] = d.valor(j, c);
    }
    g.linhas.push_back(std::move(l));
  }
  // All nine lines are handed over even when one is chosen; a conta outside 1..9 falls back to 0,
  // every line.
  g.escolha = conta >= 1 && conta <= kContas ? conta : 0;
  // The scale holds every row of the grid, of the lines charted.
  std::vector<double> todos;
  todos.reserve(d.linhas.size() * kContas);
  // This runs over all the grid's rows, not just the twelve places: with conta 3 only column 3
  // counts, with 0 all nine columns do.
  for (size_t r = 0; r < d.linhas.size(); ++r)
    for (int c = 1; c <= kContas; ++c)
      if (g.escolha == 0 || c == g.escolha) todos.push_back(d.valor(r, c));
  g.maior = MaiorMagnitude(todos);
  return g;
}

ResultadoListagem EscreverPaginaVariacao(const std::function<void(const QString& spool)>& escrever) {
  ResultadoListagem res;
  try {
    // Made inside the try, so that a spool that cannot be created is reported like a failed
    // drawing.
    res.spool = impressao::SpoolListagem::novo();
    escrever(static_cast<const QString&>(res.spool));
    // Reached only when the drawing threw nothing, so a half-drawn page is never concluded.
    impressao::ConcluirListagem(res, 1);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

bool ListarPaginaVariacao(const QString& titulo, double modo, const std::function<ResultadoListagem()>& escrever) {
  // The guard lasts until the function returns, sending included, so a print started from a
  // progress callback gets false and writes nothing.
  const plat::RunGuard guarda(emCurso);
  if (!guarda) return false;
  comum::CursorEspera();
  // The destructor puts the normal cursor back on every way out, the early return and an exception
  // included.
  struct Cursor {
    ~Cursor() { comum::CursorNormal(); }
  } repor;
  const ResultadoListagem res = escrever();
  if (!res.ok) return false;
  const bool previsualizar = modo == 0;
  impressao::DefinirOrientacaoImpressora(1);
  impressao::EnviarListagem(res, previsualizar, titulo, 1);
  // A preview also gives false, so callers cannot take false alone as a failure.
  return !previsualizar;
}

void EscreverLegendaVariacao(const QString& spool, qint16 pagina, double corTexto) {
  impressao::EstiloElemento legenda = impressao::EstiloListagem(corTexto, kBranco, kBranco, 7, true, false, {}, true);
  EscreverElemento(spool, pagina, u8("Designação das contas:"), 0, 2.0, 7.2, 26.1, 26.4, legenda);
  legenda.negrito = 0;
  // The order follows grid columns 1 to 9 and the colours of kCoresLinhasVariacao.
  static const char* const kContasLegenda[kContas] = {
      "11-Caixa",        "12-Bancos",                 "21-Clientes (Patrocinadores e Outros)",
      "22-Fornecedores", "24-Sector Público Estatal", "25-Sócios",
      "42-Imobilizações corpóreas", "48-Amortizações Acumuladas", "88-Resultados Liquidos"};
  // Three columns of three, filled downwards: i = 4 stands at x = 2.2 + 5.5 = 7.7 and y = 26.5 +
  // 0.3 = 26.8, and the last entry ends at 27.4.
  for (int i = 0; i < kContas; ++i) {
    const double x = 2.2 + 5.5 * (i / 3), y = 26.5 + 0.3 * (i % 3);
    EscreverElemento(spool, pagina, u8(kContasLegenda[i]), 0, x, x + 5, y, y + 0.3, legenda);
  }
}

ResultadoListagem EscreverGraficoVariacaoDiaria(const DadosVariacao& dados, int conta,
                                                const ProgressoVariacaoFn& progresso) {
  return EscreverPaginaVariacao([&](const QString& spool) {
    GraficoVariacao g = grafico(dados, conta);
    // The callback holds references to locals of this drawing, which works because the page is
    // drawn before the lambda returns.
    g.progresso = [&](EtapaGrafico e, int n) {
      switch (e) {
        case EtapaGrafico::Titulo: avancar(progresso, 30); break;
        case EtapaGrafico::DepoisQuadrados:
          // n = 11 gives 41; higher counts leave the strip where it is.
          if (n <= 11) avancar(progresso, 30 + n);
          break;
        case EtapaGrafico::Escala: avancar(progresso, 40); break;
        case EtapaGrafico::Fim: avancar(progresso, 70); break;
        default: break;
      }
    };
    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      DesenharGraficoVariacao(spool, b.pagina, g);
    };
    // Zero rows are asked for, so the heading callback draws the whole page.
    impressao::EscreverPaginas(impressao::RegraPaginacao{}, 0, [](int) { return 0.0; }, desenho);
    avancar(progresso, 90);
  });
}

ResultadoListagem EscreverTabelaVariacao(const DadosVariacao& dados, const ProgressoVariacaoFn& progresso) {
  return EscreverPaginaVariacao([&](const QString& spool) {
    avancar(progresso, 10);
    GraficoVariacao g = grafico(dados, 0);
    g.progresso = [&](EtapaGrafico e, int n) {
      switch (e) {
        case EtapaGrafico::Titulo: avancar(progresso, 20); break;
        // The two halves count separately: n = 5 gives 25, and n = 15 gives 30 + 15 - 11 = 34.
        case EtapaGrafico::AntesQuadrados: avancar(progresso, n <= 11 ? 20 + n : 30 + n - 11); break;
        case EtapaGrafico::Escala:
        case EtapaGrafico::RotuloLugar: avancar(progresso, 40); break;
        case EtapaGrafico::Lugar: avancar(progresso, 52 + n); break;
        case EtapaGrafico::Fim: avancar(progresso, 65); break;
        default: break;
      }
    };
    // A reference into g, so g must outlive the callbacks below that use it.
    const impressao::RegCorListagem& k = g.cores;
    const auto caixa = [](double texto, double fundo, double borda, qint16 tamanho, bool negrito) {
      return impressao::EstiloListagem(texto, fundo, borda, tamanho, negrito, true, {}, true);
    };
    // Columns of 2 cm start where the month column ends: c = 1 spans 2.1 to 4.1, c = 9 spans 18.1
    // to 20.1.
    const auto x1 = [](int c) { return 2.1 + 2 * (c - 1); };
    const impressao::EstiloElemento corpo = caixa(k.CorTextoDados, k.CorFundoDados, k.CorBordaDados, 8, false);

    // Under the chart the column titles, then twelve rows: row r shows grid row r as the
    // month r; the legend closes the page.
    impressao::DesenhoListagem desenho;
    desenho.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      DesenharGraficoVariacao(spool, b.pagina, g);
      EscreverElemento(spool, b.pagina, u8("Mês"), 2, 0.6, 2.1, 18.0, 18.8,
                       caixa(k.CorTextoColunas, k.CorFundoColunas, k.CorBordaDados, 10, true));
      avancar(progresso, 60);
      // Each title is filled with the colour of its chart line, so the titles also serve as the
      // key to the chart.
      for (int c = 1; c <= kContas; ++c)
        EscreverElemento(spool, b.pagina, dados.cabecalhos[size_t(c)], 2, x1(c), x1(c) + 2, 18.0, 18.8,
                         caixa(0, kCores[c - 1], k.CorBordaDados, 10, true));
      avancar(progresso, 80);
    };
    desenho.linha = [&](const impressao::LugarLinha& l) {
      EscreverElemento(spool, l.pagina, comum::NomeMes(qint16(l.indice + 1)), 0, 0.6, 2.1, l.y1, l.y2, corpo);
      for (int c = 1; c <= kContas; ++c)
        EscreverElemento(spool, l.pagina, dados.celula(size_t(l.indice), c), 1, x1(c), x1(c) + 2, l.y1, l.y2, corpo);
    };
    desenho.rodape = [&](const impressao::FimPagina& f) { EscreverLegendaVariacao(spool, f.pagina, k.CorTextoDados); };
    impressao::RegraPaginacao regra;
    // The rows start at the bottom edge of the titles: twelve rows of 0.6 end at 26.0, just above
    // the legend at 26.1. A change to the row height or the count must keep that room.
    regra.inicioLinhas = 18.8;
    regra.linhasPorBloco = kLugaresGrafico;
    impressao::EscreverPaginas(regra, kLugaresGrafico, [](int) { return 0.6; }, desenho);
    avancar(progresso, 100);
  });
}

bool ListarGraficoVariacao(const DadosVariacao& dados, int conta, double modo, const ProgressoVariacaoFn& progresso) {
  return ListarPaginaVariacao(dados.titulo, modo, [&] { return EscreverGraficoVariacaoDiaria(dados, conta, progresso); });
}

bool ListarTabelaVariacao(const DadosVariacao& dados, double modo, const ProgressoVariacaoFn& progresso) {
  return ListarPaginaVariacao(dados.titulo, modo, [&] { return EscreverTabelaVariacao(dados, progresso); });
}

}  // namespace relatorios
