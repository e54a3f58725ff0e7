/*
 * Edits the look of the 17 title and footer fields of a listing on a miniature page and saves it
 * as a file of records. The constructor builds the page and the edit panel, reads the records and
 * shows field 1. The number in Txt1 decides which field an edit goes to: a caption click, the list
 * and a typed number lead to SeleccionarCampo, which fills the panel from campos_ and tamanhos_.
 * The edit handlers change those two arrays and call aplicar to redraw the field. Nothing is
 * written until Botao1_Click encodes the arrays.
 */
#include "accounts/ziv221.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/limitecampo.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace contas {

namespace {

// In twips from the sample panel's corner; entry i belongs to field i + 1. The frame, the caption
// and the search for a badge position work from the same box.
struct Caixa {
  int left, top, width, height;
};
// The boxes of the sample, twips inside the sample panel.
constexpr Caixa kCaixas[kCamposCorTitulo] = {
    {120, 1080, 1095, 495}, {1200, 1080, 3495, 495}, {4680, 1080, 4335, 255}, {4680, 1320, 975, 255},
    {6120, 1320, 975, 255}, {5640, 1320, 495, 255},  {7080, 1320, 495, 255},  {7560, 1320, 975, 255},
    {8520, 1320, 495, 255}, {120, 360, 8895, 375},   {7560, 840, 1455, 255},  {4680, 2400, 975, 255},
    {5640, 2400, 495, 255}, {6120, 2400, 975, 255},  {7080, 2400, 495, 255},  {7560, 2400, 975, 255},
    {8520, 2400, 495, 255}};

// Reads a colour back from a record; numeroCor is the way in. A colour with its top bit set is
// stored as a negative number, so 0xFFFFFFFF is kept as -1.
quint32 cor(double v) { return plat::oleColorFromNumber(v); }
// A colour as the file keeps it: the signed 32-bit value as a float.
double numeroCor(quint32 ole) { return double(qint32(ole)); }

// Changes the Window colour in a copy of the palette, so the widget's other colours stay. A plain
// child widget does not paint its own background, hence the auto-fill.
void fundo(QWidget* w, quint32 ole) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, plat::oleColor(ole));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// The load comes last because aplicar and SeleccionarCampo write into the captions, boxes and edit
// controls made above it.
Ziv221::Ziv221(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("Ziv221"), 9600, 7080);
  setWindowTitle(QStringLiteral("Definir Cor dos Titulos no Plano"));
  comum::CursorEspera();
  LB1 = Painel(this, QStringLiteral("LB1"), QStringLiteral("Definir Cor dos Titulos no Plano"), 0, 0, 9600, 615);

  Amostra = Painel(this, QStringLiteral("Amostra"), QString(), 240, 720, 9135, 2835, 0x00FFFFFF);
  Rotulo(Amostra, QStringLiteral("Label1"), QStringLiteral("Titulos Superiores"), 120, 60, 3000, 255, kAzul, true);
  Rotulo(Amostra, QStringLiteral("Label2"), QStringLiteral("Rodape de Página"), 4680, 2100, 3000, 255, kAzul, true);
  for (int i = 0; i < kCamposCorTitulo; ++i) {
    const Caixa& c = kCaixas[i];
    auto* s = new QFrame(Amostra);
    s->setObjectName(QStringLiteral("Shape1_%1").arg(i));
    // Indexes 9 and 10, that is fields 10 and 11, are drawn without a border.
    s->setFrameShape(i == 9 || i == 10 ? QFrame::NoFrame : QFrame::Box);
    s->setGeometry(plat::twipsRect(c.left, c.top, c.width, c.height));
    Shape1[size_t(i)] = s;
    auto* l = new QLabel(Amostra);
    l->setObjectName(QStringLiteral("LM_%1").arg(i));
    l->setGeometry(plat::twipsRect(c.left, c.top, c.width, c.height));
    // The caption lies exactly over its frame and must stay see-through: the field's back colour
    // is painted on the frame, not on the label.
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so eventFilter picks up the mouse release.
    l->installEventFilter(this);
    plat::ajustarAoTamanho(l);  // drawn smaller when wider than its box, as the listings do
    LM[size_t(i)] = l;
    auto* n = Rotulo(Amostra, QStringLiteral("Numero_%1").arg(i), QString::number(i + 1), c.left + c.width - 240,
                     c.top - 120, 225, 195, 0x00FFFFFF, true);
    n->setAlignment(Qt::AlignCenter);
    fundo(n, 0x000000FF);
    QFont f = n->font();
    f.setPointSizeF(6);
    n->setFont(f);
    Numero[size_t(i)] = n;
  }
  for (QLabel* n : Numero) n->raise();  // over the boxes that come later

  Edicao = Painel(this, QStringLiteral("Edicao"), QStringLiteral("Clique sobre o respectivo campo e altere os valores"),
                  240, 3660, 7080, 3300);
  const int x0 = 240, xv = 2760;
  Rotulo(Edicao, QStringLiteral("Label3"), QStringLiteral("Nº do Campo....................:"), x0, 480, 2400, 255);
  Txt1 = CaixaTexto(Edicao, QStringLiteral("Txt1"), xv, 420, 735, 315, false);
  Combo1 = Lista(Edicao, QStringLiteral("Combo1"), {}, xv + 840, 420, 975, 315);
  Rotulo(Edicao, QStringLiteral("Label4"), QStringLiteral("Texto.................................:"), x0, 900, 2400, 255);
  Txt2 = CaixaTexto(Edicao, QStringLiteral("Txt2"), xv, 840, 4080, 315, false);
  ctl::LimitarAoCampo<kRegCorTitulo, &RegCorTitulo::Texto>(*Txt2);
  Rotulo(Edicao, QStringLiteral("Label5"), QStringLiteral("Cor de Fundo do Campo.:"), x0, 1320, 2400, 255);
  CR2 = Painel(Edicao, QStringLiteral("CR2"), QString(), xv, 1260, 735, 315, 0x00FFFFFF);
  Rotulo(Edicao, QStringLiteral("Label6"), QStringLiteral("Cor do Texto:"), xv + 1080, 1320, 1200, 255);
  CR1 = Painel(Edicao, QStringLiteral("CR1"), QString(), xv + 2280, 1260, 735, 315, 0x00FFFFFF);
  Rotulo(Edicao, QStringLiteral("Label7"), QStringLiteral("Tipo de Letra...................:"), x0, 1740, 2400, 255);
  Letra = Painel(Edicao, QStringLiteral("Letra"), QString(), xv, 1680, 3015, 315, 0x00FFFFFF);
  Rotulo(Edicao, QStringLiteral("Label8"), QStringLiteral("Tamanho da Letra...........:"), x0, 2160, 2400, 255);
  Txt3 = CaixaTexto(Edicao, QStringLiteral("Txt3"), xv, 2100, 735, 315, false);
  Rotulo(Edicao, QStringLiteral("Label9"), QStringLiteral("Alinhamento.....................:"), x0, 2580, 2400, 255);
  Combo2 = Lista(Edicao, QStringLiteral("Combo2"), {}, xv, 2520, 1815, 315);

  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Gravar"), 7560, 5520, 1815, 495);
  Botao8 = BotaoSimples(this, QStringLiteral("Botao8"), QStringLiteral("Voltar"), 7560, 6120, 1815, 495);

  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Txt1, &ctl::Controlo::LostFocus, this, [this] { Txt1_LostFocus(); });
  connect(Txt2, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt2_KeyPress(k); });
  connect(Txt3, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt3_KeyPress(k); });
  connect(CR2, &ctl::Controlo::Click, this, [this] { CR2_Click(); });
  connect(CR1, &ctl::Controlo::Click, this, [this] { CR1_Click(); });
  connect(Letra, &ctl::Controlo::Click, this, [this] { Letra_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });

  // Load.
  Combo2->addItems({QStringLiteral("1-Esquerda"), QStringLiteral("2-Centro"), QStringLiteral("3-Direita")});
  Combo2->setCurrentIndex(0);
  // activated is emitted for a user's choice, not for setCurrentIndex, so selecting a field does
  // not write its alignment back.
  connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
  const bool existe = QFile::exists(plat::resolvePath(QString::fromLatin1(kFicheiroCorTitulo)));
  // Fields a short file lacks show their defaults.
  campos_ = LerCoresTitulo(true);
  for (int i = 0; i < kCamposCorTitulo; ++i) {
    // Sizes live apart from the records because the record's size is saved as a whole 16-bit
    // number and could not hold 8.25.
    tamanhos_[size_t(i)] = campos_[size_t(i)].Tamanho;
    // Without a file the small fields are the sample's 8.25 points.
    if (!existe && i >= 10) tamanhos_[size_t(i)] = 8.25;
    aplicar(i + 1);
  }
  colocarNumeros();
  for (int n = 1; n <= kCamposCorTitulo; ++n) Combo1->addItem(QString::number(n));
  // Connected after the items are in, so filling the list does not run the handler.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  Combo1->setCurrentIndex(0);
  // Adding the first item already made index 0 current, so the line above signals no change; this
  // call is what puts field 1 in the panel.
  Combo1_Click();
  comum::CursorNormal();
}

// Copies field n's record and size onto its caption and frame; n counts from 1, the arrays from 0.
// A number outside the range is ignored.
void Ziv221::aplicar(int n) {
  if (n < 1 || n > kCamposCorTitulo) return;
  const RegCorTitulo& r = campos_[size_t(n - 1)];
  QLabel* l = LM[size_t(n - 1)];
  QFont f(r.Fonte.isEmpty() ? QStringLiteral("MS Sans Serif") : r.Fonte);
  const double t = tamanhos_[size_t(n - 1)];
  // setPointSizeF needs a value above zero; otherwise the font keeps its default size.
  if (t > 0) f.setPointSizeF(t);
  f.setBold(r.Negrito != 0);
  f.setItalic(r.Italico != 0);
  f.setUnderline(r.Sublinhado != 0);
  l->setFont(f);
  l->setText(r.Texto);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, plat::oleColor(cor(r.CorTexto)));
  l->setPalette(p);
  // The record's codes are 1 right, 2 centre and anything else left, which is not the order of the
  // entries in Combo2.
  const Qt::Alignment h = r.Alinhamento == 1 ? Qt::AlignRight : r.Alinhamento == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  l->setAlignment(h | Qt::AlignVCenter);
  fundo(Shape1[size_t(n - 1)], cor(r.CorFundo));
  // A new text, font or alignment moves the area the caption covers, which can free or block a
  // badge's place, so all badges are placed again.
  colocarNumeros();
}

// The part of the label its text really covers, in the sample panel's coordinates and cut to the
// label's size. With a label at x 10, 100 wide, and a text 40 wide, the result starts at 10 for
// left, 40 for centre and 70 for right.
static QRect RectTextoLegenda(const QLabel* l) {
  const QFontMetrics fm(l->font());
  const int w = std::min(fm.horizontalAdvance(l->text()), l->width()), h = std::min(fm.height(), l->height());
  // A null rectangle intersects nothing, so an empty caption blocks no badge.
  if (l->text().isEmpty()) return {};
  const Qt::Alignment a = l->alignment();
  const int x = a & Qt::AlignRight ? l->width() - w : a & Qt::AlignHCenter ? (l->width() - w) / 2 : 0;
  return QRect(l->x() + x, l->y() + (l->height() - h) / 2, w, h);
}

void Ziv221::colocarNumeros() {
  if (!Numero[0]) return;  // still being built
  // The badges first stood over each box's top-right corner; with the wider faces here
  // that covered captions. Each goes to the first place beside its box that covers no
  // caption and no badge already placed.
  std::vector<QRect> ocupados;
  for (QLabel* l : LM) ocupados.push_back(RectTextoLegenda(l));
  for (const char* nome : {"Label1", "Label2"})
    if (auto* l = Amostra->findChild<QLabel*>(QLatin1String(nome))) ocupados.push_back(RectTextoLegenda(l));
  // One pixel is kept free along the panel's edge.
  const QRect dentro = Amostra->rect().adjusted(1, 1, -1, -1);
  for (int i = 0; i < kCamposCorTitulo; ++i) {
    const Caixa& c = kCaixas[i];
    const int w = 225, h = 195;
    // For field 1 (left 120, top 1080, 1095 by 495) this gives direita 975, acima 870 and abaixo
    // 1590.
    const int direita = c.left + c.width - w - 15, acima = c.top - h - 15, abaixo = c.top + c.height + 15;
    // In order of preference: across the top edge, above, below, level with the box at either
    // side, and last diagonally above it.
    const QPoint lugares[] = {{direita, c.top - 120},          {c.left + 15, c.top - 120}, {direita, acima},
                              {c.left + 15, acima},            {direita, abaixo},          {c.left + 15, abaixo},
                              {c.left + c.width + 15, c.top},  {c.left - w - 15, c.top},   {c.left + c.width + 15, acima},
                              {c.left - w - 15, acima}};
    // Stays the choice when no place is free: the top-right corner, even if it covers something.
    QRect escolhido = plat::twipsRect(lugares[0].x(), lugares[0].y(), w, h);
    for (const QPoint& p : lugares) {
      const QRect r = plat::twipsRect(p.x(), p.y(), w, h);
      if (!dentro.contains(r)) continue;
      if (std::none_of(ocupados.begin(), ocupados.end(), [&](const QRect& o) { return o.intersects(r); })) {
        escolhido = r;
        break;
      }
    }
    Numero[size_t(i)]->setGeometry(escolhido);
    // Later badges must avoid this one, so lower field numbers get first pick.
    ocupados.push_back(escolhido);
  }
}

// Accepts whole numbers only: "3" gives 3, while "3.5", "18" and an empty box give 0, which the
// edit handlers take as no field to change.
int Ziv221::campoSeleccionado() const {
  bool ok = false;
  const double v = Txt1->Texto().trimmed().toDouble(&ok);
  if (!ok || v != std::floor(v) || v < 1 || v > kCamposCorTitulo) return 0;
  return int(v);
}

// With n outside the range the panel keeps what it shows.
void Ziv221::SeleccionarCampo(int n) {
  if (n < 1 || n > kCamposCorTitulo) return;
  const RegCorTitulo& r = campos_[size_t(n - 1)];
  Txt1->setTexto(QString::number(n));
  Txt2->setTexto(r.Texto);
  CR1->setBackcolor(cor(r.CorTexto));
  CR2->setBackcolor(cor(r.CorFundo));
  Letra->setCaption(r.Fonte);
  Txt3->setTexto(plat::Format(tamanhos_[size_t(n - 1)], QString()));
  const QSignalBlocker g(Combo2);
  // Code 2 is list index 1 and code 1 is index 2; Combo2_Click does the reverse.
  Combo2->setCurrentIndex(r.Alinhamento == 2 ? 1 : r.Alinhamento == 1 ? 2 : 0);
}

void Ziv221::LM_Click(int indice) { SeleccionarCampo(indice + 1); }

bool Ziv221::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease)
    for (int i = 0; i < kCamposCorTitulo; ++i)
      if (obj == LM[size_t(i)]) {
        LM_Click(i);
        // Returning true ends the event here, so the label does not handle the release itself.
        return true;
      }
  return QWidget::eventFilter(obj, e);
}

// Goes through Txt1 because the edit handlers read the field number from there.
void Ziv221::Combo1_Click() {
  Txt1->setTexto(Combo1->currentText());
  SeleccionarCampo(campoSeleccionado());
}

void Ziv221::Txt1_KeyPress(qint16& tecla) {
  if (tecla == 13) {
    SeleccionarCampo(campoSeleccionado());
    // A zeroed key tells the control that Enter has been dealt with.
    tecla = 0;
    return;
  }
  comum::FiltrarTeclaNumero(tecla);
}

void Ziv221::Txt1_LostFocus() { SeleccionarCampo(campoSeleccionado()); }

// The caption reaches the record on Enter; other keys pass unchanged.
void Ziv221::Txt2_KeyPress(qint16& tecla) {
  if (tecla != 13) return;
  tecla = 0;
  if (const int n = campoSeleccionado()) {
    campos_[size_t(n - 1)].Texto = Txt2->Texto();
    aplicar(n);
  }
}

void Ziv221::Txt3_KeyPress(qint16& tecla) {
  if (tecla != 13) {
    comum::FiltrarTeclaNumero(tecla);
    return;
  }
  tecla = 0;
  const int n = campoSeleccionado();
  bool ok = false;
  const double v = plat::parseTypedNumber(Txt3->Texto(), &ok);
  // parseTypedNumber may succeed with a value no font can take, so the size must also be finite,
  // above 0 and below 1000.
  if (n && ok && std::isfinite(v) && v > 0 && v < 1000) {
    tamanhos_[size_t(n - 1)] = v;
    aplicar(n);
  }
}

void Ziv221::CR2_Click() {
  // A cancelled dialog changes nothing.
  const std::optional<quint32> c = plat::ui().colorDialog(CR2->Backcolor());
  if (!c) return;
  CR2->setBackcolor(*c);
  // The swatch shows the new colour either way, but without a valid field number no record
  // changes.
  if (const int n = campoSeleccionado()) {
    campos_[size_t(n - 1)].CorFundo = numeroCor(*c);
    aplicar(n);
  }
}

void Ziv221::CR1_Click() {
  const std::optional<quint32> c = plat::ui().colorDialog(CR1->Backcolor());
  if (!c) return;
  CR1->setBackcolor(*c);
  if (const int n = campoSeleccionado()) {
    campos_[size_t(n - 1)].CorTexto = numeroCor(*c);
    aplicar(n);
  }
}

void Ziv221::Letra_Click() {
  const int n = campoSeleccionado();
  QFont inicial(Letra->Caption());
  // A size of zero or less is not valid for QFont, so the dialog then starts at 8.25.
  if (n) inicial.setPointSizeF(tamanhos_[size_t(n - 1)] > 0 ? tamanhos_[size_t(n - 1)] : 8.25);
  const std::optional<QFont> f = plat::ui().fontDialog(inicial);
  if (!f) return;
  Letra->setCaption(f->family());
  Txt3->setTexto(plat::Format(f->pointSizeF(), QString()));
  if (!n) return;
  RegCorTitulo& r = campos_[size_t(n - 1)];
  r.Fonte = f->family();
  // A font set in pixels reports a point size of -1; the field then keeps the size it had.
  tamanhos_[size_t(n - 1)] = f->pointSizeF() > 0 ? f->pointSizeF() : tamanhos_[size_t(n - 1)];
  // The style flags are stored as -1 for on; aplicar takes any non-zero value as on.
  r.Negrito = f->bold() ? -1 : 0;
  r.Italico = f->italic() ? -1 : 0;
  r.Sublinhado = f->underline() ? -1 : 0;
  aplicar(n);
}

void Ziv221::Combo2_Click() {
  const int n = campoSeleccionado();
  if (!n) return;
  const int i = Combo2->currentIndex();
  campos_[size_t(n - 1)].Alinhamento = i == 1 ? 2 : i == 2 ? 1 : 0;
  aplicar(n);
}

void Ziv221::Botao1_Click() {
  if (!Botao1->isEnabled()) return;
  comum::CursorEspera();
  QByteArray dados;
  for (int n = 1; n <= kCamposCorTitulo; ++n) {
    // Works on a copy, so the rounded size goes to the file while the sample keeps its exact one.
    RegCorTitulo r = campos_[size_t(n - 1)];
    r.NumeroCampo = qint16(n);
    // The size the caption's font has, to the nearest whole point, halves to even.
    const double t = LM[size_t(n - 1)]->font().pointSizeF();
    // 8.25 and 8.5 both become 8, 9.5 becomes 10. A font without a point size falls back to the
    // stored size.
    const double redondo = std::nearbyint(t > 0 ? t : tamanhos_[size_t(n - 1)]);
    r.Tamanho = qint16(std::clamp(redondo, 0.0, 32767.0));
    // Records are appended in field order, and the file is written in one go after the last is
    // encoded.
    dados += kRegCorTitulo.encode(r);
  }
  QString erro;
  if (!plat::rewriteFile(QString::fromLatin1(kFicheiroCorTitulo), dados, &erro)) {
    // Nothing was saved: the button stays as it was, for another try.
    comum::CursorNormal();
    plat::MsgBox(plat::writeFailureText(QString::fromLatin1(kFicheiroCorTitulo), erro), plat::vbCritical);
    return;
  }
  Botao1->setEnabled(false);
  Botao1->setCaption(QStringLiteral("Gravado"));
  comum::CursorNormal();
}

void Ziv221::Botao8_Click() {
  hide();
  close();
}

}  // namespace contas
