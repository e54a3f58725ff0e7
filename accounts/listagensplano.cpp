/*
 * Lays out the two listings as text boxes placed in centimetres and writes them to a spool. Each
 * print picks the rows up to the asked level, then hands EscreverPaginas a row-height function and
 * two callbacks, one drawing heads and one drawing a row at the place it is given. The callbacks
 * share one font object with the code around them, so the font must be set before a style is taken
 * from it. A standard exception on the way ends up in the result's erro instead of reaching the
 * caller.
 */
#include "accounts/listagensplano.h"

#include <stdexcept>

#include "accounts/ficheiros/codigos.h"
#include "accounts/ficheiros/corestitulo.h"
#include "common/gerirficheiros.h"
#include "common/grelharotinas.h"
#include "janelas/fontejanela.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::ResultadoListagem;

namespace contas {

namespace {

constexpr double kPreto = 0;
constexpr double kBranco = 16777215;
// A twip is 1/1440 inch, so 2.54 cm make 1440 and one cm about 567. A row 300 twips high prints
// about 0.53 cm high.
constexpr double kTwipsPorCm = 567;

// A row's font as the window takes it.
void definirFonte(janelas::FonteJanela& f, const EstiloLinhaConta& e) {
  f.definir(e.fonte, e.tamanho, e.negrito != 0, e.italico != 0, e.sublinhado != 0);
}

double alturaCm(const LinhaArvoreConta& l) { return l.alturaTwips / kTwipsPorCm; }

// Returns indices into linhas, not copies, in their original order. The callers need the original
// index both to reach the row and to report progress against the full list.
std::vector<int> linhasAteNivel(const std::vector<LinhaArvoreConta>& linhas, int posicaoNivel) {
  const int limite = LimiteNivel(posicaoNivel);
  std::vector<int> out;
  for (int i = 0; i < int(linhas.size()); ++i)
    if (NivelCodigo(linhas[size_t(i)].codigo) <= limite) out.push_back(i);
  return out;
}


}  // namespace

// Rows and totals come from the same loaded chart, so they cannot disagree through a change of the
// files between two reads.
DadosImpressaoSaldos DadosSaldosDosFicheiros() {
  const std::vector<ContaPlano> plano = CarregarPlano(true);
  DadosImpressaoSaldos d;
  d.linhas = LinhasArvore(plano, comum::EstilosNivel(), TipoArvore::Saldos);
  d.totais = TotaisClasses(plano);
  return d;
}

ResultadoListagem ImprimirSaldosContas(const DadosImpressaoSaldos& dados, int posicaoNivel, bool paisagem,
                                       const impressao::ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    // The spool is stored in the result before anything is written, so that the catch below can
    // ask that same spool for the error text.
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const auto campos = LerCoresTitulo(false);
    // Fields are numbered from 1 and the array from 0: campo(11) is campos[10].
    const auto campo = [&](int f) -> const RegCorTitulo& { return campos[size_t(f - 1)]; };
    const std::vector<int> sel = linhasAteNivel(dados.linhas, posicaoNivel);
    // Read once, so that every page carries the same date even when the print runs past midnight.
    const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
    janelas::FonteJanela fonte;
    double h = 0.5;  // the last printed row's height

    // A head element in the style of field f.
    auto cabecalho = [&](qint16 pagina, int f, const QString& texto, double x1, double x2, double y1, double y2,
                         bool caixa) {
      const RegCorTitulo& c = campo(f);
      fonte.definir(c);
      EscreverElemento(spool, pagina, texto, c.Alinhamento, x1, x2, y1, y2,
                       fonte.estilo(c.CorTexto, c.CorFundo, kPreto, -1, caixa ? -1 : 0));
    };
    const auto& xs = kColunasValores;
    const double xa = kDesvioColunasAno;
    // The totals come from the class totals, not from adding the printed rows. The chosen level
    // therefore does not change them, and an account printed together with its sub-accounts is not
    // counted twice.
    const std::array<plat::Currency, 6> totais = ValoresTotais(dados.totais);
    const std::array<QString, 6> percentagensTotais = PercentagensTotais(dados.totais);
    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      // All of the head hangs from this top. The title starts 3 cm below it: at 4 cm when the top
      // is 1, which leaves room for the header of the first page, and at 0.5 cm when the top is
      // -2.5.
      const double t = b.topo;
      if (b.pagina <= 1) impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
      cabecalho(b.pagina, 10, QStringLiteral("Relatório de Receitas e Despesas em ") + hoje, paisagem ? 1 : 0,
                paisagem ? xs[6] + xa : 20.5, t + 3, t + 4, false);
      // The page number ends with the amounts' columns.
      cabecalho(b.pagina, 11, campo(11).Texto + QString::number(b.pagina), paisagem ? 23 : 15,
                paisagem ? xs[6] + xa : xs[6], t + 3.5, t + 4, false);
      // The headings in record order, the upper one over the amounts, each landscape copy
      // after its own.
      for (int f = 1; f <= 9; ++f) {
        // Fields 1 and 2 fill the full height from t + 4 to t + 5. Field 3 takes the upper half
        // and fields 4 to 9 the lower half beneath it.
        const auto [x1, x2] = ColunaTituloRelatorio(f);
        const double y1 = t + (f <= 3 ? 4 : 4.5);
        const double y2 = t + (f == 3 ? 4.5 : 5);
        cabecalho(b.pagina, f, campo(f).Texto, x1, x2, y1, y2, true);
        // Fields 1 and 2 head the code and the name, which landscape does not repeat, so the
        // copies shifted by xa start at field 3.
        if (paisagem && f >= 3)
          cabecalho(b.pagina, f, f == 3 ? QStringLiteral("Movimento do Ano") : campo(f).Texto, x1 + xa, x2 + xa, y1,
                    y2, true);
      }
    };
    d.linha = [&](const impressao::LugarLinha& l) {
      // The place counts selected rows only; sel turns it back into an index of the full list.
      const int r = sel[size_t(l.indice)];
      const LinhaArvoreConta& linha = dados.linhas[size_t(r)];
      // Kept after the callback ends, because the totals take their height from the last row
      // drawn. With no rows selected it stays 0.5.
      h = l.y2 - l.y1;
      const auto& v = linha.valores;
      // Revenue and result over the revenue, expenses over the expenses; the year's over
      // the revenue of all years. A row that shows no amounts shows no shares.
      QString pct[6];
      if (const auto& m = linha.montantes) {
        const size_t sobre[6] = {0, 1, 0, 0, 0, 0};
        // For i = 1 the divisor is totais[1], but for i = 4, the year's expenses, it is totais[0]:
        // 50 against an all-years revenue of 200 is a quarter. When no percentage comes back the
        // cell is still drawn, empty.
        for (size_t i = 0; i < 6; ++i) pct[i] = PercentagemMostrada((*m)[i], totais[sobre[i]]).value_or(QString());
      }
      definirFonte(fonte, linha.estilo);
      // The last two arguments are the transparent background and the border, with -1 for on and 0
      // for off.
      const EstiloElemento normal = fonte.estilo(kPreto, kBranco, kPreto, 0, -1);
      const EstiloElemento transparente = fonte.estilo(kPreto, kBranco, kPreto, -1, -1);
      const EstiloElemento designacao = fonte.estilo(linha.estilo.corTexto, linha.estilo.corFundo, kPreto, -1, -1);
      auto cel = [&](const QString& texto, float al, double x1, double x2, const EstiloElemento& e) {
        EscreverElemento(spool, l.pagina, texto, al, x1, x2, l.y1, l.y2, e);
      };
      cel(linha.codigoMostrado, 0, kCodigoRelatorio[0], kCodigoRelatorio[1], normal);
      cel(linha.designacaoMostrada, 0, kDesignacaoRelatorio[0], kDesignacaoRelatorio[1], designacao);
      // Amounts and percentages alternate along seven edges. For i = 1 the amount lies between
      // xs[2] and xs[3] and its percentage between xs[3] and xs[4].
      for (int i = 0; i < 3; ++i) {
        cel(v[size_t(i)], 1, xs[2 * i], xs[2 * i + 1], normal);
        cel(pct[i], 2, xs[2 * i + 1], xs[2 * i + 2], normal);
      }
      for (int i = 0; paisagem && i < 3; ++i) {
        cel(v[size_t(i + 3)], 1, xs[2 * i] + xa, xs[2 * i + 1] + xa, transparente);
        cel(pct[i + 3], 1, xs[2 * i + 1] + xa, xs[2 * i + 2] + xa, transparente);
      }
      // Counts in the full list, so the numbers jump over rows left out by level. With rows 0, 4
      // and 9 of 12 selected it reports 1, 5 and 10 of 12, and need not reach the total.
      if (progresso) progresso(r + 1, int(dados.linhas.size()));
    };

    impressao::RegraPaginacao regra;
    regra.topoPrimeira = 1;
    // Negative on purpose: without the printed header, later pages pull the head up by 3.5 cm, and
    // its first element still lands at 0.5 cm.
    regra.topoSeguintes = -2.5;
    regra.inicioLinhas = 5.1;
    regra.limiteY = paisagem ? 17 : 27;
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(
        regra, int(sel.size()), [&](int i) { return alturaCm(dados.linhas[size_t(sel[size_t(i)])]); }, d);

    // Totals, one row height below the last row, with no break test.
    const double y1 = plano.fim.y + h, y2 = y1 + h;
    const qint16 p = plano.fim.pagina;
    // No font is set here: the totals take the one left by the last definir call, normally that of
    // the last row.
    EscreverElemento(spool, p, QStringLiteral("Totais"), 1, 0.6, xs[0], y1, y2,
                     fonte.estilo(kPreto, kBranco, kPreto, -1, 0));
    const EstiloElemento caixa = fonte.estilo(kPreto, kBranco, kPreto, -1, -1);
    for (int i = 0; i < (paisagem ? 6 : 3); ++i) {
      // Indices 3 to 5 reuse the columns of 0 to 2, shifted by xa. For i = 4, k is 2 and the
      // amount starts at xs[2] + xa.
      const int k = 2 * (i % 3);
      const double d = i < 3 ? 0 : xa;
      EscreverElemento(spool, p, FormatarMoeda(plat::amountShown(totais[size_t(i)].toDouble())), 1, xs[k] + d,
                       xs[k + 1] + d, y1, y2, caixa);
      EscreverElemento(spool, p, percentagensTotais[size_t(i)], 1, xs[k + 1] + d, xs[k + 2] + d, y1, y2, caixa);
    }
    // Reached only when everything was written; a failure skips it and fills erro instead.
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

ResultadoListagem ImprimirPlanoContas(const std::vector<LinhaArvoreConta>& linhas, int posicaoNivel,
                                      const impressao::ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const auto campos = LerCoresTitulo(true);
    const std::vector<int> sel = linhasAteNivel(linhas, posicaoNivel);
    janelas::FonteJanela fonte;

    // Builds its style by hand, so it neither depends on the shared font nor changes it.
    auto numeroPagina = [&](qint16 pagina) {
      EstiloElemento e;
      e.corTexto = kPreto;
      e.corFundo = kBranco;
      e.corBorda = kBranco;
      e.fonte = QStringLiteral("Arial");
      e.tamanho = 10;
      e.fundoTransparente = -1;
      e.borda = 0;
      EscreverElemento(spool, pagina, QStringLiteral("Página Nº ") + QString::number(pagina), 1, 0, 20, 27.3, 27.8, e);
    };
    auto titulo = [&](qint16 pagina, const RegCorTitulo& c, const QString& texto, double x1, double x2, double y1,
                      double y2, qint16 borda) {
      fonte.definir(c);
      EscreverElemento(spool, pagina, texto, c.Alinhamento, x1, x2, y1, y2,
                       fonte.estilo(c.CorTexto, c.CorFundo, kPreto, -1, borda));
    };

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      const double t = b.topo, x = b.x;
      // The page's number, header and title span both halves: written once, with the left one.
      if (b.bloco == 0) {
        numeroPagina(b.pagina);
        if (b.pagina <= 1) impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
        // Only the style comes from the record here, the text being fixed. The two column headings
        // below take their text from the record as well.
        titulo(b.pagina, campos[9], QStringLiteral("Plano de Receitas e Despesas"), 0, 20.5, t + 3, t + 4, 0);
      }
      // Offsets count from the left edge of the half. They must match those of the row cells
      // below, or headings and columns drift apart.
      titulo(b.pagina, campos[0], campos[0].Texto, x + 0.5, x + 3, t + 4, t + 5, -1);
      titulo(b.pagina, campos[1], campos[1].Texto, x + 3, x + 10, t + 4, t + 5, -1);
    };
    d.linha = [&](const impressao::LugarLinha& l) {
      const int r = sel[size_t(l.indice)];
      const LinhaArvoreConta& linha = linhas[size_t(r)];
      definirFonte(fonte, linha.estilo);
      EscreverElemento(spool, l.pagina, linha.codigoMostrado, 0, l.x + 0.5, l.x + 3, l.y1, l.y2,
                       fonte.estilo(kPreto, kBranco, kPreto, 0, -1));
      EscreverElemento(spool, l.pagina, linha.designacaoMostrada, 0, l.x + 3, l.x + 10, l.y1, l.y2,
                       fonte.estilo(linha.estilo.corTexto, linha.estilo.corFundo, kPreto, -1, -1));
      if (progresso) progresso(r + 1, int(linhas.size()));
    };

    impressao::RegraPaginacao regra;
    regra.topoPrimeira = 1;
    regra.topoSeguintes = -2.5;
    regra.inicioLinhas = 5.1;
    // Stays above the page number, which is drawn at a fixed 27.3 cm.
    regra.limiteY = 26;
    regra.blocosPorPagina = 2;
    // Equals the right edge of the name column, x + 10, so the second half starts where the first
    // one ends.
    regra.larguraBloco = 10;
    const impressao::PlanoPaginas plano =
        impressao::EscreverPaginas(regra, int(sel.size()), [&](int i) { return alturaCm(linhas[size_t(sel[size_t(i)])]); }, d);
    impressao::ConcluirListagem(res, plano.paginas);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace contas
