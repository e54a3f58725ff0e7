/*
 * Shows one bank account as a card with balances, bank cards and cheque book, chosen from a list
 * that is either large and centred or docked at the bottom. conta_ ties it together: choosing a
 * row sets it, Botao6_Click clears it to 0 for a new account, and Botao5_Click creates or rewrites
 * according to it. The record panel's height tells viewing from entering, so Enter in the holder's
 * box searches in one state and only moves on in the other. The card and cheque panels float above
 * and load and save by conta_ on their own.
 */
#include "bank/bnk01.h"

#include <QComboBox>
#include <QLabel>

#include "janelas/janelas.h"
#include "bank/janelasbanco.h"
#include "bank/ficheiros/nibconta.h"
#include "bank/ficheiros/saldosconta.h"
#include "cash/janelascaixa.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/base/moldura.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/limitecampo.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace banco {

namespace {

// Controls are placed in twips for this size; dispor adds the difference between it and the
// window's real size.
constexpr int kLargura = 12000;  // the inner size the window is laid out for (twips)
constexpr int kAltura = 9000;
// Colours are written 0x00BBGGRR, with blue in the high byte and red in the low one.
constexpr quint32 kFundo = 0x00C2DFE7;
constexpr quint32 kCorVer = 0x00D0E6EC;     // viewing, and the design colour
constexpr quint32 kCorEditar = 0x00DDF0F0;  // entering or changing
constexpr quint32 kNotaCorrectoFundo = 0x0048FFAC;
// Only the low byte is set, which makes it pure red.
constexpr quint32 kNotaIncorrectoFundo = 0x000000FF;
// Gravar and Cancelar start at 5340 in the record panel and are 495 high, so they end at 5835. At
// 5280 the panel cuts them off and at 6000 it shows them. The height is therefore also the state
// that aEditar reads.
constexpr int kAlturaRegisto = 5280, kAlturaEdicao = 6000;
// At least one whole digit and two decimals, so a zero balance still shows as a figure.
const QString kValor = QStringLiteral("###,##0.00");

const QString kVerConta = QStringLiteral("Visualizar uma Conta Bancária");

constexpr janelas::CoresBotao kCoresBotao{.fundo = kCorVer};

// A figure as the form writes it; out of the currency's range nothing is shown wrong: the
// sums are held at their limits by the currency type.
QString figura(plat::Currency v) { return plat::Format(v.toDouble(), kValor); }

// The account code a list row keeps (its RowData); 0 for anything that names no account.
qint16 codigoDaLinha(qint64 codigo) { return codigo < 1 || codigo > kCodigoContaMaximo ? 0 : qint16(codigo); }

}  // namespace

// Creates the controls first, then loads into them the strip, the account types and the list. With
// a counter above zero the list opens large and sorted; otherwise it starts docked, leaving the
// empty card in view.
BNK01::BNK01(QWidget* parent) : JanelaTrabalho(parent) {
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("BNK01"), kLargura + 15, kAltura + 15, kFundo);
  setWindowTitle(QStringLiteral("Ficha de Conta Bancária"));
  criarControlos();
  // The load: a step that fails is passed over and the window still opens.
  comum::CursorEspera();
  const QImage faixa = FaixaBanco();
  for (plat::Imagem* i : image1_) i->setPicture(faixa);
  // criarLista places the list at 12000, just past the right edge of the layout; this brings it
  // back inside.
  Frame1->setLeft(120);
  tipos_ = LerTiposConta();
  for (const TipoConta& t : tipos_) Combo1->addItem(t.entrada);
  // The combo's entries stand in the order of tipos_, so an index into one is an index into the
  // other. With no types loaded, nothing is selected.
  Combo1->setCurrentIndex(tipos_.empty() ? -1 : 0);
  // A counter that cannot be read lists no account and says so once the window is laid out.
  QString naoLido;
  const double contador = LerContadorContas(&naoLido);
  preencherLista();
  dispor();
  if (contador > 0) {
    abrirListaGrande();
    // Column 2 is the bank and ordenar carries on into column 3, so accounts of the same bank
    // follow each other by holder.
    ordenar(2);
  } else {
    acoplarLista();
  }
  // Stays hidden until Botao6_Click or Botao4_Click first shows it; until then Botao_KeyDown steps
  // past it.
  Botao5->hide();
  comum::CursorNormal();
  if (!naoLido.isEmpty()) plat::MsgBox(naoLido, plat::vbCritical);
}

// An index outside the array gives null, so the caller has to test the result. The four card
// getters below keep the same rule with kCartoesPorConta as their limit.
plat::Imagem* BNK01::Image1(int i) const { return i >= 0 && i < 2 ? image1_[size_t(i)] : nullptr; }
ctl::Txt* BNK01::CardNumber(int i) const { return i >= 0 && i < kCartoesPorConta ? cardNumber_[size_t(i)] : nullptr; }
ctl::Txt* BNK01::CardDate(int i) const { return i >= 0 && i < kCartoesPorConta ? cardDate_[size_t(i)] : nullptr; }
ctl::Txt* BNK01::CardPhone(int i) const { return i >= 0 && i < kCartoesPorConta ? cardPhone_[size_t(i)] : nullptr; }
ctl::Txt* BNK01::CardObs(int i) const { return i >= 0 && i < kCartoesPorConta ? cardObs_[size_t(i)] : nullptr; }

// No separate flag exists: abrirPainelRegisto raises the panel to 6000 and fecharPainelRegisto
// puts it back to 5280. Any other code that changes this height also changes the state.
bool BNK01::aEditar() const { return FR1->Height() >= kAlturaEdicao; }

// ---- controls ------------------------------------------------------------------------------

void BNK01::criarControlos() {
  using namespace janelas;
  for (int i = 0; i < 2; ++i) {
    image1_[size_t(i)] = new plat::Imagem(QStringLiteral("Image1(%1)").arg(i), this);
    image1_[size_t(i)]->setStretch(true);
  }
  Abre = new plat::RotuloOculto(QStringLiteral("Abre"), QStringLiteral("0"), this);
  // A caption of 1 acts like pressing Botao6. That handler sets the caption back to 0, so a later
  // 1 is a change again and opens another new record.
  connect(Abre, &plat::RotuloOculto::captionChanged, this, [this](const QString& c) {
    bool ok = false;
    // ok is tested second on purpose: && evaluates the call on its left first, and that call fills
    // ok.
    if (plat::parseNumber(c, &ok) == 1 && ok) Botao6_Click();
  });

  INFO = janelas::Titulo(this, QStringLiteral("INFO"), QStringLiteral("Visualizar uma Ficha de Conta Bancária"), 120,
                         120, 11775, 375, 14.25, janelas::kFundoPainel, false);
  BtImg5 = BotaoImagem(INFO, QStringLiteral("BtImg5"), QStringLiteral("Ajuda"), 10620, 30, 1095, 315);

  criarRegisto();
  criarSaldos();

  LA3 = Painel(this, QStringLiteral("LA3"), QString(), 10200, 720, 1695, 8175);
  Botao2 = janelas::BotaoSimples(LA3, QStringLiteral("Botao2"), QStringLiteral("Cartões da Conta"), 60, 120, 1455, 615,
                                 kCoresBotao);
  Botao3 = janelas::BotaoSimples(LA3, QStringLiteral("Botao3"), QStringLiteral("Gerir Nº(s) Cheque"), 60, 840, 1575,
                                 615, kCoresBotao);
  BtImg4 = BotaoImagem(LA3, QStringLiteral("BtImg4"), QStringLiteral("Extracto de Conta"), 60, 1560, 1575, 615);
  Botao6 = janelas::BotaoSimples(LA3, QStringLiteral("Botao6"), QStringLiteral("Abrir Nova Ficha"), 60, 4320, 1575, 615,
                                 kCoresBotao);
  Botao4 = janelas::BotaoSimples(LA3, QStringLiteral("Botao4"), QStringLiteral("Alterar Ficha"), 60, 5040, 1575, 615,
                                 kCoresBotao);
  Botao8 = janelas::BotaoSimples(LA3, QStringLiteral("Botao8"), QStringLiteral("Relação de Contas"), 60, 5760, 1575,
                                 615, kCoresBotao);
  Botao1 =
      janelas::BotaoSimples(LA3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 60, 7440, 1575, 615, kCoresBotao);

  SB1 = CaixaSombra(this);
  criarLista();
  criarCartoes();
  criarLivroCheques();

  // The table copies the button pointers as they stand now, so it has to come after the calls
  // above that create them.
  const std::pair<ctl::Controlo*, void (BNK01::*)()> cliques[] = {
      {Btimg1, &BNK01::Btimg1_Click},   {BtImg2, &BNK01::BtImg2_Click},   {Botao6, &BNK01::Botao6_Click},
      {Botao4, &BNK01::Botao4_Click},   {Botao5, &BNK01::Botao5_Click},   {BtImg3, &BNK01::BtImg3_Click},
      {Botao8, &BNK01::Botao8_Click},   {Botao2, &BNK01::Botao2_Click},   {Botao11, &BNK01::Botao11_Click},
      {Botao10, &BNK01::Botao10_Click}, {Botao3, &BNK01::Botao3_Click},   {Botao12, &BNK01::Botao12_Click},
      {Botao13, &BNK01::Botao13_Click}, {BtImg4, &BNK01::BtImg4_Click},   {BtImg5, &BNK01::BtImg5_Click},
      {Botao1, &BNK01::Botao1_Click}};
  for (auto [b, f] : cliques)
    connect(b, &ctl::Controlo::Click, this, [this, f = f] { (this->*f)(); });
  // Seven buttons share one handler, so each passes itself along: Botao_KeyDown needs to know
  // which button the arrow key left.
  for (ctl::Botao* b : {Botao1, Botao2, Botao3, Botao6, Botao4, Botao5, Botao8})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });
}

void BNK01::criarRegisto() {
  using namespace janelas;
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 120, 720, 6975, kAlturaRegisto, kCorVer);
  // The legend takes the same top as its box and is lowered by 45 twips to bring the two texts
  // level, so a row has one top value for both.
  auto legenda = [&](const QString& nome, const QString& texto, int left, int top, int width) {
    return Rotulo(FR1, nome, texto, left, top + 45, width, 255);
  };
  auto campo = [&](const QString& nome, int left, int top, int width) {
    return CaixaTexto(FR1, nome, left, top, width, 315, false);
  };
  constexpr int x = 1920, largura = 4935;
  legenda(QStringLiteral("Label1"), QStringLiteral("Nº da Conta...........:"), 120, 240, 1740);
  Txt1 = campo(QStringLiteral("Txt1"), x, 240, 2415);
  Txt1->setAlinhamento(2);
  Txt1->setAplicarFoco(true);
  legenda(QStringLiteral("Label3"), QStringLiteral("Tipo de Conta........:"), 120, 600, 1740);
  // Created empty; the constructor fills it once the types have been read.
  Combo1 = Lista(FR1, QStringLiteral("Combo1"), {}, x, 600, 3255, 315);
  legenda(QStringLiteral("Label4"), QStringLiteral("Nome do Titular.....:"), 120, 960, 1740);
  Txt3 = campo(QStringLiteral("Txt3"), x, 960, largura);
  Txt3->setAplicarFoco(true);
  legenda(QStringLiteral("Label5"), QStringLiteral("Nome do 2ºTitular..:"), 120, 1320, 1740);
  Txt4 = campo(QStringLiteral("Txt4"), x, 1320, largura);
  legenda(QStringLiteral("Label6"), QStringLiteral("Nome do Banco.....:"), 120, 1680, 1740);
  Txt5 = campo(QStringLiteral("Txt5"), x, 1680, largura);
  legenda(QStringLiteral("Label7"), QStringLiteral("Morada..................:"), 120, 2040, 1740);
  Txt6 = campo(QStringLiteral("Txt6"), x, 2040, largura);
  legenda(QStringLiteral("Label8"), QStringLiteral("Localidade.............:"), 120, 2400, 1740);
  Txt7 = campo(QStringLiteral("Txt7"), x, 2400, largura);
  legenda(QStringLiteral("Label9"), QStringLiteral("Dependência.........:"), 120, 2760, 1740);
  Txt8 = campo(QStringLiteral("Txt8"), x, 2760, 2535);
  legenda(QStringLiteral("Label10"), QStringLiteral("Telefone...:"), 4560, 2760, 840);
  Txt10 = campo(QStringLiteral("Txt10"), 5460, 2760, 1395);
  legenda(QStringLiteral("Label11"), QStringLiteral("Gestor da Conta.....:"), 120, 3120, 1740);
  Txt9 = campo(QStringLiteral("Txt9"), x, 3120, 2535);
  legenda(QStringLiteral("Label12"), QStringLiteral("Fax...........:"), 4560, 3120, 840);
  Txt11 = campo(QStringLiteral("Txt11"), 5460, 3120, 1395);
  legenda(QStringLiteral("Label13"), QStringLiteral("E-mail.....................:"), 120, 3480, 1740);
  Txt12 = campo(QStringLiteral("Txt12"), x, 3480, largura);

  // The NIB in four parts, each headed, joined by "+".
  legenda(QStringLiteral("Label14"), QStringLiteral("NIB........................:"), 120, 4080, 1740);
  // caixa is the address of the window's own pointer, which lets the loop create each box and
  // store it in its member in one pass.
  struct Parte {
    ctl::Txt** caixa;
    const char* nome;
    const char* cabeca;
    int left, width;
    const char* formato;
  };
  const Parte partes[] = {{&Txt2, "Txt2", "B A N C O", x, 855, "0000"},
                          {&Txt13, "Txt13", "B A L C Ã O", 2940, 855, "0000"},
                          {&Txt14, "Txt14", "Nº  D A   C O N T A ", 3960, 1695, "00000000000"},
                          {&Txt15, "Txt15", "D . C .", 5820, 615, "00"}};
  // The numbering runs on through both loops: headings take Label15 to Label18 and the plus signs
  // Label19 to Label21. The explicit names that follow begin at Label23, so a part added here
  // could run into them.
  int n = 15;
  for (const Parte& p : partes) {
    ctl::Txt* t = CaixaTexto(FR1, QString::fromLatin1(p.nome), p.left, 4080, p.width, 315, true);
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
    t->setValNum(true);
    t->setFormatarNum(QString::fromLatin1(p.formato));
    *p.caixa = t;
    // The heading reaches 60 twips beyond its box on either side, which leaves room for the spaced
    // letters.
    QLabel* c = Rotulo(FR1, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(p.cabeca), p.left - 60, 3840,
                       p.width + 120, 225);
    c->setAlignment(Qt::AlignCenter);
    QFont f = c->font();
    f.setPointSizeF(6.75);
    c->setFont(f);
  }
  // Each plus sign fits the gap between two boxes. The first box ends at 1920 + 855 = 2775 and the
  // next starts at 2940, so a sign 135 wide placed at 2790 ends at 2925. Moving or widening a box
  // means moving its sign.
  for (int left : {2790, 3810, 5670}) {
    QLabel* mais = Rotulo(FR1, QStringLiteral("Label%1").arg(n++), QStringLiteral("+"), left, 4110, 135, 255);
    mais->setAlignment(Qt::AlignCenter);
  }
  legenda(QStringLiteral("Label23"), QStringLiteral("IBAN.....................:"), 120, 4440, 1740);
  Txt18 = campo(QStringLiteral("Txt18"), x, 4440, 3615);
  legenda(QStringLiteral("Label24"), QStringLiteral("BIC / SWIFT.........:"), 120, 4800, 1740);
  Txt19 = campo(QStringLiteral("Txt19"), x, 4800, 3615);
  Label2 = Rotulo(FR1, QStringLiteral("Label2"), QString(), 5640, 4440, 1215, 255, janelas::kAzul, true);
  Label2->setAlignment(Qt::AlignCenter);
  // mostrarAvisoNIB colours the notice through its palette; the background colour is painted only
  // with this switched on.
  Label2->setAutoFillBackground(true);
  Label2->hide();

  // What is typed is what is stored: each box holds its field's width.
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NumeroConta>(*Txt1);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NomeTitular>(*Txt3);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NomeTitular2>(*Txt4);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NomeBanco>(*Txt5);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::Morada>(*Txt6);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::Localidade>(*Txt7);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::Dependencia>(*Txt8);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::GestorConta>(*Txt9);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::Telefone>(*Txt10);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::Fax>(*Txt11);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::Email>(*Txt12);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NibBanco>(*Txt2);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NibBalcao>(*Txt13);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NibConta>(*Txt14);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::NibDigitos>(*Txt15);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::IBAN>(*Txt18);
  ctl::LimitarAoCampo<kRegContaBancaria, &RegContaBancaria::BIC>(*Txt19);

  BtImg3 = janelas::BotaoImagem(FR1, QStringLiteral("BtImg3"), QStringLiteral("Cancelar"), 3840, 5340, 1455, 495);
  Botao5 = janelas::BotaoSimples(FR1, QStringLiteral("Botao5"), QStringLiteral("Gravar"), 5400, 5340, 1455, 495,
                                 kCoresBotao);

  // The window sees Enter first: it moves the focus along the record panel's order; the
  // check-digit box hands on to the IBAN itself.
  cadeiaEnter_ = {Txt1, Txt3, Txt4, Txt5, Txt6, Txt7, Txt8, Txt9, Txt10, Txt11, Txt12, Txt2, Txt13, Txt14, Txt15,
                  Txt18, Txt19};
  // Qt calls slots in the order they were connected, so this step runs before the box's own
  // handler below. On Enter in Txt1 the focus moves on first and Txt1_KeyPress searches
  // afterwards.
  for (ctl::Txt* t : cadeiaEnter_)
    connect(t, &ctl::Controlo::KeyPress, this, [this, t](qint16& k) {
      if (k == 13 && t != Txt15) avancarEnter(t);
    });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Txt3, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt3_KeyPress(k); });
  connect(Txt2, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt2_KeyPress(k); });
  connect(Txt13, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt13_KeyPress(k); });
  connect(Txt14, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt14_KeyPress(k); });
  connect(Txt15, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt15_KeyPress(k); });
  connect(Txt2, &ctl::Controlo::LostFocus, this, [this] { Txt2_LostFocus(); });
  connect(Txt13, &ctl::Controlo::LostFocus, this, [this] { Txt13_LostFocus(); });
  connect(Txt14, &ctl::Controlo::LostFocus, this, [this] { Txt14_LostFocus(); });
  connect(Txt15, &ctl::Controlo::LostFocus, this, [this] { Txt15_LostFocus(); });
  for (ctl::Txt* t : {Txt18, Txt19}) connect(t, &ctl::Controlo::GotFocus, this, [this] { Label2->hide(); });
}

void BNK01::criarSaldos() {
  using namespace janelas;
  La5 = Painel(this, QStringLiteral("La5"), QString(), 7200, 720, 2895, 5175, kCorVer);
  // Each block carries the addresses of its three figure members, so one loop creates and stores
  // all nine.
  struct Bloco {
    const char* cabeca;
    int top;
    ctl::Nimbreluro** figuras[3];
    const char* nomes[3];
  };
  const Bloco blocos[] = {{"Movimentos Gerais", 90, {&DebG, &CreG, &SalG}, {"DebG", "CreG", "SalG"}},
                          {"Movimentos do Ano", 1290, {&DebA, &CreA, &SalA}, {"DebA", "CreA", "SalA"}},
                          {"Movimentos do Mês", 2490, {&DebM, &CreM, &SalM}, {"DebM", "CreM", "SalM"}}};
  static const char* const kLegendas[3] = {"Débitos..:", "Créditos.:", "Saldo.....:"};
  // Every block uses four labels, one heading and three legends: Label30 to Label33, then 34 to
  // 37, then 38 to 41. The two large totals take 42 and 43 from the same counter.
  int n = 30;
  for (const Bloco& b : blocos) {
    QLabel* c = Rotulo(La5, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(b.cabeca), 120, b.top, 2655, 255,
                       kAzul, true);
    c->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 3; ++i) {
      // Rows stand 300 apart below the heading. The block at 2490 has them at 2790, 3090 and 3390;
      // the last ends at 3660, just above the first large total at 3690.
      const int top = b.top + 300 + 300 * i;
      Rotulo(La5, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(kLegendas[i]), 120, top + 15, 1035, 255);
      *b.figuras[i] = janelas::Valor(La5, QString::fromLatin1(b.nomes[i]), 1200, top, 1575, 270);
      (*b.figuras[i])->Font()->setSize(10);
    }
  }
  // Builds a heading with one large figure beneath it. The font size set here lasts, because
  // mostrarSaldos changes the size of the nine smaller figures only.
  auto grande = [&](const char* cabeca, const char* nome, int top, quint32 cor) {
    QLabel* c = Rotulo(La5, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(cabeca), 120, top, 2655, 255,
                       kAzul, true);
    c->setAlignment(Qt::AlignCenter);
    ctl::Nimbreluro* f = janelas::Valor(La5, QString::fromLatin1(nome), 120, top + 255, 2655, 375, 2);
    f->Font()->setName(QStringLiteral("Verdana"));
    f->Font()->setSize(14.25);
    f->setForeColor(cor);
    return f;
  };
  SalT = grande("Saldo Contabilístico", "SalT", 3690, 0x00800000);
  SaldoDis = grande("Saldo Disponível", "SaldoDis", 4380, 0x00FF0000);
}

void BNK01::criarLista() {
  using namespace janelas;
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 12000, 960, 9975, 7215);
  Nimbreluro1 = Painel(Frame1, QStringLiteral("Nimbreluro1"),
                       QStringLiteral("Seleccione a conta bancária para ver a ficha"), 120, 120, 9735, 375, kFundo);
  La6 = Painel(Frame1, QStringLiteral("La6"), QString(), 120, 600, 9735, 5775);
  Grid1 = new plat::Grelha(La6);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(15, 15, 9705, 5745));
  Grid1->setSelectionMode(1);
  QFont fonte(QStringLiteral("MS Sans Serif"));
  fonte.setPointSizeF(8.25);
  Grid1->setFont(fonte);
  BtImg2 = BotaoImagem(Frame1, QStringLiteral("BtImg2"), QStringLiteral("Cancelar"), 6720, 6480, 1455, 615);
  Btimg1 = BotaoImagem(Frame1, QStringLiteral("Btimg1"), QStringLiteral("Confirmar"), 8280, 6480, 1455, 615);

  // One row is kept for the headings, so accounts start at row 1 and a row count of 1 means an
  // empty list.
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("CodInt|<Nº Conta|<Banco|<Titular"));
  Grid1->setFixedCols(0);
  // The internal code is visible to the developer only. For other operators the column has width
  // 0, and choosing still works because the code is taken from the row's data and not from this
  // cell.
  Grid1->setColWidth(0, EOperadorProgramador(janelas::LegendaOperador()) ? 500 : 0);
  Grid1->setColWidth(1, 1500);
  Grid1->setColWidth(2, 4500);
  Grid1->setColWidth(3, 4500);
  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });
}

void BNK01::criarCartoes() {
  using namespace janelas;
  Frame2 = Painel(this, QStringLiteral("Frame2"), QString(), 0, 0, 10095, 5655);
  janelas::Titulo(Frame2, QStringLiteral("Nimbreluro7"), QStringLiteral("Cartões da Conta Bancária"), 120, 120, 9855,
                  375, 14.25, janelas::kFundoPainel, false);
  // Describes one column of card boxes. caixas is the member array that receives them and largura
  // the number of characters each box accepts, which is not the same as width, its size in twips.
  struct Coluna {
    const char* cabeca;
    const char* nome;
    int left, width;
    std::array<ctl::Txt*, kCartoesPorConta>* caixas;
    int largura;
  };
  const Coluna colunas[] = {{"Nº do Cartão", "CardNumber", 120, 2415, &cardNumber_, 31},
                            {"Data Validade", "CardDate", 2640, 1095, &cardDate_, 10},
                            {"Telefone útil", "CardPhone", 3840, 1815, &cardPhone_, 20},
                            {"Observações", "CardObs", 5760, 4215, &cardObs_, 50}};
  int n = 50;
  for (const Coluna& c : colunas) {
    QLabel* cab = Rotulo(Frame2, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(c.cabeca), c.left, 780,
                         c.width, 255, kAzul, true);
    cab->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < kCartoesPorConta; ++i) {
      // Rows stand 360 apart with boxes 315 high, so the first two are at 1080 and 1440. The row
      // index appears in the control's name and is also its place in the array.
      ctl::Txt* t = CaixaTexto(Frame2, QStringLiteral("%1(%2)").arg(QString::fromLatin1(c.nome)).arg(i), c.left,
                          1080 + 360 * i, c.width, 315, false);
      t->setMaxLength(c.largura);
      // Comparing the array's address picks out the date column, the one column that is centred.
      if (c.caixas == &cardDate_) t->setAlinhamento(2);
      (*c.caixas)[size_t(i)] = t;
    }
  }
  Botao11 = janelas::BotaoSimples(Frame2, QStringLiteral("Botao11"), QStringLiteral("Gravar"), 6840, 4980, 1455, 495,
                                  kCoresBotao);
  Botao10 = janelas::BotaoSimples(Frame2, QStringLiteral("Botao10"), QStringLiteral("Voltar"), 8400, 4980, 1455, 495,
                                  kCoresBotao);
  Frame2->hide();
}

void BNK01::criarLivroCheques() {
  using namespace janelas;
  Frame4 = Painel(this, QStringLiteral("Frame4"), QString(), 0, 0, 4575, 3015);
  janelas::Titulo(Frame4, QStringLiteral("Nimbreluro3"), QStringLiteral("Gerir Nº(s) de Cheque"), 120, 120, 4335, 375,
                  9, janelas::kFundoJanela);
  Rotulo(Frame4, QStringLiteral("Label60"), QStringLiteral("Nº 1º Cheque.......:"), 360, 765, 1815, 255);
  Rotulo(Frame4, QStringLiteral("Label61"), QStringLiteral("Nº Último Cheque:"), 360, 1245, 1815, 255);
  Rotulo(Frame4, QStringLiteral("Label62"), QStringLiteral("Nº Cheques:"), 360, 1725, 1815, 255);
  Txt16 = CaixaTexto(Frame4, QStringLiteral("Txt16"), 2280, 720, 1815, 345, false);
  Txt17 = CaixaTexto(Frame4, QStringLiteral("Txt17"), 2280, 1200, 1815, 345, false);
  // Both number boxes share their handlers. The count depends on the two together, so leaving
  // either one runs Txt16_LostFocus, which reads both.
  for (ctl::Txt* t : {Txt16, Txt17}) {
    t->setAlinhamento(2);
    t->Font()->setBold(true);
    t->setTexto(QStringLiteral("000000"));
    // The key is passed by reference, so the filter can change it before the box uses it.
    connect(t, &ctl::Controlo::KeyPress, this, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
    connect(t, &ctl::Controlo::LostFocus, this, [this] { Txt16_LostFocus(); });
  }
  Ncheque = janelas::Valor(Frame4, QStringLiteral("Ncheque"), 2280, 1680, 1815, 345, 2);
  Ncheque->setCaption(QStringLiteral("0000"));
  Botao12 = janelas::BotaoSimples(Frame4, QStringLiteral("Botao12"), QStringLiteral("Gravar"), 720, 2280, 1455, 495,
                                  kCoresBotao);
  Botao13 = janelas::BotaoSimples(Frame4, QStringLiteral("Botao13"), QStringLiteral("Voltar"), 2400, 2280, 1455, 495,
                                  kCoresBotao);
  Frame4->hide();
}

// ---- layout --------------------------------------------------------------------------------

// From the design values, so resizing twice to one size changes nothing.
void BNK01::dispor() {
  // The window measures in pixels while the layout is in twips, so both sides are converted before
  // they are compared with the design size.
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = w - kLargura, dy = h - kAltura;
  // The upper picture ends at 615 and the lower begins at 600; the 15 twips of overlap leave no
  // seam between them. The lower height is held at zero for a window shorter than 600.
  image1_[0]->Move(0, 0, w, 615);
  image1_[1]->Move(0, 600, w, std::max(0, h - 600));
  // Frame1 is centred with the others and then, when docked, moved to its place at the bottom by
  // the next step. The order matters: centring last would pull the docked list into the middle.
  for (ctl::Nimbreluro* p : {Frame2, Frame4, Frame1}) janelas::Centrar(p);
  if (!listaGrande_) Frame1->Move(120, 6000, Frame1->Width(), Frame1->Height());
  if (11775 + dx > w) return;
  INFO->Move(120, 120, 11775 + dx, 375);
  BtImg5->Move(10620 + dx, 30, 1095, 315);
  // While entering, the record panel is floating in the centre at its greater height, so its place
  // on the card is left alone. While viewing, it takes up the extra width: a window 1500 wider
  // gives 8475 instead of 6975.
  if (!aEditar()) FR1->Move(120, 720, 6975 + dx, FR1->Height());
  // The button column follows the right and bottom edges, while the balances follow the right edge
  // only.
  LA3->Move(10200 + dx, 720 + dy, 1695, 8175);
  La5->Move(7200 + dx, 720, 2895, 5175);
}

void BNK01::depoisDeMostrar() {
  // Once shown: the shadow under the large list and the focus on it, or, with no account
  // ever made, on "Abrir Nova Ficha".
  if (listaGrande_) {
    janelas::MostrarPainel(SB1, Frame1, *this);
    Grid1->setFocus(Qt::OtherFocusReason);
  } else {
    Botao6->SetFocus();
  }
}

void BNK01::titulo(const QString& texto) { INFO->setCaption(texto); }

// ---- the list ------------------------------------------------------------------------------

void BNK01::acrescentarLinha(const RegContaBancaria& c) {
  // The old row count is the index of the new last row: with headings and two accounts, Rows() is
  // 3 and the new account goes to row 3.
  const int r = Grid1->Rows();
  Grid1->setRows(r + 1);
  Grid1->setTextMatrix(r, 0, QString::number(c.CodInt));
  Grid1->setTextMatrix(r, 1, c.NumeroConta);
  Grid1->setTextMatrix(r, 2, c.NomeBanco);
  Grid1->setTextMatrix(r, 3, c.NomeTitular);
  Grid1->setRowData(r, c.CodInt);  // the row's account, whatever its cells say or a sort does
}

void BNK01::preencherLista() {
  // Cuts the grid back to its headings, so filling it again does not repeat the accounts already
  // there.
  Grid1->setRows(1);
  for (const RegContaBancaria& c : ListarContas()) acrescentarLinha(c);
}

// Sorts by the column and every column to its right.
void BNK01::ordenar(int coluna) {
  // With headings only, row 1 does not exist and could not be made current.
  if (Grid1->Rows() <= 1) return;
  comum::CursorEspera();
  Grid1->setRow(1);
  Grid1->setCol(coluna);
  // Stretches the selection to the last column, which makes those columns the sort keys. Sorting
  // by column 1 orders by account number, then bank, then holder.
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(plat::flexSortGenericAscending);
  Grid1->setCol(coluna);
  comum::CursorNormal();
}

// Shrinks the list to a strip 2895 high at 6000, ending at 8895 within the 9000 layout. Confirmar
// and Cancelar lie at 6480 inside the frame, so this height cuts them off; in the docked state
// accounts are chosen in the grid itself. The shadow goes too, since nothing floats any more.
void BNK01::acoplarLista() {
  listaGrande_ = false;
  Frame1->Move(120, 6000, 9975, 2895);
  La6->Move(120, 600, 9735, 2178);
  Grid1->setGeometry(plat::twipsRect(15, 15, 9705, 2145));
  SB1->hide();
}

// Undoes each size set by acoplarLista. The frame gets its full size before it is centred, because
// centring depends on the size.
void BNK01::abrirListaGrande() {
  listaGrande_ = true;
  Frame1->Move(Frame1->Left(), Frame1->Top(), 9975, 7215);
  La6->Move(120, 600, 9735, 5775);
  Grid1->setGeometry(plat::twipsRect(15, 15, 9705, 5745));
  janelas::Centrar(Frame1);
}

// One click shows the account and leaves the list as it is; a double click, Enter or Confirmar
// also docks it.
void BNK01::Grid1_Click() { escolherConta(); }

void BNK01::escolherEAcoplar() {
  escolherConta();
  acoplarLista();
}

void BNK01::Grid1_DblClick() { escolherEAcoplar(); }
void BNK01::Btimg1_Click() { escolherEAcoplar(); }

// Docks the list without choosing. An account already shown by a single click stays on the card.
void BNK01::BtImg2_Click() {
  titulo(kVerConta);
  acoplarLista();
}

void BNK01::Grid1_KeyPress(qint16& tecla) {
  if (tecla == 13) {
    escolherEAcoplar();
    return;
  }
  // The search receives the previous key and line so that it can relate this key to the last one.
  // The key is stored only after the call; storing it earlier would make every key look repeated.
  comum::ProcurarPorTecla(*Grid1, tecla, ultimaTecla_, ultimaLinha_);
  ultimaTecla_ = tecla;
}

void BNK01::Grid1_MouseDown(int botao) {
  // Only a left click on the heading row sorts, and the column under the mouse becomes the first
  // key. Clicks on account rows are left to Grid1_Click.
  if (botao == 1 && Grid1->MouseRow() == 0 && Grid1->Rows() > 1) ordenar(Grid1->MouseCol());
}

// Reads the accounts again, so the list reflects what is stored now, and then brings it to the
// front with its shadow and the keyboard focus.
void BNK01::Botao8_Click() {
  comum::CursorEspera();
  Label2->hide();
  abrirListaGrande();
  preencherLista();
  janelas::MostrarPainel(SB1, Frame1, *this);
  Grid1->setFocus(Qt::OtherFocusReason);
  titulo(kVerConta);
  comum::CursorNormal();
}

// ---- choosing an account -----------------------------------------------------------------------

void BNK01::escolherConta() {
  // Three things have to hold before anything on the card changes: the list has accounts, the
  // current row is one of them, and the row's data names a possible code. Otherwise the account
  // shown stays as it was.
  if (Grid1->Rows() <= 1) return;
  const int r = Grid1->Row();
  if (r < 1 || r >= Grid1->Rows()) return;
  const qint16 codigo = codigoDaLinha(Grid1->RowData(r));
  if (codigo == 0) return;
  comum::CursorEspera();
  conta_ = codigo;
  // Starts from a default record, so when LerConta gives nothing the boxes show that and not the
  // details of the account shown before.
  RegContaBancaria c;
  if (const std::optional<RegContaBancaria> lida = LerConta(codigo)) c = *lida;
  mostrarConta(c);
  mostrarSaldos(codigo);
  comum::CursorNormal();
}

void BNK01::mostrarConta(const RegContaBancaria& c) {
  // Box numbers do not follow the order of the fields: Txt2 is the first part of the NIB and Txt13
  // to Txt15 are the rest. contaDoPainel reads the same pairs back, so a change here needs its
  // match there.
  const std::pair<ctl::Txt*, const QString*> campos[] = {
      {Txt1, &c.NumeroConta}, {Txt3, &c.NomeTitular}, {Txt4, &c.NomeTitular2}, {Txt5, &c.NomeBanco},
      {Txt6, &c.Morada},      {Txt7, &c.Localidade},  {Txt8, &c.Dependencia},  {Txt9, &c.GestorConta},
      {Txt10, &c.Telefone},   {Txt11, &c.Fax},        {Txt12, &c.Email},       {Txt2, &c.NibBanco},
      {Txt13, &c.NibBalcao},  {Txt14, &c.NibConta},   {Txt15, &c.NibDigitos},  {Txt18, &c.IBAN},
      {Txt19, &c.BIC}};
  for (auto [t, v] : campos) t->setTexto(*v);
  // A type no entry matches shows none, and a save keeps it.
  tipoGuardado_ = c.TipoConta;
  Combo1->setCurrentIndex(IndiceTipoConta(tipos_, c.TipoConta));
}

// Works the balances out afresh for the code given. Nine figures take a font size chosen by the
// result, so long amounts and short ones keep a common look; the two totals change their text
// only.
void BNK01::mostrarSaldos(qint16 codInt) {
  const SaldosConta s = CalcularSaldosConta(codInt);
  const std::pair<ctl::Nimbreluro*, plat::Currency> figuras[] = {
      {DebG, s.debG}, {CreG, s.creG}, {SalG, s.salG()}, {DebA, s.debA}, {CreA, s.creA},
      {SalA, s.salA()}, {DebM, s.debM}, {CreM, s.creM}, {SalM, s.salM()}};
  for (auto [f, v] : figuras) {
    f->setCaption(figura(v));
    f->Font()->setSize(s.tamanhoLetra());
  }
  SalT->setCaption(figura(s.contabilistico()));
  SaldoDis->setCaption(figura(s.disponivel()));
}

// ---- new, change, save ---------------------------------------------------------------------

void BNK01::abrirPainelRegisto() {
  // Reaching this height is what makes aEditar true, and it uncovers Gravar and Cancelar. The size
  // comes before the centring, and the shadow last, around the final position.
  FR1->Move(FR1->Left(), FR1->Top(), FR1->Width(), kAlturaEdicao);
  janelas::Centrar(FR1);
  janelas::MostrarPainel(SB1, FR1, *this);
}

// Used after a save and on cancelling alike. The lower height ends the entering state, so Enter in
// the holder's box searches the list again.
void BNK01::fecharPainelRegisto() {
  titulo(kVerConta);
  FR1->Move(120, 720, FR1->Width(), kAlturaRegisto);
  SB1->hide();
  coresVisualizacao();
}

void BNK01::coresEdicao(bool novo) {
  FR1->setBackcolor(kCorEditar);
  // A new account also colours Gravar and the cheque button; a change colours the panel alone.
  // coresVisualizacao resets all three, so it suits both cases.
  if (novo) {
    Botao5->setBackcolor(kCorEditar);
    Botao3->setBackcolor(kCorEditar);
  }
}

void BNK01::coresVisualizacao() {
  for (ctl::Moldura3D* c : std::initializer_list<ctl::Moldura3D*>{FR1, Botao5, Botao3}) c->setBackcolor(kCorVer);
}

void BNK01::Botao6_Click() {
  abrirPainelRegisto();
  Abre->setCaption(QStringLiteral("0"));
  // Zero is the mark of a new account: Botao5_Click creates when it finds it, and the card and
  // cheque panels neither load nor save with it.
  conta_ = 0;
  // Drops the type kept from the account shown before, so it cannot be carried into the new
  // record.
  tipoGuardado_ = 0;
  for (ctl::Txt* t : {Txt1, Txt2, Txt3, Txt4, Txt5, Txt6, Txt7, Txt8, Txt9, Txt10, Txt11, Txt12, Txt13, Txt14, Txt15,
                 Txt18, Txt19})
    t->setTexto(QString());
  Botao5->setCaption(QStringLiteral("Gravar"));
  Botao5->show();
  Botao5->setEnabled(true);
  coresEdicao(true);
  titulo(QStringLiteral("Abrir Nova Conta Bancária"));
  Txt1->SetFocus();
}

void BNK01::Botao4_Click() {
  // Without a chosen account there is no record to rewrite, and opening the panel with 0 would
  // make the save create one.
  if (conta_ == 0) {
    plat::MsgBox(QStringLiteral("Seleccione a conta a alterar primeiro.."), plat::vbInformation);
    titulo(kVerConta);
    return;
  }
  abrirPainelRegisto();
  Botao5->setCaption(QStringLiteral("Gravar"));
  Botao5->show();
  Botao5->setEnabled(true);
  coresEdicao(false);
  titulo(QStringLiteral("Alterar a Conta Bancária"));
  // The focus starts on the holder; for a new account it starts on the account number.
  Txt3->SetFocus();
}

RegContaBancaria BNK01::contaDoPainel() const {
  RegContaBancaria c;
  // Holds 0 for a new account; the code it is given comes back in CriarConta's result.
  c.CodInt = qint16(conta_);
  c.NumeroConta = Txt1->Texto();
  c.NomeTitular = Txt3->Texto();
  c.NomeTitular2 = Txt4->Texto();
  c.NomeBanco = Txt5->Texto();
  c.Morada = Txt6->Texto();
  c.Localidade = Txt7->Texto();
  c.Dependencia = Txt8->Texto();
  c.GestorConta = Txt9->Texto();
  c.Telefone = Txt10->Texto();
  c.Fax = Txt11->Texto();
  c.Email = Txt12->Texto();
  c.NibBanco = Txt2->Texto();
  c.NibBalcao = Txt13->Texto();
  c.NibConta = Txt14->Texto();
  c.NibDigitos = Txt15->Texto();
  // Receives the stored type along with the selection, so that a record whose type is not in the
  // list does not lose it when nothing is selected.
  c.TipoConta = TipoContaAGravar(tipos_, Combo1->currentIndex(), tipoGuardado_);
  c.BIC = Txt19->Texto();
  c.IBAN = Txt18->Texto();
  c.Sit = kContaBancariaActiva;
  return c;
}

void BNK01::Botao5_Click() {
  comum::CursorEspera();
  const RegContaBancaria c = contaDoPainel();
  // Taken before conta_ receives the code further down; after that the two cases could no longer
  // be told apart.
  const bool nova = conta_ == 0;
  const GravacaoConta r = nova ? CriarConta(c) : RegravarConta(c);
  comum::CursorNormal();
  if (!r.ok) {
    // Nothing is added to the list and the panel stays open, so the save can be tried again.
    plat::MsgBox(r.erro.isEmpty() ? QStringLiteral("Conta inexistente.") : r.erro,
                 r.limite ? plat::vbExclamation : plat::vbCritical);
    return;
  }
  // From here on the panel belongs to a stored account, so another save rewrites it and does not
  // create a second one.
  conta_ = r.codigo;
  tipoGuardado_ = c.TipoConta;
  if (nova) {
    // Starts from what was typed, with the new code, as a fallback for the row in case the account
    // cannot be read back.
    RegContaBancaria escrita = c;
    escrita.CodInt = r.codigo;
    // The row shows what was stored, cut to the fields' widths.
    if (const std::optional<RegContaBancaria> lida = LerConta(r.codigo)) escrita = *lida;
    acrescentarLinha(escrita);
    // The list marks the account the card now shows.
    Grid1->setRow(Grid1->Rows() - 1);
  }
  // The balances beside the record are those of the account saved, not of the one shown before.
  mostrarSaldos(qint16(conta_));
  fecharPainelRegisto();
}

// Writes nothing. conta_ stays as the opening button left it: after a cancelled new account it is
// 0, and Botao4_Click asks for a selection first.
void BNK01::BtImg3_Click() { fecharPainelRegisto(); }

// ---- searches and keys ---------------------------------------------------------------------

void BNK01::avancarEnter(QWidget* origem) {
  const auto it = std::find(cadeiaEnter_.begin(), cadeiaEnter_.end(), origem);
  // A box outside the chain, or the last one, Txt19, keeps the focus. Testing the end before it +
  // 1 is used keeps the step within the vector.
  if (it == cadeiaEnter_.end() || it + 1 == cadeiaEnter_.end()) return;
  ctl::Txt* seguinte = *(it + 1);
  // A next box that is disabled or hidden stops the move; the chain does not look further for one
  // that can take it.
  if (seguinte->isEnabled() && seguinte->isVisible()) seguinte->SetFocus();
}

void BNK01::Txt1_KeyPress(qint16& tecla) {
  if (tecla != 13) return;
  comum::CursorEspera();
  const QString numero = Txt1->Texto();
  bool achou = false;
  for (int r = 1; r < Grid1->Rows(); ++r) {
    // Compares the whole text, so part of a number finds nothing. The scan goes on after a match:
    // with the same number in rows 3 and 7, both are chosen in turn and the card ends on row 7.
    if (Grid1->TextMatrix(r, 1) != numero) continue;
    achou = true;
    Grid1->setRow(r);
    escolherEAcoplar();
  }
  comum::CursorNormal();
  // The message is for searches only. While an account is being entered, a number not yet in the
  // list is the normal case.
  if (!achou && !aEditar()) plat::MsgBox(QStringLiteral("Esse Nº de conta não existe..."), plat::vbOKOnly);
}

void BNK01::Txt3_KeyPress(qint16& tecla) {
  // While entering, Enter here only moves the focus on, through avancarEnter.
  if (tecla != 13 || aEditar()) return;
  const double r = comum::OrdenarEProcurar(*Grid1, 3, Txt3->Texto());
  plat::MsgBox(plat::Format(r, QString()), plat::vbOKOnly);
  // Only a result that names an account row is used; 0 would be the headings. The account is shown
  // and the list keeps its size, unlike in the search by number.
  if (r > 0 && r < Grid1->Rows()) {
    Grid1->setRow(int(r));
    escolherConta();
  }
}

void BNK01::Botao_KeyDown(ctl::Botao* b, qint16 tecla) {
  // 37 is the left arrow and 39 the right; other keys are left to the button.
  if (tecla != 37 && tecla != 39) return;
  const bool esquerda = tecla == 37;
  ctl::Botao* alvo = nullptr;
  // The buttons form a ring: to the right it runs Botao1, 2, 3, 6, 4, 5, 8 and back to 1, and to
  // the left the reverse. Botao5 is left out while hidden, so right from Botao4 goes straight to
  // Botao8. A button added to the ring needs both its neighbours changed.
  if (b == Botao1) alvo = esquerda ? Botao8 : Botao2;
  else if (b == Botao2) alvo = esquerda ? Botao1 : Botao3;
  else if (b == Botao3) alvo = esquerda ? Botao2 : Botao6;
  else if (b == Botao6) alvo = esquerda ? Botao3 : Botao4;
  else if (b == Botao4) alvo = esquerda ? Botao6 : (Botao5->isVisibleTo(this) ? Botao5 : Botao8);
  else if (b == Botao5) alvo = esquerda ? Botao4 : Botao8;
  else if (b == Botao8)
    alvo = !esquerda ? Botao1 : Botao5->isVisibleTo(this) ? Botao5 : Botao4->isVisibleTo(this) ? Botao4 : Botao6;
  // A disabled target is not skipped; the focus stays where it is.
  if (alvo && alvo->isEnabled()) alvo->SetFocus();
}

// ---- the NIB -------------------------------------------------------------------------------

// The focus moves as the last digit of a part is typed; that digit still lands in the box.
void BNK01::Txt2_KeyPress(qint16& tecla) {
  // The key arrives before its digit is in the box, so three digits already there mean that this
  // is the fourth. Backspace, key 8, is left out because it shortens the text.
  if (tecla != 8 && (Txt2->Texto().size() == 3 || tecla == 13)) Txt13->SetFocus();
}

void BNK01::Txt13_KeyPress(qint16& tecla) {
  if (tecla != 8 && (Txt13->Texto().size() == 3 || tecla == 13)) Txt14->SetFocus();
}

void BNK01::Txt14_KeyPress(qint16& tecla) {
  // The same rule for an eleven-digit part: ten digits present and one arriving.
  if (tecla != 8 && (Txt14->Texto().size() == 10 || tecla == 13)) Txt15->SetFocus();
}

void BNK01::Txt15_KeyPress(qint16& tecla) {
  if (Txt15->Texto().size() == 1 || tecla == 13) Txt18->SetFocus();
}

namespace {

// Writes only what the search found. A known bank with an unknown branch fills in the name and
// leaves the address, town and branch as typed; with neither found, nothing changes.
void preencherBalcao(const DadosBalcao& d, ctl::Txt* banco, ctl::Txt* morada, ctl::Txt* localidade, ctl::Txt* dependencia) {
  if (d.banco) banco->setTexto(d.nomeBanco);
  if (d.balcao) {
    morada->setTexto(d.morada);
    localidade->setTexto(d.localidade);
    dependencia->setTexto(d.dependencia);
  }
}

}  // namespace

void BNK01::Txt2_LostFocus() { preencherBalcao(ProcurarBanco(Txt2->Texto()), Txt5, Txt6, Txt7, Txt8); }

// Needs both parts, because a branch number is looked up within its bank.
void BNK01::Txt13_LostFocus() {
  preencherBalcao(ProcurarBancoBalcao(Txt2->Texto(), Txt13->Texto()), Txt5, Txt6, Txt7, Txt8);
}

void BNK01::Txt14_LostFocus() {
  const std::optional<PropostaNIB> p = ProporDigitosNIB(Txt2->Texto(), Txt13->Texto(), Txt14->Texto());
  // Without a proposal the check digits, the notice and the bank details stay as they are.
  if (!p) return;
  // Replaces whatever the check-digit box held, so a change to the account part brings new digits
  // with it.
  Txt15->setTexto(p->digitos);
  // The notice tells what the whole number is worth, not merely that digits were proposed.
  mostrarAvisoNIB(AvisoDoNIB(p->veredicto).correcto);
  preencherBalcao(ProcurarBancoBalcao(Txt2->Texto(), Txt13->Texto(), false), Txt5, Txt6, Txt7, Txt8);
}

void BNK01::Txt15_LostFocus() {
  const std::optional<qint16> v = ValidarNIBDasPartes(Txt2->Texto(), Txt13->Texto(), Txt14->Texto(), Txt15->Texto());
  // No verdict for these parts means no notice and no message.
  if (!v) return;
  const AvisoNIB a = AvisoDoNIB(*v);
  // A verdict without a known notice leaves the label as it was, so nothing is claimed about the
  // number.
  if (!a.conhecido) return;
  mostrarAvisoNIB(a.correcto);
  // The label is already updated when this box stops the operator, so both tell the same result.
  if (!a.mensagem.isEmpty()) plat::MsgBox(a.mensagem, plat::vbCritical | plat::vbOKOnly, a.titulo);
}

void BNK01::mostrarAvisoNIB(bool correcto) {
  Label2->setText(correcto ? QStringLiteral("NIB Correcto") : QStringLiteral("NIB Incorrecto"));
  QPalette p = Label2->palette();
  p.setColor(QPalette::Window, plat::oleColor(correcto ? kNotaCorrectoFundo : kNotaIncorrectoFundo));
  // White text goes on the red notice and blue on the green one, to keep both readable.
  p.setColor(QPalette::WindowText, plat::oleColor(correcto ? janelas::kAzul : 0x00FFFFFFu));
  Label2->setPalette(p);
  Label2->show();
  Label2->raise();
}

// ---- cards ---------------------------------------------------------------------------------

void BNK01::Botao2_Click() {
  comum::CursorEspera();
  if (conta_ > 0) {
    const RegCartoesConta c = LerCartoes(qint16(conta_));
    for (int i = 0; i < kCartoesPorConta; ++i) {
      const size_t k = size_t(i);
      cardNumber_[k]->setTexto(c.NumeroCartao[k]);
      // A stored date that can be read is shown in the program's own date form; any other text
      // appears as it was stored, so nothing is lost from view.
      const std::optional<int> serial = plat::dateTextSerial(c.ValidadeCartao[k]);
      cardDate_[k]->setTexto(serial ? plat::dateText(*serial) : c.ValidadeCartao[k]);
      cardPhone_[k]->setTexto(c.TelefoneCartao[k]);
      cardObs_[k]->setTexto(c.ObsCartao[k]);
    }
  } else {
    // The panel still opens without an account, with saving switched off. Botao10_Click switches
    // it on again.
    Botao11->setEnabled(false);
  }
  janelas::MostrarPainel(SB1, Frame2, *this);
  comum::CursorNormal();
}

void BNK01::Botao11_Click() {
  if (conta_ <= 0) return;
  comum::CursorEspera();
  RegCartoesConta c;
  for (size_t k = 0; k < size_t(kCartoesPorConta); ++k) {
    c.NumeroCartao[k] = cardNumber_[k]->Texto();
    c.ValidadeCartao[k] = cardDate_[k]->Texto();
    c.TelefoneCartao[k] = cardPhone_[k]->Texto();
    c.ObsCartao[k] = cardObs_[k]->Texto();
  }
  // The whole set of cards is written in one call, empty boxes included. An empty text in return
  // means it succeeded.
  const QString erro = GravarCartoes(qint16(conta_), c);
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  // The button itself confirms the save and stays off until the panel is closed, so the same cards
  // are not written twice by a second click.
  Botao11->setEnabled(false);
  Botao11->setCaption(QStringLiteral("Gravado"));
}

void BNK01::Botao10_Click() {
  // Undoes both ways the button may have been left, switched off for want of an account or marked
  // as saved, so the next opening starts afresh.
  Botao11->setEnabled(true);
  Botao11->setCaption(QStringLiteral("Gravar"));
  SB1->hide();
  Frame2->hide();
}

// ---- cheque book ---------------------------------------------------------------------------

void BNK01::Botao3_Click() {
  comum::CursorEspera();
  if (conta_ > 0) {
    const RegNumCheques l = LerLivroCheques(qint16(conta_));
    Txt16->setTexto(TextoNumeroCheque(l.PrimeiroCheque));
    Txt17->setTexto(TextoNumeroCheque(l.UltimoCheque));
    // Restores the button here, on opening, because Botao13_Click only hides the panel and a save
    // leaves it disabled and marked as saved.
    Botao12->setEnabled(true);
    Botao12->setCaption(QStringLiteral("Gravar"));
    // Called directly so that the count matches the numbers just loaded, without waiting for a box
    // to lose the focus.
    Txt16_LostFocus();
  } else {
    Botao12->setEnabled(false);
  }
  janelas::MostrarPainel(SB1, Frame4, *this);
  Botao13->SetFocus();
  comum::CursorNormal();
}

void BNK01::Txt16_LostFocus() {
  // When the two texts give no count, the figure shown before stays.
  if (const std::optional<double> n = ContarCheques(Txt16->Texto(), Txt17->Texto()))
    Ncheque->setCaption(plat::Format(*n, QString()));
}

void BNK01::Botao12_Click() {
  if (conta_ <= 0) return;
  // The typed numbers are checked and turned into a record before anything is written. On refusal
  // the panel stays open with the texts as typed, ready to be corrected.
  const LivroChequesDoPainel l = LerLivroChequesDoPainel(qint16(conta_), Txt16->Texto(), Txt17->Texto());
  if (!l.ok) {
    plat::MsgBox(l.erro, plat::vbExclamation);
    return;
  }
  comum::CursorEspera();
  const QString erro = GravarLivroCheques(qint16(conta_), l.livro);
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  Botao12->setEnabled(false);
  Botao12->setCaption(QStringLiteral("Gravado"));
}

void BNK01::Botao13_Click() {
  SB1->hide();
  Frame4->hide();
}

// ---- the rest ------------------------------------------------------------------------------

void BNK01::BtImg4_Click() { AbrirExtractoConta(qint16(conta_)); }

void BNK01::BtImg5_Click() {
  // The help service is a function that may not have been set; calling an empty one would fail, so
  // it is tested first.
  if (janelas::Servicos().ajuda) janelas::Servicos().ajuda(QStringLiteral("ajuda\\bnk01.rtf"), this);
}

void BNK01::Botao1_Click() {
  // Takes the window off the screen before the closing itself runs.
  hide();
  close();
}

}  // namespace banco
