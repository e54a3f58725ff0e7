#include "controls/txt/txt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>

#include <algorithm>

#include "controls/base/entregatecla.h"
#include "controls/base/erroexecucao.h"
#include "controls/base/registo.h"
#include "common/teclas.h"
#include "controls/txt/txtregras.h"
#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/format.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace ctl {

namespace {

const QString kLinInfDirCor = QStringLiteral("LinInfDirCor"),
              kLinSupEsqCor = QStringLiteral("LinSupEsqCor"),
              kBackColor = QStringLiteral("BackColor"), kCorFoco = QStringLiteral("CorFoco"),
              kCorEnabled = QStringLiteral("CorEnabled"),
              kAlinhamento = QStringLiteral("Alinhamento"),
              kForeColorFoco = QStringLiteral("ForeColorFoco"),
              kForeColor = QStringLiteral("ForeColor"), kEnabled = QStringLiteral("Enabled"),
              kAplicarFoco = QStringLiteral("AplicarFoco"), kValData = QStringLiteral("ValData"),
              kValNum = QStringLiteral("ValNum"), kSoNumero = QStringLiteral("SoNumero"),
              kFormatarData = QStringLiteral("FormatarData"),
              kFormatarNum = QStringLiteral("FormatarNum"), kTexto = QStringLiteral("Texto"),
              kPassChar = QStringLiteral("PassChar");
const QString kFormatoDataBag = QStringLiteral("dd-mm-yyyy");
const QString kFormatoNumBag = QStringLiteral("###,##0.00");

// Focus that comes and goes with the window's activation or a popup is no focus change.
bool soActivacao(const QFocusEvent* e) {
  return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

Qt::Alignment alinhamentoQt(qint16 v) {
  const Qt::Alignment h = v == ctl::kAlinhaDireita  ? Qt::Alignment(Qt::AlignRight)
                          : v == ctl::kAlinhaCentro ? Qt::Alignment(Qt::AlignHCenter)
                                                    : Qt::Alignment(Qt::AlignLeft);
  return h | Qt::AlignVCenter;
}

// The character of a key code in the Windows code page.
QChar caracter(qint16 codigo) {
  if (codigo >= 0x80 && codigo <= 0x9F) {
    const char b = static_cast<char>(codigo);
    const QString s = plat::cp1252::decode(&b, 1);
    return s.isEmpty() ? QChar() : s.at(0);
  }
  return QChar(static_cast<char16_t>(codigo));
}

// The key code of a character, as a key that types it gives it (0 outside the code page).
qint16 codigoDe(QChar c) {
  if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) return qint16(c.unicode());
  const QByteArray b = plat::cp1252::encode(QString(c));
  if (b.isEmpty() || b.at(0) == '?') return 0;
  return qint16(static_cast<unsigned char>(b.at(0)));
}

// The editing keys every box takes as Qt does (a paste goes through the box's own keys).
bool teclaDeEdicao(const QKeyEvent* e) {
  for (auto k : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                 QKeySequence::Redo})
    if (e->matches(k)) return true;
  return false;
}

// The password character of one field.
class EstiloSenha : public QProxyStyle {
 public:
  explicit EstiloSenha(QChar c) : c_(c) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return c_.unicode();
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }

 private:
  QChar c_;
};

}  // namespace

// ---- Text1 ----

namespace txtdetalhe {

Campo::Campo(Txt* dono) : QLineEdit(dono), dono_(dono) {
  setFrame(false);
  setMouseTracking(true);
}

void Campo::keyPressEvent(QKeyEvent* e) {
  if (!dono_) return QLineEdit::keyPressEvent(e);
  QPointer<Campo> vivo(this);
  bool colar = false;
  {
    // The key lands here even when a handler moved the focus on: the leave steps wait for it.
    const ctl::EntregaTecla entrega;
    if (dono_->teclaPremida(e, colar) && vivo) QLineEdit::keyPressEvent(e);
  }
  // A paste types key by key, each one delivered on its own.
  if (colar && vivo && dono_) dono_->Colar(QGuiApplication::clipboard()->text());
}

void Campo::keyReleaseEvent(QKeyEvent* e) {
  if (!dono_) return QLineEdit::keyReleaseEvent(e);
  QLineEdit::keyReleaseEvent(e);
  dono_->teclaLargada(e);
}

void Campo::mousePressEvent(QMouseEvent* e) {
  if (!dono_) return QLineEdit::mousePressEvent(e);
  if (manterSeleccao_) {
    // The click that gave the focus keeps what the entry selected, so typing replaces it.
    const int inicio = selectionStart();
    const int comprimento = static_cast<int>(selectedText().size());
    QLineEdit::mousePressEvent(e);
    if (inicio >= 0 && comprimento > 0) setSelection(inicio, comprimento);
  } else {
    QLineEdit::mousePressEvent(e);
  }
  dono_->rato(&ctl::Controlo::MouseDown, e, ctl::botaoRato(e->buttons() | e->button()));
}

void Campo::mouseMoveEvent(QMouseEvent* e) {
  if (!dono_) return QLineEdit::mouseMoveEvent(e);
  if (!manterSeleccao_) QLineEdit::mouseMoveEvent(e);
  dono_->rato(&ctl::Controlo::MouseMove, e, ctl::botaoRato(e->buttons()));
}

void Campo::mouseReleaseEvent(QMouseEvent* e) {
  if (!dono_) return QLineEdit::mouseReleaseEvent(e);
  QPointer<Campo> vivo(this);
  manterSeleccao_ = false;
  const QClipboard* area = QGuiApplication::clipboard();
  if (e->button() == Qt::MiddleButton && area->supportsSelection() && !isReadOnly()) {
    // The selection pasted with the middle button is typed too.
    deselect();
    dono_->Colar(area->text(QClipboard::Selection));
    if (!vivo) return;
  } else {
    QLineEdit::mouseReleaseEvent(e);
  }
  dono_->rato(&ctl::Controlo::MouseUp, e, ctl::botaoRato(e->button()));
  if (!vivo) return;
  const bool duplo = duploClique_;
  duploClique_ = false;
  if (!duplo && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
    emit dono_->Click();
}

void Campo::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!dono_) return QLineEdit::mouseDoubleClickEvent(e);
  QPointer<Campo> vivo(this);
  QLineEdit::mouseDoubleClickEvent(e);
  duploClique_ = true;
  if (e->button() != Qt::LeftButton) return;
  emit dono_->dblClick();
  if (vivo) emit dono_->DblClick();
}

void Campo::contextMenuEvent(QContextMenuEvent* e) {
  if (!dono_) return QLineEdit::contextMenuEvent(e);
  QPointer<QMenu> menu = createStandardContextMenu();
  for (QAction* a : menu->actions()) {
    // Qt's own entry, by Qt's own (translated) caption.
    if (a->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste")) continue;
    a->disconnect(this);
    connect(a, &QAction::triggered, this, [this] {
      if (dono_) dono_->Colar(QGuiApplication::clipboard()->text());
    });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void Campo::focusInEvent(QFocusEvent* e) {
  if (!dono_) return QLineEdit::focusInEvent(e);
  // Qt selects the whole text on a Tab; the field keeps its caret unless it selects on entry.
  const int cursor = cursorPosition();
  const int inicio = selectionStart();
  const int comprimento = selectedText().size();
  QLineEdit::focusInEvent(e);
  if (!dono_->seleccionaAoEntrar()) {
    if (inicio >= 0 && comprimento > 0) setSelection(inicio, comprimento);
    else {
      deselect();
      setCursorPosition(cursor);
    }
  }
  // once per entry: the window's activation does not enter again
  ctl::EntregaTecla::quandoEntregue(dono_, [d = QPointer<Txt>(dono_)] {
    if (d) d->entrar();
  });
  // A press that is giving the focus: what the entry selected outlives the press.
  manterSeleccao_ = e->reason() == Qt::MouseFocusReason && hasSelectedText();
}

void Campo::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (dono_ && !soActivacao(e))
    ctl::EntregaTecla::quandoEntregue(dono_, [d = QPointer<Txt>(dono_)] {
      if (d) d->sair();
    });
}

}  // namespace txtdetalhe

// ---- Txt ----

Txt::~Txt() {
  // Text1 outlives this part of the object while the widget tears down its children.
  text1_->dono_ = nullptr;
}

Txt::Txt(QWidget* parent) : ctl::Moldura3D(parent) {
  text1_ = new txtdetalhe::Campo(this);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(text1_);
  connect(text1_, &QLineEdit::textChanged, this, [this] { emit Change(); });

  // The design look of a new field.
  alinhamento_ = ctl::kAlinhaEsquerda;
  foreColor_ = 0x00800000u;
  setFundo(0x00FFFFFFu);
  fundoGuardado_ = 0x00FFFFFFu;
  pintarLinhas(0x00808080u, 0x00E0E0E0u);
  pintarCampo(foreColor_, Backcolor());
  {
    const QSignalBlocker b(text1_);
    text1_->setText(QStringLiteral("Text1"));
  }
  Move(0, 0, 1800, 315);
}

void Txt::pintarCampo(quint32 texto, quint32 fundo) {
  corTexto_ = texto;
  QPalette p = text1_->palette();
  // Every colour group alike: a disabled field shows the colour the control chose.
  for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Text, plat::oleColor(texto));
    p.setColor(g, QPalette::Base, plat::oleColor(fundo));
    p.setColor(g, QPalette::Window, plat::oleColor(fundo));
  }
  text1_->setPalette(p);
}

void Txt::setAlinhamento(qint16 v) {
  if (v < 0 || v > 2)
    throw ctl::ErroExecucao(ctl::kErroValorPropriedade,
                            QStringLiteral("Valor de propriedade inválido"));
  alinhamento_ = v;
  text1_->setAlignment(alinhamentoQt(v));
  propriedadeMudou(kAlinhamento);
}

QString Txt::SelText() const { return text1_->selectedText(); }

void Txt::setSelText(const QString& s) { text1_->insert(s); }

qint16 Txt::SelStart() const {
  const int s = text1_->hasSelectedText() ? text1_->selectionStart() : text1_->cursorPosition();
  return static_cast<qint16>(std::min(s, 32767));
}

void Txt::setSelStart(qint16 v) {
  const int n = static_cast<int>(text1_->text().size());
  text1_->deselect();
  text1_->setCursorPosition(std::clamp<int>(v, 0, n));
}

qint16 Txt::SelLength() const {
  return static_cast<qint16>(std::min<qsizetype>(text1_->selectedText().size(), 32767));
}

void Txt::setSelLength(qint16 v) {
  const int inicio = SelStart();
  const int n = static_cast<int>(text1_->text().size());
  const int comprimento = std::clamp<int>(v, 0, n - inicio);
  if (comprimento == 0) {
    text1_->deselect();
    text1_->setCursorPosition(inicio);
  } else {
    text1_->setSelection(inicio, comprimento);
  }
}

void Txt::setForeColor(quint32 ole) {
  foreColor_ = ole;
  pintarCampo(ole, Backcolor());
  propriedadeMudou(kForeColor);
}

void Txt::setForeColorFoco(quint32 ole) {
  foreColorFoco_ = ole;
  propriedadeMudou(kForeColorFoco);
}

void Txt::setBackcolor(quint32 ole) {
  setFundo(ole);
  pintarCampo(corTexto_, ole);
  propriedadeMudou(kBackColor);
}

void Txt::setCorFoco(quint32 ole) {
  corFoco_ = ole;
  propriedadeMudou(kCorFoco);
}

void Txt::setCorEnabled(quint32 ole) {
  corEnabled_ = ole;
  propriedadeMudou(kCorEnabled);
}

void Txt::setSoNumero(bool v) {
  soNumero_ = v;
  propriedadeMudou(kSoNumero);
}

void Txt::setEnabled(bool v) {
  ctl::Moldura3D::setEnabled(v);
  pintarCampo(v ? corReactivar_ : corEnabled_, Backcolor());
}

void Txt::activacaoMudou() {
  // Enabled or disabled by any other path (a plain widget pointer, a parent): the same colours.
  if (!aCarregar_) pintarCampo(isEnabled() ? corReactivar_ : corEnabled_, Backcolor());
}

void Txt::setAplicarFoco(bool v) {
  aplicarFoco_ = v;
  propriedadeMudou(kAplicarFoco);
}

void Txt::setValData(bool v) {
  valData_ = v;
  propriedadeMudou(kValData);
}

void Txt::setValNum(bool v) {
  valNum_ = v;
  propriedadeMudou(kValNum);
}

void Txt::setFormatarNum(const QString& s) {
  formatarNum_ = s;
  propriedadeMudou(kFormatarNum);
}

void Txt::setFormatarData(const QString& s) {
  formatarData_ = s;
  propriedadeMudou(kFormatarData);
}

QString Txt::Texto() const { return text1_->text(); }

void Txt::setTexto(const QString& s) {
  text1_->setText(s);
  relayout();
  // A text longer than the box shows from its start, not scrolled to its end, until typed into.
  if (!text1_->hasFocus()) text1_->setCursorPosition(0);
  propriedadeMudou(kTexto);
}

void Txt::setMaxLength(int n) {
  maxLength_ = std::max(0, n);
  // Every UTF-16 unit of the field is stored as one cp1252 byte, so units and bytes agree.
  text1_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
  propriedadeMudou(QStringLiteral("MaxLength"));
}

void Txt::aplicarPassChar() {
  if (passChar_.isEmpty()) {
    text1_->setEchoMode(QLineEdit::Normal);
    text1_->setStyle(nullptr);
  } else {
    auto* estilo = new EstiloSenha(passChar_.at(0));
    estilo->setParent(text1_);
    text1_->setStyle(estilo);
    text1_->setEchoMode(QLineEdit::Password);
  }
}

void Txt::setPassChar(const QString& s) {
  passChar_ = s.left(1);
  aplicarPassChar();
  relayout();
  propriedadeMudou(kPassChar);
}

void Txt::relayout() {
  disporMoldura();
  text1_->setFont(Font()->qfont());
  text1_->setAlignment(alinhamentoQt(alinhamento_));  // also after the shared Alignment setter
  const int W = Width(), H = Height();
  QRect r = plat::twipsRect(30, 30, W - 60, H - 60);
  const QRect antes = text1_->geometry();
  // A size that leaves no room keeps the field's old extent in that direction.
  if (W < 60) {
    r.setWidth(antes.width());
    plat::MsgBox(QString::fromUtf8(kMsgDimensoes), plat::vbOKOnly);
  }
  if (H < 60) {
    r.setHeight(antes.height());
    plat::MsgBox(QString::fromUtf8(kMsgDimensoes), plat::vbOKOnly);
  }
  text1_->setGeometry(r);
  update();
}

// ---- keys, mouse and focus ----

bool Txt::teclaPremida(QKeyEvent* e, bool& colar) {
  QPointer<Txt> vivo(this);
  qint16 codigo = ctl::codigoTecla(e), shift = ctl::estadoShift(e->modifiers());
  // Enter takes the value: the box shows the number it holds before any handler reads it.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && caixaNumero()) tomarNumero();
  emit KeyDown(codigo, shift);
  if (!vivo) return false;
  if (e->matches(QKeySequence::Paste)) {
    colar = true;
    e->accept();
    return false;
  }
  if (teclaDeEdicao(e)) return true;
  if (e->text().isEmpty()) return true;
  const qint16 original = ctl::codigoCaracter(e);
  if (original == 0) return true;
  if (!caracterTecleado(original, false)) {
    e->accept();
    return false;
  }
  return true;
}

bool Txt::caracterTecleado(qint16 original, bool colado) {
  QPointer<Txt> vivo(this);
  qint16 ascii = original;
  comum::LimparSeparadorDecimalFiltrado();
  emit KeyPress(ascii);
  if (!vivo) return false;
  txtregras::filtrarTecla(ascii, soNumero_);
  if (comum::FiltroNumeroAplicado()) filtroNumero_ = true;
  if (comum::SeparadorDecimalFiltrado() && ascii > 0) {
    if (CaixaDeData()) {
      if (temOutroSeparador(caracter(ascii))) ascii = 0;  // one separator
    } else {
      // A number box keeps the separator as it was typed: the reading of the whole text
      // decides which one is the decimal. One that no reading could take is not typed.
      const QChar tecleado = caracter(original);
      const QChar separador = tecleado == u'.' || tecleado == u',' ? tecleado : caracter(ascii);
      ascii = separadorCabe(separador) ? codigoDe(separador) : qint16(0);
    }
  }
  if (ascii == 8) {
    digitado_.chop(1);
  } else if (ascii >= 32) {
    if (const QChar c = caracter(ascii); !c.isNull()) digitado_ += c;
  }
  if (ascii == original && !colado) return true;
  // The window or the filter changed the key, or it was pasted: type that one here.
  if (ascii == 8) {
    text1_->backspace();
  } else if (ascii >= 32) {
    const QChar c = caracter(ascii);
    if (!c.isNull()) text1_->insert(QString(c));
  }
  return false;
}

bool Txt::separadorCabe(QChar separador) const {
  // The selection is replaced by the key.
  QString texto = text1_->text();
  int pos = text1_->cursorPosition();
  if (text1_->hasSelectedText()) {
    pos = text1_->selectionStart();
    texto.remove(pos, text1_->selectedText().size());
  }
  texto.insert(pos, separador);
  return txtregras::separadorAceite(texto, pos);
}

bool Txt::caixaNumero() const { return (filtroNumero_ || soNumero_ || valNum_) && !CaixaDeData(); }

QString Txt::numeroNaLocale(const QString& texto) const {
  // Grouping can lengthen it: a text the box could not hold whole stays as it is.
  const QString novo = plat::typedNumberText(texto);
  return maxLength_ > 0 && novo.size() > maxLength_ ? texto : novo;
}

void Txt::tomarNumero() {
  const QString texto = numeroNaLocale(text1_->text());
  if (texto == text1_->text()) return;
  text1_->setText(texto);
  text1_->setCursorPosition(int(texto.size()));
}

void Txt::Colar(const QString& texto) {
  QPointer<Txt> alvo(this);
  for (const QChar c : texto) {
    const qint16 codigo = codigoDe(c);
    if (codigo < 32) continue;  // line breaks and tabs: a box holds one line
    const QWidget* antes = QApplication::focusWidget();
    {
      // As a typed key: it lands before the focus changes it raised are told.
      const ctl::EntregaTecla entrega;
      alvo->caracterTecleado(codigo, true);
    }
    // A box that handed the focus on hands the rest on; what is no box takes no more.
    if (QApplication::focusWidget() != antes) {
      auto* campo = qobject_cast<txtdetalhe::Campo*>(QApplication::focusWidget());
      alvo = campo ? campo->dono_ : nullptr;
    }
    if (!alvo) return;
  }
}

bool Txt::temOutroSeparador(QChar separador) const {
  // The selection is replaced by the key: only the text that stays counts.
  QString fica = text1_->text();
  if (text1_->hasSelectedText()) fica.remove(text1_->selectionStart(), text1_->selectedText().size());
  return fica.contains(separador);
}

void Txt::teclaLargada(QKeyEvent* e) {
  qint16 codigo = ctl::codigoTecla(e), shift = ctl::estadoShift(e->modifiers());
  emit KeyUP(codigo, shift);
}

void Txt::rato(void (ctl::Controlo::*sinal)(qint16&, qint16&, float&, float&), QMouseEvent* e,
               qint16 botao) {
  // Over the field the coordinates are the field's own.
  float x = static_cast<float>(e->position().x() * plat::kTwipsPerPixel);
  float y = static_cast<float>(e->position().y() * plat::kTwipsPerPixel);
  qint16 shift = ctl::estadoShift(e->modifiers());
  emit (this->*sinal)(botao, shift, x, y);
}

void Txt::mousePressEvent(QMouseEvent* e) {
  emitirRato(&ctl::Controlo::MouseDown, e, ctl::botaoRato(e->buttons() | e->button()));
}

void Txt::mouseMoveEvent(QMouseEvent* e) {
  emitirRato(&ctl::Controlo::MouseMove, e, ctl::botaoRato(e->buttons()));
}

void Txt::mouseReleaseEvent(QMouseEvent* e) {
  QPointer<Txt> vivo(this);
  emitirRato(&ctl::Controlo::MouseUp, e, ctl::botaoRato(e->button()));
  if (!vivo) return;
  const bool duplo = duploClique_;
  duploClique_ = false;
  if (duplo || e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
  // A click on the frame puts the focus into the field first; no press of the field follows.
  if (!text1_->hasFocus()) {
    text1_->setFocus(Qt::MouseFocusReason);
    text1_->manterSeleccao_ = false;
  }
  if (vivo) emit Click();
}

void Txt::mouseDoubleClickEvent(QMouseEvent* e) {
  QPointer<Txt> vivo(this);
  duploClique_ = true;
  if (e->button() != Qt::LeftButton) return;
  emit dblClick();
  if (vivo) emit DblClick();
}

void Txt::entrar() {
  if (dentro_) return;
  dentro_ = true;
  if (valData_ || valNum_) entrada_ = text1_->text();
  digitado_.clear();
  if (seleccionaAoEntrar()) text1_->setSelection(0, static_cast<int>(text1_->text().size()));
  fundoGuardado_ = Backcolor();
  setFundo(corFoco_);
  pintarCampo(foreColorFoco_, corFoco_);
  emit GotFocus();
}

void Txt::sair() {
  if (!dentro_) return;
  dentro_ = false;
  QPointer<Txt> vivo(this);
  setFundo(fundoGuardado_);
  pintarCampo(foreColor_, fundoGuardado_);
  QString texto = text1_->text();
  // Leaving takes the value: a number is shown in the locale's notation, as it reads.
  if (CaixaDeData()) texto = txtregras::dataEscrita(texto, digitado_);
  else if (caixaNumero()) texto = numeroNaLocale(texto);
  const QString novo = txtregras::textoAoSair(texto, entrada_, valData_, valNum_, formatarData_, formatarNum_);
  if (novo != text1_->text()) text1_->setText(novo);
  if (vivo) emit LostFocus();
}

// ---- saving and loading ----

void Txt::ReadProperties(const ctl::PropertyBag& bag) {
  const QSignalBlocker bloqueio(this);  // loading is no change of the window's
  const quint32 d = ctl::kCorTextoBotao;
  pintarLinhas(bag.lerCor(kLinSupEsqCor, d), bag.lerCor(kLinInfDirCor, d));
  corFoco_ = bag.lerCor(kCorFoco, d);
  corEnabled_ = bag.lerCor(kCorEnabled, d);
  const qint16 a = bag.lerInt16(kAlinhamento, ctl::kAlinhaEsquerda);
  alinhamento_ = (a >= 0 && a <= 2) ? a : qint16(ctl::kAlinhaEsquerda);
  text1_->setAlignment(alinhamentoQt(alinhamento_));
  const quint32 fundo = bag.lerCor(kBackColor, d);
  setFundo(fundo);
  fundoGuardado_ = fundo;
  foreColorFoco_ = bag.lerCor(kForeColorFoco, d);
  foreColor_ = corReactivar_ = bag.lerCor(kForeColor, d);
  pintarCampo(foreColor_, fundo);
  aCarregar_ = true;  // no recolouring on load
  QWidget::setEnabled(bag.lerBool(kEnabled, true));
  aCarregar_ = false;
  aplicarFoco_ = bag.lerBool(kAplicarFoco, false);
  valData_ = bag.lerBool(kValData, false);
  valNum_ = bag.lerBool(kValNum, false);
  soNumero_ = bag.lerBool(kSoNumero, false);
  formatarData_ = bag.lerTexto(kFormatarData, kFormatoDataBag);
  formatarNum_ = bag.lerTexto(kFormatarNum, kFormatoNumBag);
  lerFonte(bag);
  text1_->setText(bag.lerTexto(kTexto, QStringLiteral("Texto")));
  passChar_ = bag.lerTexto(kPassChar, {}).left(1);
  aplicarPassChar();
  lerBorderSize(bag);
  lerPonteiro(bag);
  relayout();
}

void Txt::WriteProperties(ctl::PropertyBag& bag) const {
  const QVariant d = QVariant::fromValue(ctl::kCorTextoBotao);
  bag.WriteProperty(kLinInfDirCor, QVariant::fromValue(LinInfDirCor()), d);
  bag.WriteProperty(kLinSupEsqCor, QVariant::fromValue(LinSupEsqCor()), d);
  bag.WriteProperty(kBackColor, QVariant::fromValue(Backcolor()), d);
  bag.WriteProperty(kCorFoco, QVariant::fromValue(corFoco_), d);
  bag.WriteProperty(kCorEnabled, QVariant::fromValue(corEnabled_), d);
  bag.WriteProperty(kAlinhamento, static_cast<int>(alinhamento_), 0);
  bag.WriteProperty(kForeColorFoco, QVariant::fromValue(foreColorFoco_), d);
  bag.WriteProperty(kForeColor, QVariant::fromValue(foreColor_), d);
  bag.WriteProperty(kEnabled, isEnabled(), true);
  bag.WriteProperty(kAplicarFoco, aplicarFoco_, false);
  bag.WriteProperty(kValData, valData_, false);
  bag.WriteProperty(kValNum, valNum_, false);
  bag.WriteProperty(kSoNumero, soNumero_, false);
  bag.WriteProperty(kFormatarData, formatarData_, kFormatoDataBag);
  bag.WriteProperty(kFormatarNum, formatarNum_, kFormatoNumBag);
  gravarFonte(bag);
  bag.WriteProperty(kTexto, text1_->text(), QStringLiteral("Texto"));
  bag.WriteProperty(kPassChar, passChar_, QString());
  gravarBorderSize(bag);
  gravarPonteiro(bag);
}

}  // namespace ctl

CALVENOR_EXPORTAR_CONTROLO(ctl::Txt, "Pravel.Txt", "Pravel")
