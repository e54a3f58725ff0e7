/*
 * Shows a rich text help page in a frameless window where it can also be edited and saved.
 * AbrirJanelaAjuda checks the page, reuses or creates the single window, loads it through
 * setFileName and notes in Obj the window to enable again on closing. Toolbar pictures send their
 * index to IMB_MouseDown, while the labels and the text box are served by eventFilter. modificado_
 * decides whether PerguntarGravar asks about saving, and fechando_ lets the closing steps run
 * once.
 */
#include "app/ajudar2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "app/ajudas.h"
#include "app/dwnnet.h"
#include "app/efeitos.h"
#include "platform/imagem.h"
#include "app/rtf.h"
#include "platform/colors.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/yield.h"

namespace programa {

namespace {

// Converts at 15 twips to the pixel, as at 96 dpi. The integer division drops the remainder: 4935
// gives 329 exactly, while 320 gives 21.
constexpr int tw(int twips) { return twips / 15; }
QRect twRect(int l, int t, int w, int h) { return QRect(tw(l), tw(t), tw(w), tw(h)); }

// A QPointer turns null by itself when the window is deleted, so the next opening creates a new
// one instead of using a dead pointer.
QPointer<Ajudar2>& instancia() {
  static QPointer<Ajudar2> p;
  return p;
}

// The toolbar pictures, drawn here: 19 x 27 pixels each.
QPixmap iconeBarra(int indice) {
  QPixmap pm(19, 27);
  // The same colour as the sheet painted by FormasAjuda, so the picture's edges do not show on it.
  pm.fill(plat::oleColor(0x00D0E6EC));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor azul = plat::oleColor(0x00800000);
  p.setPen(QPen(azul, 1));
  auto letra = [&](const QString& s, bool b, bool i, bool u) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(15);
    f.setBold(b);
    f.setItalic(i);
    f.setUnderline(u);
    p.setFont(f);
    p.drawText(QRect(0, 0, 19, 27), Qt::AlignCenter, s);
  };
  // Draws one horizontal stroke per pair of x limits, three pixels apart. Five pairs fall at y =
  // 7, 10, 13, 16 and 19, and the varying limits suggest the alignment.
  auto linhas = [&](const QList<QPair<int, int>>& xs) {
    int y = 7;
    for (const auto& [x0, x1] : xs) {
      p.drawLine(x0, y, x1, y);
      y += 3;
    }
  };
  switch (indice) {
    case 0: letra(QStringLiteral("B"), true, false, false); break;
    case 1: letra(QStringLiteral("I"), false, true, false); break;
    case 2: letra(QStringLiteral("U"), false, false, true); break;
    case 3: linhas({{3, 15}, {3, 11}, {3, 15}, {3, 9}, {3, 15}}); break;
    case 4: linhas({{3, 15}, {5, 13}, {3, 15}, {6, 12}, {3, 15}}); break;
    case 5: linhas({{3, 15}, {7, 15}, {3, 15}, {9, 15}, {3, 15}}); break;
    case 11: linhas({{3, 15}, {3, 15}, {3, 15}, {3, 15}, {3, 15}}); break;
    case 6:
      p.setBrush(azul);
      p.drawEllipse(QPointF(4.5, 8), 1.5, 1.5);
      p.drawEllipse(QPointF(4.5, 17), 1.5, 1.5);
      p.drawLine(8, 8, 16, 8);
      p.drawLine(8, 17, 16, 17);
      break;
    case 7:
    case 8: {
      linhas({{3, 15}, {8, 15}, {8, 15}, {8, 15}, {3, 15}});
      // For 7 the tip is at x = 6 and the base at 3, so the arrow points right; for 8 the two are
      // swapped and it points left.
      const bool dir = indice == 7;
      QPainterPath seta;
      seta.moveTo(dir ? 6 : 3, 13);
      seta.lineTo(dir ? 3 : 6, 10);
      seta.lineTo(dir ? 3 : 6, 16);
      seta.closeSubpath();
      p.fillPath(seta, azul);
      break;
    }
    case 9: {
      letra(QStringLiteral("A"), true, false, false);
      const QColor cores[3] = {Qt::red, QColor(0, 160, 0), Qt::blue};
      // Three swatches of four pixels, at x = 3, 7 and 11, fill the width from 3 to 15 under the
      // letter.
      for (int k = 0; k < 3; ++k) p.fillRect(3 + k * 4, 21, 4, 3, cores[k]);
      break;
    }
    default: break;
  }
  return pm;
}

QPixmap iconeFechar() {
  QPixmap pm(19, 19);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(plat::oleColor(0x00000080));
  p.setPen(QPen(plat::oleColor(0x00404040), 1));
  p.drawEllipse(QRectF(1, 1, 17, 17));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(6, 6, 13, 13);
  p.drawLine(13, 6, 6, 13);
  return pm;
}

// The window's order of the toolbar pictures (there is no 10).
struct PosicaoBarra {
  // indice ties the parts together: it selects the drawing in iconeBarra, the slot in imb_ and the
  // case in IMB_MouseDown, so a new picture needs all three. left is in twips; steps of 300 are 20
  // pixels, which leaves one pixel between pictures 19 wide.
  int indice, left;
  const char* dica;
};
constexpr PosicaoBarra kBarra[] = {
    {0, 840, "Clique para mudara letra para Bold"},
    {1, 1140, "Clique para mudara letra para modo Italico"},
    {2, 1440, "Clique para modo Sublinhado"},
    {9, 1740, "Clique para alterar a cor da letra"},
    {3, 2040, "Alinhamento à esquerda"},
    {4, 2340, "Alinhamento ao centro"},
    {5, 2640, "Alinhamento à direita"},
    {11, 2940, "Alinhamento Justificado"},
    {7, 3240, "Avançar 0,5 cm para a direita"},
    {8, 3540, "Recuar 0,5 cm para a esquerda"},
    {6, 3840, "Avanço com ponto"},
};

QLabel* rotulo(QWidget* pai, const char* nome, const QRect& r, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  l->setGeometry(r);
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

void corTexto(QLabel* l, quint32 ole) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, plat::oleColor(ole));
  l->setPalette(pal);
}

// Reads back what the setter above stored in the palette. eventFilter relies on this, using the
// label's colour as its only record of the hover state.
quint32 corTexto(const QLabel* l) { return plat::toOleColor(l->palette().color(QPalette::WindowText)); }

}  // namespace

// The shapes over SB1's backdrop: the shadows darken what lies under them, then the
// sheet and the title oval.
FormasAjuda::FormasAjuda(QWidget* parent) : QWidget(parent) {
  // This widget covers the whole of SB1, so it must let the mouse through; otherwise SB1 would
  // miss the moves that end the label's hover colour.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void FormasAjuda::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Half-transparent black darkens like the shadow colour's mask pen.
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawRoundedRect(twRect(240, 840, 4335, 8175), 12, 12);  // Shape1(0)
  p.drawEllipse(twRect(120, 240, 4815, 1815));                // Shape1(1)
  // Painted over the shadows, so only the offset parts of those remain visible. The sheet's shadow
  // lies 120 twips, or 8 pixels, to the left and below.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(plat::oleColor(0x00D0E6EC));
  p.drawRoundedRect(twRect(360, 720, 4455, 8175), 12, 12);  // Shape2(0)
  p.drawEllipse(twRect(240, 0, 4695, 2055));                  // Shape2(1)
}

// ---- ImagemBarraAjuda ----

ImagemBarraAjuda::ImagemBarraAjuda(int indice, QWidget* parent) : QLabel(parent), indice_(indice) {
  setObjectName(QStringLiteral("IMB(%1)").arg(indice));
  setScaledContents(true);
  setPixmap(iconeBarra(indice));
  setBorderStyle(0);
}

// The border is also the picture's on or off state, which IMB_MouseDown and Label1_Click read
// back. Any value other than 1 counts as 0.
void ImagemBarraAjuda::setBorderStyle(int v) {
  borda_ = v == 1 ? 1 : 0;
  setFrameStyle(borda_ ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  setLineWidth(1);
}

// The handlers of the toolbar act only on code 1, the left button; buttons not listed give 0 and
// are thus ignored.
static int codigoBotao(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

void ImagemBarraAjuda::mousePressEvent(QMouseEvent* e) { emit MouseDown(indice_, codigoBotao(e->button())); }
void ImagemBarraAjuda::mouseReleaseEvent(QMouseEvent* e) { emit MouseUp(indice_, codigoBotao(e->button())); }

// ---- Ajudar2 ----

Ajudar2::Ajudar2(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Ajudar2"));
  // A close that is accepted deletes the object. The usual way out is fecharJanela, which hides it
  // and schedules the deletion itself.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Ajuda do Ferlaund2010"));
  montar();

  // Load step.
  modificado_ = false;
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->geometry();
    move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() / 2 - height() / 2);
  }
  // The desktop behind is taken before the window covers it.
  FundoEcra(*sb1_, *this);
  plat::CederEventos();
  show();
  QTextCursor c(rtf_->document());
  c.setPosition(0);
  rtf_->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 8));
  AlinharParagrafo(c, PFA_JUSTIFY);
  rtf_->setTextCursor(c);
  plat::CederEventos();
}

Ajudar2::~Ajudar2() {
  // However the window goes, the window that asked must not stay disabled.
  if (Obj) Obj->setEnabled(true);
}

void Ajudar2::montar() {
  setFixedSize(tw(4935), tw(8985));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(0x00C2DFE7));
  setPalette(pal);

  sb1_ = new plat::Imagem(QStringLiteral("SB1"), this);
  sb1_->Move(0, 0, 4935, 9000);
  sb1_->setBackColor(0x00A6A6A6);
  // Without tracking, Qt sends move events only while a button is held, and the label's hover
  // colour would not be reset by passing over the backdrop.
  sb1_->setMouseTracking(true);
  sb1_->installEventFilter(this);
  // Created before its siblings so that it stays beneath them: Qt stacks later children on top,
  // and the text box and labels must lie over the painted sheet.
  formas_ = new FormasAjuda(sb1_);
  formas_->setGeometry(sb1_->rect());

  rtf_ = new QTextEdit(sb1_);
  rtf_->setObjectName(QStringLiteral("RTF1"));
  rtf_->setGeometry(twRect(480, 1320, 4215, 7095));
  rtf_->setAcceptRichText(true);
  rtf_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // Both filters are needed, because key presses arrive at the text edit itself but mouse releases
  // at its viewport.
  rtf_->installEventFilter(this);
  rtf_->viewport()->installEventFilter(this);

  label5_ = rotulo(sb1_, "Label5", twRect(960, 320, 3255, 375), QStringLiteral("Manual de Instruções"));
  label5_->setFont(QFont(QStringLiteral("Verdana"), 14));
  label5_->setAlignment(Qt::AlignCenter);
  corTexto(label5_, 0x00404040);

  label2_ = rotulo(sb1_, "Label2", twRect(960, 8520, 3255, 255), QStringLiteral("Fechar Ajuda Para Continuar"));
  QFont f2(QStringLiteral("Verdana"), 8);
  f2.setBold(true);
  label2_->setFont(f2);
  label2_->setAlignment(Qt::AlignCenter);
  label2_->setCursor(Qt::PointingHandCursor);
  label2_->setMouseTracking(true);
  corTexto(label2_, 0x00800000);
  label2_->installEventFilter(this);

  image1_ = new QLabel(sb1_);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setGeometry(twRect(4275, 915, 285, 285));
  image1_->setScaledContents(true);
  image1_->setPixmap(iconeFechar());
  image1_->setCursor(Qt::PointingHandCursor);
  image1_->installEventFilter(this);

  label1_ = rotulo(sb1_, "Label1", twRect(600, 840, 255, 375), QStringLiteral("t"));
  label1_->setFont(QFont(QStringLiteral("Times New Roman"), 18));
  corTexto(label1_, 0x00800000);
  label1_->setToolTip(QStringLiteral("Alterar tipo e tamanho da letra"));
  label1_->installEventFilter(this);

  label3_ = rotulo(sb1_, "Label3", twRect(4080, 8160, 255, 255), QStringLiteral("<-"));
  corTexto(label3_, 0x00800000);
  label3_->setToolTip(QStringLiteral("Avançar margem direita para a esquerda 0,5cm"));
  label3_->installEventFilter(this);
  label4_ = rotulo(sb1_, "Label4", twRect(4320, 8160, 255, 255), QStringLiteral("->"));
  corTexto(label4_, 0x00800000);
  label4_->setToolTip(QStringLiteral("Avançar margem direita para a direita 0,5cm"));
  label4_->installEventFilter(this);

  // The pictures are stored by index and not by position in the table, so imb_ must be long enough
  // for 11, and slot 10 gets no picture.
  for (const PosicaoBarra& b : kBarra) {
    auto* img = new ImagemBarraAjuda(b.indice, sb1_);
    img->setGeometry(twRect(b.left, 840, 285, 405));
    img->setToolTip(QString::fromUtf8(b.dica));
    connect(img, &ImagemBarraAjuda::MouseDown, this, &Ajudar2::IMB_MouseDown);
    connect(img, &ImagemBarraAjuda::MouseUp, this, &Ajudar2::IMB_MouseUp);
    imb_[size_t(b.indice)] = img;
  }
}

// Gives null for an index outside the array, so callers have to test the result.
ImagemBarraAjuda* Ajudar2::IMB(int index) const {
  if (index < 0 || index >= int(imb_.size())) return nullptr;
  return imb_[size_t(index)];
}

// Returns false only when the page exists but the trial read fails; ficheiro_, modificado_ and the
// text then stay as they were. A path with no file counts as success.
bool Ajudar2::setFileName(const QString& caminho, QString* erro) {
  const QString path = plat::resolvePath(caminho);
  QTextDocument* doc = rtf_->document();
  if (QFileInfo::exists(path)) {
    // Read aside first, so a page we cannot read leaves the box as it was.
    QTextDocument prova;
    if (!rtf::carregarFicheiroRtf(path, &prova, erro)) return false;
    rtf::carregarFicheiroRtf(path, doc);
  } else {
    // A page the archive did not hold: an empty page that a save can create.
    doc->clear();
  }
  doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 8));
  // Kept as the resolved path, which PerguntarGravar later turns into the file name it proposes.
  ficheiro_ = path;
  modificado_ = false;
  QTextCursor c(doc);
  c.setPosition(0);
  rtf_->setTextCursor(c);
  rtf_->viewport()->update();
  return true;
}

void Ajudar2::IMB_MouseDown(int index, int button) {
  ImagemBarraAjuda* img = IMB(index);
  if (button != 1 || !img) return;
  modificado_ = true;
  // textCursor() returns a copy. The formatting is done on it and it is handed back at the end, so
  // that with no selection the new format also applies to the text typed next.
  QTextCursor c = rtf_->textCursor();
  switch (index) {
    case 0:
    case 1:
    case 2: {
      // The border tells whether to switch on or off. After a click in bold text RTF1_Click has
      // set it to 1, so pressing the picture then removes the bold.
      const bool ligar = img->BorderStyle() != 1;
      img->setBorderStyle(ligar ? 1 : 0);
      if (index == 0) setSelBold(c, ligar);
      else if (index == 1) setSelItalic(c, ligar);
      else setSelUnderline(c, ligar);
      break;
    }
    // The alignment codes do not follow the pictures' order: 0 is left, 2 is centre and 1 is
    // right. Justifying takes another route, through AlinharParagrafo.
    case 3: img->setBorderStyle(1); setSelAlignment(c, 0); break;
    case 4: img->setBorderStyle(1); setSelAlignment(c, 2); break;
    case 5: img->setBorderStyle(1); setSelAlignment(c, 1); break;
    case 6: img->setBorderStyle(1); AvancarComPonto(c); break;
    case 7: img->setBorderStyle(1); AvancarMargem(c); break;
    case 8: img->setBorderStyle(1); RecuarMargem(c); break;
    case 9: {
      img->setBorderStyle(1);
      // A cancelled dialog still holds the colour chosen last, and that is applied.
      if (const auto cor = plat::ui().colorDialog(corDialogo_)) corDialogo_ = *cor;
      setSelColor(c, plat::oleColor(corDialogo_));
      // Cleared here as well as in IMB_MouseUp, because the release may go to the dialog and never
      // reach the picture.
      img->setBorderStyle(0);
      break;
    }
    case 11: img->setBorderStyle(1); AlinharParagrafo(c, PFA_JUSTIFY); break;
    default: break;
  }
  rtf_->setTextCursor(c);
}

void Ajudar2::IMB_MouseUp(int index, int button) {
  if (button != 1) return;
  if (ImagemBarraAjuda* img = IMB(index)) img->setBorderStyle(0);
}

// Makes the first three pictures show the format at the cursor. A format query can come back
// empty; an empty optional is not equal to true, so the picture is then shown as off.
void Ajudar2::RTF1_Click() {
  const QTextCursor c = rtf_->textCursor();
  const std::optional<bool> estados[3] = {SelBold(c), SelItalic(c), SelUnderline(c)};
  for (int i = 0; i < 3; ++i) imb_[size_t(i)]->setBorderStyle(estados[i] == true ? 1 : 0);
}

// The key itself is not passed on, so any key pressed in the box counts as a change, cursor keys
// included.
void Ajudar2::RTF1_KeyPress() { modificado_ = true; }

void Ajudar2::Label1_Click() {
  QTextCursor c = rtf_->textCursor();
  // Family and size come from the text at the cursor, with the document's font as a fallback, but
  // bold, italic and underline come from the toolbar's state.
  QFont inicial = c.charFormat().font();
  if (inicial.family().isEmpty()) inicial = rtf_->document()->defaultFont();
  inicial.setBold(imb_[0]->BorderStyle() != 0);
  inicial.setItalic(imb_[1]->BorderStyle() != 0);
  inicial.setUnderline(imb_[2]->BorderStyle() != 0);
  // A cancelled dialog changes nothing.
  const std::optional<QFont> f = plat::ui().fontDialog(inicial);
  if (!f) return;
  setSelFontName(c, f->family());
  // pointSizeF() is -1 for a font sized in pixels; the text then keeps its present size.
  if (f->pointSizeF() > 0) setSelFontSize(c, f->pointSizeF());
  setSelBold(c, f->bold());
  setSelItalic(c, f->italic());
  setSelUnderline(c, f->underline());
  rtf_->setTextCursor(c);
}

void Ajudar2::Label3_Click() {
  QTextCursor c = rtf_->textCursor();
  MargemDireitaParaEsquerda(c);
  rtf_->setTextCursor(c);
}

void Ajudar2::Label4_Click() {
  QTextCursor c = rtf_->textCursor();
  MargemDireitaParaDireita(c);
  rtf_->setTextCursor(c);
}

// Returns no result, so the callers carry on whatever the answer. modificado_ is cleared only
// after a successful write; refusing, cancelling the name or failing to write leaves it set.
void Ajudar2::PerguntarGravar() {
  if (!modificado_) return;
  const QString crlf = QStringLiteral("\r\n");
  if (plat::MsgBox(QStringLiteral("Alterou o documento de ajuda. Deseja Gravar a Alteração?"),
                   plat::vbYesNo) != plat::vbYes)
    return;
  // The page's name as the program names it ("ajuda\ziv3.rtf") when it lies in the program folder.
  QString proposto = ficheiro_;
  const QString rel = QDir(plat::programFolder()).relativeFilePath(ficheiro_);
  // A page outside the program folder gives a path starting with "..", and one on another drive
  // stays absolute. In both cases the full path is proposed instead.
  if (!ficheiro_.isEmpty() && !rel.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(rel))
    proposto = QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\'));
  const std::optional<QString> nome =
      plat::InputBox(QStringLiteral("Nome do Ficheiro a gravar"), QStringLiteral("Gravar"), proposto);
  if (!nome || nome->trimmed().isEmpty()) return;
  QString erro;
  // The name may be the short one proposed above, so it is resolved to a full path again before
  // writing.
  if (rtf::gravarFicheiroRtf(plat::resolvePath(nome->trimmed()), *rtf_->document(), &erro)) {
    modificado_ = false;
    return;
  }
  plat::MsgBox(QStringLiteral("Não foi possível gravar o documento de ajuda ") + nome->trimmed() +
                   QStringLiteral(".") + crlf + erro,
               plat::vbExclamation);
}

// The shared way out for the label, the close picture and the window manager. The questions in
// PerguntarGravar let other events in, so fechando_ is set first to turn away a second click. The
// calling window is enabled before this one hides, so that it can become active again.
void Ajudar2::Label2_Click() {
  if (fechando_) return;
  fechando_ = true;
  PerguntarGravar();
  if (Obj) Obj->setEnabled(true);
  fecharJanela();
}

// Deletion is left to the event loop because this runs inside the object's own methods. The signal
// goes out before that, while receivers can still use the object.
void Ajudar2::fecharJanela() {
  hide();
  emit fechada();
  deleteLater();
}

void Ajudar2::closeEvent(QCloseEvent* e) {
  // Closed by the window manager (Alt+F4): the same close step as the label.
  if (!fechando_) {
    // The event is refused because Label2_Click hides and deletes the window itself. Once
    // fechando_ is set, a further close event is accepted without asking again.
    e->ignore();
    Label2_Click();
    return;
  }
  e->accept();
}

bool Ajudar2::eventFilter(QObject* o, QEvent* e) {
  // The cast holds only for mouse events, so this may be called only from the mouse release case.
  const auto botaoEsquerdo = [e] {
    return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
  };
  switch (e->type()) {
    case QEvent::MouseButtonRelease:
      if (!botaoEsquerdo()) break;
      if (o == label2_ || o == image1_) {
        // Delayed until the filter has returned, since closing can open questions and schedules
        // the deletion of the very widgets being filtered. Returning true ends the handling of
        // this release.
        QTimer::singleShot(0, this, &Ajudar2::Label2_Click);
        return true;
      }
      if (o == label1_) { Label1_Click(); return true; }
      if (o == label3_) { Label3_Click(); return true; }
      if (o == label4_) { Label4_Click(); return true; }
      // The box sets its selection on its own release; look at it afterwards.
      if (o == rtf_->viewport()) QTimer::singleShot(0, this, &Ajudar2::RTF1_Click);
      break;
    case QEvent::KeyPress:
      if (o == rtf_) RTF1_KeyPress();
      break;
    case QEvent::MouseMove:
    case QEvent::Enter:
      // Entering the label changes dark blue 0x00800000 to bright blue 0x00FF0000, and moving over
      // SB1 changes it back. Testing the colour first avoids setting the palette again on every
      // move.
      if (o == label2_ && corTexto(label2_) == 0x00800000) corTexto(label2_, 0x00FF0000);
      else if (o == sb1_ && corTexto(label2_) == 0x00FF0000)
        corTexto(label2_, 0x00800000);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(o, e);
}

// ---- opening ----

Ajudar2* JanelaAjudaAberta() { return instancia().data(); }

// Returns true only when the page is loaded and the window shown. The trial read comes first, so
// an unreadable page is reported without disturbing one already open. A page with no file passes
// this check and opens empty.
bool AbrirJanelaAjuda(const QString& pagina, QWidget* chamador) {
  const QString path = plat::resolvePath(pagina);
  QString erro;
  if (QFileInfo::exists(path)) {
    QTextDocument prova;
    if (!rtf::carregarFicheiroRtf(path, &prova, &erro)) {
      plat::MsgBox(QStringLiteral("Não foi possível ler a página de ajuda ") + pagina +
                       QStringLiteral(".\r\n") + erro,
                   plat::vbExclamation);
      return false;
    }
  }
  Ajudar2* janela = instancia().data();
  if (janela) {
    // Reused for another page: its edited page is offered for saving first, and the
    // window that asked before is let go.
    janela->PerguntarGravar();
    if (janela->Obj && janela->Obj != chamador) janela->Obj->setEnabled(true);
  } else {
    janela = new Ajudar2;
    instancia() = janela;
  }
  if (!janela->setFileName(path, &erro)) {  // changed on disk meanwhile
    plat::MsgBox(QStringLiteral("Não foi possível ler a página de ajuda ") + pagina +
                     QStringLiteral(".\r\n") + erro,
                 plat::vbExclamation);
    janela->Obj = nullptr;
    janela->Label2_Click();
    return false;
  }
  // Recorded only after the load has succeeded; from here on, closing or destroying the help
  // window enables the caller again.
  janela->Obj = chamador;
  janela->show();
  janela->raise();
  janela->activateWindow();
  return true;
}

// Registers the opener and the download progress as hooks, so help can be requested through them
// without naming the window class. It has to run before the first request that relies on them.
void InstalarJanelaAjuda() {
  GanchosAjuda g;
  g.abrirAjuda = &AbrirJanelaAjuda;
  g.progresso = ProgressoJanelaDownload();
  DefinirGanchosAjuda(std::move(g));
}

}  // namespace programa
