/*
 * Turns the rows of a period summary into a printed table or a bar chart, and runs the panel from
 * which the table is printed or previewed. The summary type picks one fixed set of texts and
 * measures that steers table, panel and chart alike. The panel reads the window's rows to propose
 * a page total and reads them again when a run starts; both readings pass the same filter and the
 * same division into pages, so they agree while the rows and the tick stay as they were. The
 * listing gives the paginator callbacks that draw heads, rows and footers into a spool, and its
 * result goes to the preview or the printer. Events are handled while a listing runs, so one busy
 * flag, shared by the buttons and the run, keeps a second run from starting inside the first.
 */
#include "reports/listagemresumo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/yield.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/dialogoimpressora.h"
#include "printing/envio.h"
#include "printing/graficobarras.h"
#include "printing/impressora.h"
#include "printing/paginacao.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/vabvx.h"

using impressao::EscreverElemento;

namespace relatorios {

namespace {

constexpr int kLinhasPorPagina = 41;
constexpr double kAlturaLinha = 0.5;
// Used twice: as the gap after each twelfth row, and as the space between the last row and the
// balances of the daily summary. A change moves both.
constexpr double kIntervaloDoze = 0.2;
constexpr double kInicioLinhas = 6.0;
constexpr double kBranco = 16777215;

const QString kCabecalhoListagem = QStringLiteral("poccab.inf");

// Each summary's own words: the listing's title and the heads over its group column, the
// print panel's tick and the chart's title.
struct TextosResumo {
  const char* titulo;
  const char* grupo;
  const char* totalGrupo;
  const char* resultadoGrupo;
  const char* legendaOpcao;
  // Null for the weeks, which have no chart; formato reads it only for the types that do.
  const char* tituloGrafico;
};
constexpr TextosResumo kTextosDia = {"Resumo Diário de Receitas e Despesas", "Dia", "Total do Dia",
                                     "Resultado do Dia", "Imprimir apenas dias com valores",
                                     "Gráfico Diário de Receitas e Despesas"};
constexpr TextosResumo kTextosMes = {"Resumo Mensal de Receitas e Despesas", "Mês", "Total do Mês",
                                     "Resultado do Mês", "Imprimir apenas meses com valores",
                                     "Gráfico de Receitas e Despesas"};
constexpr TextosResumo kTextosAno = {"Resumo de Receitas e Despesas", "Ano", "Total do Ano", "Resultado do Ano",
                                     "Imprimir apenas anos com valores", "Gráfico de Receitas e Despesas"};
constexpr TextosResumo kTextosSemana = {"Resumo de Receitas e Despesas por Semanas do Ano", "Semana Nº",
                                        "Total Semana", "Resultado Sem.", "Imprimir apenas semanas com valores",
                                        nullptr};

// The switch has no default, so a compiler that warns of unhandled enum values can point here when
// a type is added. Without a case of its own a new type would get the daily texts.
const TextosResumo& textosDe(TipoResumo tipo) {
  switch (tipo) {
    case TipoResumo::Mensal:
      return kTextosMes;
    case TipoResumo::Anual:
      return kTextosAno;
    case TipoResumo::Semanas:
      return kTextosSemana;
    // The filtered summary by day lists as the daily summary does.
    case TipoResumo::Diario:
    case TipoResumo::Dias:
      break;
  }
  return kTextosDia;
}

// Begins with the defaults of FormatoResumo and overrides them by type. The daily summary is the
// one that keeps the default panel measures, so changing those defaults moves its panel alone.
FormatoResumo formato(TipoResumo tipo) {
  FormatoResumo f;
  // True for Diario but not for Dias, although both take the daily texts: Dias prints no balances,
  // has a footer of size 10 and gets the taller panel.
  const bool dia = tipo == TipoResumo::Diario;
  const bool ano = tipo == TipoResumo::Anual;
  const QString desdeAte = QStringLiteral("Desde %1 até %2");
  const QString deA = QStringLiteral("De %1 a %2");
  const TextosResumo& t = textosDe(tipo);
  f.titulo = QString::fromUtf8(t.titulo);
  f.grupo = QString::fromUtf8(t.grupo);
  f.totalGrupo = QString::fromUtf8(t.totalGrupo);
  f.resultadoGrupo = QString::fromUtf8(t.resultadoGrupo);
  f.legendaOpcao = QString::fromUtf8(t.legendaOpcao);
  // The filtered summaries: the same table over ten columns, no chart.
  const bool filtrado = tipo == TipoResumo::Dias || tipo == TipoResumo::Semanas;
  if (!filtrado) f.tituloGrafico = QString::fromUtf8(t.tituloGrafico);
  f.periodo = ano ? deA : desdeAte;
  f.periodoGrafico = f.periodo;
  // Leaves the gap to the monthly and yearly tables.
  f.intervaloCadaDoze = !dia && !filtrado;
  f.tamanhoRodape = dia ? 8 : 10;
  f.linhasSaldo = dia;
  f.tituloPainel = ano ? QStringLiteral("Imprimir a Tabela de Resumo") : QStringLiteral("Imprimir Resumo");
  // These two lines must follow the general title above, which they replace for the filtered
  // types.
  if (tipo == TipoResumo::Dias) f.tituloPainel = QStringLiteral("Imprimir Resumo de Receitas e Despesas");
  if (tipo == TipoResumo::Semanas) f.tituloPainel = QStringLiteral("Imprimir Tabela");
  // The filtered summaries' panel is the yearly summary's.
  if (!dia) {
    const bool alto = ano || filtrado;
    // Height and button row change together. The buttons are 615 tall, so they end at 2895 in the
    // tall panel of 3135 and at 2775 in the monthly one of 2895. The frame above them ends at 720
    // + 1335 = 2055, clear of both button rows.
    f.alturaPainel = alto ? 3135 : 2895;
    f.alturaTitulo = 495;
    f.topoMoldura = 720;
    f.topoBotoes = alto ? 2280 : 2160;
  }
  f.legendaResultado = dia ? QStringLiteral("Acumulado") : QStringLiteral("Resultado");
  f.legendaSaldoDupla = ano;
  return f;
}

// A row may carry fewer texts than the table or chart asks for; a missing column gives an empty
// text instead of a read past the list's end.
QString celula(const QStringList& l, int c) { return c >= 0 && c < l.size() ? l[c] : QString(); }

// An amount as its "###,##0.00" cell shows it: what is counted and drawn agrees with the
// figures printed beside it.
double mostrado(double v) { return plat::amountShown(v); }

// Judges the amounts as displayed: a row with 0.004 of revenue and no expenses shows 0,00 and
// counts as empty. A row with 50 of each counts as filled, though its result is zero.
bool temValores(const LinhaQuadro& l) { return mostrado(l.receita) != 0 || mostrado(l.despesa) != 0; }

// The pointers lead into `linhas`, so that vector must outlive the result and must not grow or be
// reordered meanwhile.
std::vector<const LinhaQuadro*> linhasListadas(const std::vector<LinhaQuadro>& linhas, bool soComValores) {
  std::vector<const LinhaQuadro*> r;
  r.reserve(linhas.size());
  for (const LinhaQuadro& l : linhas)
    if (!soComValores || temValores(l)) r.push_back(&l);
  return r;
}

// Rounds up: 41 rows give (41 + 40) / 41 = 1 page, 42 give 2. The clamp turns zero rows into one
// page and keeps the count within qint16 before the cast.
qint16 paginasDe(size_t linhas) {
  const size_t p = (linhas + kLinhasPorPagina - 1) / kLinhasPorPagina;
  return qint16(std::clamp<size_t>(p, 1, 32767));
}

// One head cell, its box in centimetres on the page. The text is held by pointer, so it has to
// live as long as the table of heads is in use.
struct Cabeca {
  const QString* texto;
  double x1, x2, y1, y2;
};

struct ColunaDados {
  double x1, x2;
  float alinhamento;
};
// Entry k places cell k of a row. The edges repeat those of the lower heads in ListarQuadro, for
// instance 4.5 to 5.5 for the first "%", so a column moved here has to be moved there too.
constexpr ColunaDados kColunasDados[10] = {{0, 2, 2},       {2, 4.5, 1},     {4.5, 5.5, 2}, {5.5, 8, 1},
                                           {8, 10.5, 1},    {10.5, 11.5, 2}, {11.5, 14, 1}, {14, 16.5, 1},
                                           {16.5, 17.5, 2}, {17.5, 20, 1}};

}  // namespace

const FormatoResumo& FormatoDe(TipoResumo tipo) {
  // All five sets are built at the first call and live until the program ends. Callers rely on
  // that: they keep references, and the listing's heads point straight at these strings.
  static const FormatoResumo kDiario = formato(TipoResumo::Diario), kMensal = formato(TipoResumo::Mensal),
                             kAnual = formato(TipoResumo::Anual), kDias = formato(TipoResumo::Dias),
                             kSemanas = formato(TipoResumo::Semanas);
  switch (tipo) {
    case TipoResumo::Mensal:
      return kMensal;
    case TipoResumo::Anual:
      return kAnual;
    case TipoResumo::Dias:
      return kDias;
    case TipoResumo::Semanas:
      return kSemanas;
    case TipoResumo::Diario:
      break;
  }
  return kDiario;
}

qint16 PaginasQuadro(const std::vector<LinhaQuadro>& linhas, bool soComValores) {
  return paginasDe(linhasListadas(linhas, soComValores).size());
}

// Filters the rows, settles the page range, then lets the paginator call the three drawing
// callbacks. They capture locals by reference, which holds because EscreverPaginas is called while
// those locals still exist. A standard exception on the way, one from `progresso` included, ends
// in the catch with ok still false.
impressao::ResultadoListagem ListarQuadro(const PedidoListagemResumo& p, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const FormatoResumo& f = FormatoDe(p.tipo);
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    const std::vector<const LinhaQuadro*> linhas = linhasListadas(p.dados.linhas, p.soComValores);
    // Page numbers are qint16, so the rows stop at 32767 * 41 = 1343447, the most that can be
    // numbered; that product also fits an int.
    const int n = int(std::min<size_t>(linhas.size(), size_t(32767) * kLinhasPorPagina));
    const qint16 paginas = paginasDe(size_t(n));
    // The footers show the total the panel proposed; without one, the count.
    const qint16 total = p.totalPaginas > 0 ? p.totalPaginas : paginas;
    // The range starts as the whole listing, and the two page texts are then applied to it.
    qint16 de = 1, ate = paginas;
    impressao::IntervaloPaginas(p.paginaDe, p.paginaAte, paginas, de, ate);

    const impressao::EstilosListagem e = impressao::EstilosDeCores(cores);
    impressao::EstiloElemento ePeriodo = e.titulo;
    ePeriodo.tamanho = 10;
    ePeriodo.negrito = 0;
    impressao::EstiloElemento eRodape = e.rodape;
    eRodape.corFundo = kBranco;
    eRodape.corBorda = 0;
    eRodape.tamanho = f.tamanhoRodape;
    // Copied after the footer's colours are set, so the balances share them; the size and weight
    // set next belong to the balances alone.
    impressao::EstiloElemento eSaldo = eRodape;
    eSaldo.tamanho = 8;
    eSaldo.negrito = -1;

    static const QString kReceitas = QStringLiteral("Receitas"), kDespesas = QStringLiteral("Despesas"),
                         kResultados = QStringLiteral("Resultados"), kPercentagem = QStringLiteral("%"),
                         kSoma = QStringLiteral("Soma");
    // Two levels of heads: the group's head runs the full height from 5.0 to 6.0, while each of
    // the three wide heads takes the upper half with three narrow ones beneath it. The pointers go
    // to the static format and the static texts above; a temporary string here would dangle by the
    // time the heads are drawn.
    const Cabeca cabecas[13] = {{&f.grupo, 0, 2, 5.0, 6.0},           {&kReceitas, 2, 8, 5.0, 5.5},
                                {&f.totalGrupo, 2, 4.5, 5.5, 6.0},    {&kPercentagem, 4.5, 5.5, 5.5, 6.0},
                                {&kSoma, 5.5, 8, 5.5, 6.0},           {&kDespesas, 8, 14, 5.0, 5.5},
                                {&f.totalGrupo, 8, 10.5, 5.5, 6.0},   {&kPercentagem, 10.5, 11.5, 5.5, 6.0},
                                {&kSoma, 11.5, 14, 5.5, 6.0},         {&kResultados, 14, 20, 5.0, 5.5},
                                {&f.resultadoGrupo, 14, 16.5, 5.5, 6.0}, {&kPercentagem, 16.5, 17.5, 5.5, 6.0},
                                {&kSoma, 17.5, 20, 5.5, 6.0}};
    // Both dates go in with a single arg call, which fills %1 and %2 in one pass, so a percent
    // sign in the first text is not taken for a placeholder.
    const QString periodo = QString(f.periodo).arg(p.dados.desde, p.dados.ate);

    // Kept in `res` before anything is written, so the catch below can report the failure through
    // the spool it concerns.
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(kCabecalhoListagem, spool, b.pagina);
      EscreverElemento(spool, b.pagina, f.titulo, 2, 0, 20, 4.0, 4.5, e.titulo);
      EscreverElemento(spool, b.pagina, periodo, 1, 15, 20, 4.5, 5.0, ePeriodo);
      for (const Cabeca& c : cabecas) EscreverElemento(spool, b.pagina, *c.texto, 2, c.x1, c.x2, c.y1, c.y2, e.colunas);
    };
    d.linha = [&](const impressao::LugarLinha& l) {
      const QStringList& c = linhas[size_t(l.indice)]->celulas;
      // All ten boxes are written, those without text too, so each row keeps its full set of
      // cells.
      for (int k = 0; k < 10; ++k) {
        const ColunaDados& col = kColunasDados[k];
        // The box ends one row height below its top, not at the end of the space reserved for the
        // row, which may include the gap. On the first page row 12 starts at 11.5 and is drawn to
        // 12.0; with the gap, row 13 starts at 12.2.
        EscreverElemento(spool, l.pagina, celula(c, k), col.alinhamento, col.x1, col.x2, l.y1, l.y1 + kAlturaLinha,
                         e.dados);
      }
      // Counts by position in the filtered list, not by rows written: printing just page 2 of 100
      // rows reports 42 to 82 of 100.
      if (progresso) progresso(l.indice + 1, n);
    };
    // One empty row below the last row; on the last page of the daily summary the two
    // balances come first.
    d.rodape = [&](const impressao::FimPagina& fim) {
      double y = fim.y;
      if (fim.ultima && f.linhasSaldo) {
        y += kIntervaloDoze;
        const QString intervalo = QStringLiteral("..:          ");
        EscreverElemento(spool, fim.pagina,
                         QStringLiteral("Saldo anterior a ") + p.dados.desde + intervalo +
                             plat::FormatCurrency(mostrado(p.dados.saldoAnterior)),
                         1, 1, 20, y, y + kAlturaLinha, eSaldo);
        y += kAlturaLinha;
        EscreverElemento(spool, fim.pagina,
                         QStringLiteral("Saldo no dia ") + p.dados.ate + intervalo +
                             plat::FormatCurrency(mostrado(p.dados.saldoSeguinte)),
                         1, 1, 20, y, y + kAlturaLinha, eSaldo);
      }
      // Without balances this step makes the empty row. After them it moves past the second
      // balance, which did not advance y itself. With the last row ending at 10.0 the page number
      // stands at 10.5, or at 11.2 when the balances take 10.2 and 10.7.
      y += kAlturaLinha;
      EscreverElemento(spool, fim.pagina, QStringLiteral("Página Nº %1 de %2").arg(fim.pagina).arg(total), 1, 1, 20, y,
                       y + kAlturaLinha, eRodape);
    };
    impressao::RegraPaginacao regra;
    regra.inicioLinhas = kInicioLinhas;
    regra.linhasPorBloco = kLinhasPorPagina;
    regra.primeiraPaginaEscrita = de;
    regra.ultimaPaginaEscrita = ate;
    // The gap after every twelfth row runs on across the pages.
    const bool doze = f.intervaloCadaDoze;
    // The index counts listed rows, so with empty months left out the gap comes after twelve
    // printed rows and not necessarily after a December. Index 11 gives a height of 0.7, index 12
    // gives 0.5 again.
    const impressao::PlanoPaginas plano = impressao::EscreverPaginas(
        regra, n, [doze](int i) { return kAlturaLinha + (doze && (i + 1) % 12 == 0 ? kIntervaloDoze : 0); }, d);
    // Still inside the try and before ok is set, so an exception here counts as a failed listing.
    impressao::ConcluirSpoolEscrita();
    res.paginas = plano.paginas;
    // The range is cut to the pages really made, and the list stays empty if none of them falls in
    // it. The counter is an int because a qint16 could not step past 32767 to end the loop.
    for (int pg = std::max<int>(de, 1); pg <= std::min<int>(ate, plano.paginas); ++pg)
      res.listaPaginas << QString::number(pg);
    res.ok = true;
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

// --- the print panel -------------------------------------------------------------------

PainelImpressaoResumo::PainelImpressaoResumo(QWidget& janela, TipoResumo tipo, std::function<DadosQuadro()> dados)
    : QObject(&janela), janela_(janela), tipo_(tipo), dados_(std::move(dados)) {
  using namespace janelas;
  const FormatoResumo& f = FormatoDe(tipo);
  // The frame's children are placed relative to it, in twips, and the format supplies the measures
  // that differ between windows.
  FramePrint = Painel(&janela, QStringLiteral("FramePrint"), QString(), 0, 0, 6855, f.alturaPainel);
  Titulo = Painel(FramePrint, QStringLiteral("Nimbreluro1"), f.tituloPainel, 120, 120, 6615, f.alturaTitulo,
                  kFundoJanela);
  Moldura = Painel(FramePrint, QStringLiteral("Nimbreluro2"), QString(), 120, f.topoMoldura, 6615, 1335);
  Label7 = Rotulo(Moldura, QStringLiteral("Label7"), QStringLiteral("Da Página Nº...:"), 240, 240, 1695, 255);
  Txt1 = CaixaTexto(Moldura, QStringLiteral("Txt1"), 1920, 240, 855, 300, false);
  Label8 = Rotulo(Moldura, QStringLiteral("Label8"), QStringLiteral("Até à Página Nº...:"), 3000, 240, 1935, 255);
  Txt2 = CaixaTexto(Moldura, QStringLiteral("Txt2"), 4920, 240, 855, 300, false);
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setAlinhamento(2);
    t->setTexto(QStringLiteral("1"));
    // The window's own key filter alone: the field's would drop the decimal separator.
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  }
  ChBx1 = new ctl::ChBx(Moldura);
  ChBx1->setObjectName(QStringLiteral("ChBx1"));
  ChBx1->setBackcolor(kFundoPainel);
  ChBx1->setForeColor(kAzul);
  ChBx1->setCaption(f.legendaOpcao);
  ChBx1->Move(1920, 840, 3855, 375);
  // As large as the frame that holds it and placed at its corner, so while shown it covers the
  // page fields and the tick.
  InfP = Painel(Moldura, QStringLiteral("InfP"), QString(), 0, 0, 6615, 1335);
  Label10 = Rotulo(InfP, QStringLiteral("Label10"), QStringLiteral("A preparar a listagem... Aguarde... "), 120, 240,
                   6375, 375, kAzul, true);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), InfP);
  Picture1->setBorderStyle(1);
  Picture1->Move(120, 720, 6375, 375);
  InfP->hide();
  Botao8 = BotaoImagem(FramePrint, QStringLiteral("Botao8"), QStringLiteral("Definições Impressora"), 360,
                       f.topoBotoes, 1455, 615);
  Botao6 = BotaoImagem(FramePrint, QStringLiteral("Botao6"), QStringLiteral("Cancelar"), 1920, f.topoBotoes, 1455, 615);
  Botao7 = BotaoImagem(FramePrint, QStringLiteral("Botao7"), QStringLiteral("Ver Antes"), 3480, f.topoBotoes, 1455, 615);
  Botao5 = BotaoImagem(FramePrint, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 5040, f.topoBotoes, 1455, 615);
  Label11 = new plat::RotuloOculto(QStringLiteral("Label11"), QStringLiteral("0"), FramePrint);
  // Each connection names the panel as its context object, so Qt drops it when the panel is
  // destroyed and no lambda runs on a dead `this`.
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(ChBx1, &ctl::Controlo::Click, this, [this] { ChBx1_Click(); });
  connect(Label11, &plat::RotuloOculto::clicked, this, [this] { Label11_Click(); });
  FramePrint->hide();
}

// Reads the window afresh and replaces the last page, even one typed by the user, because the tick
// changes how many pages there are: 100 rows propose 3, but 1 if just 30 of them have amounts.
// With no data source the count is 1.
void PainelImpressaoResumo::recontar() {
  comum::CursorEspera();
  totalPaginas_ = PaginasQuadro(dados_ ? dados_().linhas : std::vector<LinhaQuadro>{}, ChBx1->Pressed());
  const QString n = QString::number(totalPaginas_);
  Txt2->setTexto(n);
  Txt2->setTag(n);
  comum::CursorNormal();
}

// The first page goes back to 1 and the total is counted anew at each opening, while the tick
// stays as it was left and is respected by the count. The shadow is remembered because Esconder
// and a finished print hide it later.
void PainelImpressaoResumo::Mostrar(plat::Imagem* sombra) {
  sombra_ = sombra;
  Txt1->setTexto(QStringLiteral("1"));
  recontar();
  janelas::MostrarPainel(sombra, FramePrint, janela_);
}

void PainelImpressaoResumo::Esconder() {
  if (sombra_) sombra_->hide();
  FramePrint->hide();
}

void PainelImpressaoResumo::ChBx1_Click() { recontar(); }

// While a listing runs the mode it started with stays.
void PainelImpressaoResumo::Botao5_Click() {
  if (ocupado_) return;
  Label11->setCaption(QStringLiteral("1"));
  Label11->click();
}

void PainelImpressaoResumo::Botao7_Click() {
  if (ocupado_) return;
  Label11->setCaption(QStringLiteral("0"));
  Label11->click();
}

void PainelImpressaoResumo::Botao6_Click() { Esconder(); }

void PainelImpressaoResumo::Botao8_Click() { impressao::ConfigurarImpressoraActual(&janela_, {.copias = true}); }

void PainelImpressaoResumo::Label11_Click() {
  {
    // Refuses a click that arrives while an earlier run is yielding. That early return leaves the
    // whole method, so a refused click does not call fimDaListagem either.
    plat::RunGuard guarda(ocupado_);
    if (!guarda) return;
    // Its window's close waits for it, so its print yields as the listing does and a close
    // asked meanwhile drops it.
    const impressao::CorridaQueCede cede(ocupado_);
    const FormatoResumo& f = FormatoDe(tipo_);
    // Copied before events are handled, so a later change of the caption cannot alter where this
    // run goes.
    const QString modo = Label11->caption();
    comum::CursorEspera();
    PedidoListagemResumo p;
    p.tipo = tipo_;
    // Taken once for the whole run: the window may change during the yields, and the listing keeps
    // pointers into these rows, so `p` has to stay untouched until it returns.
    if (dados_) p.dados = dados_();
    p.soComValores = ChBx1->Pressed();
    p.paginaDe = Txt1->Texto();
    p.paginaAte = Txt2->Texto();
    p.totalPaginas = totalPaginas_;
    InfP->show();
    InfP->raise();
    janelas::BarraProgresso(Picture1, 0, int(p.dados.linhas.size()));
    // Lets the wait panel and the empty bar be painted before the listing takes over the thread.
    plat::CederEventos();
    plat::Yielder ceder;
    const impressao::ResultadoListagem res = ListarQuadro(p, [&](int feitas, int total) {
      janelas::BarraProgresso(Picture1, feitas, total);
      ceder();
    });
    if (res.ok) {
      // The preview leaves the print panel open, so the user can go on to print; a print closes
      // it. After a failure neither branch runs and the panel stays for another try.
      if (modo == QLatin1String("0")) {
        QList<qint16> paginas;
        for (const QString& s : res.listaPaginas) paginas << qint16(s.toInt());
        impressao::VaBvx::Abrir(res.spool, paginas, f.titulo, 0);
      } else if (modo == QLatin1String("1")) {
        // first() and last() must not be called on an empty list, which a range without pages
        // gives. The pages listed are consecutive, so the two ends describe them all.
        if (!res.listaPaginas.isEmpty())
          impressao::ImprimirSpoolImpressoraActual(res.spool, qint16(res.listaPaginas.first().toInt()),
                                        qint16(res.listaPaginas.last().toInt()));
        if (depoisDeImprimir)
          depoisDeImprimir();
        else if (sombra_)
          sombra_->hide();
        FramePrint->hide();
      }
    }
    InfP->hide();
    comum::CursorNormal();
  }
  // Called after the block has ended, when the guard and the yielding run are gone, so a window
  // waiting to close finds the panel free. Nothing after it touches the panel.
  if (fimDaListagem) fimDaListagem();
}

// --- the chart ---------------------------------------------------------------------------

GraficoResumo EscreverGraficoResumo(TipoResumo tipo, const DadosQuadro& dados) {
  GraficoResumo r;
  const FormatoResumo& f = FormatoDe(tipo);
  // Positions of the revenue, expense, accumulated and balance texts in a row. The last, 10, is an
  // eleventh cell that the ten-column table does not print.
  static constexpr int kColunas[4] = {1, 4, 9, 10};
  std::vector<impressao::GrupoGrafico> grupos;
  grupos.reserve(dados.linhas.size());
  // Takes all the rows given: the panel's tick for rows with amounts has no effect on the chart.
  for (const LinhaQuadro& l : dados.linhas) {
    impressao::GrupoGrafico g;
    g.rotulo = celula(l.celulas, 0);
    const double valores[4] = {l.receita, l.despesa, l.acumulado, l.saldo};
    for (size_t i = 0; i < 4; ++i) {
      g.textos[i] = celula(l.celulas, kColunas[i]);
      // Uses the amount as displayed, so a bar agrees with the text written for it.
      g.valores[i] = mostrado(valores[i]);
    }
    grupos.push_back(std::move(g));
  }
  // Worked out before any writing, so the caller gets a scale that fits the rows even if the spool
  // fails; on success the scale the chart was drawn with replaces it.
  r.topoEscala = impressao::TopoEscalaGrafico(impressao::MaximoGrafico(grupos));

  impressao::OpcoesGraficoBarras o;
  o.titulo = f.tituloGrafico;
  o.periodo = QString(f.periodoGrafico).arg(dados.desde, dados.ate);
  // Legends and pictures follow the order of `textos` and `valores` in each group: revenue,
  // expenses, accumulated, balance. Changing one order means changing all of them.
  o.legendas = {QStringLiteral("Receitas"), QStringLiteral("Despesas"), f.legendaResultado, QStringLiteral("__Saldo")};
  o.figuras = {QStringLiteral("Barra_verde.wmf"), QStringLiteral("Barra_verm.wmf"), QStringLiteral("Barra_amarela.wmf"),
               QStringLiteral("botaocremeclaro.jpg")};
  o.soValoresPositivos = false;
  o.bandaVaziaDepoisDeCheia = false;
  o.legendaSaldoSemFigura = f.legendaSaldoDupla;
  try {
    r.listagem.spool = impressao::SpoolListagem::novo();
    const impressao::ResultadoGraficoBarras g =
        impressao::EscreverGraficoBarras(r.listagem.spool, grupos, mostrado(dados.saldoAnterior), o);
    r.topoEscala = g.topoEscala;
    impressao::ConcluirListagem(r.listagem, g.paginas);
  } catch (const std::exception& e) {
    r.listagem.erro = r.listagem.spool.falhou(e);
  }
  return r;
}

double MostrarGraficoResumo(TipoResumo tipo, const DadosQuadro& dados) {
  comum::CursorEspera();
  const GraficoResumo g = EscreverGraficoResumo(tipo, dados);
  if (g.listagem.ok) {
    QList<qint16> paginas;
    for (qint16 p = 1; p <= g.listagem.paginas; ++p) paginas << p;
    impressao::VaBvx::Abrir(g.listagem.spool, paginas, FormatoDe(tipo).tituloGrafico, 0);
  }
  comum::CursorNormal();
  // Returned after a failure as well, when no preview opens; the value is then the one computed
  // from the rows.
  return g.topoEscala;
}

}  // namespace relatorios
