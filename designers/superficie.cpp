/*
 * Implements the design surface on which texts, their borders and pictures are placed, dragged,
 * styled and turned to and from records. Elements keep their place in centimetres and derive
 * pixels from it. Mouse signals and panel handlers find their element through the number in
 * NCampo, with Combo1 or FotoSeleccionada telling a text from a picture. A hidden grid holds a row
 * for each item in the design, and its row order is the stacking and saving order. ligar has to
 * connect the panel before its controls act on the surface, and a Politica carries the differences
 * between the header and label designers.
 */
#include "designers/superficie.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/keys.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace desenho {

namespace {

// Centimetres to pixels of the surface (567 twips to the centimetre, 15 twips a pixel).
double px(double cm) { return cm * kTwipsPorCm / plat::kTwipsPerPixel; }
// Rounds to the nearest pixel: 1 cm is 37.8 pixels and gives 38.
int pxi(double cm) { return int(std::lround(px(cm))); }

// Rounds the two edges, not the size, so items that meet in centimetres also meet in pixels. With
// l and w both 0.3 the edges are 11.34 and 22.68, that is 11 and 23, and the width is 12, where
// rounding 0.3 alone would give 11. A negative size ends as 0.
QRect rectPx(double l, double t, double w, double h) {
  const int x = pxi(l), y = pxi(t);
  return QRect(x, y, std::max(0, pxi(l + w) - x), std::max(0, pxi(t + h) - y));
}

// Side of a selection handle: 9 pixels, or about 0.238 cm.
constexpr int kLadoAlca = 135;  // twips

QString doisDecimais(float v) { return plat::Format(double(v), QStringLiteral("0.00")); }

// The same 96-dot surface the window measures on, whatever the screen.
const QPaintDevice* superficieMedida() {
  static const QImage img(1, 1, QImage::Format_RGB32);
  return &img;
}

// A row's item: its element's number and kind ("T" a text, "F" a picture). The row keeps
// it as its RowData, so the item never comes back from the cells' texts.
struct LinhaGrid {
  int lugar = 0;
  int numero = -1;  // none
  QString tipo;
};

// Packs number and kind into one integer: texts take the odd keys and pictures the even ones from
// 2 up, so text 3 is 7 and picture 3 is 8. Key 0 stands for a row with no item. A kind other than
// "F" is coded as a text.
qint64 chaveLinha(int n, const QString& tipo) {
  return n < 0 ? 0 : 1 + 2 * qint64(n) + (tipo == QLatin1String("F") ? 1 : 0);
}

// Undoes chaveLinha: key 8 gives d = 7, whose half is number 3 and whose odd remainder means a
// picture. The upper limit keeps d / 2 within an int; a key outside the range comes back as no
// item.
LinhaGrid linhaDaChave(int lugar, qint64 chave) {
  if (chave < 1 || chave > 2 * qint64(std::numeric_limits<int>::max()) + 1) return {lugar, -1, QString()};
  const qint64 d = chave - 1;
  return {lugar, int(d / 2), d % 2 ? QStringLiteral("F") : QStringLiteral("T")};
}

// Row 0 is the heading, so entry i of the result is row i + 1. Rows without an item are kept in
// the list, because callers turn a row number into an index by taking 1 off.
std::vector<LinhaGrid> lerGrid(const plat::Grelha& g) {
  std::vector<LinhaGrid> v;
  for (int r = 1; r < g.Rows(); ++r) v.push_back(linhaDaChave(r, g.RowData(r)));
  return v;
}

// Places run 1..N in list order, numbered afresh after every change: the row order is the
// stacking, file and printing order, and no two items may share a place.
void numerarLugares(std::vector<LinhaGrid>& v) {
  for (size_t i = 0; i < v.size(); ++i) v[i].lugar = int(i) + 1;
}

// Rewrites the whole grid from the list. The row key is written together with the cells, since
// lookups read the key and not the texts.
void escreverGrid(plat::Grelha& g, const std::vector<LinhaGrid>& v) {
  g.setRows(int(v.size()) + 1);
  for (size_t i = 0; i < v.size(); ++i) {
    const int r = int(i) + 1;
    g.setTextMatrix(r, 0, QString::number(v[i].lugar));
    g.setTextMatrix(r, 1, v[i].numero < 0 ? QString() : QString::number(v[i].numero));
    g.setTextMatrix(r, 2, v[i].tipo);
    g.setRowData(r, chaveLinha(v[i].numero, v[i].tipo));
  }
}

}  // namespace

// The size is in centimetres and the pointer in twips from the element's corner. Both edge zones
// hold at once in the bottom right corner, and a pointer beyond the edge still counts as in the
// zone, which lets an outward drag go on. An element narrower than kZonaBorda has no inside at
// all.
ZonasBorda Zonas(float largura, float altura, float x, float y) {
  const float cx = x / float(kTwipsPorCm), cy = y / float(kTwipsPorCm);
  const float dw = largura - kZonaBorda, dh = altura - kZonaBorda;
  ZonasBorda z;
  z.direita = cx > dw;
  z.baixo = cy > dh;
  z.interior = cx < dw && cy < dh;
  return z;
}

// The entry numbers are positions in tipos, which ligar loads into Combo1, so entradaFoto must
// stay the index of the picture entry when the list changes.
Politica PoliticaCabecalho() {
  Politica p;
  p.tipos = {QStringLiteral("Texto Fixo"), QStringLiteral("Imagem")};
  p.entradaFoto = 1;
  p.tagTextoFixo = QStringLiteral("0");
  p.dicaTextoFixo = QStringLiteral(
      "Faça duplo clique sobre o texto e escreva o que quizer... Esse texto será fixo em todos os cartões...");
  return p;
}

// Starts from the header's rules and replaces those that differ. The caller's list has to carry
// the picture as its first entry and the fixed text as its second, to agree with entradaFoto 0 and
// tag "1".
Politica PoliticaEtiqueta(const QStringList& tipos) {
  Politica p = PoliticaCabecalho();
  p.tipos = tipos;
  p.entradaFoto = 0;
  p.tagTextoFixo = QStringLiteral("1");
  p.dicaCampo = QStringLiteral(
      "Este campo automático vai ler a informação na ficha de sócio imprimi-la nos espaços seleccionados...");
  // 855 and 975 twips, about 1.51 by 1.72 cm.
  p.larguraFotoNova = float(855 / kTwipsPorCm);
  p.alturaFotoNova = float(975 / kTwipsPorCm);
  p.fotoComoAnterior = true;
  p.textoNovoDoCorrente = true;
  p.premirTextoSelecciona = false;
  p.menuPelaFotoSeleccionada = true;
  p.fotoArrastaPelaZona = true;
  p.editorTrazParaOCartao = true;
  p.cliqueFocaAdicionar = true;
  p.tagImagemInterna = QStringLiteral("F1");
  return p;
}

// ---- elements ----

Elemento::Elemento(QWidget* pai, int numero) : QWidget(pai), numero_(numero) { hide(); }

// The centimetre fields are the real place and the pixel geometry is always worked out from them,
// so rounding never feeds back into the design.
void Elemento::colocar() { setGeometry(rectPx(l_, t_, w_, h_)); }
void Elemento::setLeft(float v) { l_ = v; colocar(); }
void Elemento::setTop(float v) { t_ = v; colocar(); }
// The negated test also turns away NaN. A refused width leaves the old one in force, as when a
// drag passes the element's left edge.
void Elemento::setWidth(float v) {
  if (!(v >= 0)) return;
  w_ = v;
  colocar();
}
void Elemento::setHeight(float v) {
  if (!(v >= 0)) return;
  h_ = v;
  colocar();
}
// The corner is always taken, even when negative, but a negative width or height means keep the
// present one.
void Elemento::Move(float l, float t, float w, float h) {
  l_ = l;
  t_ = t;
  if (w >= 0) w_ = w;
  if (h >= 0) h_ = h;
  colocar();
}

// Number and visibility are not copied: the number is fixed at construction and a copy stays
// hidden until someone shows it.
void Elemento::copiarDe(const Elemento& o) {
  Move(o.l_, o.t_, o.w_, o.h_);
  Tag = o.Tag;
  ToolTipText = o.ToolTipText;
  setToolTip(o.toolTip());
  setCursor(o.cursor());
}

namespace {
// The pointer offset in twips from the element's own corner, measured on the surface so
// that the pixel rounding of the element's place does not creep into a drag.
QPointF offsetTwips(const Elemento& e, QMouseEvent* ev) {
  const QPointF s = e.mapToParent(ev->position());
  // With an element at 1 cm, drawn at pixel 38, and the pointer on surface pixel 40, the offset is
  // 600 - 567 = 33 twips; the widget's own pixel 2 would have given 30.
  return {s.x() * plat::kTwipsPerPixel - double(e.Left()) * kTwipsPorCm,
          s.y() * plat::kTwipsPerPixel - double(e.Top()) * kTwipsPorCm};
}
}  // namespace

void Elemento::mousePressEvent(QMouseEvent* e) {
  // Remembers that the press began here, which mouseReleaseEvent asks for before it reports a
  // click.
  premido_ = true;
  const QPointF p = offsetTwips(*this, e);
  emit MouseDown(numero_, plat::botaoRato(e->buttons()), plat::estadoShift(e->modifiers()), float(p.x()),
                 float(p.y()));
}
void Elemento::mouseMoveEvent(QMouseEvent* e) {
  const QPointF p = offsetTwips(*this, e);
  emit MouseMove(numero_, plat::botaoRato(e->buttons()), plat::estadoShift(e->modifiers()), float(p.x()),
                 float(p.y()));
}
void Elemento::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs a press on this element, the last button let go and the pointer still inside. A
  // double click does not set premido_, so the release that follows it gives no second Click.
  if (premido_ && e->buttons() == Qt::NoButton) {
    premido_ = false;
    if (rect().contains(e->position().toPoint())) emit Click(numero_);
  }
}
void Elemento::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(numero_); }

// Change goes out only for a text that differs, and after it is stored. The surface answers it by
// stamping the Tag from Combo1, so code that wants its own Tag must set it after the caption.
void ElementoTexto::setCaption(const QString& s) {
  if (s == caption_) return;
  caption_ = s;
  update();
  emit Change(numero());
}

// Writes caption_ directly instead of through setCaption, so no Change is sent and the copied Tag
// stays as it is.
void ElementoTexto::copiarDe(const ElementoTexto& o) {
  Elemento::copiarDe(o);
  caption_ = o.caption_;
  Fonte = o.Fonte;
  ForeColor = o.ForeColor;
  BackColor = o.BackColor;
  BackStyle = o.BackStyle;
  BorderStyle = o.BorderStyle;
  Alignment = o.Alignment;
}

void ElementoTexto::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // BackStyle 0 is transparent: nothing is filled and what lies behind shows through.
  if (BackStyle != 0) p.fillRect(rect(), plat::oleColor(BackColor));
  p.setFont(Fonte);
  p.setPen(plat::oleColor(ForeColor));
  // Alignment 1 is right and 2 is centre; other values fall to the left.
  const int h = Alignment == 1 ? Qt::AlignRight : Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  p.drawText(rect(), h | Qt::AlignTop | Qt::TextWordWrap, caption_);
}

MolduraTexto::MolduraTexto(QWidget* pai, int numero) : Elemento(pai, numero) {
  // The frame lies over its text, so the mouse has to pass through it for the text to be pressed
  // and dragged.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MolduraTexto::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(plat::oleColor(BorderColor));
  // drawRect puts its right and bottom lines one pixel beyond the rectangle given, so without the
  // reduction they would be clipped off.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ElementoFoto::copiarDe(const ElementoFoto& o) {
  Elemento::copiarDe(o);
  Picture = o.Picture;
}

void ElementoFoto::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  Picture.desenhar(p, rect());
}

// ---- the surface ----

Superficie::Superficie(QWidget* pai, Politica politica) : QWidget(pai), pol_(std::move(politica)) {
  setObjectName(QStringLiteral("Picture2"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(0x80000005u));  // the system window colour
  setPalette(pal);

  // The grid is never shown; it serves as the ordered list of items. The fixed row 0 is there from
  // the start, so an empty design has one row.
  Grid1 = new plat::Grelha(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setCols(3);
  Grid1->setRows(1);
  Grid1->setFixedRows(1);
  Grid1->hide();

  // Text, frame and picture 0 exist for the life of the surface. They are the patterns that later
  // elements are copied from, and also the first items used, since adding number 0 hands back the
  // existing one.
  auto* t0 = novoTexto(0);
  t0->Move(0, 0, float(975 / kTwipsPorCm), float(255 / kTwipsPorCm));
  t0->setCaption(QStringLiteral("Campo"));
  novaMoldura(0);
  ElementoFoto* f0 = novaFoto(0);
  // A new picture takes the size of the one before it under this policy, so the first needs a size
  // to start from.
  if (pol_.fotoComoAnterior) f0->Move(0, 0, pol_.larguraFotoNova, pol_.alturaFotoNova);

  // Shapes 0 to 3 are the corner handles and 4 is the dashed outline. They only mark the
  // selection: the mouse goes through them, and resizing is decided by Zonas on the element
  // itself.
  for (int i = 0; i < 5; ++i) {
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (i < 4) {
      s->setAutoFillBackground(true);
      QPalette sp = s->palette();
      sp.setColor(QPalette::Window, Qt::black);
      s->setPalette(sp);
      s->resize(plat::twipsToPixels(kLadoAlca), plat::twipsToPixels(kLadoAlca));
    } else {
      s->setStyleSheet(QStringLiteral("border: 1px dashed black;"));
    }
    s->hide();
    Shape[i] = s;
  }

  // The editor laid over a text while its words are changed. Its Tag holds the number of that
  // text, and an empty Tag means there is nothing to write back.
  Txt3 = new ctl::Txt(this);
  Txt3->setObjectName(QStringLiteral("Txt3"));
  Txt3->hide();
  connect(Txt3, &ctl::Controlo::LostFocus, this, [this] { Txt3_LostFocus(); });
  connect(Txt3, &ctl::Txt::dblClick, this, [this] { Txt3_DblClick(); });

  // The crossed grey square that a newly added picture shows until a file is chosen.
  imagemMarcador = QImage(60, 60, QImage::Format_RGB32);
  imagemMarcador.fill(QColor(0xD8, 0xD8, 0xD8));
  {
    QPainter p(&imagemMarcador);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, 59, 59);
    p.drawLine(0, 0, 59, 59);
    p.drawLine(0, 59, 59, 0);
  }
  // A small envelope: the stock picture of designs that carry no file of their own.
  imagemInterna = QImage(64, 48, QImage::Format_RGB32);
  imagemInterna.fill(QColor(0xF4, 0xF0, 0xE0));
  {
    QPainter p(&imagemInterna);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x90), 2));
    p.drawRect(3, 3, 57, 41);
    p.drawLine(3, 3, 32, 26);
    p.drawLine(61, 3, 32, 26);
  }
}

Superficie::~Superficie() = default;

// Gives null for a number out of range, including the -1 of numeroSeleccionado, and the handlers
// rely on that instead of checking the number first. SBorda and Foto do the same.
ElementoTexto* Superficie::XCampo(int n) const {
  return n >= 0 && n < int(textos_.size()) ? textos_[size_t(n)] : nullptr;
}
MolduraTexto* Superficie::SBorda(int n) const {
  return n >= 0 && n < int(molduras_.size()) ? molduras_[size_t(n)] : nullptr;
}
ElementoFoto* Superficie::Foto(int n) const {
  return n >= 0 && n < int(fotos_.size()) ? fotos_[size_t(n)] : nullptr;
}

// The index in textos_ is the element's number, so n may be at most the present size: an existing
// number is handed back as it stands, and the next one is created as a copy of text 0.
ElementoTexto* Superficie::novoTexto(int n) {
  if (n < int(textos_.size())) return textos_[size_t(n)];
  auto* t = new ElementoTexto(this, n);
  t->setObjectName(QStringLiteral("XCampo"));
  if (!textos_.empty()) t->copiarDe(*textos_.front());
  else {
    // Only text 0 comes this way; the others inherit its font through copiarDe.
    t->Fonte = QFont(QStringLiteral("MS Sans Serif"));
    t->Fonte.setPointSizeF(8.25);
  }
  textos_.push_back(t);
  ligarTexto(t);
  return t;
}

// Frame n belongs to text n, so the two are always created as a pair with the same number.
MolduraTexto* Superficie::novaMoldura(int n) {
  if (n < int(molduras_.size())) return molduras_[size_t(n)];
  auto* m = new MolduraTexto(this, n);
  m->setObjectName(QStringLiteral("SBorda"));
  if (!molduras_.empty()) {
    m->copiarDe(*molduras_.front());
    // Elemento's copiarDe knows nothing of the border colour, so it is carried over here.
    m->BorderColor = molduras_.front()->BorderColor;
  }
  molduras_.push_back(m);
  return m;
}

ElementoFoto* Superficie::novaFoto(int n) {
  if (n < int(fotos_.size())) return fotos_[size_t(n)];
  auto* f = new ElementoFoto(this, n);
  f->setObjectName(QStringLiteral("Foto"));
  if (!fotos_.empty()) f->copiarDe(*fotos_.front());
  fotos_.push_back(f);
  ligarFoto(f);
  return f;
}

void Superficie::ligarTexto(ElementoTexto* t) {
  connect(t, &Elemento::MouseDown, this, &Superficie::XCampo_MouseDown);
  connect(t, &Elemento::MouseMove, this, &Superficie::XCampo_MouseMove);
  connect(t, &Elemento::Click, this, &Superficie::XCampo_Click);
  connect(t, &Elemento::DblClick, this, &Superficie::XCampo_DblClick);
  connect(t, &ElementoTexto::Change, this, &Superficie::XCampo_Change);
}

// Click is not connected: a picture is selected as soon as it is pressed, in Foto_MouseDown.
void Superficie::ligarFoto(ElementoFoto* f) {
  connect(f, &Elemento::MouseDown, this, &Superficie::Foto_MouseDown);
  connect(f, &Elemento::MouseMove, this, &Superficie::Foto_MouseMove);
  connect(f, &Elemento::DblClick, this, &Superficie::Foto_DblClick);
}

void Superficie::ligar(const PainelElemento& p) {
  // A control that is null is skipped, so a window may leave some out. Call this once for a panel,
  // because a second call would connect the handlers again and run each of them twice.
  p_ = p;
  if (p_.Combo1) {
    // The list is filled before the connection is made, so loading it does not run Combo1_Click.
    // From then on an index set by code does run it, as one chosen by the user does.
    p_.Combo1->clear();
    p_.Combo1->addItems(pol_.tipos);
    p_.Combo1->setCurrentIndex(0);
    connect(p_.Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  }
  // A size the window writes into the list is no choice of the user's.
  if (p_.Combo2) connect(p_.Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
  // These handlers also run when code writes to a box, which the selection code makes use of.
  auto liga = [this](ctl::Txt* t, void (Superficie::*f)()) {
    if (t) connect(t, &ctl::Txt::Change, this, f);
  };
  liga(p_.Topo, &Superficie::Topo_Change);
  liga(p_.Esq, &Superficie::Esq_Change);
  liga(p_.Comp, &Superficie::Comp_Change);
  liga(p_.Alt, &Superficie::Alt_Change);
  auto clique = [this](QWidget* w, void (Superficie::*f)()) {
    if (auto* c = qobject_cast<ctl::Controlo*>(w)) connect(c, &ctl::Controlo::Click, this, f);
  };
  clique(p_.ChBx1, &Superficie::ChBx1_Click);
  clique(p_.ChBx2, &Superficie::ChBx2_Click);
  clique(p_.ChBx3, &Superficie::ChBx3_Click);
  clique(p_.ChBx4, &Superficie::ChBx4_Click);
  clique(p_.ChBx5, &Superficie::ChBx5_Click);
  clique(p_.ChBx6, &Superficie::ChBx6_Click);
  clique(p_.ChBx9, &Superficie::ChBx9_Click);
  clique(p_.ChBx10, &Superficie::ChBx10_Click);
  clique(p_.Letra, &Superficie::Letra_Click);
  clique(p_.Borda, &Superficie::Borda_Click);
  if (p_.Fundo) connect(p_.Fundo, &ctl::Controlo::DblClick, this, &Superficie::Fundo_DblClick);
  if (p_.Txt11) {
    connect(p_.Txt11, &ctl::Txt::dblClick, this, &Superficie::Txt11_DblClick);
    connect(p_.Txt11, &ctl::Controlo::KeyDown, this, [this](qint16& tecla, qint16&) {
      if (tecla == 13) Txt11_Enter();
    });
  }
  if (p_.Px) {
    // The position in the menu is the order given to Pxs_Click: 0 to the front, 1 to the back, 2
    // delete. The menu must be filled in that order before this runs.
    const auto accoes = p_.Px->actions();
    for (int i = 0; i < accoes.size(); ++i)
      connect(accoes[i], &QAction::triggered, this, [this, i] { Pxs_Click(i); });
  }
}

void Superficie::setTamanhoTwips(int largura, int altura) {
  largura_ = std::max(0, largura);
  altura_ = std::max(0, altura);
  setGeometry(plat::twipsRect(left_, top_, largura_, altura_));
}

// left_ and top_ turn negative when the surface is scrolled, and Botao2_Click reads them to place
// new items in view.
void Superficie::setLugarTwips(int left, int top) {
  left_ = left;
  top_ = top;
  setGeometry(plat::twipsRect(left_, top_, largura_, altura_));
}

void Superficie::setImagemFundo(const plat::Figura& img) {
  fundo_ = img;
  update();
}

void Superficie::paintEvent(QPaintEvent*) {
  if (fundo_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  fundo_.desenhar(p, rect());
}

// The press stays with the surface, so its release is the surface's click and not the
// design area's.
void Superficie::mousePressEvent(QMouseEvent* e) { e->accept(); }

void Superficie::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    // The selection is dropped and an open editor written back before Click goes out, so listeners
    // find the surface already settled.
    Picture2_Click(true);
    emit Click();
  }
}

// ---- clearing and records ----

void Superficie::Limpar() {
  // The elements numbered 0 are only hidden, because they are the patterns for all later copies;
  // the rest are deleted from the end so that index and number keep agreeing.
  for (Elemento* e : std::initializer_list<Elemento*>{XCampo(0), SBorda(0), Foto(0)})
    if (e) e->hide();
  auto apagar = [](auto& v) {
    while (v.size() > 1) {
      delete v.back();
      v.pop_back();
    }
  };
  apagar(textos_);
  apagar(molduras_);
  apagar(fotos_);
  NumCampos = 0;
  NumFotos = 0;
  Grid1->setRows(1);
  // An editor left open would later write into a new text of the same number.
  Txt3->setTag(QString());
  Txt3->hide();
}

std::vector<impressao::RegItemCabecalho> Superficie::registos() const {
  std::vector<impressao::RegItemCabecalho> v;
  // Going by the grid puts the records in stacking order and leaves out deleted items, which are
  // hidden but still stand in the element lists.
  for (const LinhaGrid& l : lerGrid(*Grid1)) {
    const int k = l.numero;
    if (k < 0) continue;
    impressao::RegItemCabecalho r;
    r.Nreg = k;
    if (l.tipo == QLatin1String("F")) {
      const ElementoFoto* f = Foto(k);
      if (!f) continue;
      r.Tipo = QStringLiteral("FOTO");
      r.Height = f->Height();
      r.Width = f->Width();
      r.Left = f->Left();
      r.top = f->Top();
      r.Tag = f->Tag;
      r.ToolTipText = f->ToolTipText;
      // isHidden looks at the element's own flag. isVisible would also be false whenever the
      // window itself is not on screen, and would save every item as hidden.
      r.Visible = f->isHidden() ? 0 : -1;
      r.FontName = QStringLiteral("Arial");
      r.FontSize = 10;
    } else if (l.tipo == QLatin1String("T")) {
      const ElementoTexto* t = XCampo(k);
      if (!t) continue;
      r.Tipo = QStringLiteral("TEXTO");
      r.Alinhamento = t->Alignment;
      r.Backcolor = t->BackColor;
      // The record's code is 0 for a filled background and -1 for a transparent one; criarTexto
      // turns it back.
      r.BackStile = t->BackStyle == 1 ? 0 : -1;
      // The border is the frame that shows: with it BorderStyle 1, which is what has the
      // writer put the border colour in the file.
      const MolduraTexto* m = SBorda(k);
      const bool borda = m && !m->isHidden();
      r.BorderStyle = borda ? 1 : 0;
      if (borda) r.BorderColor = m->BorderColor;
      r.Texto = t->Caption();
      r.FontName = t->Fonte.family();
      r.FontSize = t->Fonte.pointSizeF();
      r.FontBold = t->Fonte.bold() ? -1 : 0;
      r.FontItalic = t->Fonte.italic() ? -1 : 0;
      r.FontUnderline = t->Fonte.underline() ? -1 : 0;
      r.ForeColor = t->ForeColor;
      r.Height = t->Height();
      r.Width = t->Width();
      r.Left = t->Left();
      r.top = t->Top();
      r.Tag = t->Tag;
      r.ToolTipText = t->ToolTipText;
      r.Visible = t->isHidden() ? 0 : -1;
    } else {
      continue;
    }
    v.push_back(r);
  }
  return v;
}

void Superficie::acrescentarLinha(int n, const QString& tipo) {
  // The row count before growing is both the new row's index and its place: with the heading and
  // two items Rows() is 3, and the new item goes into row 3 as place 3.
  const int r = Grid1->Rows();
  Grid1->setRows(r + 1);
  Grid1->setTextMatrix(r, 0, QString::number(r));
  Grid1->setTextMatrix(r, 1, QString::number(n));
  Grid1->setTextMatrix(r, 2, tipo);
  Grid1->setRowData(r, chaveLinha(n, tipo));
}

// Returns the grid row of an item, or -1 if it has none, for example after a delete.
int Superficie::linhaDe(int n, const QString& tipo) const {
  const qint64 chave = chaveLinha(n, tipo);
  for (int r = 1; r < Grid1->Rows(); ++r)
    if (Grid1->RowData(r) == chave) return r;
  return -1;
}

void Superficie::criarTexto(const impressao::RegItemCabecalho& r) {
  const int n = NumCampos;
  ElementoTexto* t = novoTexto(n);
  MolduraTexto* m = novaMoldura(n);
  // An alignment the surface does not know becomes 0, left.
  t->Alignment = r.Alinhamento == 1 || r.Alinhamento == 2 ? qint16(r.Alinhamento) : 0;
  t->BackColor = plat::oleColorFromNumber(r.Backcolor);
  t->BackStyle = r.BackStile == -1 ? 0 : 1;
  t->BorderStyle = r.BorderStyle == 0 ? 0 : 1;
  // The caption goes in early because its Change overwrites the Tag with the entry in Combo1; the
  // record's own Tag is set further down and so wins.
  t->setCaption(r.Texto);
  t->Fonte.setBold(r.FontBold != 0);
  t->Fonte.setItalic(r.FontItalic != 0);
  t->Fonte.setUnderline(r.FontUnderline != 0);
  if (!r.FontName.isEmpty()) t->Fonte.setFamily(r.FontName);
  // A font size must be above zero for Qt to accept it, so a size outside this range leaves the
  // one the text already has.
  if (r.FontSize > 0 && r.FontSize < 2000) t->Fonte.setPointSizeF(r.FontSize);
  t->ForeColor = plat::oleColorFromNumber(r.ForeColor);
  t->Move(float(r.Left), float(r.top), float(r.Width), float(r.Height));
  t->Tag = r.Tag;
  t->ToolTipText = r.ToolTipText;
  t->setToolTip(r.ToolTipText);
  t->setVisible(r.Visible != 0);
  // Each new item is raised over the earlier ones, so reading the records in order rebuilds the
  // stacking. The frame is raised after its text and ends up on top of it.
  t->raise();
  t->update();
  if (t->BorderStyle == 1) {
    m->Move(t->Left(), t->Top(), t->Width(), t->Height());
    m->BorderColor = plat::oleColorFromNumber(r.BorderColor);
    m->show();
    m->raise();
  } else {
    m->hide();
  }
  acrescentarLinha(n, QStringLiteral("T"));
  NumCampos = n + 1;
}

void Superficie::criarFoto(const impressao::RegItemCabecalho& r) {
  const int n = NumFotos;
  ElementoFoto* f = novaFoto(n);
  f->Move(float(r.Left), float(r.top), float(r.Width), float(r.Height));
  f->Tag = r.Tag;
  f->ToolTipText = r.ToolTipText;
  f->setToolTip(r.ToolTipText);
  f->setVisible(r.Visible != 0);
  // ToolTipText doubles as the name of the picture's file.
  if (!r.ToolTipText.trimmed().isEmpty()) {
    const plat::Figura img = plat::Figura::deFicheiro(plat::resolvePath(r.ToolTipText.trimmed()));
    if (!img.isNull()) f->Picture = img;
  }
  // Comes after the file so that an item with this tag shows the built-in picture whatever its
  // name says.
  if (!pol_.tagImagemInterna.isEmpty() && f->Tag == pol_.tagImagemInterna) f->Picture = imagemInterna;
  f->raise();
  f->update();
  acrescentarLinha(n, QStringLiteral("F"));
  NumFotos = n + 1;
}

void Superficie::setCaptionMantendoTipo(int n, const QString& s) {
  ElementoTexto* t = XCampo(n);
  if (!t) return;
  // The flag makes XCampo_Change leave the Tag alone. Change is handled within the setCaption
  // call, so the flag can be dropped right after it.
  semCarimbo_ = true;
  t->setCaption(s);
  semCarimbo_ = false;
}

// ---- selection ----

void Superficie::Seleccionar(const Elemento* e) {
  // Callers pass on the result of a lookup unchecked; a null leaves the present selection marked.
  if (!e) return;
  CampoSeleccionado = true;
  const double l = e->Left(), t = e->Top(), w = e->Width(), h = e->Height();
  const double a = kLadoAlca / kTwipsPorCm;
  // The handles sit outside the element, touching its corners. For one at 2, 1 sized 3 by 0.5 the
  // first is at about 1.76, 0.76 and the last at 5, 1.5.
  const double cantos[4][2] = {{l - a, t - a}, {l + w, t - a}, {l - a, t + h}, {l + w, t + h}};
  for (int i = 0; i < 4; ++i) Shape[i]->setGeometry(rectPx(cantos[i][0], cantos[i][1], a, a));
  Shape[4]->setGeometry(rectPx(l, t, w, h));
  for (QWidget* s : Shape) {
    s->show();
    s->raise();
  }
}

int Superficie::numeroSeleccionado(bool* ok) const {
  // The NCampo box itself stores which number is selected. A text that is no number gives -1, for
  // which the lookups find nothing; whether the number means a text or a picture has to be settled
  // elsewhere.
  bool bom = false;
  const int n = p_.NCampo ? p_.NCampo->Texto().trimmed().toInt(&bom) : 0;
  if (ok) *ok = bom;
  return bom ? n : -1;
}

bool Superficie::textoSeleccionado() const {
  return p_.Combo1 && pol_.entradaTexto(p_.Combo1->currentIndex());
}

// Keeps a frame on its text after a move or resize; it neither shows nor hides it.
void Superficie::seguirMoldura(int n) {
  ElementoTexto* t = XCampo(n);
  MolduraTexto* m = SBorda(n);
  if (t && m) m->Move(t->Left(), t->Top(), t->Width(), t->Height());
}

// ---- add, delete, order ----

void Superficie::Botao2_Click() {
  comum::CursorEspera();
  const int k = p_.Combo1 ? p_.Combo1->currentIndex() : 0;
  // The visible top-left corner of a scrolled surface.
  const float x0 = left_ >= 0 ? 0.f : float(-left_ / 565.0);
  const float y0 = top_ >= 0 ? 0.f : float(-top_ / 565.0);
  // The item selected before the add, whose look a new fixed text may repeat.
  bool temAnterior = false;
  // Has to be read here, since NCampo is given the new item's number further down.
  const int anterior = numeroSeleccionado(&temAnterior);
  if (pol_.entradaTexto(k)) {
    const int n = NumCampos;
    ElementoTexto* t = novoTexto(n);
    MolduraTexto* m = novaMoldura(n);
    t->show();
    t->raise();
    if (p_.NCampo) p_.NCampo->setTexto(QString::number(n));
    FotoSeleccionada = 0;
    t->Tag = QString::number(k);
    t->setLeft(x0);
    t->setTop(y0);
    // The new text takes its look from the panel as it stands, so a colour or font picked with
    // nothing selected applies to the next text added.
    if (p_.Fundo) t->BackColor = p_.Fundo->Backcolor();
    if (p_.Letra) t->ForeColor = p_.Letra->Backcolor();
    if (p_.Txt11 && !p_.Txt11->Texto().trimmed().isEmpty()) t->Fonte.setFamily(p_.Txt11->Texto().trimmed());
    if (p_.Combo2) {
      bool ok = false;
      const double s = plat::parseNumber(p_.Combo2->currentText(), &ok);
      if (ok && s > 0) t->Fonte.setPointSizeF(s);
    }
    if (p_.ChBx1) t->Fonte.setBold(p_.ChBx1->Pressed());
    if (p_.ChBx2) t->Fonte.setItalic(p_.ChBx2->Pressed());
    if (p_.ChBx3) t->Fonte.setUnderline(p_.ChBx3->Pressed());
    if (pol_.entradaCampo(k)) {
      t->setCaption(Politica::codigoCampo(k));
      t->ToolTipText = pol_.dicaCampo;
      t->setToolTip(pol_.dicaCampo);
      // A field after a field takes its size, not its code.
      if (const ElementoTexto* a = XCampo(n - 1); n > 0 && a && a->Caption().startsWith(QLatin1String("CD"))) {
        // Captions starting with "CD" are treated as field codes; text n - 1 is the one created
        // last, even if it has since been deleted.
        t->setWidth(a->Width());
        t->setHeight(a->Height());
      }
    } else {
      t->setCaption(QStringLiteral("Escreva o Texto"));
      // Normally the text created last is the model. With textoNovoDoCorrente it is the one that
      // was selected before the add, and never the new text itself. A model that is a field is
      // passed over, so its code is not taken for fixed words.
      const ElementoTexto* a = XCampo(n - 1);
      if (pol_.textoNovoDoCorrente) a = temAnterior && anterior != n ? XCampo(anterior) : nullptr;
      if (n > 0 && a && !a->Caption().startsWith(QLatin1String("CD"))) {
        t->setCaption(a->Caption());
        t->setWidth(a->Width());
        t->setHeight(a->Height());
        if (pol_.textoNovoDoCorrente) {
          t->BackColor = a->BackColor;
          t->ForeColor = a->ForeColor;
          t->Fonte = a->Fonte;
        }
      }
    }
    t->update();
    // Waits until the size is settled, because the frame copies the text's final place.
    m->Move(t->Left(), t->Top(), t->Width(), t->Height());
    acrescentarLinha(n, QStringLiteral("T"));
    // Lets the new text paint; no click or key can reach the window meanwhile.
    plat::CederEventos(QEventLoop::ExcludeUserInputEvents);
    Seleccionar(t);
    NumCampos = n + 1;
  } else if (k == pol_.entradaFoto) {
    const int n = NumFotos;
    ElementoFoto* f = novaFoto(n);
    f->show();
    f->raise();
    NumFotos = n + 1;
    if (p_.NCampo) p_.NCampo->setTexto(QString::number(n));
    // Holds the picture number plus 1, so that 0 can mean no picture is selected; picture 0 is
    // stored as 1.
    FotoSeleccionada = n + 1;
    f->Picture = imagemMarcador;
    f->Tag = pol_.tagFoto();
    // Three cases: a fixed size from the policy, the size of the picture before, or for the first
    // one the size it already has.
    if (!pol_.fotoComoAnterior) f->Move(x0, y0, pol_.larguraFotoNova, pol_.alturaFotoNova);
    else if (const ElementoFoto* a = Foto(n - 1); n > 0 && a) f->Move(x0, y0, a->Width(), a->Height());
    else f->Move(x0, y0, f->Width(), f->Height());
    f->update();
    acrescentarLinha(n, QStringLiteral("F"));
    Seleccionar(f);
  }
  // Applies the border box to the new text, which NCampo now names. With the picture entry chosen
  // it returns without doing anything.
  ChBx10_Click();
  comum::CursorNormal();
}

void Superficie::Botao3_Click() {
  // Deleting only hides the element and removes its row. The object stays, because taking it out
  // would shift the numbers of those after it; it drops out of the design since registos follows
  // the rows.
  if (!CampoSeleccionado) return;
  bool ok = false;
  const int m = numeroSeleccionado(&ok);
  QString tipo;
  if (FotoSeleccionada != 0) {
    if (ElementoFoto* f = Foto(FotoSeleccionada - 1)) f->hide();
    tipo = QStringLiteral("F");
  } else {
    if (ElementoTexto* t = XCampo(m)) t->hide();
    if (MolduraTexto* b = SBorda(m)) b->hide();
    tipo = QStringLiteral("T");
  }
  if (!ok) return;
  const int r = linhaDe(m, tipo);
  if (r < 1) return;
  std::vector<LinhaGrid> v = lerGrid(*Grid1);
  // With rows T0, F0, T1, deleting F0 finds row 2 and erases entry 1; T1 is then renumbered to
  // place 2.
  v.erase(v.begin() + (r - 1));
  numerarLugares(v);
  escreverGrid(*Grid1, v);
}

void Superficie::Pxs_Click(int i) {
  if (i == 2) {
    Botao3_Click();
    return;
  }
  if (i != 0 && i != 1) return;
  bool ok = false;
  const int m = numeroSeleccionado(&ok);
  // The label designer asks FotoSeleccionada for the kind and the header designer asks Combo1; the
  // number comes from NCampo in both.
  const bool texto = pol_.menuPelaFotoSeleccionada ? FotoSeleccionada == 0 : textoSeleccionado();
  const QString tipo = texto ? QStringLiteral("T") : QStringLiteral("F");
  Elemento* e = texto ? static_cast<Elemento*>(XCampo(m)) : static_cast<Elemento*>(Foto(m));
  MolduraTexto* b = texto ? SBorda(m) : nullptr;
  const bool comMoldura = b && !b->isHidden();
  if (i == 0) {
    if (comMoldura) b->raise();
    if (e) e->raise();
  } else {
    // The frame goes down first, so that once the text follows to the very bottom the frame is
    // just above it.
    if (comMoldura) b->lower();
    if (e) e->lower();
  }
  if (!ok) return;
  const int s = linhaDe(m, tipo);
  if (s < 1) return;
  // The rows stand in stacking order: the item's row goes last or first, the others keep
  // their order, and the places are numbered afresh.
  std::vector<LinhaGrid> v = lerGrid(*Grid1);
  // Taken as a copy, because the erase below would leave a reference pointing at another row. From
  // rows A, B, C, bringing A to the front gives B, C, A: the last row is the topmost.
  const LinhaGrid linha = v[size_t(s - 1)];
  v.erase(v.begin() + (s - 1));
  v.insert(i == 0 ? v.end() : v.begin(), linha);
  numerarLugares(v);
  escreverGrid(*Grid1, v);
}

void Superficie::Grid1_EnterCell(int linha) {
  // The heading row and numbers past the end select nothing.
  if (linha < 1 || linha >= Grid1->Rows()) return;
  const LinhaGrid l = linhaDaChave(linha, Grid1->RowData(linha));
  if (l.numero < 0) return;
  if (l.tipo == QLatin1String("F")) Seleccionar(Foto(l.numero));
  else Seleccionar(XCampo(l.numero));
}

// ---- clicks and the editor ----

void Superficie::XCampo_Click(int n) {
  ElementoTexto* t = XCampo(n);
  if (!t) return;
  Seleccionar(t);
  // Number and kind are set before the place boxes: each box write runs mudarGeometria, which
  // finds its element through NCampo and Combo1 and would otherwise change the item selected
  // earlier.
  if (p_.NCampo) p_.NCampo->setTexto(QString::number(n));
  FotoSeleccionada = 0;
  if (p_.Combo1) p_.Combo1->setCurrentIndex(pol_.entradaDoTexto(t->Tag));
  // Each write places the text on whole hundredths through the box's change.
  escreverCaixa(p_.Esq, t->Left());
  escreverCaixa(p_.Topo, t->Top());
  escreverCaixa(p_.Alt, t->Height());
  escreverCaixa(p_.Comp, t->Width());
  if (p_.Fundo) p_.Fundo->setBackcolor(t->BackColor);
  if (p_.Letra) p_.Letra->setBackcolor(t->ForeColor);
  // Ticked means transparent.
  if (p_.ChBx9) p_.ChBx9->setPressed(t->BackStyle == 0);
  if (p_.ChBx10) p_.ChBx10->setPressed(t->BorderStyle != 0);
  // Without a border the sample keeps its last colour, ready for the next border.
  if (t->BorderStyle == 1 && p_.Borda)
    if (MolduraTexto* m = SBorda(n)) p_.Borda->setBackcolor(m->BorderColor);
  if (p_.ChBx1) p_.ChBx1->setPressed(t->Fonte.bold());
  if (p_.ChBx2) p_.ChBx2->setPressed(t->Fonte.italic());
  if (p_.ChBx3) p_.ChBx3->setPressed(t->Fonte.underline());
  if (p_.ChBx4) p_.ChBx4->setPressed(t->Alignment == 0);
  if (p_.ChBx5) p_.ChBx5->setPressed(t->Alignment == 2);
  if (p_.ChBx6) p_.ChBx6->setPressed(t->Alignment == 1);
  if (p_.Txt11) p_.Txt11->setTexto(t->Fonte.family());
  if (p_.Combo2) {
    // The list is searched for the whole number, so 8.25 looks for "8"; a size that is not listed
    // leaves the box as it was.
    const int i = p_.Combo2->findText(plat::Format(t->Fonte.pointSizeF(), QStringLiteral("0")));
    if (i >= 0) p_.Combo2->setCurrentIndex(i);
  }
}

void Superficie::XCampo_Change(int n) {
  // A changed caption gives the text the kind shown in Combo1, except under
  // setCaptionMantendoTipo.
  if (semCarimbo_) return;
  if (ElementoTexto* t = XCampo(n); t && p_.Combo1) t->Tag = QString::number(p_.Combo1->currentIndex());
}

void Superficie::XCampo_DblClick(int n) {
  ElementoTexto* t = XCampo(n);
  if (!t) return;
  // A tag that is no number reads as 0.
  bool ok = false;
  const int k = t->Tag.trimmed().toInt(&ok);
  // Only a fixed text can be edited. Since a tag without a number reads as 0, such a text opens in
  // the header designer, where the fixed tag is "0", but not in the label designer, where it is
  // "1".
  if ((ok ? k : 0) != pol_.tagTextoFixo.toInt()) return;
  // The entry box needs some room for its field, however thin the text.
  constexpr int kMinimo = 90;
  Txt3->Move(plat::roundToInt(t->Left() * kTwipsPorCm), plat::roundToInt(t->Top() * kTwipsPorCm),
             std::max(kMinimo, plat::roundToInt(t->Width() * kTwipsPorCm)),
             std::max(kMinimo, plat::roundToInt(t->Height() * kTwipsPorCm)));
  Txt3->Font()->setName(t->Fonte.family());
  Txt3->Font()->setSize(t->Fonte.pointSizeF());
  Txt3->Font()->setItalic(t->Fonte.italic());
  Txt3->Font()->setBold(t->Fonte.bold());
  Txt3->Font()->setUnderline(t->Fonte.underline());
  Txt3->setForeColor(t->ForeColor);
  Txt3->setBackcolor(t->BackColor);
  // The number is kept with the editor, so the words return to this text even if NCampo changes
  // before the focus is lost.
  Txt3->setTag(QString::number(n));
  Txt3->show();
  Txt3->raise();
  Txt3->setTexto(t->Caption());
  Txt3->setAlinhamento(t->Alignment);
  Txt3->SetFocus();
}

void Superficie::Txt3_LostFocus() {
  // Writes the editor's words back to the text named by its Tag. It can run more than once for one
  // edit, from the focus signal and from a direct call; setCaption ignores the repeated text.
  bool ok = false;
  const int n = Txt3->Tag().toInt(&ok);
  ElementoTexto* t = ok ? XCampo(n) : nullptr;
  if (!t) return;
  t->setCaption(Txt3->Texto());
  if (pol_.editorTrazParaOCartao) t->show();
  // The border rule acts on the text named by NCampo, which is the one edited.
  ChBx10_Click();
  if (pol_.editorTrazParaOCartao) {
    // A text that starts beyond the card could not be reached on it.
    if (double(t->Left()) >= largura_ / kTwipsPorCm) t->setLeft(0);
    if (double(t->Top()) >= altura_ / kTwipsPorCm) t->setTop(0);
    if (MolduraTexto* m = SBorda(n); m && !m->isHidden()) seguirMoldura(n);
  }
}

void Superficie::Txt3_DblClick() {
  // Read before hiding, as afterwards it could not tell whether an edit was open.
  const bool visivel = !Txt3->isHidden();
  Txt3->hide();
  if (visivel) Txt3_LostFocus();
  if (p_.Botao2) p_.Botao2->setFocus();
}

// Choosing a text kind while an item is selected gives the text of its number that kind: a
// fixed text keeps its words, a data field takes its code.
void Superficie::Combo1_Click() {
  // Also runs when code moves the list. XCampo_Click therefore writes NCampo first, so that the
  // text changed here is the one just clicked.
  if (!CampoSeleccionado || !p_.Combo1) return;
  const int k = p_.Combo1->currentIndex();
  if (!pol_.entradaTexto(k)) return;
  ElementoTexto* t = XCampo(numeroSeleccionado());
  if (!t) return;
  t->Tag = QString::number(k);
  // The fixed text's hint is the default, and a field replaces it below.
  t->ToolTipText = pol_.dicaTextoFixo;
  t->setToolTip(pol_.dicaTextoFixo);
  if (pol_.entradaCampo(k)) {
    t->setCaption(Politica::codigoCampo(k));
    t->ToolTipText = pol_.dicaCampo;
    t->setToolTip(pol_.dicaCampo);
  }
}

void Superficie::Picture2_Click(bool confirmarEditor) {
  for (QWidget* s : Shape) s->hide();
  // With nothing selected the frame panel takes the place of the font panel.
  if (p_.FRA2) p_.FRA2->hide();
  if (p_.FRA1) p_.FRA1->show();
  if (!Txt3->isHidden()) {
    Txt3->hide();
    if (confirmarEditor) Txt3_LostFocus();
  }
  if (pol_.cliqueFocaAdicionar && p_.Botao2) p_.Botao2->setFocus();
  FotoSeleccionada = 0;
  CampoSeleccionado = false;
}

// ---- mouse ----

void Superficie::menuEm(const Elemento* e) {
  // The menu opens at the element's corner, not at the pointer. popup returns at once, so the
  // caller goes on while the menu is open.
  if (p_.Px && e) p_.Px->popup(e->mapToGlobal(QPoint(0, 0)));
}

void Superficie::XCampo_MouseDown(int n, qint16 botao, qint16, float x, float y) {
  ElementoTexto* t = XCampo(n);
  if (!t) return;
  // The grip point, in twips from the element's corner; a drag keeps the pointer at this same
  // offset.
  PontoInicialX = x;
  PontoInicialY = y;
  // Without this rule a press only names the text and changes the panels; the marks then come with
  // the click or with the first drag step.
  if (pol_.premirTextoSelecciona) Seleccionar(t);
  if (p_.NCampo) p_.NCampo->setTexto(QString::number(n));
  if (pol_.premirTextoSelecciona) {
    FotoSeleccionada = 0;
    if (p_.Combo1) p_.Combo1->setCurrentIndex(pol_.entradaDoTexto(t->Tag));
  }
  if (p_.FRA1) p_.FRA1->hide();
  if (p_.FRA2) p_.FRA2->show();
  const ZonasBorda z = Zonas(t->Width(), t->Height(), x, y);
  // Settled at the press and kept for the whole drag, so a move does not turn into a resize when
  // the pointer crosses an edge zone.
  Redimensionar = z.direita || z.baixo;
  if (botao == 2) {
    // The menu acts on the text pressed, not on a picture selected before.
    if (pol_.menuPelaFotoSeleccionada) FotoSeleccionada = 0;
    menuEm(t);
  }
}

void Superficie::Foto_MouseDown(int n, qint16 botao, qint16, float x, float y) {
  ElementoFoto* f = Foto(n);
  if (!f) return;
  FotoSeleccionada = n + 1;
  if (p_.FRA1) p_.FRA1->show();
  if (p_.FRA2) p_.FRA2->hide();
  // The picture entry goes in before the number and the boxes. Combo1_Click leaves texts alone for
  // it, and the box writes below then reach this picture.
  if (p_.Combo1) p_.Combo1->setCurrentIndex(pol_.entradaFoto);
  PontoInicialX = x;
  PontoInicialY = y;
  if (p_.NCampo) p_.NCampo->setTexto(QString::number(n));
  escreverCaixa(p_.Topo, f->Top());
  escreverCaixa(p_.Esq, f->Left());
  escreverCaixa(p_.Comp, f->Width());
  escreverCaixa(p_.Alt, f->Height());
  const ZonasBorda z = Zonas(f->Width(), f->Height(), x, y);
  Redimensionar = z.direita || z.baixo;
  if (botao == 2) menuEm(f);
  Seleccionar(f);
}

namespace {
// The pointer over an element: the sizing arrows over the edge zones, the four-headed
// arrow inside; while a button is held only the bottom zone changes it.
void ponteiro(Elemento& e, const ZonasBorda& z, qint16 botao) {
  if ((botao == 0 && z.direita) || z.baixo) {
    if (z.direita) e.setCursor(Qt::SizeHorCursor);
    // In the corner both zones hold and this later cursor stays.
    if (z.baixo) e.setCursor(Qt::SizeVerCursor);
  } else if (botao == 0 && z.interior) {
    e.setCursor(Qt::SizeAllCursor);
  }
}
}  // namespace

void Superficie::XCampo_MouseMove(int n, qint16 botao, qint16, float x, float y) {
  ElementoTexto* t = XCampo(n);
  if (!t) return;
  const ZonasBorda z = Zonas(t->Width(), t->Height(), x, y);
  ponteiro(*t, z, botao);
  // Only a drag with the left button alone changes anything; other moves just set the pointer.
  if (botao != 1) return;
  if (z.direita && Redimensionar) {
    // The left edge stands still during a resize, so the pointer's offset is itself the new width:
    // 1701 twips make 3 cm.
    t->setWidth(x / float(kTwipsPorCm));
    // Writing the box also rounds the element it names: 1000 twips give 1.7637, the box shows
    // 1.76, and its change sets that as the width.
    escreverCaixa(p_.Comp, t->Width());
  } else if (z.baixo && Redimensionar) {
    t->setHeight(y / float(kTwipsPorCm));
    escreverCaixa(p_.Alt, t->Height());
  } else if (!Redimensionar) {
    // The step is the distance between the present offset and the grip point. Pressed at 300 and
    // now at 867, the element moves 567 twips, 1 cm, after which the offset is 300 again, so
    // nothing adds up between events.
    const double dx = double(x) - PontoInicialX, dy = double(y) - PontoInicialY;
    t->setLeft(float(t->Left() + dx / kTwipsPorCm));
    t->setTop(float(t->Top() + dy / kTwipsPorCm));
  } else {
    return;
  }
  seguirMoldura(n);
  Seleccionar(t);
}

void Superficie::Foto_MouseMove(int n, qint16 botao, qint16, float x, float y) {
  ElementoFoto* f = Foto(n);
  if (!f) return;
  const ZonasBorda z = Zonas(f->Width(), f->Height(), x, y);
  ponteiro(*f, z, botao);
  if (botao != 1) return;
  // Under the label policy the zone beneath the pointer decides at every step, whatever the press
  // began as; otherwise the choice made at the press holds.
  const bool redimensionar = Redimensionar || pol_.fotoArrastaPelaZona;
  if (z.direita && redimensionar) {
    f->setWidth(x / float(kTwipsPorCm));
    escreverCaixa(p_.Comp, f->Width());
  } else if (z.baixo && redimensionar) {
    f->setHeight(y / float(kTwipsPorCm));
    escreverCaixa(p_.Alt, f->Height());
  } else if (!Redimensionar || pol_.fotoArrastaPelaZona) {
    const double dx = double(x) - PontoInicialX, dy = double(y) - PontoInicialY;
    f->setLeft(float(f->Left() + dx / kTwipsPorCm));
    f->setTop(float(f->Top() + dy / kTwipsPorCm));
  } else {
    return;
  }
  Seleccionar(f);
}

// ---- the position boxes ----

void Superficie::escreverCaixa(ctl::Txt* caixa, float v) {
  if (caixa) caixa->setTexto(doisDecimais(v));
}

// qual is 0 for top, 1 for left, 2 for width and 3 for height. A text that is no number leaves the
// element where it is, though the marks are still redrawn around it.
void Superficie::mudarGeometria(int qual, ctl::Txt* caixa) {
  if (!caixa) return;
  bool ok = false;
  const int n = numeroSeleccionado();
  const float v = float(plat::parseTypedNumber(caixa->Texto(), &ok));
  auto aplicar = [&](Elemento* e) {
    if (!e || !ok) return;
    switch (qual) {
      case 0: e->setTop(v); break;
      case 1: e->setLeft(v); break;
      case 2: e->setWidth(v); break;
      default: e->setHeight(v); break;
    }
  };
  if (textoSeleccionado()) {
    ElementoTexto* t = XCampo(n);
    aplicar(t);
    // A hidden frame is left behind here; ChBx10_Click brings it back to its text when it is shown
    // again.
    if (MolduraTexto* m = SBorda(n); m && !m->isHidden()) seguirMoldura(n);
    Seleccionar(t);
  } else if (p_.Combo1 && p_.Combo1->currentIndex() == pol_.entradaFoto) {
    ElementoFoto* f = Foto(n);
    aplicar(f);
    Seleccionar(f);
  }
}

void Superficie::Topo_Change() { mudarGeometria(0, p_.Topo); }
void Superficie::Esq_Change() { mudarGeometria(1, p_.Esq); }
void Superficie::Comp_Change() { mudarGeometria(2, p_.Comp); }
void Superficie::Alt_Change() { mudarGeometria(3, p_.Alt); }

// ---- style ----

void Superficie::ChBx1_Click() {
  if (!CampoSeleccionado || !p_.ChBx1) return;
  if (ElementoTexto* t = XCampo(numeroSeleccionado())) {
    t->Fonte.setBold(p_.ChBx1->Pressed());
    // Fonte is a plain member, so changing it repaints nothing by itself.
    t->update();
  }
}

void Superficie::ChBx2_Click() {
  if (ElementoTexto* t = XCampo(numeroSeleccionado()); t && p_.ChBx2) {
    t->Fonte.setItalic(p_.ChBx2->Pressed());
    t->update();
  }
}

void Superficie::ChBx3_Click() {
  if (ElementoTexto* t = XCampo(numeroSeleccionado()); t && p_.ChBx3) {
    t->Fonte.setUnderline(p_.ChBx3->Pressed());
    t->update();
  }
}

namespace {
void alinhar(ElementoTexto* t, ctl::ChBx* esta, qint16 alinhamento, ctl::ChBx* outra1, ctl::ChBx* outra2) {
  // Unticking the ticked box changes nothing.
  if (!esta || !esta->Pressed()) return;
  // The three boxes act as one choice even when no text is named; only the text's own alignment is
  // skipped.
  if (t) {
    t->Alignment = alinhamento;
    t->update();
  }
  if (outra1) outra1->setPressed(false);
  if (outra2) outra2->setPressed(false);
}
}  // namespace

// The codes are not in box order: ChBx4 is left with 0, ChBx5 centre with 2 and ChBx6 right with
// 1.
void Superficie::ChBx4_Click() { alinhar(XCampo(numeroSeleccionado()), p_.ChBx4, 0, p_.ChBx5, p_.ChBx6); }
void Superficie::ChBx5_Click() { alinhar(XCampo(numeroSeleccionado()), p_.ChBx5, 2, p_.ChBx4, p_.ChBx6); }
void Superficie::ChBx6_Click() { alinhar(XCampo(numeroSeleccionado()), p_.ChBx6, 1, p_.ChBx4, p_.ChBx5); }

void Superficie::ChBx9_Click() {
  if (ElementoTexto* t = XCampo(numeroSeleccionado()); t && p_.ChBx9) {
    t->BackStyle = p_.ChBx9->Pressed() ? 0 : 1;
    t->update();
  }
}

void Superficie::ChBx10_Click() {
  // Applies the border box to the text in NCampo. It serves the box itself, a new item and the end
  // of an edit, so it has to do nothing while the picture entry is chosen.
  if (!textoSeleccionado() || !p_.ChBx10) return;
  const int n = numeroSeleccionado();
  ElementoTexto* t = XCampo(n);
  MolduraTexto* m = SBorda(n);
  if (!t) return;
  if (p_.ChBx10->Pressed()) {
    // Style and frame change together: the panel reads BorderStyle, while registos goes by whether
    // the frame shows.
    t->BorderStyle = 1;
    if (m) {
      m->show();
      if (p_.Borda) m->BorderColor = p_.Borda->Backcolor();
      seguirMoldura(n);
      m->raise();
      m->update();
    }
  } else {
    t->BorderStyle = 0;
    if (m) m->hide();
  }
}

void Superficie::Combo2_Click() {
  if (!CampoSeleccionado || !p_.Combo2) return;
  ElementoTexto* t = XCampo(numeroSeleccionado());
  if (!t) return;
  bool ok = false;
  const double s = plat::parseNumber(p_.Combo2->currentText(), &ok);
  if (ok && s > 0) {
    t->Fonte.setPointSizeF(s);
    t->update();
  }
  Seleccionar(t);
}

void Superficie::Txt11_Enter() {
  if (!CampoSeleccionado || !p_.Txt11) return;
  // A blank name is ignored and the text keeps its font family.
  if (ElementoTexto* t = XCampo(numeroSeleccionado()); t && !p_.Txt11->Texto().trimmed().isEmpty()) {
    t->Fonte.setFamily(p_.Txt11->Texto().trimmed());
    t->update();
  }
}

void Superficie::Txt11_DblClick() {
  if (!p_.Txt11) return;
  // The dialog starts from the panel's values, its answer goes back into the panel, and
  // AlterarFonteTexto then reads the panel, so panel and text end up alike.
  QFont f(p_.Txt11->Texto().trimmed());
  bool ok = false;
  const double s = p_.Combo2 ? plat::parseNumber(p_.Combo2->currentText(), &ok) : 0;
  if (ok && s > 0) f.setPointSizeF(s);
  if (p_.ChBx2) f.setItalic(p_.ChBx2->Pressed());
  if (p_.ChBx1) f.setBold(p_.ChBx1->Pressed());
  if (p_.ChBx3) f.setUnderline(p_.ChBx3->Pressed());
  // A cancel gives back the preset: the panel keeps its values, and they are applied.
  const QFont r = plat::ui().fontDialog(f).value_or(f);
  p_.Txt11->setTexto(r.family());
  if (p_.ChBx1) p_.ChBx1->setPressed(r.bold());
  if (p_.ChBx2) p_.ChBx2->setPressed(r.italic());
  if (p_.Combo2) {
    const int i = p_.Combo2->findText(plat::Format(r.pointSizeF(), QString()));
    // A size missing from the list leaves Combo2 at its old entry, and that is the size applied.
    if (i >= 0) p_.Combo2->setCurrentIndex(i);
  }
  if (p_.ChBx3) p_.ChBx3->setPressed(r.underline());
  AlterarFonteTexto();
}

void Superficie::AlterarFonteTexto() {
  ElementoTexto* t = XCampo(numeroSeleccionado());
  if (!t) return;
  if (p_.Txt11 && !p_.Txt11->Texto().trimmed().isEmpty()) t->Fonte.setFamily(p_.Txt11->Texto().trimmed());
  bool ok = false;
  const double s = p_.Combo2 ? plat::parseNumber(p_.Combo2->currentText(), &ok) : 0;
  if (ok && s > 0) t->Fonte.setPointSizeF(s);
  if (p_.ChBx1) t->Fonte.setBold(p_.ChBx1->Pressed());
  if (p_.ChBx2) t->Fonte.setItalic(p_.ChBx2->Pressed());
  if (p_.ChBx3) t->Fonte.setUnderline(p_.ChBx3->Pressed());
  // Measured without the underline, in centimetres, with no margin.
  QFont medida = t->Fonte;
  medida.setUnderline(false);
  const QFontMetricsF fm(medida, const_cast<QPaintDevice*>(superficieMedida()));
  // 15 / 567, about 0.0265 cm to the pixel, so a caption 100 pixels long gets a width of 2.65 cm.
  const double cmPorPx = plat::kTwipsPerPixel / kTwipsPorCm;
  // Advance and height are those of a single line, so the box closes around the caption written on
  // one line.
  t->setWidth(float(fm.horizontalAdvance(t->Caption()) * cmPorPx));
  t->setHeight(float(fm.height() * cmPorPx));
  t->update();
}

void Superficie::escolherCor(ctl::Nimbreluro* amostra) {
  if (!amostra) return;
  // A cancelled dialog gives back the colour the sample already had.
  const quint32 c = plat::ui().colorDialog(amostra->Backcolor()).value_or(amostra->Backcolor());
  amostra->setBackcolor(c);
}

void Superficie::Letra_Click() {
  if (!p_.Letra) return;
  escolherCor(p_.Letra);
  // The sample keeps the new colour even when no text is named, and the next text added takes it.
  if (ElementoTexto* t = XCampo(numeroSeleccionado())) {
    t->ForeColor = p_.Letra->Backcolor();
    t->update();
  }
}

void Superficie::Fundo_DblClick() {
  if (!p_.Fundo) return;
  escolherCor(p_.Fundo);
  if (ElementoTexto* t = XCampo(numeroSeleccionado())) {
    t->BackColor = p_.Fundo->Backcolor();
    t->update();
  }
}

void Superficie::Borda_Click() {
  if (!p_.Borda) return;
  escolherCor(p_.Borda);
  if (MolduraTexto* m = SBorda(numeroSeleccionado())) {
    m->BorderColor = p_.Borda->Backcolor();
    m->update();
  }
}

void Superficie::Foto_DblClick(int n) {
  ElementoFoto* f = Foto(n);
  // A picture with another tag does not open the file dialog.
  if (!f || f->Tag != pol_.tagFoto()) return;
  // Made canonical so that the comparison further down is not misled by links or a differently
  // written path.
  const QString programa = QDir(plat::programFolder()).canonicalPath();
  QString inicio = programa;
  if (!UltimoCaminho.isEmpty()) {
    // The dialog opens where the last choice was made: in that folder itself, or in the folder of
    // that file.
    const QFileInfo u(plat::resolvePath(UltimoCaminho));
    inicio = u.isDir() ? u.absoluteFilePath() : u.absolutePath();
  }
  // A cancel gives back the preset name, which is taken like a choice.
  const QString escolhido =
      plat::ui()
          .openFileDialog(QString(), QStringLiteral("*.bmp;*.jpg;*.gif;*.wmf;*.emf;*.ico"), inicio)
          .value_or(f->ToolTipText);
  UltimoCaminho = escolhido;
  if (!escolhido.trimmed().isEmpty()) {
    const plat::Figura img = plat::Figura::deFicheiro(plat::resolvePath(escolhido.trimmed()));
    // A file that cannot be read leaves the old picture showing, while an empty choice removes it.
    if (!img.isNull()) f->Picture = img;
  } else {
    f->Picture = {};
  }
  f->update();
  const QFileInfo fi(escolhido.trimmed());
  const bool naPasta =
      fi.isAbsolute() && QDir(fi.absolutePath()).canonicalPath().compare(programa, Qt::CaseInsensitive) == 0;
  // A file directly in the program folder is kept by its bare name, so the design still finds it
  // if that folder moves. Names from elsewhere are kept as chosen.
  f->ToolTipText = naPasta ? fi.fileName() : escolhido;
  f->setToolTip(f->ToolTipText);
}

}  // namespace desenho
