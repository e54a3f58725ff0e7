/*
 * Creates and styles the controls of the module windows from design positions in twips. Value
 * fields, headings and raised panels go through Painel and then change what differs; the date and
 * number boxes build on CaixaTexto in the same way. The builders pass `pai` to the new control as
 * its parent, so Qt deletes the control with it. The services and the operator's caption sit in
 * function-local statics shared by the windows, and those called here are tested for being set
 * first. The last functions work on finished controls: they show and centre panels, paint progress
 * and move the focus.
 */
#include "janelas/janelas.h"

#include <algorithm>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScreen>

#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/units.h"

namespace janelas {

namespace {

void colocar(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(plat::twipsRect(left, top, width, height));
}

// A local static is built on the first call, so the setter and the reader share one object
// whatever the order in which other statics are initialised.
std::function<QString()>& legendaOperador() {
  static std::function<QString()> legenda;
  return legenda;
}

}  // namespace

// One instance for the whole process, returned by reference so the program can fill it in place.
// Its functions start empty and calling an empty std::function throws, so test each before the
// call.
ServicosPrograma& Servicos() {
  static ServicosPrograma s;
  return s;
}

void DefinirLegendaOperador(std::function<QString()> legenda) { legendaOperador() = std::move(legenda); }
// The stored function runs on each call, so the caption is read afresh and a change of operator
// shows the next time it is asked for.
QString LegendaOperador() { return legendaOperador() ? legendaOperador()() : QString(); }

void PrepararJanela(QWidget& janela, const QString& nome, int larguraTwips, int alturaTwips) {
  janela.setObjectName(nome);
  janela.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  // Qt deletes the window once a close is accepted, so it must have been created with new, and
  // pointers to it end with that close.
  janela.setAttribute(Qt::WA_DeleteOnClose, true);
  QPalette pal = janela.palette();
  pal.setColor(QPalette::Window, plat::oleColor(kFundoJanela));
  janela.setPalette(pal);
  janela.setAutoFillBackground(true);
  janela.resize(plat::twipsToPixels(larguraTwips), plat::twipsToPixels(alturaTwips));
  // Must follow the resize, since rect() gives the window's half size. With an available area of
  // 1920 by 1040 at the origin and a window of 800 by 600, the corner goes to (959 - 399, 519 -
  // 299) = (560, 220). Without a screen the window is not moved.
  if (QScreen* s = QGuiApplication::primaryScreen())
    janela.move(s->availableGeometry().center() - janela.rect().center());
}

ctl::Nimbreluro* Painel(QWidget* pai, const QString& nome, const QString& titulo, int left, int top, int width,
                        int height, quint32 fundo, qint16 borda) {
  auto* n = new ctl::Nimbreluro(pai);
  n->setObjectName(nome);
  n->setBackcolor(fundo);
  n->setLinSupEsqCor(kBordas);
  n->setLinInfDirCor(kBordas);
  n->setBorderSize(borda);
  n->setForeColor(kAzul);
  n->Font()->setName(QStringLiteral("Verdana"));
  n->Font()->setSize(titulo.isEmpty() ? 8 : 10);
  n->Font()->setBold(true);
  n->setAlignment(ctl::kAlinhaCentro);
  n->Move(left, top, width, height);
  // Up to 700 twips high the panel is taken as a caption line and carries the text itself; from
  // 701 a titled panel gets the strip below instead.
  if (height <= 700 || titulo.isEmpty()) {
    n->setCaption(titulo);
    return n;
  }
  // A panel that holds controls: its title on a strip across the top, where the
  // controls do not cover it.
  n->setCaption(QString());
  auto* t = new ctl::Nimbreluro(n);
  // The strip is a child of the panel and is not returned. Code that must change the title later
  // can find it by this derived object name.
  t->setObjectName(nome + QStringLiteral("Titulo"));
  t->setBackcolor(kFundoJanela);
  t->setLinSupEsqCor(kBordas);
  t->setLinInfDirCor(kBordas);
  t->setBorderSize(1);
  t->setForeColor(kAzul);
  t->Font()->setName(QStringLiteral("Verdana"));
  t->Font()->setSize(9);
  t->Font()->setBold(true);
  t->setAlignment(ctl::kAlinhaCentro);
  t->setCaption(titulo);
  // A margin of 60 twips on each side: a panel 3000 wide gets a strip 2880 wide. The max keeps
  // panels narrower than 120 from passing a negative width.
  t->Move(60, 60, std::max(0, width - 120), 330);
  return n;
}

ctl::Nimbreluro* Titulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                        int height, double tamanho, quint32 fundo, bool negrito, const QString& fonte) {
  ctl::Nimbreluro* n = Painel(pai, nome, texto, left, top, width, height, fundo);
  // These set the font of the returned panel, which draws the text itself only while height is at
  // most 700 (see Painel).
  n->Font()->setName(fonte);
  n->Font()->setSize(tamanho);
  n->Font()->setBold(negrito);
  return n;
}

ctl::Nimbreluro* PainelRelevo(QWidget* pai, const QString& nome, int left, int top, int width, int height,
                              quint32 fundo) {
  // The empty title takes Painel's early return, so no strip is made at any height; only the two
  // edge colours then differ from a plain panel.
  ctl::Nimbreluro* n = Painel(pai, nome, QString(), left, top, width, height, fundo);
  n->setLinSupEsqCor(0x00DDF0F0);
  n->setLinInfDirCor(0x00A6A6A6);
  return n;
}

void Traco(QWidget* pai, int left, int top, int width, quint32 cor) {
  auto* l = new QWidget(pai);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, plat::oleColor(cor));
  l->setPalette(p);
  l->setAutoFillBackground(true);
  const QRect r = plat::twipsRect(left, top, width, 15);
  // Only the position and width come from the conversion. The height is forced to one pixel, so
  // the rule stays equally thin whatever the 15 twips convert to.
  l->setGeometry(r.x(), r.y(), r.width(), 1);
}

ctl::Nimbreluro* Valor(QWidget* pai, const QString& nome, int left, int top, int width, int height, qint16 alinhamento,
                       const QString& texto, bool negrito) {
  // Painel gets an empty title and the text is set afterwards, so even a field over 700 twips high
  // shows its value in itself and not in a title strip.
  ctl::Nimbreluro* n = Painel(pai, nome, QString(), left, top, width, height, 0x00FFFFFF);
  n->Font()->setName(QStringLiteral("MS Sans Serif"));
  n->Font()->setSize(8.25);
  n->Font()->setBold(negrito);
  n->setAlignment(alinhamento);
  n->setCaption(texto);
  return n;
}

ctl::BtImg* BotaoImagem(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                   int height) {
  auto* b = ctl::BotaoPlacaPadrao(pai, nome, texto);
  b->Move(left, top, width, height);
  return b;
}

ctl::Botao* BotaoSimples(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                         int height, const CoresBotao& cores) {
  auto* b = new ctl::Botao(pai);
  b->setObjectName(nome);
  b->setBackcolor(cores.fundo);
  b->setForeColor(cores.texto);
  b->setCorFoco(cores.foco);
  b->setForeColorFoco(cores.textoFoco);
  b->setCorEnabled(cores.desactivado);
  b->Font()->setName(QStringLiteral("MS Sans Serif"));
  b->Font()->setSize(cores.tamanho);
  b->Font()->setBold(true);
  b->setCaption(texto);
  b->Move(left, top, width, height);
  return b;
}

QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
               quint32 cor, bool negrito, Qt::Alignment alinhamento) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(nome);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(negrito);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, plat::oleColor(cor));
  l->setPalette(p);
  colocar(l, left, top, width, height);
  // Comes after the font and the geometry, so that the fitting works on their final values; Lista
  // keeps the same order.
  plat::ajustarAoTamanho(l);
  l->setAlignment(alinhamento);
  return l;
}

QLabel* Texto(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
              quint32 cor, bool negrito) {
  QLabel* l = Rotulo(pai, nome, texto, left, top, width, height, cor, negrito, Qt::AlignLeft | Qt::AlignTop);
  l->setWordWrap(true);
  return l;
}

ctl::Txt* CaixaTexto(QWidget* pai, const QString& nome, int left, int top, int width, int height, bool soNumero) {
  auto* t = new ctl::Txt(pai);
  t->setObjectName(nome);
  t->setTexto(QString());
  t->setCorFoco(0x00C0FFFF);
  t->setSoNumero(soNumero);
  t->Move(left, top, width, height);
  return t;
}

ctl::Txt* CaixaData(QWidget* pai, const QString& nome, int left, int top, int width, int height, const QString& texto) {
  // CaixaTexto leaves the box empty, so `texto` is put in last, once the box is already set up as
  // a date box. With the default argument it stays empty, without the zeros of kDataVazia.
  ctl::Txt* t = CaixaTexto(pai, nome, left, top, width, height, true);
  t->setValData(true);
  t->setAlinhamento(ctl::kAlinhaCentro);
  t->setTexto(texto);
  return t;
}

ctl::Txt* CaixaNumero(QWidget* pai, const QString& nome, int left, int top, int width, int height, const QString& formato) {
  ctl::Txt* t = CaixaTexto(pai, nome, left, top, width, height, true);
  t->setValNum(true);
  t->setFormatarNum(formato);
  t->setAplicarFoco(true);
  t->setAlinhamento(ctl::kAlinhaCentro);
  return t;
}

// Returns its argument so that it can wrap a builder call, as in AzulEmBranco(CaixaData(...)).
ctl::Txt* AzulEmBranco(ctl::Txt* caixa) {
  caixa->setForeColor(kAzul);
  caixa->setBackcolor(0x00FFFFFF);
  return caixa;
}

QRadioButton* Opcao(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                    int height) {
  auto* o = new QRadioButton(texto, pai);
  o->setObjectName(nome);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  o->setFont(f);
  QPalette p = o->palette();
  p.setColor(QPalette::WindowText, plat::oleColor(kAzul));
  o->setPalette(p);
  o->setGeometry(plat::twipsRect(left, top, width, height));
  return o;
}

void PrepararEscolha(QAbstractButton* escolha, const QString& nome, int left, int top, int width, int height,
                     bool caber) {
  escolha->setObjectName(nome);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  escolha->setFont(f);
  QPalette p = escolha->palette();
  // Both roles are coloured because the one that paints the caption depends on the kind of button
  // and the style.
  for (auto papel : {QPalette::WindowText, QPalette::ButtonText}) p.setColor(papel, plat::oleColor(kAzul));
  escolha->setPalette(p);
  escolha->setGeometry(plat::twipsRect(left, top, width, height));
  // Needs the caption and the geometry set beforehand, as it compares the wanted width with the
  // given one. The size falls in quarter points from 8.25 to 6 at the lowest, nine steps at most;
  // a caption still too wide at 6 stays so.
  while (caber && escolha->sizeHint().width() > escolha->width() && f.pointSizeF() > 6) {
    f.setPointSizeF(f.pointSizeF() - 0.25);
    escolha->setFont(f);
  }
}

ctl::ChBx* Marca(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
                 quint32 fundo) {
  auto* c = new ctl::ChBx(pai);
  c->setObjectName(nome);
  c->setBackcolor(fundo);
  c->setForeColor(kAzul);
  c->setCaption(texto);
  c->Move(left, top, width, height);
  return c;
}

plat::Grelha* Grelha(QWidget* pai, const QString& nome) {
  auto* g = new plat::Grelha(pai);
  g->setObjectName(nome);
  g->setFixedCols(0);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8);
  g->setFont(f);
  return g;
}

plat::Grelha* Grelha(QWidget* pai, const QString& nome, int left, int top, int width, int height) {
  plat::Grelha* g = Grelha(pai, nome);
  g->setGeometry(plat::twipsRect(left, top, width, height));
  return g;
}

QComboBox* Lista(QWidget* pai, const QString& nome, const QStringList& entradas, int left, int top, int width,
                 int height) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setEditable(false);
  c->addItems(entradas);
  QPalette p = c->palette();
  for (auto papel : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) p.setColor(papel, plat::oleColor(kAzul));
  c->setPalette(p);
  colocar(c, left, top, width, height);
  plat::ajustarAoTamanho(c);
  return c;
}

plat::Imagem* CaixaSombra(QWidget* pai) {
  auto* s = new plat::Imagem(QStringLiteral("SB1"), pai);
  s->setBackColor(0x00979797u);
  s->setFillColor(0x00808080u);
  // Starts hidden; the program's shadow service is given this box by MostrarPainel when a panel
  // opens.
  s->hide();
  return s;
}

plat::Imagem* CaixaBarra(QWidget* pai, const QString& nome, int left, int top, int width, int height, bool oculta,
                   bool esticar) {
  auto* b = new plat::Imagem(nome, pai);
  b->setBackColor(0x00FFFFFF);
  b->setBorderStyle(1);
  if (esticar) b->setStretch(true);
  b->Move(left, top, width, height);
  if (oculta) b->hide();
  return b;
}

// The shadow is handled first and the panel raised last, so the panel ends up above the shadow and
// its other siblings. Without a box or a service the panel just shows.
void MostrarPainel(plat::Imagem* sombra, QWidget* painel, QWidget& janela) {
  if (sombra && Servicos().sombra) Servicos().sombra(*sombra, *painel, janela);
  painel->show();
  painel->raise();
}

void Centrar(QWidget* controlo) {
  QWidget* pai = controlo->parentWidget();
  if (!pai) return;
  // Sizes are in pixels. A control larger than its parent gets a negative position and overhangs
  // evenly: 500 in 400 goes to -50.
  controlo->move((pai->width() - controlo->width()) / 2, (pai->height() - controlo->height()) / 2);
}

void BarraProgresso(plat::Imagem* caixa, int feito, int total) {
  // An empty box would give a null image, which cannot be painted on.
  if (!caixa || caixa->width() <= 0 || caixa->height() <= 0) return;
  QImage img(caixa->size(), QImage::Format_RGB32);
  img.fill(QColor(0, 64, 0));
  // With a total of 0 or less the bar stays dark, which also avoids the division by zero. The
  // painter ends with this block, before the image is handed to the box.
  if (total > 0) {
    QPainter p(&img);
    // Multiplying as double first avoids integer overflow: 3 of 8 in a box 200 wide fills 75
    // pixels. The min stops a count beyond the total at the full width.
    p.fillRect(QRect(0, 0, int(double(img.width()) * std::min(feito, total) / total), img.height()), QColor(0, 255, 0));
  }
  caixa->setPicture(img);
}

void FocoNoGrupo(const std::vector<std::vector<ctl::BtImg*>>& grupos, ctl::BtImg* b, qint16 keyCode, QWidget& janela) {
  if (keyCode != 37 && keyCode != 39) return;
  for (const std::vector<ctl::BtImg*>& g : grupos) {
    const auto it = std::find(g.begin(), g.end(), b);
    if (it == g.end()) continue;
    const int n = int(g.size()), i = int(it - g.begin());
    // Adding n - 1 steps left without a negative remainder. In a group of three, right from index
    // 2 gives 3 % 3 = 0, and left from index 0 gives 2 % 3 = 2.
    ctl::BtImg* alvo = g[size_t((i + (keyCode == 39 ? 1 : n - 1)) % n)];
    // A hidden or disabled neighbour is not skipped: the focus then stays where it is. Only the
    // first group holding `b` is looked at.
    if (alvo->isVisibleTo(&janela) && alvo->isEnabled()) alvo->SetFocus();
    return;
  }
}

}  // namespace janelas
