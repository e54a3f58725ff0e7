#include "reports/ziv422.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "accounts/diario.h"
#include "accounts/janelascontas.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "reports/quadroresumo.h"
#include "reports/saldoanterior.h"
#include "reports/varrimentodiario.h"

namespace {

constexpr int kLargura = 12000, kAltura = 9000;
constexpr int kColunas = 11;
constexpr int kLargurasDia[kColunas] = {1100, 1200, 600, 1200, 1200, 600, 1200, 1200, 600, 1300, 1200};
constexpr int kLargurasMes[kColunas] = {1200, 1250, 600, 1250, 1250, 600, 1250, 1250, 600, 1250, 1250};
constexpr int kBotaoL = 1215, kBotaoA = 615;
constexpr int kBotoesEsquerda[4] = {6360, 7680, 9000, 10320};  // Botao10, Botao9, Botao4, Botao1

constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhas = 0x00F9A590;

const QString kValor = QStringLiteral("###,##0.00");

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

JanelaResumo::JanelaResumo(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent)
    : QWidget(parent), tipo_(tipo) {
  janelas::PrepararJanela(*this, nome, kLargura, kAltura);
  setWindowTitle(QString());
  criarControlos();
  carregar();
}

void JanelaResumo::criarControlos() {
  using namespace janelas;
  const bool diario = tipo_ == relatorios::TipoResumo::Diario;

  // The backdrop: the main window's header picture behind everything.
  for (Imagem** im : {&Image1, &Image2}) {
    *im = new Imagem(im == &Image1 ? QStringLiteral("Image1") : QStringLiteral("Image2"), this);
    (*im)->setStretch(true);
    (*im)->setPicture(ServicosContas().cabecalhoGrelha);
  }
  Image1->Move(0, 0, 12015, 615);
  Image2->Move(0, 600, 12015, 8415);

  Lb2 = Painel(this, QStringLiteral("Lb2"),
               diario ? QStringLiteral("Resumo Diário de Receitas e Despesas")
                      : QStringLiteral("Resumo de Receitas e Despesas por Meses do Ano"),
               120, 120, 11775, 375);
  Lb2->Font()->setSize(14.25);
  MaxValor = new plat::RotuloOculto(QStringLiteral("MaxValor"), QStringLiteral("0"), Lb2);

  Lb3 = Painel(this, QStringLiteral("Lb3"), QString(), 120, 600, 11775, 7335);
  Grid2 = new plat::Grelha(Lb3);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setGeometry(plat::twipsRect(15, 15, 11745, 7305));
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid2->setFont(fonteGrelha);

  Lb4 = Painel(this, QStringLiteral("Lb4"), QString(), 120, 8040, 11775, 855);
  caixaSaldos = Painel(Lb4, QStringLiteral("CaixaSaldos"), QString(), 120, 120, 3735, 615, kBranco);
  auto saldo = [&](const QString& nome, const QString& texto, int left, int top, bool valor) {
    QLabel* l = Rotulo(caixaSaldos, nome, texto, left, top, 1755, 255, kAzul, valor);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  const QString zero = plat::Format(0, kValor);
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

  Botao10 = BotaoImagem(Lb4, QStringLiteral("Botao10"), QStringLiteral("Gráfico de Barras"), kBotoesEsquerda[0], 120,
                        kBotaoL, kBotaoA);
  Botao9 = BotaoImagem(Lb4, QStringLiteral("Botao9"), QStringLiteral("Imprimir"), kBotoesEsquerda[1], 120, kBotaoL,
                       kBotaoA);
  Botao4 = BotaoImagem(Lb4, QStringLiteral("Botao4"), QStringLiteral("   Nova   Consulta"), kBotoesEsquerda[2], 120,
                       kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(Lb4, QStringLiteral("Botao1"), QStringLiteral("Voltar"), kBotoesEsquerda[3], 120, kBotaoL,
                       kBotaoA);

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
  for (Txt* t : {Desde, Ate}) {
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { FiltrarTeclaNumero(k); });
    connect(t, &ctl::Controlo::LostFocus, this, [this, t] { Data_LostFocus(t); });
  }
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 1800, 1680, 1455, 615);
  Botao2 = BotaoImagem(Frame1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 3360, 1680, 1455, 615);

  // The wait panel covers the period fields while the diary is read.
  InfoLer = Painel(Frame1, QStringLiteral("InfoLer"), QString(), 120, 600, 6255, 975, kFundoJanela);
  QLabel* aguarde = Rotulo(InfoLer, QStringLiteral("Label3"), QStringLiteral("Aguarde a leitura dos dados necessários..."),
                           120, 120, 6015, 255, kAzul, true);
  aguarde->setAlignment(Qt::AlignCenter);
  INF = new Imagem(QStringLiteral("INF"), InfoLer);
  INF->setBackColor(kBranco);
  INF->setBorderStyle(1);
  INF->setStretch(true);
  INF->Move(120, 480, 6015, 345);
  InfoLer->hide();

  // The print panel (its own controls, named in the window) and the chart.
  painel = new relatorios::PainelImpressaoResumo(*this, tipo_, [this] { return dados(); });
  painel->fimDaListagem = [this] {
    if (fecharPedido_) QTimer::singleShot(0, this, &QWidget::close);
  };
  if (diario)
    // After a print the shadow goes back behind the period panel when that is open.
    painel->depoisDeImprimir = [this] {
      if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
      else SB1->hide();
    };

  auto clique = [this](ctl::Controlo* c, void (JanelaResumo::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &JanelaResumo::Botao1_Click);
  clique(Botao2, &JanelaResumo::Botao2_Click);
  clique(Botao3, &JanelaResumo::Botao3_Click);
  clique(Botao4, &JanelaResumo::Botao4_Click);
  clique(Botao9, &JanelaResumo::Botao9_Click);
  clique(Botao10, &JanelaResumo::Botao10_Click);

  for (Imagem* im : {Image2, Image1}) im->lower();
}

void JanelaResumo::prepararGrelha() {
  const bool diario = tipo_ == relatorios::TipoResumo::Diario;
  const QString grupo = diario ? QStringLiteral("Dia") : QStringLiteral("Mês");
  const QString total = diario ? QStringLiteral("Total do Dia") : QStringLiteral("Total do Mês");
  const QString receitas = QStringLiteral("Receitas"), despesas = QStringLiteral("Despesas"),
                resultados = QStringLiteral("Resultados");
  const QString topo[kColunas] = {grupo,    receitas, receitas, receitas,   despesas,  despesas,
                                  despesas, resultados, resultados, resultados, resultados};
  const QString titulos[kColunas] = {grupo,
                                     total,
                                     QStringLiteral("%"),
                                     QStringLiteral("Soma"),
                                     total,
                                     QStringLiteral("%"),
                                     QStringLiteral("Soma"),
                                     diario ? QStringLiteral("Resultado-Dia") : QStringLiteral("Resultado-Mês"),
                                     QStringLiteral("%"),
                                     QStringLiteral("Soma"),
                                     QStringLiteral("Saldo")};
  const int* larguras = diario ? kLargurasDia : kLargurasMes;

  Grid2->setCols(kColunas);
  Grid2->setFixedCols(0);
  Grid2->setRows(2);
  Grid2->setFixedRows(2);
  Grid2->setBackColor(kBranco);
  Grid2->setForeColor(janelas::kAzul);
  Grid2->setBackColorFixed(janelas::kFundoPainel);
  Grid2->setForeColorFixed(janelas::kAzul);
  Grid2->setBackColorSel(kCiano);
  Grid2->setGridColor(kLinhas);
  Grid2->setGridColorFixed(kLinhas);
  Grid2->setBackColorBkg(kBranco);
  // The group heads merge across row 0, and the first column's two head cells into one.
  Grid2->setMergeCells(3);
  Grid2->setMergeRow(0, true);
  Grid2->setMergeCol(0, true);
  for (int c = 0; c < kColunas; ++c) {
    Grid2->setColWidth(c, larguras[c]);
    Grid2->setTextMatrix(0, c, topo[c]);
    Grid2->setTextMatrix(1, c, titulos[c]);
    for (int r = 0; r < 2; ++r) {
      Grid2->setRow(r);
      Grid2->setCol(c);
      Grid2->setCellAlignment(plat::flexAlignCenterCenter);
    }
  }
  if (!diario)
    for (int c : {0, 2, 5, 8}) Grid2->setColAlignment(c, plat::flexAlignCenterCenter);
  Grid2->setRow(1);
  Grid2->setCol(0);
}

void JanelaResumo::carregar() {
  CursorEspera();
  prepararGrelha();
  const QString hoje = hojeTexto();
  if (tipo_ == relatorios::TipoResumo::Diario) {
    Desde->setTexto(InicioMes(hoje));
    Ate->setTexto(FimMes(hoje));
  } else {
    const QString ano = QString::number(plat::today().year());
    Desde->setTexto(QStringLiteral("01-01-") + ano);
    Ate->setTexto(QStringLiteral("31-12-") + ano);
  }
  dispor();
  // The period panel is open over the empty grid; its shadow is drawn once the window
  // shows, since it copies what the window shows.
  Frame1->show();
  Frame1->raise();
  CursorNormal();
}

relatorios::DadosQuadro JanelaResumo::dados() const {
  relatorios::DadosQuadro d;
  d.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 2)));
  for (int r = 2; r < Grid2->Rows(); ++r) {
    QStringList l;
    for (int c = 0; c < kColunas; ++c) l << Grid2->TextMatrix(r, c);
    d.linhas.push_back(std::move(l));
  }
  d.desde = Desde->Texto();
  d.ate = Ate->Texto();
  d.saldoAnterior = saldoAnterior()->text();
  d.saldoSeguinte = Label13->text();
  return d;
}

// ---- the computation ---------------------------------------------------------------------

void JanelaResumo::Botao2_Click() {
  // One run at a time: the read yields, and a listing of the panel may be yielding too.
  if (ocupado_ || (painel && painel->ocupado())) return;
  {
    plat::RunGuard guarda(ocupado_);
    consultar();
  }
  fecharSePedido();
}

void JanelaResumo::consultar() {
  using namespace relatorios;
  const bool diario = tipo_ == TipoResumo::Diario;
  // The period as it stands at the click, whatever is typed while the diary is read.
  const QString desde = Desde->Texto(), ate = Ate->Texto();

  CursorEspera();
  janelas::BarraProgresso(INF, 0, 0);
  InfoLer->show();
  InfoLer->raise();
  Grid2->setRows(2);
  QCoreApplication::processEvents();

  // A missing or zero counter cannot scale the bar: the last scale stays.
  const double contador = ContadorDiario();
  if (std::isfinite(contador) && contador > 0) escala_ = contador;

  PedidoVarrimento p;
  p.regra.desde = ValorData(desde);
  p.regra.ate = ValorData(ate);
  p.agrupamento = diario ? Agrupamento::Dia : Agrupamento::Mes;
  p.progresso = [this](double registo) { progresso(registo); };

  const Saldos saldos = SaldoAnterior(p.regra.desde);
  const ResultadoVarrimento r = VarrerDiario(p);
  OpcoesQuadro o;
  o.omitirVazios = diario;
  o.saldoAnterior = saldos.saldo;
  const QuadroResumo q = MontarQuadro(p, r, o);

  Grid2->setRedraw(false);
  Grid2->setRows(2 + int(std::min<size_t>(q.linhas.size(), size_t(1) << 30)));
  plat::LinhaGrelha linha;
  for (int i = 2; i < Grid2->Rows(); ++i) {
    linha.limpar();
    for (const QString& t : q.linhas[size_t(i - 2)].celulas) linha.celula(t);
    Grid2->setLinha(i, linha);
  }
  Grid2->setRedraw(true);
  saldoAnterior()->setText(q.textoSaldoAnterior);
  Label13->setText(q.textoSaldoSeguinte);

  InfoLer->hide();
  SB1->hide();
  Frame1->hide();
  CursorNormal();
}

void JanelaResumo::progresso(double registo) {
  if (!(escala_ > 0) || !std::isfinite(registo)) return;
  constexpr int kPassos = 1 << 20;
  const double parte = std::clamp(registo / escala_, 0.0, 1.0);
  janelas::BarraProgresso(INF, int(parte * kPassos), kPassos);
}

// ---- the other handlers ------------------------------------------------------------------

void JanelaResumo::Botao3_Click() {
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

void JanelaResumo::Botao4_Click() {
  if (ocupado_) return;
  janelas::Centrar(Frame1);
  janelas::MostrarPainel(SB1, Frame1, *this);
}

void JanelaResumo::Botao9_Click() {
  if (ocupado_ || !painel) return;
  if (painel->FramePrint) janelas::Centrar(painel->FramePrint);
  painel->Mostrar(SB1);
}

void JanelaResumo::Botao10_Click() {
  if (ocupado_ || (painel && painel->ocupado())) return;
  {
    plat::RunGuard guarda(ocupado_);
    const double maximo = relatorios::MostrarGraficoResumo(tipo_, dados());
    MaxValor->setCaption(plat::Format(maximo, QString()));
  }
  fecharSePedido();
}

void JanelaResumo::Botao1_Click() { close(); }

void JanelaResumo::Data_LostFocus(Txt* campo) {
  std::optional<int> s = plat::dateTextSerial(campo->Texto());
  if (!s) s = plat::dateSerial(plat::today());
  if (s) campo->setTexto(plat::dateText(*s));
}

// ---- layout, closing ------------------------------------------------------------------------

void JanelaResumo::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = w - kLargura, dy = h - kAltura;
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design values: a second event at the same size changes nothing.
  Lb2->Move(120, 120, mais(11775, dx), 375);
  Lb3->Move(120, 600, mais(11775, dx), mais(7335, dy));
  const int larguraGrelha = mais(11745, dx);
  Grid2->setGeometry(plat::twipsRect(std::max(0, Lb3->Width() / 2 - larguraGrelha / 2), 15, larguraGrelha,
                                     mais(7305, dy)));
  PintarCabecalhoGrelha(*Grid2, rascunho_, ServicosContas().cabecalhoGrelha);
  Lb4->Move(120, 8040 + dy, mais(11775, dx), 855);
  BtImg* const botoes[4] = {Botao10, Botao9, Botao4, Botao1};
  for (int i = 0; i < 4; ++i) botoes[i]->Move(std::max(0, kBotoesEsquerda[i] + dx), 120, kBotaoL, kBotaoA);
  Image1->Move(0, 0, mais(12015, dx), 615);
  Image2->Move(0, 600, mais(12015, dx), mais(8415, dy));
  janelas::Centrar(Frame1);
  if (painel && painel->FramePrint) janelas::Centrar(painel->FramePrint);
  if (SB1->isVisible()) {
    if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
    else if (painel && painel->FramePrint && painel->FramePrint->isVisible())
      janelas::MostrarPainel(SB1, painel->FramePrint, *this);
  }
}

void JanelaResumo::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!mostrada_ && Frame1->isVisible()) QTimer::singleShot(0, this, [this] {
      if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
    });
  mostrada_ = true;
}

void JanelaResumo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (Lb2) dispor();
}

void JanelaResumo::fecharSePedido() {
  if (fecharPedido_) QTimer::singleShot(0, this, &QWidget::close);
}

void JanelaResumo::closeEvent(QCloseEvent* e) {
  // A computation or chart in progress finishes first and closes the window after it; a
  // listing of the print panel is waited for.
  if (ocupado_) {
    fecharPedido_ = true;
    e->ignore();
    return;
  }
  if (painel && painel->ocupado()) {
    fecharPedido_ = true;
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}
