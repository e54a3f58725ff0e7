/*
 * Builds the window that shows the balance over twelve periods and prints it as a table or a
 * chart. tipo_, fixed at construction, selects the months or the years design and is handed on to
 * the computation and both prints. Botao3_Click runs the computation inside consultar and fills
 * the grid and dados_; grafico and tabela supply the base class with functions that print the data
 * it passes them. Construction has a fixed order: controls, date, grid, layout.
 */
#include "reports/ziv49z.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "reports/localfer.h"
#include "reports/progressojanela.h"
#include "reports/socios.h"
#include "reports/variacaojanela.h"

namespace relatorios {

using balanco::TipoVariacao;

namespace {

// Design size in twips; dispor measures the present window against it.
constexpr int kLargura = 12000, kAltura = 9000;
constexpr quint32 kAzulTabela = 0x00FAE6D6;
constexpr int kPeriodos = 12;
using variacaojanela::kAzulClaro, variacaojanela::kColunas, variacaojanela::kTracoClaro,
    variacaojanela::kTracoEscuro;

}  // namespace

JanelaVariacao::JanelaVariacao(TipoVariacao tipo, QWidget* parent) : JanelaTabelaGrafico(parent), tipo_(tipo) {
  const bool meses = tipo == TipoVariacao::Meses;
  janelas::PrepararJanela(*this, meses ? QStringLiteral("Ziv49Z") : QStringLiteral("Ziv49ZB"), kLargura, kAltura);
  setWindowTitle(meses ? QStringLiteral("Variação Balancete por Meses do Ano")
                       : QStringLiteral("Variação do Balancete nos Últimos Anos"));
  // The members folder's record, blank when missing; a failed write has been told.
  socios::GarantirLocalFer();
  criarControlos();
  // Must come before prepararGrelha, which takes the year for the row labels from this box.
  Txt1->setTexto(comum::FimAno(plat::today().toString(QStringLiteral("dd-MM-yyyy"))));
  prepararGrelha();
  dispor();
  // The consult panel is open from the start; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  Frame1->show();
  // Fr2 and Fr5 were created later and so stack above this panel until it is raised.
  Frame1->raise();
}

// The positions are design twips. The title, the table panel, the button bar and its four buttons
// are placed again by dispor with the same numbers, so a change to one of them has to be made in
// both methods.
void JanelaVariacao::criarControlos() {
  using namespace janelas;
  const bool meses = tipo_ == TipoVariacao::Meses;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"),
                        meses ? QStringLiteral("Variação do Balancete por Meses do Ano em:")
                              : QStringLiteral("Variação Anual do Balancete entre"),
                        120, 120, 11775, 495, 14.25, kAzulClaro, false);
  LB2 = janelas::PainelRelevo(this, QStringLiteral("LB2"), 120, 720, 11775, 7335, kAzulClaro);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // The thirteen rows fit, and so do the columns.
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont fonteGrelha(QStringLiteral("Verdana"));
  fonteGrelha.setPointSizeF(8.25);
  Grid1->setFont(fonteGrelha);

  Lb3 = janelas::PainelRelevo(this, QStringLiteral("Lb3"), 120, 8160, 11775, 735);
  Botao9 = BotaoImagem(Lb3, QStringLiteral("Botao9"), QStringLiteral(" Imprimir Gráfico"), 5880, 60, 1455, 615);
  Botao4 = BotaoImagem(Lb3, QStringLiteral("Botao4"), QStringLiteral("  Imprimir  Tabela"), 7320, 60, 1455, 615);
  Botao1 = BotaoImagem(Lb3, QStringLiteral("Botao1"), QStringLiteral("   Nova   Consulta"), 8760, 60, 1455, 615);
  Botao2 = BotaoImagem(Lb3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 10200, 60, 1455, 615);

  // Created before the three panels, since Qt stacks later siblings on top and the shadow has to
  // lie beneath them.
  SB1 = CaixaSombra(this);

  // The consult panel.
  Frame1 = janelas::PainelRelevo(this, QStringLiteral("Frame1"), 0, 0, 4455, 2055);
  LB12 = janelas::Titulo(Frame1, QStringLiteral("LB12"), QStringLiteral("Consultar a Variação"), 120, 120, 4215, 495,
                         9.75, kAzulClaro, true, QStringLiteral("MS Sans Serif"));
  janelas::Traco(Frame1, 240, 720, 3960, kTracoClaro);
  Label30 = Rotulo(Frame1, QStringLiteral("Label30"), QStringLiteral("Variação do Balancete em:"), 360, 840, 1935,
                   255);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 2280, 840, 1335, 285, true);
  Txt1->setValData(true);
  Txt1->setAlinhamento(2);
  janelas::Traco(Frame1, 240, 1200, 3960, kTracoEscuro);
  Botao5 = BotaoImagem(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 720, 1320, 1455, 615);
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 2280, 1320, 1455, 615);
  // Lies over the date while the files are read.
  Picture1 = CaixaBarra(Frame1, QStringLiteral("Picture1"), 120, 720, 4215, 495, true);

  // The table panel; the two windows order its buttons differently.
  Fr2 = janelas::PainelRelevo(this, QStringLiteral("Fr2"), 0, 0, 6495, 2175);
  Nimbreluro4 = janelas::Titulo(Fr2, QStringLiteral("Nimbreluro4"),
                                meses ? QStringLiteral("Imprimir Tabela e Gráfico da Variação")
                                      : QStringLiteral("Imprimir Mapa e Gráfico da Variação"),
                                120, 120, 6255, 495, 14.25, kAzulTabela, false);
  janelas::Traco(Fr2, 120, 720, 6240, kTracoClaro);
  Picture2 = CaixaBarra(Fr2, QStringLiteral("Picture2"), 240, 840, 6015, 375, false);
  janelas::Traco(Fr2, 120, 1320, 6240, kTracoEscuro);
  // From left to right the months window reads "Ver Antes", "Imprimir", "Cancelar" (960, 2520,
  // 4080), and the years window "Cancelar", "Ver Antes", "Imprimir" (1080, 2520, 3960). The chart
  // panel follows the same two orders.
  Botao8 = BotaoImagem(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), meses ? 960 : 2520, 1440, 1455,
                       615);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), meses ? 2520 : 3960, 1440, 1455,
                       615);
  Botao7 = BotaoImagem(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), meses ? 4080 : 1080, 1440, 1455,
                       615);
  Label19 = new plat::RotuloOculto(QStringLiteral("Label19"), QStringLiteral("0"), Fr2);
  Fr2->hide();

  // The chart panel.
  Fr5 = janelas::PainelRelevo(this, QStringLiteral("Fr5"), 0, 0, 5415, 2175);
  Nimbreluro1 = janelas::Titulo(Fr5, QStringLiteral("Nimbreluro1"), QStringLiteral("Imprimir Gráfico com a Variação"),
                                120, 120, 5175, 495, 9.75, kAzulClaro, true, QStringLiteral("MS Sans Serif"));
  janelas::Traco(Fr5, 240, 720, 4920, kTracoClaro);
  Combo1 = variacaojanela::ListaContas(Fr5);
  QFont fonteLista(QStringLiteral("MS Sans Serif"));
  fonteLista.setPointSizeF(9.75);
  Combo1->setFont(fonteLista);
  Picture3 = CaixaBarra(Fr5, QStringLiteral("Picture3"), 360, 840, 4695, 375, true);
  janelas::Traco(Fr5, 240, 1320, 4920, kTracoEscuro);
  Botao12 = BotaoImagem(Fr5, QStringLiteral("Botao12"), QStringLiteral("Ver Antes"), meses ? 480 : 2040, 1440, 1455,
                        615);
  Botao10 = BotaoImagem(Fr5, QStringLiteral("Botao10"), QStringLiteral("Imprimir"), meses ? 2040 : 3480, 1440, 1455,
                        615);
  Botao11 = BotaoImagem(Fr5, QStringLiteral("Botao11"), QStringLiteral("Cancelar"), meses ? 3600 : 600, 1440, 1455,
                        615);
  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), Fr5);
  Fr5->hide();

  // The pointers are read here, so all twelve buttons must exist by this point.
  ligar({Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8, Botao9, Botao10, Botao11, Botao12});
}

void JanelaVariacao::prepararGrelha() {
  const bool meses = tipo_ == TipoVariacao::Meses;
  // The first title is blank because it depends on the window: the loop below puts "Mês" or "Ano"
  // there.
  static const char* const kTitulos[kColunas] = {"",       "Caixa",  "Bancos",      "Clientes",     "Fornecedores",
                                                 "Estado", "Sócios", "Imobilizado", "Amortizações", "Resultados"};
  std::array<QString, kColunas> cabecalhos;
  std::array<int, kColunas> larguras;
  for (int c = 0; c < kColunas; ++c) {
    cabecalhos[size_t(c)] = c > 0   ? QString::fromUtf8(kTitulos[c])
                            : meses ? QStringLiteral("Mês")
                                    : QStringLiteral("Ano");
    // A little under the design's 1200 for the amounts, so that the last column fits the view.
    larguras[size_t(c)] = c == 0 ? 900 : c == 4 ? 1250 : 1185;
  }
  // For the ten titles the widths add up to 900 + 1250 + 8 × 1185 = 11630 twips, inside the 11730
  // that dispor gives the narrower of the two grids. Widening a column by more than 100 would cut
  // the last one off, as there is no horizontal scroll bar.
  cabecalhosGrelha(cabecalhos, larguras, kPeriodos, 0);
  comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);

  // The periods: the months, or the twelve years ending with the date's year.
  int ano = 0, mes = 0, dia = 0;
  plat::parseDateText(Txt1->Texto(), ano, mes, dia);
  std::array<QString, kPeriodos> periodos;
  // Row r of the years window is ano - 12 + r: for 2024, row 1 is 2013 and row 12 is 2024. The
  // months window takes the first three letters of the month's name in capitals and doesn't use
  // the year.
  for (int r = 1; r <= kPeriodos; ++r)
    periodos[size_t(r - 1)] =
        meses ? comum::NomeMes(qint16(r)).left(3).toUpper() : plat::Format(ano - 12 + r, QStringLiteral("00"));
  linhasAZero(periodos, 0);
}

// ---- the computation ---------------------------------------------------------------------

void JanelaVariacao::Botao3_Click() {
  // calcular can be replaced from outside, and calling an empty std::function would throw.
  if (!calcular) return;
  // The function returns the error text, and an empty string means success.
  consultar([this](const QString& data) {
    // Lives until the function returns, on the error path too, so the callback taken from it stays
    // valid throughout the computation.
    balanco::ProgressoJanela progresso(LB12, Picture1);
    const balanco::Variacao v = calcular(tipo_, data, progresso.progresso());
    // Leaves before MostrarLinhas, so a failed computation writes neither rows nor a title here.
    if (!v.erro.isEmpty()) return v.erro;
    // The grid and dados_ are filled in one call from the same result, which keeps the stored data
    // in step with the rows on screen.
    variacaojanela::MostrarLinhas(*Grid1, dados_, v.celulas, v.valores);
    // A year that cannot be taken leaves the title as it was.
    if (!v.titulo.isEmpty()) LB1->setCaption(v.titulo);
    return QString();
  });
}

// ---- the prints --------------------------------------------------------------------------

variacaojanela::JanelaTabelaGrafico::Grafico JanelaVariacao::grafico() const {
  // An unset listarGrafico gives an empty Grafico, not a wrapper that would throw once called.
  if (!listarGrafico) return {};
  return [this](const relatorios::DadosVariacao& d, int conta, double modo, variacaojanela::Faixa& faixa) {
    // Adds tipo_ to the arguments and wraps faixa in a plain callback. faixa is held by reference,
    // so the callback is good only during this call; the outer function holds this and must not
    // outlive the window.
    return listarGrafico(d, tipo_, conta, modo, [&](double n) { faixa(n); });
  };
}

variacaojanela::JanelaTabelaGrafico::Tabela JanelaVariacao::tabela() const {
  if (!listarTabela) return {};
  // Works as in grafico, but without an account, since the table print takes none.
  return [this](const relatorios::DadosVariacao& d, double modo, variacaojanela::Faixa& faixa) {
    return listarTabela(d, tipo_, modo, [&](double n) { faixa(n); });
  };
}

// ---- layout ---------------------------------------------------------------------------------

void JanelaVariacao::dispor() {
  // How far the window is from its design size, negative when it is smaller. At 13000 twips wide
  // dx is 1000: the title grows to 12775 and Botao2 moves to 11200.
  const int dx = plat::pixelsToTwips(width()) - kLargura, dy = plat::pixelsToTwips(height()) - kAltura;
  // Stops a size from going below zero in a very small window: with dy at -8000 the panel's 7335
  // would become -665 and is held at 0. Positions are not held this way.
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design sizes: a second event at the same size changes nothing, and
  // any later size is followed.
  LB1->Move(120, 120, mais(11775, dx), 495);
  LB2->Move(120, 720, mais(11775, dx), mais(7335, dy));
  // Keeps its height and follows the bottom edge, while LB2 above takes up the change in height.
  Lb3->Move(120, 8160 + dy, mais(11775, dx), 735);
  // The four buttons keep their size and their distance from the right edge, so they shift by dx
  // without stretching.
  Botao9->Move(5880 + dx, 60, 1455, 615);
  Botao4->Move(7320 + dx, 60, 1455, 615);
  Botao1->Move(8760 + dx, 60, 1455, 615);
  Botao2->Move(10200 + dx, 60, 1455, 615);
  // Relative to LB2 and inset by 20 twips, so the panel's border stays uncovered: 20 + 7300 = 7320
  // of its 7335.
  Grid1->setGeometry(
      plat::twipsRect(20, 20, mais(tipo_ == TipoVariacao::Meses ? 11730 : 11740, dx), mais(7300, dy)));
  // The three panels keep their size and are only centred again, the hidden ones too, so they are
  // in place when opened.
  janelas::Centrar(Frame1);
  janelas::Centrar(Fr2);
  janelas::Centrar(Fr5);
}

void JanelaVariacao::depoisDeMostrar() {
  // isVisible is false for a closed panel and also while the window itself is hidden, so nothing
  // is drawn until there is something to copy.
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

}  // namespace relatorios
