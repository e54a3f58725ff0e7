/*
 * Builds one window that sums the diary by day or by month, the choice resting on tipo_, which is
 * fixed at construction. Construction runs criarControlos and then carregar, which shapes the
 * grid, fills in a default period and opens the period panel. A query goes from Botao2_Click
 * through correr to consultar: the balance brought forward, one pass over the diary, a table built
 * from both, then the labels and the grid rows. Events are let through during a run, which is why
 * the handlers first test whether one is under way.
 */
#include "reports/ziv422.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "accounts/ficheiros/diario.h"
#include "common/datas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/yield.h"
#include "reports/quadroresumo.h"
#include "reports/saldoanterior.h"
#include "reports/varrimentodiario.h"

namespace relatorios {

namespace {

constexpr int kColunas = 11;
// One width for each grid column, in the order of the captions built in prepararGrelha; a column
// that moves has to move in both tables and in the list of centred columns there.
constexpr int kLargurasDia[kColunas] = {1100, 1200, 600, 1200, 1200, 600, 1200, 1200, 600, 1300, 1200};
constexpr int kLargurasMes[kColunas] = {1200, 1250, 600, 1250, 1250, 600, 1250, 1250, 600, 1250, 1250};

constexpr quint32 kBranco = 0x00FFFFFF;

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

JanelaResumo::JanelaResumo(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent)
    : MolduraResumo(nome, parent), tipo_(tipo) {
  setWindowTitle(QString());
  criarControlos();
  carregar();
}

void JanelaResumo::criarControlos() {
  using namespace janelas;
  const bool diario = tipo_ == relatorios::TipoResumo::Diario;

  criarFundo();
  criarTitulo(diario ? QStringLiteral("Resumo Diário de Receitas e Despesas")
                     : QStringLiteral("Resumo de Receitas e Despesas por Meses do Ano"));
  MaxValor = new plat::RotuloOculto(QStringLiteral("MaxValor"), QStringLiteral("0"), Lb2);
  criarGrelha();

  criarBarra();
  caixaSaldos = Painel(Lb4, QStringLiteral("CaixaSaldos"), QString(), 120, 120, 3735, 615, kBranco);
  // Makes one caption or one figure of the balance box. Two columns of 1755 fit its width of 3735:
  // the first runs from 60 to 1815, the second from 1920 to 3675.
  auto saldo = [&](const QString& nome, const QString& texto, int left, int top, bool valor) {
    QLabel* l = Rotulo(caixaSaldos, nome, texto, left, top, 1755, 255, kAzul, valor);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  // The design caption, whatever the system's decimal separator, until the first run.
  const QString zero = QStringLiteral("0.00");
  // Only the labels of the current type are created. saldoAnterior() depends on this: it returns
  // Label5 when there is one and Label15 otherwise.
  if (diario) {
    Label4 = saldo(QStringLiteral("Label4"), QStringLiteral("Saldo dia anterior"), 60, 45, false);
    Label5 = saldo(QStringLiteral("Label5"), zero, 60, 300, true);
    Label6 = saldo(QStringLiteral("Label6"), QStringLiteral("Saldo p/dia seguinte"), 1920, 45, false);
  } else {
    Label16 = saldo(QStringLiteral("Label16"), QStringLiteral("Saldo Mês Anterior"), 60, 45, false);
    Label15 = saldo(QStringLiteral("Label15"), zero, 60, 300, true);
    Label14 = saldo(QStringLiteral("Label14"), QStringLiteral("Saldo p/mês seguinte"), 1920, 45, false);
  }
  Label13 = saldo(QStringLiteral("Label13"), zero, 1920, 300, true);

  Botao10 = botaoBarra(QStringLiteral("Botao10"), QStringLiteral("Gráfico de Barras"), 6360);
  criarBotoesBarra();

  SB1 = CaixaSombra(this);

  // The period panel.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 1200, 3360, 6495, 2415, kFundoJanela);
  Painel(Frame1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Receitas e Despesas"), 120, 120, 6255, 375);
  QLabel* rotuloDesde = Rotulo(Frame1, QStringLiteral("Label1"), QStringLiteral("Desde...........:"), 240, 855, 1740,
                               255, kAzul, true);
  rotuloDesde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), 2040, 840, 1335, 285, true);
  QLabel* rotuloAte = Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("até"), 3375, 855, 945, 255, kAzul, true);
  rotuloAte->setAlignment(Qt::AlignCenter);
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), 4320, 840, 1335, 285, true);
  for (ctl::Txt* t : {Desde, Ate}) campoData(t);
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 1800, 1680, 1455, 615);
  Botao2 = BotaoImagem(Frame1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 3360, 1680, 1455, 615);

  // The wait panel covers the period fields while the diary is read.
  InfoLer = Painel(Frame1, QStringLiteral("InfoLer"), QString(), 120, 600, 6255, 975, kFundoJanela);
  QLabel* aguarde = Rotulo(InfoLer, QStringLiteral("Label3"), QStringLiteral("Aguarde a leitura dos dados necessários..."),
                           120, 120, 6015, 255, kAzul, true);
  aguarde->setAlignment(Qt::AlignCenter);
  INF = new plat::Imagem(QStringLiteral("INF"), InfoLer);
  INF->setBackColor(kBranco);
  INF->setBorderStyle(1);
  INF->setStretch(true);
  INF->Move(120, 480, 6015, 345);
  InfoLer->hide();

  // The print panel and the chart.
  criarImpressao(tipo_, [this] { return dados(); });
  if (diario)
    // After a print the shadow goes back behind the period panel when that is open.
    painel->depoisDeImprimir = [this] {
      if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
      else SB1->hide();
    };

  ligarBotoes();
  connect(Botao10, &ctl::Controlo::Click, this, [this] { Botao10_Click(); });
  baixarFundo();
}

void JanelaResumo::prepararGrelha() {
  const bool diario = tipo_ == relatorios::TipoResumo::Diario;
  montarGrelha(cabecalhosResumo(diario ? QStringLiteral("Dia") : QStringLiteral("Mês"),
                                diario ? QStringLiteral("Total do Dia") : QStringLiteral("Total do Mês"),
                                diario ? QStringLiteral("Resultado-Dia") : QStringLiteral("Resultado-Mês"), true),
               diario ? kLargurasDia : kLargurasMes);
  // By month the first column and the three narrow 600-wide ones, 2, 5 and 8, are centred; by day
  // they keep the alignment montarGrelha gave them.
  if (!diario)
    for (int c : {0, 2, 5, 8}) Grid2->setColAlignment(c, plat::flexAlignCenterCenter);
}

void JanelaResumo::carregar() {
  comum::CursorEspera();
  prepararGrelha();
  const QString hoje = hojeTexto();
  // By day the default period is the month around today; by month it is the whole current year, so
  // during 2024 the fields read 01-01-2024 and 31-12-2024.
  if (tipo_ == relatorios::TipoResumo::Diario) {
    Desde->setTexto(comum::InicioMes(hoje));
    Ate->setTexto(comum::FimMes(hoje));
  } else {
    const QString ano = QString::number(plat::today().year());
    Desde->setTexto(QStringLiteral("01-01-") + ano);
    Ate->setTexto(QStringLiteral("31-12-") + ano);
  }
  dispor();
  abrirPeriodo();
  comum::CursorNormal();
}

// ---- the computation ---------------------------------------------------------------------

void JanelaResumo::Botao2_Click() {
  // One run at a time: the read yields, and a listing of the panel may be yielding too.
  if (painel && painel->ocupado()) return;
  correr([this] { consultar(); });
}

void JanelaResumo::consultar() {
  using namespace relatorios;
  const bool diario = tipo_ == TipoResumo::Diario;
  // The period as it stands at the click, whatever is typed while the diary is read.
  const QString desde = Desde->Texto(), ate = Ate->Texto();

  comum::CursorEspera();
  // The bar is set back to nothing before the wait panel appears, so the end state of an earlier
  // run does not show.
  janelas::BarraProgresso(INF, 0, 0);
  InfoLer->show();
  InfoLer->raise();
  // The old rows go before events are let through, or the previous period's figures would stay on
  // view while the new one is read.
  Grid2->setRows(2);
  // Lets the wait panel paint before the long pass starts. The period was copied above, so typing
  // let through here does not change this run.
  plat::CederEventos();

  lerEscala();

  PedidoVarrimento p;
  p.regra.desde = comum::ValorData(desde);
  p.regra.ate = comum::ValorData(ate);
  p.agrupamento = diario ? Agrupamento::Dia : Agrupamento::Mes;
  p.progresso = [this](double registo) { progresso(registo); };

  const Saldos saldos = SaldoAnterior(p.regra.desde);
  const ResultadoVarrimento r = VarrerDiario(p);
  OpcoesQuadro o;
  // Days without movements are left out of the table, while a month without any keeps its row.
  o.omitirVazios = diario;
  // The same opening balance goes into the table, whose finished texts then fill both balance
  // labels.
  o.saldoAnterior = saldos.saldo;
  QuadroResumo q = MontarQuadro(p, r, o);

  Grid2->setRedraw(false);
  // Both balance texts are taken from q before it is moved into encherLinhas; after the move its
  // contents can no longer be relied on.
  saldoAnterior()->setText(q.textoSaldoAnterior);
  Label13->setText(q.textoSaldoSeguinte);
  encherLinhas(std::move(q));
  Grid2->setRedraw(true);

  // The wait panel lies inside Frame1, so both are closed here, along with the shadow, once the
  // rows are in place.
  InfoLer->hide();
  SB1->hide();
  Frame1->hide();
  comum::CursorNormal();
}

// ---- the other handlers ------------------------------------------------------------------

void JanelaResumo::Botao4_Click() {
  if (ocupado_) return;
  janelas::Centrar(Frame1);
  janelas::MostrarPainel(SB1, Frame1, *this);
}

void JanelaResumo::Botao9_Click() {
  // painel is tested because the next lines reach through it; FramePrint has a test of its own
  // since it is only needed for centring.
  if (ocupado_ || !painel) return;
  if (painel->FramePrint) janelas::Centrar(painel->FramePrint);
  painel->Mostrar(SB1);
}

void JanelaResumo::Botao10_Click() {
  if (painel && painel->ocupado()) return;
  correr([this] {
    // The figures are collected by dados() when the chart is asked for, so it follows the latest
    // query. The maximum the chart returns is kept as text in the hidden MaxValor.
    const double maximo = relatorios::MostrarGraficoResumo(tipo_, dados());
    MaxValor->setCaption(plat::Format(maximo, QString()));
  });
}

}  // namespace relatorios
