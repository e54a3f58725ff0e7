/*
 * Builds and runs a window in which one card of texts, barcodes and pictures is laid out, together
 * with the page grid it is printed in. The boxes hold the card and grid measures and the surface
 * Picture2 holds the items. registos() gathers both, and the save and the test page each draw on
 * it. Loading runs the other way: a new caption on OpFile clicks the hidden Label26, whose handler
 * clears the surface, reads the records, fills the boxes and recreates the items. Controls must
 * all be made before signals are connected and dispor() places them by the current window size.
 */
#include "designers/etqdesigner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "designers/ficheirodesenho.h"
#include "designers/ficheiroetiqueta.h"
#include "designers/superficie.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace desenho {

namespace {

using desenho::amostra;
using desenho::lerImagem;

// A bare file name, resolved by the reader through plat::resolvePath. When no such file exists the
// reader gives back no records and no error, so applying the header then adds nothing and shows no
// message.
constexpr const char* kFicheiroCabecalho = "fer2004cab.imf";

// What the page panel's four distances measure: three cards of a page, the first two
// across and one below, with the numbered distances.
QImage desenhoDistancias() {
  // 433 by 216 pixels is the 6495 by 3240 twips of Nimbreluro3 at 15 twips a pixel, so at 96 dpi
  // the stretched picture is shown unscaled. Change one size and the other has to follow.
  QImage img(433, 216, QImage::Format_RGB32);
  img.fill(QColor(0xFF, 0xFF, 0xFF));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor papel(0x80, 0x80, 0x80), cartao(0x86, 0xAA, 0xE1), linha(0x80, 0x00, 0x00);
  p.setPen(QPen(papel, 1, Qt::DashLine));
  p.drawRect(4, 4, 424, 207);
  // The arrows below are worked out from these rectangles. The first card spans 110 to 240 across
  // and the second starts at 280, so arrow 4 runs from 241 to 279; the third starts at 140, below
  // the first one's end at 112, so arrow 3 runs from 113 to 139.
  const QRect cartoes[] = {{110, 50, 130, 62}, {280, 50, 130, 62}, {110, 140, 130, 62}};
  p.setPen(QPen(cartao.darker(140), 1));
  for (const QRect& c : cartoes) {
    p.fillRect(c, QColor(0xD6, 0xE6, 0xFA));
    p.drawRect(c);
  }
  p.setPen(QPen(linha, 1));
  auto seta = [&](QPoint a, QPoint b) {
    p.drawLine(a, b);
    p.drawEllipse(a, 2, 2);
    p.drawEllipse(b, 2, 2);
  };
  seta({175, 5}, {175, 49});    // 1: the paper's top to the first card
  seta({5, 81}, {109, 81});     // 2: the left margin to the first card
  seta({175, 113}, {175, 139}); // 3: between cards, down
  seta({241, 81}, {279, 81});   // 4: between cards, across
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  const struct {
    const char* n;
    QPoint c;
  } marcas[] = {{"1", {190, 28}}, {"2", {57, 66}}, {"3", {190, 127}}, {"4", {260, 66}}};
  for (const auto& m : marcas) {
    // The table gives centres, so half of the 18 pixel badge is taken off: mark 1 at (190, 28) is
    // drawn from (181, 19).
    const QRect r(m.c.x() - 9, m.c.y() - 9, 18, 18);
    p.setPen(QPen(linha, 1));
    p.setBrush(QColor(0xFF, 0xF7, 0xCC));
    p.drawEllipse(r);
    p.drawText(r, Qt::AlignCenter, QString::fromLatin1(m.n));
  }
  return img;
}

// The stock picture an "F1" item shows.
QImage imagemStock() {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor(0xFA, 0xE6, 0xD6).rgb());
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x80, 0x00, 0x00), 2));
  p.drawRect(2, 2, 59, 59);
  p.setBrush(QColor(0xE1, 0xAA, 0x86));
  p.drawEllipse(QPoint(32, 26), 12, 12);
  p.drawRect(14, 42, 36, 10);
  return img;
}

}  // namespace

// The binding is kept as a reference, not copied, so it has to outlive the window. The event
// filter goes on the whole application and is installed last, when the controls it may meet
// already exist.
EtqDesigner::EtqDesigner(const desenho::LigacaoEtiqueta& ligacao, QWidget* parent) : JanelaDesenho(parent), lig_(ligacao) {
  comum::CursorEspera();
  janelas::PrepararJanela(*this, lig_.janela, kLarguraDesenho, kAlturaDesenho);
  // Small enough to move everything by the shortfall, large enough that no panel's size
  // falls below zero.
  setMinimumSize(plat::twipsToPixels(2400), plat::twipsToPixels(2400));
  Image2 = imagemStock();
  criarControlos();

  Combo2->addItems(lig_.tamanhos);
  // findText answers -1 when the binding's sizes have no "10"; the list then keeps whatever it had
  // selected.
  if (const int i = Combo2->findText(QStringLiteral("10")); i >= 0) Combo2->setCurrentIndex(i);

  // The starting card, 5.4 high and 8.6 wide, takes the place of the zeros criarControlos put in
  // these boxes.
  Txt1->setTexto(plat::Format(5.4, QString()));
  Txt2->setTexto(plat::Format(8.6, QString()));
  maximosBarras();
  qApp->installEventFilter(this);
  comum::CursorNormal();
}

// Taken off before the base class and the child controls are destroyed, so that no application
// event reaches a window that is half gone.
EtqDesigner::~EtqDesigner() { qApp->removeEventFilter(this); }

// Panels are made before the buttons and boxes that have them as parents, and connections come
// after every control they name. dispor() closes the method because it moves controls from all the
// earlier steps.
void EtqDesigner::criarControlos() {
  using namespace janelas;
  // Design places in twips, repeated in dispor(), so a change here needs the same change there.
  // Neighbouring panels overlap by 15 twips, as fr1 ends at 1935 and LB5 starts at 1920, which
  // lets their borders fall on one another.
  fr1 = Painel(this, QStringLiteral("fr1"), QString(), 0, 0, 1935, 7200);
  LB5 = Painel(this, QStringLiteral("LB5"), QString(), 1920, 0, 7695, 735, kFundoJanela);
  Lb6 = Titulo(LB5, QStringLiteral("Lb6"), QString(), 120, 120, 7455, 495, 12);
  Lb6->setCaption(QStringLiteral("Definições"));
  FRA1 = Painel(this, QStringLiteral("FRA1"), QString(), 1920, 720, 7695, 855);
  // The font panel lies exactly over the card panel, so one of the two has to be hidden; the card
  // panel is the one shown first.
  FRA2 = Painel(this, QStringLiteral("FRA2"), QString(), 1920, 720, 7695, 855);
  FRA2->hide();
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 1920, 1560, 7695, 4935);
  LB1 = Painel(this, QStringLiteral("LB1"), QString(), 1920, 6480, 7695, 735);

  // Item panel.
  const QString meio = plat::Format(0.5, QString());
  criarPainelElemento(meio, meio, plat::Format(2.0, QString()), meio);
  Botao10 = BotaoSimples(fr1, QStringLiteral("Botao10"), QStringLiteral("Substituir Texto no documento"), 120, 4350,
                         1695, 495);
  Botao11 = BotaoSimples(fr1, QStringLiteral("Botao11"), QStringLiteral("Substituir Cor de Fundo dos Campos"), 120,
                         4880, 1695, 495);
  Botao12 = BotaoSimples(fr1, QStringLiteral("Botao12"), QStringLiteral("Substituir Cor da Letra no Documento"), 120,
                         5400, 1695, 495);
  Botao2 = BotaoSimples(fr1, QStringLiteral("Botao2"), QStringLiteral("Adicionar Campo"), 120, 6000, 1695, 495);
  Botao3 = BotaoSimples(fr1, QStringLiteral("Botao3"), QStringLiteral("Eliminar Campo"), 120, 6600, 1695, 495);
  // Never seen: its click is the command that loads the design. OpFile_Change and Botao7_Click
  // click it, and both arrive at Label26_Click.
  Label26 = new plat::RotuloOculto(QStringLiteral("Label26"), QString(), this);

  // Card panel.
  janelas::Rotulo(FRA1, QStringLiteral("Label10"), QStringLiteral("Altura............:"), 120, 120, 1080, 255);
  janelas::Rotulo(FRA1, QStringLiteral("Label11"), QStringLiteral("Comprimento.:"), 120, 480, 1080, 255);
  Txt1 = janelas::CaixaNumero(FRA1, QStringLiteral("Txt1"), 1200, 120, 735, 255, QStringLiteral("0.00"));
  Txt2 = janelas::CaixaNumero(FRA1, QStringLiteral("Txt2"), 1200, 480, 735, 255, QStringLiteral("0.00"));
  for (ctl::Txt* t : {Txt1, Txt2}) t->setTexto(QStringLiteral("0"));
  ChBx7 = janelas::Marca(FRA1, QStringLiteral("ChBx7"), QStringLiteral("Com Borda"), 2040, 120, 1455, 285);
  janelas::Rotulo(FRA1, QStringLiteral("Label12"), QStringLiteral("Côr de Borda:"), 2040, 480, 1020, 255);
  Txt4 = amostra(FRA1, "Txt4", 3120, 480, 375, 0x00000000);
  janelas::Rotulo(FRA1, QStringLiteral("Label13"), QStringLiteral("Imagem de Fundo:"), 3720, 120, 1260, 255);
  Txt5 = CaixaTexto(FRA1, QStringLiteral("Txt5"), 5040, 120, 2535, 255, false);
  Botao13 = BotaoSimples(FRA1, QStringLiteral("Botao13"), QStringLiteral("Aplicar Cabeçalho"), 5040, 420, 2535, 345);
  // Hidden but connected below like the visible buttons, as are Command1 and Command2, so showing
  // one is enough to make it work.
  Botao13->hide();

  // Font panel.
  criarPainelLetra({2775, 3000, 3960, 840, 795});
  Command1 = BotaoSimples(FRA2, QStringLiteral("Command1"), QStringLiteral("-"), 6600, 120, 495, 285);
  Command2 = BotaoSimples(FRA2, QStringLiteral("Command2"), QStringLiteral("+"), 6600, 480, 495, 285);
  Command1->hide();
  Command2->hide();

  // Design area and scroll bars.
  Picture2 = new desenho::Superficie(LB2, desenho::PoliticaEtiqueta(lig_.tipos));
  Picture2->setLugarTwips(120, 120);
  OpFile = new plat::RotuloOculto(QStringLiteral("OpFile"), QString(), this);
  criarBarras();

  // Button bar.
  const struct {
    // The address of each member pointer, so that the loop can store the new button in it. The
    // left places step by 1260 twips: a button of 1215 and a gap of 45.
    ctl::Botao** botao;
    const char* nome;
    const char* texto;
    int left;
  } botoes[] = {{&Botao7, "Botao7", "Abrir Ficheiro", 100},   {&Botao8, "Botao8", "Gravar Ficheiro", 1360},
                {&Botao5, "Botao5", "Ver Teste", 2620},       {&Botao6, "Botao6", "Definir Medidas", 3880},
                {&Botao9, "Botao9", "Novo Projecto", 5140},   {&Botao1, "Botao1", "Voltar", 6400}};
  for (const auto& b : botoes)
    *b.botao = BotaoSimples(LB1, QString::fromLatin1(b.nome), QString::fromUtf8(b.texto), b.left, 120, 1215, 495);

  // Has to come before the click table, because Botao4 is made in there.
  criarPainelPagina();

  criarMenuPosicao();

  ligarPainel();
  connect(OpFile, &plat::RotuloOculto::captionChanged, this, &EtqDesigner::OpFile_Change);
  connect(Label26, &plat::RotuloOculto::clicked, this, &EtqDesigner::Label26_Click);
  // The table copies the button pointers as they are at this moment. A button made further down
  // would go in as null and its click would never be connected.
  const std::pair<ctl::Botao*, void (EtqDesigner::*)()> cliques[] = {
      {Botao1, &EtqDesigner::Botao1_Click},   {Botao4, &EtqDesigner::Botao4_Click},
      {Botao5, &EtqDesigner::Botao5_Click},   {Botao6, &EtqDesigner::Botao6_Click},
      {Botao7, &EtqDesigner::Botao7_Click},   {Botao8, &EtqDesigner::Botao8_Click},
      {Botao9, &EtqDesigner::Botao9_Click},   {Botao10, &EtqDesigner::Botao10_Click},
      {Botao11, &EtqDesigner::Botao11_Click}, {Botao12, &EtqDesigner::Botao12_Click},
      {Botao13, &EtqDesigner::Botao13_Click}, {Command1, &EtqDesigner::Command1_Click},
      {Command2, &EtqDesigner::Command2_Click}};
  for (const auto& [b, f] : cliques) connect(b, &ctl::Controlo::Click, this, f);
  connect(LB2, &ctl::Controlo::Click, this, &JanelaDesenho::LB2_Click);
  dispor();
}

void EtqDesigner::criarPainelPagina() {
  using namespace janelas;
  // A child of the window itself and not of a panel, so it can lie over all the others. The place
  // given here is only provisional, as dispor() centres it.
  FRame2 = Painel(this, QStringLiteral("FRame2"), QString(), 9480, 240, 6975, 6255);
  InfMed = Painel(FRame2, QStringLiteral("InfMed"), QString(), 120, 120, 6735, 375, kFundoJanela);
  InfMed->Font()->setBold(true);
  InfMed->setCaption(QStringLiteral("Distância entre Impressões"));
  Nimbreluro3 = new plat::Imagem(QStringLiteral("Nimbreluro3"), FRame2);
  Nimbreluro3->setStretch(true);
  Nimbreluro3->setPicture(desenhoDistancias());
  Nimbreluro3->Move(240, 600, 6495, 3240);
  // One row for each box. A null initial text means 1 in the "0.00" format, used by the four
  // distances; the two counts start at 2 across and 5 down, a grid of ten cards.
  const struct {
    QLabel** legenda;
    ctl::Txt** caixa;
    const char* nomeLegenda;
    const char* texto;
    const char* nomeCaixa;
    int top;
    const char* formato;
    const char* inicial;
  } linhas[] = {
      {&Label20, &Txt6, "Label20", "Distância entre o topo do papel e a 1ª imagem", "Txt6", 3960, "0.00", nullptr},
      {&Label21, &Txt7, "Label21", "Distância entre a margem esquerda e a 1ª imagem", "Txt7", 4320, "0.00", nullptr},
      {&Label22, &Txt8, "Label22", "Distância entre imagens na vertical", "Txt8", 4680, "0.00", nullptr},
      {&Label23, &Txt9, "Label23", "Distância entre imagens na horizontal", "Txt9", 5040, "0.00", nullptr},
      {&Label24, &Txt10, "Label24", "Nº de imagens na horizontal", "Txt10", 5400, "0", "2"},
      {&Label25, &Txt12, "Label25", "Nº de imagens na Vertical", "Txt12", 5760, "0", "5"},
  };
  // Numbers the rows from the top. The first four must stay in the order of the marks 1 to 4 in
  // desenhoDistancias(), or the picture would explain the wrong boxes.
  int numero = 1;
  for (const auto& l : linhas) {
    ctl::Nimbreluro* m = Painel(FRame2, QStringLiteral("Marca%1").arg(numero), QString(), 240, l.top, 375, 285,
                                0x00CCF7FF);
    m->Font()->setBold(true);
    m->setCaption(QString::number(numero++));
    *l.legenda = janelas::Rotulo(FRame2, QString::fromLatin1(l.nomeLegenda), QString::fromUtf8(l.texto), 720,
                                 l.top + 15, 3615, 255);
    *l.caixa = janelas::CaixaNumero(FRame2, QString::fromLatin1(l.nomeCaixa), 4320, l.top, 855, 285,
                                    QString::fromLatin1(l.formato));
    (*l.caixa)->setTexto(l.inicial ? QString::fromLatin1(l.inicial) : plat::Format(1.0, QStringLiteral("0.00")));
  }
  Botao4 = BotaoSimples(FRame2, QStringLiteral("Botao4"), QStringLiteral("Voltar"), 5400, 5520, 1455, 495);
  FRame2->hide();
}

// ---- layout ----

// Every place from its design place, moved or stretched by the difference between the
// inner size and the design size, so the layout depends on the current size alone.
void EtqDesigner::dispor() {
  // A layout asked for while the controls are still being made has nothing to place. FRame2 is
  // made after the others moved here, so once it is set they can be used.
  if (!LB1 || !FRame2) return;
  const int largura = plat::pixelsToTwips(width()), altura = plat::pixelsToTwips(height());
  // The differences are negative in a window smaller than the design. At 12000 twips wide dx is
  // 2400, so LB2 grows from 7695 to 10095 and Botao1 goes from 6400 to 8800, keeping its distance
  // from the right edge.
  const int dx = largura - kLarguraDesenho, dy = altura - kAlturaDesenho;
  // Applied to sizes only, as a place may well be negative. At the minimum width of 2400 dx is
  // -7200, which leaves LB2 495 wide but puts Botao1 at -800.
  auto t = [](int v) { return std::max(0, v); };
  LB1->Move(1920, 6480 + dy, t(7695 + dx), 735);
  Botao1->Move(6400 + dx, 120, 1215, 495);
  LB2->Move(1920, 1560, t(7695 + dx), t(4935 + dy));
  VS1->setGeometry(plat::twipsRect(9360 + dx, 1560, 255, t(4935 + dy)));
  HS1->setGeometry(plat::twipsRect(1920, 6240 + dy, t(7455 + dx), 255));
  LB5->Move(1920, 0, t(7695 + dx), 735);
  Lb6->Move(120, 120, t(7455 + dx), 495);
  FRA1->Move(1920, 720, t(7695 + dx), 855);
  FRA2->Move(1920, 720, t(7695 + dx), 855);
  fr1->Move(0, 0, 1935, t(7200 + dy));
  Botao2->Move(120, 6000 + dy, 1695, 495);
  Botao3->Move(120, 6600 + dy, 1695, 495);
  FRame2->Move((largura - 6975) / 2, (altura - 6255) / 2, 6975, 6255);
  // Both bars lie inside the area LB2 covers, so they must be raised to be seen. The page panel is
  // raised last to stay above them.
  HS1->raise();
  VS1->raise();
  FRame2->raise();
}

// ---- keys ----

void EtqDesigner::Form_KeyDown(qint16 tecla, qint16) {
  // Delete takes the selected item whichever box has the focus, the editor included.
  if (tecla != 46 || !Picture2->CampoSeleccionado) return;
  // isHidden tells whether the editor itself was hidden, whatever its parents are doing.
  if (!Picture2->Txt3->isHidden()) {
    // The editor closes without writing back, or leaving it would show the deleted item
    // again, on screen but no longer in the design.
    Picture2->Txt3->setTag(QString());
    Picture2->Txt3->hide();
  }
  Picture2->Botao3_Click();
}

// ---- card ----

double EtqDesigner::numeroCaixa(const ctl::Txt* caixa) const {
  return plat::parseTypedNumber(caixa->Texto());  // 0 for a text that is no number
}

// Halves round away from zero, so 2.5 gives 3. The clamp comes before the cast because a double
// outside the range of qint16 has no defined conversion: 40000 gives 32767.
qint16 EtqDesigner::inteiroCaixa(const ctl::Txt* caixa) const {
  const double v = std::round(numeroCaixa(caixa));
  return qint16(std::clamp(v, -32768.0, 32767.0));
}

void EtqDesigner::Txt4_Click() {
  // A cancel answers the colour the box already has, so setting it again changes nothing. The
  // answer is also kept as the colour the next replacement dialog opens on.
  corDialogo_ = plat::ui().colorDialog(Txt4->Backcolor()).value_or(Txt4->Backcolor());
  Txt4->setBackcolor(corDialogo_);
}

// ---- the design file ----

std::vector<RegItemEtiqueta> EtqDesigner::registos() const {
  RegItemEtiqueta q;
  // The card record goes in front of the items, since a load measures items against the card. A
  // box whose text is no number is written as 0.
  q.Tipo = QStringLiteral("MED");
  q.top = numeroCaixa(Txt6);
  q.Left = numeroCaixa(Txt7);
  q.DistVert = numeroCaixa(Txt8);
  q.DistHor = numeroCaixa(Txt9);
  q.Height = numeroCaixa(Txt1);
  q.Width = numeroCaixa(Txt2);
  q.NcardH = inteiroCaixa(Txt10);
  q.NcardV = inteiroCaixa(Txt12);
  return comElementos(q);
}

// Made from the same records the save writes, so the test page and the file cannot drift apart.
desenho::DesenhoCartao EtqDesigner::desenhoActual() const { return desenho::DesenhoDeRegistos(registos()); }

void EtqDesigner::Botao8_Click() {
  // The records are taken when gravarDesenho calls back, so they show the controls as they are at
  // that moment.
  gravarDesenho([this](const QString& ficheiro, QString* erro) {
    return desenho::GravarDesenhoEtiqueta(ficheiro, registos(), erro);
  });
}

void EtqDesigner::Label26_Click() {
  comum::CursorEspera();
  const QString ficheiro = OpFile->caption();
  // Cleared before the read, so a design that cannot be read leaves an empty surface and not the
  // old items under a new file name.
  Picture2->Limpar();
  Picture2->setImagemFundo({});
  QString erro;
  std::vector<RegItemEtiqueta> regs;
  // An exception ends up in the same text as an ordinary read failure. The method then runs to its
  // end, where the cursor is restored and the one message is shown.
  try {
    regs = desenho::LerDesenhoEtiqueta(ficheiro, &erro);
  } catch (const std::exception& x) {
    erro = QString::fromLocal8Bit(x.what());
  }
  // Items before any card record are measured against the card the boxes hold; a box that
  // is no number keeps them out, as that card cannot be told.
  double altura = 0, largura = 0;
  medidasCaixas(altura, largura);
  const desenho::CargaDesenho carga = desenho::CarregarDesenhoEtiqueta(regs, altura, largura);
  // Without a card record the boxes keep what they had, so the items are shown on the card already
  // described there.
  if (carga.temMoldura) {
    const RegItemEtiqueta& q = carga.moldura;
    Txt6->setTexto(plat::Format(q.top, QString()));
    Txt7->setTexto(plat::Format(q.Left, QString()));
    Txt8->setTexto(plat::Format(q.DistVert, QString()));
    Txt9->setTexto(plat::Format(q.DistHor, QString()));
    Txt10->setTexto(QString::number(q.NcardH));
    Txt12->setTexto(QString::number(q.NcardV));
    mostrarMoldura(q);
  }
  for (const RegItemEtiqueta& r : carga.elementos) {
    if (r.Tipo == QLatin1String("FOTO")) {
      Picture2->criarFoto(r);
      // An "F1" picture shows the built-in image instead of one from a file. The picture just
      // created is the last one, hence NumFotos - 1.
      if (r.Tag == QLatin1String("F1"))
        if (desenho::ElementoFoto* f = Picture2->Foto(Picture2->NumFotos - 1)) {
          f->Picture = Image2;
          f->update();
        }
    } else {
      Picture2->criarTexto(r);
    }
  }
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(plat::readFailureText(ficheiro, erro), plat::vbCritical);
}

void EtqDesigner::OpFile_Change() {
  // A name with no file behind it loads nothing and leaves the surface alone, so a design can be
  // given its name before its first save.
  if (comum::FicheiroExiste(plat::resolvePath(OpFile->caption()))) Label26->click();
}

void EtqDesigner::Botao7_Click() {
  const QString antes = OpFile->caption();
  Picture2->UltimoCaminho = plat::programFolder();
  const std::optional<QString> f =
      plat::ui().openFileDialog(QString(), QStringLiteral("*.inf"), plat::programFolder());
  // A cancel keeps the file; a chosen one is read when it exists and takes the next saves.
  if (!f || f->trimmed().isEmpty()) return;
  // Choosing the current file again means reading it afresh. The caption would not change, so the
  // load is clicked here and not left to OpFile_Change.
  if (*f == antes) {
    if (comum::FicheiroExiste(plat::resolvePath(antes))) Label26->click();
    return;
  }
  OpFile->setCaption(*f);
}

// ---- buttons ----

void EtqDesigner::Botao1_Click() {
  hide();
  close();
}

void EtqDesigner::Botao6_Click() {
  FRame2->show();
  FRame2->raise();
}

void EtqDesigner::Botao4_Click() { FRame2->hide(); }

void EtqDesigner::Botao9_Click() {
  // Only the items and the background go; the card and page boxes and the file name in OpFile are
  // not touched here.
  Picture2->Limpar();
  Picture2->setImagemFundo({});
}

void EtqDesigner::Botao5_Click() {
  try {
    desenho::MostrarPaginaTeste(lig_, desenhoActual(), QDateTime::currentDateTime());
  } catch (const std::exception& x) {
    // The exception may have come while the wait cursor was on, so it is put back before the
    // message.
    comum::CursorNormal();
    plat::MsgBox(QString::fromLocal8Bit(x.what()), plat::vbCritical);
  }
}

// ---- every item at once ----

void EtqDesigner::Botao10_Click() {
  // A cancel counts as an empty text, which skips the search below and reports 0.
  const QString velho = plat::InputBox(QStringLiteral("Texto a Substituir?"), QStringLiteral("Escreva o Texto a Substituir"),
                                       QStringLiteral("1"))
                            .value_or(QString());
  const QString novo = plat::InputBox(QStringLiteral("Substituir:\n\n") + velho + QStringLiteral("\n\nPor:"),
                                      QStringLiteral("Substituir Texto Por:"), QString())
                           .value_or(QString());
  int n = 0;
  if (!velho.isEmpty()) {
    // The whole caption is compared, without regard to case: "nome" finds "NOME" but not "Nome:".
    const QString procura = velho.toUpper();
    // Deleted items too: they are only hidden.
    for (int i = 0; i < Picture2->NumCampos; ++i) {
      desenho::ElementoTexto* t = Picture2->XCampo(i);
      if (!t || t->Caption().toUpper() != procura) continue;
      // A replaced text keeps its kind, whatever the kind list shows.
      Picture2->setCaptionMantendoTipo(i, novo);
      ++n;
    }
  }
  plat::MsgBox(QStringLiteral("Foram substituidos ") + QString::number(n) + QStringLiteral(" textos"), plat::vbOKOnly);
}

void EtqDesigner::substituirCor(bool fundo) {
  plat::MsgBox(QStringLiteral("Indique a cor a ser substituida."), plat::vbOKOnly);
  // A cancelled dialog answers the colour it opened on.
  const quint32 velha = plat::ui().colorDialog(corDialogo_).value_or(corDialogo_);
  corDialogo_ = velha;
  plat::MsgBox(QStringLiteral("Indique a cor a aplicar."), plat::vbOKOnly);
  // Opens on the colour just picked, so a cancel here applies that same colour and no item looks
  // different.
  const quint32 nova = plat::ui().colorDialog(corDialogo_).value_or(corDialogo_);
  corDialogo_ = nova;
  int n = 0;
  for (int i = 0; i < Picture2->NumCampos; ++i) {
    desenho::ElementoTexto* t = Picture2->XCampo(i);
    if (!t) continue;
    // A reference to the chosen colour lets one loop serve both buttons. Only an exact match of
    // the whole value is replaced, so a near shade stays.
    quint32& cor = fundo ? t->BackColor : t->ForeColor;
    if (cor != velha) continue;
    cor = nova;
    t->update();
    ++n;
  }
  plat::MsgBox(QStringLiteral("Foram substituidos ") + QString::number(n) + QStringLiteral(" campos."), plat::vbOKOnly);
}

void EtqDesigner::Botao11_Click() { substituirCor(true); }
void EtqDesigner::Botao12_Click() { substituirCor(false); }

// Scales from the top left corner, places and sizes alike, so the items keep their arrangement.
// The records take the card's size from the boxes, which this leaves alone.
void EtqDesigner::escalar(double factor) {
  comum::CursorEspera();
  const float f = float(factor);
  for (int i = 0; i < Picture2->NumCampos; ++i) {
    desenho::ElementoTexto* t = Picture2->XCampo(i);
    if (!t) continue;
    // A font sized in pixels answers -1 for its point size, and Qt refuses sizes that are not
    // above zero, so such a font is left as it is. A 10 point font becomes 5 or 20.
    if (const double s = t->Fonte.pointSizeF() * factor; s > 0) t->Fonte.setPointSizeF(s);
    t->Move(t->Left() * f, t->Top() * f, t->Width() * f, t->Height() * f);
    t->update();
  }
  for (int i = 0; i < Picture2->NumFotos; ++i)
    if (desenho::ElementoFoto* p = Picture2->Foto(i)) p->Move(p->Left() * f, p->Top() * f, p->Width() * f, p->Height() * f);
  // Text frames are numbered like the texts but are separate elements, so they are moved on their
  // own; a text without one answers null.
  for (int i = 0; i < Picture2->NumCampos; ++i)
    if (desenho::MolduraTexto* m = Picture2->SBorda(i))
      m->Move(m->Left() * f, m->Top() * f, m->Width() * f, m->Height() * f);
  // The card boxes keep the card's size; only the surface shows it scaled, unpainted.
  Picture2->setTamanhoTwips(plat::roundToInt(Picture2->larguraTwips() * factor),
                            plat::roundToInt(Picture2->alturaTwips() * factor));
  Picture2->setImagemFundo({});
  comum::CursorNormal();
}

void EtqDesigner::Command1_Click() { escalar(0.5); }
void EtqDesigner::Command2_Click() { escalar(2.0); }

// The texts and pictures of the header design, added in front of the card's items, its
// background picture made the card's. Places are taken as the header has them.
void EtqDesigner::Botao13_Click() {
  comum::CursorEspera();
  const QString ficheiro = QString::fromLatin1(kFicheiroCabecalho);
  QString erro;
  std::vector<impressao::RegItemCabecalho> regs;
  try {
    regs = desenho::LerDesenhoCabecalho(ficheiro, &erro);  // read only: a missing file stays missing
  } catch (const std::exception& x) {
    erro = QString::fromLocal8Bit(x.what());
  }
  // The card in the boxes is the measure here, not the size in the header's own record, because
  // the items are going onto this card.
  double altura = 0, largura = 0;
  medidasCaixas(altura, largura);
  // New texts take the numbers after every text element there is.
  int proximo = 0;
  while (Picture2->XCampo(proximo)) ++proximo;
  // Each record is taken as a copy, since a picture's tag and path are changed before it is
  // created.
  for (impressao::RegItemCabecalho r : regs) {
    const QString tipo = r.Tipo.trimmed();
    if (tipo == QLatin1String("MED")) {
      Txt5->setTexto(r.ToolTipText.trimmed());
      const plat::Figura img = lerImagem(Txt5->Texto());
      // Only an image that could be read replaces the background; otherwise the present one stays
      // painted.
      if (!img.isNull()) Picture2->setImagemFundo(img);
    } else if (tipo == QLatin1String("FOTO")) {
      // A picture must fit exactly, while a text may pass the edge by 0.1. On a card 5.4 high, an
      // item at 5.0 and 0.45 high ends at 5.45: kept as a text, dropped as a picture.
      if (!desenho::ElementoCabeNaMoldura(r, altura, largura)) continue;
      // Sets it apart from "F1", which a load would show as the built-in picture.
      r.Tag = QStringLiteral("F2");
      r.ToolTipText = r.ToolTipText.trimmed();
      Picture2->criarFoto(r);
    } else if (tipo == QLatin1String("TEXTO")) {
      if (!desenho::ElementoCabeNaMoldura(r, altura, largura)) continue;
      // Moved to the first free number just before the creation, so the new text does not land on
      // one in use. With texts 0 to 3 present, the first one added is 4.
      Picture2->NumCampos = proximo++;
      Picture2->criarTexto(r);
    }
  }
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(plat::readFailureText(ficheiro, erro), plat::vbCritical);
}

// ---- opening ----

EtqDesigner* AbrirEtqDesigner(const desenho::LigacaoEtiqueta& ligacao, const AberturaEtiquetas& a) {
  // Both functions hold the caller's arguments by reference, so they are good only while this call
  // lasts.
  QWidget* w = ctl::AbrirJanela(
      ligacao.janela, [&ligacao] { return static_cast<QWidget*>(new EtqDesigner(ligacao)); },
      [&a](QWidget& j) {
        auto* e = qobject_cast<EtqDesigner*>(&j);
        if (!e) return;
        if (!a.titulo.isEmpty()) e->Lb6->setCaption(a.titulo);
        QLabel* const legendas[] = {e->Label20, e->Label21, e->Label22, e->Label23, e->Label24, e->Label25};
        // Stops at the shorter of the list and the six labels: extra texts are ignored, and labels
        // without a text keep the designer's.
        for (int i = 0; i < a.medidas.size() && i < int(std::size(legendas)); ++i) legendas[i]->setText(a.medidas[i]);
        // Unlike the title, an empty text here is a real value and blanks the caption; only an
        // absent one keeps the designer's.
        if (a.infMed) e->InfMed->setCaption(*a.infMed);
        // Last: the change of the name reads the file.
        e->OpFile->setCaption(a.ficheiro);
      });
  // Null when there is no window or it is of another class, so a caller has to check before using
  // it.
  return qobject_cast<EtqDesigner*>(w);
}

}  // namespace desenho
