/*
 * Fills the grid of a periods-by-balance-lines window and runs its computation, its table print
 * and its chart print. The amounts travel beside the shown texts in `dados_`: `MostrarLinhas`
 * writes both there, and each print takes a copy with the title and date then on screen. A window
 * built on this makes its controls first, then calls `ligar`, and sets the grid's heads before any
 * rows, since the row count set there limits what is drawn. Both prints start from a click on a
 * hidden label, to which the visible buttons route.
 */
#include "reports/variacaojanela.h"

#include <QComboBox>
#include <QCoreApplication>

#include <algorithm>

#include "common/teclas.h"
#include "controls/base/controlo.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/ui.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/yield.h"

namespace variacaojanela {

namespace {

// The chart print under the wait cursor: the account list gives way to the strip while
// `correr` runs, and comes back after it.
template <class Correr>
void comFaixa(QWidget* lista, QWidget* faixa, Correr&& correr) {
  comum::CursorEspera();
  lista->hide();
  faixa->show();
  faixa->raise();
  correr();
  faixa->hide();
  lista->show();
  comum::CursorNormal();
}

}  // namespace

// The spans must not view `dados` itself, because the assigns below overwrite its storage while
// reading them.
void MostrarLinhas(plat::Grelha& grelha, relatorios::DadosVariacao& dados,
                   std::span<const std::array<QString, kColunas>> celulas,
                   std::span<const std::array<double, kColunas>> valores) {
  dados.linhas.assign(celulas.begin(), celulas.end());
  dados.valores.assign(valores.begin(), valores.end());
  // Keeps one amounts row per text row: missing rows are filled with 0.0 and surplus ones dropped,
  // so an index valid in `linhas` is valid in `valores`.
  dados.valores.resize(dados.linhas.size());
  plat::LinhaGrelha linha;
  grelha.setRedraw(false);
  // Row 0 holds the heads, so entry r goes to grid row r + 1. With Rows() at 13, r runs from 0 to
  // 11 and fills rows 1 to 12; further entries are kept in `dados` but not drawn.
  for (size_t r = 0; r < celulas.size() && r + 1 < size_t(std::max(0, grelha.Rows())); ++r) {
    linha.limpar();
    for (const QString& c : celulas[r]) linha.celula(c);
    grelha.setLinha(int(r) + 1, linha);
  }
  grelha.setRedraw(true);
}

// The order of the entries matters: the chart print passes the current index on as `conta`, so 0
// is every line and 1 to 9 follow the order of the accounts here.
QComboBox* ListaContas(QWidget* pai) {
  QComboBox* c =
      janelas::Lista(pai, QStringLiteral("Combo1"),
                     {QStringLiteral("c/Todas as Contas"), QStringLiteral("Só Conta Nº11"),
                      QStringLiteral("Só Conta Nº12"), QStringLiteral("Só Conta Nº21"), QStringLiteral("Só Conta Nº22"),
                      QStringLiteral("Só Conta Nº24"), QStringLiteral("Só Conta Nº25"), QStringLiteral("Só Conta Nº42"),
                      QStringLiteral("Só Conta Nº48"), QStringLiteral("Só Conta Nº88")},
                     1440, 840, 2415, 360);
  c->setCurrentIndex(0);
  return c;
}

Faixa::Faixa(plat::Imagem* caixa) : caixa_(caixa) {
  // The repaint draws at once, without waiting for the event loop, which the print may hold until
  // it ends.
  janelas::BarraProgresso(caixa_, 0, 0);
  caixa_->repaint();
}

void Faixa::operator()(double n) {
  // Written as a negated "greater than" so that a NaN is refused too, along with equal or smaller
  // values.
  if (!(n > feito_)) return;
  feito_ = n;
  // Hundredths of a percent keep the bar smooth: 37.5 becomes 3750 of 10000, and anything over 100
  // stops at 10000.
  janelas::BarraProgresso(caixa_, int(std::min(n, 100.0) * 100), 10000);
  caixa_->repaint();
}

// ---- the window --------------------------------------------------------------------------

void JanelaTabelaGrafico::ligar(const std::array<ctl::Controlo*, 12>& botoes) {
  botoes_ = botoes;
  using Handler = void (JanelaTabelaGrafico::*)();
  // Entry i belongs to Botao(i + 1), so the order must match the array passed in. Botao3_Click is
  // pure virtual here; the call through its member pointer reaches the derived window's own
  // computation.
  static constexpr Handler kHandlers[12] = {
      &JanelaTabelaGrafico::Botao1_Click,  &JanelaTabelaGrafico::Botao2_Click,  &JanelaTabelaGrafico::Botao3_Click,
      &JanelaTabelaGrafico::Botao4_Click,  &JanelaTabelaGrafico::Botao5_Click,  &JanelaTabelaGrafico::Botao6_Click,
      &JanelaTabelaGrafico::Botao7_Click,  &JanelaTabelaGrafico::Botao8_Click,  &JanelaTabelaGrafico::Botao9_Click,
      &JanelaTabelaGrafico::Botao10_Click, &JanelaTabelaGrafico::Botao11_Click, &JanelaTabelaGrafico::Botao12_Click};
  for (size_t i = 0; i < botoes.size(); ++i) {
    const Handler f = kHandlers[i];
    connect(botoes[i], &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  }
  connect(Label1, &plat::RotuloOculto::clicked, this, [this] { Label1_Click(); });
  connect(Label19, &plat::RotuloOculto::clicked, this, [this] { Label19_Click(); });
}

void JanelaTabelaGrafico::cabecalhosGrelha(const std::array<QString, kColunas>& cabecalhos,
                                           const std::array<int, kColunas>& larguras, int periodos, int colunasFixas) {
  Grid1->setFormatString(QStringLiteral("^|>|>|>|>|>|>|>|>|>"));
  // One row more than the periods, for the heads: 12 periods make 13 rows.
  Grid1->setRows(periodos + 1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(colunasFixas);
  relatorios::CoresGrelha(*Grid1);
  for (int c = 0; c < kColunas; ++c) {
    Grid1->setColWidth(c, larguras[size_t(c)]);
    dados_.cabecalhos[size_t(c)] = cabecalhos[size_t(c)];
    Grid1->setTextMatrix(0, c, cabecalhos[size_t(c)]);
  }
}

void JanelaTabelaGrafico::linhasAZero(std::span<const QString> periodos, int coluna) {
  const QString zero = plat::Format(0, QStringLiteral("###,##0.00"));
  std::vector<std::array<QString, kColunas>> celulas(periodos.size());
  for (size_t r = 0; r < periodos.size(); ++r) {
    celulas[r].fill(zero);
    celulas[r][0] = periodos[r];
  }
  // The value-initialised arrays give 0.0 for every amount, matching the zero texts.
  MostrarLinhas(*Grid1, dados_, celulas, std::vector<std::array<double, kColunas>>(periodos.size()));
  // Alignment applies to the current cell, so the loop moves it along the heads; it is put back
  // among the data rows afterwards.
  for (int c = 0; c < kColunas; ++c) {
    Grid1->setRow(0);
    Grid1->setCol(c);
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  Grid1->setRow(1);
  Grid1->setCol(coluna);
}

// ---- the computation ---------------------------------------------------------------------

void JanelaTabelaGrafico::consultar(const std::function<QString(const QString& data)>& calcular) {
  // The computation lets events through; a close asked meanwhile waits for its end.
  correr([&] {
    // Read before events are let through, so typing during the run cannot change the date being
    // computed.
    const QString data = Txt1->Texto();
    comum::CursorEspera();
    esvaziarFaixa();
    Picture1->show();
    Picture1->raise();
    // Lets the emptied strip appear before `calcular` takes over the thread.
    plat::CederEventos();
    const QString erro = calcular(data);
    Picture1->hide();
    if (erro.isEmpty()) esconderPainel(Frame1);
    comum::CursorNormal();
    if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
  });
}

void JanelaTabelaGrafico::esvaziarFaixa() { Picture1->Cls(); }

// ---- the prints --------------------------------------------------------------------------

relatorios::DadosVariacao JanelaTabelaGrafico::dadosListagem() const {
  // A copy, so the title and date filled in below leave the window's own rows untouched.
  relatorios::DadosVariacao d = dados_;
  d.titulo = LB1->Caption();
  d.data = Txt1->Texto();
  return d;
}

void JanelaTabelaGrafico::Label1_Click() {
  const Grafico listar = grafico();
  if (!listar) return;
  // The print lets events through once: one run at a time, and no computation meanwhile.
  correrImpressao(Label1, Fr5, [&](double modo) {
    // Rows and chosen account are taken before the yield below, so the whole print works on one
    // state of the window.
    const relatorios::DadosVariacao dados = dadosListagem();
    const int conta = Combo1->currentIndex();
    bool impresso = false;
    comFaixa(Combo1, Picture3, [&] {
      // Made only once `comFaixa` has shown Picture3, because a repaint of a hidden widget draws
      // nothing.
      Faixa faixa(Picture3);
      plat::CederEventos();
      impresso = listar(dados, conta, modo, faixa);
    });
    return impresso;
  });
}

void JanelaTabelaGrafico::Label19_Click() {
  const Tabela listar = tabela();
  if (!listar) return;
  correrImpressao(Label19, Fr2, [&](double modo) {
    comum::CursorEspera();
    Faixa faixa(Picture2);
    const bool impresso = listar(dadosListagem(), modo, faixa);
    comum::CursorNormal();
    return impresso;
  });
}

// While a run is under way the mode it started with stays.
void JanelaTabelaGrafico::Botao6_Click() { janelas::Encaminhar(*this, Label19, janelas::Rota::Impressora); }
void JanelaTabelaGrafico::Botao8_Click() { janelas::Encaminhar(*this, Label19, janelas::Rota::Previsualizar); }
void JanelaTabelaGrafico::Botao10_Click() { janelas::Encaminhar(*this, Label1, janelas::Rota::Impressora); }
void JanelaTabelaGrafico::Botao12_Click() { janelas::Encaminhar(*this, Label1, janelas::Rota::Previsualizar); }

// ---- the other handlers ------------------------------------------------------------------

void JanelaTabelaGrafico::Botao1_Click() {
  // Leaves the panel's caption alone during a run, as LB12 also serves as its status line.
  if (ocupado_) return;
  LB12->setCaption(QStringLiteral("Consultar a Variação"));
  abrirPainel(Frame1, Txt1);
}

void JanelaTabelaGrafico::abrirImpressao(QWidget* painel, ctl::Controlo* imprimir) {
  // With the flag set the panel is shown directly and the focus moved here; otherwise
  // `abrirPainel` receives the button to go with the panel.
  if (imprimirDuranteCorrida_) {
    mostrarPainel(painel);
    imprimir->SetFocus();
  } else {
    abrirPainel(painel, imprimir);
  }
}

void JanelaTabelaGrafico::Botao4_Click() { abrirImpressao(Fr2, botao(6)); }
void JanelaTabelaGrafico::Botao9_Click() { abrirImpressao(Fr5, botao(10)); }
void JanelaTabelaGrafico::Botao5_Click() { fecharPainel(Frame1); }
void JanelaTabelaGrafico::Botao7_Click() { fecharPainel(Fr2); }
void JanelaTabelaGrafico::Botao11_Click() { fecharPainel(Fr5, botao(2)); }
void JanelaTabelaGrafico::Botao2_Click() { voltar(); }

}  // namespace variacaojanela
