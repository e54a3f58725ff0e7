/*
 * Builds the side panels, scroll bars and menu of a design window and keeps them in step with the
 * design surface, Picture2. The controls must exist before ligarPainel connects them. From then on
 * the height and width boxes size the surface, its size sets the range of the bars, and the bars
 * move it. For a save, the frame values in the boxes and the surface's elements are gathered into
 * one record list, while the writing itself is a function the caller supplies.
 */
#include "designers/paineldesenho.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <exception>
#include <limits>

#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/keys.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace desenho {

ctl::Nimbreluro* amostra(QWidget* pai, const char* nome, int left, int top, int width, quint32 cor) {
  auto* n = new ctl::Nimbreluro(pai);
  n->setObjectName(QString::fromLatin1(nome));
  n->setCaption(QString());
  n->setBackcolor(cor);
  // Both edge colours get the same value, which gives the swatch an even outline.
  n->setLinSupEsqCor(janelas::kBordas);
  n->setLinInfDirCor(janelas::kBordas);
  n->setBorderSize(1);
  n->Move(left, top, width, 255);
  return n;
}

plat::Figura lerImagem(const QString& ficheiro) {
  const QString f = ficheiro.trimmed();
  // A blank name gives an empty figure without going to the disk; callers test for an empty figure
  // before they replace the background.
  return f.isEmpty() ? plat::Figura() : plat::Figura::deFicheiro(plat::resolvePath(f));
}


using desenho::amostra;
using desenho::kTwipsPorCm;

// ---- building ----

void JanelaDesenho::criarPainelElemento(const QString& topo, const QString& esq, const QString& comp,
                                        const QString& alt) {
  using namespace janelas;
  janelas::Rotulo(fr1, QStringLiteral("Label1"), QStringLiteral("Campo a adicionar"), 120, 120, 1695, 255);
  Combo1 = Lista(fr1, QStringLiteral("Combo1"), {}, 120, 720, 1695, 315);
  const struct {
    const char* nome;
    const char* texto;
    int top;
  } linhas[] = {{"Label2", "Nº do Campo..:", 1080},   {"Label3", "Topo...............:", 1380},
                {"Label4", "Esquerda........:", 1695}, {"Label5", "Comprimento...:", 2010},
                {"Label6", "Altura..............:", 2325}, {"Label7", "Cor de Fundo..:", 2640},
                {"Label8", "Cor de Borda..:", 2940},  {"Label9", "Cor da Letra...:", 3240}};
  // The object names are plain ASCII, but the captions hold characters such as "º" and must be
  // read as UTF-8.
  for (const auto& l : linhas)
    janelas::Rotulo(fr1, QString::fromLatin1(l.nome), QString::fromUtf8(l.texto), 120, l.top, 1080, 255);
  NCampo = CaixaTexto(fr1, QStringLiteral("NCampo"), 1200, 1080, 600, 255, true);
  NCampo->setTexto(QStringLiteral("0"));
  NCampo->setFormatarNum(QStringLiteral("0"));
  NCampo->setAlinhamento(ctl::kAlinhaCentro);
  // Disabled, so the number shown can be set by code but not typed.
  NCampo->setEnabled(false);
  // The four measure boxes differ only in name, place and starting text, which the caller gives;
  // all show two decimals.
  auto posicao = [&](const char* nome, int top, const QString& inicial) {
    ctl::Txt* t = janelas::CaixaNumero(fr1, QString::fromLatin1(nome), 1200, top, 600, 255, QStringLiteral("0.00"));
    t->setTexto(inicial);
    return t;
  };
  Topo = posicao("Topo", 1380, topo);
  Esq = posicao("Esq", 1695, esq);
  Comp = posicao("Comp", 2010, comp);
  Alt = posicao("Alt", 2325, alt);
  Fundo = amostra(fr1, "Fundo", 1200, 2640, 600, 0x00FFFFFF);
  Borda = amostra(fr1, "Borda", 1200, 2940, 600, 0x00FFFFFF);
  Letra = amostra(fr1, "Letra", 1200, 3240, 600, 0x00800000);
  // As wide as the panel leaves them: the mark takes the first pixels of the width.
  ChBx9 = janelas::Marca(fr1, QStringLiteral("ChBx9"), QStringLiteral("FundoTransparente"), 120, 3600, 1785, 285);
  ChBx10 = janelas::Marca(fr1, QStringLiteral("ChBx10"), QStringLiteral("Com Borda"), 120, 3960, 1785, 285);
}

void JanelaDesenho::criarPainelLetra(const desenho::LugaresLetra& l) {
  using namespace janelas;
  janelas::Rotulo(FRA2, QStringLiteral("Label14"), QStringLiteral("Tipo de Letra"), 120, 80, l.larguraTipo, 255);
  Txt11 = CaixaTexto(FRA2, QStringLiteral("Txt11"), 120, 400, l.larguraTipo, 315, false);
  Txt11->setTexto(QStringLiteral("Arial"));
  janelas::Rotulo(FRA2, QStringLiteral("Label15"), QStringLiteral("Tam"), l.leftTamanho, 80, 855, 255);
  Combo2 = Lista(FRA2, QStringLiteral("Combo2"), {}, l.leftTamanho, 400, 855, 315);
  // Three columns at an even step: a left of 100 and a step of 900 give 100, 1000 and 1900. The
  // upper row holds the alignment marks ChBx4 to ChBx6, the lower one the style marks ChBx1 to
  // ChBx3.
  const int a = l.leftMarcas, b = a + l.passoMarcas, c = b + l.passoMarcas;
  ChBx4 = janelas::Marca(FRA2, QStringLiteral("ChBx4"), QStringLiteral("Esq."), a, 120, l.larguraMarca, 285);
  ChBx5 = janelas::Marca(FRA2, QStringLiteral("ChBx5"), QStringLiteral("Centro"), b, 120, l.larguraMarca, 285);
  ChBx6 = janelas::Marca(FRA2, QStringLiteral("ChBx6"), QStringLiteral("Direita"), c, 120, l.larguraMarca, 285);
  ChBx1 = janelas::Marca(FRA2, QStringLiteral("ChBx1"), QStringLiteral("Bold"), a, 480, l.larguraMarca, 285);
  ChBx2 = janelas::Marca(FRA2, QStringLiteral("ChBx2"), QStringLiteral("Itálico"), b, 480, l.larguraMarca, 285);
  ChBx3 = janelas::Marca(FRA2, QStringLiteral("ChBx3"), QStringLiteral("Subli."), c, 480, l.larguraMarca, 285);
}

void JanelaDesenho::criarBarras() {
  HS1 = new QScrollBar(Qt::Horizontal, this);
  HS1->setObjectName(QStringLiteral("HS1"));
  VS1 = new QScrollBar(Qt::Vertical, this);
  VS1->setObjectName(QStringLiteral("VS1"));
  for (QScrollBar* b : {HS1, VS1}) {
    // Minimum and maximum are both 1, so a bar cannot move until maximosBarras gives it a range
    // from the surface's size.
    b->setRange(1, 1);
    b->setSingleStep(1);
    b->setPageStep(10);
    b->setValue(1);
  }
}

void JanelaDesenho::criarMenuPosicao() {
  Px = new QMenu(QStringLiteral("Posicionamento"), this);
  Px->setObjectName(QStringLiteral("Px"));
  // The actions are named Pxs0 to Pxs2 by their place here, so reordering the texts would change
  // which command each name stands for.
  const char* itens[] = {"Enviar para a Frente", "Enviar Para Tráz", "Eliminar"};
  for (int i = 0; i < 3; ++i) Px->addAction(QString::fromUtf8(itens[i]))->setObjectName(QStringLiteral("Pxs%1").arg(i));
}

void JanelaDesenho::ligarPainel() {
  // Call this once, after the controls are made: a second call would connect every handler again
  // and run it twice for each signal.
  Picture2->ligar(desenho::painelElemento(*this));
  connect(Botao2, &ctl::Controlo::Click, Picture2, &desenho::Superficie::Botao2_Click);
  connect(Botao3, &ctl::Controlo::Click, Picture2, &desenho::Superficie::Botao3_Click);
  connect(Txt1, &ctl::Txt::Change, this, &JanelaDesenho::Txt1_Change);
  connect(Txt2, &ctl::Txt::Change, this, &JanelaDesenho::Txt2_Change);
  connect(HS1, &QScrollBar::valueChanged, this, &JanelaDesenho::HS1_Change);
  connect(VS1, &QScrollBar::valueChanged, this, &JanelaDesenho::VS1_Change);
  connect(Txt4, &ctl::Controlo::Click, this, &JanelaDesenho::Txt4_Click);
  connect(Txt5, &ctl::Txt::dblClick, this, &JanelaDesenho::Txt5_DblClick);
  // The key is handed on by value, so Txt5_KeyDown cannot change or cancel it for the control.
  connect(Txt5, &ctl::Controlo::KeyDown, this, [this](qint16& tecla, qint16&) { Txt5_KeyDown(tecla); });
}

// ---- keys ----

bool JanelaDesenho::eventFilter(QObject* o, QEvent* e) {
  // Every key of the window comes here before the control that has the focus. A key that
  // no control takes travels up to the window, passing here at each step: it counts once,
  // until its release.
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && o->isWidgetType()) {
    auto* w = static_cast<QWidget*>(o);
    // Keys meant for widgets of other windows are left alone.
    if (w == this || isAncestorOf(w)) {
      if (e->type() == QEvent::KeyRelease) {
        // Presses are told apart by the address of the event, and a later press may be given an
        // address used before. Forgetting it at the release lets that press count.
        teclaVista_ = nullptr;
      } else if (e != teclaVista_) {
        teclaVista_ = e;
        auto* k = static_cast<QKeyEvent*>(e);
        Form_KeyDown(plat::codigoTecla(k), plat::estadoShift(k->modifiers()));
      }
    }
  }
  // The window's handler has no say in the result, so the key still goes on to the control that
  // has the focus.
  return QWidget::eventFilter(o, e);
}

// ---- frame ----

void JanelaDesenho::tamanhoSuperficie() {
  // Starts from the present size, so a box that is empty, half typed, negative or at 1000 cm or
  // more leaves its own measure as it was while the other can still change. The limit also keeps
  // the product in twips, about 567 to the centimetre, well inside an int.
  int largura = Picture2->larguraTwips(), altura = Picture2->alturaTwips();
  bool ok = false;
  const double a = plat::parseTypedNumber(Txt1->Texto(), &ok);
  if (ok && a >= 0 && a < 1000) altura = plat::roundToInt(a * kTwipsPorCm);
  const double l = plat::parseTypedNumber(Txt2->Texto(), &ok);
  if (ok && l >= 0 && l < 1000) largura = plat::roundToInt(l * kTwipsPorCm);
  Picture2->setTamanhoTwips(largura, altura);
  // Must follow the new size, since the bars take their range from the surface.
  maximosBarras();
}

void JanelaDesenho::medidasCaixas(double& altura, double& largura) const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  bool ok = false;
  altura = plat::parseTypedNumber(Txt1->Texto(), &ok);
  // NaN marks a box that does not read as a number; measured against such a frame, no element
  // fits. Here the numbers are passed on without the range limits that tamanhoSuperficie applies.
  if (!ok) altura = nan;
  largura = plat::parseTypedNumber(Txt2->Texto(), &ok);
  if (!ok) largura = nan;
}

void JanelaDesenho::mostrarMoldura(const impressao::RegItemCabecalho& q) {
  Txt1->setTexto(plat::Format(q.Height, QString()));
  Txt2->setTexto(plat::Format(q.Width, QString()));
  // Any non-zero style ticks the mark; comElementos later writes a ticked mark back as -1.
  ChBx7->setPressed(q.BorderStyle != 0);
  Txt4->setBackcolor(plat::oleColorFromNumber(q.BorderColor));
  Txt5->setTexto(q.ToolTipText.trimmed());
  const plat::Figura img = desenho::lerImagem(Txt5->Texto());
  if (!img.isNull()) Picture2->setImagemFundo(img);
}

std::vector<impressao::RegItemCabecalho> JanelaDesenho::comElementos(impressao::RegItemCabecalho q) const {
  // `q` is the caller's copy with the measures already set; the border, its colour and the
  // background name are overwritten from the boxes.
  q.BorderStyle = ChBx7->Pressed() ? -1 : 0;
  q.BorderColor = Txt4->Backcolor();
  q.ToolTipText = Txt5->Texto();
  // The frame goes first because a load measures each element against the last frame record read
  // before it.
  std::vector<impressao::RegItemCabecalho> v{q};
  // Held in a local so that begin and end belong to the same vector.
  const std::vector<impressao::RegItemCabecalho> e = Picture2->registos();
  v.insert(v.end(), e.begin(), e.end());
  return v;
}

void JanelaDesenho::gravarDesenho(const std::function<bool(const QString& ficheiro, QString* erro)>& gravar) {
  comum::CursorEspera();
  const QString ficheiro = OpFile->caption();
  QString erro;
  bool gravado = false;
  try {
    // A writer may fail by returning false with a reason or by throwing; either way the wait
    // cursor is lifted and the same failure message is shown.
    gravado = gravar(ficheiro, &erro);
  } catch (const std::exception& x) {
    erro = QString::fromLocal8Bit(x.what());
  }
  comum::CursorNormal();
  if (gravado)
    plat::MsgBox(QStringLiteral("O ficheiro ") + ficheiro + QStringLiteral(" foi gravado com sucesso."),
                 plat::vbOKOnly);
  else
    plat::MsgBox(plat::writeFailureText(ficheiro, erro), plat::vbCritical);
}

void JanelaDesenho::Txt1_Change() { tamanhoSuperficie(); }
void JanelaDesenho::Txt2_Change() { tamanhoSuperficie(); }

void JanelaDesenho::maximosBarras() {
  // One step of a bar is 100 twips: a width of 5670 gives 56.7 and so a maximum of 57. The floor
  // of 1 keeps the maximum from falling below the minimum. When the surface shrinks, Qt pulls a
  // value above the new maximum down to it, and that change moves the surface back.
  HS1->setMaximum(std::max(1, int(plat::roundHalfEven(Picture2->larguraTwips() / 100.0))));
  VS1->setMaximum(std::max(1, int(plat::roundHalfEven(Picture2->alturaTwips() / 100.0))));
}

// Value 1 puts the left edge at 100 twips and value 11 at -900, so a higher value slides the
// surface to the left. The other coordinate is passed back unchanged.
void JanelaDesenho::HS1_Change() { Picture2->setLugarTwips(200 - 100 * HS1->value(), Picture2->TopTwips()); }
void JanelaDesenho::VS1_Change() { Picture2->setLugarTwips(Picture2->LeftTwips(), 200 - 100 * VS1->value()); }

void JanelaDesenho::Txt5_DblClick() {
  QString inicio = plat::programFolder();
  if (!Picture2->UltimoCaminho.isEmpty()) {
    // The dialog starts in the last path itself when that is a folder, in its folder when it names
    // a file, and in the program folder when neither exists.
    const QFileInfo u(plat::resolvePath(Picture2->UltimoCaminho));
    if (u.isDir()) inicio = u.absoluteFilePath();
    else if (u.dir().exists()) inicio = u.absolutePath();
  }
  // A cancel gives back the preset name, which is taken like a choice.
  const QString f = plat::ui()
                        .openFileDialog(QString(), QStringLiteral("*.bmp;*.jpg"), inicio)
                        .value_or(Picture2->UltimoCaminho);
  const plat::Figura img = desenho::lerImagem(f);
  if (!img.isNull()) Picture2->setImagemFundo(img);
  // The box holds the name that comElementos saves as ToolTipText; the copy in UltimoCaminho sets
  // where the next dialog starts.
  Txt5->setTexto(f);
  Picture2->UltimoCaminho = f;
}

void JanelaDesenho::Txt5_KeyDown(qint16 tecla) {
  // 46 is the key code of Delete; the empty figure takes the background picture off the surface.
  if (tecla == 46) Picture2->setImagemFundo({});
}

void JanelaDesenho::LB2_Click() { Picture2->Picture2_Click(false); }

}  // namespace desenho
