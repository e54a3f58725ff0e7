/*
 * Shows the chart of accounts as a tree with class totals below it, and panels for choosing a view
 * level and printing the balances. The constructor builds the controls and then loads the plan
 * once; the grid, the totals and the print all draw on that load. Both print buttons write a route
 * into the hidden Label2 and click it, and its handler builds the listing and sends it to the
 * printer or the preview. The printer's orientation lives outside the window: Combo3 changes it,
 * and Botao1 puts landscape back to portrait on leaving.
 */
#include "accounts/ziv11.h"

#include <QLabel>
#include <QPainter>

#include "accounts/arvorecontas.h"
#include "accounts/listagensplano.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/dialogoimpressora.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/vabvx.h"

namespace contas {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;

}  // namespace

Ziv11::Ziv11(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv11"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Visualizar o Plano de Contas"));
  plat::maximizar(*this);
  criarControlos();
  // Load: a step that fails is passed over.
  std::vector<ContaPlano> plano;
  // When CarregarPlano() throws, plano stays empty and the totals below are worked out from no
  // accounts. When only the tree fails, plano is already filled and the totals still cover it.
  try {
    plano = CarregarPlano(true);
    arvore_->Carregar(plano, comum::EstilosNivel());
  } catch (...) {
  }
  totaisPlano_ = TotaisClasses(plano);
  const std::array<QString, 6> textos = TextosTotais(totaisPlano_);
  const std::array<QString, 6> percentagens = PercentagensTotais(totaisPlano_);
  // The texts must come in the order of the titles in criarControlos(): 0 to 2 for all years, 3 to
  // 5 for the current year, each time revenue, expenses and result.
  for (size_t i = 0; i < 6; ++i) {
    totais_[i]->setText(textos[i]);
    percentagens_[i]->setText(percentagens[i]);
  }
  Combo1->addItems(ListaNiveis());
  Combo1->setCurrentIndex(0);
  Combo2->addItems(ListaNiveis());
  Combo2->setCurrentIndex(0);
  {
    // Combo3 is already connected to Combo3_Click(), and adding the first item to an empty combo
    // box makes it current. Unblocked, merely opening the window would set the printer's
    // orientation.
    const QSignalBlocker g(Combo3);
    Combo3->addItems({QStringLiteral("Vertical"), QStringLiteral("Horizontal")});
    Combo3->setCurrentIndex(0);
  }
  comum::CursorNormal();
}

// Defined here because the header only forward-declares ArvoreContas, and unique_ptr needs the
// complete type to delete it.
Ziv11::~Ziv11() = default;

void Ziv11::criarControlos() {
  using namespace janelas;
  LB1 = Painel(this, QStringLiteral("LB1"), QString(), 0, 0, kLargura, 735);
  LB2 = Painel(LB1, QStringLiteral("LB2"), QStringLiteral("Visualizar o Plano de Contas"), 60, 60, kLargura - 120,
               615, kFundoJanela);

  Lb3 = Painel(this, QStringLiteral("Lb3"), QString(), 120, 840, 9360, 6240);
  LB4 = Painel(Lb3, QStringLiteral("LB4"), QString(), 120, 120, 9120, 4320);
  Label5 = Rotulo(LB4, QStringLiteral("Label5"), QStringLiteral("Relação de Contas Existentes"), 2812, 60, 3495, 255,
                  kAzul, true);
  Label5->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  Grid1 = new plat::Grelha(LB4);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setSelectionMode(1);
  // The tree takes Grid1 by reference, so the grid has to be created first. On destruction the
  // tree goes before the grid, because members die before QWidget deletes its children.
  arvore_ = std::make_unique<ArvoreContas>(*Grid1, TipoArvore::Saldos);

  LV1 = Painel(Lb3, QStringLiteral("LV1"), QString(), 120, 4560, 6600, 1560, 0x00FFFFFF);
  const char* const titulos[6] = {"Receitas Gerais", "Despesas Gerais", "Resultado Geral",
                                  "Receitas do Ano", "Despesas do Ano", "Resultado do Ano"};
  const char* const nomesTotais[6] = {"TRecG", "TDespG", "ResG", "TRecA", "TDespA", "ResA"};
  const char* const nomesPerc[6] = {"PDG", "PCG", "PSG", "PDA", "PCA", "PSA"};
  for (int i = 0; i < 6; ++i) {
    // Three columns by two rows, in twips: i = 4 gives x = 120 + 1 * 2160 = 2280 and y = 120 + 1 *
    // 720 = 840, which puts "Despesas do Ano" under "Despesas Gerais".
    const int x = 120 + (i % 3) * 2160, y = 120 + (i / 3) * 720;
    Rotulo(LV1, QStringLiteral("Label%1").arg(20 + i), QString::fromUtf8(titulos[i]), x, y, 2040, 255, kAzul, true);
    totais_[size_t(i)] =
        Rotulo(LV1, QString::fromLatin1(nomesTotais[i]), QStringLiteral("0,00"), x, y + 270, 1440, 285, 0, true);
    totais_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totais_[size_t(i)]->setAutoFillBackground(true);
    percentagens_[size_t(i)] =
        Rotulo(LV1, QString::fromLatin1(nomesPerc[i]), QStringLiteral("100%"), x + 1500, y + 270, 540, 285, 0x000000C0, true);
    percentagens_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // These are second pointers to the same labels, in the order of nomesTotais and nomesPerc; a
  // change of order there has to be repeated here.
  TRecG = totais_[0], TDespG = totais_[1], ResG = totais_[2], TRecA = totais_[3], TDespA = totais_[4], ResA = totais_[5];
  PDG = percentagens_[0], PCG = percentagens_[1], PSG = percentagens_[2];
  PDA = percentagens_[3], PCA = percentagens_[4], PSA = percentagens_[5];

  Botao9 = BotaoSimples(Lb3, QStringLiteral("Botao9"), QStringLiteral("Imprimir o Plano"), 6960, 4620, 2280, 435);
  Botao12 = BotaoSimples(Lb3, QStringLiteral("Botao12"), QStringLiteral("Visualizar Contas"), 6960, 5100, 2280, 435);
  Botao1 = BotaoSimples(Lb3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 6960, 5580, 2280, 435);

  FrameVer = Painel(this, QStringLiteral("FrameVer"), QStringLiteral("Visualizar o Plano de Contas"), 2400, 2640, 4800,
                    1800);
  Rotulo(FrameVer, QStringLiteral("Label14"), QStringLiteral("Visualizar o Plano de Contas até ao Nível:"), 120, 600,
         3000, 255);
  Combo2 = Lista(FrameVer, QStringLiteral("Combo2"), {}, 3180, 560, 1500, 315);
  Botao10 = BotaoSimples(FrameVer, QStringLiteral("Botao10"), QStringLiteral("Cancelar"), 1800, 1140, 1335, 435);
  Botao5 = BotaoSimples(FrameVer, QStringLiteral("Botao5"), QStringLiteral("Visualizar Contas"), 3240, 1140, 1440, 435);
  FrameVer->hide();

  FramePrint = Painel(this, QStringLiteral("FramePrint"), QString(), 1800, 1920, 6000, 3120);
  LV2 = Painel(FramePrint, QStringLiteral("LV2"), QStringLiteral("Imprimir o Plano de Contas"), 60, 60, 5880, 375,
               kFundoJanela);
  Rotulo(FramePrint, QStringLiteral("Label3"), QStringLiteral("Imprimir Plano até ao Nível:"), 240, 640, 2520, 255);
  Combo1 = Lista(FramePrint, QStringLiteral("Combo1"), {}, 2880, 600, 2160, 315);
  Rotulo(FramePrint, QStringLiteral("Label15"), QStringLiteral("Orientação da Impressão...:"), 240, 1060, 2520, 255);
  Combo3 = Lista(FramePrint, QStringLiteral("Combo3"), {}, 2880, 1020, 2160, 315);
  LV3 = Painel(FramePrint, QStringLiteral("LV3"), QString(), 240, 1500, 5520, 675);
  Label12 = Rotulo(LV3, QStringLiteral("Label12"), QStringLiteral("A processar impressão. Aguarde..."), 120, 45, 5280,
                   255);
  Label12->setAlignment(Qt::AlignCenter);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), LV3);
  Picture1->setBackColor(0x00004000);
  Picture1->Move(120, 330, 5280, 240);
  LV3->hide();
  Botao2 = BotaoSimples(FramePrint, QStringLiteral("Botao2"), QStringLiteral("Imprimir o Plano"), 240, 2400, 1335, 495);
  Botao3 = BotaoSimples(FramePrint, QStringLiteral("Botao3"), QStringLiteral("Ver Antes"), 1665, 2400, 1335, 495);
  Botao4 = BotaoSimples(FramePrint, QStringLiteral("Botao4"), QStringLiteral("Propriedades da Impressora"), 3090, 2400,
                        1335, 495);
  Botao8 = BotaoSimples(FramePrint, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 4515, 2400, 1245, 495);
  Label2 = new plat::RotuloOculto(QStringLiteral("Label2"), QStringLiteral("0"), FramePrint);
  connect(Label2, &plat::RotuloOculto::clicked, this, [this] { Label2_Click(); });
  FramePrint->hide();

  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16 s) { Grid1_KeyDown(k, s); });
  connect(Combo3, &QComboBox::currentIndexChanged, this, [this] { Combo3_Click(); });
  const std::pair<ctl::Botao*, void (Ziv11::*)()> cliques[] = {
      {Botao1, &Ziv11::Botao1_Click}, {Botao2, &Ziv11::Botao2_Click},   {Botao3, &Ziv11::Botao3_Click},
      {Botao4, &Ziv11::Botao4_Click}, {Botao5, &Ziv11::Botao5_Click},   {Botao8, &Ziv11::Botao8_Click},
      {Botao9, &Ziv11::Botao9_Click}, {Botao10, &Ziv11::Botao10_Click}, {Botao12, &Ziv11::Botao12_Click}};
  // f is a loop variable and the connection outlives the loop, so the lambda keeps its own copy of
  // the member pointer.
  for (auto [b, f] : cliques) connect(b, &ctl::Controlo::Click, this, [this, f = f] { (this->*f)(); });
  for (ctl::Botao* b : {Botao1, Botao9, Botao5})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& tecla, qint16&) { moverComTecla(b, tecla); });
  dispor();
}

// Places the controls from their design coordinates plus the excess dx and dy, so repeated calls
// do not add up. A window of 12000 by 9000 twips gives dx = 2400 and dy = 1800: the grid grows to
// 11280 by 5640 and LV1 moves to 2520, 6360. A window below the design size gives 0 and keeps the
// design layout.
void Ziv11::dispor() {
  const int largura = plat::pixelsToTwips(width()), altura = plat::pixelsToTwips(height());
  const int dx = std::max(0, largura - kLargura), dy = std::max(0, altura - kAltura);
  LB1->Move(0, 0, kLargura + dx, 735);
  LB2->Move(60, 60, kLargura - 120 + dx, 615);
  Lb3->Move(120, 840, 9360 + dx, 6240 + dy);
  LB4->Move(120, 120, 9120 + dx, 4320 + dy);
  Grid1->setGeometry(plat::twipsRect(120, 360, 8880 + dx, 3840 + dy));
  const int larguraRotulo = plat::pixelsToTwips(Label5->width());
  Label5->move(plat::twipsToPixels((9120 + dx) / 2 - larguraRotulo / 2), Label5->y());
  LV1->Move(120 + dx, 4560 + dy, 6600, 1560);
  Botao9->Move(6960 + dx, 4620 + dy, 2280, 435);
  Botao12->Move(6960 + dx, 5100 + dy, 2280, 435);
  Botao1->Move(6960 + dx, 5580 + dy, 2280, 435);
  janelas::Centrar(FrameVer);
  janelas::Centrar(FramePrint);
}

void Ziv11::Grid1_DblClick() { arvore_->AlternarRamo(); }

void Ziv11::Grid1_KeyPress(qint16& tecla) {
  if (tecla == 13 && arvore_->SeguinteEDescendente()) arvore_->AlternarRamo();
}

void Ziv11::Grid1_KeyDown(qint16& tecla, qint16 shift) {
  // 40 is the Down arrow, and the mask must be exactly 1, Shift alone; a plain Down arrow is not
  // touched here.
  if (tecla == 40 && shift == 1) Botao9->SetFocus();
}

void Ziv11::Botao12_Click() {
  FrameVer->show();
  FrameVer->raise();
}

void Ziv11::Botao10_Click() { FrameVer->hide(); }

void Ziv11::Botao5_Click() {
  // currentIndex() is -1 when the list is empty, which is taken as the first level.
  arvore_->VerNivel(std::max(0, Combo2->currentIndex()));
  FrameVer->hide();
}

void Ziv11::Botao9_Click() {
  FramePrint->show();
  FramePrint->raise();
}

void Ziv11::Botao8_Click() { FramePrint->hide(); }

void Ziv11::Botao4_Click() {
  // This runs from a Qt signal, and an exception must not escape into the event loop; a printer
  // error ends here without a message.
  try {
    impressao::ConfigurarImpressoraActual(this);
  } catch (...) {
  }
}

// A print being written keeps the route it was given.
void Ziv11::Botao2_Click() {
  if (ocupado()) return;
  // The caption goes first because Label2_Click() takes its route from it, and reads it only after
  // the listing has been written. That late reading is why the busy test above is needed.
  Label2->setCaption(QStringLiteral("0"));
  Label2->click();
}

void Ziv11::Botao3_Click() {
  if (ocupado()) return;
  Label2->setCaption(QStringLiteral("1"));
  Label2->click();
}

// Acts as soon as the choice changes, not when printing starts: "Vertical" sets 1 and "Horizontal"
// sets 2. An index of -1 leaves the printer alone.
void Ziv11::Combo3_Click() {
  try {
    if (Combo3->currentIndex() == 0) impressao::DefinirOrientacaoImpressora(1);
    else if (Combo3->currentIndex() == 1) impressao::DefinirOrientacaoImpressora(2);
  } catch (...) {
  }
}

void Ziv11::Botao1_Click() {
  if (emCurso()) return;
  comum::CursorEspera();
  try {
    // The setting outlives the window, so landscape is turned back to portrait for whatever prints
    // next; another value is kept.
    if (impressao::OrientacaoImpressora() == 2) impressao::DefinirOrientacaoImpressora(1);
  } catch (...) {
  }
  hide();
  comum::CursorNormal();
  close();
}

void Ziv11::Label2_Click() {
  // A close asked during the print is done at its end.
  correr([this] {
    comum::CursorEspera();
    LV3->show();
    janelas::BarraProgresso(Picture1, 0, 1);
    DadosImpressaoSaldos dados;
    dados.linhas = arvore_->Linhas();
    dados.totais = totaisPlano_;
    // Read once, so that the layout, the printer setting and the preview caption agree even if
    // Combo3 changes meanwhile.
    const bool paisagem = Combo3->currentIndex() == 1;
    const impressao::ResultadoListagem r =
        ImprimirSaldosContas(dados, std::max(0, Combo1->currentIndex()), paisagem,
                             [this](int linha, int linhas) { janelas::BarraProgresso(Picture1, linha, linhas); });
    if (r.ok && r.paginas > 0) {
      if (Label2->caption().trimmed() == QLatin1String("0")) {
        // Combo3_Click() may never have run, or may have failed unseen, so the printer is set
        // again to the orientation the spool was laid out for.
        impressao::DefinirOrientacaoImpressora(paisagem ? 2 : 1);
        impressao::ImprimirSpoolImpressoraActual(r.spool, 1, r.paginas);
      } else {
        QList<qint16> paginas;
        for (qint16 p = 1; p <= r.paginas; ++p) paginas << p;
        impressao::VaBvx* v = impressao::VaBvx::Abrir(r.spool, paginas, QString(), 0);
        // Abrir() can return null. The caption of Portrait receives "1" for landscape and "0" for
        // portrait.
        if (v) v->Portrait->setCaption(paisagem ? QStringLiteral("1") : QStringLiteral("0"));
      }
    }
    LV3->hide();
    comum::CursorNormal();
  });
}

// Left, Right and Up (37, 39, 38) move the focus by the table; other keys, Down included, have no
// target. From Botao9 the Right arrow leads to Botao5, which sits on FrameVer, so it does nothing
// until that panel is open.
void Ziv11::moverComTecla(ctl::Botao* origem, qint16 tecla) {
  struct Destinos {
    ctl::Botao* b;
    QWidget *esq, *dir, *cima;
  };
  const Destinos tabela[] = {{Botao1, Botao4, Botao9, Grid1}, {Botao9, Botao1, Botao5, Grid1}, {Botao5, Botao9, Botao2, Grid1}};
  QWidget* alvo = nullptr;
  for (const Destinos& d : tabela)
    if (d.b == origem) alvo = tecla == 37 ? d.esq : tecla == 39 ? d.dir : tecla == 38 ? d.cima : nullptr;
  // A target on a hidden panel cannot take the focus.
  if (alvo && alvo->isVisibleTo(this) && alvo->isEnabled()) alvo->setFocus(Qt::OtherFocusReason);
}

}  // namespace contas
