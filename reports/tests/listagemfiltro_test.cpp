// The tables of the filtered summaries (by day or weekday, by week) read back from their
// spool: pages of 41 rows with no gaps, their heads, the tick; the period title of the
// account reports; and the one page of the summarised account report: its elements and
// leaders, its routes to the preview and the printer, a full disk, and the page drawn
// (kept as pictures in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstring>

#include "common/datas.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/alvoimagem.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "reports/listagemresumo.h"
#include "reports/relatorioresumido.h"
#include "reports/tituloperiodo.h"
#include "platform/errosistema.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace listagemfiltro_test {

using namespace ctl;

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using comum::NomeDiaSemana;

using namespace relatorios;
using calvtest::MessageRecorder;
using calvtest::TempProgramFolder;

QString dinheiro(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

// A row of the filtered grids: ten columns, no balance.
LinhaQuadro linha(const QString& rotulo, double receita, double despesa) {
  LinhaQuadro l;
  l.celulas = {rotulo,  dinheiro(receita), QStringLiteral("1 %"), dinheiro(receita), dinheiro(despesa),
               QStringLiteral("2 %"), dinheiro(despesa), dinheiro(receita - despesa), QStringLiteral("3 %"),
               dinheiro(receita - despesa)};
  l.receita = receita;
  l.despesa = despesa;
  l.acumulado = receita - despesa;
  return l;
}

PedidoListagemResumo pedido(TipoResumo tipo, std::vector<LinhaQuadro> linhas, bool soComValores = false) {
  PedidoListagemResumo p;
  p.tipo = tipo;
  p.dados.linhas = std::move(linhas);
  p.dados.desde = QStringLiteral("01-01-2024");
  p.dados.ate = QStringLiteral("30-12-2024");
  p.soComValores = soComValores;
  p.totalPaginas = PaginasQuadro(p.dados.linhas, soComValores);
  p.paginaDe = QStringLiteral("1");
  p.paginaAte = QString::number(p.totalPaginas);
  return p;
}

std::vector<LinhaQuadro> dias(int n) {
  std::vector<LinhaQuadro> r;
  const QDate d0(2024, 1, 1);
  for (int i = 0; i < n; ++i) r.push_back(linha(d0.addDays(i).toString(QStringLiteral("dd-MM-yyyy")), 10 + i, 4));
  return r;
}

// Column 0 of the rows of a page, in order, with their boxes.
std::vector<RegElementoImpressao> rotulosLinhas(const IndiceSpool& ix, qint16 pagina) {
  std::vector<RegElementoImpressao> r;
  for (const auto& e : ix.elementosDaPagina(pagina))
    if (e.Y1 >= 5.99 && e.X1 == 0 && e.X2 == 2 && e.Tamanho == 8) r.push_back(e);
  return r;
}

std::optional<RegElementoImpressao> rodape(const IndiceSpool& ix, qint16 pagina) {
  for (const auto& e : ix.elementosDaPagina(pagina))
    if (e.Texto.startsWith(QStringLiteral("Página Nº"))) return e;
  return std::nullopt;
}

size_t contar(const std::vector<RegElementoImpressao>& es, const QString& t) {
  return size_t(std::count_if(es.begin(), es.end(), [&](const auto& e) { return e.Texto.trimmed() == t; }));
}

class ListagemFiltro : public ::testing::Test {
 protected:
  void SetUp() override { impressao::FecharSpoolEscrita(); }
  void TearDown() override {
    impressao::FecharSpoolEscrita();
    if (VaBvx* v = VaBvx::instancia()) v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TempProgramFolder pasta;
};

// A year of days: nine pages, eight of 41 rows and the last of 37, rows 0.5 cm apart with
// no gap, a full page's last row at 26.0 and its footer at 27.0; the weekday fold is one
// page under the same day heads; weeks past 52 print as the grid numbers them.
TEST_F(ListagemFiltro, DaysWeekdaysAndWeeks) {
  const ResultadoListagem r = ListarQuadro(pedido(TipoResumo::Dias, dias(365)));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.paginas, 9);
  EXPECT_EQ(r.listaPaginas.size(), 9);
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  EXPECT_EQ(ix.ultimaPagina(), 9);
  for (qint16 p = 1; p <= 9; ++p) {
    SCOPED_TRACE(p);
    const auto rot = rotulosLinhas(ix, p);
    ASSERT_EQ(rot.size(), p == 9 ? 37u : 41u);
    EXPECT_EQ(rot.front().Texto.trimmed(), QDate(2024, 1, 1).addDays(41 * (p - 1)).toString("dd-MM-yyyy"));
    for (size_t i = 0; i < rot.size(); ++i) EXPECT_NEAR(rot[i].Y1, 6.0 + 0.5 * double(i), 1e-9) << i;
    const auto f = rodape(ix, p);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Texto.trimmed(), QStringLiteral("Página Nº %1 de 9").arg(p));
    EXPECT_EQ(f->Tamanho, 10);
    if (p < 9) {
      EXPECT_NEAR(rot.back().Y2, 26.5, 1e-9);
      EXPECT_NEAR(f->Y1, 27.0, 1e-9);
      EXPECT_NEAR(f->Y2, 27.5, 1e-9);
    }
    const auto es = ix.elementosDaPagina(p);
    for (const char* t : {"Resumo Diário de Receitas e Despesas", "Desde 01-01-2024 até 30-12-2024", "Dia",
                          "Resultado do Dia", "Receitas", "Despesas", "Resultados"})
      EXPECT_EQ(contar(es, QString::fromUtf8(t)), 1u) << t;
    EXPECT_EQ(contar(es, QStringLiteral("Total do Dia")), 2u);
    EXPECT_EQ(contar(es, QStringLiteral("Soma")), 3u);
  }
  // Every one of the ten cells, the last one too.
  const auto es1 = ix.elementosDaPagina(1);
  EXPECT_EQ(std::count_if(es1.begin(), es1.end(), [](const auto& e) { return e.X1 == 17.5 && e.Tamanho == 8; }), 41);

  std::vector<LinhaQuadro> semana;
  for (int d = 1; d <= 7; ++d) semana.push_back(linha(NomeDiaSemana(d), d, 0));
  const ResultadoListagem w = ListarQuadro(pedido(TipoResumo::Dias, semana));
  ASSERT_TRUE(w.ok);
  const IndiceSpool iw = IndiceSpool::ler(w.spool);
  EXPECT_EQ(iw.ultimaPagina(), 1);
  const auto rw = rotulosLinhas(iw, 1);
  ASSERT_EQ(rw.size(), 7u);
  EXPECT_EQ(rw[0].Texto.trimmed(), QStringLiteral("Domingo"));
  EXPECT_EQ(rw[6].Texto.trimmed(), QStringLiteral("Sábado"));
  EXPECT_EQ(contar(iw.elementosDaPagina(1), QStringLiteral("Dia")), 1u);
  EXPECT_NEAR(rodape(iw, 1)->Y1, 10.0, 1e-9);
  EXPECT_NEAR(rodape(iw, 1)->Y2, 10.5, 1e-9);
  EXPECT_EQ(rodape(iw, 1)->Texto.trimmed(), QStringLiteral("Página Nº 1 de 1"));

  std::vector<LinhaQuadro> semanas;
  for (int s = 40; s <= 55; ++s) semanas.push_back(linha(QString::number(s), s, 1));
  const ResultadoListagem s = ListarQuadro(pedido(TipoResumo::Semanas, semanas));
  ASSERT_TRUE(s.ok);
  const IndiceSpool is = IndiceSpool::ler(s.spool);
  const auto rs = rotulosLinhas(is, 1);
  ASSERT_EQ(rs.size(), 16u);
  EXPECT_EQ(rs[13].Texto.trimmed(), QStringLiteral("53"));
  EXPECT_EQ(rs[15].Texto.trimmed(), QStringLiteral("55"));
  EXPECT_NEAR(rs[15].Y1, 6.0 + 15 * 0.5, 1e-9);  // no gap after the twelfth
  const auto es = is.elementosDaPagina(1);
  for (const char* t : {"Resumo de Receitas e Despesas por Semanas do Ano", "Desde 01-01-2024 até 30-12-2024",
                        "Semana Nº", "Resultado Sem."})
    EXPECT_EQ(contar(es, QString::fromUtf8(t)), 1u) << t;
  EXPECT_EQ(contar(es, QStringLiteral("Total Semana")), 2u);
  EXPECT_NEAR(rodape(is, 1)->Y1, 6.0 + 16 * 0.5 + 0.5, 1e-9);
}

// The tick leaves out the weeks without revenue or expenses, in the rows and in the count.
TEST_F(ListagemFiltro, OnlyWeeksWithValues) {
  std::vector<LinhaQuadro> semanas;
  for (int s = 1; s <= 60; ++s) semanas.push_back(linha(QString::number(s), s % 3 == 0 ? 5 : 0, s == 7 ? 2 : 0));
  EXPECT_EQ(PaginasQuadro(semanas, false), 2);
  EXPECT_EQ(PaginasQuadro(semanas, true), 1);
  const ResultadoListagem r = ListarQuadro(pedido(TipoResumo::Semanas, semanas, true));
  ASSERT_TRUE(r.ok);
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  EXPECT_EQ(ix.ultimaPagina(), 1);
  const auto rot = rotulosLinhas(ix, 1);
  ASSERT_EQ(rot.size(), 21u);
  EXPECT_EQ(rot[0].Texto.trimmed(), QStringLiteral("3"));
  EXPECT_EQ(rot[2].Texto.trimmed(), QStringLiteral("7"));
  EXPECT_EQ(rodape(ix, 1)->Texto.trimmed(), QStringLiteral("Página Nº 1 de 1"));
}

// The print panels of the two windows: their titles and ticks, the page total over the
// grid's ten columns, the preview titled as the listing; at design size every caption whole.
TEST_F(ListagemFiltro, PanelsOfTheFilteredSummaries) {
  plat::registerFontSubstitutions();
  const struct {
    TipoResumo tipo;
    const char *nome, *painel, *opcao, *titulo;
  } casos[] = {{TipoResumo::Dias, "dias", "Imprimir Resumo de Receitas e Despesas", "Imprimir apenas dias com valores",
                "Resumo Diário de Receitas e Despesas"},
               {TipoResumo::Semanas, "semanas", "Imprimir Tabela", "Imprimir apenas semanas com valores",
                "Resumo de Receitas e Despesas por Semanas do Ano"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QWidget w;
    w.setObjectName(QString::fromLatin1(c.nome));
    w.resize(plat::twipsToPixels(7095), plat::twipsToPixels(3375));
    PainelImpressaoResumo painel(w, c.tipo, [] {
      DadosQuadro d;
      d.linhas = dias(42);
      return d;
    });
    painel.FramePrint->move(plat::twipsToPixels(120), plat::twipsToPixels(120));
    w.show();
    painel.Mostrar(nullptr);
    EXPECT_EQ(painel.Titulo->Caption(), QString::fromUtf8(c.painel));
    EXPECT_EQ(painel.ChBx1->Caption(), QString::fromUtf8(c.opcao));
    EXPECT_EQ(painel.Txt2->Tag(), QStringLiteral("2"));
    calvtest::OlharJanela(w, (std::string("listagemfiltro_painel_") + c.nome + ".png").c_str());
    painel.Botao7_Click();
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Info->Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(v->Combo1->count(), 2);
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A page of weeks and one of the weekday fold drawn: every text starts and ends in its box.
TEST_F(ListagemFiltro, LookListingPages) {
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  std::vector<LinhaQuadro> semanas, semana;
  for (int s = 1; s <= 41; ++s) semanas.push_back(linha(QString::number(s + 14), 123456.78 * s, 98765.43 * s));
  for (int d = 1; d <= 7; ++d) semana.push_back(linha(NomeDiaSemana(d), 1234567.89 * d, 7654321.98));
  for (LinhaQuadro& l : semanas) l.celulas[2] = l.celulas[5] = l.celulas[8] = QStringLiteral("100 %");
  const struct {
    TipoResumo tipo;
    std::vector<LinhaQuadro> linhas;
    const char* nome;
  } casos[] = {{TipoResumo::Semanas, semanas, "listagemfiltro_semanas.png"},
               {TipoResumo::Dias, semana, "listagemfiltro_diasemana.png"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const ResultadoListagem r = ListarQuadro(pedido(c.tipo, c.linhas));
    ASSERT_TRUE(r.ok);
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
    calvtest::AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
    if (!dir.isEmpty()) pagina.save(QDir(dir).filePath(QString::fromLatin1(c.nome)));
    int vistos = 0;
    for (const RegElementoImpressao& e : ix.elementosDaPagina(1)) {
      const QString tx = e.Texto.trimmed();
      if (e.Y1 < 4 || tx.isEmpty()) continue;
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                             [&](const auto& a) { return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2; });
      ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString();
      EXPECT_GE(it->fonte.tamanho, 6) << tx.toStdString();
      ++vistos;
    }
    EXPECT_GT(vistos, 7 * 10);
  }
}

// --- the period title ----------------------------------------------------------------------

// A whole month by its name, a whole year by its number, anything else by its two texts as
// typed, with "dia"; only the full "dd-mm-yyyy" form names a month or a year.
TEST(TituloPeriodo, MonthYearOrFreePeriod) {
  const struct {
    const char *d1, *d2, *titulo, *tipo, *unidade;
  } casos[] = {
      {"01-01-2024", "31-12-2024", "Relatório de Contas do Ano 2024", "1", "ano"},
      {"01-02-2024", "29-02-2024", "Relatório de Contas do Mês de Fevereiro de 2024", "1", "mês"},
      {"01-02-2024", "28-02-2024", "Relatório de Contas de 01-02-2024 a 28-02-2024", "0", "dia"},
      {"01-02-2023", "28-02-2023", "Relatório de Contas do Mês de Fevereiro de 2023", "1", "mês"},
      {"01-12-2024", "31-12-2024", "Relatório de Contas do Mês de Dezembro de 2024", "1", "mês"},
      {"01-01-2024", "31-01-2024", "Relatório de Contas do Mês de Janeiro de 2024", "1", "mês"},
      {"01-01-2024", "31-12-2025", "Relatório de Contas de 01-01-2024 a 31-12-2025", "0", "dia"},
      {"01-01-2023", "31-01-2024", "Relatório de Contas de 01-01-2023 a 31-01-2024", "0", "dia"},
      {"01-03-2024", "31-01-2024", "Relatório de Contas de 01-03-2024 a 31-01-2024", "0", "dia"},
      {"31-12-2024", "01-01-2024", "Relatório de Contas de 31-12-2024 a 01-01-2024", "0", "dia"},
      {"05-03-2024", "05-03-2024", "Relatório de Contas de 05-03-2024 a 05-03-2024", "0", "dia"},
      {"1-1-2024", "31-12-2024", "Relatório de Contas de 1-1-2024 a 31-12-2024", "0", "dia"},
      {"01-02-2024", "29-2-2024", "Relatório de Contas de 01-02-2024 a 29-2-2024", "0", "dia"},
      {"31-02-2024", "31-12-2024", "Relatório de Contas de 31-02-2024 a 31-12-2024", "0", "dia"},
      {"", "", "Relatório de Contas de  a ", "0", "dia"},
      {"abc", "%1", "Relatório de Contas de abc a %1", "0", "dia"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.d1) + " " + c.d2);
    const TituloPeriodoTextos t = TituloPeriodo(QString::fromUtf8(c.d1), QString::fromUtf8(c.d2));
    EXPECT_EQ(t.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(t.tipo, QString::fromUtf8(c.tipo));
    EXPECT_EQ(t.unidade, QString::fromUtf8(c.unidade));
  }
  // Another window's texts and words.
  TextosTituloPeriodo outros{QStringLiteral("De %1 a %2"), QStringLiteral("%1 de %2"), QStringLiteral("Ano %1"),
                             {QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("a")}};
  EXPECT_EQ(TituloPeriodo("01-03-2024", "31-03-2024", outros).titulo, QStringLiteral("Março de 2024"));
  EXPECT_EQ(TituloPeriodo("01-01-2024", "31-12-2024", outros).unidade, QStringLiteral("a"));
  EXPECT_EQ(TituloPeriodo("02-01-2024", "31-12-2024", outros).unidade, QStringLiteral("d"));
}

// --- the summarised account report -------------------------------------------------------------

// The window after the whole year 2024, with a closing balance that did not agree.
PaginaRelatorioResumido paginaAno() {
  PaginaRelatorioResumido p;
  const TituloPeriodoTextos t = TituloPeriodo(QStringLiteral("01-01-2024"), QStringLiteral("31-12-2024"));
  p.titulo = t.titulo;
  p.legendas = {QStringLiteral("Saldo do ") + t.unidade + QStringLiteral(" Anterior"),
                QStringLiteral("Caixa"),
                QStringLiteral("Bancos"),
                QStringLiteral("Receitas"),
                QStringLiteral("Despesas"),
                QStringLiteral("Resultado do Exercício"),
                QStringLiteral("Saldo para o ") + t.unidade + QStringLiteral(" Seguinte"),
                QStringLiteral("Caixa"),
                QStringLiteral("Bancos")};
  p.valores = {dinheiro(1234567.89), dinheiro(234567.89), dinheiro(1000000), dinheiro(-2500.5), dinheiro(97500),
               dinheiro(100000.5),   dinheiro(1232067.39), dinheiro(232067.39), dinheiro(999999.99)};
  return p;
}

void prepararCores(const TempProgramFolder& pasta) {
  impressao::RegCorListagem c;
  c.CorTextoColunas = 1;
  c.CorFundoColunas = 2;
  c.CorTextoDados = 3;
  c.CorFundoDados = 4;
  c.CorBordaDados = 5;
  c.CorBordaColunas = 6;
  c.CorTextoTitulo = 7;
  c.ComandoColunas = QStringLiteral("cab.bmp");
  pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c));
}

// The header design: one text item.
void prepararCabecalho(const TempProgramFolder& pasta) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QStringLiteral("Clube da Ribeira"));
  t.BackStile = -1;
  pasta.write(QString::fromLatin1(impressao::kCabecalhoListagens), impressao::kRegItemCabecalho.encode(t));
}

QString pontos(int n) { return QString(n, u'.') + u':'; }

// The header design, then the 27 elements in their order: the title in colour 7, the
// captions with their leaders on transparent ground, each amount after its caption on
// white, the approval block with its lines; all on page 1.
TEST_F(ListagemFiltro, AccountReportElements) {
  prepararCores(pasta);
  prepararCabecalho(pasta);
  const PaginaRelatorioResumido p = paginaAno();
  const ResultadoListagem r = EscreverRelatorioResumido(p);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.paginas, 1);
  const auto todos = IndiceSpool::ler(r.spool).elementos();
  ASSERT_EQ(todos.size(), 28u);
  EXPECT_EQ(todos[0].Texto.trimmed(), QStringLiteral("Clube da Ribeira"));
  const std::vector<RegElementoImpressao> es(todos.begin() + 1, todos.end());

  enum Tipo { Tit, Leg, Val, Txt, Lin };
  const struct {
    Tipo tipo;
    QString texto;
    double x1, x2, y1, y2;
    float al;
    qint16 tamanho;
  } esperado[27] = {
      {Tit, "Relatório de Contas do Ano 2024", 0, 20, 6.0, 7.0, 2, 12},
      {Leg, "Saldo do ano Anterior" + pontos(37), 5.0, 15.0, 8.0, 8.5, 0, 10},
      {Val, dinheiro(1234567.89), 12.5, 15.0, 8.0, 8.5, 1, 10},
      {Leg, "Caixa" + pontos(61), 5.5, 15.0, 8.7, 9.2, 0, 10},
      {Val, dinheiro(234567.89), 12.5, 15.0, 8.7, 9.2, 1, 10},
      {Leg, "Bancos" + pontos(58), 5.5, 15.0, 9.2, 9.7, 0, 10},
      {Val, dinheiro(1000000), 12.5, 15.0, 9.2, 9.7, 1, 10},
      {Leg, "Resultado do Exercício" + pontos(35), 5.0, 15.0, 11.2, 11.7, 0, 10},
      {Val, dinheiro(-2500.5), 12.5, 15.0, 11.2, 11.7, 1, 10},
      {Leg, "Receitas" + pontos(56), 5.5, 15.0, 11.9, 12.4, 0, 10},
      {Val, dinheiro(97500), 12.5, 15.0, 11.9, 12.4, 1, 10},
      {Leg, "Despesas" + pontos(53), 5.5, 15.0, 12.4, 12.9, 0, 10},
      {Val, dinheiro(100000.5), 12.5, 15.0, 12.4, 12.9, 1, 10},
      {Leg, "Saldo para o ano Seguinte" + pontos(48), 5.0, 15.0, 14.4, 14.9, 0, 10},
      {Val, dinheiro(1232067.39), 12.5, 15.0, 14.4, 14.9, 1, 10},
      {Leg, "Caixa" + pontos(61), 5.5, 15.0, 15.1, 15.6, 0, 10},
      {Val, dinheiro(232067.39), 12.5, 15.0, 15.1, 15.6, 1, 10},
      {Leg, "Bancos" + pontos(61), 5.5, 15.0, 15.6, 16.1, 0, 10},
      {Val, dinheiro(999999.99), 12.5, 15.0, 15.6, 16.1, 1, 10},
      {Txt, "Deliberação..:", 5.0, 15.0, 18.5, 19.0, 0, 10},
      {Lin, "", 7.3, 15.0, 19.0, 19.0, 0, 10},
      {Lin, "", 5.0, 15.0, 19.7, 19.7, 0, 10},
      {Lin, "", 5.0, 15.0, 20.4, 20.4, 0, 10},
      {Txt, "O Presidente", 6.0, 10.0, 21.5, 22.0, 0, 10},
      {Txt, "O Tesoureiro", 9.0, 13.8, 21.5, 22.0, 1, 10},
      {Lin, "", 5.0, 9.5, 22.5, 22.5, 0, 10},
      {Lin, "", 10.5, 15.0, 22.5, 22.5, 0, 10},
  };
  for (size_t i = 0; i < 27; ++i) {
    SCOPED_TRACE(i + 1);
    const auto& x = esperado[i];
    const RegElementoImpressao& e = es[i];
    EXPECT_EQ(e.Texto.trimmed(), x.texto);
    EXPECT_DOUBLE_EQ(e.X1, x.x1);
    EXPECT_DOUBLE_EQ(e.X2, x.x2);
    EXPECT_DOUBLE_EQ(e.Y1, x.y1);
    EXPECT_DOUBLE_EQ(e.Y2, x.y2);
    EXPECT_EQ(e.Alinhamento, x.al);
    EXPECT_EQ(e.Tamanho, x.tamanho);
    EXPECT_EQ(e.Negrito, x.tipo == Tit || x.tipo == Leg || x.tipo == Val ? -1 : 0);
    EXPECT_EQ(e.Pagina, 1);
    EXPECT_EQ(e.Fonte.trimmed(), QStringLiteral("Arial"));
    EXPECT_EQ(e.Italico, 0);
    EXPECT_EQ(e.Sublinhado, 0);
    EXPECT_EQ(e.Borda, 0);
    EXPECT_EQ(e.CorFundo, 0xFFFFFF);
    EXPECT_EQ(e.FundoTransparente, x.tipo == Tit || x.tipo == Leg ? -1 : 0);
    EXPECT_EQ(e.CorTexto, x.tipo == Tit ? 7 : x.tipo == Lin ? 0 : 3);
    EXPECT_EQ(e.CorBorda, x.tipo == Lin ? 0 : 0x0FFFFF);
    EXPECT_EQ(e.Comando.trimmed(),
              x.tipo == Lin ? QStringLiteral("Linha") : x.tipo == Leg || x.tipo == Txt ? QStringLiteral("Ndiminui")
                                                                                     : QString());
  }
  // The design captions before any computation print as they stand.
  PaginaRelatorioResumido vazia;
  vazia.titulo = QStringLiteral("Relatório de Contas entre:");
  vazia.legendas[0] = QStringLiteral("Saldo do dia anterior");
  const ResultadoListagem v = EscreverRelatorioResumido(vazia);
  ASSERT_TRUE(v.ok);
  const auto ev = IndiceSpool::ler(v.spool).elementos();
  ASSERT_EQ(ev.size(), 28u);
  EXPECT_EQ(ev[1].Texto.trimmed(), QStringLiteral("Relatório de Contas entre:"));
  EXPECT_EQ(ev[2].Texto.trimmed(), "Saldo do dia anterior" + pontos(37));
  EXPECT_EQ(ev[4].Texto.trimmed(), pontos(61));
}

// "Ver Antes" opens the preview on page 1 titled with the period and keeps the panel;
// "Imprimir" prints (here to a PDF) and lets the window close it; each print its own spool.
TEST_F(ListagemFiltro, AccountReportPreviewAndPrint) {
  MessageRecorder ui;
  const PaginaRelatorioResumido p = paginaAno();
  const ResultadoListagem a = EscreverRelatorioResumido(p), b = EscreverRelatorioResumido(p);
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_NE(a.spool.caminho(), b.spool.caminho());
  EXPECT_TRUE(QFile::exists(a.spool.caminho()));
  EXPECT_TRUE(QFile::exists(b.spool.caminho()));

  EXPECT_FALSE(ImprimirRelatorioResumido(p, 0));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Info->Caption(), QStringLiteral("Relatório de Contas do Ano 2024"));
  ASSERT_EQ(v->Combo1->count(), 1);
  EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
  const QString primeiro = v->Directorio->caption();
  EXPECT_EQ(IndiceSpool::ler(primeiro).elementos().size(), 27u);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(QFile::exists(primeiro));

  impressao::FecharSpoolEscrita();
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  EXPECT_TRUE(ImprimirRelatorioResumido(p, 1));
  impressao::DefinirFonteImpressoras({});
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_EQ(ui.texts().size(), 1);  // the PDF written
}

// A page that cannot be written is told with the file and the system's reason; nothing is
// previewed or printed, no spool is left, and the window keeps its print panel.
TEST_F(ListagemFiltro, AccountReportFullDisk) {
  const QString temp = pasta.windowsFolder() + QStringLiteral("/temp");
  for (double modo : {0.0, 1.0}) {
    SCOPED_TRACE(modo);
    MessageRecorder ui;
    bool impresso = true;
    {
      const calvtest::FullDisk limite(4000);
      impresso = ImprimirRelatorioResumido(paginaAno(), modo);
    }
    EXPECT_FALSE(impresso);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(temp)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 0);
  }
}

// The page drawn: the leaders run on under the amounts, whose white boxes hide their ends,
// so between the leader's visible end and the amount's text the page is blank.
TEST_F(ListagemFiltro, LookAccountReportPage) {
  plat::registerFontSubstitutions();
  const PaginaRelatorioResumido p = paginaAno();
  const ResultadoListagem r = EscreverRelatorioResumido(p);
  ASSERT_TRUE(r.ok);
  const IndiceSpool ix = IndiceSpool::ler(r.spool);
  constexpr int kDpi = 150;
  QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), kDpi);
  calvtest::AlvoMedido alvo(pagina);
  impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) pagina.save(QDir(dir).filePath(QStringLiteral("relatorioresumido.png")));

  const auto px = [&](double cm) { return int(cm * kDpi / 2.54); };
  // Anything drawn (not white) in the band x1..x2 of a row, a margin off its edges.
  const auto tinta = [&](double x1, double x2, double y1, double y2) {
    for (int y = px(y1) + 3; y < px(y2) - 3; ++y)
      for (int x = px(x1); x < px(x2); ++x)
        if (qGray(pagina.pixel(x, y)) < 200) return true;
    return false;
  };
  const auto es = ix.elementos();
  int cobertos = 0;
  for (size_t i = 1; i < 19; i += 2) {
    const RegElementoImpressao& leg = es[i];
    const RegElementoImpressao& val = es[i + 1];
    SCOPED_TRACE(leg.Texto.trimmed().toStdString());
    const auto tl = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                                 [&](const auto& a) { return a.texto == leg.Texto.trimmed(); });
    const auto tv = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                                 [&](const auto& a) { return a.texto == val.Texto.trimmed(); });
    ASSERT_NE(tl, alvo.textos.end());
    ASSERT_NE(tv, alvo.textos.end());
    EXPECT_LE(tl->x + tl->largura, 15.0);  // kept whole inside its own box
    EXPECT_GE(tv->x, 12.5);
    EXPECT_LE(tv->x + tv->largura, 15.0);
    // Blank between the amount's box edge and its text, whatever the leader held there.
    EXPECT_FALSE(tinta(12.55, tv->x - 0.05, leg.Y1, leg.Y2));
    if (tl->x + tl->largura > 12.6) {
      ++cobertos;
      EXPECT_TRUE(tinta(12.0, 12.45, leg.Y1, leg.Y2));  // the leader reaches the box
    }
  }
  EXPECT_GE(cobertos, 6);
  // The title centred, the lines drawn.
  const auto titulo = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                                   [&](const auto& a) { return a.texto == p.titulo; });
  ASSERT_NE(titulo, alvo.textos.end());
  EXPECT_NEAR(titulo->x + titulo->largura / 2, 10.0, 0.1);
  EXPECT_TRUE(tinta(7.5, 14.5, 18.9, 19.1 + 0.2));
  EXPECT_TRUE(tinta(5.2, 9.3, 22.4, 22.6 + 0.2));
}

}  // namespace listagemfiltro_test
