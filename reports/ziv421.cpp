#include "reports/ziv421.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "accounts/contas.h"
#include "accounts/diario.h"
#include "accounts/janelascontas.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace relatorios {

PedidoVarrimento PedidoFiltrado(const FiltroResumo& f, Agrupamento agrupamento) {
  PedidoVarrimento p;
  p.regra.desde = ValorData(f.desde);
  p.regra.ate = ValorData(f.ate);
  p.regra.contaDe = f.contaDe;
  p.regra.contaAte = f.contaAte;
  p.regra.tipoDe = double(f.posicaoDe) + 1;
  p.regra.tipoAte = double(f.posicaoAte) + 1;
  p.agrupamento = agrupamento;
  return p;
}

QuadroResumo ResumoFiltrado(const PedidoVarrimento& pedido) {
  OpcoesQuadro o;
  o.omitirVazios = false;
  o.comSaldo = false;
  return MontarQuadro(pedido, VarrerDiario(pedido), o);
}

}  // namespace relatorios

namespace {

constexpr int kLargura = 12000, kAltura = 9000;
constexpr int kColunas = 10;
constexpr int kLargurasDias[kColunas] = {1300, 1300, 700, 1300, 1300, 700, 1300, 1300, 700, 1300};
constexpr int kLargurasSemanas[kColunas] = {1200, 1300, 700, 1300, 1300, 700, 1300, 1300, 700, 1300};
constexpr int kBotaoL = 1215, kBotaoA = 615;
constexpr int kBotoesEsquerda[3] = {7680, 9000, 10320};  // Botao9, Botao4, Botao1

// The filter panel (twips): one field a row from kTopoCampos on.
constexpr int kPainelL = 6495;
constexpr int kTopoCampos = 720, kPasso = 420, kAlturaCampo = 345;
constexpr int kRotuloL = 1740, kCampoE = 2040, kCodigoL = 1095, kListaE = 3240, kListaL = 3015;

constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhas = 0x00F9A590;

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

// An account list entry: its text up to the first blank (the code).
QString codigoDaEntrada(const QString& entrada) {
  const int i = int(entrada.indexOf(QLatin1Char(' ')));
  return i < 0 ? QString() : entrada.left(i);
}

}  // namespace

JanelaResumoFiltrado::JanelaResumoFiltrado(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent)
    : QWidget(parent), tipo_(tipo) {
  janelas::PrepararJanela(*this, nome, kLargura, kAltura);
  setWindowTitle(QString());
  criarControlos();
  carregar();
}

void JanelaResumoFiltrado::criarControlos() {
  using namespace janelas;
  const bool dias = porDias();

  for (Imagem** im : {&Image1, &Image2}) {
    *im = new Imagem(im == &Image1 ? QStringLiteral("Image1") : QStringLiteral("Image2"), this);
    (*im)->setStretch(true);
    (*im)->setPicture(ServicosContas().cabecalhoGrelha);
  }
  Image1->Move(0, 0, 12015, 615);
  Image2->Move(0, 600, 12015, 8415);

  Lb2 = Painel(this, QStringLiteral("Lb2"),
               dias ? QStringLiteral("Resumo de Receitas e Despesas por Dias da Semana")
                    : QStringLiteral("Resumo de Receitas e Despesas por Semanas do Ano"),
               120, 120, 11775, 375);
  Lb2->Font()->setSize(14.25);

  Lb3 = Painel(this, QStringLiteral("Lb3"), QString(), 120, 600, 11775, 7335);
  Grid2 = new plat::Grelha(Lb3);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setGeometry(plat::twipsRect(15, 15, 11745, 7305));
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid2->setFont(fonteGrelha);

  Lb4 = Painel(this, QStringLiteral("Lb4"), QString(), 120, 8040, 11775, 855);
  Botao9 = BotaoImagem(Lb4, QStringLiteral("Botao9"), QStringLiteral("Imprimir"), kBotoesEsquerda[0], 120, kBotaoL,
                       kBotaoA);
  Botao4 = BotaoImagem(Lb4, QStringLiteral("Botao4"), QStringLiteral("   Nova   Consulta"), kBotoesEsquerda[1], 120,
                       kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(Lb4, QStringLiteral("Botao1"), QStringLiteral("Voltar"), kBotoesEsquerda[2], 120, kBotaoL,
                       kBotaoA);

  SB1 = CaixaSombra(this);

  // The filter panel.
  const int linhas = 6;
  const int topoOpcao = kTopoCampos + linhas * kPasso + 60;
  const int topoBotoes = dias ? topoOpcao + 555 : topoOpcao;
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 1200, 2400, kPainelL, topoBotoes + 615 + 120,
                  kFundoJanela);
  Painel(Frame1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Receitas e Despesas"), 120, 120,
         kPainelL - 240, 495);
  int y = kTopoCampos;
  auto rotulo = [&](const QString& nome, const QString& texto) {
    QLabel* l = Rotulo(Frame1, nome, texto, 240, y + 45, kRotuloL, 255, kAzul, true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  };
  auto data = [&](Txt* t) {
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { FiltrarTeclaNumero(k); });
    connect(t, &ctl::Controlo::LostFocus, this, [this, t] { Data_LostFocus(t); });
  };
  rotulo(QStringLiteral("Label1"), QStringLiteral("Desde...........:"));
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), kCampoE, y, 1335, kAlturaCampo, true);
  data(Desde);
  y += kPasso;
  rotulo(QStringLiteral("Label2"), QStringLiteral("Até.................:"));
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), kCampoE, y, 1335, kAlturaCampo, true);
  data(Ate);
  y += kPasso;
  rotulo(QStringLiteral("Label3"), QStringLiteral("da Conta nº...:"));
  NConta1 = CaixaTexto(Frame1, QStringLiteral("NConta1"), kCampoE, y, kCodigoL, kAlturaCampo, false);
  Combo1 = Lista(Frame1, QStringLiteral("Combo1"), {}, kListaE, y, kListaL, kAlturaCampo);
  y += kPasso;
  rotulo(QStringLiteral("Label4"), QStringLiteral("à Conta nº.....:"));
  NConta2 = CaixaTexto(Frame1, QStringLiteral("NConta2"), kCampoE, y, kCodigoL, kAlturaCampo, false);
  Combo2 = Lista(Frame1, QStringLiteral("Combo2"), {}, kListaE, y, kListaL, kAlturaCampo);
  y += kPasso;
  rotulo(QStringLiteral("Label5"), QStringLiteral("Do Doc..........:"));
  Doc1 = Lista(Frame1, QStringLiteral("Doc1"), {}, kCampoE, y, kListaE + kListaL - kCampoE, kAlturaCampo);
  y += kPasso;
  rotulo(QStringLiteral("Label6"), QStringLiteral("Ao Doc..........:"));
  Doc2 = Lista(Frame1, QStringLiteral("Doc2"), {}, kCampoE, y, kListaE + kListaL - kCampoE, kAlturaCampo);
  for (Txt* t : {NConta1, NConta2}) t->setAplicarFoco(true);
  for (QComboBox* c : {Combo1, Combo2}) c->installEventFilter(this);

  if (dias) {
    ChBx2 = new ctl::ChBx(Frame1);
    ChBx2->setObjectName(QStringLiteral("ChBx2"));
    ChBx2->setBackcolor(kFundoJanela);
    ChBx2->setForeColor(kAzul);
    ChBx2->setCaption(
        QStringLiteral("Compactar valores aos dias da semana sem diferenciar datas? Clique se sim."));
    ChBx2->Move(120, topoOpcao, kPainelL - 240, 435);
    ChBx2->setPressed(true);
  }

  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), kPainelL / 2 - 1560, topoBotoes,
                       1455, 615);
  Botao2 = BotaoImagem(Frame1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), kPainelL / 2 + 105, topoBotoes,
                       1455, 615);

  if (dias) {
    // The wait panel covers the fields while the diary is read.
    InfoLer = Painel(Frame1, QStringLiteral("InfoLer"), QString(), 120, kTopoCampos - 60, kPainelL - 240,
                     topoBotoes - kTopoCampos - 60, kFundoJanela);
    const int meio = InfoLer->Height() / 2;
    QLabel* aguarde = Rotulo(InfoLer, QStringLiteral("Label9"),
                             QStringLiteral("Aguarde a leitura dos dados necessários..."), 120, meio - 420,
                             kPainelL - 480, 255, kAzul, true);
    aguarde->setAlignment(Qt::AlignCenter);
    INF = new Imagem(QStringLiteral("INF"), InfoLer);
    INF->setBackColor(kBranco);
    INF->setBorderStyle(1);
    INF->setStretch(true);
    INF->Move(120, meio - 60, kPainelL - 480, 345);
    InfoLer->hide();
    Ler1 = new plat::RotuloOculto(QStringLiteral("Ler1"), QString(), this);
    Ler2 = new plat::RotuloOculto(QStringLiteral("Ler2"), QString(), this);
    connect(Ler1, &plat::RotuloOculto::clicked, this, [this] { consultar(relatorios::Agrupamento::Dia); });
    connect(Ler2, &plat::RotuloOculto::clicked, this, [this] { consultar(relatorios::Agrupamento::DiaSemana); });
  }

  // The print panel (its own controls, named in the window).
  painel = new relatorios::PainelImpressaoResumo(*this, tipo_, [this] { return dados(); });
  painel->fimDaListagem = [this] { fecharSePedido(); };

  auto clique = [this](ctl::Controlo* c, void (JanelaResumoFiltrado::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &JanelaResumoFiltrado::Botao1_Click);
  clique(Botao2, &JanelaResumoFiltrado::Botao2_Click);
  clique(Botao3, &JanelaResumoFiltrado::Botao3_Click);
  clique(Botao4, &JanelaResumoFiltrado::Botao4_Click);
  clique(Botao9, &JanelaResumoFiltrado::Botao9_Click);

  for (Imagem* im : {Image2, Image1}) im->lower();
}

void JanelaResumoFiltrado::prepararGrelha() {
  const bool dias = porDias();
  const QString grupo = dias ? QStringLiteral("Dia") : QStringLiteral("Semana Nº");
  const QString total = dias ? QStringLiteral("Total do Dia") : QStringLiteral("Total Semana");
  const QString receitas = QStringLiteral("Receitas"), despesas = QStringLiteral("Despesas"),
                resultados = QStringLiteral("Resultados");
  const QString topo[kColunas] = {grupo,    receitas,   receitas,   receitas,  despesas,
                                  despesas, despesas,   resultados, resultados, resultados};
  const QString titulos[kColunas] = {grupo,
                                     total,
                                     QStringLiteral("%"),
                                     QStringLiteral("Soma"),
                                     total,
                                     QStringLiteral("%"),
                                     QStringLiteral("Soma"),
                                     dias ? QStringLiteral("Resultado-Dia") : QStringLiteral("Resultado Sem."),
                                     QStringLiteral("%"),
                                     QStringLiteral("Soma")};
  const int* larguras = dias ? kLargurasDias : kLargurasSemanas;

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
  Grid2->setRow(1);
  Grid2->setCol(0);
}

void JanelaResumoFiltrado::carregar() {
  CursorEspera();
  prepararGrelha();
  const QString hoje = hojeTexto();
  Desde->setTexto(porDias() ? InicioSemana(hoje) : QStringLiteral("01-01-") + QString::number(plat::today().year()));
  Ate->setTexto(hoje);

  // Live accounts, sorted by their text; both lists alike.
  QStringList contas;
  for (const RegConta& c : LerContas(true))
    contas << c.Codigo.trimmed() + QStringLiteral(" - ") + c.Designacao.trimmed();
  std::sort(contas.begin(), contas.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (QComboBox* c : {Combo1, Combo2}) {
    QSignalBlocker b(c);
    c->clear();
    c->addItems(contas);
  }
  Combo1->setCurrentIndex(contas.isEmpty() ? -1 : 0);
  Combo2->setCurrentIndex(int(contas.size()) - 1);
  Combo_LostFocus(Combo1);
  Combo_LostFocus(Combo2);

  // Document types in file order; position p is type p + 1.
  const QStringList tipos = ListaTiposDocumento();
  for (QComboBox* c : {Doc1, Doc2}) {
    QSignalBlocker b(c);
    c->clear();
    c->addItems(tipos);
  }
  Doc1->setCurrentIndex(tipos.isEmpty() ? -1 : 0);
  Doc2->setCurrentIndex(int(tipos.size()) - 1);

  dispor();
  // The filter panel is open over the empty grid; its shadow is drawn once the window
  // shows, since it copies what the window shows.
  Frame1->show();
  Frame1->raise();
  CursorNormal();
}

relatorios::DadosQuadro JanelaResumoFiltrado::dados() const {
  relatorios::DadosQuadro d;
  d.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 2)));
  for (int r = 2; r < Grid2->Rows(); ++r) {
    QStringList l;
    for (int c = 0; c < kColunas; ++c) l << Grid2->TextMatrix(r, c);
    d.linhas.push_back(std::move(l));
  }
  d.desde = Desde->Texto();
  d.ate = Ate->Texto();
  return d;
}

// ---- the computation ---------------------------------------------------------------------

void JanelaResumoFiltrado::Botao2_Click() {
  // One run at a time: the read by day yields, and a listing of the panel may be yielding.
  if (ocupado_ || (painel && painel->ocupado())) return;
  if (!porDias()) {
    consultar(relatorios::Agrupamento::Semana);
    return;
  }
  (ChBx2->Pressed() ? Ler2 : Ler1)->click();
}

void JanelaResumoFiltrado::consultar(relatorios::Agrupamento agrupamento) {
  using namespace relatorios;
  if (ocupado_ || (painel && painel->ocupado())) return;
  {
    plat::RunGuard guarda(ocupado_);
    const bool dias = porDias();

    // The fields as they stand at the click, whatever is typed while the diary is read.
    // The upper code takes its "z" once: the fields then differ on the next run.
    QString contaAte = NConta2->Texto();
    if (AlargarContaAte(NConta1->Texto(), contaAte)) NConta2->setTexto(contaAte);

    FiltroResumo f;
    f.desde = Desde->Texto();
    f.ate = Ate->Texto();
    f.contaDe = NConta1->Texto();
    f.contaAte = contaAte;
    f.posicaoDe = Doc1->currentIndex();
    f.posicaoAte = Doc2->currentIndex();

    CursorEspera();
    if (dias) {
      janelas::BarraProgresso(INF, 0, 0);
      InfoLer->show();
      InfoLer->raise();
    }
    Grid2->setRows(2);
    if (dias) {
      QCoreApplication::processEvents();
      // A missing or zero counter cannot scale the bar: the last scale stays.
      const double contador = ContadorDiario();
      if (std::isfinite(contador) && contador > 0) escala_ = contador;
    }

    PedidoVarrimento p = PedidoFiltrado(f, agrupamento);
    if (dias) p.progresso = [this](double registo) { progresso(registo); };

    const QuadroResumo q = ResumoFiltrado(p);

    Grid2->setRedraw(false);
    // The date of a day is centred; a weekday's name and a week's number keep the default.
    Grid2->setColAlignment(0, agrupamento == Agrupamento::Dia ? plat::flexAlignCenterCenter : plat::flexAlignGeneral);
    Grid2->setRows(2 + int(std::min<size_t>(q.linhas.size(), size_t(1) << 30)));
    plat::LinhaGrelha linha;
    for (int i = 2; i < Grid2->Rows(); ++i) {
      linha.limpar();
      for (const QString& t : q.linhas[size_t(i - 2)].celulas) linha.celula(t);
      Grid2->setLinha(i, linha);
    }
    if (Grid2->Rows() > 2) Grid2->setTopRow(2);
    Grid2->setRedraw(true);

    if (InfoLer) InfoLer->hide();
    SB1->hide();
    Frame1->hide();
    CursorNormal();
  }
  fecharSePedido();
}

void JanelaResumoFiltrado::progresso(double registo) {
  if (!INF || !(escala_ > 0) || !std::isfinite(registo)) return;
  constexpr int kPassos = 1 << 20;
  const double parte = std::clamp(registo / escala_, 0.0, 1.0);
  janelas::BarraProgresso(INF, int(parte * kPassos), kPassos);
}

// ---- the other handlers ------------------------------------------------------------------

void JanelaResumoFiltrado::Botao3_Click() {
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

void JanelaResumoFiltrado::Botao4_Click() {
  if (ocupado_ || (painel && painel->ocupado())) return;
  painel->Esconder();
  janelas::Centrar(Frame1);
  janelas::MostrarPainel(SB1, Frame1, *this);
}

void JanelaResumoFiltrado::Botao9_Click() {
  if (ocupado_ || !painel || painel->ocupado()) return;
  Frame1->hide();
  if (painel->FramePrint) janelas::Centrar(painel->FramePrint);
  painel->Mostrar(SB1);
}

void JanelaResumoFiltrado::Botao1_Click() { close(); }

void JanelaResumoFiltrado::Combo_LostFocus(QComboBox* lista) {
  Txt* campo = lista == Combo1 ? NConta1 : lista == Combo2 ? NConta2 : nullptr;
  if (!campo) return;
  CursorEspera();
  campo->setTexto(codigoDaEntrada(lista->currentText()));
  CursorNormal();
}

void JanelaResumoFiltrado::Data_LostFocus(Txt* campo) {
  std::optional<int> s = plat::dateTextSerial(campo->Texto());
  if (!s) s = plat::dateSerial(plat::today());
  if (s) campo->setTexto(plat::dateText(*s));
}

bool JanelaResumoFiltrado::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::FocusOut && (obj == Combo1 || obj == Combo2)) Combo_LostFocus(static_cast<QComboBox*>(obj));
  return QWidget::eventFilter(obj, e);
}

// ---- layout, closing ------------------------------------------------------------------------

void JanelaResumoFiltrado::dispor() {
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
  BtImg* const botoes[3] = {Botao9, Botao4, Botao1};
  for (int i = 0; i < 3; ++i) botoes[i]->Move(std::max(0, kBotoesEsquerda[i] + dx), 120, kBotaoL, kBotaoA);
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

void JanelaResumoFiltrado::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!mostrada_ && Frame1->isVisible()) QTimer::singleShot(0, this, [this] {
      if (Frame1->isVisible()) janelas::MostrarPainel(SB1, Frame1, *this);
    });
  mostrada_ = true;
}

void JanelaResumoFiltrado::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (Lb2) dispor();
}

void JanelaResumoFiltrado::fecharSePedido() {
  if (fecharPedido_) QTimer::singleShot(0, this, &QWidget::close);
}

void JanelaResumoFiltrado::closeEvent(QCloseEvent* e) {
  // A run or a listing in progress finishes first; the window closes after it.
  if (ocupado_ || (painel && painel->ocupado())) {
    fecharPedido_ = true;
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}
