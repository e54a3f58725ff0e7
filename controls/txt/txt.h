#pragma once
// The entry field of every window: a one-line edit field inside the three-D frame, with
// its own colours for focus and disabled state, a digits-only key filter, select-all on
// entry, and a date or number check with formatting when the focus leaves. The leave
// steps run before LostFocus is raised, so the window's handler sees the formatted text.
#include <QLineEdit>
#include <QPointer>

#include "controls/base/moldura.h"
#include "controls/txt/pravolin_export.h"

namespace ctl {

class Txt;

namespace txtdetalhe {
// Text1, the inner field; it hands its events to its Txt.
class Campo : public QLineEdit {
  Q_OBJECT
 public:
  explicit Campo(Txt* dono);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  friend class ctl::Txt;
  Txt* dono_;
  bool duploClique_ = false;
  bool manterSeleccao_ = false;  // from a focusing press to its release
};
}  // namespace txtdetalhe

class PRAVOLIN_EXPORT Txt : public ctl::Moldura3D {
  Q_OBJECT
  Q_PROPERTY(QString Texto READ Texto WRITE setTexto)

 public:
  static constexpr const char* kProgId = "Pravel.Txt";
  // Shown when the size leaves no room for the field.
  static constexpr const char* kMsgDimensoes = "O objecto, não suporta estas dimensões";

  explicit Txt(QWidget* parent = nullptr);
  ~Txt() override;
  QString progId() const override { return QString::fromLatin1(kProgId); }

  qint16 Alinhamento() const { return alinhamento_; }
  // 0 left, 1 right, 2 centre; anything else throws ErroExecucao 380, nothing changes.
  void setAlinhamento(qint16 v);
  QString SelText() const;
  void setSelText(const QString& s);  // replaces the selection
  qint16 SelStart() const;
  void setSelStart(qint16 v);  // caret position, clamped to the text
  qint16 SelLength() const;
  void setSelLength(qint16 v);  // from SelStart, clamped to the text

  void setForeColor(quint32 ole) override;  // normal text colour, shown at once
  quint32 ForeColorFoco() const { return foreColorFoco_; }
  void setForeColorFoco(quint32 ole);
  void setBackcolor(quint32 ole) override;  // Shape1 and the field's background
  quint32 CorFoco() const { return corFoco_; }
  void setCorFoco(quint32 ole);
  quint32 CorEnabled() const { return corEnabled_; }
  void setCorEnabled(quint32 ole);

  bool SoNumero() const { return soNumero_; }
  void setSoNumero(bool v);
  void setEnabled(bool v) override;
  bool AplicarFoco() const { return aplicarFoco_; }
  void setAplicarFoco(bool v);
  bool ValData() const { return valData_; }
  void setValData(bool v);
  bool ValNum() const { return valNum_; }
  void setValNum(bool v);
  QString FormatarNum() const { return formatarNum_; }
  void setFormatarNum(const QString& s);
  QString FormatarData() const { return formatarData_; }
  void setFormatarData(const QString& s);
  // A box that holds a date, checked by the window itself (ValData says so too): its whole
  // text is selected on every entry, and when the focus leaves, eight digits or a whole date
  // typed over its text are read as that date before the window's LostFocus sees it. Not
  // kept in the property bag: the windows set it when they build.
  bool CaixaDeData() const { return caixaDeData_ || valData_; }
  void setCaixaDeData(bool v) { caixaDeData_ = v; }

  // A paste: the text as if typed key by key, each character through the window's KeyPress
  // and the number filter, to the box that has the focus after the one before (a box that
  // hands on when full hands the rest on); what no box takes is dropped.
  void Colar(const QString& texto);

  QString Texto() const;
  void setTexto(const QString& s);  // raises Change when the text changes; runs the layout
  // Most characters the field takes, typed, pasted or set; 0 for no limit. A field whose
  // text is saved into a record gets the field's width (LimitarAoCampo), so nothing typed
  // is cut later. Not kept in the property bag: the windows set it when they build.
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);  // cuts a longer text at once
  QString PassChar() const { return passChar_; }
  void setPassChar(const QString& s);  // first character; empty for none; runs the layout

  void ReadProperties(const ctl::PropertyBag& bag) override;
  void WriteProperties(ctl::PropertyBag& bag) const override;
  void relayout() override;

  // The inner field, for the window effects and tests.
  QLineEdit* Text1() const { return text1_; }
  // Text colour of the field as shown.
  quint32 corTextoMostrada() const { return corTexto_; }

 signals:
  void Change();
  void dblClick();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void activacaoMudou() override;

 private:
  friend class txtdetalhe::Campo;
  // From Text1.
  // False when the key is swallowed or replaced; `colar` set for the paste key.
  bool teclaPremida(QKeyEvent* e, bool& colar);
  // One typed character after the window's KeyPress and the filter; false when it was
  // swallowed or typed here in its place. A pasted one (`colado`) is always typed here.
  bool caracterTecleado(qint16 original, bool colado);
  bool separadorCabe(QChar separador) const;
  // A box whose keys go through the number filter (its own or its window's), no date box:
  // Enter and leaving show its number in the locale's notation.
  bool caixaNumero() const;
  QString numeroNaLocale(const QString& texto) const;
  void tomarNumero();
  bool seleccionaAoEntrar() const { return aplicarFoco_ || CaixaDeData(); }
  void teclaLargada(QKeyEvent* e);
  bool temOutroSeparador(QChar separador) const;
  void rato(void (ctl::Controlo::*sinal)(qint16&, qint16&, float&, float&), QMouseEvent* e,
            qint16 botao);
  void entrar();
  void sair();

  void pintarCampo(quint32 texto, quint32 fundo);
  void aplicarPassChar();

  txtdetalhe::Campo* text1_ = nullptr;
  quint32 foreColorFoco_ = 0x00800000u;
  quint32 corFoco_ = 0x00FFFF00u;
  quint32 corEnabled_ = 0x000000FFu;
  quint32 corReactivar_ = 0x00800000u;  // ForeColor as loaded: the colour after re-enabling
  quint32 fundoGuardado_ = 0x00FFFFFFu;
  quint32 corTexto_ = 0x00800000u;
  bool soNumero_ = false, aplicarFoco_ = false, valData_ = false, valNum_ = false;
  bool caixaDeData_ = false;
  bool filtroNumero_ = false;  // a key went through the number filter
  QString digitado_;  // the characters typed since the entry
  QString formatarNum_, formatarData_;
  QString passChar_;
  int maxLength_ = 0;
  QString entrada_;  // the text on entry, kept while ValData or ValNum is set
  bool dentro_ = false;
  bool duploClique_ = false;
  bool aCarregar_ = false;  // loading applies Enabled without recolouring
};

}  // namespace ctl
